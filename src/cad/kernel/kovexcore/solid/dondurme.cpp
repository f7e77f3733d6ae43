// One solid of revolution for each profile face.
#include "cad/kernel/kovexcore/solid/dondurme.h"

#include <BRepPrimAPI_MakeRevol.hxx>
#include <utility>

#include "base/number.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

constexpr double TAM_TUR_DERECE = 360;

/// An axis in sketch coordinates.
struct EskizEkseni {
  Vec2 bas;
  Vec2 son;
  std::optional<std::size_t> cizgi;  ///< The position of the line that gives it, which is then no part of the profile.
};

EskizEkseni eksen_oku(Deger eksen, Deger eskiz) {
  if (!eksen.var() || eksen == "y") return {{0, 0}, {0, 1}};
  if (eksen == "x") return {{0, 0}, {1, 0}};

  const std::vector<Deger> sekiller = eskiz.dolu("sekiller").liste();
  const int sira = json::try_int(eksen.ham()).value_or(-1);
  if (sira < 0 || std::cmp_greater_equal(sira, sekiller.size())) throw KovexHata("Dönme ekseni bulunamadı");
  const Deger cizgi = sekiller[sira];
  if (cizgi["t"] != "cizgi") throw KovexHata("Dönme ekseni bir çizgi olmalı");
  return {cizgi["a"].vec2(), cizgi["b"].vec2(), sira};
}

gp_Ax1 uzaya_tasi(const EskizEkseni& eksen, const Duzlem& duzlem) {
  const gp_Pnt bas = duzlem.p(eksen.bas);
  const gp_Pnt son = duzlem.p(eksen.son);
  if (bas.Distance(son) < TOL) throw KovexHata("Dönme ekseni çok kısa");
  return {bas, gp_Vec(bas, son)};
}

}  // namespace

TopoDS_Shape dondurme(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Döndürmenin çizimi bulunamadı");
  const double derece = oz.dolu("aci").sayi(TAM_TUR_DERECE);
  if (derece <= 0 || derece > TAM_TUR_DERECE) throw KovexHata("Açı 0 ile 360 derece arasında olmalı");

  const EskizEkseni eskiz_ekseni = eksen_oku(oz["eksen"], eskiz);
  const ProfilYuzleri profil = profil_yuzleri(eskiz, eskiz_ekseni.cizgi);
  const gp_Ax1 eksen = uzaya_tasi(eskiz_ekseni, profil.duzlem);

  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil.yuzler) {
    BRepPrimAPI_MakeRevol donme(yuz, eksen, num::radians(derece));
    if (!donme.IsDone()) throw KovexHata("Döndürme yapılamadı: profil ekseni kesiyor olabilir");
    araclar.push_back(donme.Shape());
  }
  return uygula(govde, araclar, islem_oku(oz), oz, o);
}

}  // namespace morvel::kovexcore
