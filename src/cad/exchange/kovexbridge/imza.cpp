// Signatures that tell copies of one part, names fit for STEP products, and the weld summary.
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Poly_Triangulation.hxx>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/text.h"
#include "base/vec.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::kovexbridge {
namespace {

/// Moments above this are rounded to tens, smaller ones to one decimal.
constexpr double BUYUK_MOMENT = 10000.0;
constexpr double GORELI_PAY = 1e-9;

double moment_yuvarla(double moment) {
  return std::abs(moment) > BUYUK_MOMENT ? num::round(moment, -1) : num::round(moment, 1);
}

double moment_adimi(double moment) { return std::abs(moment) > BUYUK_MOMENT ? 10 : 0.1; }

bool yakin(double a, double b, double adim) {
  return std::abs(a - b) <= std::max(adim, GORELI_PAY * std::max(std::abs(a), std::abs(b))) * (1 + 1e-12);
}

/// Principal moments closer than this, relative to the largest, leave their axes to rounding, and with them the hand.
constexpr double ESIT_MOMENT_PAYI = 1e-3;
/// The mesh that the third moments are summed over, as a share of the solid's diagonal, and its angle.
constexpr double EL_AGI_ORANI = 2e-3;
constexpr double EL_AGI_ACI_RAD = 0.25;
/// A hand measure below this is the mesh's noise: the part may be its own mirror image.
constexpr double EL_ESIGI = 1e-4;
/// How far from 1 the scale of a placement may be and the placement still keep every size of the part.
constexpr double OLCEK_PAYI = 1e-12;

/// Integrals over the solid of xyz, x³, y³ and z³, and its volume, in coordinates about a point.
struct UcuncuMomentler {
  double hacim = 0;
  double xyz = 0;
  Vec3 kup;
};

/// Adds the tetrahedron of the origin and one triangle of the boundary, taken anticlockwise from outside. Over a
/// tetrahedron with corners p and sum S, the integral of x·y·z is V/120·(SxSySz + Σ(pxpySz + pxpzSy + pypzSx) +
/// 2Σpxpypz), the origin adding nothing.
void dortyuzlu_ekle(UcuncuMomentler& m, const Vec3& a, const Vec3& b, const Vec3& c) {
  const double v = a.dot(b.cross(c)) / 6;
  const Vec3 s = a + b + c;
  double xyz = s.x * s.y * s.z;
  Vec3 kup{s.x * s.x * s.x, s.y * s.y * s.y, s.z * s.z * s.z};
  for (const Vec3& p : {a, b, c}) {
    xyz += p.x * p.y * s.z + p.x * p.z * s.y + p.y * p.z * s.x + 2 * p.x * p.y * p.z;
    kup = kup + Vec3{3 * p.x * p.x * s.x + 2 * p.x * p.x * p.x, 3 * p.y * p.y * s.y + 2 * p.y * p.y * p.y,
                     3 * p.z * p.z * s.z + 2 * p.z * p.z * p.z};
  }
  m.hacim += v;
  m.xyz += v / 120 * xyz;
  m.kup = m.kup + kup * (v / 120);
}

/// A meshed copy, so that the solid's own faces, which the display mesh shares, keep their triangulation.
TopoDS_Shape agli_kopya(const TopoDS_Shape& kati) {
  std::unique_lock kilit(kovexbase::ag_kilidi());
  const TopoDS_Shape kopya = BRepBuilderAPI_Copy(kati, /*copyGeom=*/true, /*copyMesh=*/false).Shape();
  kilit.unlock();
  const Bnd_Box kutu = kovexbase::kutu(kopya, /*ucgenden=*/false);
  if (kutu.IsVoid()) return kopya;
  const BRepMesh_IncrementalMesh ag(kopya, kovexbase::kosegen(kutu) * EL_AGI_ORANI, /*isRelative=*/false,
                                    EL_AGI_ACI_RAD);
  return kopya;
}

/// The hand of a solid as two numbers that a turn leaves alone and a mirror negates: in the right-handed frame of its
/// principal axes about its centre, the integral of xyz, and the product of the three integrals of x³, each made
/// free of size. A solid that is its own mirror image (a plate, whatever its holes, is one turned over) has both zero,
/// since a mirror plane of it is a principal plane. Both are zero too where two moments are equal.
std::array<double, 2> el_olculeri(const TopoDS_Shape& kati, const GProp_GProps& ozellikler) {
  const GProp_PrincipalProps asal = ozellikler.PrincipalProperties();
  double m1 = 0, m2 = 0, m3 = 0;
  asal.Moments(m1, m2, m3);
  const double en_buyuk = std::max({std::abs(m1), std::abs(m2), std::abs(m3)});
  const double fark = std::min({std::abs(m1 - m2), std::abs(m2 - m3), std::abs(m1 - m3)});
  if (!(en_buyuk > 0) || fark < ESIT_MOMENT_PAYI * en_buyuk) return {};
  const gp_Vec e1(asal.FirstAxisOfInertia()), e2(asal.SecondAxisOfInertia());
  const gp_Vec e3 = e1.Crossed(e2);
  const gp_Pnt merkez = ozellikler.CentreOfMass();
  const auto cerceve = [&](const gp_Pnt& p) {
    const gp_Vec d(merkez, p);
    return Vec3{d.Dot(e1), d.Dot(e2), d.Dot(e3)};
  };

  UcuncuMomentler m;
  for (const TopoDS_Face& yuz : kovexbase::yuzler(agli_kopya(kati))) {
    TopLoc_Location yer;
    const Handle(Poly_Triangulation) ag = BRep_Tool::Triangulation(yuz, yer);
    if (ag.IsNull()) return {};
    const gp_Trsf donusum = yer.Transformation();
    const bool cevir = (yuz.Orientation() == TopAbs_REVERSED) != donusum.IsNegative();
    for (int i = 1; i <= ag->NbTriangles(); ++i) {
      int a = 0, b = 0, c = 0;
      ag->Triangle(i).Get(a, b, c);
      if (cevir) std::swap(b, c);
      dortyuzlu_ekle(m, cerceve(ag->Node(a).Transformed(donusum)), cerceve(ag->Node(b).Transformed(donusum)),
                     cerceve(ag->Node(c).Transformed(donusum)));
    }
  }
  // Second moments along the axes, from the moments of inertia about them.
  const Vec3 kare{(m2 + m3 - m1) / 2, (m1 + m3 - m2) / 2, (m1 + m2 - m3) / 2};
  const double hacim = std::abs(ozellikler.Mass());
  if (!(std::abs(m.hacim) > 0) || !(kare.x > 0 && kare.y > 0 && kare.z > 0)) return {};
  // The mesh's own volume carries the sign of its winding, which the integrals share.
  const Vec3 s{std::sqrt(kare.x / hacim), std::sqrt(kare.y / hacim), std::sqrt(kare.z / hacim)};
  const Vec3 kup = m.kup / m.hacim;
  return {m.xyz / m.hacim / (s.x * s.y * s.z),
          kup.x / (s.x * s.x * s.x) * kup.y / (s.y * s.y * s.y) * kup.z / (s.z * s.z * s.z)};
}

bool ayni_olculer(const GovdeImzasi& a, const GovdeImzasi& b) {
  if (a.yuz != b.yuz || !yakin(a.hacim, b.hacim, 0.1)) return false;
  for (std::size_t i = 0; i < a.moment.size(); ++i) {
    if (!yakin(a.moment[i], b.moment[i], std::max(moment_adimi(a.moment[i]), moment_adimi(b.moment[i])))) return false;
  }
  return true;
}

/// Whether some measure of hand is clearly there in both and of opposite signs.
bool ters_el(const GovdeImzasi& a, const GovdeImzasi& b) {
  for (std::size_t i = 0; i < a.el.size(); ++i) {
    if (std::abs(a.el[i]) > EL_ESIGI && std::abs(b.el[i]) > EL_ESIGI && (a.el[i] > 0) != (b.el[i] > 0)) return true;
  }
  return false;
}

}  // namespace

// A signature only tells copies of a part from other parts, each measured alike, and weighs nothing: the kernel's
// quicker integration serves, at less than half the time of the precise one.
GovdeImzasi imza(const TopoDS_Shape& kati) {
  GProp_GProps ozellikler;
  BRepGProp::VolumeProperties(kati, ozellikler);
  GovdeImzasi sonuc{.hacim = num::round(std::abs(ozellikler.Mass()), 1),
                    .yuz = static_cast<int>(kovexbase::yuz_sayisi(kati))};
  double m1 = 0, m2 = 0, m3 = 0;
  ozellikler.PrincipalProperties().Moments(m1, m2, m3);
  sonuc.moment = {moment_yuvarla(m1), moment_yuvarla(m2), moment_yuvarla(m3)};
  std::ranges::sort(sonuc.moment);
  sonuc.el = el_olculeri(kati, ozellikler);
  return sonuc;
}

GovdeImzasi Imzalar::operator()(const TopoDS_Shape& kati) {
  const gp_Trsf yer = kati.Location().Transformation();
  if (std::abs(std::abs(yer.ScaleFactor()) - 1) > OLCEK_PAYI) return imza(kati);
  const std::pair anahtar{static_cast<const void*>(kati.TShape().get()), static_cast<int>(kati.Orientation())};
  auto parca = parcalar_.find(anahtar);
  if (parca == parcalar_.end()) parca = parcalar_.emplace(anahtar, imza(kati.Located({}))).first;
  GovdeImzasi sonuc = parca->second;
  if (yer.IsNegative()) sonuc.el = {-sonuc.el[0], -sonuc.el[1]};
  return sonuc;
}

bool ayni_parca(const GovdeImzasi& a, const GovdeImzasi& b) { return ayni_olculer(a, b) && !ters_el(a, b); }

bool ayna_goruntusu(const GovdeImzasi& a, const GovdeImzasi& b) { return ayni_olculer(a, b) && ters_el(a, b); }

std::string temiz_ad(std::string_view ad) {
  std::string sonuc = text::replace(ad, "'", "");
  sonuc = text::replace(sonuc, "\\", "/");
  return text::collapse_spaces(sonuc);
}

void to_json(Json& json, const KaynakOzeti& ozet) {
  json = {{"a", ozet.a}, {"boy_mm", ozet.boy_mm}, {"dikis", ozet.dikis}};
}

std::vector<KaynakOzeti> kaynak_ozeti(std::span<const kovexcore::KaynakKaydi> kaynaklar) {
  std::vector<KaynakOzeti> satirlar;
  for (const kovexcore::KaynakKaydi& kaynak : kaynaklar) {
    auto satir = std::ranges::find(satirlar, kaynak.a, &KaynakOzeti::a);
    if (satir == satirlar.end()) satir = satirlar.insert(satirlar.end(), {.a = kaynak.a});
    satir->boy_mm = num::round(satir->boy_mm + kaynak.boy_mm, 1);
    ++satir->dikis;
  }
  std::ranges::stable_sort(satirlar, {}, &KaynakOzeti::a);
  return satirlar;
}

}  // namespace morvel::kovexbridge
