// Runs kernel jobs in a separate process, because some of them crash or hang on values that the user cannot foresee.
// A lost worker fails one job, and the next job starts another.
#pragma once

#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/os/process.h"
#include "cad/kernel/kovexbase/is.h"

namespace morvel::kovexworker {

/// The argument on which a program must hand over to `isci_dongu`, before doing anything else.
inline constexpr std::string_view ISCI_ANAHTARI = "--kovex-isci";

/// Seconds that a job may take unless its caller says otherwise.
inline constexpr double ZAMAN_ASIMI = 45;

struct IsSecenekleri {
  double zaman = ZAMAN_ASIMI;
  std::string zaman_mesaji = {};  ///< Told to the user when the time is up; a general text when empty.
  std::string kayip_mesaji = {};  ///< Told when the job costs the worker its life; a general text when empty.
  bool sonuc_json = false;        ///< The job makes a record, not a shape.
  /// False for a job whose results its caller keeps itself: then only lost and overrun jobs are remembered.
  bool sonucu_tut = true;
};

/// Runs the job `is.ad` in the worker, or `is.is` in this process when no worker can be started. Failures are
/// KovexHata. Results, time-outs and crashes are remembered, so that rebuilding a model does not repeat them. A job
/// that makes a KayitliSekil gets one back.
/// Jobs run one at a time. Callers ask `kapali` first.
kovexbase::IsSonucu calistir(const kovexbase::IsKaydi& is, const TopoDS_Shape& govde, const Json& oz,
                             const IsSecenekleri& secenekler = {});

/// Whether the user has switched the worker off, by setting PELMORA_ISCI to "0".
bool kapali();

/// A place for a job's further input file, in a folder that lasts as long as this process. Put the file's
/// `dosya_ozeti` among the job's parameters, so that the remembered results follow its content.
std::filesystem::path gecici_dosya(std::string_view ad);

/// The SHA-1 of a file, as 40 hexadecimal digits.
std::string dosya_ozeti(const std::filesystem::path& yol);

/// Sets the command that starts a worker, stops the running one and forgets its results. No value restores the
/// default: the `kovex` beside the running program, with ISCI_ANAHTARI.
void komut_ayarla(std::optional<os::Command> komut);

/// The whole life of a worker: answers one request line after another until standard input ends.
/// Returns the exit status.
int isci_dongu(const kovexbase::IsTablosu& isler);

}  // namespace morvel::kovexworker
