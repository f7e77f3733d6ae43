// The number check, and the check and repair of a new body.
#include "cad/kernel/kovexcore/solid/denetim.h"

#include <ShapeFix_Shape.hxx>

#include "cad/kernel/kovexbase/kati_olcusu.h"
#include "cad/kernel/kovexcore/solid/on_eleme.h"

namespace morvel::kovexcore {
namespace {

constexpr int EN_COK_IC_ICE = 64;

void gez(const Json& deger, int derinlik) {
  if (deger.is_number()) denetli_sayi(deger.get<double>());
  if (!deger.is_structured()) return;
  if (derinlik >= EN_COK_IC_ICE) throw InvalidValue("Özellik kaydı çok derin iç içe geçmiş");
  for (const Json& oge : deger) gez(oge, derinlik + 1);
}

/// An assembly grows by one component at a time, so its pieces' cached boxes spare measuring all of them again. They
/// may be too large, and therefore only ever acquit.
bool parcalari_sinirin_icinde(const TopoDS_Shape& govde) {
  Bnd_Box sinir;
  KonumHavuzu havuz;
  for (const TopoDS_Shape& parca : cok_parcali_govdenin_parcalari(govde)) sinir.Add(kati_gkutu(parca, havuz));
  return !sinir.IsVoid() && kosegen(sinir) <= SAYI_SINIRI;
}

void boyut_denetle(const TopoDS_Shape& govde) {
  if (parcalari_sinirin_icinde(govde)) return;
  const Bnd_Box sinir = kutu(govde);
  if (sinir.IsVoid()) throw KovexHata("Bu işlem gövdeden geriye bir şey bırakmıyor; değerleri denetleyin");
  if (kosegen(sinir) > SAYI_SINIRI) throw KovexHata("Bu işlemle parça 1 km'den büyük oluyor; değerleri denetleyin");
}

/// The repaired body, or a null shape when the repair fails or changes the number of solids.
TopoDS_Shape onar(const TopoDS_Shape& govde) {
  const auto onarim = [&] {
    ShapeFix_Shape cekirdek(govde);
    cekirdek.Perform();
    const TopoDS_Shape sonuc = cekirdek.Shape();
    return gecerli(sonuc) && kati_sayisi(sonuc) == kati_sayisi(govde) ? sonuc : TopoDS_Shape();
  };
  return dene(onarim).value_or(TopoDS_Shape());
}

}  // namespace

void sayi_denetle(Deger kayit) { gez(kayit.ham(), 0); }

DenetlenenGovde govde_denetle(const TopoDS_Shape& govde, bool saglamdi, Deger oz, Baglam& o) {
  boyut_denetle(govde);
  if (!saglamdi) return {govde, false};

  // Imported bodies bring their own defects, about which the user can do nothing here.
  if (oz["tur"] == "step" || oz["tur"] == "parca") {
    return {govde, o.yuz_sayaci.say(govde) <= DENETIM_YUZ_SINIRI && o.gecerlilik.gecerli(govde)};
  }
  if (o.gecerlilik.gecerli(govde)) return {govde, true};
  if (const TopoDS_Shape onarilan = onar(govde); !onarilan.IsNull()) return {onarilan, true};
  o.uyar(oz,
         "Bu özellik kusurlu bir gövde üretti (kendini kesen ya da açık yüzey). Ağırlık ve sonraki işlemler yanlış "
         "çıkabilir; değerleri ya da çizimi değiştirin");
  return {govde, false};
}

}  // namespace morvel::kovexcore
