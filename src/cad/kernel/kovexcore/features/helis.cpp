// The helix: each profile is swept along a straight line drawn on the cylinder through its centroid.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <numbers>

#include "base/number.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/features/yapim.h"
#include "cad/kernel/kovexcore/solid/eksen.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/uygula.h"

namespace morvel::kovexcore {
namespace {

constexpr int EN_COK_TUR = 500;

/// The kernel fits a curve of bounded complexity to each edge. Beyond some 30 turns the fit strays, and the swept solid
/// comes out valid but far too small.
constexpr double KENAR_BASINA_TUR = 10;

struct Sarim {
  gp_Ax1 eksen;
  double adim = 0;
  double tur = 0;
  bool sol = false;
};

/// Only where the coil starts: the kernel's quicker integration serves.
gp_Pnt agirlik_merkezi(const TopoDS_Face& yuz) {
  GProp_GProps ozellikler;
  BRepGProp::SurfaceProperties(yuz, ozellikler);
  return ozellikler.CentreOfMass();
}

TopoDS_Wire helis_teli(const Sarim& sarim, const gp_Pnt& baslangic) {
  const gp_Vec yukari = sarim.eksen.Direction();
  const gp_Pnt ayak = sarim.eksen.Location().Translated(yukari * gp_Vec(sarim.eksen.Location(), baslangic).Dot(yukari));
  const double yaricap = ayak.Distance(baslangic);
  if (yaricap < TOL) throw KovexHata("Profil eksenin üstünde: helis için profil eksenden uzakta olmalı");

  // The cylinder's parameters are the angle and the height, both 0 at `baslangic`.
  const Handle(Geom_Surface) silindir =
      new Geom_CylindricalSurface(gp_Ax3(ayak, yukari, gp_Vec(ayak, baslangic)), yaricap);
  const Vec2 bir_tur{(sarim.sol ? -2 : 2) * std::numbers::pi, sarim.adim};
  const Handle(Geom2d_Curve) dogru = new Geom2d_Line(gp::Origin2d(), gp_Dir2d(bir_tur.x, bir_tur.y));

  const int kenar_sayisi = num::ceil_int(sarim.tur / KENAR_BASINA_TUR);
  const double kenar_boyu = bir_tur.length() * sarim.tur / kenar_sayisi;
  BRepBuilderAPI_MakeWire kurucu;
  for (int sira = 0; sira < kenar_sayisi; ++sira) {
    const TopoDS_Edge kenar = BRepBuilderAPI_MakeEdge(dogru, silindir, kenar_boyu * sira, kenar_boyu * (sira + 1));
    BRepLib::BuildCurves3d(kenar);
    kurucu.Add(kenar);
  }
  return kurucu.Wire();
}

/// A profile that reaches one pitch along the axis runs into its next turn, and one on both sides of the axis into
/// itself: the kernel sweeps either into a solid that it finds valid, whose volume counts the overlap twice.
void sarilabilir_mi(const TopoDS_Face& yuz, const Sarim& sarim, const gp_Dir& duzlem_normali) {
  // In the axis's frame, z runs along the axis and x across it within the sketch.
  gp_Trsf eksene;
  eksene.SetTransformation(
      gp_Ax3(sarim.eksen.Location(), sarim.eksen.Direction(), sarim.eksen.Direction().Crossed(duzlem_normali)));
  double x_alt = 0, y_alt = 0, z_alt = 0, x_ust = 0, y_ust = 0, z_ust = 0;
  eniyi_kutu(donustur(yuz, eksene)).Get(x_alt, y_alt, z_alt, x_ust, y_ust, z_ust);
  if (x_alt < -TOL && x_ust > TOL) throw KovexHata("Profil eksenin üstünde: helis için profil eksenden uzakta olmalı");
  if (z_ust - z_alt >= sarim.adim - TOL) {
    throw KovexHata("Helis oluşturulamadı: profil eksen boyunca {:g} mm, adımdan ({:g} mm) kısa olmalı",
                    num::round(z_ust - z_alt, 3), sarim.adim);
  }
}

TopoDS_Shape sar(const TopoDS_Face& yuz, const Sarim& sarim) {
  BRepOffsetAPI_MakePipeShell boru(helis_teli(sarim, agirlik_merkezi(yuz)));
  boru.SetMode(sarim.eksen.Direction());
  const TopoDS_Shape sarilan = boru_katisi(boru, BRepTools::OuterWire(yuz));
  if (sarilan.IsNull()) {
    throw KovexHata(
        "Helis oluşturulamadı: profil kendi turuna çarpıyor olabilir (adımı büyütün ya da profili küçültün)");
  }
  const TopoDS_Shape kati = disa_donuk(sarilan);
  if (kati.IsNull()) throw KovexHata("Helis oluşturulamadı");
  return kati;
}

}  // namespace

TopoDS_Shape helis(const TopoDS_Shape& govde, Deger oz, const Eskizler& eskizler, Baglam& o) {
  const Deger eskiz = eskizler.gerekli(oz["eskiz"], "Helisin profil çizimi bulunamadı");
  const double adim = oz.dolu("adim").sayi(0);
  const double yukseklik = oz.dolu("yukseklik").sayi(0);
  if (adim <= TOL || yukseklik <= TOL) throw KovexHata("Adım ve yükseklik sıfırdan büyük olmalı");
  if (yukseklik / adim > EN_COK_TUR) throw KovexHata("Tur sayısı çok fazla (en çok {})", EN_COK_TUR);

  const EskizEkseni eksen = eksen_coz(eskiz, oz["eksen"], HELIS_EKSENI, EksiSira::sondan);
  const ProfilYuzleri profil = profil_yuzleri(eskiz, eksen.cizgi);
  Sarim sarim{.eksen = eksen.uzayda(profil.duzlem), .adim = adim, .tur = yukseklik / adim, .sol = oz.bayrak("sol")};
  if (oz["yon"].tam(1) == -1) sarim.eksen.Reverse();

  Sekiller araclar;
  for (const TopoDS_Face& yuz : profil.yuzler) {
    sarilabilir_mi(yuz, sarim, profil.duzlem.n());
    araclar.push_back(sar(yuz, sarim));
  }
  return uygula(govde, araclar, islem_oku(oz), oz, o);
}

}  // namespace morvel::kovexcore
