// STEP imports kept on disk as binary BRep, which loads many times faster than the file is parsed.
//
// A record is one entry of a `DiskCache`: a line with the parts' names, then the shape. The cache holds it to its key
// and check sum and to a bound in bytes. It is only a shortcut, so whatever goes wrong in it is silent and ends in a
// fresh parse.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"

namespace morvel::kovexcore {

struct StepDiskKaydi {
  StepIcerigi icerik;
  std::optional<double> mesh;  ///< The deflection (mm) of the display triangulation that the shape carries.
};

/// The names and instance numbers of the parts, as a record to keep beside the whole shape.
Json parca_kaydi(const StepIcerigi& icerik);

/// The parts again, from the whole shape and its record. Throws InvalidValue when the two do not agree.
StepIcerigi parcalari_coz(TopoDS_Shape sekil, const Json& kayit);

/// The cache folder of a file that lies directly in an import folder.
std::optional<std::filesystem::path> step_onbellek_dizini(const std::filesystem::path& yol);

/// The record's key, from a digest of the given content (`content_digest` of the file), so that a copy finds the same
/// record and a file changed anywhere does not.
std::string step_diskte_anahtar(std::string_view icerik_ozeti);

/// Stores the record, and holds the folder to `sinir_bayt`. Never fails: what cannot be stored is parsed again.
void step_diske_yaz(const std::filesystem::path& dizin, const std::string& anahtar, const StepDiskKaydi& kayit,
                    std::uintmax_t sinir_bayt = STEP_DISK_BAYT);

/// No value when there is no sound record for the key.
std::optional<StepDiskKaydi> step_diskten_oku(const std::filesystem::path& dizin, const std::string& anahtar);

}  // namespace morvel::kovexcore
