// The pattern: copies of an earlier feature's tools, applied in one boolean.
#include "base/order.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/model/desen_kaydi.h"
#include "cad/kernel/kovexcore/solid/coklu.h"

namespace morvel::kovexcore {
namespace {

/// Lists each solid of the copies as a body under the source's names. It is marked neither as a fastener nor as a
/// plate.
void govdeleri_kaydet(const Sekiller& kopyalar, Deger oz, Baglam& o) {
  GovdeKaydi kayit{.oz = oz["id"].kimlik()};
  const Kimlik kaynak = oz["kaynak"].kimlik();
  if (const auto* asil = order::first_where(o.govdeler, [&](const GovdeKaydi& aday) { return aday.oz == kaynak; })) {
    kayit.ad = asil->ad;
    kayit.ic = asil->ic;
  }
  for (const TopoDS_Shape& kati : katilar(kap(kopyalar))) {
    kayit.sekil = kati;
    o.govdeler.push_back(kayit);
  }
}

}  // namespace

TopoDS_Shape desen(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  AracKaydi araclar = o.araclar.value_or(oz["kaynak"].kimlik(), {});
  if (araclar.katilar.empty()) {
    throw KovexHata("Çoğaltılacak özellik bulunamadı (ekstrüzyon, kesme, döndürme, delik, süpürme ya da loft seçin)");
  }
  if (govde.IsNull()) throw KovexHata("Çoğaltılacak bir gövde yok");

  Sekiller kopyalar;
  for (const gp_Trsf& donusum : donusumler(oz)) {
    for (const TopoDS_Shape& arac : araclar.katilar) kopyalar.push_back(donustur(arac, donusum));
  }
  if (araclar.islem == Islem::bilesen) govdeleri_kaydet(kopyalar, oz, o);

  // A pattern of this pattern repeats the source as well.
  araclar.katilar.insert(araclar.katilar.end(), kopyalar.begin(), kopyalar.end());
  o.araclar.set(oz["id"].kimlik(), araclar);
  return birlestir_coklu(govde, kopyalar, araclar.islem, o.gecerlilik);
}

}  // namespace morvel::kovexcore
