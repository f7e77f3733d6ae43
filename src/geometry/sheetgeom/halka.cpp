// Edge curves as point chains, and the loops they form.
#include <algorithm>
#include <numbers>
#include <optional>

#include "geometry/sheetgeom/brep.h"
#include "okuyucu/step/parametre.h"

namespace morvel::sheetgeom {
namespace {

constexpr double TAM_TUR = 2 * std::numbers::pi;
constexpr double AYNI_NOKTA_MM = 1e-6;
constexpr int TAM_TUR_DILIMI = 36;
constexpr int EN_AZ_YAY_DILIMI = 6;
constexpr int SPLINE_ADIMI = 16;
/// Evaluation takes the square of the degree, and CAD systems stay far below this.
constexpr double EN_BUYUK_DERECE = 64;

int yay_dilimi(double aciklik) {
  // Without the nudge a full circle that rounding left a hair short would get one segment less.
  const double dilim = std::abs(aciklik) / TAM_TUR * TAM_TUR_DILIMI + 1e-9;
  return dilim > EN_AZ_YAY_DILIMI ? static_cast<int>(dilim) : EN_AZ_YAY_DILIMI;
}

/// A circle, or an ellipse with its two semi-axes along the placement's x and y.
struct Konik {
  Cerceve cerceve;
  double rx = 1;
  double ry = 1;
};

/// The arc from `bas` to `son`, counter-clockwise about the curve's axis unless the edge runs against its curve.
Points3 yay(const Konik& konik, Vec3 bas, Vec3 son, bool saat_yonunde) {
  const Cerceve& cerceve = konik.cerceve;
  const Vec3 y = saat_yonunde ? -cerceve.y() : cerceve.y();
  const auto aci = [&](Vec3 p) {
    return std::atan2((p - cerceve.konum).dot(y) / konik.ry, (p - cerceve.konum).dot(cerceve.x) / konik.rx);
  };

  const double ilk_aci = aci(bas);
  double aciklik = son.distance(bas) < AYNI_NOKTA_MM ? TAM_TUR : aci(son) - ilk_aci;
  if (aciklik <= 0) aciklik += TAM_TUR;

  const int dilim = yay_dilimi(aciklik);
  Points3 noktalar;
  noktalar.reserve(dilim + 1);
  noktalar.push_back(bas);
  for (int i = 1; i < dilim; ++i) {
    const double teta = ilk_aci + aciklik * i / dilim;
    noktalar.push_back(cerceve.konum + cerceve.x * (konik.rx * std::cos(teta)) + y * (konik.ry * std::sin(teta)));
  }
  noktalar.push_back(son);
  return noktalar;
}

Konik cember(const Okuyucu& ok, VarlikNo egri) {
  const double r = ok.son_sayi(egri, 1.0);
  return {ok.eksen(ok.ilk_ref(egri)), r, r};
}

/// No value for an ellipse without two positive semi-axes.
std::optional<Konik> elips(const Okuyucu& ok, VarlikNo egri) {
  const auto nitelikler = step::nitelikler(ok.param(egri));
  if (nitelikler.size() < 4) return std::nullopt;
  const std::vector<double> rx = step::sayilar(nitelikler[2]);
  const std::vector<double> ry = step::sayilar(nitelikler[3]);
  if (rx.size() != 1 || ry.size() != 1 || !(rx[0] > 0) || !(ry[0] > 0)) return std::nullopt;
  return Konik{ok.eksen(ok.ilk_ref(egri)), rx[0], ry[0]};
}

/// A non-rational B-spline with more control points than its degree, and knots enough for them.
struct Spline {
  std::size_t derece = 0;
  Points3 kontrol;
  std::vector<double> dugumler;  ///< Each knot as often as its multiplicity.
};

/// The curve of a B_SPLINE_CURVE_WITH_KNOTS; no value when it is not a valid one.
std::optional<Spline> spline_oku(const Okuyucu& ok, VarlikNo egri) {
  enum Nitelik { DERECE = 1, KATLILIKLAR = 6, DUGUMLER = 7 };
  const auto nitelikler = step::nitelikler(ok.param(egri));
  if (nitelikler.size() <= DUGUMLER) return std::nullopt;
  const std::vector<double> derece = step::sayilar(nitelikler[DERECE]);
  if (derece.size() != 1 || derece[0] < 0 || derece[0] > EN_BUYUK_DERECE) return std::nullopt;

  Spline spline;
  spline.derece = static_cast<std::size_t>(derece[0]);
  for (const VarlikNo ref : ok.refs(egri)) spline.kontrol.push_back(ok.nokta(ref));
  if (spline.kontrol.size() < std::max<std::size_t>(2, spline.derece + 1)) return std::nullopt;

  const std::vector<double> katliliklar = step::sayilar(nitelikler[KATLILIKLAR]);
  const std::vector<double> dugumler = step::sayilar(nitelikler[DUGUMLER]);
  for (std::size_t i = 0; i < std::min(katliliklar.size(), dugumler.size()); ++i) {
    const double katlilik = std::max(std::trunc(katliliklar[i]), 0.0);
    if (katlilik > derece[0] + 1) return std::nullopt;
    spline.dugumler.insert(spline.dugumler.end(), static_cast<std::size_t>(katlilik), dugumler[i]);
  }
  if (spline.dugumler.size() < spline.kontrol.size() + spline.derece + 1) return std::nullopt;
  return spline;
}

Vec3 de_boor(const Spline& spline, double t) {
  const auto& [derece, kontrol, dugumler] = spline;
  // The end of the range lies in no half-open span and falls to the last one.
  std::size_t aralik = derece;
  while (aralik + 1 < kontrol.size() && !(dugumler[aralik] <= t && t < dugumler[aralik + 1])) ++aralik;

  const std::size_t ilk = aralik - derece;
  Points3 ara(&kontrol[ilk], &kontrol[aralik] + 1);
  for (std::size_t tur = 1; tur <= derece; ++tur) {
    for (std::size_t j = derece; j >= tur; --j) {
      const double genislik = dugumler[aralik + j + 1 - tur] - dugumler[ilk + j];
      const double oran = genislik == 0 ? 0.0 : (t - dugumler[ilk + j]) / genislik;
      ara[j] = ara[j - 1] * (1 - oran) + ara[j] * oran;
    }
  }
  return ara.back();
}

/// The whole curve in even parameter steps, from the end nearer to `bas`; no value when it cannot be read.
std::optional<Points3> spline(const Okuyucu& ok, VarlikNo egri, Vec3 bas) {
  const std::optional<Spline> okunan = spline_oku(ok, egri);
  if (!okunan) return std::nullopt;
  const double t0 = okunan->dugumler[okunan->derece];
  const double t1 = okunan->dugumler[okunan->kontrol.size()];
  Points3 noktalar;
  for (int i = 0; i <= SPLINE_ADIMI; ++i) noktalar.push_back(de_boor(*okunan, t0 + (t1 - t0) * i / SPLINE_ADIMI));
  if (noktalar.front().distance(bas) > noktalar.back().distance(bas)) std::ranges::reverse(noktalar);
  return noktalar;
}

/// An EDGE_CURVE from its start vertex to its end vertex; no value when it lacks one of them or its curve.
std::optional<HalkaKenari> kenar(const Okuyucu& ok, VarlikNo id) {
  const std::vector<VarlikNo> ref = ok.refs(id);
  if (ref.size() < 3) return std::nullopt;
  const Vec3 bas = ok.tepe(ref[0]);
  const Vec3 son = ok.tepe(ref[1]);
  const std::string_view tip = ok.tip(ref[2]);
  if (tip == "CIRCLE") return HalkaKenari{id, yay(cember(ok, ref[2]), bas, son, ok.ters(id)), tip};
  std::optional<Points3> egri;
  if (tip == "ELLIPSE") {
    if (const auto konik = elips(ok, ref[2])) egri = yay(*konik, bas, son, ok.ters(id));
  } else if (tip == "B_SPLINE_CURVE_WITH_KNOTS") {
    egri = spline(ok, ref[2], bas);
  }
  if (egri) return HalkaKenari{id, std::move(*egri), tip};
  return HalkaKenari{.id = id, .noktalar = {bas, son}, .tip = tip, .kiris = tip != "LINE"};
}

}  // namespace

Halka halka(const Okuyucu& ok, VarlikNo loop_id) {
  Halka sonuc;
  for (const VarlikNo yonlu : ok.refs(loop_id, "ORIENTED_EDGE")) {
    std::optional<HalkaKenari> okunan = kenar(ok, ok.son_ref(yonlu));
    if (!okunan) continue;
    if (ok.ters(yonlu)) std::ranges::reverse(okunan->noktalar);
    sonuc.push_back(std::move(*okunan));
  }
  return sonuc;
}

Points3 cokgen(const Halka& halka) {
  Points3 sonuc;
  for (const HalkaKenari& kenar : halka) sonuc.insert(sonuc.end(), kenar.noktalar.begin(), kenar.noktalar.end() - 1);
  return sonuc;
}

}  // namespace morvel::sheetgeom
