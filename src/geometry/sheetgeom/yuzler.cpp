// Turns the faces of a solid into plane and cylinder records.
#include "geometry/sheetgeom/yuzler.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>
#include <optional>

#include "base/error.h"
#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "geometry/sheetgeom/alansiz.h"
#include "geometry/sheetgeom/hacim.h"
#include "geometry/sheetgeom/sapma.h"
#include "geometry/sheetgeom/spline.h"
#include "geometry/sheetgeom/vektor.h"
#include "geometry/sheetgeom/yay.h"

namespace morvel::sheetgeom {
namespace {

std::vector<Halka> halkalar(const Okuyucu& ok, VarlikNo yuz) {
  std::vector<Halka> sonuc;
  for (const VarlikNo sinir : sinirlar(ok, yuz)) sonuc.push_back(halka(ok, ok.ilk_ref(sinir)));
  return sonuc;
}

/// The loops of a face as they run about its outward normal, which a bound written against its loop reverses.
std::vector<Halka> yonlu(const Okuyucu& ok, VarlikNo yuz, std::vector<Halka> okunanlar) {
  const std::span<const VarlikNo> sinir = sinirlar(ok, yuz);
  for (std::size_t i = 0; i < std::min(sinir.size(), okunanlar.size()); ++i) {
    if (!ok.ters(sinir[i])) continue;
    std::ranges::reverse(okunanlar[i]);
    for (HalkaKenari& kenar : okunanlar[i]) std::ranges::reverse(kenar.noktalar);
  }
  return okunanlar;
}

/// The length of a face's loops, as polygons.
double cevre(std::span<const Halka> halkalar) {
  double uzunluk = 0;
  for (const Halka& halka : halkalar) {
    std::optional<Vec3> ilk;
    Vec3 onceki;
    cokgenin_noktalari(halka, [&](Vec3 p) {
      if (ilk) {
        uzunluk += onceki.distance(p);
      } else {
        ilk = p;
      }
      onceki = p;
    });
    if (ilk) uzunluk += onceki.distance(*ilk);
  }
  return uzunluk;
}

/// A closed shell runs each edge once each way, so its faces agree on where outside is only where each face's loops run
/// counter-clockwise about its outward normal, its surface's normal turned by its sense. A face whose sense says the
/// other way contradicts every neighbour: its own flux turns, and with it the volume. `yonlu_alan_mm2` is the area that
/// its loops, as they run, enclose about its surface's own normal. A face of no area, within the file's tolerance
/// along its loops, faces no way.
void yonu_denetle(const Okuyucu& ok, VarlikNo yuz, double yonlu_alan_mm2, double cevre_mm) {
  if (!(std::abs(yonlu_alan_mm2) > ok.tolerans_mm() * cevre_mm)) return;
  if ((yonlu_alan_mm2 > 0) == ok.ters(yuz))
    ok.hasar(fmt::format("#{} yüzünün yönü komşularına ters: sınırları yüzeyine göre öbür yöne dönüyor", yuz));
}

/// What the circles of a loop enclose beyond their chords, in the face's frame: a plate's steel is bounded by its
/// round holes and corners themselves, and a hole's chords would leave a rim of steel in it, which its bore does not.
double yaylarin_payi(const Okuyucu& ok, const Yuz& yuz, const Halka& halka) {
  double pay = 0;
  Points2 noktalar;
  for (const HalkaKenari& kenar : halka) {
    if (kenar.tip != "CIRCLE" || kenar.kiris) continue;
    noktalar.clear();
    for (const Vec3 p : kenar.noktalar) noktalar.push_back(yuz.iki(p));
    pay += yay_payi(noktalar, ok.tolerans_mm());
  }
  return pay;
}

/// No value when none of the face's loops is a polygon.
std::optional<Yuz> duzlem_yuz(const Okuyucu& ok, VarlikNo id, VarlikNo yuzey) {
  const Cerceve cerceve = ok.eksen(ok.ilk_ref(yuzey));
  Yuz yuz;
  yuz.id = id;
  yuz.normal = ok.ters(id) ? -cerceve.z : cerceve.z;
  yuz.konum = cerceve.konum;
  yuz.x = cerceve.x;
  yuz.y = cerceve.y();

  struct Aday {
    double alan;
    Halka halka;
  };
  std::vector<Aday> adaylar;
  // About the plane's own axis, to which the frame is right-handed; a bound written against its loop turns it.
  double yonlu_alan = 0;
  double cevresi = 0;
  const std::span<const VarlikNo> sinir = sinirlar(ok, id);
  for (const VarlikNo sinir_no : sinir) {
    Halka halka = sheetgeom::halka(ok, ok.ilk_ref(sinir_no));
    for (const HalkaKenari& kenar : halka) yuz.kenarlar.insert(kenar.id);
    const Points2 poli = yuz.iki(halka);
    const double isaretli_alan = geom::signed_area(poli) + yaylarin_payi(ok, yuz, halka);
    yonlu_alan += (ok.ters(sinir_no) ? -1 : 1) * isaretli_alan;
    cevresi += cevre(std::span(&halka, 1));
    if (poli.size() >= 3) adaylar.push_back({std::abs(isaretli_alan), std::move(halka)});
  }
  if (adaylar.empty()) return std::nullopt;
  yonu_denetle(ok, id, yonlu_alan, cevresi);

  order::sort_descending(adaylar, &Aday::alan);
  yuz.dis = std::move(adaylar.front().halka);
  yuz.alan = adaylar.front().alan;
  for (Aday& delik : std::span(adaylar).subspan(1)) {
    yuz.alan -= delik.alan;
    yuz.icler.push_back(std::move(delik.halka));
  }
  return yuz;
}

/// How far from its chord a point of a straight edge may lie.
constexpr double DOGRUDAN_SAPMA_MM = 1e-3;

/// A line, or a curve that runs straight, as the edge where a cylinder was split in two often is.
bool duz_mu(const HalkaKenari& kenar) {
  if (kenar.tip == "LINE") return true;
  if (kenar.kiris || kenar.noktalar.size() < 2) return false;
  const Vec3 bas = kenar.noktalar.front();
  const Vec3 son = kenar.noktalar.back();
  return std::ranges::all_of(kenar.noktalar,
                             [&](Vec3 p) { return geom::segment_distance(p, bas, son) < DOGRUDAN_SAPMA_MM; });
}

Silindir silindir_yuz(const Okuyucu& ok, VarlikNo id, VarlikNo yuzey, std::span<const Halka> okunanlar) {
  const Cerceve cerceve = ok.eksen(ok.ilk_ref(yuzey));
  Silindir silindir;
  silindir.id = id;
  silindir.loc = cerceve.konum;
  silindir.yon = cerceve.z;
  silindir.r = ok.son_sayi(yuzey, 0.0);

  const auto eksen_boyunca = [&](Vec3 p) { return (p - cerceve.konum).dot(cerceve.z); };
  // The face's extent along its axis, from all its edges: a hole on a tube's seam cuts the seam in two, and no edge
  // is then as long as the tube.
  std::optional<double> alt;
  std::optional<double> ust;
  std::size_t kenar_sayisi = 0;
  std::size_t nokta_sayisi = 0;
  for (const Halka& halka : okunanlar) {
    kenar_sayisi += halka.size();
    for (const HalkaKenari& kenar : halka) nokta_sayisi += kenar.noktalar.size();
  }
  silindir.kenarlar.reserve(kenar_sayisi);
  silindir.kenar_noktalari.reserve(nokta_sayisi);
  for (const Halka& halka : okunanlar) {
    for (const HalkaKenari& kenar : halka) {
      for (const Vec3 p : kenar.noktalar) {
        const double boyunca = eksen_boyunca(p);
        alt = std::min(alt.value_or(boyunca), boyunca);
        ust = std::max(ust.value_or(boyunca), boyunca);
      }
      silindir.kenar_noktalari.insert(silindir.kenar_noktalari.end(), kenar.noktalar.begin(), kenar.noktalar.end());
      silindir.kenarlar.push_back(kenar);
      const Dogru kiris{kenar.noktalar.front(), kenar.noktalar.back()};
      if (duz_mu(kenar) && paralel(kiris.son - kiris.bas, cerceve.z)) silindir.dogru_kenarlar[kenar.id] = kiris;
    }
  }
  if (alt && ust) silindir.uz = *ust - *alt;
  return silindir;
}

/// yonu_denetle of a face on a surface turned about an axis, a cylinder or a cone, whose domain's area is taken at the
/// largest radius of its loops. The steps of its loops about the axis, from which its flux follows too.
std::vector<DonelAdim> donel_yonu_denetle(const Okuyucu& ok, VarlikNo id, VarlikNo yuzey,
                                          std::span<const Halka> halkalar) {
  const Cerceve eksen = ok.eksen(ok.ilk_ref(yuzey));
  double r = 0;
  for (const Halka& halka : halkalar) {
    for (const HalkaKenari& kenar : halka) {
      for (const Vec3 p : kenar.noktalar) r = std::max(r, dik_bilesen(p - eksen.konum, eksen.z).length());
    }
  }
  std::vector<DonelAdim> adimlar = donel_adimlar(eksen, halkalar);
  yonu_denetle(ok, id, r * donel_alan(adimlar), cevre(halkalar));
  return adimlar;
}

/// The vector along which a face's surface is a curve swept straight: a SURFACE_OF_LINEAR_EXTRUSION (name, curve,
/// VECTOR (name, DIRECTION, length)), or a spline that is one, `okunan` where it was read already.
std::optional<Vec3> oteleme_yonu(const Okuyucu& ok, VarlikNo yuzey, const std::optional<SplineYuzeyi>& okunan) {
  const step::Varlik* varlik = ok.varlik(yuzey);
  if (!varlik) return std::nullopt;
  if (varlik->tip == "SURFACE_OF_LINEAR_EXTRUSION") {
    const std::span<const VarlikNo> ref = ok.refs(yuzey);
    if (ref.size() < 2 || ok.tip(ref[1]) != "VECTOR") return std::nullopt;
    const std::span<const VarlikNo> vektor = ok.refs(ref[1]);
    if (vektor.empty() || ok.tip(vektor[0]) != "DIRECTION") return std::nullopt;
    const Vec3 yon = ok.yon(vektor[0]);
    return yon.length() > 0 ? std::optional(yon) : std::nullopt;
  }
  if (okunan) return okunan->oteleme(ok.tolerans_mm());
  const std::optional<SplineYuzeyi> spline = spline_yuzeyi(ok, *varlik);
  return spline ? spline->oteleme(ok.tolerans_mm()) : std::nullopt;
}

/// An edge that stands as its chord leaves unknown how much steel its faces hold.
bool izlendi(std::span<const Halka> halkalar) {
  return std::ranges::none_of(halkalar,
                              [](const Halka& halka) { return std::ranges::any_of(halka, &HalkaKenari::kiris); });
}

std::optional<double> akis(const Yuz& yuz, Vec3 o) {
  if (!izlendi(std::span(&yuz.dis, 1)) || !izlendi(yuz.icler)) return std::nullopt;
  return duzlem_akisi(yuz, o);
}

std::optional<double> akis(const Okuyucu& ok, VarlikNo id, const Silindir& silindir, VarlikNo yuzey,
                           std::span<const Halka> halkalar, std::span<const DonelAdim> adimlar, Vec3 o) {
  if (!izlendi(halkalar)) return std::nullopt;
  return silindir_akisi(ok.eksen(ok.ilk_ref(yuzey)), silindir.r, ok.ters(id), adimlar, o);
}

/// The point that every face's flux is measured from (hacim.h): the first point of the first loop read, on the solid
/// wherever the file places it.
class Kok {
 public:
  Vec3 operator()(std::span<const Halka> halkalar) {
    for (const Halka& halka : halkalar) {
      for (const HalkaKenari& kenar : halka) {
        if (!nokta_ && !kenar.noktalar.empty()) nokta_ = kenar.noktalar.front();
      }
    }
    return nokta_.value_or(Vec3{});
  }

 private:
  std::optional<Vec3> nokta_;
};

/// The farthest that a point of a face's edges stands off its plane.
double duzlemden_sapma(const Yuz& yuz) {
  double sapma = 0;
  const auto halkaninki = [&](const Halka& halka) {
    for (const HalkaKenari& kenar : halka) {
      for (const Vec3 p : kenar.noktalar) sapma = std::max(sapma, std::abs((p - yuz.konum).dot(yuz.normal)));
      for (const Vec3 p : kenar.ara_noktalar) sapma = std::max(sapma, std::abs((p - yuz.konum).dot(yuz.normal)));
    }
  };
  halkaninki(yuz.dis);
  for (const Halka& delik : yuz.icler) halkaninki(delik);
  return sapma;
}

/// The farthest that a point of a face's edges stands off its cylinder.
double silindirden_sapma(const Silindir& silindir) {
  double sapma = 0;
  for (const Vec3 p : silindir.kenar_noktalari) {
    sapma = std::max(sapma, std::abs(dik_bilesen(p - silindir.loc, silindir.yon).length() - silindir.r));
  }
  return sapma;
}

/// The edges of a face lie on its surface, within the file's tolerance (Okuyucu::tolerans_mm).
void yuzeyinde_mi(const Okuyucu& ok, VarlikNo yuz, double sapma) {
  if (!(sapma <= ok.tolerans_mm()))
    ok.hasar(fmt::format("#{} yüzünün kenarları yüzeyinden {} mm uzakta", yuz, num::general(sapma, 3)));
}

/// Whether a volume fits the box of the faces' edges, grown for the arcs that bulge between their samples. A number
/// too large for its place leaves the edges where they were but its face's share of the volume beyond all reason.
bool hacim_olabilir(double hacim, const Yuzler& yuzler) {
  constexpr double KUTU_PAYI = 0.01;
  constexpr double KUTU_PAYI_MM = 0.1;
  Box3 kutu;
  for (const Yuz& yuz : yuzler.duzlem) {
    cokgenin_noktalari(yuz.dis, [&](Vec3 p) { kutu.add(p); });
  }
  for (const Silindir& silindir : yuzler.silindir) {
    for (const Vec3 p : silindir.kenar_noktalari) kutu.add(p);
  }
  if (kutu.empty()) return std::isfinite(hacim);
  const Vec3 boyut = kutu.size();
  const Vec3 pay = boyut * KUTU_PAYI + Vec3{KUTU_PAYI_MM, KUTU_PAYI_MM, KUTU_PAYI_MM};
  const Vec3 buyuk = boyut + pay * 2;
  return std::isfinite(hacim) && hacim > 0 && hacim <= buyuk.x * buyuk.y * buyuk.z;
}

void ekle(std::optional<double>& toplam, std::optional<double> akis) {
  if (toplam) toplam = akis ? std::optional(*toplam + *akis) : std::nullopt;
}

/// How far apart the axes and radii of two pieces of one cylinder may be.
constexpr double AYNI_SILINDIR_MM = 0.01;

bool ayni_silindir(const Silindir& a, const Silindir& b) {
  return paralel(a.yon, b.yon) && dik_bilesen(b.loc - a.loc, birim(a.yon)).length() < AYNI_SILINDIR_MM &&
         std::abs(a.r - b.r) < AYNI_SILINDIR_MM;
}

/// `hedef` and `parca` as one face: the straight edges between them are no edges of the whole.
void katil(Silindir& hedef, const Silindir& parca) {
  hedef.uz = std::max(hedef.uz, parca.uz);
  hedef.kenar_noktalari.insert(hedef.kenar_noktalari.end(), parca.kenar_noktalari.begin(), parca.kenar_noktalari.end());
  for (const auto& [kenar, dogru] : parca.dogru_kenarlar) {
    if (!hedef.dogru_kenarlar.erase(kenar)) hedef.dogru_kenarlar[kenar] = dogru;
  }
  for (const HalkaKenari& kenar : parca.kenarlar) {
    if (std::erase_if(hedef.kenarlar, [&](const HalkaKenari& k) { return k.id == kenar.id; }) == 0) {
      hedef.kenarlar.push_back(kenar);
    }
  }
}

/// Exporters split a cylinder into pieces of at most a half turn, so that a hem's round comes as two faces that meet
/// at a straight edge. Such pieces are joined into one face, the first piece's.
std::vector<Silindir> parcalari_birlestir(std::vector<Silindir> silindirler) {
  std::vector<std::size_t> kok(silindirler.size());
  std::iota(kok.begin(), kok.end(), 0);
  const auto bul = [&](std::size_t i) {
    while (kok[i] != i) i = kok[i] = kok[kok[i]];
    return i;
  };
  std::unordered_map<VarlikNo, std::size_t> kenarin_silindiri;
  for (std::size_t i = 0; i < silindirler.size(); ++i) {
    for (const auto& [kenar, dogru] : silindirler[i].dogru_kenarlar) {
      const auto [yer, yeni] = kenarin_silindiri.try_emplace(kenar, i);
      if (yeni || !ayni_silindir(silindirler[yer->second], silindirler[i])) continue;
      const std::size_t a = bul(yer->second);
      const std::size_t b = bul(i);
      kok[std::max(a, b)] = std::min(a, b);
    }
  }
  std::vector<Silindir> sonuc;
  std::unordered_map<std::size_t, std::size_t> yerler;
  for (std::size_t i = 0; i < silindirler.size(); ++i) {
    const auto [yer, yeni] = yerler.try_emplace(bul(i), sonuc.size());
    if (yeni) {
      sonuc.push_back(std::move(silindirler[i]));
    } else {
      katil(sonuc[yer->second], silindirler[i]);
    }
  }
  return sonuc;
}

/// By Euler and Poincaré: V − E + F − (L − F) = 2 (S − G) for S shells, here one, and G openings.
int acikliklar(const Okuyucu& ok, std::span<const VarlikNo> yuz_idler) {
  // Each edge bounds two faces. Its vertices are looked up again only where the first look noted something, so that
  // a damaged record counts as often as it did.
  std::unordered_map<VarlikNo, bool> kenarlar;  // Whether its vertices were read without a note.
  std::vector<VarlikNo> koseler;                // As often as they are met; counted once at the end.
  std::ptrdiff_t halka = 0;
  std::ptrdiff_t yuz = 0;
  for (const VarlikNo id : yuz_idler) {
    ++yuz;
    for (const VarlikNo sinir : sinirlar(ok, id)) {
      ++halka;
      const VarlikNo dongu = ok.ilk_ref(sinir);
      if (ok.tip(dongu) == "VERTEX_LOOP") {
        koseler.push_back(ok.ilk_ref(dongu));
        continue;
      }
      for (const VarlikNo yonlu_kenar : ok.refs(dongu)) {
        const std::optional<VarlikNo> kenar = ok.uctaki_ref(yonlu_kenar, true);
        if (!kenar) continue;
        const auto yer = kenarlar.try_emplace(*kenar, false).first;
        if (yer->second) continue;
        const std::size_t onceki_not = ok.not_sayisi();
        for (const VarlikNo kose : ok.refs(*kenar)) {
          if (ok.tip(kose) == "VERTEX_POINT") koseler.push_back(kose);
        }
        yer->second = ok.not_sayisi() == onceki_not;
      }
    }
  }
  std::ranges::sort(koseler);
  const auto kose_sayisi = std::distance(koseler.begin(), std::ranges::unique(koseler).begin());
  const std::ptrdiff_t euler = kose_sayisi - std::ssize(kenarlar) + 2 * yuz - halka;
  return static_cast<int>(std::max<std::ptrdiff_t>(0, (2 - euler) / 2));
}

}  // namespace

Points2 Yuz::iki(const Halka& halka) const {
  Points2 poli;
  std::size_t adet = 0;
  for (const HalkaKenari& kenar : halka) adet += std::max<std::size_t>(kenar.noktalar.size(), 1) - 1;
  poli.reserve(adet);
  cokgenin_noktalari(halka, [&](Vec3 p) { poli.push_back(iki(p)); });
  return poli;
}

Yuzler yuzler(const Okuyucu& ok, std::span<const VarlikNo> yuz_idler) {
  Yuzler sonuc;
  Kok kok;
  const AlansizYuzler alansiz = alansiz_yuzler(ok, yuz_idler);
  for (const VarlikNo id : yuz_idler) {
    if (alansiz.yuzler.contains(id)) continue;
    const std::span<const VarlikNo> ref = ok.refs(id);
    if (ref.size() < 2) {
      ok.hasar(fmt::format("#{} yüzünün sınırı ya da yüzeyi yok", id));
      sonuc.hacim.reset();
      continue;
    }
    const VarlikNo yuzey = ref.back();
    const std::string_view tip = ok.tip(yuzey);
    if (tip == "CYLINDRICAL_SURFACE") {
      std::vector<Halka> okunanlar = halkalar(ok, id);
      sonuc.silindir.push_back(silindir_yuz(ok, id, yuzey, okunanlar));
      yuzeyinde_mi(ok, id, silindirden_sapma(sonuc.silindir.back()));
      const std::vector<Halka> donenler = yonlu(ok, id, std::move(okunanlar));
      const std::vector<DonelAdim> adimlar = donel_yonu_denetle(ok, id, yuzey, donenler);
      if (sonuc.hacim) ekle(sonuc.hacim, akis(ok, id, sonuc.silindir.back(), yuzey, donenler, adimlar, kok(donenler)));
      if (izlendi(donenler)) {
        const double r = sonuc.silindir.back().r;
        sonuc.donel.push_back({ok.eksen(ok.ilk_ref(yuzey)), r, 0, ok.ters(id), adimlar, r});
      }
    } else if (tip == "PLANE") {
      if (auto yuz = duzlem_yuz(ok, id, yuzey)) {
        yuzeyinde_mi(ok, id, duzlemden_sapma(*yuz));
        ekle(sonuc.hacim, akis(*yuz, kok(std::span(&yuz->dis, 1))));
        sonuc.duzlem.push_back(std::move(*yuz));
      } else {
        // Its share of the volume is then unknown too.
        ok.kusur(fmt::format("#{} düzlem yüzünün sınırı çokgen değil", id));
        sonuc.hacim.reset();
      }
    } else if (tip == "CONICAL_SURFACE") {
      // A countersink or a chamfer round a hole; its share is exact between circles about its axis, and unknown else.
      std::vector<Halka> okunanlar = halkalar(ok, id);
      for (const Halka& halka : okunanlar) {
        for (const HalkaKenari& kenar : halka) sonuc.koni_kenarlari.push_back(kenar.noktalar);
      }
      if (const auto sapma = yuzeyden_sapma(ok, yuzey, okunanlar)) yuzeyinde_mi(ok, id, *sapma);
      const std::vector<Halka> donenler = yonlu(ok, id, std::move(okunanlar));
      const std::vector<DonelAdim> adimlar = donel_yonu_denetle(ok, id, yuzey, donenler);
      const Cerceve eksen = ok.eksen(ok.ilk_ref(yuzey));
      if (sonuc.hacim) ekle(sonuc.hacim, koni_akisi(eksen, ok.ters(id), donenler, adimlar, kok(donenler)));
      if (const std::optional<KoniOlcusu> koni = koni_olcusu(eksen, donenler)) {
        double en_buyuk_r = 0;
        for (const Halka& halka : donenler) {
          cokgenin_noktalari(halka, [&](Vec3 p) {
            en_buyuk_r = std::max(en_buyuk_r, dik_bilesen(p - eksen.konum, birim(eksen.z)).length());
          });
        }
        sonuc.donel.push_back({eksen, koni->r0, koni->e, ok.ters(id), adimlar, en_buyuk_r});
      }
    } else {
      // A fan over the face's edges only estimates what a torus or a spline patch encloses, and an estimate is no
      // witness; but its edges are held to it as those of a plane are, since the kernel takes its volume from it. A
      // surface that is a curve swept straight is a prism's wall, whose share its edges give.
      std::vector<Halka> okunanlar = halkalar(ok, id);
      std::optional<SplineYuzeyi> spline;
      if (const auto sapma = yuzeyden_sapma(ok, yuzey, okunanlar, &spline)) yuzeyinde_mi(ok, id, *sapma);
      const std::optional<Vec3> yon = oteleme_yonu(ok, yuzey, spline);
      const std::vector<Halka> donenler = yonlu(ok, id, std::move(okunanlar));
      if (yon && izlendi(donenler)) {
        ekle(sonuc.hacim, oteleme_akisi(*yon, donenler, kok(donenler)));
      } else {
        sonuc.hacim.reset();
      }
    }
  }
  if (sonuc.hacim) *sonuc.hacim /= 3;
  if (sonuc.hacim && !hacim_olabilir(*sonuc.hacim, sonuc)) {
    ok.kusur(fmt::format("yüzlerinin sardığı hacim {} mm³, katının kutusuna sığmıyor", num::general(*sonuc.hacim, 4)));
    sonuc.hacim.reset();
  }
  alansiz.birlestir(sonuc);
  sonuc.silindir = parcalari_birlestir(std::move(sonuc.silindir));
  sonuc.aciklik = acikliklar(ok, yuz_idler);
  sonuc.tolerans_mm = ok.tolerans_mm();
  return sonuc;
}

}  // namespace morvel::sheetgeom
