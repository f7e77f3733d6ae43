// The end cap.
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/number.h"
#include "cad/kernel/kovexcore/frame/aralik.h"
#include "cad/kernel/kovexcore/frame/frame.h"
#include "cad/kernel/kovexcore/frame/kesim_listesi.h"
#include "cad/kernel/kovexcore/frame/levha.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/solid/profil.h"

namespace morvel::kovexcore {
namespace {

constexpr OlcuAlani KALINLIK{.ad = "Kapak kalınlığı (mm)", .ust = 200};
constexpr OlcuAlani OFSET{.ad = "Kapak ofseti (mm)", .alt = -500, .ust = 500, .alt_dahil = true};
constexpr OlcuAlani PAH{.ad = "Kapak köşe pahı (mm)", .ust = 500, .alt_dahil = true};
constexpr double VARSAYILAN_KALINLIK_MM = 4;

/// A circle whose diameter is this close to both sides of the profile's box is its outline.
constexpr double CAP_TOLERANSI_MM = 0.01;
constexpr double EN_KISA_UYE_MM = 1;

struct KapakOlculeri {
  double kalinlik = 0;
  double ofset = 0;
  double pah = 0;
  bool kisalt = false;
};

/// The plate runs from `taban`, on the member's axis, along `disari`.
struct KapakYeri {
  // Refers into the frame's `uyeler`, so a place must not outlive the frame record it was taken
  // from.
  const UyeBilgisi& uye;
  Vec3 taban;
  Vec3 disari;
};

struct Kapak {
  std::string ad;
  TopoDS_Shape kati;
};

// A missing or non-integer `cizgi` or `uc` becomes -1 and so fails the same range check as a bad
// number. `disari` points away from the member: against `u3` at end 0, along it at end 1.
KapakYeri serbest_uc(const IskeletBilgisi& iskelet, Deger oz) {
  const int cizgi = json::try_int(oz["cizgi"].ham()).value_or(-1);
  const int uc = json::try_int(oz["uc"].ham()).value_or(-1);
  if (cizgi < 0 || std::cmp_greater_equal(cizgi, iskelet.uyeler.size()) || (uc != 0 && uc != 1)) {
    throw KovexHata("Uç kapağı: profil çizgisi ve ucu (0 baş, 1 son) geçerli olmalı");
  }
  const UyeBilgisi& uye = iskelet.uyeler[cizgi];
  if (!uye.serbest[uc]) {
    throw KovexHata(
        "Uç kapağı yalnız başka profile değmeyen, dik kesilmiş serbest uca konur (bu uç bir köşede ya da T "
        "birleşimde)");
  }
  return uc == 0 ? KapakYeri{uye, uye.a3, -uye.u3} : KapakYeri{uye, uye.b3, uye.u3};
}

// Shortening removes the member's whole section over the plate's thickness, so a plate smaller
// than the outline would leave the rim uncovered. A 500 mm member with a 4 mm plate keeps 496 mm
// and passes; one of 4.5 mm would keep 0.5 mm and is refused.
void kisalabilir_mi(double boy, const KapakOlculeri& olcu) {
  if (olcu.ofset < 0) {
    throw KovexHata(
        "Profil kısaltılırken kapak profilin dış çizgisinden küçük olamaz (ofset 0 ya da artı olmalı); kısaltmayı "
        "kapatın ya da ofseti 0 yapın");
  }
  if (boy - olcu.kalinlik < EN_KISA_UYE_MM) {
    throw KovexHata("Profil boyu ({:g} mm) kapak kalınlığını ({:g} mm) karşılamıyor", boy, olcu.kalinlik);
  }
}

/// The radius of a round profile's outline; nothing for any other profile.
std::optional<double> dis_yaricap(const IskeletBilgisi& iskelet) {
  const Vec2 boyut = iskelet.kesit_kutusu.size();
  for (const EskizSekli& sekil : iskelet.kesit) {
    // The larger of the two misses decides, so the bore of a tube is passed over: in a 60 × 60 box
    // a circle of radius 30 misses by 0, one of radius 27 by 6.
    const double sapma = std::max(std::abs(2 * sekil.r - boyut.x), std::abs(2 * sekil.r - boyut.y));
    if (sekil.t == SekilTuru::daire && sapma < CAP_TOLERANSI_MM) return sekil.r;
  }
  return std::nullopt;
}

Kapak yuvarlak_kapak(Vec2 merkez, double yaricap, const KapakYeri& yer, const KapakOlculeri& olcu) {
  // The offset is already in `yaricap`: a tube of radius 30 with an offset of -30 arrives here as
  // 0.
  if (yaricap <= 0) throw KovexHata("Kapak ofseti boru yarıçapından büyük içeri çekilemez");
  const gp_Ax2 eksen(pnt(yer.taban + yer.uye.kesitte(merkez)), dir(yer.disari), dir(yer.uye.px));
  return {fmt::format("Uç kapağı {:g}×Ø{:g}", olcu.kalinlik, 2 * yaricap),
          BRepPrimAPI_MakeCylinder(eksen, yaricap, olcu.kalinlik).Shape()};
}

Points2 pahli_koseler(const Box2& hat, double pah) {
  // Without a chamfer the eight points below would coincide in pairs.
  if (pah == 0) return hat.corners();
  const auto [x0, y0] = hat.min;
  const auto [x1, y1] = hat.max;
  // Two points per corner, in one turn around the box: 100 × 50 from the origin with `pah` 10
  // gives (10, 0), (90, 0), (100, 10), (100, 40), (90, 50), (10, 50), (0, 40), (0, 10).
  return {{x0 + pah, y0}, {x1 - pah, y0}, {x1, y0 + pah}, {x1, y1 - pah},
          {x1 - pah, y1}, {x0 + pah, y1}, {x0, y1 - pah}, {x0, y0 + pah}};
}

Kapak koseli_kapak(const Box2& hat, const KapakYeri& yer, const KapakOlculeri& olcu) {
  const double kisa_kenar = std::min(hat.width(), hat.height());
  if (kisa_kenar <= 0) throw KovexHata("Kapak ofseti profil ölçüsünden büyük içeri çekilemez");
  // At half the short side two chamfers would meet in one point, so a side of 50 allows less than
  // 25.
  if (olcu.pah >= kisa_kenar / 2) throw KovexHata("Kapak köşe pahı kapağın yarı ölçüsünden küçük olmalı");
  Points3 noktalar;
  for (const Vec2 kose : pahli_koseler(hat, olcu.pah)) noktalar.push_back(yer.taban + yer.uye.kesitte(kose));
  return {fmt::format("Uç kapağı {:g}×{:g}×{:g}", olcu.kalinlik, hat.width(), hat.height()),
          cokgen_kati(noktalar, yer.disari * olcu.kalinlik)};
}

// The offset widens the radius of a round plate or the box of any other; the chamfer has no effect
// on a round one.
Kapak kapak_levhasi(const IskeletBilgisi& iskelet, const KapakYeri& yer, const KapakOlculeri& olcu) {
  const std::optional<double> yaricap = dis_yaricap(iskelet);
  if (yaricap) return yuvarlak_kapak(iskelet.kesit_kutusu.center(), *yaricap + olcu.ofset, yer, olcu);
  return koseli_kapak(iskelet.kesit_kutusu.grown(olcu.ofset), yer, olcu);
}

/// Cuts the member's own section out of the space that the plate takes.
TopoDS_Shape yer_ac(TopoDS_Shape govde, const EskizSekilleri& kesit, const KapakYeri& yer, double kalinlik) {
  // `taban` has already been moved inward by the thickness, so the prisms fill just the last
  // stretch of the member. A section of several faces is cut face by face, each time from the
  // previous result.
  for (const TopoDS_Face& yuz : profil_yuzleri(kesit, Duzlem(yer.taban, yer.uye.u3, yer.uye.px))) {
    const std::optional<TopoDS_Shape> kalan = fark(govde, prizma(yuz, dir(yer.disari), kalinlik));
    if (!kalan) throw KovexHata("Profil kısaltılamadı");
    govde = sadelestir(*kalan);
  }
  return govde;
}

}  // namespace

TopoDS_Shape kapak(const TopoDS_Shape& govde, Deger oz, const Eskizler&, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Uç kapağı için önce profil iskeleti kurulmalı");
  const Kimlik iskelet_kimligi = oz["iskelet"].kimlik();
  IskeletBilgisi* bilgi = o.iskelet_bilgi.find(iskelet_kimligi);
  if (!bilgi) throw KovexHata("Uç kapağı: profil iskeleti seçilmemiş ya da kurulamadı");
  const KapakOlculeri olcu{.kalinlik = aralik(oz["kalinlik"], KALINLIK, VARSAYILAN_KALINLIK_MM),
                           .ofset = aralik(oz["ofset"], OFSET),
                           .pah = aralik(oz["pah"], PAH),
                           .kisalt = oz.bayrak("kisalt")};
  KapakYeri yer = serbest_uc(*bilgi, oz);
  double& boy = bilgi->parcalar[yer.uye.cizgi].boy;
  if (olcu.kisalt) {
    kisalabilir_mi(boy, olcu);
    // Has to come before the plate and the cut, which both start at `taban`. With 4 mm on an end
    // at 500 the plate fills 496 to 500; without shortening it would add 500 to 504.
    yer.taban -= yer.disari * olcu.kalinlik;
  }
  const Kapak levha = kapak_levhasi(*bilgi, yer, olcu);

  TopoDS_Shape kalan = govde;
  if (olcu.kisalt) {
    kalan = yer_ac(govde, bilgi->kesit, yer, olcu.kalinlik);
    // Follows the cut, so a failed cut leaves the recorded length alone. `boy` is the frame's own
    // entry, from which the list is rebuilt next, so it must be written first.
    boy = num::round(boy - olcu.kalinlik, 1);
    if (yer.uye.uye) o.iskelet_uyeler.at(*yer.uye.uye).boy = boy;
    iskelet_liste_yenile(o, iskelet_kimligi);
  }
  // Record and body get the same shape, since the weld finds the plates it must not fuse by
  // looking up the recorded shapes.
  levha_govdesi(o, oz, levha.ad, levha.kati, olcu.kalinlik);
  return bilesik(kalan, levha.kati);
}

}  // namespace morvel::kovexcore
