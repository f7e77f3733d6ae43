// Where an unbent plate is thinner in places: a blind pocket, a flat-bottomed blind hole or a rebate along an edge,
// which are milled into a plate rather than cut from a sheet.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "base/geometry.h"
#include "base/number.h"
#include "geometry/sheetgeom/levha_olculeri.h"
#include "geometry/sheetgeom/tanima.h"

namespace morvel::sheetgeom {
namespace {

/// Whether a hole of the flat pattern passes through one of the face's own holes: the face then rims an opening
/// through the plate, as a counterbore's floor rims its bore.
bool delik_tabani(const Yuz& taban, const Yuz& yuz, std::span<const Points2> delikler) {
  for (const Halka& ic : yuz.icler) {
    const Points2 agiz = taban.iki(ic);
    for (const Points2& delik : delikler) {
      if (delik.empty()) continue;
      // The hole's mean stands inside a round bore whatever the phase of its chords and those of the rim.
      if (geom::inside(geom::mean(delik), agiz) ||
          std::ranges::any_of(delik, [&](Vec2 p) { return geom::inside(p, agiz); }))
        return true;
    }
  }
  return false;
}

/// Whether every edge of the solid lies between the plane of `taban` and the one `kalinlik` behind it.
bool deriler_arasinda(const Yuz& taban, const Yuzler& yuzler, double kalinlik, double pay) {
  const auto arada = [&](Vec3 p) {
    const double derinlik = (taban.konum - p).dot(taban.normal);
    return derinlik >= -pay && derinlik <= kalinlik + pay;
  };
  const auto halkada = [&](const Halka& halka) { return std::ranges::all_of(cokgen(halka), arada); };
  return std::ranges::all_of(
             yuzler.duzlem,
             [&](const Yuz& yuz) { return halkada(yuz.dis) && std::ranges::all_of(yuz.icler, halkada); }) &&
         std::ranges::all_of(
             yuzler.silindir,
             [&](const Silindir& silindir) { return std::ranges::all_of(silindir.kenar_noktalari, arada); }) &&
         std::ranges::all_of(yuzler.koni_kenarlari,
                             [&](const Points3& kenar) { return std::ranges::all_of(kenar, arada); });
}

}  // namespace

std::string kor_cep(const Yuz& taban, const Yuzler& yuzler, double kalinlik, std::span<const Points2> delikler) {
  const double pay = yuzler.tolerans_mm;
  if (!deriler_arasinda(taban, yuzler, kalinlik, pay)) return "";
  for (const Yuz& yuz : yuzler.duzlem) {
    const double yonu = yuz.normal.dot(taban.normal);
    if (std::abs(yonu) < KARSI_YUZ_COS) continue;
    const double derinlik = (taban.konum - yuz.konum).dot(taban.normal);
    if (derinlik <= pay || derinlik >= kalinlik - pay || delik_tabani(taban, yuz, delikler)) continue;
    // It faces the skin it was sunk from.
    const double cep = yonu > 0 ? derinlik : kalinlik - derinlik;
    // No face number: the bridge names the faces of the file it writes, not those of the user's.
    return fmt::format("kör cep ya da kademe: {} mm levhada {} mm derinde {} mm² taban, bir deliğin tabanı değil",
                       num::general(kalinlik, 4), num::general(cep, 4), num::fixed(yuz.alan, 0));
  }
  return "";
}

}  // namespace morvel::sheetgeom
