// Welded frames told from their solid alone, as a STEP file brings them without the records of their members. A member
// is a straight bar of constant section: its side edges run along its length, and the prism of its section between
// its two ends holds its steel. A solid is a frame only where two or more members hold all of its steel, each with
// every cross-section along it the same within the file's tolerance.
#include <fmt/format.h>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <gp_Ax3.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Mat.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <map>
#include <numbers>
#include <numeric>

#include "base/number.h"
#include "cad/exchange/kovexbridge/iskelet_aday.h"
#include "cad/exchange/kovexbridge/iskelet_kesit.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/exchange/kovexbridge/yuzler.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbridge {
namespace {

using namespace iskelet;

constexpr double BOY_ORANI = 2.5;  // a bar is at least this many times longer than its section is wide
constexpr double BOY_PAYI = 0.05;  // mm, how far the length that profile recognition measures may be from the prism's
/// The fewest sides' ridges that pass the middle of a member: a section is settled by three corners at least, a flat
/// bar shows four, a round one its seam and the turns of its side.
constexpr std::size_t EN_AZ_SIRT = 3;
/// rad, how far a cylinder's axis may turn from a direction and still be looked at along it: ten times the kernel's
/// angular precision, by which its sides are taken, so that none is passed over.
constexpr double ACI_PAYI = 1e-11;
/// Where the full section of a member is cut, as fractions of its length about its middle.
constexpr std::array<double, 7> ISTASYONLAR = {-0.4, -0.25, -0.12, 0.0, 0.12, 0.25, 0.4};
constexpr double DILIM = 1.0;  // mm, the thickness of a slice whose volume is a section's area
constexpr int ACI_BASAMAGI = 1;

/// One end cut of a member: the plane z = c.X x + c.Y y + c.Z, where it meets the member's sides nearest and
/// farthest from its middle, and how far it turns from square in degrees.
struct Uc {
  double kisa = 0;
  double uzun = 0;
  double aci = 0;
  gp_XYZ c;
};

/// The plane through the three ridge ends; none where they are on one line.
std::optional<gp_XYZ> duzlem(const std::array<gp_XYZ, 3>& p) {
  const gp_Mat a(p[0].X(), p[0].Y(), 1, p[1].X(), p[1].Y(), 1, p[2].X(), p[2].Y(), 1);
  if (std::abs(a.Determinant()) <= Precision::Confusion()) return std::nullopt;
  return gp_XYZ(p[0].Z(), p[1].Z(), p[2].Z()).Multiplied(a.Inverted());
}

/// The end cut at the upper or the lower end: the plane through the most ridge ends within the tolerance, the
/// nearer to the middle of two that hold as many. A ridge that runs on along the flush side of the member beyond,
/// or stops short under a weld, leaves the plane; where the ends settle no plane, as the two seams of a round tube
/// cannot, the cut is square at the farthest end.
Uc uc_kesimi(const std::vector<Sirt>& sirtlar, bool ust, double tol) {
  std::vector<gp_XYZ> uclar;
  for (const Sirt& s : sirtlar) uclar.emplace_back(s.x, s.y, ust ? s.ust : s.alt);
  const double yon = ust ? 1 : -1;
  gp_XYZ en_iyi(0, 0, yon * std::ranges::max(uclar, {}, [&](const gp_XYZ& p) { return yon * p.Z(); }).Z());
  std::size_t en_cok = 0;
  const auto yukseklik = [](const gp_XYZ& c, const gp_XYZ& p) { return c.X() * p.X() + c.Y() * p.Y() + c.Z(); };
  for (std::size_t i = 0; i < uclar.size(); ++i) {
    for (std::size_t j = i + 1; j < uclar.size(); ++j) {
      for (std::size_t k = j + 1; k < uclar.size(); ++k) {
        const std::optional<gp_XYZ> c = duzlem({uclar[i], uclar[j], uclar[k]});
        if (!c) continue;
        const auto n = static_cast<std::size_t>(
            std::ranges::count_if(uclar, [&](const gp_XYZ& p) { return std::abs(yukseklik(*c, p) - p.Z()) <= tol; }));
        const double ic = yon * (yukseklik(*c, uclar[0]) - yukseklik(en_iyi, uclar[0]));
        if (n > en_cok || (n == en_cok && ic < 0)) en_iyi = *c, en_cok = n;
      }
    }
  }
  Uc uc{.kisa = yukseklik(en_iyi, uclar[0]), .uzun = yukseklik(en_iyi, uclar[0]), .c = en_iyi};
  for (const gp_XYZ& p : uclar) {
    const double z = yukseklik(en_iyi, p);
    uc.kisa = ust ? std::min(uc.kisa, z) : std::max(uc.kisa, z);
    uc.uzun = ust ? std::max(uc.uzun, z) : std::min(uc.uzun, z);
  }
  uc.aci = num::round(std::atan(std::hypot(en_iyi.X(), en_iyi.Y())) * 180 / std::numbers::pi, ACI_BASAMAGI);
  return uc;
}

/// Whether the ridge can be the longest side of a member: a member is no longer than the solid along its axis, nor the
/// box of its section wider either way than that length over BOY_ORANI, so the ridges of its other sides that pass its
/// middle lie within that width of it along X and along Y. Where fewer than EN_AZ_SIRT do, no section is asked of
/// the kernel.
bool uye_olabilir(const Sirt& ilk, const std::vector<Sirt>& sirt, double boy_siniri, double tol) {
  const double en_siniri = boy_siniri / BOY_ORANI + 2 * tol;
  const double orta = (ilk.alt + ilk.ust) / 2;
  std::size_t yakin = 0;
  for (const Sirt& s : sirt) {
    if (s.alindi || s.alt >= orta || s.ust <= orta) continue;
    if (std::max(std::abs(s.x - ilk.x), std::abs(s.y - ilk.y)) <= en_siniri && ++yakin >= EN_AZ_SIRT) return true;
  }
  return false;
}

/// The axes of the solid's cylinders.
std::vector<gp_Dir> silindir_eksenleri(const TopoDS_Shape& kati) {
  std::vector<gp_Dir> sonuc;
  for (const TopoDS_Face& yuz : kovexbase::yuzler(kati)) {
    const BRepAdaptor_Surface yuzey(yuz, false);
    if (yuzey.GetType() == GeomAbs_Cylinder) sonuc.push_back(yuzey.Cylinder().Axis().Direction());
  }
  return sonuc;
}

/// How far the box reaches along the direction, at least as far as what it holds.
double uzanim(const Bnd_Box& kutu, const gp_Dir& yon) {
  if (kutu.IsVoid()) return 0;
  const gp_Pnt a = kutu.CornerMin();
  const gp_Pnt b = kutu.CornerMax();
  return std::abs(b.X() - a.X()) * std::abs(yon.X()) + std::abs(b.Y() - a.Y()) * std::abs(yon.Y()) +
         std::abs(b.Z() - a.Z()) * std::abs(yon.Z());
}

/// Where a member's section is cut, as fractions of its longest ridge about its middle: the middle first, then further
/// out, since another member may meet it at any of them.
constexpr std::array<double, 7> KESIT_ISTASYONLARI = {0.0, -0.12, 0.12, -0.25, 0.25, -0.4, 0.4};

/// The outer outline of the section about a ridge, and whether a face that is no side crosses it.
struct Dis {
  Bnd_Box kutu;
  bool acik = false;

  double en() const {
    return std::max(kutu.CornerMax().X() - kutu.CornerMin().X(), kutu.CornerMax().Y() - kutu.CornerMin().Y());
  }
};

std::optional<Dis> dis_parca(const std::vector<KesitParcasi>& parcalar, const Sirt& ilk, double tol) {
  std::optional<Dis> dis;
  bool acik = false;
  for (const KesitParcasi& p : parcalar) {
    if (!kutuda(p.kutu, ilk.x, ilk.y, tol)) continue;
    acik = acik || !p.kapali;
    if (!dis || p.kutu.SquareExtent() > dis->kutu.SquareExtent()) dis = Dis{.kutu = p.kutu};
  }
  if (dis) dis->acik = acik;
  return dis;
}

/// The members along Z: each longest ridge not yet taken, with the ridges inside the outer outline of the section
/// that it bounds at its middle, or further out where another member meets it there. A piece shorter than a bar is the
/// end of another member, and no member; one wider than the solid is long over BOY_ORANI, or whose outline a face that
/// is no side crosses, is none either, and its end cuts are not looked for. Its ridges are taken all the same, as they
/// lie on that piece.
std::vector<Aday> eksendeki_uyeler(Kesici& kesici, std::vector<Sirt> sirt, double tol) {
  const double boy_siniri = kesici.boy() + BOY_PAYI + tol;
  std::vector<Aday> sonuc;
  for (Sirt& ilk : sirt) {
    if (ilk.alindi) continue;
    const bool olabilir = uye_olabilir(ilk, sirt, boy_siniri, tol);
    ilk.alindi = true;
    if (!olabilir) continue;
    // A member that another meets at its middle, as a crossbar meets a side, is cut where that one is not.
    std::optional<Dis> dis;
    double orta = 0;
    for (const double k : KESIT_ISTASYONLARI) {
      orta = (ilk.alt + ilk.ust) / 2 + k * (ilk.ust - ilk.alt);
      dis = dis_parca(kesici.parcalar(orta, ilk.x, ilk.y, boy_siniri / BOY_ORANI), ilk, tol);
      if (!dis || (!dis->acik && BOY_ORANI * dis->en() <= boy_siniri)) break;
    }
    if (!dis) continue;
    Aday aday;
    double z0, z1;
    dis->kutu.Get(aday.x0, aday.y0, z0, aday.x1, aday.y1, z1);
    // A side of the member runs past where it was cut; an edge of its outline that does not is where another member
    // meets it.
    aday.sirtlar.push_back(ilk);
    for (Sirt& s : sirt) {
      if (s.alindi || !kutuda(dis->kutu, s.x, s.y, tol) || s.ust <= ilk.alt + tol || s.alt >= ilk.ust - tol) continue;
      s.alindi = true;
      if (s.alt < orta && s.ust > orta) aday.sirtlar.push_back(s);
    }
    const double en = dis->en();
    if (dis->acik || BOY_ORANI * en > boy_siniri) continue;
    const Uc alt = uc_kesimi(aday.sirtlar, false, tol);
    const Uc ust = uc_kesimi(aday.sirtlar, true, tol);
    aday.alt = alt.uzun, aday.tam_alt = alt.kisa, aday.a1 = alt.aci, aday.alt_kesim = alt.c;
    aday.ust = ust.uzun, aday.tam_ust = ust.kisa, aday.a2 = ust.aci, aday.ust_kesim = ust.c;
    if (aday.ust - aday.alt >= BOY_ORANI * en && aday.tam_ust - aday.tam_alt > tol) sonuc.push_back(std::move(aday));
  }
  return sonuc;
}

std::optional<TopoDS_Shape> ortak(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  BRepAlgoAPI_Common islem(a, b);
  if (!islem.IsDone()) return std::nullopt;
  return islem.Shape();
}

/// Whether every face of the member that reaches between the heights stands along Z, as a prism's sides do: a section's
/// area changes with its height only where the outline's faces lean, so all sections there have one area.
bool prizma_boyunca(const TopoDS_Shape& uye, double alt, double ust) {
  for (const TopoDS_Face& yuz : kovexbase::yuzler(uye)) {
    Bnd_Box kutu;
    BRepBndLib::AddOptimal(yuz, kutu, false, false);
    if (kutu.IsVoid()) return false;
    if (kutu.CornerMax().Z() <= alt || kutu.CornerMin().Z() >= ust) continue;
    const BRepAdaptor_Surface yuzey(yuz, false);
    const auto boyunca = [](const gp_Dir& d) { return d.IsParallel(gp::DZ(), Precision::Angular()); };
    const bool yan =
        (yuzey.GetType() == GeomAbs_Plane && std::abs(yuzey.Plane().Axis().Direction().Z()) <= Precision::Angular()) ||
        (yuzey.GetType() == GeomAbs_Cylinder && boyunca(yuzey.Cylinder().Axis().Direction())) ||
        (yuzey.GetType() == GeomAbs_SurfaceOfExtrusion && boyunca(yuzey.Direction()));
    if (!yan) return false;
  }
  return true;
}

/// A member's section in mm², how far its area may be from that within the tolerance times its outline, and its
/// centre in the member's frame.
struct Kesit {
  double alan = 0;
  double pay = 0;
  double x = 0;
  double y = 0;
};

/// The member's section where every section between the ends of its ridges is the one at its middle: their areas
/// differ by no more than the tolerance times the section's outline. Where the member is a prism between its outer
/// stations, the section at its middle stands for all. None where one differs.
std::optional<Kesit> sabit_kesit(const TopoDS_Shape& uye, const Aday& aday, double tol) {
  const double L = aday.tam_ust - aday.tam_alt;
  const double t = std::min(DILIM, L / 10);
  const double orta = (aday.tam_alt + aday.tam_ust) / 2;
  const auto [en_alt, en_ust] = std::ranges::minmax(ISTASYONLAR);
  const bool prizma = prizma_boyunca(uye, orta + en_alt * L - t, orta + en_ust * L + t);
  std::optional<double> ilk_alan;
  double pay = 0;
  gp_Pnt merkez;
  for (const double k : ISTASYONLAR) {
    if (prizma && k != 0) continue;
    const double z = orta + k * L;
    const TopoDS_Shape dilim =
        BRepPrimAPI_MakeBox(gp_Pnt(aday.x0 - 1, aday.y0 - 1, z - t / 2), gp_Pnt(aday.x1 + 1, aday.y1 + 1, z + t / 2))
            .Shape();
    const std::optional<TopoDS_Shape> kesit = ortak(uye, dilim);
    if (!kesit) return std::nullopt;
    const double alan = kovexbase::hacim(*kesit) / t;
    if (alan <= 0) return std::nullopt;
    if (!ilk_alan) {
      ilk_alan = alan;
      pay = tol * (kovexbase::yuzey_alani(*kesit) - 2 * alan) / t;
      merkez = kovexbase::hacim_ozellikleri(*kesit).CentreOfMass();
    } else if (std::abs(alan - *ilk_alan) > pay) {
      return std::nullopt;
    }
  }
  if (!ilk_alan) return std::nullopt;
  return Kesit{.alan = *ilk_alan, .pay = pay, .x = merkez.X(), .y = merkez.Y()};
}

/// Whether the kernel finds a plate in the piece; a failure of its own is none.
bool sessiz_levha(const TopoDS_Shape& parca) {
  return kovexbase::tanima_denemesi("levha tanıma", "iskelet parçası", [&] { return duz_levha(parca).has_value(); });
}

/// A member found, in the solid's own place, with what it weighs as sawn still to be shared at its joints.
struct Bulunan {
  TopoDS_Shape prizma;
  TopoDS_Shape kati;
  Bnd_Box kutu;
  TaninanUye uye;
  double cubuk_mm3 = 0;  ///< The steel of its length of bar, to the long points of its end cuts,
  double kesik_mm3 = 0;  ///< and of its section between its end cuts, as sawn,
  double pay_mm3 = 0;    ///< within the tolerance of its outline.
};

/// The section of a member: that of its prism's steel, or where the ends of the members that it meets fill its prism
/// beyond its own section, as an angle's flanges do at a mitre, that of its steel between the short points of its end
/// cuts, where its section is whole and its own. Its length is the prism's.
std::optional<ProfilKaydi> uye_kesiti(const KatiOlculeri& uye, const Aday& aday, double yogunluk_kg_dm3, double tol) {
  std::optional<ProfilKaydi> profil = profil_tani(uye, yogunluk_kg_dm3, gp::DZ());
  if (profil) return std::abs(profil->boy - (aday.ust - aday.alt)) <= BOY_PAYI + tol ? profil : std::nullopt;
  // The whole section lies within the prism, so the solid's steel there is the member's.
  const TopoDS_Shape tam =
      BRepPrimAPI_MakeBox(gp_Pnt(aday.x0, aday.y0, aday.tam_alt), gp_Pnt(aday.x1, aday.y1, aday.tam_ust));
  const std::optional<TopoDS_Shape> kendi = ortak(uye.kati(), tam);
  if (!kendi) return std::nullopt;
  profil = profil_tani(*kendi, yogunluk_kg_dm3, gp::DZ());
  if (!profil || std::abs(profil->boy - (aday.tam_ust - aday.tam_alt)) > BOY_PAYI + tol) return std::nullopt;
  profil->boy = num::round(aday.ust - aday.alt, 1);
  return profil;
}

std::optional<Bulunan> uye_olarak(const Tutan& tutan, const gp_Trsf& cerceve, const Aday& aday, double yogunluk_kg_dm3,
                                  double tol) {
  const TopoDS_Shape yerel =
      BRepPrimAPI_MakeBox(gp_Pnt(aday.x0, aday.y0, aday.alt), gp_Pnt(aday.x1, aday.y1, aday.ust));
  const std::optional<TopoDS_Shape> uye = tutan.icinde ? std::optional(*tutan.kati) : ortak(*tutan.kati, yerel);
  if (!uye) return std::nullopt;
  // Measured once, for the least volume here and for the bar that it is read as.
  const KatiOlculeri olculer(*uye);
  // No bar is told under the least volume, and the steel of the member's whole section is part of its own.
  if (olculer.hacim() < EN_AZ_CUBUK_HACMI) return std::nullopt;
  const std::optional<Kesit> kesit = sabit_kesit(*uye, aday, tol);
  if (!kesit) return std::nullopt;
  const std::optional<ProfilKaydi> profil = uye_kesiti(olculer, aday, yogunluk_kg_dm3, tol);
  if (!profil) return std::nullopt;
  const gp_Trsf geri = cerceve.Inverted();
  Bulunan sonuc{.prizma = kovexbase::donustur(yerel, geri), .kati = kovexbase::donustur(*uye, geri)};
  BRepBndLib::Add(sonuc.prizma, sonuc.kutu);
  sonuc.uye = {.profil = *profil, .a1 = aday.a1, .a2 = aday.a2};
  sonuc.cubuk_mm3 = kesit->alan * (aday.ust - aday.alt);
  // A prism cut by two planes holds its section times its length along the line through the section's centre.
  const auto kesim = [&](const gp_XYZ& c) { return c.X() * kesit->x + c.Y() * kesit->y + c.Z(); };
  sonuc.kesik_mm3 = kesit->alan * (kesim(aday.ust_kesim) - kesim(aday.alt_kesim));
  sonuc.pay_mm3 = kesit->pay * (aday.ust - aday.alt);
  return sonuc;
}

bool degiyor(const TopoDS_Shape& a, const TopoDS_Shape& b, double tol) {
  BRepExtrema_DistShapeShape uzaklik(a, b);
  return uzaklik.IsDone() && uzaklik.Value() <= tol;
}

/// Whether a piece of steel outside every member is weld metal: it joins two members or more, more of its surface
/// lies on them than is free, as a fillet's two legs lie on the faces that it joins, and it is no plate, as a gusset
/// welded in is. A member that was not told touches the others only with its ends.
bool kaynak_metali(const TopoDS_Shape& parca, const std::vector<Bulunan>& uyeler, double tol) {
  const auto degen = std::ranges::count_if(uyeler, [&](const Bulunan& u) { return degiyor(parca, u.kati, tol); });
  if (degen < 2 || sessiz_levha(parca)) return false;
  double temas = 0;
  for (const TopoDS_Face& yuz : kovexbase::yuzler(parca)) {
    const GProp_GProps ozellik = kovexbase::yuzey_ozellikleri(yuz);
    const TopoDS_Vertex orta = BRepBuilderAPI_MakeVertex(ozellik.CentreOfMass());
    if (std::ranges::any_of(uyeler, [&](const Bulunan& u) { return degiyor(orta, u.kati, tol); })) {
      temas += std::abs(ozellik.Mass());
    }
  }
  return 2 * temas > kovexbase::yuzey_alani(parca);
}

/// Whether a piece of steel outside every member's prism may stand: it is within the tolerance of its faces, or weld.
bool serbest_parca_olabilir(const TopoDS_Shape& parca, const std::vector<Bulunan>& uyeler, double tol) {
  return kovexbase::hacim(parca) <= tol * kovexbase::yuzey_alani(parca) || kaynak_metali(parca, uyeler, tol);
}

/// What is left of the solid as the members' prisms are cut away, one at a time: the kernel, cutting them all at once,
/// left whole corners of a round tube's frame standing where the sides of two prisms touch its tube along a line, in
/// two of every five ways of turning it. A piece that no prism still to be cut can reach is as it will be at the end,
/// and touches no member but those found: it is judged then, and cut no more.
class Kalan {
 public:
  explicit Kalan(const TopoDS_Shape& kati) { ekle(kati); }

  /// Cuts the prism from the pieces that it reaches; false where the kernel fails.
  bool kes(const Bulunan& uye, double tol) {
    Bnd_Box prizma = uye.kutu;
    prizma.Enlarge(tol);
    TopoDS_Compound ulasilan;
    BRep_Builder yapici;
    yapici.MakeCompound(ulasilan);
    std::vector<Parca> kalan;
    bool var = false;
    for (Parca& p : parcalar_) {
      if (p.kutu.IsOut(prizma)) {
        kalan.push_back(std::move(p));
      } else {
        yapici.Add(ulasilan, p.kati);
        var = true;
      }
    }
    parcalar_ = std::move(kalan);
    if (!var) return true;
    BRepAlgoAPI_Cut kes(ulasilan, uye.prizma);
    if (!kes.IsDone()) return false;
    for (const TopoDS_Shape& parca : kovexbase::katilar(kes.Shape())) ekle(parca);
    return true;
  }

  /// Judges the pieces that none of the boxes can reach; false at the first that may not stand.
  bool yargila(const std::vector<Bnd_Box>& ulasabilen, const std::vector<Bulunan>& uyeler, double tol) {
    std::vector<Parca> kalan;
    for (Parca& p : parcalar_) {
      if (std::ranges::any_of(ulasabilen, [&](const Bnd_Box& k) { return !p.kutu.IsOut(k); })) {
        kalan.push_back(std::move(p));
      } else if (!serbest_parca_olabilir(p.kati, uyeler, tol)) {
        return false;
      } else {
        serbest_mm3_ += kovexbase::hacim(p.kati);
      }
    }
    parcalar_ = std::move(kalan);
    return true;
  }

  /// mm³, the steel of the pieces judged to stand outside every member: weld metal, and slivers within the tolerance.
  double serbest_mm3() const { return serbest_mm3_; }

 private:
  struct Parca {
    TopoDS_Shape kati;
    Bnd_Box kutu;
  };

  void ekle(const TopoDS_Shape& kati) {
    Parca p{.kati = kati};
    BRepBndLib::Add(kati, p.kutu, false);
    parcalar_.push_back(std::move(p));
  }

  std::vector<Parca> parcalar_;
  double serbest_mm3_ = 0;
};

/// What each member weighs as sawn: its prism's steel less half of what it shares with another's at a joint, where
/// a mitre parts the two. The steel that two share is the same seen from either, and is taken from both alike: the
/// kernel, asked it one way round, sometimes finds none of it at a turned mitre, and the frame's members then weighed
/// more than its solid. Why the solid is no frame of them where a member then weighs more than it can, else empty.
std::string agirliklar(std::vector<Bulunan>& uyeler, double yogunluk_kg_dm3) {
  std::vector<double> v;
  for (const Bulunan& uye : uyeler) v.push_back(kovexbase::hacim(uye.kati));
  const auto paylasilan = [](const Bulunan& a, const Bulunan& b) {
    const std::optional<TopoDS_Shape> ortak_kati = ortak(a.kati, b.prizma);
    return ortak_kati ? kovexbase::hacim(*ortak_kati) : 0.0;
  };
  for (std::size_t i = 0; i < uyeler.size(); ++i) {
    for (std::size_t j = i + 1; j < uyeler.size(); ++j) {
      if (uyeler[i].kutu.IsOut(uyeler[j].kutu)) continue;
      const double ortak_hacim = std::max(paylasilan(uyeler[i], uyeler[j]), paylasilan(uyeler[j], uyeler[i]));
      v[i] -= ortak_hacim / 2;
      v[j] -= ortak_hacim / 2;
    }
  }
  for (std::size_t i = 0; i < uyeler.size(); ++i) uyeler[i].uye.kg = v[i] * yogunluk_kg_dm3 / kalite::DM3_BASINA_MM3;
  // No member weighs more than its length of bar. One that does holds another's steel as its own: where two members
  // lie closer than their sections reach, as a ladder's rung under its rail whose angle's flanges overlap, the steel
  // fused there reads as one wider section, a channel, and the members beside it take the ends of the one that it
  // swallowed.
  for (std::size_t i = 0; i < uyeler.size(); ++i) {
    const Bulunan& uye = uyeler[i];
    if (v[i] <= uye.cubuk_mm3 + uye.pay_mm3 + kovexbase::OLCU_DUYARLIGI * v[i]) continue;
    return fmt::format(
        "kaynaklı iskelet gibi, ama {} L={} üyesi kendi boyundaki çubuktan %{} ağır: üyelerin çeliği "
        "iç içe, çubuklarından kaynatılamaz",
        uye.uye.profil.tur + " " + uye.uye.profil.kesit, num::general(uye.uye.profil.boy),
        num::grouped_tr(100 * (v[i] / uye.cubuk_mm3 - 1), 1));
  }
  return "";
}

/// Why the members, each its section between its end cuts as sawn, do not hold the steel of the solid that they are
/// welded into, the weld metal aside; empty where they hold it within the tolerance of their outlines. A member that
/// swallows another lying within its box, as a rung in a rail's flanges, reads as a wider section whose ends hold
/// less steel than it: the members then hold more than the solid.
std::string celigi_tutmaz(const std::vector<Bulunan>& uyeler, double celik_mm3) {
  double kesik = 0;
  double pay = kovexbase::OLCU_DUYARLIGI * celik_mm3;
  for (const Bulunan& uye : uyeler) kesik += uye.kesik_mm3, pay += uye.pay_mm3;
  if (std::abs(kesik - celik_mm3) <= pay) return "";
  return fmt::format(
      "kaynaklı iskelet gibi, ama üyeleri kesim boylarında {} cm³ çelik tutuyor, katısı {} cm³: üyelerin çeliği iç içe "
      "ya da kesitleri boylarınca değil, çubuklarından kaynatılamaz",
      num::grouped_tr(kesik / 1000, 1), num::grouped_tr(celik_mm3 / 1000, 1));
}

/// The candidate members along one axis, the solid turned so that the axis is Z.
struct Eksen {
  gp_Trsf cerceve;
  TopoDS_Shape govde;
  Kesici kesici;
  std::vector<Aday> adaylar;
};

/// The candidates along each direction of the solid's straight edges in which a member can lie.
std::vector<Eksen> eksen_adaylari(const TopoDS_Shape& kati, double tol) {
  const std::vector<Cizgi> hepsi = cizgiler(kati);
  const std::vector<gp_Dir> yon_listesi = yonler(hepsi, tol);
  const std::vector<gp_Dir> eksenler = silindir_eksenleri(kati);
  Bnd_Box kutu;
  BRepBndLib::Add(kati, kutu, false);
  std::vector<Eksen> sonuc;
  for (const gp_Dir& yon : yon_listesi) {
    gp_Trsf cerceve;
    cerceve.SetTransformation(cerceve_ekseni(yon, yon_listesi));
    std::vector<Sirt> sirt = sirtlar(hepsi, cerceve, tol);
    // Most directions are those of a few end edges: where no round side runs along it and no ridge can be a member's,
    // the solid is not turned into its frame.
    const bool yuvarlak = std::ranges::any_of(eksenler, [&](const gp_Dir& e) { return e.IsParallel(yon, ACI_PAYI); });
    const double boy_siniri = uzanim(kutu, yon) + BOY_PAYI + tol;
    if (!yuvarlak &&
        std::ranges::none_of(sirt, [&](const Sirt& s) { return uye_olabilir(s, sirt, boy_siniri, tol); })) {
      continue;
    }
    TopoDS_Shape govde = kovexbase::donustur(kati, cerceve);
    silindir_sirtlari(govde, sirt);
    Eksen& eksen = sonuc.emplace_back(Eksen{cerceve, govde, Kesici(govde, tol), {}});
    eksen.adaylar = eksendeki_uyeler(eksen.kesici, std::move(sirt), tol);
  }
  return sonuc;
}

/// A candidate to weigh: its axis, its place there, and the box of its prism in the solid's own place, widened by the
/// tolerance.
struct Tartilacak {
  std::size_t e = 0;
  std::size_t i = 0;
  Bnd_Box kutu;
};

/// The candidates to weigh, largest prism first: its cut parts the solid most, so that the pieces left are judged
/// soonest. A prism of the solid's sides that holds less steel than a bar is no member, and is not weighed.
std::vector<Tartilacak> tartilacaklar(std::vector<Eksen>& eksenler, double tol) {
  std::vector<Tartilacak> sonuc;
  for (std::size_t e = 0; e < eksenler.size(); ++e) {
    const gp_Trsf geri = eksenler[e].cerceve.Inverted();
    for (std::size_t i = 0; i < eksenler[e].adaylar.size(); ++i) {
      const Bnd_Box prizma = prizma_kutusu(eksenler[e].adaylar[i]);
      const std::optional<double> hacim = eksenler[e].kesici.prizma_hacmi(prizma);
      if (hacim && *hacim * (1 + kovexbase::OLCU_DUYARLIGI) < EN_AZ_CUBUK_HACMI) continue;
      Tartilacak t{.e = e, .i = i, .kutu = prizma.Transformed(geri)};
      t.kutu.Enlarge(tol);
      sonuc.push_back(std::move(t));
    }
  }
  std::ranges::stable_sort(sonuc, std::greater{}, [](const Tartilacak& t) { return t.kutu.SquareExtent(); });
  return sonuc;
}

/// The members, in the order of their axes, where they hold all of the solid's steel but the weld metal that joins
/// them; none where fewer than two can be, or where a piece outside their prisms may not stand. A frame has two
/// members at least: once the candidates not yet weighed cannot make up the two, none is weighed. Each member's prism
/// is cut away as it is found, and a piece that no candidate still to be weighed can reach is judged at once, so that
/// a solid is refused at its first piece of steel that no member holds.
std::optional<std::vector<Bulunan>> uyeleri_tart(std::vector<Eksen>& eksenler, const TopoDS_Shape& kati,
                                                 double yogunluk_kg_dm3, double tol, double& serbest_mm3) {
  std::vector<Katmanlar> katmanlar;
  for (const Eksen& eksen : eksenler) katmanlar.emplace_back(eksen.govde, eksen.adaylar, tol);
  const std::vector<Tartilacak> sira = tartilacaklar(eksenler, tol);
  std::vector<std::vector<std::optional<Bulunan>>> uyeler(eksenler.size());
  for (std::size_t e = 0; e < eksenler.size(); ++e) uyeler[e].resize(eksenler[e].adaylar.size());
  std::vector<Bulunan> bulunan;
  Kalan kalan(kati);
  for (std::size_t n = 0; n < sira.size(); ++n) {
    if (bulunan.size() + (sira.size() - n) < 2) return std::nullopt;
    const auto [e, i, _] = sira[n];
    std::optional<Bulunan> uye =
        uye_olarak(katmanlar[e].tutan(i), eksenler[e].cerceve, eksenler[e].adaylar[i], yogunluk_kg_dm3, tol);
    if (uye) {
      if (!kalan.kes(*uye, tol)) return std::nullopt;
      bulunan.push_back(*uye);
      uyeler[e][i] = std::move(uye);
    }
    std::vector<Bnd_Box> ulasabilen;
    for (std::size_t m = n + 1; m < sira.size(); ++m) ulasabilen.push_back(sira[m].kutu);
    if (!kalan.yargila(ulasabilen, bulunan, tol)) return std::nullopt;
  }
  if (bulunan.size() < 2) return std::nullopt;
  serbest_mm3 = kalan.serbest_mm3();
  bulunan.clear();
  for (std::vector<std::optional<Bulunan>>& eksendekiler : uyeler) {
    for (std::optional<Bulunan>& uye : eksendekiler) {
      if (uye) bulunan.push_back(std::move(*uye));
    }
  }
  return bulunan;
}

}  // namespace

std::optional<std::vector<TaninanUye>> iskelet_tani(const TopoDS_Shape& kati, double yogunluk_kg_dm3,
                                                    std::string* neden) {
  const double tol = kati_toleransi(kati);
  std::vector<Eksen> eksenler = eksen_adaylari(kati, tol);
  double serbest_mm3 = 0;
  std::optional<std::vector<Bulunan>> bulunan = uyeleri_tart(eksenler, kati, yogunluk_kg_dm3, tol, serbest_mm3);
  if (!bulunan) return std::nullopt;
  std::string red = agirliklar(*bulunan, yogunluk_kg_dm3);
  if (red.empty()) red = celigi_tutmaz(*bulunan, kovexbase::hacim(kati) - serbest_mm3);
  if (!red.empty()) {
    if (neden) *neden = std::move(red);
    return std::nullopt;
  }
  std::vector<TaninanUye> sonuc;
  for (Bulunan& b : *bulunan) sonuc.push_back(std::move(b.uye));
  return sonuc;
}

}  // namespace morvel::kovexbridge
