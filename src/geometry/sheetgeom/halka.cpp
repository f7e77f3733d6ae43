// Edge curves as point chains, and the loops they form.
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <tuple>

#include "base/geometry.h"
#include "base/number.h"
#include "geometry/sheetgeom/brep.h"
#include "geometry/sheetgeom/spline.h"
#include "intake/step/parametre.h"

namespace morvel::sheetgeom {
namespace {

constexpr double TAM_TUR = 2 * std::numbers::pi;
constexpr double AYNI_NOKTA_MM = 1e-6;
constexpr int TAM_TUR_DILIMI = 36;
constexpr int EN_AZ_YAY_DILIMI = 6;
constexpr int SPLINE_ADIMI = 16;
/// How far the chords of an ellipse or a spline may stray from it, in mm: the flat pattern is cut along them, and a
/// laser holds 0.05 mm, with room left for laying the faces flat. A circle is cut as its arc.
constexpr double KIRIS_SAPMASI_MM = 0.01;
/// The chords that one edge may gain by halving, however it winds.
constexpr std::size_t EN_COK_BOLME = 4096;

/// A point of a curve at its parameter.
struct Ornek {
  double t = 0;
  Vec3 p;
};

/// A span of a curve between two of its points, with a point within it already looked at, where there is one.
struct Aralik {
  Ornek bas;
  Ornek son;
  std::optional<Ornek> ic;
};

/// Whether the curve strays from the chord of `aralik` by more than KIRIS_SAPMASI_MM, as seen at a quarter, a half and
/// three quarters of the way. `bakilan` keeps the points looked at, for the halves of the span.
template <class Egri>
bool sapiyor(const Egri& egri, const Aralik& aralik, std::array<std::optional<Ornek>, 3>& bakilan) {
  constexpr std::array ORANLAR{0.25, 0.5, 0.75};
  const double a = aralik.bas.t;
  const double b = aralik.son.t;
  for (std::size_t i = 0; i < ORANLAR.size(); ++i) {
    const double t = a + (b - a) * ORANLAR[i];
    const Vec3 p = aralik.ic && aralik.ic->t == t ? aralik.ic->p : egri(t);
    bakilan[i] = Ornek{t, p};
    if (geom::segment_distance(p, aralik.bas.p, aralik.son.p) > KIRIS_SAPMASI_MM) return true;
  }
  return false;
}

/// The points of the curve at `ts` and at parameters between them that bring every chord within KIRIS_SAPMASI_MM of
/// it: each span is halved until it is that near, as long as EN_COK_BOLME halvings last. A point is worked out once:
/// what a span looked at serves its halves, whose ends and quarter points are among them.
template <class Egri>
Points3 inceltilmis(const Egri& egri, const std::vector<double>& ts) {
  Points3 sonuc;
  if (ts.empty()) return sonuc;
  sonuc.reserve(ts.size());  // Every parameter given gives a point, and halving adds more.
  Ornek onceki{ts.front(), egri(ts.front())};
  sonuc.push_back(onceki.p);
  std::size_t kalan = EN_COK_BOLME;
  std::vector<Aralik> bekleyen;
  for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
    const Ornek sonraki{ts[i + 1], egri(ts[i + 1])};
    bekleyen.push_back({onceki, sonraki, std::nullopt});
    onceki = sonraki;
    while (!bekleyen.empty()) {
      const Aralik aralik = bekleyen.back();
      bekleyen.pop_back();
      std::array<std::optional<Ornek>, 3> bakilan;
      if (kalan > 0 && sapiyor(egri, aralik, bakilan)) {
        --kalan;
        const double orta_t = (aralik.bas.t + aralik.son.t) / 2;
        const Ornek orta{orta_t, bakilan[1] && bakilan[1]->t == orta_t ? bakilan[1]->p : egri(orta_t)};
        bekleyen.push_back({orta, aralik.son, bakilan[2]});
        bekleyen.push_back({aralik.bas, orta, bakilan[0]});
        continue;
      }
      sonuc.push_back(aralik.son.p);
    }
  }
  return sonuc;
}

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

  const auto nokta = [&](double teta) {
    return cerceve.konum + cerceve.x * (konik.rx * std::cos(teta)) + y * (konik.ry * std::sin(teta));
  };
  const int dilim = yay_dilimi(aciklik);
  const auto acisi = [&](int i) { return ilk_aci + aciklik * i / dilim; };
  // A circle's chords are noted and cut as its arc; an ellipse is cut along its chords. Both run between the edge's
  // own vertices.
  Points3 noktalar;
  if (konik.rx != konik.ry) {
    std::vector<double> acilar;
    acilar.reserve(static_cast<std::size_t>(dilim) + 1);
    for (int i = 0; i <= dilim; ++i) acilar.push_back(acisi(i));
    noktalar = inceltilmis(nokta, acilar);
  } else {
    noktalar.reserve(static_cast<std::size_t>(dilim) + 1);
    noktalar.push_back(bas);
    for (int i = 1; i < dilim; ++i) noktalar.push_back(nokta(acisi(i)));
    noktalar.push_back(son);
  }
  noktalar.front() = bas;
  noktalar.back() = son;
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

/// The edge from `bas` to `son` along its curve in even parameter steps, each halved until its chord lies near the
/// curve. An edge is the piece of its curve between its vertices, which a writer may put inside the curve's ends, as on
/// a seam of a surface trimmed from a longer one. A curve that closes on itself, whose ends tell no direction, is run
/// whole, against its own when `kapali_ters` says so.
Points3 ornekle(const SplineEgrisi& egri, Vec3 bas, Vec3 son, std::optional<bool> kapali_ters, double pay_mm) {
  double t0 = egri.bas();
  double t1 = egri.son();
  if (kapali_ters) {
    if (*kapali_ters) std::swap(t0, t1);
  } else if (const EgriNoktasi a = en_yakin(egri, bas, pay_mm), b = en_yakin(egri, son, pay_mm);
             a.uzaklik <= pay_mm && b.uzaklik <= pay_mm && a.t != b.t) {
    std::tie(t0, t1) = std::pair(a.t, b.t);
  } else if (egri.nokta(t0).distance(bas) > egri.nokta(t1).distance(bas)) {
    std::swap(t0, t1);
  }
  std::vector<double> ts;
  ts.reserve(SPLINE_ADIMI + 1);
  for (int i = 0; i <= SPLINE_ADIMI; ++i) ts.push_back(t0 + (t1 - t0) * i / SPLINE_ADIMI);
  return inceltilmis([&](double u) { return egri.nokta(u); }, ts);
}

/// A point amid each knot span of a curve whose spans are more than its samples, up to a bound: a control point moved
/// moves a span or two of it, or of the surface it lies on, between two samples.
Points3 ara_noktalar(const SplineEgrisi& egri) {
  constexpr std::size_t EN_COK_ARA_NOKTA = 256;
  std::vector<double> ortalar;
  for (std::size_t k = egri.derece; k < egri.kontrol.size(); ++k) {
    if (egri.dugumler[k] < egri.dugumler[k + 1]) ortalar.push_back((egri.dugumler[k] + egri.dugumler[k + 1]) / 2);
  }
  if (ortalar.size() <= SPLINE_ADIMI / 2) return {};
  Points3 noktalar;
  const std::size_t adim = (ortalar.size() + EN_COK_ARA_NOKTA - 1) / EN_COK_ARA_NOKTA;
  for (std::size_t i = 0; i < ortalar.size(); i += adim) noktalar.push_back(egri.nokta(ortalar[i]));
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

/// Angles at which the nearest point of an ellipse is first looked for.
constexpr int ELIPS_IZGARASI = 36;
constexpr int ELIPS_ADIMI = 12;

/// How far a point stands off an ellipse: its height over the ellipse's plane, and in the plane the nearest of its
/// points, found by Newton's steps on the angle from the nearest of a round of angles.
double elipsten_uzaklik(const Konik& konik, Vec3 p) {
  const Vec3 v = p - konik.cerceve.konum;
  const Vec2 q{v.dot(konik.cerceve.x), v.dot(konik.cerceve.y())};
  const auto nokta = [&](double teta) { return Vec2{konik.rx * std::cos(teta), konik.ry * std::sin(teta)}; };
  double teta = 0;
  double en_iyi = HUGE_VAL;
  for (int i = 0; i < ELIPS_IZGARASI; ++i) {
    const double aday = TAM_TUR * i / ELIPS_IZGARASI;
    if (const double d = (nokta(aday) - q).length(); d < en_iyi) std::tie(en_iyi, teta) = std::pair(d, aday);
  }
  // Gauss and Newton on the squared distance, each step halved until it comes nearer.
  for (int adim = 0; adim < ELIPS_ADIMI; ++adim) {
    const Vec2 c = nokta(teta);
    const Vec2 t{-konik.rx * std::sin(teta), konik.ry * std::cos(teta)};
    double dt = -t.dot(c - q) / t.dot(t);
    bool yaklasti = false;
    for (int yari = 0; yari < ELIPS_ADIMI && !yaklasti; ++yari, dt /= 2) {
      if (const double d = (nokta(teta + dt) - q).length(); d < en_iyi) {
        std::tie(en_iyi, teta) = std::pair(d, teta + dt);
        yaklasti = true;
      }
    }
    if (!yaklasti) break;
  }
  return std::hypot(v.dot(konik.cerceve.z), en_iyi);
}

/// How far points stand off the curve of an edge: a line, a circle, an ellipse or a B-spline, `spline` where it was
/// read. 0 for any other curve, and for one whose records do not read.
class EgridenUzaklik {
 public:
  EgridenUzaklik(const Okuyucu& ok, const step::Varlik& egri, const SplineEgrisi* spline)
      : spline_(spline), tolerans_mm_(ok.tolerans_mm()) {
    if (egri.tip == "LINE") {
      std::array<VarlikNo, 2> ref{};
      if (ok.ilk_refler(egri.no, ref) < ref.size()) return;
      std::array<VarlikNo, 1> vektor{};
      if (ok.ilk_refler(ref[1], vektor) < vektor.size()) return;
      const Vec3 yon = ok.nokta(vektor.front());
      if (!(yon.length() > 0)) return;
      dogru_ = Dogru{.nokta = ok.nokta(ref[0]), .yon = yon.normalized()};
    } else if (egri.tip == "CIRCLE") {
      cember_ = cember(ok, egri.no);
    } else if (egri.tip == "ELLIPSE") {
      elips_ = elips(ok, egri.no);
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
    if (elips_) return elipsten_uzaklik(*elips_, p);
    if (spline_) return uzaklik(*spline_, p, tolerans_mm_);
    return 0;
  }

  /// The circle, where the curve is one.
  const std::optional<Konik>& cemberi() const { return cember_; }

 private:
  struct Dogru {
    Vec3 nokta;
    Vec3 yon;  ///< Of unit length.
  };
  std::optional<Dogru> dogru_;
  std::optional<Konik> cember_;
  std::optional<Konik> elips_;
  const SplineEgrisi* spline_;
  double tolerans_mm_;
};

/// A writer puts an edge's vertices on its curve. A record pointed at another point, or two points that traded their
/// numbers, leave every record well formed but move a vertex off its curve, as a control point moved at the end of a
/// B-spline moves the curve off its vertex. The circle that the curve is, where reading it noted nothing: read again,
/// it would be the same and note nothing either.
std::optional<Konik> uclari_denetle(const Okuyucu& ok, VarlikNo kenar_id, const step::Varlik& egri,
                                    const std::optional<SplineEgrisi>& spline, Vec3 bas, Vec3 son) {
  // Each end reads the curve. Where the first reading noted nothing, the second would note nothing either and is
  // spared; where it noted something, the curve is read again, so that a damaged one counts as often as it did.
  const SplineEgrisi* okunan = spline ? &*spline : nullptr;
  const std::size_t onceki_not = ok.not_sayisi();
  const EgridenUzaklik ilk(ok, egri, okunan);
  const double bas_sapma = ilk(bas);
  const bool notsuz = ok.not_sayisi() == onceki_not;
  const double son_sapma = notsuz ? ilk(son) : EgridenUzaklik(ok, egri, okunan)(son);
  const double sapma = std::max(bas_sapma, son_sapma);
  if (!(sapma <= ok.tolerans_mm()))
    ok.hasar(fmt::format("#{} kenarının uçları eğrisinden {} mm uzakta", kenar_id, num::general(sapma, 3)));
  return notsuz ? ilk.cemberi() : std::nullopt;
}

/// An EDGE_CURVE from its start vertex to its end vertex; no value, and noted, when it lacks one of them or its curve.
std::optional<HalkaKenari> kenar(const Okuyucu& ok, VarlikNo id) {
  std::array<VarlikNo, 3> ref{};
  if (ok.ilk_refler(id, ref) < ref.size()) {
    ok.hasar(fmt::format("#{} kenarının köşeleri ya da eğrisi yok", id));
    return std::nullopt;
  }
  const Vec3 bas = ok.tepe(ref[0]);
  const Vec3 son = ok.tepe(ref[1]);
  const step::Varlik* egri = uzay_egrisi(ok, ref[2]);
  if (!egri) return HalkaKenari{.id = id, .noktalar = {bas, son}, .tip = {}, .kiris = true};
  const std::string_view tip = egri->tip;
  std::optional<SplineEgrisi> spline;
  if (tip != "LINE" && tip != "CIRCLE" && tip != "ELLIPSE") spline = spline_egrisi(ok, *egri);
  const std::optional<Konik> cemberi = uclari_denetle(ok, id, *egri, spline, bas, son);
  // A line is open: an edge along one that ends at the vertex it starts from has no length, which no writer puts in a
  // loop. A vertex pointed at the edge's other end leaves both ends on the line.
  if (tip == "LINE" && ref[0] == ref[1])
    ok.hasar(fmt::format("#{} kenarı bir doğru boyunca, ama iki ucu da #{} köşesi", id, ref[0]));
  if (tip == "CIRCLE")
    return HalkaKenari{id, yay(cemberi ? *cemberi : cember(ok, egri->no), bas, son, ok.ters(id)), tip};
  std::optional<Points3> noktalar;
  if (tip == "ELLIPSE") {
    if (const auto konik = elips(ok, egri->no)) noktalar = yay(*konik, bas, son, ok.ters(id));
  } else if (spline) {
    // An edge that ends at the vertex it starts from runs along its curve or against it by its sense alone.
    noktalar =
        ornekle(*spline, bas, son, ref[0] == ref[1] ? std::optional(ok.ters(id)) : std::nullopt, ok.tolerans_mm());
  }
  if (noktalar) {
    HalkaKenari okunan{id, std::move(*noktalar), egri_tipi(*egri)};
    if (spline) okunan.ara_noktalar = ara_noktalar(*spline);
    return okunan;
  }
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
  const std::span<const VarlikNo> yonlular = ok.refs(loop_id);
  sonuc.reserve(yonlular.size());
  for (const VarlikNo yonlu : yonlular) {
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
