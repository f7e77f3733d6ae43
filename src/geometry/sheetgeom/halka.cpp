// Edge curves as point chains, and the loops they form.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "base/number.h"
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

/// A B-spline with more control points than its degree, and knots enough for them. A rational one has a positive
/// weight for each control point.
struct Spline {
  std::size_t derece = 0;
  Points3 kontrol;
  std::vector<double> dugumler;    ///< Each knot as often as its multiplicity.
  std::vector<double> agirliklar;  ///< Empty for a spline that is not rational.
};

/// The attributes of a B-spline curve, as a simple B_SPLINE_CURVE_WITH_KNOTS writes them or as the parts of a complex
/// instance do: B_SPLINE_CURVE (degree, control points, ...), B_SPLINE_CURVE_WITH_KNOTS (multiplicities, knots, ...)
/// and, for a rational curve, RATIONAL_B_SPLINE_CURVE (weights).
struct SplineMetni {
  std::string_view derece, kontrol, katliliklar, dugumler;
  std::optional<std::string_view> agirliklar;
};

std::optional<SplineMetni> spline_metni(const step::Varlik& egri) {
  if (egri.tip == "B_SPLINE_CURVE_WITH_KNOTS") {
    enum Nitelik { DERECE = 1, KONTROL = 2, KATLILIKLAR = 6, DUGUMLER = 7 };
    const auto nitelikler = step::nitelikler(egri.param);
    if (nitelikler.size() <= DUGUMLER) return std::nullopt;
    return SplineMetni{nitelikler[DERECE], nitelikler[KONTROL], nitelikler[KATLILIKLAR], nitelikler[DUGUMLER], {}};
  }
  if (!egri.karma()) return std::nullopt;
  const auto egrisi = step::kisim(egri.param, "B_SPLINE_CURVE");
  const auto dugumleri = step::kisim(egri.param, "B_SPLINE_CURVE_WITH_KNOTS");
  if (!egrisi || !dugumleri) return std::nullopt;
  const auto e = step::nitelikler(*egrisi);
  const auto d = step::nitelikler(*dugumleri);
  if (e.size() < 2 || d.size() < 2) return std::nullopt;
  SplineMetni metin{e[0], e[1], d[0], d[1], {}};
  if (const auto agirliklar = step::kisim(egri.param, "RATIONAL_B_SPLINE_CURVE"))
    metin.agirliklar = step::nitelikler(*agirliklar).front();
  return metin;
}

/// The curve of a B-spline entity; no value when it is not a valid one.
std::optional<Spline> spline_oku(const Okuyucu& ok, const step::Varlik& egri) {
  const std::optional<SplineMetni> metin = spline_metni(egri);
  if (!metin) return std::nullopt;
  const std::vector<double> derece = step::sayilar(metin->derece);
  if (derece.size() != 1 || derece[0] < 0 || derece[0] > EN_BUYUK_DERECE) return std::nullopt;

  Spline spline;
  spline.derece = static_cast<std::size_t>(derece[0]);
  for (const VarlikNo ref : step::refler(metin->kontrol)) spline.kontrol.push_back(ok.nokta(ref));
  if (spline.kontrol.size() < std::max<std::size_t>(2, spline.derece + 1)) return std::nullopt;

  const std::vector<double> katliliklar = step::sayilar(metin->katliliklar);
  const std::vector<double> dugumler = step::sayilar(metin->dugumler);
  for (std::size_t i = 0; i < std::min(katliliklar.size(), dugumler.size()); ++i) {
    const double katlilik = std::max(std::trunc(katliliklar[i]), 0.0);
    if (katlilik > derece[0] + 1) return std::nullopt;
    spline.dugumler.insert(spline.dugumler.end(), static_cast<std::size_t>(katlilik), dugumler[i]);
  }
  if (spline.dugumler.size() < spline.kontrol.size() + spline.derece + 1) return std::nullopt;
  if (!std::ranges::is_sorted(spline.dugumler)) return std::nullopt;

  if (metin->agirliklar) {
    spline.agirliklar = step::sayilar(*metin->agirliklar);
    if (spline.agirliklar.size() != spline.kontrol.size() ||
        !std::ranges::all_of(spline.agirliklar, [](double w) { return w > 0; }))
      return std::nullopt;
  }
  return spline;
}

/// A point with its weight, in which a rational curve is a plain one.
struct Agirlikli {
  Vec3 p;
  double w = 1;

  Agirlikli operator*(double s) const { return {p * s, w * s}; }
  Agirlikli operator+(const Agirlikli& o) const { return {p + o.p, w + o.w}; }
};

template <typename Nokta>
Nokta de_boor(std::size_t derece, std::span<const Nokta> kontrol, std::span<const double> dugumler, double t) {
  // The end of the range lies in no half-open span and falls to the last one.
  std::size_t aralik = derece;
  while (aralik + 1 < kontrol.size() && !(dugumler[aralik] <= t && t < dugumler[aralik + 1])) ++aralik;

  const std::size_t ilk = aralik - derece;
  std::vector<Nokta> ara(&kontrol[ilk], &kontrol[aralik] + 1);
  for (std::size_t tur = 1; tur <= derece; ++tur) {
    for (std::size_t j = derece; j >= tur; --j) {
      const double genislik = dugumler[aralik + j + 1 - tur] - dugumler[ilk + j];
      const double oran = genislik == 0 ? 0.0 : (t - dugumler[ilk + j]) / genislik;
      ara[j] = ara[j - 1] * (1 - oran) + ara[j] * oran;
    }
  }
  return ara.back();
}

/// The points at the parameters, each the weighted mean of its control points on a rational curve.
Points3 degerler(const Spline& spline, std::span<const double> parametreler) {
  Points3 noktalar;
  if (spline.agirliklar.empty()) {
    for (const double t : parametreler)
      noktalar.push_back(de_boor<Vec3>(spline.derece, spline.kontrol, spline.dugumler, t));
    return noktalar;
  }
  std::vector<Agirlikli> kontrol;
  for (std::size_t i = 0; i < spline.kontrol.size(); ++i) {
    kontrol.push_back(Agirlikli{spline.kontrol[i], 1} * spline.agirliklar[i]);
  }
  for (const double t : parametreler) {
    const Agirlikli h = de_boor<Agirlikli>(spline.derece, kontrol, spline.dugumler, t);
    noktalar.push_back(h.p / h.w);
  }
  return noktalar;
}

/// The whole curve in even parameter steps, from the end nearer to `bas`; no value when it cannot be read.
std::optional<Points3> spline(const Okuyucu& ok, const step::Varlik& egri, Vec3 bas) {
  const std::optional<Spline> okunan = spline_oku(ok, egri);
  if (!okunan) return std::nullopt;
  const double t0 = okunan->dugumler[okunan->derece];
  const double t1 = okunan->dugumler[okunan->kontrol.size()];
  std::vector<double> parametreler;
  for (int i = 0; i <= SPLINE_ADIMI; ++i) parametreler.push_back(t0 + (t1 - t0) * i / SPLINE_ADIMI);
  Points3 noktalar = degerler(*okunan, parametreler);
  if (noktalar.front().distance(bas) > noktalar.back().distance(bas)) std::ranges::reverse(noktalar);
  return noktalar;
}

/// A SURFACE_CURVE or a SEAM_CURVE lies on surfaces and is its first attribute, the curve in space, which a writer
/// may wrap once more.
constexpr int EN_COK_SARMAL = 4;

/// The curve in space of an edge; null where it is missing.
const step::Varlik* uzay_egrisi(const Okuyucu& ok, VarlikNo no) {
  const step::Varlik* egri = ok.varlik(no);
  for (int sarmal = 0; egri && (egri->tip == "SURFACE_CURVE" || egri->tip == "SEAM_CURVE"); ++sarmal) {
    const auto nitelikler = step::nitelikler(egri->param);
    const std::vector<VarlikNo> ic = nitelikler.size() > 1 ? step::refler(nitelikler[1]) : std::vector<VarlikNo>{};
    if (sarmal == EN_COK_SARMAL || ic.empty()) {
      ok.hasar(fmt::format("#{} {} eğrisinin uzaydaki eğrisi okunamadı", egri->no, egri->tip));
      return nullptr;
    }
    egri = ok.varlik(ic.front());
  }
  return egri;
}

/// The type under which the edge's points were found.
std::string_view egri_tipi(const step::Varlik& egri) {
  if (!egri.karma()) return egri.tip;
  return step::kisim(egri.param, "RATIONAL_B_SPLINE_CURVE") ? "RATIONAL_B_SPLINE_CURVE" : "B_SPLINE_CURVE_WITH_KNOTS";
}

/// How far points stand off a line or a circle; 0 for any other curve, and for one whose records do not read.
class EgridenUzaklik {
 public:
  EgridenUzaklik(const Okuyucu& ok, const step::Varlik& egri) {
    if (egri.tip == "LINE") {
      const std::vector<VarlikNo> ref = ok.refs(egri.no);
      if (ref.size() < 2) return;
      const std::vector<VarlikNo> vektor = ok.refs(ref[1]);
      if (vektor.empty()) return;
      const Vec3 yon = ok.nokta(vektor.front());
      if (!(yon.length() > 0)) return;
      dogru_ = Dogru{.nokta = ok.nokta(ref[0]), .yon = yon.normalized()};
    } else if (egri.tip == "CIRCLE") {
      cember_ = cember(ok, egri.no);
    }
  }

  double operator()(Vec3 p) const {
    if (dogru_) {
      const Vec3 v = p - dogru_->nokta;
      return (v - dogru_->yon * v.dot(dogru_->yon)).length();
    }
    if (cember_) {
      const Vec3 v = p - cember_->cerceve.konum;
      const double yukseklik = v.dot(cember_->cerceve.z);
      const double yaricap = (v - cember_->cerceve.z * yukseklik).length();
      return std::hypot(yukseklik, yaricap - cember_->rx);
    }
    return 0;
  }

 private:
  struct Dogru {
    Vec3 nokta;
    Vec3 yon;  ///< Of unit length.
  };
  std::optional<Dogru> dogru_;
  std::optional<Konik> cember_;
};

/// A writer puts an edge's vertices on its curve. A record pointed at another point, or two points that traded their
/// numbers, leave every record well formed but move a vertex off its line or circle.
void uclari_denetle(const Okuyucu& ok, VarlikNo kenar_id, const step::Varlik& egri, Vec3 bas, Vec3 son) {
  // Each end reads the curve. Where the first reading noted nothing, the second would note nothing either and is
  // spared; where it noted something, the curve is read again, so that a damaged one counts as often as it did.
  const std::size_t onceki_not = ok.not_sayisi();
  const EgridenUzaklik ilk(ok, egri);
  const double bas_sapma = ilk(bas);
  const double son_sapma = ok.not_sayisi() == onceki_not ? ilk(son) : EgridenUzaklik(ok, egri)(son);
  const double sapma = std::max(bas_sapma, son_sapma);
  if (!(sapma <= ok.tolerans_mm()))
    ok.hasar(fmt::format("#{} kenarının uçları eğrisinden {} mm uzakta", kenar_id, num::general(sapma, 3)));
}

/// An EDGE_CURVE from its start vertex to its end vertex; no value, and noted, when it lacks one of them or its curve.
std::optional<HalkaKenari> kenar(const Okuyucu& ok, VarlikNo id) {
  const std::vector<VarlikNo> ref = ok.refs(id);
  if (ref.size() < 3) {
    ok.hasar(fmt::format("#{} kenarının köşeleri ya da eğrisi yok", id));
    return std::nullopt;
  }
  const Vec3 bas = ok.tepe(ref[0]);
  const Vec3 son = ok.tepe(ref[1]);
  const step::Varlik* egri = uzay_egrisi(ok, ref[2]);
  if (!egri) return HalkaKenari{.id = id, .noktalar = {bas, son}, .tip = {}, .kiris = true};
  const std::string_view tip = egri->tip;
  uclari_denetle(ok, id, *egri, bas, son);
  // A line is open: an edge along one that ends at the vertex it starts from has no length, which no writer puts in a
  // loop. A vertex pointed at the edge's other end leaves both ends on the line.
  if (tip == "LINE" && ref[0] == ref[1])
    ok.hasar(fmt::format("#{} kenarı bir doğru boyunca, ama iki ucu da #{} köşesi", id, ref[0]));
  if (tip == "CIRCLE") return HalkaKenari{id, yay(cember(ok, egri->no), bas, son, ok.ters(id)), tip};
  std::optional<Points3> noktalar;
  if (tip == "ELLIPSE") {
    if (const auto konik = elips(ok, egri->no)) noktalar = yay(*konik, bas, son, ok.ters(id));
  } else if (tip != "LINE") {
    noktalar = spline(ok, *egri, bas);
  }
  if (noktalar) return HalkaKenari{id, std::move(*noktalar), egri_tipi(*egri)};
  if (tip == "LINE") return HalkaKenari{.id = id, .noktalar = {bas, son}, .tip = tip};
  ok.kusur(fmt::format("#{} {} eğrisi okunmadı, kirişi alındı", egri->no, tip_adi(tip)));
  return HalkaKenari{.id = id, .noktalar = {bas, son}, .tip = tip, .kiris = true};
}

}  // namespace

Halka halka(const Okuyucu& ok, VarlikNo loop_id) {
  Halka sonuc;
  const std::string_view tip = ok.tip(loop_id);
  if (tip == "VERTEX_LOOP") return sonuc;
  if (tip != "EDGE_LOOP" && !tip.empty()) ok.kusur(fmt::format("#{} {} halkası okunmadı", loop_id, tip_adi(tip)));
  for (const VarlikNo yonlu : ok.refs(loop_id)) {
    if (const std::string_view yonlu_tipi = ok.tip(yonlu); yonlu_tipi != "ORIENTED_EDGE") {
      if (!yonlu_tipi.empty())
        ok.hasar(fmt::format("#{} halkasında kenar yerine {} var", loop_id, tip_adi(yonlu_tipi)));
      continue;
    }
    const VarlikNo kenar_no = ok.son_ref(yonlu);
    if (const std::string_view kenar_tipi = ok.tip(kenar_no); kenar_tipi != "EDGE_CURVE") {
      if (!kenar_tipi.empty()) ok.hasar(fmt::format("#{} kenarı EDGE_CURVE değil, {}", kenar_no, tip_adi(kenar_tipi)));
      continue;
    }
    std::optional<HalkaKenari> okunan = ok.kenar(kenar_no, [&] { return kenar(ok, kenar_no); });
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
