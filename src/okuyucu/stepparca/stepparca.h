// A STEP file read into parts: which solids each part holds (by the file's structure), what vouches for its figures
// (the bridge's side file, its own faces, or the kernel through the bridge as their witness), its kind, and its
// raw-material lines below it. The one reading of every road that hands a STEP file to the parts list.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "base/json.h"
#include "model/kalem/kalem.h"

namespace morvel::profil {
class Profil;
}

namespace morvel::stepparca {

/// How a warning of a part lost to its file begins, before the file's name: the file's records are damaged, or they
/// hold together and the file is written in a form that neither its faces nor the kernel read.
inline constexpr std::string_view BOZUK_STEP = "STEP dosyası bozuk";
inline constexpr std::string_view OKUNAMAYAN_STEP = "STEP dosyası okunamadı";

/// What the reading of a file depends on besides the file.
struct Baglam {
  /// Whose templates find a part's cut file beside the model; none where no cut file is looked for.
  const profil::Profil* profil = nullptr;
  /// The shop's raw-material settings over the profile's, by which the analysis weighs what is read here.
  Json hammadde_ayari = {};
  /// The job's K factor of the bend allowance (sheetgeom::ayar_k of its settings), by which the faces and the bridge
  /// unfold; none for sheetgeom::otomatik_k. The reading reads no settings of its own.
  std::optional<double> bukum_k = {};
};

/// Reads the parts of a STEP file with their material, as lines one level below each; damage and lost parts are
/// among the warnings, which fail a run. A file whose parts cannot be told apart, or whose faces cannot settle a part,
/// goes through the CAD bridge (`kovex kopru`), in a cache folder of the data directory.
/// Throws InvalidValue for a file that is empty, of another kind, cut short or without a record.
OkumaSonucu parcalari_oku(const std::filesystem::path& step, const Baglam& baglam);

/// The side file that the bridge writes beside a STEP file.
std::filesystem::path yan_dosya(const std::filesystem::path& step);

/// Whether parcalari_oku reads the file by its own faces alone: no side file, and a structure that tells its parts
/// apart, so that only a part whose faces cannot settle it asks the kernel.
bool yuzleriyle_okunur(const std::filesystem::path& step);

}  // namespace morvel::stepparca
