// Fillets and chamfers. The kernel's builder can crash the process, so the record is checked here and the work is
// sent to the worker. The builder can also report a broken body as done, so its result is checked in turn.
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeFix_Shape.hxx>
#include <algorithm>
#include <cmath>

#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexcore/features/basvuru.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"
#include "cad/kovexworker/kovexworker.h"

namespace morvel::kovexcore {
namespace {

/// The largest share of the body's volume that dressing its edges may add or remove.
constexpr double EN_COK_HACIM_DEGISIMI = 0.5;
constexpr double ACISAL_SAPMA_RADYAN = 0.25;

/// Whether the display could draw every face.
bool aglanabilir(const TopoDS_Shape& sekil) {
  const std::lock_guard kilit(ag_kilidi());
  const BRepMesh_IncrementalMesh ag(sekil, ag_sapmasi(sekil), /*isRelative=*/false, ACISAL_SAPMA_RADYAN,
                                    /*isInParallel=*/true);
  return std::ranges::all_of(yuzler(sekil), [](const TopoDS_Face& yuz) {
    TopLoc_Location konum;
    const auto& ucgenler = BRep_Tool::Triangulation(yuz, konum);
    return !ucgenler.IsNull() && ucgenler->NbTriangles() > 0;
  });
}

bool saglam(const TopoDS_Shape& sekil, const TopoDS_Shape& onceki) {
  if (kati_sayisi(sekil) != kati_sayisi(onceki) || !gecerli(sekil)) return false;
  const double yeni = isaretli_hacim(sekil);
  const double eski = isaretli_hacim(onceki);
  return yeni != 0 && std::abs(yeni - eski) <= EN_COK_HACIM_DEGISIMI * std::abs(eski) && aglanabilir(sekil);
}

/// The builder's result, repaired if need be. `ad` begins the message when there is no sound one.
TopoDS_Shape sonuc_denetle(const TopoDS_Shape& sonuc, const TopoDS_Shape& onceki, std::string_view ad) {
  if (saglam(sonuc, onceki)) return sonuc;

  const auto onar = [&] {
    ShapeFix_Shape onarim(sonuc);
    onarim.Perform();
    return saglam(onarim.Shape(), onceki) ? onarim.Shape() : TopoDS_Shape();
  };
  if (const TopoDS_Shape onarilan = dene(onar).value_or(TopoDS_Shape()); !onarilan.IsNull()) return onarilan;
  throw KovexHata(
      "{} bu kenarlarda bu değerle bozuk bir gövde veriyor; daha küçük bir değer deneyin ya da kenarları ayrı ayrı "
      "seçin",
      ad);
}

/// Runs a job on the edges that `oz` names. A lost edge is reported without troubling the worker.
TopoDS_Shape iscide(const IsKaydi& is, const TopoDS_Shape& govde, Deger oz, Json olculer) {
  kenarlari_bul(govde, oz.dolu("kenarlar"));
  olculer["kenarlar"] = oz["kenarlar"].ham();
  return std::get<TopoDS_Shape>(kovexworker::kapali() ? is.is(govde, olculer)
                                                      : kovexworker::calistir(is, govde, olculer));
}

}  // namespace

TopoDS_Shape radyus(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam&) {
  if (govde.IsNull()) throw KovexHata("Radyus verilecek bir gövde yok");
  const double r = oz.dolu("r").sayi(0);
  if (r <= TOL) throw KovexHata("Radyus sıfırdan büyük olmalı");
  const std::optional<double> r2 = oz.belirli("r2").varsa_sayi();
  if (r2 && *r2 <= TOL) throw KovexHata("Bitiş radyusu sıfırdan büyük olmalı");
  return iscide({"radyus", radyus_ic}, govde, oz, {{"r", r}, {"r2", json::or_null(r2)}});
}

IsSonucu radyus_ic(const TopoDS_Shape& govde, const Json& oz) {
  const Deger is = oz;
  const double r = is["r"].sayi();
  const double r2 = is.belirli("r2").sayi(r);
  BRepFilletAPI_MakeFillet kurucu(govde);
  for (const TopoDS_Edge& kenar : kenarlari_bul(govde, is.dolu("kenarlar"))) {
    if (std::abs(r2 - r) < TOL) {
      kurucu.Add(r, kenar);
    } else {
      kurucu.Add(r, r2, kenar);
    }
  }
  const TopoDS_Shape sonuc = yap(kurucu);
  if (sonuc.IsNull()) throw KovexHata("Radyus bu kenarlara sığmıyor; daha küçük bir değer deneyin");
  return sonuc_denetle(sonuc, govde, "Radyus");
}

TopoDS_Shape pah(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam&) {
  if (govde.IsNull()) throw KovexHata("Pah kırılacak bir gövde yok");
  const double mesafe = oz.dolu("mesafe").sayi(0);
  if (mesafe <= TOL) throw KovexHata("Pah mesafesi sıfırdan büyük olmalı");
  return iscide({"pah", pah_ic}, govde, oz, {{"mesafe", mesafe}});
}

IsSonucu pah_ic(const TopoDS_Shape& govde, const Json& oz) {
  const Deger is = oz;
  const double mesafe = is["mesafe"].sayi();
  BRepFilletAPI_MakeChamfer kurucu(govde);
  for (const TopoDS_Edge& kenar : kenarlari_bul(govde, is.dolu("kenarlar"))) kurucu.Add(mesafe, kenar);
  const TopoDS_Shape sonuc = yap(kurucu);
  if (sonuc.IsNull()) throw KovexHata("Pah bu kenarlara sığmıyor; daha küçük bir değer deneyin");
  return sonuc_denetle(sonuc, govde, "Pah");
}

}  // namespace morvel::kovexcore
