// What model_katilari makes of a model, kept by everything that reaches it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::sheetgeom {

/// Everything that reaches what model_katilari makes of a model. The faces read the model's bytes and the K factor,
/// and nothing else: no setting, no variable of the environment, not the file's name or folder. A witness reads what
/// its `anahtar` names besides. The build is in the key of every entry of a disk cache (digest::cache_name).
struct ModelGirdisi {
  std::string icerik;       ///< content_digest of the model's bytes.
  std::optional<double> k;  ///< The K factor of the bends; none for otomatik_k().
  bool tanikli = false;     ///< Whether a witness reads the model where its faces cannot settle it.
  std::string tanik;        ///< What reaches the witness's answer beyond the bytes and the K factor.

  bool operator==(const ModelGirdisi&) const = default;
};

/// The inputs of the reading of `dosya`; none where they cannot be told, for a witness that does not say what reaches
/// its answer, or a model or side file that cannot be read (whose reading then fails in its own words).
std::optional<ModelGirdisi> model_girdisi(const std::filesystem::path& dosya, std::optional<double> k,
                                          const ModelTanigi& tanik);

/// The text that a reading of `girdi` is kept under: every member of it, each one apart from the next.
std::string okuma_anahtari(const ModelGirdisi& girdi);

/// The reading itself, kept by nobody: what model_katilari gives where nothing is kept.
ModelKatilari modeli_oku(const std::filesystem::path& dosya, std::optional<double> k, const ModelTanigi& tanik);

/// A reading as bytes, every number to its last bit; and back, none for bytes that are no such reading.
std::string okuma_yazisi(const ModelKatilari& okuma);
std::optional<ModelKatilari> okuma_yazisindan(std::string_view yazi);

}  // namespace morvel::sheetgeom
