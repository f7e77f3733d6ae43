// The figures of a whole body that are shown beside its display mesh.
#pragma once

#include <optional>
#include <span>

#include "cad/kernel/kovexbase/konum_havuzu.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// Rounded for display. Lengths are in mm.
struct GovdeOzeti {
  std::size_t kati = 0;  ///< The number of solids.
  double hacim_mm3 = 0;
  double kg = 0;
  double alan_mm2 = 0;
  Vec3 merkez;
  double yogunluk = 0;  ///< kg/dm³
  Vec3 boyut;
  Box3 kutu;
};

void to_json(Json& json, const GovdeOzeti& ozet);

/// A density in kg/dm³ as kg/mm³. None or 0 means steel.
double yogunluk_kg_mm3(std::optional<double> yogunluk);

/// Measures the body as a whole. One without geometry fails with the kernel's error.
GovdeOzeti ozet_dogrudan(const TopoDS_Shape& govde, double kg_mm3);

/// The summary of a large body, from the cached figures of its solids and the area that the caller has summed while
/// meshing it with the deflection `sapma`. Nothing if the solids have no volume, or on any failure.
std::optional<GovdeOzeti> ozet_hizli(const TopoDS_Shape& govde, double kg_mm3, std::span<const TopoDS_Shape> katilar,
                                     KonumHavuzu& havuz, double sapma, double alan_mm2);

}  // namespace morvel::kovexcore
