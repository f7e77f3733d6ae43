// Draft and shell: the two features that act on chosen planar faces.
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <cmath>

#include "base/number.h"
#include "cad/kernel/kovexcore/features/basvuru.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"

namespace morvel::kovexcore {
namespace {

// An exclusive limit on the size of the angle: 88.9 and -88.9 pass, 89 and -89 do not.
constexpr double EGIM_SINIRI_DERECE = 89;
constexpr double KABUK_TOLERANSI_MM = 1e-3;

/// The plane of the neutral face. Its normal, the direction of pull, points into the body.
gp_Pln notr_duzlem(const TopoDS_Shape& govde, Deger notr) {
  constexpr const char* KAYIP = "Sabit kalacak (nötr) yüz artık bulunamıyor; yeniden seçin";
  if (!notr.bayrak("o")) throw KovexHata(KAYIP);
  // The stored normal points outward and is negated: a top face with the normal (0, 0, 1) gives
  // the pull (0, 0, -1). The origin is taken from the face found on the body.
  return {yerindeki_yuz(govde, notr, KAYIP).nokta, dir(-notr["n"].vec3())};
}

/// A null shape when the kernel fails.
TopoDS_Shape icini_bosalt(const TopoDS_Shape& govde, const TopTools_ListOfShape& acilacaklar, double kalinlik,
                          GeomAbs_JoinType koseler) {
  // The kernel object is created and run inside the callable, so `dene` covers both. A failure
  // becomes a null shape, which lets `kabuk` try its other corner style.
  const auto bosalt = [&] {
    BRepOffsetAPI_MakeThickSolid kurucu;
    // The negative offset puts the wall inside the faces, so the outer size stays.
    kurucu.MakeThickSolidByJoin(govde, acilacaklar, -kalinlik, KABUK_TOLERANSI_MM, BRepOffset_Skin,
                                /*Intersection=*/false, /*SelfInter=*/false, koseler);
    return yap(kurucu);
  };
  return dene(bosalt).value_or(TopoDS_Shape());
}

}  // namespace

TopoDS_Shape egim(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam&) {
  if (govde.IsNull()) throw KovexHata("Eğim verilecek bir gövde yok");
  const double aci = oz.dolu("aci").sayi(0);
  // The sign gives the direction of the tilt, so negative angles are allowed. A missing angle
  // reads as 0 and is refused here.
  if (aci == 0 || std::abs(aci) >= EGIM_SINIRI_DERECE) throw KovexHata("Eğim açısı 0 ile 89 derece arasında olmalı");
  const gp_Pln notr = notr_duzlem(govde, oz.dolu("notr"));
  if (!oz.bayrak("yuzler")) throw KovexHata("Eğim verilecek en az bir yüz seçin");

  BRepOffsetAPI_DraftAngle kurucu(govde);
  for (const Deger basvuru : oz["yuzler"].liste()) {
    // Each face is looked up in the original body, the one given to the builder, and not in a
    // partly drafted one. The builder accepts only faces of that shape.
    const BulunanYuz bulunan =
        yerindeki_yuz(govde, basvuru, "Eğim verilecek yüz artık bulunamıyor; yüzleri yeniden seçin");
    kurucu.Add(bulunan.yuz, notr.Axis().Direction(), num::radians(aci), notr);
    // Asked after each face, so that a refusal is reported as such and does not surface later as a
    // general failure of the build.
    if (!kurucu.AddDone()) throw KovexHata("Bu yüze eğim verilemiyor: yüz nötr düzleme dik olmalı");
  }
  const TopoDS_Shape sonuc = yap(kurucu);
  // The kernel can finish and still return a collapsed solid, so the volume is tested too.
  if (hacim(sonuc) < EN_KUCUK_HACIM_MM3) throw KovexHata("Eğim verilemedi: açı bu parça için çok büyük olabilir");
  return sonuc;
}

TopoDS_Shape kabuk(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Kabuk yapılacak bir gövde yok");
  const double kalinlik = oz.dolu("kalinlik").sayi(0);
  if (kalinlik <= TOL) throw KovexHata("Et kalınlığı sıfırdan büyük olmalı");

  TopTools_ListOfShape acilacaklar;
  for (const Deger basvuru : oz.dolu("yuzler").liste()) {
    acilacaklar.Append(yerindeki_yuz(govde, basvuru, "Açılacak yüz artık bulunamıyor; yüzleri yeniden seçin").yuz);
  }
  // Tested after the loop, which covers an absent list and an empty one alike.
  if (acilacaklar.IsEmpty()) throw KovexHata("Açılacak en az bir yüz seçin");

  const double dolu_hacim = hacim(govde);
  // Rounded joints are tried first. If they give no usable result, the offset faces are extended
  // until they meet in sharp corners.
  for (const GeomAbs_JoinType koseler : {GeomAbs_Arc, GeomAbs_Intersection}) {
    const TopoDS_Shape sonuc = icini_bosalt(govde, acilacaklar, kalinlik, koseler);
    // A result counts only if it has less volume than the full body and is valid. The volume comes
    // first, so a shape that fails it is spared the validity check. The error below is reached
    // when both corner styles have failed.
    if (azaldi(dolu_hacim, isaretli_hacim(sonuc)) && o.gecerlilik.gecerli(sonuc)) return sonuc;
  }
  throw KovexHata("Kabuk oluşturulamadı: et kalınlığı bu parça için çok büyük olabilir");
}

}  // namespace morvel::kovexcore
