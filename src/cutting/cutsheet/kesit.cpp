// Folds a flat pattern by walking along the middle of the sheet.
#include "cutting/cutsheet/kesit.h"

#include <algorithm>

#include "base/number.h"
#include "base/order.h"

namespace morvel::cutsheet {
namespace {

using dxffile::Arc;
using dxffile::Line;

// Turns bends into the side outline of the folded sheet. The sorted bends first split the flat
// pattern into flats, one more than there are bends, each with its start, length and accumulated
// turn. A walk from the origin then alternates flat and bend, each step handing its end point to
// the next. Headings are relative to the longest flat, so a single shift at the end puts that flat
// back where the pattern had it.
constexpr double kBinmePayiMm = 0.5;  // Bend zones may overlap by this much.
constexpr double kEnKisaDuzMm = 1e-6;
constexpr int kYayAdimlari = 12;

/// What lies between two bends.
struct Duz {
  double bas = 0;  ///< In the flat pattern.
  double uzunluk = 0;
  double donus = 0;  ///< Degrees turned since the first flat.
};

std::vector<Duz> duzleri_bul(double u_min, double u_max, std::span<const KesitBukumu> bukumler) {
  std::vector<Duz> duzler{{.bas = u_min}};
  for (const KesitBukumu& bukum : bukumler) {
    // The bend zone is centred on u: with u_min 0, u 50 and ba 4 the first flat runs from 0 to 48
    // and the next starts at 52. Overlapping zones give a negative length, which yan_kesit judges.
    duzler.back().uzunluk = bukum.u - bukum.ba / 2 - duzler.back().bas;
    duzler.push_back({.bas = bukum.u + bukum.ba / 2, .donus = duzler.back().donus + bukum.isaret * bukum.aci_derece});
  }
  duzler.back().uzunluk = u_max - duzler.back().bas;
  return duzler;
}

/// Adds the arcs of a bend that starts at `bas`, heading `yon` degrees, and gives the point where it ends.
Vec2 bukumu_ekle(const KesitBukumu& bukum, Vec2 bas, double yon, double t, std::vector<KesitParcasi>& parcalar) {
  const double yaricap = bukum.r_ic + t / 2;
  // The angle from the centre to the start point. Heading 0 with isaret 1, r_ic 2 and t 2 gives
  // radius 3 and a centre at (0, 3) from the start; a 90 degree bend then ends at (3, 3).
  const double ilk_aci = yon - bukum.isaret * 90;
  const double son_aci = ilk_aci + bukum.isaret * bukum.aci_derece;
  const Vec2 merkez = bas - Vec2::polar(yaricap, num::radians(ilk_aci));
  for (const double r : {bukum.r_ic, bukum.r_ic + t}) {
    // DXF arcs run counter-clockwise, so a bend away from the viewer has its ends swapped.
    parcalar.emplace_back(bukum.isaret > 0 ? Arc{merkez, r, ilk_aci, son_aci} : Arc{merkez, r, son_aci, ilk_aci});
  }
  return merkez + Vec2::polar(yaricap, num::radians(son_aci));
}

void kaydir(std::span<KesitParcasi> parcalar, Vec2 kayma) {
  for (KesitParcasi& parca : parcalar) {
    if (Line* cizgi = std::get_if<Line>(&parca)) {
      *cizgi = {cizgi->start + kayma, cizgi->end + kayma};
    } else {
      std::get<Arc>(parca).center += kayma;
    }
  }
}

}  // namespace

std::vector<KesitParcasi> yan_kesit(double u_min, double u_max, std::vector<KesitBukumu> bukumler, double t) {
  // The default comparison starts with u, and duzleri_bul needs the bends in that order.
  order::sort(bukumler);
  const auto duzler = duzleri_bul(u_min, u_max, bukumler);
  if (bukumler.empty() || t <= 0 || order::first_min(duzler, &Duz::uzunluk)->uzunluk < -kBinmePayiMm) return {};
  const Duz& en_uzun = *order::first_max(duzler, &Duz::uzunluk);

  std::vector<KesitParcasi> parcalar;
  Vec2 bas;
  Vec2 kayma;
  for (std::size_t sira = 0; sira < duzler.size(); ++sira) {
    const Duz& duz = duzler[sira];
    // Compared by address, so another flat of the same length cannot replace the shift.
    if (&duz == &en_uzun) kayma = Vec2{duz.bas, 0} - bas;
    const double yon = duz.donus - en_uzun.donus;
    // An overlap within kBinmePayiMm counts as length 0, so the walk never steps backwards.
    const Vec2 son = bas + Vec2::polar(std::max(duz.uzunluk, 0.0), num::radians(yon));
    const Vec2 yuze = Vec2::polar(t / 2, num::radians(yon)).perpendicular();
    if (duz.uzunluk > kEnKisaDuzMm) {
      parcalar.emplace_back(Line{bas + yuze, son + yuze});
      parcalar.emplace_back(Line{bas - yuze, son - yuze});
    }
    if (sira == 0) parcalar.emplace_back(Line{bas + yuze, bas - yuze});
    if (sira == bukumler.size()) {
      parcalar.emplace_back(Line{son + yuze, son - yuze});
    } else {
      bas = bukumu_ekle(bukumler[sira], son, yon, t, parcalar);
    }
  }
  kaydir(parcalar, kayma);
  return parcalar;
}

Points2 kesit_noktalari(std::span<const KesitParcasi> parcalar) {
  Points2 noktalar;
  for (const KesitParcasi& parca : parcalar) {
    if (const Line* cizgi = std::get_if<Line>(&parca)) {
      noktalar.insert(noktalar.end(), {cizgi->start, cizgi->end});
      continue;
    }
    const Arc& yay = std::get<Arc>(parca);
    for (int adim = 0; adim <= kYayAdimlari; ++adim) {
      // Both ends are included: an arc from -90 to 0 gives 13 points, 7.5 degrees apart.
      const double aci = yay.start_angle + (yay.end_angle - yay.start_angle) * adim / kYayAdimlari;
      noktalar.push_back(yay.center + Vec2::polar(yay.radius, num::radians(aci)));
    }
  }
  return noktalar;
}

}  // namespace morvel::cutsheet
