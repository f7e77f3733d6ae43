// A neighbouring wall is seen from the corner it shares with the flange's flat: x runs along that flat away from the
// corner, and y is the height above the flat's drawn face, in the direction in which the flange rises.
#include "cad/kernel/kovexcore/sheet/kose_kapama.h"

#include <algorithm>

namespace morvel::kovexcore {
namespace {

constexpr Uclar<std::string_view> KAPAMA_ANAHTARLARI = {"kapa_bas", "kapa_son"};
constexpr double VARSAYILAN_BOSLUK_MM = 0.2;

/// The sines of the least slope at which a wall, and the flange's own leg, count as rising.
constexpr double DUVAR_EGIMI = 0.05;
constexpr double KANAT_EGIMI = 1e-6;

struct Duvar {
  std::size_t uc = BAS;
  Vec2 yon;            ///< Up its drawn face, from the corner.
  Vec2 kalinlik;       ///< From its drawn face to the other.
  double pay = 0;      ///< What the bend takes from both flat and wall: the flange starts at this x.
  double uzunluk = 0;  ///< As drawn, from corner to corner.

  /// The height of the higher face, `mesafe` from the corner.
  double yukseklik(double mesafe) const { return mesafe * yon.y + std::max(kalinlik.y, 0.0); }

  /// The x of its two faces at a height, the smaller first.
  std::pair<double, double> yuzleri(double y) const {
    return std::minmax({y * yon.x / yon.y, kalinlik.x + (y - kalinlik.y) * yon.x / yon.y});
  }
};

Duvar komsu_duvar(const FlansYeri& flans, std::size_t uc) {
  const KesitVerisi& veri = flans.sac.veri;
  const bool komsusuz = flans.kenar == (uc == BAS ? 0 : veri.kollar.size() - 1);
  if (komsusuz || flans.bosluklar[uc] > TOL) {
    throw KovexHata("Köşe kapama: bu uçta komşu büküm yok ya da uç boşluğu verilmiş");
  }
  const KesitKolu& komsu = veri.kollar[uc == BAS ? flans.kenar - 1 : flans.kenar + 1];
  const Vec2 duze_dogru = uc == BAS ? flans.kol().yon : -flans.kol().yon;
  const auto koseden = [&](Vec2 vektor) { return Vec2{vektor.dot(duze_dogru), vektor.dot(flans.kalkis)}; };

  const Duvar duvar{.uc = uc,
                    .yon = koseden(uc == BAS ? -komsu.yon : komsu.yon),
                    .kalinlik = koseden(veri.iceri(komsu)) * veri.t,
                    .pay = uc == BAS ? flans.kol().pay_bas : flans.kol().pay_son,
                    .uzunluk = komsu.bas.distance(komsu.son)};
  if (duvar.yon.y < DUVAR_EGIMI || komsu.duz <= TOL) {
    throw KovexHata("Köşe kapama: komşu duvar flanşla aynı yöne bükülmüş olmalı");
  }
  return duvar;
}

/// A Y of the flange's section as a height above the flat's drawn face.
double cizili_yuzden(const FlansYeri& flans, double y) { return flans.cizili_yuzden ? y : y + flans.sac.veri.t; }

/// How far up its leg an inset flange has cleared the bends of the walls, which its tabs would run into.
double kulak_basi(const FlansYeri& flans, const KesitKolu& kanat, std::span<const Duvar> duvarlar) {
  if (!flans.icte || kanat.yon.y <= KANAT_EGIMI) return 0;
  const double alt_yuz = cizili_yuzden(flans, kanat.duz_basi().y + std::min(kanat.sol().y * flans.sac.veri.t, 0.0));
  double ek = 0;
  for (const Duvar& duvar : duvarlar) ek = std::max(ek, (duvar.yukseklik(duvar.pay) - alt_yuz) / kanat.yon.y);
  return ek;
}

/// An inset flange's tab stops short of the wall's nearer face; an outside flange's covers the wall's edge.
double kulak_boyu(const FlansYeri& flans, const Duvar& duvar, const Box2& kulak, double bosluk) {
  const auto aralik = [&](double y) {
    const auto [uzak_yuz, yakin_yuz] = duvar.yuzleri(y);
    return duvar.pay - (flans.icte ? yakin_yuz + bosluk : uzak_yuz);
  };
  const double alt = cizili_yuzden(flans, kulak.min.y);
  const double ust = std::clamp(duvar.yukseklik(duvar.uzunluk), alt, cizili_yuzden(flans, kulak.max.y));
  const double boy = std::min(aralik(alt), aralik(ust));
  if (boy <= TOL) throw KovexHata("Köşe kapama: kapatılacak aralık yok (boşluğu küçültün)");
  return boy;
}

}  // namespace

bool kapama_istendi(Deger oz) { return oz.bayrak(KAPAMA_ANAHTARLARI[BAS]) || oz.bayrak(KAPAMA_ANAHTARLARI[SON]); }

KoseKapama kose_kapat(const FlansYeri& flans, const KesitKolu& kanat, Deger oz) {
  if (!kapama_istendi(oz)) return {};
  const double bosluk = oz.belirli("kapa_bosluk").sayi(VARSAYILAN_BOSLUK_MM);
  if (bosluk < 0) throw KovexHata("Köşe boşluğu eksi olamaz");

  std::vector<Duvar> duvarlar;
  for (const std::size_t uc : {BAS, SON}) {
    if (oz.bayrak(KAPAMA_ANAHTARLARI[uc])) duvarlar.push_back(komsu_duvar(flans, uc));
  }
  KoseKapama kapama{.ek = kulak_basi(flans, kanat, duvarlar)};
  if (kapama.ek >= kanat.duz - TOL) {
    throw KovexHata("Köşe kapama: kanat, komşu büküm bölgesinin üstüne çıkmıyor (flanş boyunu artırın)");
  }

  const Vec2 dip = kanat.duz_basi() + kanat.yon * kapama.ek;
  const Vec2 tepe = kanat.duz_basi() + kanat.yon * kanat.duz;
  const Vec2 kalinlik = kanat.sol() * flans.sac.veri.t;
  const Points2 kulak = {dip, tepe, tepe + kalinlik, dip + kalinlik};
  for (const Duvar& duvar : duvarlar) {
    const double boy = kapama.boylar[duvar.uc] = kulak_boyu(flans, duvar, Box2::of(kulak), bosluk);
    std::ranges::move(flans.uzat(cokgen_kenarlari(kulak), duvar.uc == BAS ? -boy : flans.uzunluk, boy),
                      std::back_inserter(kapama.kulaklar));
  }
  return kapama;
}

}  // namespace morvel::kovexcore
