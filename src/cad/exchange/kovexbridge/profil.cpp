// Bars of constant section: the body is framed on its longest axis, sliced 1 mm thick at several stations, and its
// section told by where the middle slice holds material.
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Circ.hxx>
#include <gp_Cylinder.hxx>
#include <nlohmann/json.hpp>
#include <numbers>

#include <BRep_Builder.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <span>

#include "base/number.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/exchange/kovexbridge/yuzler.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "model/haddeli/haddeli.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbridge {
namespace {

constexpr double DILIM = 1.0;        // mm, the thickness of a slice whose volume is a section's area
constexpr double BOY_ORANI = 2.5;    // a bar is at least this many times longer than it is wide
constexpr double EN_INCE = 0.5;      // mm
constexpr double ESIT_KESIT = 0.02;  // slices within 2 % of each other are one section
constexpr int EN_AZ_ISTASYON = 4;    // of the seven, when holes break the section
constexpr double SIKLIK_ALT = 0.75;  // volume over section times length
constexpr double SIKLIK_UST = 1.03;
constexpr double SINIF_TOLERANSI = 0.0001;   // mm
constexpr double EN_INCE_KUTU_CIDARI = 0.3;  // mm
/// A bar of constant section that is no stock section: an extrusion of its own outline.
constexpr std::string_view OZEL_PROFIL = "Profil";

struct Kutu {
  gp_XYZ alt;
  gp_XYZ ust;
};

Kutu kutu(const TopoDS_Shape& sekil) {
  Bnd_Box sinir;
  sinir.SetGap(0.0);
  BRepBndLib::AddOptimal(sekil, sinir, false, false);
  return {sinir.CornerMin().XYZ(), sinir.CornerMax().XYZ()};
}

struct Dilim {
  double alan = 0;
  TopoDS_Shape sekil;
};

/// The working state of one recognition.
class Tanima {
 public:
  Tanima(const TopoDS_Shape& kati, const gp_Pnt& merkez) : kati_(kati), merkez_(merkez) {}

  TopoDS_Shape yerel(const gp_Vec& z, const gp_Vec& x) const {
    gp_Trsf donusum;
    donusum.SetTransformation(gp_Ax3(merkez_, gp_Dir(z), gp_Dir(x)));
    return BRepBuilderAPI_Transform(kati_, donusum, true).Shape();
  }

  /// The slices at the heights, cut at once where they lie apart, as the kernel then meets the whole solid once; each
  /// piece of the cut goes to the slice that holds its centre of mass. Where the kernel fails so, one at a time; no
  /// value when it reports that it could not intersect one.
  static std::optional<std::vector<Dilim>> dilimler(const TopoDS_Shape& govde, double buyuk,
                                                    std::span<const double> z) {
    std::vector<double> sirali(z.begin(), z.end());
    std::ranges::sort(sirali);
    const bool ayri =
        std::ranges::adjacent_find(sirali, [](double a, double b) { return b - a <= 2 * DILIM; }) == sirali.end();
    std::vector<Dilim> sonuc;
    const auto birer_birer = [&]() -> std::optional<std::vector<Dilim>> {
      sonuc.clear();
      for (const double h : z) {
        std::optional<Dilim> d = dilim(govde, buyuk, h);
        if (!d) return std::nullopt;
        sonuc.push_back(std::move(*d));
      }
      return sonuc;
    };
    if (!ayri) return birer_birer();
    TopTools_ListOfShape nesneler;
    nesneler.Append(govde);
    TopTools_ListOfShape araclar;
    for (const double h : z) araclar.Append(dilim_kutusu(buyuk, h));
    BRepAlgoAPI_Common ortak;
    ortak.SetArguments(nesneler);
    ortak.SetTools(araclar);
    ortak.Build();
    if (!ortak.IsDone()) return birer_birer();
    BRep_Builder yapici;
    sonuc.resize(z.size());
    for (Dilim& d : sonuc) {
      TopoDS_Compound bos;
      yapici.MakeCompound(bos);
      d.sekil = bos;
    }
    for (const TopoDS_Shape& kati : kovexbase::katilar(ortak.Shape())) {
      const GProp_GProps ozellik = kovexbase::hacim_ozellikleri(kati);
      const double orta = ozellik.CentreOfMass().Z();
      const auto en_yakin = std::ranges::min_element(z, {}, [&](double h) { return std::abs(h - orta); });
      Dilim& d = sonuc[static_cast<std::size_t>(en_yakin - z.begin())];
      yapici.Add(d.sekil, kati);
      d.alan += std::abs(ozellik.Mass());
    }
    return sonuc;
  }

  static TopoDS_Shape dilim_kutusu(double buyuk, double z) {
    return BRepPrimAPI_MakeBox(gp_Pnt(-buyuk, -buyuk, z - DILIM / 2), gp_Pnt(buyuk, buyuk, z + DILIM / 2)).Shape();
  }

  /// No value when the kernel reports that it could not intersect.
  static std::optional<Dilim> dilim(const TopoDS_Shape& govde, double buyuk, double z) {
    const TopoDS_Shape kutu =
        BRepPrimAPI_MakeBox(gp_Pnt(-buyuk, -buyuk, z - DILIM / 2), gp_Pnt(buyuk, buyuk, z + DILIM / 2));
    BRepAlgoAPI_Common ortak(govde, kutu);
    if (!ortak.IsDone()) return std::nullopt;
    return Dilim{kovexbase::hacim(ortak.Shape()), ortak.Shape()};
  }

 private:
  const TopoDS_Shape& kati_;
  gp_Pnt merkez_;
};

/// Whether a plane face's normal stands across the bar axis.
bool yan_yuz(const gp_Dir& normal, const gp_Vec& z) { return std::abs(gp_Vec(normal).Dot(z)) <= 0.001; }

gp_Vec bar_ekseni(const Tanima& tanima, const KatiOlculeri& olculer, const std::array<gp_Vec, 3>& eksenler,
                  std::size_t& secilen) {
  double en_uzun = -1;
  for (std::size_t i = 0; i < 3; ++i) {
    const Kutu k = kutu(tanima.yerel(eksenler[i], eksenler[(i + 1) % 3]));
    if (k.ust.Z() - k.alt.Z() > en_uzun) {
      en_uzun = k.ust.Z() - k.alt.Z();
      secilen = i;
    }
  }
  gp_Vec z = eksenler[secilen];
  // The plane faces of a section with uneven flanges show its axis better than its inertia does.
  const std::vector<gp_Vec> yanlar = yan_yuz_normalleri(olculer.duzlemler());
  if (yanlar.empty()) return z;
  const auto dik = std::find_if(yanlar.begin() + 1, yanlar.end(),
                                [&](const gp_Vec& n) { return std::abs(n.Dot(yanlar.front())) < 0.2; });
  if (dik == yanlar.end()) return z;
  gp_Vec c = yanlar.front().Crossed(*dik);
  if (c.Magnitude() > 1e-6) c.Normalize();
  const double uyum = std::abs(c.Dot(z.Normalized()));
  if (uyum > 0.9 && uyum < 0.99999) z = c;
  return z;
}

gp_Vec kesit_x_yonu(const std::vector<DuzlemYuzu>& duzlemler, const gp_Vec& z, const gp_Vec& yedek) {
  double en_buyuk = 0;
  std::optional<gp_Vec> x;
  for (const DuzlemYuzu& yuz : duzlemler) {
    const gp_Dir d = yuz.duzlem.Axis().Direction();
    if (!yan_yuz(d, z) || yuz.alan <= en_buyuk) continue;
    en_buyuk = yuz.alan;
    x = gp_Vec(d);
  }
  return x.value_or(yedek);
}

std::string kesit_metni(std::initializer_list<double> olculer) {
  std::string metin;
  for (const double deger : olculer) metin += (metin.empty() ? "" : "x") + olcu(deger);
  return metin;
}

/// A round tube's diameter and wall: tubes are sold by sizes to the tenth (Ø42.4 × 2.6, Ø48.3 × 3.2), which the
/// snap to a half millimetre of other sections would rename to sizes nobody sells, and apart from the same tube read
/// from its faces. Both come exactly from the section's box and area, so no snap is needed.
std::string boru_metni(double cap, double et) {
  constexpr int BASAMAK = 2;
  return num::general(num::round(cap, BASAMAK)) + "x" + num::general(num::round(et, BASAMAK));
}

/// The wall of a box section as it stands at the middle of the side at the section's left: where material ends going
/// in from the outside. Read from the area instead, the wall of a section with round corners (EN 10219) comes out
/// thinner than it is, as 2.8 for a 40 × 40 × 3.
template <class Dolu>
double olculen_cidar(Dolu&& dolu, double disi, double ortasi, double y) {
  constexpr int ADIM = 40;
  double ic = disi, bos = ortasi;  // Material at the one, none at the other.
  for (int i = 0; i < ADIM; ++i) {
    const double orta = (ic + bos) / 2;
    (dolu(orta, y) ? ic : bos) = orta;
  }
  return (ic + bos) / 2;
}

/// The section that stands for the bar, and the height `orta` at which it was cut.
struct Temsilci {
  double alan = 0;
  double orta = 0;
  TopoDS_Shape sekil;
};

/// Three slices, or seven when a hole or a notch breaks the section somewhere. `orta` is the middle of the bar.
std::optional<Temsilci> temsilci_kesit(const TopoDS_Shape& govde, double buyuk, double orta, double L) {
  double alan = 0;
  TopoDS_Shape temsilci;
  std::vector<std::pair<double, Dilim>> uclu;
  constexpr std::array<double, 3> UCLU = {-0.25, 0.0, 0.25};
  const std::array<double, 3> yukseklikler = {orta + UCLU[0] * L, orta + UCLU[1] * L, orta + UCLU[2] * L};
  const std::optional<std::vector<Dilim>> dilimler = Tanima::dilimler(govde, buyuk, yukseklikler);
  if (!dilimler) return std::nullopt;
  for (std::size_t i = 0; i < UCLU.size(); ++i) {
    if ((*dilimler)[i].alan < 1e-6) return std::nullopt;
    uclu.emplace_back(UCLU[i], (*dilimler)[i]);
  }
  alan = uclu[1].second.alan;
  temsilci = uclu[1].second.sekil;
  const bool sabit =
      std::ranges::all_of(uclu, [&](const auto& d) { return std::abs(d.second.alan - alan) <= ESIT_KESIT * alan; });
  if (!sabit) {
    // The three slices made are three of the seven; the other four are cut at once.
    constexpr std::array<double, 4> DORTLU = {-0.4, -0.12, 0.12, 0.4};
    std::array<double, 4> ek_yukseklikler{};
    for (std::size_t i = 0; i < DORTLU.size(); ++i) ek_yukseklikler[i] = orta + DORTLU[i] * L;
    std::optional<std::vector<Dilim>> ek = Tanima::dilimler(govde, buyuk, ek_yukseklikler);
    if (!ek) return std::nullopt;
    std::vector<std::pair<double, Dilim>> yedili;
    for (std::size_t i = 0; i < DORTLU.size(); ++i) {
      if ((*ek)[i].alan < 1e-6) return std::nullopt;
      yedili.emplace_back(DORTLU[i], std::move((*ek)[i]));
    }
    for (auto& d : uclu) yedili.push_back(std::move(d));
    std::ranges::stable_sort(yedili, {}, [](const auto& d) { return d.first; });
    alan = std::ranges::max(yedili, {}, [](const auto& d) { return d.second.alan; }).second.alan;
    const std::pair<double, Dilim>* secilen_dilim = nullptr;
    int tam = 0;
    for (const auto& istasyon : yedili) {
      if (std::abs(istasyon.second.alan - alan) > ESIT_KESIT * alan) continue;
      ++tam;
      if (!secilen_dilim || std::abs(istasyon.first) < std::abs(secilen_dilim->first)) secilen_dilim = &istasyon;
    }
    if (tam < EN_AZ_ISTASYON) return std::nullopt;
    orta += secilen_dilim->first * L;
    temsilci = secilen_dilim->second.sekil;
  }
  return Temsilci{.alan = alan, .orta = orta, .sekil = temsilci};
}

struct KesitTuru {
  std::string tur;
  std::string olculer;
  bool tablodan = false;  ///< A rolled section of the size tables, whose designation is its size.
};

/// A channel or an I section that measures a size of the tables is bought by its designation, as lists name it
/// ("Profil UPN 100"): its web and flanges are not of one thickness, which its figures would average.
std::optional<KesitTuru> tablodaki(haddeli::Bicim bicim, double H, double B, double alan) {
  const haddeli::Kesit* kesit = haddeli::olculen(bicim, H, B, alan);
  if (!kesit) return std::nullopt;
  return KesitTuru{.tur = std::string(OZEL_PROFIL), .olculer = kesit->ad, .tablodan = true};
}

/// The outline of a section, from the sides of its slice: where its plane sides lie across X and across Y, and the
/// axes and radii of its round ones. `bilinmeyen` where a side is a free form, whose outline is not read here.
struct KesitHatti {
  std::vector<double> x_duzlemleri;
  std::vector<double> y_duzlemleri;
  bool egik_duzlem = false;  ///< A plane side that faces neither X nor Y.
  std::vector<gp_Circ> daireler;
  bool bilinmeyen = false;
  double tol = 0;

  /// A round tube's: two circles about one centre, and nothing else.
  bool iki_daire() const {
    if (!x_duzlemleri.empty() || !y_duzlemleri.empty() || egik_duzlem || daireler.empty()) return false;
    std::vector<double> yaricaplar;
    for (const gp_Circ& daire : daireler) {
      if (daire.Location().Distance(daireler.front().Location()) > tol) return false;
      yaricaplar.push_back(daire.Radius());
    }
    return ayri_degerler(yaricaplar) <= 2;
  }

  /// A box section's: four sides across X and four across Y, its outer and its inner faces, with rounds between.
  bool kutu() const { return !egik_duzlem && ayri_degerler(x_duzlemleri) <= 4 && ayri_degerler(y_duzlemleri) <= 4; }

 private:
  std::size_t ayri_degerler(std::vector<double> degerler) const {
    std::ranges::sort(degerler);
    std::size_t sayi = 0;
    for (std::size_t i = 0; i < degerler.size(); ++i) sayi += i == 0 || degerler[i] - degerler[i - 1] > tol;
    return sayi;
  }
};

/// The sides of a slice across the bar, whose axis is Z: its faces but the two that cut it.
KesitHatti kesit_hatti(const TopoDS_Shape& dilim, double tol) {
  KesitHatti hat{.tol = tol};
  for (TopExp_Explorer gezgin(dilim, TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    const BRepAdaptor_Surface yuzey(TopoDS::Face(gezgin.Current()), false);
    if (yuzey.GetType() == GeomAbs_Plane) {
      const gp_Pln duzlem = yuzey.Plane();
      const gp_Dir n = duzlem.Axis().Direction();
      if (n.IsParallel(gp::DZ(), Precision::Angular())) continue;
      if (n.IsParallel(gp::DX(), Precision::Angular())) {
        hat.x_duzlemleri.push_back(duzlem.Location().X());
      } else if (n.IsParallel(gp::DY(), Precision::Angular())) {
        hat.y_duzlemleri.push_back(duzlem.Location().Y());
      } else {
        hat.egik_duzlem = true;
      }
    } else if (yuzey.GetType() == GeomAbs_Cylinder &&
               yuzey.Cylinder().Axis().Direction().IsParallel(gp::DZ(), Precision::Angular())) {
      const gp_Cylinder silindir = yuzey.Cylinder();
      const gp_Pnt merkez = silindir.Location();
      hat.daireler.emplace_back(gp_Ax2(gp_Pnt(merkez.X(), merkez.Y(), 0), gp::DZ()), silindir.Radius());
    } else {
      hat.bilinmeyen = true;
    }
  }
  return hat;
}

/// Whether a slice across the bar, whose axis is Z, is a sheet's section bent about its own radii: a strip of one wall,
/// every side of it one wall from its other skin (a plane from a plane, a round from a round about the same axis) but
/// its two ends. An extrusion of its own outline has walls of several thicknesses and rounds with no partner.
bool bukulmus_sac_kesiti(const TopoDS_Shape& dilim, double alan, double tol) {
  // The slice is DILIM thick, so its sides' area is its outline's length.
  struct Kenar {
    bool daire = false;
    gp_XY yon;         ///< A plane's normal, or a round's centre.
    double konum = 0;  ///< A plane's offset along its normal, or a round's radius.
  };
  std::vector<Kenar> kenarlar;
  double cevre = 0;
  for (TopExp_Explorer gezgin(dilim, TopAbs_FACE); gezgin.More(); gezgin.Next()) {
    const TopoDS_Face& yuz = TopoDS::Face(gezgin.Current());
    const BRepAdaptor_Surface yuzey(yuz, false);
    if (yuzey.GetType() == GeomAbs_Plane) {
      const gp_Dir n = yuzey.Plane().Axis().Direction();
      if (n.IsParallel(gp::DZ(), Precision::Angular())) continue;
      if (std::abs(n.Z()) > Precision::Angular()) return false;
      const gp_Pnt yer = yuzey.Plane().Location();
      kenarlar.push_back({.yon = gp_XY(n.X(), n.Y()), .konum = n.X() * yer.X() + n.Y() * yer.Y()});
    } else if (yuzey.GetType() == GeomAbs_Cylinder &&
               yuzey.Cylinder().Axis().Direction().IsParallel(gp::DZ(), Precision::Angular())) {
      const gp_Pnt merkez = yuzey.Cylinder().Location();
      kenarlar.push_back({.daire = true, .yon = gp_XY(merkez.X(), merkez.Y()), .konum = yuzey.Cylinder().Radius()});
    } else {
      return false;
    }
    cevre += kovexbase::yuzey_alani(yuz) / DILIM;
  }
  // A strip of wall t and middle length l: area l t, outline 2 l + 2 t.
  const double D = cevre * cevre / 4 - 4 * alan;
  if (D < 0) return false;
  const double t = (cevre / 2 - std::sqrt(D)) / 2;
  if (t <= 0) return false;
  const double pay = std::max(tol, 0.01 * t);
  const auto eslesir = [&](const Kenar& a, const Kenar& b) {
    if (a.daire != b.daire) return false;
    if (a.daire) return (a.yon - b.yon).Modulus() <= pay && std::abs(std::abs(a.konum - b.konum) - t) <= pay;
    const double cos = a.yon.Dot(b.yon);
    return std::abs(std::abs(cos) - 1) <= Precision::Angular() &&
           std::abs(std::abs(a.konum - cos * b.konum) - t) <= pay;
  };
  int yalniz = 0;
  for (const Kenar& kenar : kenarlar) {
    if (std::ranges::none_of(kenarlar, [&](const Kenar& diger) { return &diger != &kenar && eslesir(kenar, diger); }))
      ++yalniz;
  }
  return yalniz <= 2;
}

/// The kind and sizes of a section, told by which of its middle and its four sides hold material.
std::optional<KesitTuru> kesit_turu(const TopoDS_Shape& govde, double alan, double orta, const TopoDS_Shape& temsilci,
                                    double tol) {
  const Kutu kesit = kutu(temsilci);
  const double w = kesit.ust.X() - kesit.alt.X();
  const double h = kesit.ust.Y() - kesit.alt.Y();
  const double cx = (kesit.alt.X() + kesit.ust.X()) / 2;
  const double cy = (kesit.alt.Y() + kesit.ust.Y()) / 2;
  const double e = std::max(0.02 * std::min(w, h), 0.15);
  const double S = std::max(w, h);
  const double s = std::min(w, h);

  BRepClass3d_SolidClassifier sinifla(govde);
  const auto dolu = [&](double px, double py) {
    sinifla.Perform(gp_Pnt(px, py, orta), SINIF_TOLERANSI);
    return sinifla.State() == TopAbs_IN;
  };
  const bool C = dolu(cx, cy);
  const bool sol = dolu(kesit.alt.X() + e, cy);
  const bool sag = dolu(kesit.ust.X() - e, cy);
  const bool alt = dolu(cx, kesit.alt.Y() + e);
  const bool ust = dolu(cx, kesit.ust.Y() - e);
  const int n = sol + sag + alt + ust;

  std::string tur;
  std::string olculer;
  if (C && n == 4) {
    if (alan >= 0.97 * w * h) {
      tur = "Lama", olculer = kesit_metni({S, s});
    } else if (std::abs(w - h) < 0.02 * w && std::abs(alan - std::numbers::pi / 4 * w * h) < 0.03 * alan) {
      tur = "Yuvarlak çubuk", olculer = kesit_metni({w});
    } else {
      return std::nullopt;
    }
  } else if (!C && n == 4) {
    // Hollow: a round tube or a box section where its outline is one, else an extrusion of its own outline, as a
    // T-slot profile with two slots in each side is, named by its box.
    const KesitHatti hat = kesit_hatti(temsilci, tol);
    const double D = (w + h) * (w + h) - 4 * alan;
    const double t = D >= 0 ? ((w + h) - std::sqrt(D)) / 4 : 0;
    const double D2 = w * w - 4 * alan / std::numbers::pi;
    const std::optional<double> tb = D2 >= 0 ? std::optional((w - std::sqrt(D2)) / 2) : std::nullopt;
    const double r = tb ? (w - *tb) / 2 : 0;
    // A round tube's box holds no material at its corners, which a square extrusion's does.
    const bool koseler_bos = !dolu(kesit.alt.X() + e, kesit.alt.Y() + e) &&
                             !dolu(kesit.ust.X() - e, kesit.alt.Y() + e) &&
                             !dolu(kesit.alt.X() + e, kesit.ust.Y() - e) && !dolu(kesit.ust.X() - e, kesit.ust.Y() - e);
    // A box section of wall `t` holds nothing within its walls but the rounds of its inner corners, which reach no
    // further in than twice its wall; an extrusion of its own has a core and webs there.
    const auto bosluk_kutu = [&](double et) {
      constexpr int ADIM = 5;
      const double ic = 2 * et + e;
      const double x0 = kesit.alt.X() + ic, x1 = kesit.ust.X() - ic;
      const double y0 = kesit.alt.Y() + ic, y1 = kesit.ust.Y() - ic;
      if (!(x1 > x0 && y1 > y0)) return false;
      for (int i = 0; i < ADIM; ++i) {
        for (int j = 0; j < ADIM; ++j) {
          if (dolu(x0 + (x1 - x0) * i / (ADIM - 1), y0 + (y1 - y0) * j / (ADIM - 1))) return false;
        }
      }
      return true;
    };
    const bool yuvarlak = tb && *tb != 0 && std::abs(w - h) < 0.02 * w && koseler_bos &&
                          dolu(cx + r * std::sqrt(0.5), cy + r * std::sqrt(0.5));
    if (yuvarlak && (hat.bilinmeyen || hat.iki_daire())) {
      tur = "Boru", olculer = boru_metni(w, *tb);
    } else if (hat.bilinmeyen ? !(D >= 0 && bosluk_kutu(t)) : !hat.kutu()) {
      // An outline with a side of free form is not read: it is a box section only where all within its walls is
      // hollow, and else named by its box, as no section that the reader knows.
      tur = OZEL_PROFIL, olculer = kesit_metni({S, s});
    } else if (D >= 0 && t > EN_INCE_KUTU_CIDARI) {
      tur = "Kutu profil",
      olculer = kesit_metni({S, s, olculen_cidar(dolu, kesit.alt.X() + e, cx, cy) - kesit.alt.X()});
    } else {
      return std::nullopt;
    }
  } else if (!C && n == 2 && (sol || sag) && (alt || ust)) {
    const double D = (w + h) * (w + h) - 4 * alan;
    if (D < 0) return std::nullopt;
    tur = "Köşebent", olculer = kesit_metni({S, s, ((w + h) - std::sqrt(D)) / 2});
  } else if (!C && n == 3) {
    const auto [H, B] = sol != sag ? std::pair(h, w) : std::pair(w, h);
    const double D = (H + 2 * B) * (H + 2 * B) - 8 * alan;
    if (D < 0) return std::nullopt;
    if (auto tablo = tablodaki(haddeli::Bicim::kanal, H, B, alan)) return tablo;
    tur = "U profil", olculer = kesit_metni({H, B, ((H + 2 * B) - std::sqrt(D)) / 4});
  } else if (C && n == 2 && ((sol && sag) || (alt && ust))) {
    const auto [H, B] = sol && sag ? std::pair(w, h) : std::pair(h, w);
    if (auto tablo = tablodaki(haddeli::Bicim::i, H, B, alan)) return tablo;
    tur = "I profil", olculer = kesit_metni({H, B});
  } else if (!C && !kesit_hatti(temsilci, tol).bilinmeyen && !bukulmus_sac_kesiti(temsilci, alan, tol)) {
    // Hollow, with slots where a stock section's sides would be, as a T-slot extrusion with one in each side, or an
    // open extrusion of its own outline. A sheet bent about its own radius has an empty middle too, and is none.
    tur = OZEL_PROFIL, olculer = kesit_metni({S, s});
  } else {
    return std::nullopt;
  }
  return KesitTuru{.tur = tur, .olculer = olculer};
}

}  // namespace

std::string olcu(double mm) {
  const double iki_kat = 2 * mm;
  const double yarim = static_cast<double>(num::round_int64(iki_kat));
  return num::general(std::abs(iki_kat - yarim) < 0.3 ? yarim / 2 : num::round(mm, 1));
}

bool stok_kesiti(const ProfilKaydi& profil) { return profil.tur != OZEL_PROFIL || haddeli::bul(profil.kesit); }

void to_json(Json& json, const ProfilKaydi& profil) {
  json = {{"tur", profil.tur}, {"kesit", profil.kesit}, {"boy", profil.boy}, {"kg_m", profil.kg_m}, {"ad", profil.ad}};
}

namespace {

/// The bar whose axis is `z`, framed about its centre of mass `tanima` with the section's X along its largest side
/// face, or along `yedek` where it has none.
std::optional<ProfilKaydi> eksenle_tani(const KatiOlculeri& olculer, const Tanima& tanima, const gp_Vec& z,
                                        const gp_Vec& yedek, double v, double yogunluk_kg_dm3) {
  const TopoDS_Shape& kati = olculer.kati();
  const gp_Vec x = kesit_x_yonu(olculer.duzlemler(), z, yedek);
  const TopoDS_Shape govde = tanima.yerel(z, x);
  const Kutu kaba = kutu(govde);
  const double L = kaba.ust.Z() - kaba.alt.Z();
  const double ex = kaba.ust.X() - kaba.alt.X();
  const double ey = kaba.ust.Y() - kaba.alt.Y();
  if (L < BOY_ORANI * std::max(ex, ey) || std::min(ex, ey) < EN_INCE) return std::nullopt;
  const double buyuk = 4 * std::max(ex, ey) + 10;

  const auto kesit = temsilci_kesit(govde, buyuk, (kaba.alt.Z() + kaba.ust.Z()) / 2, L);
  if (!kesit) return std::nullopt;
  const double siklik = v / (kesit->alan * L);
  if (siklik < SIKLIK_ALT || siklik > SIKLIK_UST) return std::nullopt;

  const auto tur = kesit_turu(govde, kesit->alan, kesit->orta, kesit->sekil, kati_toleransi(kati));
  if (!tur) return std::nullopt;
  return ProfilKaydi{.tur = tur->tur,
                     .kesit = tur->olculer,
                     .boy = num::round(L, 1),
                     .kg_m = num::round(kesit->alan * yogunluk_kg_dm3 / kalite::DM3_BASINA_MM3 * 1000, 3),
                     .ad = tur->tur + " " + tur->olculer + (tur->tablodan ? "" : " mm")};
}

}  // namespace

std::optional<ProfilKaydi> profil_tani(const TopoDS_Shape& kati, double yogunluk_kg_dm3) {
  return profil_tani(KatiOlculeri(kati), yogunluk_kg_dm3);
}

std::optional<ProfilKaydi> profil_tani(const KatiOlculeri& olculer, double yogunluk_kg_dm3) {
  const GProp_GProps& ozellikler = olculer.hacim_ozellikleri();
  const double v = std::abs(ozellikler.Mass());
  if (v < EN_AZ_CUBUK_HACMI) return std::nullopt;

  const Tanima tanima(olculer.kati(), ozellikler.CentreOfMass());
  const GProp_PrincipalProps asal = ozellikler.PrincipalProperties();
  const std::array<gp_Vec, 3> eksenler{asal.FirstAxisOfInertia(), asal.SecondAxisOfInertia(),
                                       asal.ThirdAxisOfInertia()};
  std::size_t secilen = 0;
  const gp_Vec z = bar_ekseni(tanima, olculer, eksenler, secilen);
  return eksenle_tani(olculer, tanima, z, eksenler[(secilen + 1) % 3], v, yogunluk_kg_dm3);
}

std::optional<ProfilKaydi> profil_tani(const TopoDS_Shape& kati, double yogunluk_kg_dm3, const gp_Dir& eksen) {
  return profil_tani(KatiOlculeri(kati), yogunluk_kg_dm3, eksen);
}

std::optional<ProfilKaydi> profil_tani(const KatiOlculeri& olculer, double yogunluk_kg_dm3, const gp_Dir& eksen) {
  const GProp_GProps& ozellikler = olculer.hacim_ozellikleri();
  const double v = std::abs(ozellikler.Mass());
  if (v < EN_AZ_CUBUK_HACMI) return std::nullopt;
  const gp_Ax3 cerceve(gp::Origin(), eksen);
  return eksenle_tani(olculer, Tanima(olculer.kati(), ozellikler.CentreOfMass()), gp_Vec(eksen),
                      gp_Vec(cerceve.XDirection()), v, yogunluk_kg_dm3);
}

}  // namespace morvel::kovexbridge
