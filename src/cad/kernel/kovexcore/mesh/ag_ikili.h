// The binary display mesh, which the front end draws after every build and drawings read for their fast edge views.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "cad/kernel/kovexcore/mesh/govde_esle.h"
#include "cad/kernel/kovexcore/mesh/ozet.h"
#include "cad/kernel/kovexcore/mesh/paket.h"

namespace morvel::kovexcore {

/// What travels beside the bytes of a package.
struct AgBilgisi {
  std::vector<GovdeBilgisi> govdeler;  ///< The body numbers of faces and edges point here.
  std::optional<GovdeOzeti> ozet;      ///< Absent for a body without geometry.
  AgSayilari sayilar;
};

/// Writes "govdeler", "ozet", and the counts "yuz", "ucgen", "kose" and "kenar".
void to_json(Json& json, const AgBilgisi& meta);

struct AgPaketi {
  AgBilgisi meta;
  std::vector<std::byte> baytlar;  ///< For `ag_coz`.
};

/// Meshes a body, which may be null, and packs it. Face i of the package is the i-th face of the body that carries a
/// triangulation. `adlilar` are the build's `govdeler`; `yogunluk` is in kg/dm³, and none or 0 means steel.
///
/// Geometry that is placed many times is meshed once, and the last two results are handed out again while their bodies
/// stay unchanged. Calls from several threads run one after another.
std::shared_ptr<const AgPaketi> ag_ikili(const TopoDS_Shape& govde, std::span<const GovdeKaydi> adlilar = {},
                                         std::optional<double> yogunluk = std::nullopt);

}  // namespace morvel::kovexcore
