// The kernel's two hidden-line algorithms, and the choice between them.
#include "cad/drawing/kovexdraft/views/hlr.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Tool.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_Data.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <HLRBRep_PolyHLRToShape.hxx>
#include <OSD_Parallel.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <exception>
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

TopoDS_Shape kesin_gorunus(const HlrGirdisi& girdi, const HLRAlgo_Projector& izdusum) {
  const Handle(HLRBRep_Algo) algoritma = new HLRBRep_Algo;
  algoritma->Add(girdi.govde);
  algoritma->Projector(izdusum);
  algoritma->Update();
  algoritma->Hide();
  cizilmesin(*algoritma, girdi.kesimler);
  HLRBRep_HLRToShape ayiklayici(algoritma);
  return ayikla(ayiklayici);
}

/// A copy of the body with its cuts. The kernel's removal builds its outlines on the edges and vertices that it is
/// given and does not promise to leave them untouched, so views worked out side by side share none.
HlrGirdisi kopyasi(const HlrGirdisi& girdi) {
  BRepBuilderAPI_Copy kopya(girdi.govde, /*copyGeom=*/true, /*copyMesh=*/false);
  HlrGirdisi sonuc{kopya.Shape()};
  for (const TopoDS_Edge& kesim : girdi.kesimler) sonuc.kesimler.push_back(TopoDS::Edge(kopya.ModifiedShape(kesim)));
  return sonuc;
}

TopoDS_Shape bakis_gorunusu(const TopoDS_Shape& govde, const HlrGirdisi& girdi, bool serbest, const Bakis& yon) {
  const HLRAlgo_Projector izdusum(gp_Ax2(gp_Pnt(), dir(yon.n), dir(yon.x)));
  if (serbest) {
    if (const auto sonuc = dene([&] { return ag_gorunusu(govde, izdusum); })) return *sonuc;
  }
  return kesin_gorunus(girdi, izdusum);
}

Bakis adli_bakis(const std::string& ad) {
  const std::optional<Gorunus> gorunus = gorunus_bul(ad);
  if (!gorunus) throw InvalidValue("Bilinmeyen görünüş: {}", ad);
  return bakis(*gorunus);
}

Bakis bakis_oku(Deger oz) {
  if (oz["n"].var()) return {oz["n"].vec3(), oz["x"].vec3()};
  return adli_bakis(oz["ad"].metin());
}

/// The views side by side, each on its own copy of the body, and their results in the order of the directions. The
/// first failure, in that order, is the job's.
TopoDS_Shape yan_yana(const TopoDS_Shape& govde, const std::vector<Bakis>& yonler) {
  const bool serbest = serbest_yuzeyli(govde);
  const HlrGirdisi girdi = hlr_girdisi(govde);
  Sekiller sonuclar(yonler.size());
  std::vector<std::exception_ptr> hatalar(yonler.size());
  OSD_Parallel::For(0, static_cast<int>(yonler.size()), [&](int sira) {
    const auto i = static_cast<std::size_t>(sira);
    try {
      sonuclar[i] = bakis_gorunusu(govde, kopyasi(girdi), serbest, yonler[i]);
    } catch (...) {
      hatalar[i] = std::current_exception();
    }
  });
  for (const std::exception_ptr& hata : hatalar) {
    if (hata) std::rethrow_exception(hata);
  }
  return kap(sonuclar);
}

IsSonucu hlr_ic(const TopoDS_Shape& govde, const Json& oz) {
  if (const Deger adlar = Deger(oz)["adlar"]; adlar.var()) {
    std::vector<Bakis> yonler;
    for (const Deger ad : adlar.liste()) yonler.push_back(adli_bakis(ad.metin()));
    return yan_yana(govde, yonler);
  }
  return bakis_gorunusu(govde, hlr_girdisi(govde), serbest_yuzeyli(govde), bakis_oku(oz));
}

HlrKenarlari kenarlari(const Sekiller& sonuc) {
  return {sonuc.at(0), sonuc.at(1), sonuc.at(2), sonuc.at(3), sonuc.at(4)};
}

constexpr std::string_view ZAMAN_MESAJI = "Gizli çizgi ayıklama çok uzun sürdü ve durduruldu";

HlrKenarlari calistir(const TopoDS_Shape& govde, const Json& oz) {
  return kenarlari(isi_calistir(hlr_isi(), govde, oz, std::string(ZAMAN_MESAJI)));
}

}  // namespace

HlrKenarlari hlr_izole(const TopoDS_Shape& govde, Gorunus ad) { return calistir(govde, {{"ad", gorunus_adi(ad)}}); }

HlrKenarlari hlr_izole(const TopoDS_Shape& govde, const Bakis& yon) {
  return calistir(govde, {{"ad", "ozel"}, {"n", koordinatlar(yon.n)}, {"x", koordinatlar(yon.x)}});
}

std::vector<HlrKenarlari> hlr_izole(const TopoDS_Shape& govde, std::span<const Gorunus> adlar) {
  Json adlari = Json::array();
  for (const Gorunus ad : adlar) adlari.push_back(gorunus_adi(ad));
  // Side by side, each view has the time that it would have alone, as long as there are cores for all.
  const auto cekirdek = static_cast<std::size_t>(std::max(1, OSD_Parallel::NbLogicalProcessors()));
  const double zaman = HLR_ZAMAN * static_cast<double>((adlar.size() + cekirdek - 1) / cekirdek);
  std::vector<HlrKenarlari> sonuc;
  for (const TopoDS_Shape& paket :
       isi_calistir(hlr_isi(), govde, {{"adlar", adlari}}, std::string(ZAMAN_MESAJI), zaman)) {
    sonuc.push_back(kenarlari(cocuklar(paket)));
  }
  return sonuc;
}

IsKaydi hlr_isi() { return {"hlr", hlr_ic}; }

HlrKenarlari kesin_hlr(const TopoDS_Shape& govde, const Bakis& yon, bool karolara_bol) {
  const HLRAlgo_Projector izdusum(gp_Ax2(gp_Pnt(), dir(yon.n), dir(yon.x)));
  return kenarlari(cocuklar(kesin_gorunus(karolara_bol ? hlr_girdisi(govde) : HlrGirdisi{govde}, izdusum)));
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
