// Where an unbent plate is thinner in places: a blind pocket, a flat-bottomed blind hole, a rebate along an edge or a
// sunk mark. What they take is held to what the plate's own thickness tolerance already takes: within it, the plate
// is cut from its sheet and the faces are milled; beyond it, the solid is milled from a block.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "base/number.h"
#include "geometry/sheetgeom/levha_olculeri.h"
#include "geometry/sheetgeom/tanima.h"

namespace morvel::sheetgeom {
namespace {

/// Whether a hole of the flat pattern passes through one of the face's own holes, which borders it: the face then
/// rims an opening through the plate, as a counterbore's floor rims its bore. The rim may stand off the bore by a
/// chamfer at the bore's edge, never by more than half the plate's thickness; a wider step about a bore, as under a
/// turned bush's flange, is a rebate.
bool delik_tabani(const Yuz& taban, const Yuz& yuz, std::span<const Points2> delikler, double kalinlik) {
  for (const Halka& ic : yuz.icler) {
    const Points2 agiz = taban.iki(ic);
    const Box2 agzin = Box2::of(agiz);
    for (const Points2& delik : delikler) {
      if (delik.empty()) continue;
      // The hole's mean stands inside a round bore whatever the phase of its chords and those of the rim.
      const bool icinde = geom::inside(geom::mean(delik), agiz) ||
                          std::ranges::any_of(delik, [&](Vec2 p) { return geom::inside(p, agiz); });
      const Box2 deligin = Box2::of(delik);
      const double pay = kalinlik / 2;
      const bool kenarinda = agzin.min.x >= deligin.min.x - pay && agzin.min.y >= deligin.min.y - pay &&
                             agzin.max.x <= deligin.max.x + pay && agzin.max.y <= deligin.max.y + pay;
      if (icinde && kenarinda) return true;
    }
  }
  return false;
}

/// A point of the face's own steel, in the frame of `taban`: halfway from a corner of its outer loop to the nearest
/// point of its holes' loops, where that lies in its steel.
std::optional<Vec2> celikte_nokta(const Yuz& taban, const Yuz& yuz) {
  const Points2 dis = taban.iki(yuz.dis);
  std::vector<Points2> icler;
  for (const Halka& ic : yuz.icler) icler.push_back(taban.iki(ic));
  const auto celikte = [&](Vec2 p) {
    return geom::inside(p, dis) && std::ranges::none_of(icler, [&](const Points2& ic) { return geom::inside(p, ic); });
  };
  for (const Vec2 kose : dis) {
    std::optional<Vec2> yakin;
    for (const Points2& ic : icler) {
      for (const Vec2 q : ic) {
        if (!yakin || (q - kose).length() < (*yakin - kose).length()) yakin = q;
      }
    }
    if (!yakin) return std::nullopt;
    const Vec2 orta = (kose + *yakin) * 0.5;
    if (celikte(orta)) return orta;
  }
  return std::nullopt;
}

/// Whether nothing of the solid stands between a floor and the skin that it faces: a counterbore's floor is seen
/// from its skin through the counterbore, where the inner face of a channel's flange, the channel lying flat about an
/// opening, looks at the other flange and the other skin.
bool ustu_acik(const Yuz& taban, const Yuzler& yuzler, const Yuz& taban_yuzu, double derinlik, bool ustten,
               double kalinlik, double pay) {
  const std::optional<Vec2> nokta = celikte_nokta(taban, taban_yuzu);
  if (!nokta) return false;
  for (const Yuz& yuz : yuzler.duzlem) {
    if (&yuz == &taban_yuzu || std::abs(yuz.normal.dot(taban.normal)) < KARSI_YUZ_COS) continue;
    const double d = (taban.konum - yuz.konum).dot(taban.normal);
    const bool arada = ustten ? d >= -pay && d <= derinlik - pay : d >= derinlik + pay && d <= kalinlik + pay;
    if (!arada || !geom::inside(*nokta, taban.iki(yuz.dis))) continue;
    if (std::ranges::none_of(yuz.icler, [&](const Halka& ic) { return geom::inside(*nokta, taban.iki(ic)); })) {
      return false;
    }
  }
  return true;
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

KorYuzler kor_yuzler(const Yuz& taban, const Yuzler& yuzler, double kalinlik, std::span<const Points2> delikler) {
  KorYuzler sonuc;
  const double pay = yuzler.tolerans_mm;
  if (!deriler_arasinda(taban, yuzler, kalinlik, pay)) return sonuc;
  for (const Yuz& yuz : yuzler.duzlem) {
    const double yonu = yuz.normal.dot(taban.normal);
    if (std::abs(yonu) < KARSI_YUZ_COS) continue;
    const double derinlik = (taban.konum - yuz.konum).dot(taban.normal);
    if (derinlik <= pay || derinlik >= kalinlik - pay) continue;
    // It faces the skin it was sunk from, and the steel over it to that skin is gone.
    const double ustu = yonu > 0 ? derinlik : kalinlik - derinlik;
    if (delik_tabani(taban, yuz, delikler, kalinlik)) {
      // A floor about a hole that its skin does not see is no counterbore's: it is passed over, as the plate's own
      // steel, and the volume tells.
      if (ustu_acik(taban, yuzler, yuz, derinlik, yonu > 0, kalinlik, pay)) sonuc.agiz_mm3 += yuz.alan * ustu;
    } else {
      sonuc.ekle(yuz.alan, ustu);
    }
  }
  return sonuc;
}

CepKarari cep_karari(const KorYuzler& kor, double kalinlik, double net_alan_mm2) {
  if (kor.sayi == 0) return {};
  const double levha_mm3 = net_alan_mm2 * kalinlik;
  const double pay_mm3 = kalinlik_eksi_toleransi(kalinlik) * net_alan_mm2;
  const std::string eksik = fmt::format("levhanın çeliğinden %{} eksik (kalınlık toleransı {} mm, %{})",
                                        levha_mm3 > 0 ? num::general(100 * kor.celik_mm3 / levha_mm3, 3) : "?",
                                        num::general(kalinlik_eksi_toleransi(kalinlik), 3),
                                        num::general(100 * pay_mm3 / std::max(levha_mm3, 1.0), 3));
  // No face number: the bridge names the faces of the file it writes, not those of the user's.
  if (levha_mm3 > 0 && kor.celik_mm3 <= pay_mm3) {
    return {.not_ = fmt::format("kör yüzeyler: {} mm levhada {} yüzde {} mm derine kadar {} mm² taban, {}: levhasından "
                                "kesilir, yüzeyler frezeyle işlenir",
                                num::general(kalinlik, 4), kor.sayi, num::general(kor.en_derin_mm, 4),
                                num::fixed(kor.alan_mm2, 0), eksik)};
  }
  return {.neden = fmt::format("kör cep ya da kademe: {} mm levhada {} mm derinde {} mm² taban, bir deliğin tabanı "
                               "değil; {}",
                               num::general(kalinlik, 4), num::general(kor.en_derin_mm, 4), num::fixed(kor.alan_mm2, 0),
                               eksik)};
}

}  // namespace morvel::sheetgeom
