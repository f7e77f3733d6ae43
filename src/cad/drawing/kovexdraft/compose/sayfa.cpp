// The order in which a sheet is composed.
#include "cad/drawing/kovexdraft/compose/sayfa.h"

#include "base/order.h"
#include "cad/drawing/kovexdraft/compose/resim.h"

namespace morvel::kovexdraft {
namespace {

void cerceveleri_ciz(Resim& resim) {
  resim.pafta.cerceve_ciz();
  antet_cercevesi_ciz(resim.pafta, resim.ayar.kagit);
}

void balonlari_ciz(Resim& resim) {
  // Quantities are added up, so one row with a count of 2 already makes an assembly, while a
  // single part gets no balloons.
  const bool montaj = order::sum(resim.ek.parcalar, &ParcaSatiri::adet) >= 2;
  if (!resim.ayar.balon || !montaj) return;
  resim.sozluk().balonlar = balonlar(resim.pafta, resim.ek.parcalar, resim.sozluk().gorunusler.at(Gorunus::on));
}

}  // namespace

void Resim::uyar(const Etiket& uyari) {
  std::string metin = uyari(ayar.dil);
  // Compared as text in the sheet's language, so a warning raised twice stands in the record once.
  if (!order::contains(sozluk().uyari, metin)) sozluk().uyari.push_back(std::move(metin));
}

void Resim::uyar_ve_bas(const Etiket& uyari) {
  uyar(uyari);
  basilacak_uyarilar.push_back(uyari(ayar.dil));
}

PaftaSozlugu sayfa(const TopoDS_Shape& govde, const Json& model, const ResimAyari& ayar, const ResimEki& ek) {
  if (govde.IsNull()) throw kovexbase::KovexHata("Teknik resim için önce bir gövde oluşturun");

  Resim resim{govde, model, ayar, ek};
  agirligi_tart(resim);
  gorunusleri_hazirla(resim);
  baglantilari_ayir(resim);
  // Needs the boxes of the prepared views and sets their mappings to paper, without which nothing
  // below could be placed.
  yerlestir(resim);
  cerceveleri_ciz(resim);
  for (const StandartGorunus& satir : GORUNUSLER) gorunusu_ciz(resim, satir.gorunus);
  if (ayar.otomatik) dis_olculeri_ciz(resim);
  aciklamalari_ciz(resim);
  balonlari_ciz(resim);
  delik_notlarini_yerlestir(resim);
  anteti_doldur(resim);
  // `sozluk()` is a reference into `resim`, which ends here; without the move the whole record
  // would be copied.
  return std::move(resim.sozluk());
}

}  // namespace morvel::kovexdraft
