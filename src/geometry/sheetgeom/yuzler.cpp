// Turns the faces of a solid into plane and cylinder records.
#include "geometry/sheetgeom/yuzler.h"

#include <algorithm>
#include <optional>

#include "base/geometry.h"
#include "base/order.h"
#include "geometry/sheetgeom/vektor.h"

namespace morvel::sheetgeom {
namespace {

std::vector<Halka> halkalar(const Okuyucu& ok, VarlikNo yuz) {
  std::vector<Halka> sonuc;
  for (const VarlikNo sinir : sinirlar(ok, yuz)) sonuc.push_back(halka(ok, ok.ilk_ref(sinir)));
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
      const Dogru kiris{kenar.noktalar.front(), kenar.noktalar.back()};
      if (kenar.tip == "LINE" && paralel(kiris.son - kiris.bas, cerceve.z)) silindir.dogru_kenarlar[kenar.id] = kiris;
    }
  }
  return silindir;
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
    } else if (tip == "PLANE") {
      if (auto yuz = duzlem_yuz(ok, id, yuzey)) sonuc.duzlem.push_back(std::move(*yuz));
    }
  }
  return sonuc;
}

}  // namespace morvel::sheetgeom
