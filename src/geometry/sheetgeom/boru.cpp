// Tube recognition: two long parallel cylinders of one length, and no plane face larger than a tube's end.
#include <fmt/core.h>

#include <algorithm>
#include <numbers>

#include "base/number.h"
#include "base/order.h"
#include "geometry/sheetgeom/tanima.h"
#include "geometry/sheetgeom/vektor.h"

namespace morvel::sheetgeom {
namespace {

constexpr double EN_KUCUK_YARICAP_MM = 3;
constexpr double EN_KISA_BOY_YARICAP_KATI = 3;
constexpr double BOY_FARKI_ORANI = 0.1;
/// An end face may be this many times the full disc, which leaves room for a mitre.
constexpr double EN_BUYUK_ALIN_ORANI = 1.5;

/// The cylinders that could be a tube's wall, widest first.
std::vector<const Silindir*> cidar_adaylari(const Yuzler& yuzler) {
  std::vector<const Silindir*> adaylar;
  for (const Silindir& aday : yuzler.silindir) {
    if (aday.uz > EN_KISA_BOY_YARICAP_KATI * aday.r && aday.r > EN_KUCUK_YARICAP_MM) adaylar.push_back(&aday);
  }
  order::sort_descending(adaylar, &Silindir::r);
  return adaylar;
}

/// The lines on which the long cylinders lie: one for a tube, whose bore is about its own axis, and one for each
/// member of a frame of tubes. A cylinder lies on a line where it is parallel to it and its axis passes within the
/// wall's thickness of it, as no bore of a tube of that wall strays further.
int cidar_eksenleri(const std::vector<const Silindir*>& adaylar, double et) {
  std::vector<const Silindir*> eksenler;
  for (const Silindir* aday : adaylar) {
    const bool bilinen = std::ranges::any_of(eksenler, [&](const Silindir* eksen) {
      return paralel(aday->yon, eksen->yon) && dik_bilesen(aday->loc - eksen->loc, birim(eksen->yon)).length() <= et;
    });
    if (!bilinen) eksenler.push_back(aday);
  }
  return static_cast<int>(eksenler.size());
}

SacGeometri boru_kaydi(const std::string& ad, double cap, double et, double boy) {
  SacGeometri sac;
  sac.ad = ad;
  sac.tur = KatiTuru::boru;
  sac.kalinlik = num::round(et, 2);
  sac.en = num::round(cap, 1);
  sac.boy = sac.uzunluk = num::round(boy, 1);
  sac.poli = {{0, 0}, {boy, 0}, {boy, cap}, {0, cap}};
  sac.kesit = fmt::format("{:g}x{:g}", cap, et);
  sac.notlar = {fmt::format("boru Ø{:g}×{:g}, L={:g}", cap, et, boy)};
  return sac;
}

}  // namespace

std::optional<SacGeometri> boru(const std::string& ad, const Yuzler& yuzler) {
  const std::vector<const Silindir*> adaylar = cidar_adaylari(yuzler);
  if (adaylar.empty()) return std::nullopt;
  const Silindir& dis = *adaylar.front();
  const auto ic = std::ranges::find_if(adaylar, [&](const Silindir* aday) {
    return aday->r < dis.r && paralel(aday->yon, dis.yon) && std::abs(aday->uz - dis.uz) < BOY_FARKI_ORANI * dis.uz;
  });
  if (ic == adaylar.end()) return std::nullopt;

  // Two holes in a thick plate pass every test so far.
  const double en_buyuk_alin = EN_BUYUK_ALIN_ORANI * std::numbers::pi * dis.r * dis.r;
  if (std::ranges::any_of(yuzler.duzlem, [&](const Yuz& yuz) { return yuz.alan > en_buyuk_alin; })) return std::nullopt;
  SacGeometri sac = boru_kaydi(ad, 2 * dis.r, dis.r - (*ic)->r, dis.uz);
  sac.hacim_mm3 = yuzler.hacim;
  sac.cidar_ekseni = cidar_eksenleri(adaylar, dis.r - (*ic)->r);
  return sac;
}

}  // namespace morvel::sheetgeom
