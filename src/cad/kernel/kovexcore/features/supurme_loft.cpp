// Solids that follow a path or pass through sections.
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <TopoDS.hxx>

#include "base/geometry.h"
#include "base/order.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"
#include "cad/kernel/kovexcore/features/yol.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/tel.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

std::optional<TopoDS_Shape> gonyeli_kati(const TopoDS_Wire& yol, const TopoDS_Wire& profil) {
  BRepOffsetAPI_MakePipeShell boru(yol);
  boru.SetTransitionMode(BRepBuilderAPI_RightCorner);
  const TopoDS_Shape kati = disa_donuk(boru_katisi(boru, profil));
  return kati.IsNull() ? std::nullopt : std::optional(kati);
}

/// The kernel mitres only the sweep of a wire, so holes are swept apart and cut out. Throws when any step fails.
TopoDS_Shape boru_koseli(const TopoDS_Wire& yol, const TopoDS_Face& yuz) {
  const TopoDS_Wire dis = BRepTools::OuterWire(yuz);
  TopoDS_Shape kati = gonyeli_kati(yol, dis).value();
  for (const TopoDS_Shape& delik : alt_sekiller(yuz, TopAbs_WIRE)) {
    if (!delik.IsSame(dis)) kati = fark(kati, gonyeli_kati(yol, TopoDS::Wire(delik)).value()).value();
  }
  return kati;
}

TopoDS_Shape supur(const TopoDS_Wire& yol, const TopoDS_Face& yuz) {
  if (const auto koseli = dene([&] { return boru_koseli(yol, yuz); })) return *koseli;
  const auto duz = dene([&] { return BRepOffsetAPI_MakePipe(yol, yuz).Shape(); });
  if (duz && hacim(*duz) > EN_KUCUK_HACIM_MM3) return *duz;
  throw KovexHata(
      "Süpürme yapılamadı: profil yolun başında ve yola dik olmalı; keskin dönüşlerde profil yoldan küçük olmalı");
}

TopoDS_Wire loft_kesiti(Deger eskiz) {
  const std::vector<CevrimKaydi> adaylar = cevrimler(sekilleri_oku(eskiz.dolu("sekiller")));
  const CevrimKaydi* en_buyuk = order::first_max(adaylar, [](const CevrimKaydi& aday) { return geom::area(aday.pol); });
  if (!en_buyuk) throw KovexHata("Loft çizimlerinin her birinde kapalı bir profil olmalı");
  return tel(*en_buyuk, Duzlem(eskiz.dolu("duzlem")));
}

}  // namespace

TopoDS_Shape supurme(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  constexpr std::string_view CIZIM_EKSIK = "Süpürme için bir profil çizimi ve bir yol çizimi gerekir";
  const Deger profil_eskizi = eskizler.gerekli(oz["eskiz"], CIZIM_EKSIK);
  const Deger yol_eskizi = eskizler.gerekli(oz["yol"], CIZIM_EKSIK);
  if (oz["eskiz"].kimlik() == oz["yol"].kimlik()) throw KovexHata("Profil ve yol ayrı çizimler olmalı");

  const ProfilYuzleri profil = profil_yuzleri(profil_eskizi);
  const TopoDS_Wire yol = yol_teli(yol_eskizi);
  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil.yuzler) araclar.push_back(supur(yol, yuz));
  return uygula(govde, araclar, islem_oku(oz), oz, o);
}

TopoDS_Shape loft(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const std::vector<Deger> kesitler = oz.dolu("eskizler").liste();
  if (kesitler.size() < 2) throw KovexHata("Loft için en az iki çizim gerekir");

  BRepOffsetAPI_ThruSections kurucu(/*isSolid=*/true, /*ruled=*/oz.bayrak("duz"));
  for (const Deger kesit : kesitler) {
    kurucu.AddWire(loft_kesiti(eskizler.gerekli(kesit, "Loft çizimlerinden biri bulunamadı")));
  }
  const TopoDS_Shape kati = yap(kurucu);
  if (hacim(kati) < EN_KUCUK_HACIM_MM3) {
    throw KovexHata("Loft oluşturulamadı: profiller aynı düzlemde olmamalı ve birbirini kesmemeli");
  }
  return uygula(govde, {kati}, islem_oku(oz), oz, o);
}

}  // namespace morvel::kovexcore
