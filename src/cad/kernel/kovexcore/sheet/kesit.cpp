// From drawn lines to ordered corners, from corners to legs and bends, and from those to outline and flat.
#include "cad/kernel/kovexcore/sheet/kesit.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "cad/kernel/kovexcore/sketch/cevrim.h"
#include "cad/kernel/kovexcore/sketch/egri.h"

namespace morvel::kovexcore {
namespace {

/// Two directions with a smaller sine between them continue each other.
constexpr double DOGRUSAL_SINUS = 1e-9;

/// The shortest flat and the smallest radius that get an edge, and by how much bends may overrun their leg.
constexpr double EN_KISA_MM = 1e-7;

constexpr int PROFIL_BASAMAGI = 9;

/// DIN 6935 gives a correction factor for half the thickness.
double din_k(double r, double t) {
  constexpr double EN_KUCUK_ORAN = 0.05;
  return std::clamp(0.65 + 0.5 * std::log10(std::max(r / t, EN_KUCUK_ORAN)), 0.0, 1.0) / 2;
}

KesitVerisi olculeri_oku(Deger oz, const std::optional<IsK>& is_k) {
  KesitVerisi veri;
  veri.t = oz.dolu("kalinlik").sayi(0);
  veri.en = oz.dolu("mesafe").sayi(0);
  veri.r = oz.belirli("radyus").sayi(veri.t);
  if (oz["k"] != "din") {
    veri.k = oz.belirli("k").sayi(VARSAYILAN_K);
  } else if (veri.t > TOL) {
    veri.k = din_k(veri.r, veri.t);
  }
  veri.taraf = oz.dolu("taraf").tam(1) < 0 ? -1 : 1;
  // The sheet's own K is checked all the same, so that a model that is wrong is wrong on every road.
  if (is_k && veri.k >= 0 && veri.k <= 1) veri.k = is_k->bukum(veri.r, veri.t);
  return veri;
}

void olculeri_denetle(const KesitVerisi& veri) {
  if (veri.t <= TOL) throw KovexHata("Sac kalınlığı sıfırdan büyük olmalı");
  if (veri.en <= TOL) throw KovexHata("Sac genişliği sıfırdan büyük olmalı");
  if (veri.r < 0 || veri.k < 0 || veri.k > 1) {
    throw KovexHata("İç radyus eksi olamaz; K faktörü 0 ile 1 arasında olmalı");
  }
}

EskizSekilleri cizgileri_topla(Deger sekiller) {
  std::vector<Deger> kayitlar = sekiller.liste();
  std::erase_if(kayitlar, yapi_elemani);
  if (std::ranges::any_of(kayitlar, [](Deger kayit) { return kayit["t"] != "cizgi"; })) {
    throw KovexHata("Sac profili yalnız çizgilerden oluşmalı (bükümler kendiliğinden yuvarlanır)");
  }
  EskizSekilleri cizgiler;
  for (const Deger kayit : kayitlar) {
    EskizSekli cizgi = sekil_oku(kayit);
    if (!yakin(cizgi.a, cizgi.b, TOL)) cizgiler.push_back(std::move(cizgi));
  }
  if (cizgiler.empty()) throw KovexHata("Sac profili için çizime uç uca çizgiler çizin");
  return cizgiler;
}

/// The chain's points from the free end of its earliest end line. That choice fixes what left and right mean.
Points2 zinciri_sirala(EskizSekilleri cizgiler) {
  const Points2 uclar = acik_uclar(cizgiler);
  if (uclar.size() != 2) {
    throw KovexHata("Sac profili açık ve tek parça olmalı: çizgiler uç uca değmeli, dallanmamalı, kapanmamalı");
  }
  Points2 noktalar;
  const auto baglanir = [&](Vec2 uc) {
    return noktalar.empty() ? yakin(uc, uclar[0]) || yakin(uc, uclar[1]) : yakin(uc, noktalar.back());
  };
  while (!cizgiler.empty()) {
    const auto siradaki =
        std::ranges::find_if(cizgiler, [&](const EskizSekli& cizgi) { return baglanir(cizgi.a) || baglanir(cizgi.b); });
    if (siradaki == cizgiler.end()) throw KovexHata("Sac profili tek parça değil: çizgiler uç uca değmeli");
    const EskizSekli cizgi = baglanir(siradaki->a) ? *siradaki : ters(*siradaki);
    if (noktalar.empty()) noktalar.push_back(cizgi.a);
    noktalar.push_back(cizgi.b);
    cizgiler.erase(siradaki);
  }
  return noktalar;
}

/// Lines that continue each other become one leg. A fold straight back stays a corner, to be refused as a bend.
std::vector<KesitKolu> kollara_ayir(const Points2& noktalar) {
  std::vector<KesitKolu> kollar;
  Vec2 bas = noktalar.front();
  for (std::size_t sira = 1; sira < noktalar.size(); ++sira) {
    const Vec2 son = noktalar[sira];
    const Vec2 yon = (son - bas).normalized();
    if (sira + 1 < noktalar.size()) {
      const Vec2 sonraki = (noktalar[sira + 1] - son).normalized();
      if (std::abs(yon.cross(sonraki)) <= DOGRUSAL_SINUS && yon.dot(sonraki) >= 0) continue;
    }
    kollar.push_back({.bas = bas, .son = son, .yon = yon});
    bas = son;
  }
  return kollar;
}

/// The bend between a leg and the next.
struct Bukum {
  double aci = 0;  ///< The change of direction in radians, never negative.
  int donus = 1;   ///< 1 to the left, -1 to the right.
  BukumTarafi yon = BukumTarafi::ic;
  double cizili_radyus = 0;  ///< On the drawn face,
  double karsi_radyus = 0;   ///< and on the other.
};

std::vector<Bukum> bukumleri_bul(const KesitVerisi& veri) {
  std::vector<Bukum> bukumler;
  for (std::size_t sira = 1; sira < veri.kollar.size(); ++sira) {
    const Vec2 gelen = veri.kollar[sira - 1].yon;
    const Vec2 giden = veri.kollar[sira].yon;
    const double aci = std::atan2(gelen.cross(giden), gelen.dot(giden));
    if (std::abs(aci) > num::radians(EN_BUYUK_BUKUM)) {
      throw KovexHata("Sac kendi üstüne katlanamaz: büküm açısı 175 dereceden küçük olmalı");
    }
    const int donus = aci > 0 ? 1 : -1;
    const bool iceri = donus == veri.taraf;
    bukumler.push_back({.aci = std::abs(aci),
                        .donus = donus,
                        .yon = iceri ? BukumTarafi::ic : BukumTarafi::dis,
                        .cizili_radyus = iceri ? veri.r + veri.t : veri.r,
                        .karsi_radyus = iceri ? veri.r : veri.r + veri.t});
  }
  return bukumler;
}

/// Takes from each leg what its bends use up, and lays legs and bends end to end along the developed length.
void kollari_olc(KesitVerisi& veri, std::span<const Bukum> bukumler) {
  for (std::size_t sira = 0; sira < veri.kollar.size(); ++sira) {
    KesitKolu& kol = veri.kollar[sira];
    if (sira > 0) {
      const KesitKolu& onceki = veri.kollar[sira - 1];
      kol.pay_bas = onceki.pay_son;
      kol.xs = onceki.xs + onceki.duz + bukum_payi(bukumler[sira - 1].aci, veri.r, veri.k, veri.t);
    }
    if (sira < bukumler.size()) kol.pay_son = geri_cekme(bukumler[sira].cizili_radyus, bukumler[sira].aci);
    const double duz = kol.bas.distance(kol.son) - kol.pay_bas - kol.pay_son;
    if (duz < -EN_KISA_MM) throw KovexHata("Büküm bu kenara sığmıyor: kenarı uzatın ya da iç radyusu küçültün");
    kol.duz = std::max(duz, 0.0);
  }
}

/// One face of the section. It has no pieces when sharp corners use up all its legs.
struct Yuz {
  EskizSekilleri parcalar;
  Vec2 bas;
  Vec2 son;
};

/// The face that lies `derinlik` inside the drawn one, with the bend radii that `radyus` names.
Yuz yuzu_ciz(const KesitVerisi& veri, std::span<const Bukum> bukumler, double derinlik, double Bukum::*radyus) {
  const auto duz_basi = [&](const KesitKolu& kol) { return kol.duz_basi() + veri.iceri(kol) * derinlik; };
  const auto duz_sonu = [&](const KesitKolu& kol) { return kol.duz_sonu() + veri.iceri(kol) * derinlik; };

  Yuz yuz{.bas = duz_basi(veri.kollar.front()), .son = duz_sonu(veri.kollar.back())};
  for (std::size_t sira = 0; sira < veri.kollar.size(); ++sira) {
    const KesitKolu& kol = veri.kollar[sira];
    if (kol.duz > EN_KISA_MM) yuz.parcalar.push_back(EskizSekli::cizgi(duz_basi(kol), duz_sonu(kol)));
    if (sira == bukumler.size() || bukumler[sira].*radyus <= EN_KISA_MM) continue;

    const Bukum& bukum = bukumler[sira];
    const Vec2 merkeze = kol.sol() * bukum.donus;
    const Vec2 merkez = kol.duz_sonu() + merkeze * bukum.cizili_radyus;
    const Vec2 aciortay = kol.yon * std::sin(bukum.aci / 2) - merkeze * std::cos(bukum.aci / 2);
    yuz.parcalar.push_back(
        EskizSekli::yay(duz_sonu(kol), duz_basi(veri.kollar[sira + 1]), merkez + aciortay * (bukum.*radyus)));
  }
  return yuz;
}

EskizSekilleri profili_ciz(const KesitVerisi& veri, std::span<const Bukum> bukumler) {
  const Yuz cizili = yuzu_ciz(veri, bukumler, 0, &Bukum::cizili_radyus);
  const Yuz karsi = yuzu_ciz(veri, bukumler, veri.t, &Bukum::karsi_radyus);

  EskizSekilleri profil = cizili.parcalar;
  profil.push_back(EskizSekli::cizgi(cizili.son, karsi.son));
  std::transform(karsi.parcalar.rbegin(), karsi.parcalar.rend(), std::back_inserter(profil), ters);
  profil.push_back(EskizSekli::cizgi(karsi.bas, cizili.bas));
  for (EskizSekli& parca : profil) parca = sekli_yuvarla(std::move(parca), PROFIL_BASAMAGI);
  return profil;
}

SacAcinimi ac(const KesitVerisi& veri, std::span<const Bukum> bukumler) {
  const double boy = veri.boy();
  SacAcinimi acinim{.boy = num::round(boy, 3), .en = num::round(veri.en, 3), .kalinlik = veri.t};
  acinim.ciz(EskizSekli::dikdortgen({0, 0}, {boy, veri.en}));
  for (std::size_t sira = 0; sira < bukumler.size(); ++sira) {
    const double pay = bukum_payi(bukumler[sira].aci, veri.r, veri.k, veri.t);
    const double x = veri.kollar[sira].xs + veri.kollar[sira].duz + pay / 2;
    acinim.bukumler.push_back({.aci = num::round(num::degrees(bukumler[sira].aci), 2),
                               .x = num::round(x, 3),
                               .yon = bukumler[sira].yon,
                               .pay = num::round(pay, 3)});
    acinim.bukum_cizgisi_ciz({x, 0}, {x, veri.en});
  }
  return acinim;
}

}  // namespace

double geri_cekme(double radyus, double aci) { return radyus * std::tan(aci / 2); }

double bukum_payi(double aci, double r, double k, double t) { return aci * (r + k * t); }

Json cizgi_zinciri(const Points2& noktalar) {
  Json cizgiler = Json::array();
  for (std::size_t sira = 1; sira < noktalar.size(); ++sira) {
    cizgiler.push_back(EskizSekli::cizgi(noktalar[sira - 1], noktalar[sira]));
  }
  return cizgiler;
}

SacKesiti sac_hesap(Deger sekiller, KesitVerisi olculer) {
  olculeri_denetle(olculer);
  olculer.kollar = kollara_ayir(zinciri_sirala(cizgileri_topla(sekiller)));
  const std::vector<Bukum> bukumler = bukumleri_bul(olculer);
  kollari_olc(olculer, bukumler);
  return {profili_ciz(olculer, bukumler), ac(olculer, bukumler), olculer};
}

SacKesiti sac_hesap(Deger oz, const Eskizler& eskizler, const std::optional<IsK>& is_k) {
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Sac profilinin çizimi bulunamadı");
  return sac_hesap(eskiz.dolu("sekiller"), olculeri_oku(oz, is_k));
}

}  // namespace morvel::kovexcore
