// Turns the faces of a solid into plane and cylinder records.
#include "geometry/sheetgeom/yuzler.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/geometry.h"
#include "base/order.h"
#include "geometry/sheetgeom/hacim.h"
#include "geometry/sheetgeom/vektor.h"

namespace morvel::sheetgeom {
namespace {

std::vector<Halka> halkalar(const Okuyucu& ok, VarlikNo yuz) {
  std::vector<Halka> sonuc;
  for (const VarlikNo sinir : sinirlar(ok, yuz)) sonuc.push_back(halka(ok, ok.ilk_ref(sinir)));
  return sonuc;
}

/// The loops as they run about the face's outward normal, which a bound written against its loop reverses.
std::vector<Halka> yonlu_halkalar(const Okuyucu& ok, VarlikNo yuz) {
  std::vector<Halka> sonuc;
  for (const VarlikNo sinir : sinirlar(ok, yuz)) {
    Halka okunan = halka(ok, ok.ilk_ref(sinir));
    if (ok.ters(sinir)) {
      std::ranges::reverse(okunan);
      for (HalkaKenari& kenar : okunan) std::ranges::reverse(kenar.noktalar);
    }
    sonuc.push_back(std::move(okunan));
  }
  return sonuc;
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
  for (Halka& halka : halkalar(ok, id)) {
    for (const HalkaKenari& kenar : halka) yuz.kenarlar.insert(kenar.id);
    const Points2 poli = yuz.iki(halka);
    if (poli.size() >= 3) adaylar.push_back({geom::area(poli), std::move(halka)});
  }
  if (adaylar.empty()) return std::nullopt;

  order::sort_descending(adaylar, &Aday::alan);
  yuz.dis = std::move(adaylar.front().halka);
  yuz.alan = adaylar.front().alan;
  for (Aday& delik : std::span(adaylar).subspan(1)) {
    yuz.alan -= delik.alan;
    yuz.icler.push_back(std::move(delik.halka));
  }
  return yuz;
}

Silindir silindir_yuz(const Okuyucu& ok, VarlikNo id, VarlikNo yuzey) {
  const Cerceve cerceve = ok.eksen(ok.ilk_ref(yuzey));
  Silindir silindir;
  silindir.id = id;
  silindir.loc = cerceve.konum;
  silindir.yon = cerceve.z;
  silindir.r = ok.son_sayi(yuzey, 0.0);

  const auto eksen_boyunca = [&](Vec3 p) { return (p - cerceve.konum).dot(cerceve.z); };
  for (const Halka& halka : halkalar(ok, id)) {
    for (const HalkaKenari& kenar : halka) {
      const auto [alt, ust] = std::ranges::minmax(kenar.noktalar, {}, eksen_boyunca);
      silindir.uz = std::max(silindir.uz, eksen_boyunca(ust) - eksen_boyunca(alt));
      silindir.kenar_noktalari.insert(silindir.kenar_noktalari.end(), kenar.noktalar.begin(), kenar.noktalar.end());
      const Dogru kiris{kenar.noktalar.front(), kenar.noktalar.back()};
      if (kenar.tip == "LINE" && paralel(kiris.son - kiris.bas, cerceve.z)) silindir.dogru_kenarlar[kenar.id] = kiris;
    }
  }
  return silindir;
}

/// An edge that stands as its chord leaves unknown how much steel its faces hold.
bool izlendi(std::span<const Halka> halkalar) {
  return std::ranges::none_of(halkalar,
                              [](const Halka& halka) { return std::ranges::any_of(halka, &HalkaKenari::kiris); });
}

std::optional<double> akis(const Yuz& yuz) {
  if (!izlendi(std::span(&yuz.dis, 1)) || !izlendi(yuz.icler)) return std::nullopt;
  return duzlem_akisi(yuz);
}

std::optional<double> akis(const Okuyucu& ok, VarlikNo id, const Silindir& silindir, VarlikNo yuzey) {
  const std::vector<Halka> halkalar = yonlu_halkalar(ok, id);
  if (!izlendi(halkalar)) return std::nullopt;
  return silindir_akisi(ok.eksen(ok.ilk_ref(yuzey)), silindir.r, ok.ters(id), halkalar);
}

/// A face bounded by one loop that passes no edge twice is a patch, and not a band around an axis, whose fan would
/// miss all that the band encloses.
bool yama_mi(std::span<const Halka> halkalar) {
  if (halkalar.size() != 1) return false;
  std::unordered_set<VarlikNo> kenarlar;
  return std::ranges::all_of(halkalar.front(),
                             [&](const HalkaKenari& kenar) { return kenarlar.insert(kenar.id).second; });
}

/// Faces on other surfaces are no part of the flat pattern, so one that cannot be read only leaves the volume unknown.
std::optional<double> akis(const Okuyucu& ok, VarlikNo id) try {
  const std::vector<Halka> halkalar = yonlu_halkalar(ok, id);
  if (!izlendi(halkalar) || !yama_mi(halkalar)) return std::nullopt;
  return egri_yuz_akisi(halkalar);
} catch (const Error&) {
  return std::nullopt;
}

void ekle(std::optional<double>& toplam, std::optional<double> akis) {
  if (toplam) toplam = akis ? std::optional(*toplam + *akis) : std::nullopt;
}

}  // namespace

Points2 Yuz::iki(const Halka& halka) const {
  Points2 poli;
  for (const Vec3 p : cokgen(halka)) poli.push_back(iki(p));
  return poli;
}

Yuzler yuzler(const Okuyucu& ok, std::span<const VarlikNo> yuz_idler) {
  Yuzler sonuc;
  for (const VarlikNo id : yuz_idler) {
    const std::vector<VarlikNo> ref = ok.refs(id);
    if (ref.size() < 2) continue;
    const VarlikNo yuzey = ref.back();
    const std::string_view tip = ok.tip(yuzey);
    if (tip == "CYLINDRICAL_SURFACE") {
      sonuc.silindir.push_back(silindir_yuz(ok, id, yuzey));
      if (sonuc.hacim) ekle(sonuc.hacim, akis(ok, id, sonuc.silindir.back(), yuzey));
    } else if (tip == "PLANE") {
      if (auto yuz = duzlem_yuz(ok, id, yuzey)) {
        ekle(sonuc.hacim, akis(*yuz));
        sonuc.duzlem.push_back(std::move(*yuz));
      }
    } else if (sonuc.hacim) {
      ekle(sonuc.hacim, akis(ok, id));
    }
  }
  if (sonuc.hacim) *sonuc.hacim /= 3;
  return sonuc;
}

}  // namespace morvel::sheetgeom
