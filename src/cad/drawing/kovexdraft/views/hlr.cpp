// The kernel's two hidden-line algorithms, and the choice between them.
#include "cad/drawing/kovexdraft/views/hlr.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_Data.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <HLRBRep_PolyHLRToShape.hxx>
#include <Poly_Triangulation.hxx>
#include <gp_Ax2.hxx>

#include "base/order.h"
#include "cad/drawing/kovexdraft/views/dilimler.h"
#include "cad/drawing/kovexdraft/views/isler.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexbase/kovexbase.h"
#include "cad/kernel/kovexcore/solid/yuz_sekilleri.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexbase;

constexpr GeomAbs_SurfaceType YALIN_YUZEYLER[] = {GeomAbs_Plane, GeomAbs_Cylinder, GeomAbs_Cone, GeomAbs_Sphere,
                                                  GeomAbs_Torus};
/// More triangles than this on all other faces send a body the mesh's way.
constexpr int SERBEST_UCGEN_ESIGI = 1500;

/// In the order of `HlrKenarlari`. The two extractors have the same members but no common base.
template <class Ayiklayici>
TopoDS_Shape ayikla(Ayiklayici& ayiklayici) {
  return sonuclari_paketle(Sekiller{ayiklayici.VCompound(), ayiklayici.OutLineVCompound(),
                                    ayiklayici.Rg1LineVCompound(), ayiklayici.HCompound(),
                                    ayiklayici.OutLineHCompound()});
}

TopoDS_Shape ag_gorunusu(const TopoDS_Shape& govde, const HLRAlgo_Projector& izdusum) {
  const std::lock_guard kilit(ag_kilidi());
  kovexcore::ekran_icin_agla(govde, ag_sapmasi(govde));
  const Handle(HLRBRep_PolyAlgo) algoritma = new HLRBRep_PolyAlgo;
  algoritma->Load(govde);
  algoritma->Projector(izdusum);
  algoritma->Update();
  HLRBRep_PolyHLRToShape ayiklayici;
  ayiklayici.Update(algoritma);
  return ayikla(ayiklayici);
}

/// Leaves the edges out of every extraction. A face seen edge-on would show them as its outline, whatever they join.
void cizilmesin(const HLRBRep_Algo& algoritma, const std::vector<TopoDS_Edge>& kenarlar) {
  const Handle(HLRBRep_Data) veri = algoritma.DataStructure();
  for (const TopoDS_Edge& kenar : kenarlar) {
    const int sira = veri->EdgeMap().FindIndex(kenar);
    if (sira == 0) continue;
    veri->EDataArray().ChangeValue(sira).Selected(false);
  }
}

TopoDS_Shape kesin_gorunus(const TopoDS_Shape& govde, const HLRAlgo_Projector& izdusum, bool karolara_bol) {
  const HlrGirdisi girdi = karolara_bol ? hlr_girdisi(govde) : HlrGirdisi{govde};
  const Handle(HLRBRep_Algo) algoritma = new HLRBRep_Algo;
  algoritma->Add(girdi.govde);
  algoritma->Projector(izdusum);
  algoritma->Update();
  algoritma->Hide();
  cizilmesin(*algoritma, girdi.kesimler);
  HLRBRep_HLRToShape ayiklayici(algoritma);
  return ayikla(ayiklayici);
}

Bakis bakis_oku(Deger oz) {
  if (oz["n"].var()) return {oz["n"].vec3(), oz["x"].vec3()};
  const std::optional<Gorunus> ad = gorunus_bul(oz["ad"].metin());
  if (!ad) throw InvalidValue("Bilinmeyen görünüş: {}", oz["ad"].metin());
  return bakis(*ad);
}

IsSonucu hlr_ic(const TopoDS_Shape& govde, const Json& oz) {
  const Bakis yon = bakis_oku(oz);
  const HLRAlgo_Projector izdusum(gp_Ax2(gp_Pnt(), dir(yon.n), dir(yon.x)));
  if (serbest_yuzeyli(govde)) {
    if (const auto sonuc = dene([&] { return ag_gorunusu(govde, izdusum); })) return *sonuc;
  }
  return kesin_gorunus(govde, izdusum, /*karolara_bol=*/true);
}

HlrKenarlari calistir(const TopoDS_Shape& govde, const Json& oz) {
  const Sekiller sonuc = isi_calistir(hlr_isi(), govde, oz, "Gizli çizgi ayıklama çok uzun sürdü ve durduruldu");
  return {sonuc.at(0), sonuc.at(1), sonuc.at(2), sonuc.at(3), sonuc.at(4)};
}

}  // namespace

HlrKenarlari hlr_izole(const TopoDS_Shape& govde, Gorunus ad) { return calistir(govde, {{"ad", gorunus_adi(ad)}}); }

HlrKenarlari hlr_izole(const TopoDS_Shape& govde, const Bakis& yon) {
  return calistir(govde, {{"ad", "ozel"}, {"n", koordinatlar(yon.n)}, {"x", koordinatlar(yon.x)}});
}

IsKaydi hlr_isi() { return {"hlr", hlr_ic}; }

HlrKenarlari kesin_hlr(const TopoDS_Shape& govde, const Bakis& yon, bool karolara_bol) {
  const Sekiller sonuc =
      cocuklar(kesin_gorunus(govde, HLRAlgo_Projector(gp_Ax2(gp_Pnt(), dir(yon.n), dir(yon.x))), karolara_bol));
  return {sonuc.at(0), sonuc.at(1), sonuc.at(2), sonuc.at(3), sonuc.at(4)};
}

bool serbest_yuzeyli(const TopoDS_Shape& govde) {
  std::vector<TopoDS_Face> serbestler = yuzler(govde);
  std::erase_if(serbestler, [](const TopoDS_Face& yuz) {
    return order::contains(YALIN_YUZEYLER, BRepAdaptor_Surface(yuz, /*R=*/false).GetType());
  });
  if (serbestler.empty()) return false;

  const std::lock_guard kilit(ag_kilidi());
  kovexcore::ekran_icin_agla(govde, ag_sapmasi(govde));
  int ucgen = 0;
  for (const TopoDS_Face& yuz : serbestler) {
    TopLoc_Location konum;
    if (const Handle(Poly_Triangulation)& ag = BRep_Tool::Triangulation(yuz, konum)) ucgen += ag->NbTriangles();
    if (ucgen > SERBEST_UCGEN_ESIGI) return true;
  }
  return false;
}

}  // namespace morvel::kovexdraft
