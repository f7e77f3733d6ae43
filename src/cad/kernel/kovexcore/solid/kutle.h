// Mass properties of a body, rounded as the front end shows them.
#pragma once

#include <optional>
#include <span>

#include "cad/kernel/kovexcore/model/kayitlar.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// The matrix of inertia about the centre of mass, on axes parallel to the model's, in kg·mm².
struct AtaletKaydi {
  double ixx = 0;
  double iyy = 0;
  double izz = 0;
  double ixy = 0;
  double ixz = 0;
  double iyz = 0;
  Vec3 asal;  ///< The principal moments, in the kernel's order.
};

struct KutleOzellikleri {
  double hacim_mm3 = 0;
  double alan_mm2 = 0;
  double kg = 0;
  Vec3 merkez;
  Box3 kutu;
  Vec3 boyut;
  double yogunluk = 0;  ///< g/cm³
  AtaletKaydi atalet;
};

/// Measures a solid or a compound of solids. `yogunluk` is in g/cm³; none or 0 means steel. A shape without geometry
/// fails with the kernel's error.
KutleOzellikleri kutle_ozellikleri(const TopoDS_Shape& sekil, std::optional<double> yogunluk = std::nullopt);

/// The same for an assembly whose named bodies may be of other materials: each solid weighs at the density of the
/// record that names it (`GovdeKaydi::yogunluk`), else at `yogunluk`, so the mass, its centre and the inertia are the
/// sums of the parts'. `yogunluk` of the result is the mean, the mass over the volume.
KutleOzellikleri kutle_ozellikleri(const TopoDS_Shape& sekil, std::span<const GovdeKaydi> adlilar,
                                   std::optional<double> yogunluk);

/// A model's own density in kg/dm³: its "yogunluk" where that is a number above zero.
std::optional<double> kendi_yogunlugu(const Json& model);

void to_json(Json& json, const KutleOzellikleri& kutle);

}  // namespace morvel::kovexcore
