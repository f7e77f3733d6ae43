// Plate recognition. The largest plane face is the base and the face opposite gives the thickness; the unfolded edges
// of the base's skin are chained into the outline.
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <ranges>

#include "base/geometry.h"
#include "base/number.h"
#include "geometry/sheetgeom/acinim.h"
#include "geometry/sheetgeom/delik.h"
#include "geometry/sheetgeom/levha_olculeri.h"
#include "geometry/sheetgeom/tanima.h"
#include "geometry/sheetgeom/vektor.h"
#include "geometry/sheetgeom/yay.h"
#include "geometry/sheetgeom/zincir.h"

namespace morvel::sheetgeom {
namespace {

/// Nearer than this, two faces lie in one plane.
constexpr double AYNI_DUZLEM_MM = 0.001;
constexpr double EN_KUCUK_DELIK_MM2 = 1;
constexpr double ALAN_SAPMASI_ORANI = 0.15;
/// The share of its box that the face of an unbent plate is expected to fill.
constexpr double EN_AZ_DOLULUK = 0.3;
constexpr double MM2_BASINA_M2 = 1e-6;
/// Kovex's own flat patterns hold no shorter edge.
constexpr double EN_KISA_KENAR_MM = 0.01;
/// How far from a tangent line a straight edge of its bend may lie and still be a piece of it.
constexpr double AYNI_DOGRU_MM = 0.01;
/// How far from the line between its neighbours a point may lie and still be no corner.
constexpr double DOGRUDA_MM = 1e-6;

std::optional<double> kalinlik_bul(const Yuz& taban, std::span<const Yuz> duzlem) {
  std::vector<KarsiAday> yuzler;
  for (const Yuz& yuz : duzlem) {
    yuzler.push_back({yuz.alan, yuz.normal.dot(taban.normal), std::abs((yuz.konum - taban.konum).dot(taban.normal))});
  }
  return levha_kalinligi(taban.alan, yuzler);
}

/// The flat pattern before its outline is chained.
struct Taslak {
  std::vector<Segment> segmentler;
  double yuz_alani = 0;  ///< Of the faces and the bend strips, to check the outline against.
  Yaylar yaylar;         ///< The chords of circles among the segments and the holes.
};

/// An edge of a face that is an arc of a circle lies flat as one, where all of it is cut.
void yayi_not_et(const Acinim& acilmis, const Donusum& donusum, const HalkaKenari& kenar, Yaylar& yaylar) {
  if (kenar.tip != "CIRCLE") return;
  Points2 duz;
  for (const Vec3 p : kenar.noktalar) duz.push_back(acilmis.duzle(donusum, p));
  yaylar.yay(duz);
}

/// Adds the cut edges and the holes of every unfolded face, each hole at its narrowest.
void yuzleri_ser(const Acinim& acilmis, const DarKesit& dar_kesit, Taslak& taslak, SacGeometri& sac) {
  std::unordered_set<VarlikNo> tegetler;
  for (const Serit& serit : acilmis.seritler) {
    if (!serit.silindir) continue;
    for (const auto& [kenar, dogru] : serit.silindir->dogru_kenarlar) tegetler.insert(kenar);
  }
  for (const auto& [yuz, donusum] : acilmis.don) {
    taslak.yuz_alani += yuz->alan;
    for (const HalkaKenari& kenar : yuz->dis) {
      if (tegetler.contains(kenar.id)) continue;
      bool butun = true;
      for (std::size_t i = 1; i < kenar.noktalar.size(); ++i) {
        const Dogru kiris{kenar.noktalar[i - 1], kenar.noktalar[i]};
        const std::optional<Dogru> parca = acilmis.kesilen(*yuz, kiris);
        butun = butun && parca && parca->bas == kiris.bas && parca->son == kiris.son;
        if (parca)
          taslak.segmentler.push_back({acilmis.duzle(donusum, parca->bas), acilmis.duzle(donusum, parca->son)});
      }
      if (butun) yayi_not_et(acilmis, donusum, kenar, taslak.yaylar);
    }
    for (const Halka& delik : yuz->icler) {
      const DarKesit::Kesit kesit = dar_kesit.kesit(*yuz, delik);
      Points2 duz;
      for (const Vec3 p : kesit.noktalar) duz.push_back(acilmis.duzle(donusum, p));
      if (kesit.r > 0) {
        taslak.yaylar.daire(duz, kesit.r);
      } else {
        for (const HalkaKenari& kenar : delik) yayi_not_et(acilmis, donusum, kenar, taslak.yaylar);
      }
      sac.delikler.push_back(std::move(duz));
    }
  }
  // Where a notch or a relief reaches a bend, its tangent line borders the notch's cut face and is cut itself.
  const auto serili = [&](VarlikNo kenar) {
    return std::ranges::any_of(acilmis.don, [&](const auto& yer) { return yer.first->kenarlar.contains(kenar); });
  };
  for (const Serit& serit : acilmis.seritler) {
    for (const TegetParcasi& parca : serit.parcalar) {
      if (serili(parca.kenar)) continue;
      const Donusum& donusum = acilmis.don.at(parca.yuz);
      taslak.segmentler.push_back({acilmis.duzle(donusum, parca.dogru.bas), acilmis.duzle(donusum, parca.dogru.son)});
    }
  }
}

/// A path without the points that lie on the straight line between their neighbours: the end of a strip, sampled as
/// the arc it is on the cylinder, is one straight cut when flat.
Points2 dogrular_birlesik(const Points2& yol) {
  if (yol.size() < 3) return yol;
  Points2 sonuc{yol.front()};
  for (std::size_t i = 1; i + 1 < yol.size(); ++i) {
    if (geom::segment_distance(yol[i], sonuc.back(), yol[i + 1]) > DOGRUDA_MM) sonuc.push_back(yol[i]);
  }
  sonuc.push_back(yol.back());
  return sonuc;
}

/// The same for a closed path, whose first point may lie on a straight stretch too. Edges that meet in line, as those
/// of a flange, of a strip and of the face beyond along one side, are one cut.
Points2 kapali_dogrular_birlesik(const Points2& poli) {
  if (poli.size() < 4) return poli;
  // Start at a corner, so that the open form leaves none in line.
  std::size_t kose = 0;
  const std::size_t n = poli.size();
  while (kose < n && geom::segment_distance(poli[kose], poli[(kose + n - 1) % n], poli[(kose + 1) % n]) <= DOGRUDA_MM)
    ++kose;
  if (kose == n) return poli;
  Points2 acik(poli.begin() + static_cast<std::ptrdiff_t>(kose), poli.end());
  acik.insert(acik.end(), poli.begin(), poli.begin() + static_cast<std::ptrdiff_t>(kose));
  acik.push_back(acik.front());
  Points2 sonuc = dogrular_birlesik(acik);
  sonuc.pop_back();
  return sonuc;
}

/// A closed path without the points where it turns straight back on itself. Where a closed corner brings the end of a
/// bend's strip against the edge of the face beside it, the chain runs out along their seam and back: a cut of no
/// width, which a laser cannot follow. The way back is on the way out where it strays from it by less than two ends of
/// a chain may.
Points2 geri_donussuz(Points2 poli) {
  for (bool degisti = true; degisti && poli.size() >= 3;) {
    degisti = false;
    poli = geom::without_short_edges(poli, EN_KISA_KENAR_MM);
    const std::size_t n = poli.size();
    for (std::size_t i = 0; i < n && n >= 3; ++i) {
      const Vec2 gelen = poli[i] - poli[(i + n - 1) % n];
      const Vec2 giden = poli[(i + 1) % n] - poli[i];
      const bool geri = gelen.dot(giden) < 0 && std::abs(gelen.cross(giden)) <= ZINCIR_TOLERANSI_MM * gelen.length();
      if (!geri) continue;
      poli.erase(poli.begin() + static_cast<std::ptrdiff_t>(i));
      degisti = true;
      break;
    }
  }
  return poli;
}

/// Adds the cut edges of a bend's cylinder as its strip lies flat: the strip's two ends and whatever is cut through
/// it, and where the bend ends the solid, its far tangent line. A point lies as far beyond the tangent line of the
/// face before the bend as its turn about the axis is a share of the bend's angle, of the allowance. False where the
/// cylinder has no such edge.
bool seridin_kenarlari(const Acinim& acilmis, const Serit& serit, Taslak& taslak) {
  if (!serit.silindir || serit.aci <= 0) return false;
  const auto serili = [&](VarlikNo kenar) {
    return std::ranges::any_of(acilmis.don, [&](const auto& yer) { return yer.first->kenarlar.contains(kenar); });
  };
  const Silindir& silindir = *serit.silindir;
  const Vec3 eksen = birim(silindir.yon);
  const Vec3 bas = serit.onceki_teget.bas;
  const Vec3 boyuna = birim(serit.onceki_teget.son - bas);
  const Vec3 sifir = dik_bilesen(bas - silindir.loc, eksen);
  const Donusum& donusum = acilmis.don.at(serit.onceki);
  const Vec2 duz_bas = acilmis.duzle(donusum, bas);
  const Vec2 duz_boyuna = acilmis.duzle(donusum, bas + boyuna) - duz_bas;
  // Away from the face before the bend, in the flat pattern.
  const Vec2 duz_disari = duz_bas - acilmis.duzle(donusum, bas + serit.iceri);
  const auto ac = [&](Vec3 p) {
    const double donus = aradaki_aci(sifir, dik_bilesen(p - silindir.loc, eksen));
    return duz_bas + duz_boyuna * (p - bas).dot(boyuna) + duz_disari * (serit.ba * donus / serit.aci);
  };
  // The far tangent line is cut only where no flange borders it, and the one before the bend never is.
  const auto kesilir = [&](const HalkaKenari& kenar) {
    if (serili(kenar.id)) return false;
    if (!silindir.dogru_kenarlar.contains(kenar.id)) return true;
    const Dogru& dogru = silindir.dogru_kenarlar.at(kenar.id);
    const auto beride = [&](Vec3 p) { return dik_bilesen(p - bas, boyuna).length() < AYNI_DOGRU_MM; };
    return !serit.flans && !(beride(dogru.bas) && beride(dogru.son));
  };
  bool var = false;
  for (const HalkaKenari& kenar : silindir.kenarlar) {
    if (!kesilir(kenar)) continue;
    Points2 acik;
    for (const Vec3 p : kenar.noktalar) acik.push_back(ac(p));
    const Points2 yol = dogrular_birlesik(acik);
    for (std::size_t i = 1; i < yol.size(); ++i) taslak.segmentler.push_back({yol[i - 1], yol[i]});
    var = true;
  }
  return var;
}

/// Where a bend that ends the solid lies flat: its allowance beyond the tangent line, away from the face before it.
Segment uc_cizgisi(const Acinim& acilmis, const Serit& serit, const Segment& beri) {
  const Donusum& donusum = acilmis.don.at(serit.onceki);
  const Vec3 bas = serit.onceki_teget.bas;
  const Vec2 disari = acilmis.duzle(donusum, bas) - acilmis.duzle(donusum, bas + serit.iceri);
  return {beri.bas + disari * serit.ba, beri.son + disari * serit.ba};
}

/// Adds the two sides of a bend's strip and its centre line.
void seridi_ser(const Acinim& acilmis, const Serit& serit, Taslak& taslak, SacGeometri& sac) {
  const auto duzle = [&](const Yuz* yuz, const Dogru& teget) {
    const Donusum& donusum = acilmis.don.at(yuz);
    return Segment{acilmis.duzle(donusum, teget.bas), acilmis.duzle(donusum, teget.son)};
  };
  const Segment beri = duzle(serit.onceki, serit.onceki_teget);
  Segment ote = serit.flans ? duzle(serit.flans, serit.flans_teget) : uc_cizgisi(acilmis, serit, beri);
  if (beri.bas.distance(ote.bas) + beri.son.distance(ote.son) >
      beri.bas.distance(ote.son) + beri.son.distance(ote.bas)) {
    std::swap(ote.bas, ote.son);
  }
  if (!seridin_kenarlari(acilmis, serit, taslak)) {
    taslak.segmentler.push_back({beri.bas, ote.bas});
    taslak.segmentler.push_back({beri.son, ote.son});
  }
  taslak.yuz_alani += serit.ba * beri.bas.distance(beri.son);

  const Yuz& taban = *acilmis.taban;
  const bool disaridan_bakiliyor = taban.x.cross(taban.y).dot(taban.normal) > 0;
  sac.bukum += 1;
  sac.keskin_bukum += serit.dis_keskin ? 1 : 0;
  sac.bukum_cizgileri.push_back({.bas = (beri.bas + ote.bas) * 0.5,
                                 .son = (beri.son + ote.son) * 0.5,
                                 .aci = num::round(num::degrees(serit.aci), 1),
                                 .r = num::round(serit.r_ic, 2)});
  sac.bukum_ek.push_back({.yon = serit.ic_mi == disaridan_bakiliyor ? BukumYonu::yukari : BukumYonu::asagi,
                          .ba = num::round(serit.ba, 3)});
}

/// The largest chain becomes the outline and the others holes.
void dis_hatti_kur(const Yuz& taban, std::span<const Segment> segmentler, SacGeometri& sac) {
  auto zincirler = zincirle(segmentler);
  if (zincirler.empty()) {
    sac.poli = taban.iki(taban.dis);
    sac.yaklasik = true;
    sac.notlar.emplace_back("açınım dış hattı zincirlenemedi; A yüzü kullanıldı");
    return;
  }
  const auto dis = std::ranges::max_element(zincirler, {}, [](const auto& zincir) { return geom::area(zincir); });
  sac.poli = std::move(*dis);
  zincirler.erase(dis);
  for (auto& zincir : zincirler) {
    if (geom::area(zincir) > EN_KUCUK_DELIK_MM2) sac.delikler.push_back(std::move(zincir));
  }
}

/// Moves every point of the flat pattern.
template <typename Hareket>
void tasi(SacGeometri& sac, Hareket hareket) {
  for (Vec2& p : sac.poli) p = hareket(p);
  for (auto& delik : sac.delikler) {
    for (Vec2& p : delik) p = hareket(p);
  }
  for (AcinimBukumu& cizgi : sac.bukum_cizgileri) {
    cizgi.bas = hareket(cizgi.bas);
    cizgi.son = hareket(cizgi.son);
  }
  // Turns and shifts keep every arc's bulge.
  for (Kose& kose : sac.dis_yol) kose.nokta = hareket(kose.nokta);
  for (Kose& kose : std::views::join(sac.delik_yollari)) kose.nokta = hareket(kose.nokta);
}

/// The outline and the holes as they are cut, with the arcs of the solid's circles whole.
void yollari_kur(const Yaylar& yaylar, SacGeometri& sac) {
  sac.dis_yol = yaylar.yol(sac.poli);
  sac.delik_yollari.clear();
  for (const Points2& delik : sac.delikler) sac.delik_yollari.push_back(yaylar.yol(delik));
}

/// A laser cuts no edge this short; where faces of the file meet a hair apart, their joint leaves one.
void kisa_kenarlari_at(SacGeometri& sac) {
  sac.poli = kapali_dogrular_birlesik(geri_donussuz(sac.poli));
  for (Points2& delik : sac.delikler)
    delik = kapali_dogrular_birlesik(geom::without_short_edges(delik, EN_KISA_KENAR_MM));
  std::erase_if(sac.delikler, [](const Points2& delik) { return delik.size() < 3; });
}

/// Whether a long side of the outline runs along the axes of the base face's frame, as a designer draws a part.
bool eksen_boyunca_cizilmis(const Points2& poli) {
  constexpr double EKSENE_PARALEL_SIN = 1e-4;
  constexpr double UZUN_KENAR_ORANI = 0.2;
  const Box2 kutu = Box2::of(poli);
  const double uzun = UZUN_KENAR_ORANI * std::max(kutu.width(), kutu.height());
  for (std::size_t i = 0; i < poli.size(); ++i) {
    const Vec2 kenar = poli[(i + 1) % poli.size()] - poli[i];
    const double boy = kenar.length();
    if (boy >= uzun && std::min(std::abs(kenar.x), std::abs(kenar.y)) < EKSENE_PARALEL_SIN * boy) return true;
  }
  return false;
}

/// Turns the flat pattern so that its smallest rectangle stands along the axes, where the part lies turned in the
/// model's plane, and puts the rectangle's corner at the origin. A part with a long side along the axes lies as it was
/// drawn. So does one that fills its box within a few percent of its smallest rectangle: arcs sampled about every 10°
/// shave up to 1 − cos 5° of a radius off each side of a round outline's box, and a toothed or round outline has no
/// side of its own to lie along.
Box2 kutuya_oturt(SacGeometri& sac) {
  constexpr double EN_AZ_KAZANC_ORANI = 0.05;
  const geom::TurnedBox kucuk = geom::smallest_box(sac.poli);
  const bool donuk = kucuk.box.area() < (1 - EN_AZ_KAZANC_ORANI) * Box2::of(sac.poli).area();
  if (donuk && !eksen_boyunca_cizilmis(sac.poli)) tasi(sac, [&](Vec2 p) { return p.rotated(-kucuk.angle); });
  // An arc reaches past the chords that stand for it.
  const Box2 kutu = kutusu(sac.dis_yol);
  tasi(sac, [&](Vec2 p) { return p - kutu.min; });
  return kutu;
}

double net_alan(const SacGeometri& sac) {
  double alan = std::abs(isaretli_alan(sac.dis_yol));
  for (const Yol& delik : sac.delik_yollari) alan -= std::abs(isaretli_alan(delik));
  return alan;
}

/// A contour that holds less than its faces, or on a bent part more, has missed or doubled some of them, and is no
/// flat pattern to cut. An unbent plate's blank may be larger: the shadow of its bevelled or rounded edges.
void alani_denetle(double yuz_alani, SacGeometri& sac) {
  const double fark = sac.alan_mm2 - yuz_alani;
  if (std::abs(fark) <= ALAN_SAPMASI_ORANI * std::max(1.0, yuz_alani)) return;
  sac.notlar.push_back(fmt::format("alan kontrolü: kontur {:.3f} m² / yüzler {:.3f} m²", sac.alan_mm2 * MM2_BASINA_M2,
                                   yuz_alani * MM2_BASINA_M2));
  if (fark < 0 || sac.bukum > 0) sac.yaklasik = true;
}

/// The steel of a bend's corner between its tangent lines over the sheet's thickness: a ring's mid-thickness arc, or
/// where the outer skin turns at a crease, the square corner less the round inside it.
double kati_boyu(const Serit& serit, double kalinlik) {
  if (!serit.dis_keskin) return serit.aci * (serit.r_ic + kalinlik / 2);
  const double dis = serit.r_ic + kalinlik;
  return (dis * dis * std::tan(serit.aci / 2) - serit.r_ic * serit.r_ic * serit.aci / 2) / kalinlik;
}

/// The steel by which the strips of the bend allowances differ from what the solid holds between the tangent lines.
double bukum_farki_mm3(const Acinim& acilmis, double kalinlik) {
  double fark = 0;
  for (const Serit& serit : acilmis.seritler) {
    const double uzunluk = serit.onceki_teget.bas.distance(serit.onceki_teget.son);
    fark += std::abs(kati_boyu(serit, kalinlik) - serit.ba) * uzunluk * kalinlik;
  }
  return fark;
}

/// A flat pattern whose steel is not the solid's has gone wrong somewhere on the way, and the solid's volume then
/// gives the area. An unbent outline may hold more steel than the solid, where it is the shadow of bevelled edges.
void hacimle_denetle(std::optional<double> hacim, double bukum_farki, SacGeometri& sac) {
  if (!hacim || *hacim <= 0 || sac.kalinlik <= 0) {
    if (sac.alan_mm2 < 0) {
      sac.alan_mm2 = 0;
      sac.yaklasik = true;
    }
    return;
  }
  if (sac.alan_mm2 > 0 && celigi_tutar(sac.alan_mm2, sac.kalinlik, *hacim, bukum_farki, sac.bukum > 0)) return;
  sac.acinim_alani_mm2 = sac.alan_mm2;
  sac.alan_mm2 = *hacim / sac.kalinlik;
  sac.yaklasik = true;
  sac.notlar.push_back(
      fmt::format("açınım alanı {:.3f} m², hacim ÷ kalınlık {:.3f} m²: açınım tutmadı, alan hacimden alındı",
                  *sac.acinim_alani_mm2 * MM2_BASINA_M2, sac.alan_mm2 * MM2_BASINA_M2));
}

}  // namespace

bool celigi_tutar(double alan_mm2, double kalinlik, double hacim_mm3, double bukum_farki_mm3, bool bukulu) {
  const double fark = alan_mm2 * kalinlik - hacim_mm3;
  const double pay = bukum_farki_mm3 + LEVHA_HACIM_PAYI * hacim_mm3;
  return -fark <= pay && (!bukulu || fark <= pay);
}

namespace {

/// Every opening through a bent solid is cut: one that the flat pattern lacks lies where the unfolding did not reach.
/// An unbent plate's flat is its faces' own holes, and a hole drilled across its edge is no hole of the blank.
void acikliklari_denetle(int aciklik, SacGeometri& sac) {
  if (sac.bukum == 0 || std::ssize(sac.delikler) >= aciklik) return;
  sac.yaklasik = true;
  sac.notlar.push_back(
      fmt::format("katıda {} açıklık, açınımda {} delik: açınım tutmadı", aciklik, sac.delikler.size()));
}

std::string bukum_notu(int bukum, std::optional<double> k_sabit) {
  const std::string k = k_sabit ? num::general_comma(*k_sabit) : "0,33/0,5";
  return fmt::format("{} büküm açıldı (BA k={})", bukum, k);
}

/// The flat pattern unfolded from `taban`, one skin of a sheet `kalinlik` thick, whose holes `dar_kesit` finds.
std::optional<SacGeometri> acilmis_levha(const std::string& ad, const Yuz& taban, const Yuzler& yuzler, double kalinlik,
                                         const DarKesit& dar_kesit, std::optional<double> k_sabit) {
  SacGeometri sac;
  sac.ad = ad;
  sac.kalinlik = num::round(kalinlik, 2);

  const Acinim acilmis = acinim(taban, yuzler, kalinlik, k_sabit);
  Taslak taslak;
  yuzleri_ser(acilmis, dar_kesit, taslak, sac);
  for (const Serit& serit : acilmis.seritler) seridi_ser(acilmis, serit, taslak, sac);
  dis_hatti_kur(taban, taslak.segmentler, sac);
  if (sac.bukum == 0) duz_izdusum_birlesimi(taban, yuzler, sac);

  kisa_kenarlari_at(sac);
  const KorYuzler kor = sac.bukum == 0 ? kor_yuzler(taban, yuzler, kalinlik, sac.delikler) : KorYuzler{};
  if (sac.bukum == 0) sac.delik_celigi_mm3 = kor.agiz_mm3 + delik_celigi(taban, yuzler, kalinlik, sac.delikler);
  yollari_kur(taslak.yaylar, sac);
  const Box2 kutu = kutuya_oturt(sac);
  const auto [en, boy] = std::minmax({kutu.width(), kutu.height()});
  sac.en = num::round(en, 1);
  sac.boy = num::round(boy, 1);
  sac.alan_mm2 = net_alan(sac);
  if (!std::isfinite(sac.alan_mm2)) return std::nullopt;
  CepKarari cep = cep_karari(kor, sac.kalinlik, sac.alan_mm2);
  sac.cep = std::move(cep.neden);
  if (!cep.not_.empty()) sac.notlar.push_back(std::move(cep.not_));

  sac.hacim_mm3 = yuzler.hacim;
  alani_denetle(taslak.yuz_alani, sac);
  hacimle_denetle(yuzler.hacim, bukum_farki_mm3(acilmis, sac.kalinlik), sac);
  acikliklari_denetle(yuzler.aciklik - acilmis.halka_kapanisi, sac);
  if (sac.bukum > 0) sac.notlar.push_back(bukum_notu(sac.bukum, k_sabit));
  // A bent solid is sheet metal however narrow: a strip bent on edge or through a half turn is as thick as a bar.
  if (sac.bukum == 0 && (cubuk_kalinliginda(kalinlik, en) || taban.alan < EN_AZ_DOLULUK * en * boy)) {
    sac.yaklasik = true;
    sac.notlar.emplace_back(
        "kalınlık genişliğe yakın ya da en büyük yüz kutuyu doldurmuyor: levha değil çubuk/eğri lama olabilir; "
        "açınım yaklaşık");
  }
  return sac;
}

/// The largest face of the base's other skin.
const Yuz* arka_yuz(const Yuz& taban, std::span<const Yuz> duzlem, double kalinlik) {
  const Yuz* arka = nullptr;
  for (const Yuz& yuz : duzlem) {
    const double ara = std::abs((yuz.konum - taban.konum).dot(taban.normal));
    const bool karsida = karsi_yuzler_mi(yuz.normal.dot(taban.normal)) && std::abs(ara - kalinlik) < AYNI_DUZLEM_MM;
    if (karsida && (!arka || yuz.alan > arka->alan)) arka = &yuz;
  }
  return arka;
}

/// How many other faces are tried as the skin of a strip bent on edge, and how large they must be beside its side.
constexpr std::size_t EN_COK_ARA_TABAN = 4;
constexpr double ARA_TABAN_ALAN_ORANI = 0.25;

/// A narrow strip bent on edge, as a clip is, shows its side as its largest face, which then reads as a thick bar
/// or a thick plate cut to the clip's shape. Its sheet is a thinner skin from which it unfolds across its bends with
/// all the steel of the solid.
std::optional<SacGeometri> kenarindan_bukulu(const std::string& ad, const Yuz& yan, const Yuzler& yuzler, double kalin,
                                             std::optional<double> k_sabit) {
  if (!yuzler.hacim) return std::nullopt;  // Nothing would vouch for the other reading.
  std::vector<const Yuz*> adaylar;
  for (const Yuz& yuz : yuzler.duzlem) {
    if (!paralel(yuz.normal, yan.normal) && yuz.alan >= ARA_TABAN_ALAN_ORANI * yan.alan) adaylar.push_back(&yuz);
  }
  std::ranges::stable_sort(adaylar, std::greater{}, [](const Yuz* yuz) { return yuz->alan; });
  if (adaylar.size() > EN_COK_ARA_TABAN) adaylar.resize(EN_COK_ARA_TABAN);
  for (const Yuz* taban : adaylar) {
    const std::optional<double> kalinlik = kalinlik_bul(*taban, yuzler.duzlem);
    if (!kalinlik || *kalinlik >= kalin) continue;
    std::optional<SacGeometri> sac = acilmis_levha(ad, *taban, yuzler, *kalinlik, DarKesit(yuzler, *kalinlik), k_sabit);
    if (sac && sac->bukum > 0 && !sac->acinim_alani_mm2 && !sac->yaklasik) return sac;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SacGeometri> levha(const std::string& ad, const Yuzler& yuzler, std::optional<double> k_sabit) {
  if (yuzler.duzlem.empty()) return std::nullopt;
  const Yuz& taban = *std::ranges::max_element(yuzler.duzlem, {}, &Yuz::alan);
  const std::optional<double> kalinlik = kalinlik_bul(taban, yuzler.duzlem);
  if (!kalinlik) return std::nullopt;

  // Both skins are unfolded with the sections of one sheet.
  const DarKesit dar_kesit(yuzler, *kalinlik);
  std::optional<SacGeometri> sac = acilmis_levha(ad, taban, yuzler, *kalinlik, dar_kesit, k_sabit);
  if (sac && sac->bukum == 0) {
    if (std::optional<SacGeometri> kenardan = kenarindan_bukulu(ad, taban, yuzler, *kalinlik, k_sabit)) return kenardan;
  }
  // A corner that is sharp outside may be round inside, so that from the other skin the flat pattern is whole.
  if (sac && sac->acinim_alani_mm2) {
    if (const Yuz* arka = arka_yuz(taban, yuzler.duzlem, *kalinlik)) {
      std::optional<SacGeometri> arkadan = acilmis_levha(ad, *arka, yuzler, *kalinlik, dar_kesit, k_sabit);
      if (arkadan && !arkadan->acinim_alani_mm2) return arkadan;
    }
  }
  return sac;
}

}  // namespace morvel::sheetgeom
