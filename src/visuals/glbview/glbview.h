// A parts list as a rotatable 3D model whose bodies can be picked: its STEP assembly, or else the STEP files of its
// parts side by side, as one GLB file. This library links the modelling kernel; the analysis must not depend on it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "model/kalem/kalem.h"

namespace morvel::analiz {
class HammaddeAnalizi;
}  // namespace morvel::analiz

namespace morvel::glbview {

/// The loaded parts list, if it came from a file.
using YukluDosya = std::optional<std::filesystem::path>;

/// One body of the model with the data of its item.
struct DugumBilgisi {
  std::string dugum;      ///< The node's name in the GLB file.
  std::string objekt_id;  ///< The item's, or without one as the node's name has it; likewise `rev`.
  std::string rev;
  std::string ad;
  std::string sinif;
  std::optional<double> kalinlik;
  std::string kalite;
  std::optional<double> net_kg;
  bool eslesti = false;  ///< Whether an item was found.
};

enum class Duzen { montaj, izgara };

/// All that the front end needs to show the model, or why there is none.
struct ModelYuku {
  bool ok = false;
  std::string hata;       ///< For the user, when not `ok`.
  std::string glb;        ///< The whole file in Base64.
  std::size_t boyut = 0;  ///< Of the file, in bytes.
  std::string dosya;      ///< A label: the STEP file's name, or the number of parts.
  Duzen duzen = Duzen::montaj;
  std::vector<DugumBilgisi> parcalar;  ///< In the order of the file's nodes.

  /// Takes the model's coordinates to millimetres.
  double olcek() const;
};

/// Converts what is not yet in the cache. A model that cannot be made is reported in the result, not thrown.
/// `ha` gives sheet parts their thickness and grade, and may be null.
ModelYuku model_verisi(const YukluDosya& dosya, const Bom& bom, const analiz::HammaddeAnalizi* ha,
                       const profil::Profil& profil);

/// Whether there is any STEP file to show. Converts nothing.
bool model_var_mi(const YukluDosya& dosya, const Bom& bom, const profil::Profil& profil);

/// The payload as it crosses to the front end.
Json yuk_json(const ModelYuku& yuk);

}  // namespace morvel::glbview
