// The kernel's two hidden-line algorithms, and the choice between them.
#include "cad/drawing/kovexdraft/views/hlr.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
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
#include <TopoDS_Vertex.hxx>
#include <array>
#include <exception>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>
#include <map>
#include <mutex>
#include <set>

#include "base/order.h"
#include "cad/drawing/kovexdraft/views/dilimler.h"
#include "cad/drawing/kovexdraft/views/isler.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexbase/kovexbase.h"
#include "cad/kernel/kovexbase/parcali_denetim.h"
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

/// The kernel's exact removal keeps some of its work where every thread sees it, such as the bounds of the surface
/// whose outline it is sampling: views worked out side by side would change one another's lines. So they take turns at
/// the removal itself, and the mesh's removal, from the same part of the kernel, with them. Taken after the mesh lock,
/// never before it.
std::mutex& hlr_kilidi() {
  static std::mutex kilit;
  return kilit;
}

TopoDS_Shape ag_gorunusu(const TopoDS_Shape& govde, const HLRAlgo_Projector& izdusum) {
  const std::lock_guard kilit(ag_kilidi());
  kovexcore::ekran_icin_agla(govde, ag_sapmasi(govde));
  const std::lock_guard sira(hlr_kilidi());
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
  const std::lock_guard sira(hlr_kilidi());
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

/// A point of the view plane to within `TOL`, as a key. Points a hair either side of a step count as two.
using NoktaAnahtari = std::pair<long long, long long>;
NoktaAnahtari anahtar(const gp_Pnt& p) { return {std::llround(p.X() / TOL), std::llround(p.Y() / TOL)}; }

/// The projections of the body's vertices. A line that passes through one is left as the kernel drew it.
std::set<NoktaAnahtari> kose_izleri(const TopoDS_Shape& govde) {
  std::set<NoktaAnahtari> izler;
  for (const TopoDS_Shape& kose : alt_sekiller(govde, TopAbs_VERTEX)) {
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(kose));
    izler.insert(anahtar(gp_Pnt(p.X(), p.Y(), 0)));
  }
  return izler;
}

struct DogruParca {
  gp_Pnt a, b;
};

/// The straight edges of the view that meet end to end in line where a cut between parts or tiles split an edge of
/// the body, each joined again into one; every other edge as it is.
Sekiller birlestir(const Sekiller& kenarlar, const std::set<NoktaAnahtari>& koseler) {
  Sekiller sonuc;
  std::vector<DogruParca> dogrular;
  for (const TopoDS_Shape& sekil : kenarlar) {
    const TopoDS_Edge kenar = TopoDS::Edge(sekil);
    const std::optional<DogruParca> dogru =
        dene([&]() -> std::optional<DogruParca> {
          BRepLib::BuildCurves3d(kenar);
          const BRepAdaptor_Curve egri(kenar);
          if (egri.GetType() != GeomAbs_Line) return std::nullopt;
          const DogruParca d{egri.Value(egri.FirstParameter()), egri.Value(egri.LastParameter())};
          if (d.a.Distance(d.b) <= TOL) return std::nullopt;
          return d;
        }).value_or(std::nullopt);
    if (dogru) {
      dogrular.push_back(*dogru);
    } else {
      sonuc.push_back(kenar);
    }
  }
  std::map<NoktaAnahtari, std::vector<std::size_t>> uclar;
  for (std::size_t i = 0; i < dogrular.size(); ++i) {
    uclar[anahtar(dogrular[i].a)].push_back(i);
    uclar[anahtar(dogrular[i].b)].push_back(i);
  }
  // The other line that goes on from `i` through its end `p` in the same direction, if one does.
  const auto devami = [&](std::size_t i, const gp_Pnt& p) -> std::optional<std::size_t> {
    const NoktaAnahtari k = anahtar(p);
    const std::vector<std::size_t>& olanlar = uclar[k];
    if (olanlar.size() != 2 || koseler.contains(k)) return std::nullopt;
    const std::size_t j = olanlar[0] == i ? olanlar[1] : olanlar[0];
    if (j == i) return std::nullopt;
    const gp_Vec u(dogrular[i].a, dogrular[i].b), v(dogrular[j].a, dogrular[j].b);
    if (u.Magnitude() <= TOL || v.Magnitude() <= TOL || u.CrossMagnitude(v) > TOL * u.Magnitude() * v.Magnitude()) {
      return std::nullopt;
    }
    return j;
  };
  std::vector<bool> alindi(dogrular.size(), false);
  const auto oteki_ucu = [&](std::size_t i, const gp_Pnt& p) {
    return dogrular[i].a.Distance(p) < dogrular[i].b.Distance(p) ? dogrular[i].b : dogrular[i].a;
  };
  // Walks from line `i` away from its end `geri` to the far end of the run.
  const auto uc = [&](std::size_t i, const gp_Pnt& geri) {
    gp_Pnt p = oteki_ucu(i, geri);
    for (std::optional<std::size_t> j = devami(i, p); j && !alindi[*j]; j = devami(i, p)) {
      alindi[*j] = true;
      p = oteki_ucu(*j, p);
      i = *j;
    }
    return p;
  };
  for (std::size_t i = 0; i < dogrular.size(); ++i) {
    if (alindi[i]) continue;
    alindi[i] = true;
    const gp_Pnt a = uc(i, dogrular[i].b), b = uc(i, dogrular[i].a);
    if (a.Distance(b) > TOL) sonuc.push_back(BRepBuilderAPI_MakeEdge(a, b).Edge());
  }
  return sonuc;
}

/// The exact view of a body whose faces have many holes, part by part. The body is turned so that the view looks
/// along Z, which keeps the cuts square to the axes; the projection is the same.
TopoDS_Shape parcali_gorunus(const TopoDS_Shape& govde, const Bakis& yon) {
  gp_Trsf bakisa;
  bakisa.SetTransformation(gp_Ax3(gp_Pnt(), dir(yon.n), dir(yon.x)));
  const TopoDS_Shape donmus = BRepBuilderAPI_Transform(govde, bakisa, /*Copy=*/true).Shape();
  const HLRAlgo_Projector izdusum(gp_Ax2(gp_Pnt(), gp::DZ(), gp::DX()));
  std::array<Sekiller, 5> turler;
  for (const HlrGirdisi& parca : hlr_parcalari(donmus)) {
    const Sekiller sonuc = cocuklar(kesin_gorunus(parca, izdusum));
    for (std::size_t i = 0; i < turler.size(); ++i) {
      for (const TopoDS_Shape& kenar : alt_sekiller(sonuc.at(i), TopAbs_EDGE)) turler[i].push_back(kenar);
    }
  }
  const std::set<NoktaAnahtari> koseler = kose_izleri(donmus);
  Sekiller paket;
  for (const Sekiller& tur : turler) paket.push_back(kap(birlestir(tur, koseler)));
  return sonuclari_paketle(paket);
}

TopoDS_Shape bakis_gorunusu(const TopoDS_Shape& govde, bool serbest, const Bakis& yon) {
  const HLRAlgo_Projector izdusum(gp_Ax2(gp_Pnt(), dir(yon.n), dir(yon.x)));
  if (serbest) {
    if (const auto sonuc = dene([&] { return ag_gorunusu(govde, izdusum); })) return *sonuc;
  }
  if (cok_telli_yuzu_var(govde)) return parcali_gorunus(govde, yon);
  return kesin_gorunus(kopyasi({govde}), izdusum);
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
/// first failure, in that order, is the job's. Their hidden lines are removed one view at a time; the copies, the
/// cuts into parts and the joining of lines run beside one another.
TopoDS_Shape yan_yana(const TopoDS_Shape& govde, const std::vector<Bakis>& yonler) {
  const bool serbest = serbest_yuzeyli(govde);
  Sekiller sonuclar(yonler.size());
  std::vector<std::exception_ptr> hatalar(yonler.size());
  OSD_Parallel::For(0, static_cast<int>(yonler.size()), [&](int sira) {
    const auto i = static_cast<std::size_t>(sira);
    try {
      sonuclar[i] = bakis_gorunusu(govde, serbest, yonler[i]);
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
  return bakis_gorunusu(govde, serbest_yuzeyli(govde), bakis_oku(oz));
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
  // The views take turns at the removal, so each has the time that it would have alone.
  const double zaman = HLR_ZAMAN * static_cast<double>(adlar.size());
  std::vector<HlrKenarlari> sonuc;
  for (const TopoDS_Shape& paket :
       isi_calistir(hlr_isi(), govde, {{"adlar", adlari}}, std::string(ZAMAN_MESAJI), zaman)) {
    sonuc.push_back(kenarlari(cocuklar(paket)));
  }
  return sonuc;
}

IsKaydi hlr_isi() { return {"hlr", hlr_ic}; }

HlrKenarlari kesin_hlr(const TopoDS_Shape& govde, const Bakis& yon, bool parcalara_bol) {
  if (parcalara_bol) return kenarlari(cocuklar(bakis_gorunusu(govde, /*serbest=*/false, yon)));
  const HLRAlgo_Projector izdusum(gp_Ax2(gp_Pnt(), dir(yon.n), dir(yon.x)));
  return kenarlari(cocuklar(kesin_gorunus({govde}, izdusum)));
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
