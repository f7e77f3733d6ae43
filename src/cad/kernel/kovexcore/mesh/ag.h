// The classic display mesh: a record for each face and edge. Simpler than the binary one, and slower on assemblies.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cad/kernel/kovexcore/mesh/ag_kayitlari.h"
#include "cad/kernel/kovexcore/mesh/govde_esle.h"
#include "cad/kernel/kovexcore/mesh/ozet.h"

namespace morvel::kovexcore {

struct AgYuzu {
  Points3 konum;
  std::vector<Ucgen> indeks;        ///< Into this face's own `konum`, counter-clockwise from outside.
  std::optional<AgDuzlemi> duzlem;  ///< For a flat face.
  std::optional<int> g;             ///< The named body that it belongs to.
};

struct AgKenari {
  Points3 n;  ///< The polyline.
  Vec3 m;     ///< The point by which models refer to the edge.
  std::optional<int> g;
};

struct EkranAgi {
  std::vector<AgYuzu> yuzler;  ///< The faces that carry a triangulation; other operations name one by its position.
  std::vector<AgKenari> kenarlar;
  std::vector<GovdeBilgisi> govdeler;
  std::optional<GovdeOzeti> ozet;  ///< Absent for a null body.
};

/// Points and triangles are written as flat lists of numbers.
void to_json(Json& json, const EkranAgi& ekran);

/// Meshes a body, which may be null. `adlilar` are the build's `govdeler`; `yogunluk` is in kg/dm³, and none or 0 means
/// steel. A body without geometry fails with the kernel's error.
EkranAgi ag(const TopoDS_Shape& govde, std::span<const GovdeKaydi> adlilar = {},
            std::optional<double> yogunluk = std::nullopt);

struct YuzeyYuzu {
  Points3 konum;
  std::vector<Ucgen> indeks;
  Kimlik oz;  ///< The surface feature.
};

struct YuzeyAgi {
  std::vector<YuzeyYuzu> yuzler;
  std::vector<Points3> kenarlar;
  Box3 kutu;  ///< Empty without surfaces.
};

void to_json(Json& json, const YuzeyAgi& yuzeyler);

/// The display mesh of a build's surface bodies, all in one. Throws InvalidValue for a null shape.
YuzeyAgi yuzey_agi(std::span<const YuzeyKaydi> yuzeyler);

}  // namespace morvel::kovexcore
