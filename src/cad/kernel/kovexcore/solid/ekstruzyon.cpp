// One prism for each profile face.
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"

#include <BRepPrimAPI_MakePrism.hxx>

#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {

TopoDS_Shape prizma(const TopoDS_Shape& sekil, const gp_Dir& normal, double uzunluk, int yon) {
  // For `yon` 0 the shape is first moved back by half the vector: a length of 10 then spans -5 to
  // 5 about the sketch plane. Only -1 turns the vector round; any other value sweeps along the
  // normal.
  const gp_Vec boy = gp_Vec(normal) * (yon == -1 ? -uzunluk : uzunluk);
  return BRepPrimAPI_MakePrism(yon == 0 ? donustur(sekil, oteleme(boy / -2)) : sekil, boy).Shape();
}

Sekiller prizmalar(std::span<const EskizSekli> sekiller, const Duzlem& duzlem, double uzunluk, int yon) {
  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil_yuzleri(sekiller, duzlem))
    araclar.push_back(prizma(yuz, duzlem.n(), uzunluk, yon));
  return araclar;
}

TopoDS_Shape ekstruzyon(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Ekstrüzyonun çizimi bulunamadı");
  const Islem islem = islem_oku(oz);
  // The flag counts for cuts only; an added extrusion that carries it still takes its length from
  // `mesafe`.
  const bool boydan = islem == Islem::kes && oz.bayrak("boydan");
  const double uzunluk = boydan ? boydan_uzunlugu(govde, Duzlem(eskiz.dolu("duzlem"))) : oz.dolu("mesafe").sayi(0);
  if (uzunluk <= TOL) throw KovexHata("Mesafe sıfırdan büyük olmalı");

  const ProfilYuzleri profil = profil_yuzleri(eskiz);
  const int yon = oz["yon"].tam(1);
  const gp_Dir& normal = profil.duzlem.n();
  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil.yuzler) {
    // A through cut is swept to both sides, so it needs twice the length: 80 gives a prism of 160
    // that reaches from -80 to 80, and `yon` plays no part.
    araclar.push_back(boydan ? prizma(yuz, normal, 2 * uzunluk, 0) : prizma(yuz, normal, uzunluk, yon));
  }
  return uygula(govde, araclar, islem, oz, o);
}

}  // namespace morvel::kovexcore
