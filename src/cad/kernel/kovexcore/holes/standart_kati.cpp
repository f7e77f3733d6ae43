// Each fastener is a few primitives stacked on one axis.
#include "cad/kernel/kovexcore/holes/standart_kati.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Standard_DomainError.hxx>
#include <algorithm>
#include <numbers>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

/// How far a bore or socket overshoots the face it opens in, in mm, so that no two faces coincide.
constexpr double TASMA_PAYI = 0.5;

/// A lock nut's hexagon as a share of its height, and its collar as a share of the width across flats.
constexpr double FIBERLI_ALTIGEN_PAYI = 0.75;
constexpr double FIBERLI_BOGAZ_PAYI = 0.85;

/// The depth of a button head's socket: at most these shares of the socket's width and of the head's height.
constexpr double BOMBE_YUVA_ANAHTAR_PAYI = 0.7;
constexpr double BOMBE_YUVA_BAS_PAYI = 0.6;

TopoDS_Shape kaynat(const TopoDS_Shape& a, const TopoDS_Shape& b) { return BRepAlgoAPI_Fuse(a, b).Shape(); }
TopoDS_Shape cikar(const TopoDS_Shape& a, const TopoDS_Shape& b) { return BRepAlgoAPI_Cut(a, b).Shape(); }

/// Makes primitives on a fastener's axis. `taban` and `tepe` are heights above its origin.
class Eksen {
 public:
  explicit Eksen(const gp_Ax2& yer) : yer_(yer) {}

  TopoDS_Shape altigen(double taban, double anahtar_agzi, double yukseklik) const {
    BRepBuilderAPI_MakePolygon cevre;
    for (int sira = 0; sira < 6; ++sira) {
      const Vec2 kose = Vec2::polar(anahtar_agzi / std::numbers::sqrt3, num::radians(60 * sira));
      cevre.Add(nokta(taban).Translated(gp_Vec(yer_.XDirection()) * kose.x + gp_Vec(yer_.YDirection()) * kose.y));
    }
    cevre.Close();
    const TopoDS_Face yuz = BRepBuilderAPI_MakeFace(cevre.Wire(), /*OnlyPlane=*/true);
    return BRepPrimAPI_MakePrism(yuz, gp_Vec(yer_.Direction()) * gecerli_boy(yukseklik)).Shape();
  }

  TopoDS_Shape silindir(double taban, double cap, double boy) const {
    return BRepPrimAPI_MakeCylinder(yer_.Translated(yer_.Location(), nokta(taban)), cap / 2, gecerli_boy(boy)).Shape();
  }

  /// A cylinder from the origin downward.
  TopoDS_Shape saft(double cap, double boy) const {
    const gp_Ax2 asagi(yer_.Location(), yer_.Direction().Reversed(), yer_.XDirection());
    return BRepPrimAPI_MakeCylinder(asagi, cap / 2, gecerli_boy(boy)).Shape();
  }

  TopoDS_Shape koni(double alt_cap, double ust_cap, double boy) const {
    return BRepPrimAPI_MakeCone(yer_, alt_cap / 2, ust_cap / 2, boy).Shape();
  }

  /// The cap of a sphere, standing on the origin.
  TopoDS_Shape kubbe(double cap, double yukseklik) const {
    const double yaricap = (cap * cap / 4 + yukseklik * yukseklik) / (2 * yukseklik);
    const TopoDS_Shape kure = BRepPrimAPI_MakeSphere(nokta(yukseklik - yaricap), yaricap).Shape();
    return BRepAlgoAPI_Common(kure, silindir(0, cap, yukseklik)).Shape();
  }

  TopoDS_Shape yuva_ac(const TopoDS_Shape& kati, double tepe, double anahtar_agzi, double derinlik) const {
    return cikar(kati, altigen(tepe - derinlik, anahtar_agzi, derinlik + TASMA_PAYI));
  }

  /// Bores through a solid that stands on the origin.
  TopoDS_Shape del(const TopoDS_Shape& kati, double cap, double yukseklik) const {
    return cikar(kati, silindir(-TASMA_PAYI, cap, yukseklik + 2 * TASMA_PAYI));
  }

 private:
  /// The kernel itself builds a flat primitive without complaint.
  static double gecerli_boy(double boy) {
    if (boy <= TOL) throw Standard_DomainError("A fastener's primitive has no length");
    return boy;
  }

  gp_Pnt nokta(double yukseklik) const { return yer_.Location().Translated(gp_Vec(yer_.Direction()) * yukseklik); }

  gp_Ax2 yer_;
};

TopoDS_Shape flansli_altigen(const StandartParca& parca, const Eksen& eksen, double yukseklik) {
  const double flans = parca.alan("c");
  return kaynat(eksen.silindir(0, parca.alan("dc"), flans), eksen.altigen(flans, parca.alan("s"), yukseklik - flans));
}

TopoDS_Shape basli_civata(const StandartParca& parca, const Eksen& eksen) {
  const double s = parca.alan("s");
  const double k = parca.alan("k");
  // The length of a countersunk screw includes its head.
  const TopoDS_Shape saft = eksen.saft(parca.d, parca.boy.value() - (parca.tur->tip == StandartTip::havsa ? k : 0));
  switch (parca.tur->tip) {
    case StandartTip::imbus:
      return eksen.yuva_ac(kaynat(eksen.silindir(0, parca.alan("dk"), k), saft), k, s, k / 2);
    case StandartTip::havsa:
      return eksen.yuva_ac(kaynat(eksen.koni(parca.d, parca.alan("dk"), k), saft), k, s, k / 2);
    case StandartTip::bombe:
      return eksen.yuva_ac(kaynat(eksen.kubbe(parca.alan("dk"), k), saft), k, s,
                           std::min(BOMBE_YUVA_ANAHTAR_PAYI * s, BOMBE_YUVA_BAS_PAYI * k));
    case StandartTip::flansli:
      return kaynat(flansli_altigen(parca, eksen, k), saft);
    default:
      return kaynat(eksen.altigen(0, s, k), saft);
  }
}

TopoDS_Shape bassiz_civata(const StandartParca& parca, const Eksen& eksen) {
  const double boy = parca.boy.value();
  const TopoDS_Shape saft = eksen.saft(parca.d, boy);
  if (parca.tur->tip == StandartTip::saplama) return saft;
  return eksen.yuva_ac(saft, 0, parca.alan("s"), std::min(parca.alan("s"), boy / 2));
}

TopoDS_Shape somun_taslagi(const StandartParca& parca, const Eksen& eksen) {
  const double s = parca.alan("s");
  const double m = parca.alan("m");
  if (parca.tur->tip == StandartTip::flanslisomun) return flansli_altigen(parca, eksen, m);
  if (parca.tur->tip != StandartTip::fiberli) return eksen.altigen(0, s, m);
  const double altigen_boyu = FIBERLI_ALTIGEN_PAYI * m;
  return kaynat(eksen.altigen(0, s, altigen_boyu),
                eksen.silindir(altigen_boyu, FIBERLI_BOGAZ_PAYI * s, m - altigen_boyu));
}

TopoDS_Shape bicimlendir(const StandartParca& parca, const Eksen& eksen) {
  switch (parca.tur->kat) {
    case StandartKategori::civata:
    case StandartKategori::imbus:
      return basli_civata(parca, eksen);
    case StandartKategori::setuskur:
      return bassiz_civata(parca, eksen);
    case StandartKategori::somun:
      return eksen.del(somun_taslagi(parca, eksen), parca.d, parca.alan("m"));
    case StandartKategori::pul:
      break;
  }
  const double kalinlik = parca.pul_kalinligi();
  return eksen.del(eksen.silindir(0, parca.alan("d2"), kalinlik), parca.alan("d1"), kalinlik);
}

}  // namespace

TopoDS_Shape standart_kati(const StandartParca& parca, const gp_Ax2& yer) {
  const Sekiller sonuc = katilar(bicimlendir(parca, Eksen(yer)));
  if (sonuc.empty()) throw KovexHata("Standart parça oluşturulamadı");
  return sonuc.front();
}

}  // namespace morvel::kovexcore
