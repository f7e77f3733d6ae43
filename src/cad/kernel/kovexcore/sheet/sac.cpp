// Extruding the section, and recording where its flats lie in space.
#include "cad/kernel/kovexcore/sheet/sac.h"

#include "cad/kernel/kovexcore/sheet/kesit.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

// Where the first side face lies along the plane's normal, which must match the way the prism is
// extruded: for a width of 100, -50 when `yon` is 0, -100 when it is -1, and 0 otherwise.
double ilk_yan_yuz(int yon, double en) {
  if (yon == 0) return -en / 2;
  return yon == -1 ? -en : 0;
}

BolgeKaydi taban_bolgesi(const SacKaydi& kayit, const KesitKolu& kol) {
  return {.o = kayit.nokta(kol.duz_basi(), kayit.w0),
          .ex = kayit.vektor(kol.yon),
          .ey = kayit.duzlem.n,
          .nz = kayit.vektor(kayit.veri.iceri(kol)),
          .lu = kol.duz,
          .lv = kayit.veri.en,
          .f = {kol.xs, 0},
          .t = kayit.veri.t};
}

}  // namespace

TopoDS_Shape sac(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const SacKesiti kesit = sac_hesap(oz, eskizler, o.is_k);
  const Deger duzlem = eskizler.bul(oz["eskiz"]).dolu("duzlem");
  const int yon = oz["yon"].tam(1);
  const TopoDS_Shape yeni =
      uygula(govde, prizmalar(kesit.profil, Duzlem(duzlem), kesit.veri.en, yon), Islem::ekle, oz, o);

  SacKaydi kayit{
      .veri = kesit.veri, .acinim = kesit.acinim, .duzlem = eksenler(duzlem), .w0 = ilk_yan_yuz(yon, kesit.veri.en)};
  // The regions follow the order of the legs, and need the plane and `w0` already in the record to
  // place their origins.
  for (const KesitKolu& kol : kayit.veri.kollar) kayit.bolgeler.push_back(taban_bolgesi(kayit, kol));
  o.sac.set(oz["id"].kimlik(), kesit.acinim);
  // Moved from last, once the regions are in it; hem and jog look it up by this id.
  o.sacveri.set(oz["id"].kimlik(), std::move(kayit));
  return yeni;
}

}  // namespace morvel::kovexcore
