// Body matching: which of a build's named bodies each solid of the finished body is.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cad/kernel/kovexbase/konum_havuzu.h"
#include "cad/kernel/kovexcore/model/kayitlar.h"

namespace morvel::kovexcore {

/// The body number of a solid that is none of the named bodies.
inline constexpr int ADSIZ_GOVDE = -1;

/// The names of a body record with the measures of its solid as it is now, rounded for display.
struct GovdeBilgisi {
  std::string ad;
  std::string ic;
  Kimlik oz;
  double kg = 0;
  Vec3 merkez;
  Vec3 boyut;
  double kg_mm3 = 0;      ///< What it is weighed at: its record's own density, else the one asked for.
  bool standart = false;  ///< A standard fastener.
  std::string no;         ///< Its record's part number, where that is not its name, as an imported product's.
};

void to_json(Json& json, const GovdeBilgisi& bilgi);

struct GovdeEslemesi {
  std::vector<GovdeBilgisi> govdeler;  ///< In the order of their solids.
  std::vector<int> numaralar;          ///< Per solid, its position in `govdeler`, or ADSIZ_GOVDE.
};

/// Gives each solid a record: first every solid the record that holds this very shape, then, since a later feature may
/// have cut it, each remaining solid in turn the nearest free record whose box holds the solid's centre of mass.
/// `sapma` is the deflection with which the solids were meshed.
GovdeEslemesi govde_esle(std::span<const TopoDS_Shape> katilar, std::span<const GovdeKaydi> adlilar, KonumHavuzu& havuz,
                         double kg_mm3 = YOGUNLUK, double sapma = 0);

}  // namespace morvel::kovexcore
