// Reading an axis and an angle from a feature's record.
#include "cad/kernel/kovexcore/solid/eksen.h"

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

constexpr double TAM_TUR_DERECE = 360;

}  // namespace

gp_Ax1 EskizEkseni::uzayda(const Duzlem& duzlem) const {
  const gp_Pnt a = duzlem.p(bas);
  const gp_Pnt b = duzlem.p(son);
  // Checked before the direction is built, since a gp_Dir cannot be made from a vector of zero
  // length.
  if (a.Distance(b) < TOL) throw KovexHata(std::string(mesajlar->cok_kisa));
  return {a, gp_Vec(a, b)};
}

EskizEkseni eksen_coz(Deger eskiz, Deger eksen, const EksenMesajlari& mesajlar, EksiSira eksi_sira) {
  if (!eksen.var() || eksen == "y") return {&mesajlar, {0, 0}, {0, 1}};
  if (eksen == "x") return {&mesajlar, {0, 0}, {1, 0}};

  const std::vector<Deger> sekiller = eskiz.dolu("sekiller").liste();
  const int adet = static_cast<int>(sekiller.size());
  // Anything that does not read as an integer becomes `adet`, one past the last position, and so
  // fails the range check below.
  int sira = json::try_int(eksen.ham()).value_or(adet);
  // With 5 shapes and `sondan`, -1 becomes 4, the last one, while -6 becomes -1 and is still
  // refused.
  if (sira < 0 && eksi_sira == EksiSira::sondan) sira += adet;
  if (sira < 0 || sira >= adet) throw KovexHata(std::string(mesajlar.bulunamadi));
  const Deger cizgi = sekiller[sira];
  if (cizgi["t"] != "cizgi") throw KovexHata(std::string(mesajlar.cizgi_degil));
  return {&mesajlar, cizgi["a"].vec2(), cizgi["b"].vec2(), sira};
}

double donme_acisi(Deger oz) {
  // The full turn stands in for a missing angle, so 360 passes the check, while -90 and 450 are
  // refused.
  const double derece = oz.dolu("aci").sayi(TAM_TUR_DERECE);
  if (derece <= 0 || derece > TAM_TUR_DERECE) throw KovexHata("Açı 0 ile 360 derece arasında olmalı");
  return num::radians(derece);
}

}  // namespace morvel::kovexcore
