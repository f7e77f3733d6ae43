// Seating a fastener on a hole or on a plane.
#include "cad/kernel/kovexcore/holes/standart.h"

#include <utility>

#include "cad/kernel/kovexcore/holes/standart_kati.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"

namespace morvel::kovexcore {
namespace {

/// By how much a shank may exceed its hole, in mm.
constexpr double SIGMA_PAYI = TOL / 2;

const DelikYeri& delik_bul(Deger oz, const Baglam& o) {
  const std::vector<DelikYeri>* yerler = o.delikler.find(oz["delik"].kimlik());
  if (!yerler) throw KovexHata("Cıvatanın oturacağı delik ({}) bulunamadı ya da kurulamadı", oz["delik"].metin());
  const int sira = oz.dolu("delikSira").tam(0);
  if (sira < 0 || std::cmp_greater_equal(sira, yerler->size())) throw KovexHata("Seçilen delik sırası geçersiz");
  return (*yerler)[sira];
}

/// How far a screw's origin lies below the plane of a hole that was made for its head.
double gomulme(const StandartParca& parca, const DelikYeri& yer) {
  if (parca.tur->tip == StandartTip::imbus && yer.tip == DelikTipi::kademe) return yer.ust_derinlik;
  if (parca.tur->tip == StandartTip::havsa && yer.tip == DelikTipi::havsa) return parca.alan("k");
  return 0;
}

gp_Ax2 kaldir(const gp_Ax2& yer, double ofset) { return yer.Translated(gp_Vec(yer.Direction()) * ofset); }

gp_Ax2 yer_bul(const StandartParca& parca, Deger oz, const Baglam& o) {
  const std::optional<double> ofset = oz.dolu("ofset").varsa_sayi();
  if (!oz.bayrak("delik")) {
    const Duzlem duzlem(oz.dolu("duzlem"));
    return kaldir(duzlem.ax2(oz.dolu("konum").vec2({0, 0})), ofset.value_or(0));
  }

  const DelikYeri& yer = delik_bul(oz, o);
  // A tapped hole is modelled at its tap drill, which is narrower than the screw.
  if (parca.tur->boylu() && yer.tip != DelikTipi::disli && parca.d > yer.cap + SIGMA_PAYI) {
    throw KovexHata("{} cıvata Ø{:g} deliğe sığmıyor", parca.boyut, yer.cap);
  }
  return kaldir(yer.dz.ax2(yer.konum), ofset.value_or(-gomulme(parca, yer)));
}

}  // namespace

TopoDS_Shape standart(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  const StandartParca parca = standart_coz(oz);
  const TopoDS_Shape kati = standart_kati(parca, yer_bul(parca, oz, o));
  const Kimlik id = oz["id"].kimlik();
  o.govdeler.push_back({.ad = parca.ad, .ic = parca.ic, .sekil = kati, .oz = id, .standart = true});
  o.araclar.set(id, {{kati}, Islem::bilesen});
  return bilesik(govde, kati);
}

}  // namespace morvel::kovexcore
