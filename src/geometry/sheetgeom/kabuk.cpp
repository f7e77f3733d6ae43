// Rolled shells: a sheet rolled to a radius about one axis, whose two skins are one pair of coaxial cylinders.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <vector>

#include "base/number.h"
#include "geometry/sheetgeom/tanima.h"
#include "geometry/sheetgeom/vektor.h"

namespace morvel::sheetgeom {
namespace {

/// How far apart the axes of a shell's two skins may lie.
constexpr double AYNI_EKSEN_MM = 0.01;
/// How far apart the figures of its faces may be: the plane faces' arcs are sampled, which takes up to half a percent
/// off a side's area.
constexpr double AYNI_ORAN = 0.01;
/// How far apart the sweeps of the two skins may be, in radians.
constexpr double AYNI_ACI = 1e-3;

bool yakin(double a, double b) { return std::abs(a - b) <= AYNI_ORAN * std::max(std::abs(a), std::abs(b)); }

/// The angle that a skin sweeps about the axis, between its two straight edges, on the side where its arcs run; none
/// for a skin of other edges. The straight edges are its corners, so this is exact.
std::optional<double> supurme(const Silindir& deri, Vec3 eksen) {
  if (deri.dogru_kenarlar.size() != 2) return std::nullopt;
  const Vec3 x = dik(eksen);
  const Vec3 y = eksen.cross(x);
  const auto aci = [&](Vec3 p) {
    const Vec3 d = p - deri.loc;
    return std::atan2(d.dot(y), d.dot(x));
  };
  const double tam = 2 * std::numbers::pi;
  const double bas = aci(deri.dogru_kenarlar.begin()->second.bas);
  const double araligi = std::fmod(aci(std::next(deri.dogru_kenarlar.begin())->second.bas) - bas + 2 * tam, tam);
  bool icinde = false, disinda = false;
  for (const Vec3 p : deri.kenar_noktalari) {
    const double a = std::fmod(aci(p) - bas + 2 * tam, tam);
    if (a > AYNI_ACI && a < araligi - AYNI_ACI) icinde = true;
    if (a > araligi + AYNI_ACI && a < tam - AYNI_ACI) disinda = true;
  }
  if (icinde == disinda) return std::nullopt;
  return icinde ? araligi : tam - araligi;
}

}  // namespace

// The shell is its two skins, sweeping one angle φ, two ends that hold the axis (each thickness × width) and two
// sides across it (ring sectors of φ/2 (R² − r²)), and its volume is a side's area times the width.
std::optional<SacGeometri> kabuk(const std::string& ad, const Yuzler& yuzler, std::optional<double> k_sabit) {
  if (yuzler.silindir.size() != 2 || yuzler.duzlem.size() != 4 || !yuzler.hacim) return std::nullopt;
  const auto [ic, dis] = std::ranges::minmax(yuzler.silindir, {}, &Silindir::r);
  const Vec3 eksen = birim(dis.yon);
  if (!paralel(ic.yon, eksen) || dik_bilesen(ic.loc - dis.loc, eksen).length() > AYNI_EKSEN_MM) return std::nullopt;
  const double t = dis.r - ic.r;
  const double en = dis.uz;
  if (!(t > 0 && t < ic.r) || !yakin(ic.uz, en)) return std::nullopt;

  std::vector<const Yuz*> yanlar, uclar;
  for (const Yuz& yuz : yuzler.duzlem) (paralel(yuz.normal, eksen) ? yanlar : uclar).push_back(&yuz);
  if (yanlar.size() != 2 || uclar.size() != 2) return std::nullopt;
  if (std::ranges::any_of(uclar, [&](const Yuz* yuz) { return std::abs(yuz->normal.dot(eksen)) > 1e-3; }))
    return std::nullopt;
  const std::optional<double> aci = supurme(dis, eksen);
  const std::optional<double> ic_aci = supurme(ic, eksen);
  if (!aci || !ic_aci || std::abs(*ic_aci - *aci) > AYNI_ACI) return std::nullopt;
  const double yan = *aci / 2 * (dis.r * dis.r - ic.r * ic.r);
  const double hacim = yan * en;
  const bool yerinde = yakin(yanlar[0]->alan, yan) && yakin(yanlar[1]->alan, yan) && yakin(uclar[0]->alan, t * en) &&
                       yakin(uclar[1]->alan, t * en) && yakin(*yuzler.hacim, hacim) &&
                       yakin(std::abs((yanlar[1]->konum - yanlar[0]->konum).dot(eksen)), en);
  if (!yerinde) return std::nullopt;

  const double k = k_sabit.value_or(otomatik_k(ic.r, t));
  const double boy = *aci * (ic.r + k * t);
  SacGeometri sac;
  sac.ad = ad;
  sac.kalinlik = num::round(t, 2);
  sac.en = num::round(std::min(boy, en), 1);
  sac.boy = num::round(std::max(boy, en), 1);
  sac.alan_mm2 = boy * en;
  sac.poli = {{0, 0}, {boy, 0}, {boy, en}, {0, en}};
  sac.hacim_mm3 = hacim;
  sac.notlar = {fmt::format("silindirik kıvrım: iç R{}, {}°, açınım boyu {} mm (K {})", num::general(ic.r, 5),
                            num::general(*aci * 180 / std::numbers::pi, 4), num::general(boy, 5),
                            num::general_comma(k))};
  return sac;
}

}  // namespace morvel::sheetgeom
