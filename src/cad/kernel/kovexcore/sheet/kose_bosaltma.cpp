// Sizing and cutting the notches.
#include "cad/kernel/kovexcore/sheet/kose_bosaltma.h"

#include <algorithm>

#include "cad/kernel/kovexcore/sheet/kesit.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

constexpr double SIGMA_PAYI_MM = 1e-9;

/// The tools overlap what they must cut, since faces that merely touch make booleans fragile: a circle overlaps the
/// flange's end, a rectangle starts outside the edge, and both are thicker than the sheet.
constexpr double DAIRE_BINDIRMESI_MM = 0.05;
constexpr double KENAR_TASMASI_MM = 0.5;
constexpr double KALINLIK_KATI = 1.5;

BosaltmaTipi tipi_oku(Deger kose) {
  if (kose["tip"] == "dikdortgen") return BosaltmaTipi::dikdortgen;
  if (kose["tip"] == "yuvarlak") return BosaltmaTipi::yuvarlak;
  throw KovexHata("Köşe boşaltma tipi yok, dikdörtgen ya da yuvarlak olmalı");
}

/// A rectangle shrinks to fit the gap; a circle needs all its room.
std::optional<double> centik_boyu(const KoseBosaltmaKaydi& kose, double bosluk) {
  if (kose.tip == BosaltmaTipi::yuvarlak) {
    return bosluk >= kose.boyut - SIGMA_PAYI_MM ? std::optional(kose.boyut) : std::nullopt;
  }
  const double boy = std::min(kose.boyut, bosluk);
  return boy > TOL ? std::optional(boy) : std::nullopt;
}

/// The notches in a plane whose X runs along the edge from the start of the flat, and whose Y runs into the sheet.
EskizSekilleri centikler(const FlansYeri& flans, const KoseBosaltmaKaydi& kose) {
  EskizSekilleri sekiller;
  for (const std::size_t uc : {BAS, SON}) {
    if (!kose.uclar[uc]) continue;
    const double x = flans.bosluklar[BAS] + (uc == SON ? flans.uzunluk : 0);
    const double bosluga = uc == SON ? 1 : -1;
    sekiller.push_back(kose.tip == BosaltmaTipi::yuvarlak
                           ? EskizSekli::daire({x + bosluga * bosaltma_merkezi(kose.boyut), kose.vc}, kose.boyut / 2)
                           : EskizSekli::dikdortgen({x, -KENAR_TASMASI_MM}, {x + bosluga * *kose.uclar[uc], kose.w}));
  }
  return sekiller;
}

}  // namespace

double bosaltma_merkezi(double cap) { return cap / 2 - DAIRE_BINDIRMESI_MM; }

KoseBosaltmaKaydi kose_bosalt(const FlansYeri& flans, Deger kose) {
  const KesitVerisi& veri = flans.sac.veri;
  KoseBosaltmaKaydi kayit{.tip = tipi_oku(kose)};
  kayit.boyut = korumali("Köşe boşaltma boyutu geçersiz", [&] { return kose.dolu("boyut").sayi(0); });
  if (kayit.boyut <= TOL) throw KovexHata("Köşe boşaltma boyutu sıfırdan büyük olmalı");

  for (const std::size_t uc : {BAS, SON}) kayit.uclar[uc] = centik_boyu(kayit, flans.bosluklar[uc]);
  if (!kayit.uclar[BAS] && !kayit.uclar[SON]) {
    throw KovexHata(
        "Köşe boşaltma için flanşın uçlarında boşluk gerekli: Uç boşluğunu (başta / sonda) boşaltma boyutu kadar ya da "
        "daha fazla verin");
  }

  kayit.w = flans.icte ? flans.pay : bukum_payi(flans.aci, flans.r, veri.k, veri.t);
  kayit.vc = std::max(kayit.w, kayit.boyut) / 2;
  if (kayit.tip == BosaltmaTipi::yuvarlak && kayit.vc + kayit.boyut / 2 >= veri.en - TOL) {
    throw KovexHata("Köşe boşaltma dairesi sac genişliğine sığmıyor");
  }
  if (kayit.w + SIGMA_PAYI_MM >= veri.en) throw KovexHata("Köşe boşaltma sac genişliğine sığmıyor");
  return kayit;
}

TopoDS_Shape kose_kes(const TopoDS_Shape& govde, const FlansYeri& flans, const KoseBosaltmaKaydi& kose, Baglam& o) {
  const KesitVerisi& veri = flans.sac.veri;
  const Vec3 orta_kalinlik = flans.yan_yuzde(flans.kol().duz_basi() + veri.iceri(flans.kol()) * (veri.t / 2));
  const Duzlem duzlem(orta_kalinlik, flans.boyunca.cross(-flans.disari), flans.boyunca);
  const Sekiller araclar = prizmalar(centikler(flans, kose), duzlem, KALINLIK_KATI * veri.t, /*yon=*/0);
  return uygula(govde, araclar, Islem::kes, Json{{"id", "_kose"}}, o);
}

}  // namespace morvel::kovexcore
