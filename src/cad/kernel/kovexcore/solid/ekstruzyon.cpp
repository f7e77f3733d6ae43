// One prism for each profile face.
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"

#include <BRepPrimAPI_MakePrism.hxx>

#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

/// Where a prism starts and how far it runs, both along the sketch's normal in mm.
struct Erim {
  double bas = 0;
  double boy = 0;
};

Erim erim(double uzunluk, int yon, bool boydan) {
  if (boydan) return {-uzunluk, 2 * uzunluk};
  if (yon == 0) return {-uzunluk / 2, uzunluk};
  return {0, yon == -1 ? -uzunluk : uzunluk};
}

TopoDS_Shape prizma(const TopoDS_Shape& yuz, const gp_Vec& normal, Erim erim) {
  const TopoDS_Shape taban = erim.bas == 0 ? yuz : donustur(yuz, oteleme(normal * erim.bas));
  return BRepPrimAPI_MakePrism(taban, normal * erim.boy).Shape();
}

}  // namespace

TopoDS_Shape ekstruzyon(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Ekstrüzyonun çizimi bulunamadı");
  const Islem islem = islem_oku(oz);
  const bool boydan = islem == Islem::kes && oz.bayrak("boydan");
  const double uzunluk = boydan ? boydan_uzunlugu(govde, Duzlem(eskiz.dolu("duzlem"))) : oz.dolu("mesafe").sayi(0);
  if (uzunluk <= TOL) throw KovexHata("Mesafe sıfırdan büyük olmalı");

  const ProfilYuzleri profil = profil_yuzleri(eskiz);
  const Erim aralik = erim(uzunluk, oz["yon"].tam(1), boydan);
  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil.yuzler) araclar.push_back(prizma(yuz, profil.duzlem.n(), aralik));
  return uygula(govde, araclar, islem, oz, o);
}

}  // namespace morvel::kovexcore
