// The steel that holes take beyond their cut: holes drilled in from a plate's sides, which its outline does not show,
// and countersinks about its holes. No thickness tolerance bounds them, but they are worked out exactly from their
// walls: the volume of a solid is ∮ z n_z dA with z along the plate's normal. A hole whose walls stand across the
// skins' plane and whose mouths open in the plate's square sides takes the part of that integral that its walls hold;
// a countersink takes the steel between its cone and the skin that it faces.
#include <algorithm>
#include <cmath>

#include "base/geometry.h"
#include "geometry/sheetgeom/hacim.h"
#include "geometry/sheetgeom/levha_olculeri.h"
#include "geometry/sheetgeom/tanima.h"
#include "geometry/sheetgeom/vektor.h"

namespace morvel::sheetgeom {
namespace {

/// Of a hole drilled in along the skins and staying between them.
double yandan(const DonelYuz& yuz, const Yuz& taban, double kalinlik, double pay) {
  const Vec3 d = birim(taban.normal);
  const double derinlik = (taban.konum - yuz.eksen.konum).dot(d);
  if (!deriler_arasinda(derinlik, yuz.en_buyuk_r, kalinlik, pay)) return 0;
  // Measured from the middle of the plate, a wall that the file splits off another hole's leaves least behind. The
  // solid's outward normal points into the hole, so its walls hold the hole's volume with the sign turned.
  return -dik_yonde_akis(yuz, d, taban.konum - d * (kalinlik / 2));
}

/// Of a cone about a hole of the flat pattern: the steel between it and the skin that it faces, whichever that is.
double havsa(const DonelYuz& yuz, const Yuz& taban, double kalinlik, std::span<const Points2> delikler) {
  const Vec2 eksen = taban.iki(yuz.eksen.konum);
  if (std::ranges::none_of(delikler, [&](const Points2& delik) { return geom::inside(eksen, delik); })) return 0;
  const Vec3 d = birim(taban.normal);
  return std::max(-eksen_yonunde_akis(yuz, d, taban.konum), -eksen_yonunde_akis(yuz, d, taban.konum - d * kalinlik));
}

}  // namespace

double delik_celigi(const Yuz& taban, const Yuzler& yuzler, double kalinlik, std::span<const Points2> delikler) {
  const Vec3 d = birim(taban.normal);
  double celik = 0;
  for (const DonelYuz& yuz : yuzler.donel) {
    if (!yuz.ters) continue;
    const double yonu = std::abs(birim(yuz.eksen.z).dot(d));
    if (yonu <= YANDAN_EKSEN_COS) {
      celik += yandan(yuz, taban, kalinlik, yuzler.tolerans_mm);
    } else if (yonu >= 1 - YANDAN_EKSEN_COS && yuz.e != 0) {
      celik += havsa(yuz, taban, kalinlik, delikler);
    }
  }
  return celik;
}

}  // namespace morvel::sheetgeom
