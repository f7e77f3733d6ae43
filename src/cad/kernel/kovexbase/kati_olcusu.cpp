// The four process-wide caches of per-solid measurements.
#include "cad/kernel/kovexbase/kati_olcusu.h"

#include <GProp_GProps.hxx>
#include <algorithm>
#include <cmath>

#include "cad/kernel/kovexbase/onbellek.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexbase/vektor.h"

namespace morvel::kovexbase {
namespace {

// Each cache takes this limit for itself; the four do not share it.
constexpr std::size_t KATI_SINIRI = 40000;

/// How far an entry of a rotation may lie from 0 or ±1 for it to map axes onto axes.
constexpr double EKSEN_TOLERANSI = 1e-9;

/// Whether the solid is a copy whose measurements follow from those of its unplaced geometry.
bool rijit_kopya(std::size_t konum, const KonumHavuzu& havuz) { return konum != 0 && havuz.rijit(konum); }

bool eksenleri_korur(const Matris& matris) {
  // The cells of the 3 × 3 part in a row-by-row matrix; 3, 7 and 11 are left out because they hold
  // the translation, which may have any value.
  constexpr std::array<std::size_t, 9> DONME_HUCRELERI = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  return std::ranges::all_of(DONME_HUCRELERI, [&](std::size_t hucre) {
    // A quarter turn has only 0 and ±1 here and passes. A turn by 45° has 0.7071, which lies 0.29
    // from the nearest whole number, and fails.
    return std::abs(matris[hucre] - std::round(matris[hucre])) < EKSEN_TOLERANSI;
  });
}

KutleCifti kutle_olc(const TopoDS_Shape& kati) {
  const GProp_GProps ozellikler = hacim_ozellikleri(kati);
  // A solid whose faces are turned inward integrates to a negative volume, hence the absolute
  // value.
  return {std::abs(ozellikler.Mass()), vec3(ozellikler.CentreOfMass())};
}

// The minimum and maximum are found anew from the moved corners, since a turn can swap them: x
// from 0 to 2 and y from 0 to 1, turned 90° about z, become x from -1 to 0 and y from 0 to 2.
Box3 kutuyu_tasi(const Box3& yerel, std::size_t konum, const KonumHavuzu& havuz) {
  Box3 sinir;
  for (const double x : {yerel.min.x, yerel.max.x}) {
    for (const double y : {yerel.min.y, yerel.max.y}) {
      for (const double z : {yerel.min.z, yerel.max.z}) sinir.add(havuz.nokta(konum, {x, y, z}));
    }
  }
  return sinir;
}

}  // namespace

std::optional<Box3> koseleri(const Bnd_Box& sinir) {
  // The kernel throws when a void box is asked for its corners.
  if (sinir.IsVoid()) return std::nullopt;
  return Box3{vec3(sinir.CornerMin()), vec3(sinir.CornerMax())};
}

KutleCifti kati_kutle(const TopoDS_Shape& kati, KonumHavuzu& havuz) {
  static SekilOnbellegi<KutleCifti> onbellek(KATI_SINIRI);
  return onbellek.al_yoksa(kati, [&] {
    const std::size_t konum = havuz.kimlik(kati.Location());
    // A scaled or mirrored copy is measured directly, as is an unplaced solid. The latter also
    // ends the recursion below: `konumsuz` gives an identity placement, whose id is 0.
    if (!rijit_kopya(konum, havuz)) return kutle_olc(kati);
    const KutleCifti yerel = kati_kutle(konumsuz(kati), havuz);
    // A rigid move keeps the volume, so only the centre is carried over.
    return KutleCifti{yerel.hacim, havuz.nokta(konum, yerel.merkez)};
  });
}

std::optional<Box3> kati_eniyi(const TopoDS_Shape& kati, KonumHavuzu& havuz) {
  static SekilOnbellegi<std::optional<Box3>> onbellek(KATI_SINIRI);
  return onbellek.al_yoksa(kati, [&]() -> std::optional<Box3> {
    const std::size_t konum = havuz.kimlik(kati.Location());
    // Under any other rotation the box of the moved corners is larger than the tight one.
    if (rijit_kopya(konum, havuz) && eksenleri_korur(havuz.matris(konum))) {
      // Without a box in the solid's own frame there is nothing to carry, and the placed solid is
      // measured below.
      if (const auto yerel = kati_eniyi(konumsuz(kati), havuz)) return kutuyu_tasi(*yerel, konum, havuz);
    }
    return koseleri(eniyi_kutu(kati));
  });
}

Bnd_Box kati_kutu(const TopoDS_Shape& kati, double sapma) {
  static SekilOnbellegi<Bnd_Box, double> onbellek(KATI_SINIRI);
  // `sapma` is only part of the key and does not reach `kutu`; it keeps boxes of the same solid
  // under different deflections apart.
  const auto olc = [&] { return kutu(kati); };
  return onbellek.al_yoksa(kati, olc, sapma);
}

KatiOzelligi kati_ozellik(const TopoDS_Shape& kati, double sapma, KonumHavuzu& havuz) {
  const Bnd_Box sinir = kati_kutu(kati, sapma);
  const KutleCifti kutle = kati_kutle(kati, havuz);
  return {kutle.merkez, kutle.hacim, sinir};
}

Bnd_Box kati_gkutu(const TopoDS_Shape& kati, KonumHavuzu& havuz) {
  static SekilOnbellegi<Bnd_Box> onbellek(KATI_SINIRI);
  return onbellek.al_yoksa(kati, [&] {
    // The triangles are left out, so the key needs no deflection.
    if (!rijit_kopya(havuz.kimlik(kati.Location()), havuz)) return kutu(kati, /*ucgenden=*/false);
    const Bnd_Box yerel = kati_gkutu(konumsuz(kati), havuz);
    // Moving a box encloses the turned box in a new one: a square of side 2 turned by 45° gets a
    // side of about 2.83. The result still holds the solid, so any rigid placement will do here.
    return yerel.IsVoid() ? yerel : yerel.Transformed(kati.Location().Transformation());
  });
}

}  // namespace morvel::kovexbase
