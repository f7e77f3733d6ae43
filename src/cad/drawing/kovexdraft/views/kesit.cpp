// The cut itself, and telling material from holes among the regions that the section's edges enclose.
#include "cad/drawing/kovexdraft/views/kesit.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <algorithm>
#include <gp_Pln.hxx>
#include <memory>

#include "cad/drawing/kovexdraft/views/isler.h"
#include "cad/kernel/kovexbase/kovexbase.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexbase;

constexpr double EN_AZ_KALAN_MM3 = 1e-6;
/// Ends of section edges that fall on one point of this grid are joined.
constexpr double DUGUM_IZGARASI_MM = 1e-4;
constexpr double EN_SIG_ORAN = 0.02;
constexpr double EN_DERIN_ORAN = 0.98;

TopoDS_Shape arkada_kalan(const TopoDS_Shape& govde, const gp_Pln& duzlem, const gp_Pnt& atilan_yanda) {
  TopTools_ListOfShape govdeler;
  govdeler.Append(govde);
  TopTools_ListOfShape araclar;
  araclar.Append(BRepPrimAPI_MakeHalfSpace(BRepBuilderAPI_MakeFace(duzlem).Face(), atilan_yanda).Solid());

  BRepAlgoAPI_Cut kesme;
  kesme.SetArguments(govdeler);
  kesme.SetTools(araclar);
  kesme.SetNonDestructive(true);
  kesme.Build();
  if (!kesme.IsDone() || hacim(kesme.Shape()) < EN_AZ_KALAN_MM3) throw KovexHata("Kesit çıkarılamadı");
  return kesme.Shape();
}

TopoDS_Shape kesit_kenarlari(const TopoDS_Shape& govde, const gp_Pln& duzlem) {
  BRepAlgoAPI_Section kesit(govde, duzlem, /*PerformNow=*/false);
  kesit.SetNonDestructive(true);
  kesit.Build();
  return kesit.IsDone() ? kesit.Shape() : TopoDS_Shape();
}

IsSonucu kesit_ic(const TopoDS_Shape& govde, const Json& oz) {
  const Deger ayar = oz;
  const bool genel = ayar["n"].var();
  const Vec3 n = genel ? ayar["n"].vec3() : bakis(Gorunus::on).n;
  const Vec3 koken = n * (genel ? ayar["c"].sayi() : -ayar["y"].sayi());
  const gp_Pln duzlem(pnt(koken), dir(n));
  return sonuclari_paketle(Sekiller{arkada_kalan(govde, duzlem, pnt(koken + n)), kesit_kenarlari(govde, duzlem)});
}

/// Every region that the edges enclose: a ring, and the disc inside it as well.
std::vector<geos::Geometry> bolgeler(const TopoDS_Shape& kesit, const Bakis& yon) {
  std::vector<geos::Geometry> cizgiler;
  for (const TopoDS_Shape& kenar : alt_sekiller(kesit, TopAbs_EDGE)) {
    Points2 noktalar;
    for (const Vec3& nokta : kenar_noktalari(TopoDS::Edge(kenar))) noktalar.push_back(yon.uv(nokta));
    if (noktalar.size() >= 2) cizgiler.push_back(geos::Geometry::line(noktalar));
  }
  if (cizgiler.empty()) return {};
  return geos::unary_union(cizgiler).with_precision(DUGUM_IZGARASI_MM).polygonize();
}

/// Tells whether a point lies inside a solid. The classifier is dear to set up, so it waits for a point in the box.
class KatiIci {
 public:
  explicit KatiIci(const TopoDS_Shape& kati) : kati_(kati), kutu_(kutu(kati, /*ucgenden=*/false)) {}

  bool icerir(const gp_Pnt& nokta) {
    if (kutu_.IsOut(nokta)) return false;
    if (!siniflayici_) siniflayici_ = std::make_unique<BRepClass3d_SolidClassifier>(kati_);
    siniflayici_->Perform(nokta, TOL);
    return siniflayici_->State() == TopAbs_IN;
  }

 private:
  TopoDS_Shape kati_;
  Bnd_Box kutu_;
  std::unique_ptr<BRepClass3d_SolidClassifier> siniflayici_;
};

/// Asks the uncut body, since the cut face lies inside that one but on the boundary of what stays.
std::vector<geos::Geometry> dolu_alanlar(const TopoDS_Shape& govde, const TopoDS_Shape& kesit, const Bakis& yon,
                                         double c) {
  std::vector<KatiIci> icler;
  for (const TopoDS_Shape& kati : katilar(govde)) icler.emplace_back(kati);

  std::vector<geos::Geometry> alanlar = bolgeler(kesit, yon);
  std::erase_if(alanlar, [&](const geos::Geometry& alan) {
    const Vec2 uv = alan.point_on_surface();
    const gp_Pnt nokta = pnt(yon.x * uv.x + yon.y() * uv.y + yon.n * c);
    return std::ranges::none_of(icler, [&](KatiIci& kati) { return kati.icerir(nokta); });
  });
  return alanlar;
}

}  // namespace

KesikGovde kesit_izole(const TopoDS_Shape& govde, Vec3 n, double c) {
  const Json oz = {{"n", koordinatlar(n)}, {"c", c}};
  const Sekiller sonuc = isi_calistir(kesit_isi(), govde, oz, "Kesit çıkarma çok uzun sürdü ve durduruldu");
  return {sonuc.at(0), sonuc.at(1)};
}

IsKaydi kesit_isi() { return {"kesit", kesit_ic}; }

KesitSonucu kesit_dilim(const TopoDS_Shape& govde, Vec3 n, double c, Vec3 sag) {
  const Bakis yon{n, sag};
  const KesikGovde kesik = kesit_izole(govde, n, c);
  std::vector<geos::Geometry> alanlar = dolu_alanlar(govde, kesik.kesit, yon, c);
  if (alanlar.empty()) throw KovexHata("Kesit düzlemi gövdeyi kesmiyor");
  return {gorunus(kesik.kati, yon, /*gizli=*/false), std::move(alanlar), n, c, std::nullopt};
}

KesitSonucu kesit_gorunusu(const TopoDS_Shape& govde, double oran) {
  const Bnd_Box sinir = kutu(govde, /*ucgenden=*/false);
  const double en_onde = sinir.CornerMin().Y();
  const double en_arkada = sinir.CornerMax().Y();
  // Not std::clamp, which would let a NaN through.
  const double pay = oran > EN_SIG_ORAN ? std::min(oran, EN_DERIN_ORAN) : EN_SIG_ORAN;
  const double y = en_onde + (en_arkada - en_onde) * pay;

  KesitSonucu sonuc = kesit_dilim(govde, bakis(Gorunus::on).n, -y, bakis(Gorunus::on).x);
  sonuc.y = y;
  return sonuc;
}

}  // namespace morvel::kovexdraft
