// B-spline curves and surfaces: reading, de Boor's evaluation, and the nearest point.
#include "geometry/sheetgeom/spline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "intake/step/parametre.h"

namespace morvel::sheetgeom {
namespace {

/// Evaluation takes the square of the degree, and CAD systems stay far below this.
constexpr std::size_t EN_BUYUK_DERECE = 64;
/// Grid points in each knot span beyond its start, and at most in one direction: enough to start Newton's steps in the
/// right basin, as on the turns of a thread's helix, which lie closer to each other than a span is long, and bounded so
/// that a surface of very many spans costs no more.
constexpr std::size_t ARALIK_BASINA = 3;
constexpr std::size_t EN_COK_IZGARA = 400;
/// Newton's steps for one start, and halvings of a step that does not come nearer.
constexpr int EN_COK_ADIM = 16;
constexpr int EN_COK_YARILAMA = 6;
/// The step of a difference quotient, as a share of the parameter range.
constexpr double TUREV_ADIMI = 1e-7;
/// Grid points tried as starts, the nearest first, when the start from the last point's end stays too far.
constexpr std::size_t BASLANGIC = 4;

/// A point with its weight, in which a rational spline is a plain one. It takes no value of its own, so that the
/// arrays of de Boor's algorithm, sized for the highest degree, cost nothing until the points of a span are put in.
/// Its coordinates are worked on two at a time, each of them rounded as it would be alone.
struct Agirlikli {
  using Cift = double __attribute__((vector_size(16)));
  Cift xy, zw;

  Agirlikli operator*(double s) const { return {xy * s, zw * s}; }
  Agirlikli operator+(const Agirlikli& o) const { return {xy + o.xy, zw + o.zw}; }
  Vec3 nokta() const { return Vec3{xy[0], xy[1], zw[0]} / zw[1]; }
};

/// The knot span of `t`: the last k in [derece, n) with dugumler[k] <= t. A parameter outside the range falls to the
/// span at its end.
std::size_t aralik(std::size_t derece, std::size_t n, std::span<const double> dugumler, double t) {
  const auto ust = std::upper_bound(dugumler.begin() + static_cast<std::ptrdiff_t>(derece),
                                    dugumler.begin() + static_cast<std::ptrdiff_t>(n), t);
  const auto k = static_cast<std::size_t>(ust - dugumler.begin());
  return std::clamp<std::size_t>(k == 0 ? 0 : k - 1, derece, n - 1);
}

/// How far `t` lies along the knots of one step of de Boor's algorithm in span `k`.
double de_boor_orani(std::size_t derece, std::span<const double> dugumler, std::size_t k, std::size_t tur,
                     std::size_t j, double t) {
  const std::size_t ilk = k - derece;
  const double genislik = dugumler[k + j + 1 - tur] - dugumler[ilk + j];
  return genislik == 0 ? 0.0 : (t - dugumler[ilk + j]) / genislik;
}

/// De Boor's algorithm on the `derece + 1` points of span `k`, in place; the point is left in the last of them.
Agirlikli de_boor(std::size_t derece, std::span<Agirlikli> ara, std::span<const double> dugumler, std::size_t k,
                  double t) {
  for (std::size_t tur = 1; tur <= derece; ++tur) {
    for (std::size_t j = derece; j >= tur; --j) {
      const double oran = de_boor_orani(derece, dugumler, k, tur, j, t);
      ara[j] = ara[j - 1] * (1 - oran) + ara[j] * oran;
    }
  }
  return ara[derece];
}

/// The ratios of every step of de Boor's algorithm, in the order in which it takes them.
using DeBoorOranlari = std::array<double, EN_BUYUK_DERECE*(EN_BUYUK_DERECE + 1) / 2>;

void de_boor_oranlari(std::size_t derece, std::span<const double> dugumler, std::size_t k, double t,
                      DeBoorOranlari& oranlar) {
  std::size_t i = 0;
  for (std::size_t tur = 1; tur <= derece; ++tur) {
    for (std::size_t j = derece; j >= tur; --j) oranlar[i++] = de_boor_orani(derece, dugumler, k, tur, j, t);
  }
}

/// de_boor with its ratios worked out before: they rest on the knots and `t` alone, which many rows share.
Agirlikli de_boor(std::size_t derece, std::span<Agirlikli> ara, const DeBoorOranlari& oranlar) {
  std::size_t i = 0;
  for (std::size_t tur = 1; tur <= derece; ++tur) {
    for (std::size_t j = derece; j >= tur; --j) {
      const double oran = oranlar[i++];
      ara[j] = ara[j - 1] * (1 - oran) + ara[j] * oran;
    }
  }
  return ara[derece];
}

Agirlikli agirlikli(const Points3& kontrol, const std::vector<double>& agirliklar, std::size_t i) {
  const Agirlikli duz{{kontrol[i].x, kontrol[i].y}, {kontrol[i].z, 1}};
  return agirliklar.empty() ? duz : duz * agirliklar[i];
}

/// The knots read with their multiplicities; no value where a multiplicity exceeds what the degree allows, or the
/// knots are too few for `n` control points or out of order.
std::optional<std::vector<double>> dugum_dizisi(std::string_view katliliklar, std::string_view dugumler,
                                                std::size_t derece, std::size_t n) {
  const std::vector<double> k = step::sayilar(katliliklar);
  const std::vector<double> d = step::sayilar(dugumler);
  std::vector<double> dizi;
  for (std::size_t i = 0; i < std::min(k.size(), d.size()); ++i) {
    const double katlilik = std::max(std::trunc(k[i]), 0.0);
    if (katlilik > static_cast<double>(derece + 1)) return std::nullopt;
    dizi.insert(dizi.end(), static_cast<std::size_t>(katlilik), d[i]);
  }
  if (dizi.size() < n + derece + 1 || !std::ranges::is_sorted(dizi)) return std::nullopt;
  return dizi;
}

std::optional<std::size_t> derece_oku(std::string_view metin) {
  const std::vector<double> derece = step::sayilar(metin);
  if (derece.size() != 1 || !(derece[0] >= 0) || derece[0] > static_cast<double>(EN_BUYUK_DERECE)) return std::nullopt;
  return static_cast<std::size_t>(derece[0]);
}

/// The lists of a list of lists, "((#1,#2),(#3,#4))".
std::vector<std::string_view> satirlar(std::string_view liste) {
  if (liste.size() < 2 || liste.front() != '(' || liste.back() != ')') return {};
  return step::nitelikler(liste.substr(1, liste.size() - 2));
}

bool agirliklar_gecerli(const std::vector<double>& agirliklar, std::size_t n) {
  return agirliklar.size() == n && std::ranges::all_of(agirliklar, [](double w) { return w > 0; });
}

/// The attributes of a B-spline curve as a simple B_SPLINE_CURVE_WITH_KNOTS writes them or as the parts of a complex
/// instance do.
struct EgriMetni {
  std::string_view derece, kontrol, katliliklar, dugumler;
  std::optional<std::string_view> agirliklar;
};

std::optional<EgriMetni> egri_metni(const step::Varlik& egri) {
  if (egri.tip == "B_SPLINE_CURVE_WITH_KNOTS") {
    enum Nitelik { DERECE = 1, KONTROL = 2, KATLILIKLAR = 6, DUGUMLER = 7 };
    const auto nitelikler = step::nitelikler(egri.param);
    if (nitelikler.size() <= DUGUMLER) return std::nullopt;
    return EgriMetni{nitelikler[DERECE], nitelikler[KONTROL], nitelikler[KATLILIKLAR], nitelikler[DUGUMLER], {}};
  }
  if (!egri.karma()) return std::nullopt;
  const auto egrisi = step::kisim(egri.param, "B_SPLINE_CURVE");
  const auto dugumleri = step::kisim(egri.param, "B_SPLINE_CURVE_WITH_KNOTS");
  if (!egrisi || !dugumleri) return std::nullopt;
  const auto e = step::nitelikler(*egrisi);
  const auto d = step::nitelikler(*dugumleri);
  if (e.size() < 2 || d.size() < 2) return std::nullopt;
  EgriMetni metin{e[0], e[1], d[0], d[1], {}};
  if (const auto agirliklar = step::kisim(egri.param, "RATIONAL_B_SPLINE_CURVE")) {
    const auto a = step::nitelikler(*agirliklar);
    if (a.empty()) return std::nullopt;
    metin.agirliklar = a.front();
  }
  return metin;
}

/// The same for a surface: B_SPLINE_SURFACE_WITH_KNOTS (name, degrees, control points, form, closures, self
/// intersection, multiplicities, knots, ...), or B_SPLINE_SURFACE (degrees, control points, ...),
/// B_SPLINE_SURFACE_WITH_KNOTS (multiplicities, knots, ...) and RATIONAL_B_SPLINE_SURFACE (weights).
struct YuzeyMetni {
  std::string_view u_derece, v_derece, kontrol, u_katlilik, v_katlilik, u_dugum, v_dugum;
  std::optional<std::string_view> agirliklar;
};

std::optional<YuzeyMetni> yuzey_metni(const step::Varlik& yuzey) {
  if (yuzey.tip == "B_SPLINE_SURFACE_WITH_KNOTS") {
    const auto n = step::nitelikler(yuzey.param);
    if (n.size() < 12) return std::nullopt;
    return YuzeyMetni{n[1], n[2], n[3], n[8], n[9], n[10], n[11], {}};
  }
  if (!yuzey.karma()) return std::nullopt;
  const auto yuzeyi = step::kisim(yuzey.param, "B_SPLINE_SURFACE");
  const auto dugumleri = step::kisim(yuzey.param, "B_SPLINE_SURFACE_WITH_KNOTS");
  if (!yuzeyi || !dugumleri) return std::nullopt;
  const auto y = step::nitelikler(*yuzeyi);
  const auto d = step::nitelikler(*dugumleri);
  if (y.size() < 3 || d.size() < 4) return std::nullopt;
  YuzeyMetni metin{y[0], y[1], y[2], d[0], d[1], d[2], d[3], {}};
  if (const auto agirliklar = step::kisim(yuzey.param, "RATIONAL_B_SPLINE_SURFACE")) {
    const auto a = step::nitelikler(*agirliklar);
    if (a.empty()) return std::nullopt;
    metin.agirliklar = a.front();
  }
  return metin;
}

/// Parameters for the grid over one direction: the start of every span that has a width and points within it, and
/// the end of the range; fewer within each span where there are many spans.
std::vector<double> izgara(std::size_t derece, std::size_t n, const std::vector<double>& dugumler) {
  std::vector<std::size_t> araliklar;
  for (std::size_t k = derece; k < n; ++k) {
    if (dugumler[k] < dugumler[k + 1]) araliklar.push_back(k);
  }
  const std::size_t ic = std::clamp<std::size_t>(EN_COK_IZGARA / std::max<std::size_t>(araliklar.size(), 1), 1,
                                                 std::max<std::size_t>(ARALIK_BASINA, derece));
  std::vector<double> sonuc;
  for (const std::size_t k : araliklar) {
    for (std::size_t i = 0; i < ic; ++i)
      sonuc.push_back(dugumler[k] + (dugumler[k + 1] - dugumler[k]) * static_cast<double>(i) / static_cast<double>(ic));
  }
  sonuc.push_back(dugumler[n]);
  return sonuc;
}

/// The parameter at which control point `i` pulls most, the mean of the knots of its span.
double greville(std::size_t derece, const std::vector<double>& dugumler, std::size_t i) {
  if (derece == 0) return dugumler[i];
  double toplam = 0;
  for (std::size_t j = 1; j <= derece; ++j) toplam += dugumler[i + j];
  return toplam / static_cast<double>(derece);
}

}  // namespace

Vec3 SplineEgrisi::nokta(double t) const {
  const std::size_t n = kontrol.size();
  const std::size_t k = aralik(derece, n, dugumler, t);
  std::array<Agirlikli, EN_BUYUK_DERECE + 1> ara;
  for (std::size_t j = 0; j <= derece; ++j) ara[j] = agirlikli(kontrol, agirliklar, k - derece + j);
  const Agirlikli h = de_boor(derece, ara, dugumler, k, t);
  return h.nokta();
}

namespace {

/// The rows of control points of one knot span `ku` of u, each taken to `v` by de Boor's algorithm: the points of
/// the surface at that v and at any u of the span follow from them by the steps along u alone.
struct Sutunlar {
  std::size_t ku = 0;
  std::array<Agirlikli, EN_BUYUK_DERECE + 1> deger;
};

void sutunlari_kur(const SplineYuzeyi& y, std::size_t ku, double v, Sutunlar& sonuc) {
  const std::size_t kv = aralik(y.v_derece, y.v_sayisi, y.v_dugumler, v);
  std::array<Agirlikli, EN_BUYUK_DERECE + 1> satir;
  // Every row is taken to the same v along the same knots.
  DeBoorOranlari oranlar;
  de_boor_oranlari(y.v_derece, y.v_dugumler, kv, v, oranlar);
  sonuc.ku = ku;
  for (std::size_t i = 0; i <= y.u_derece; ++i) {
    const std::size_t ilk = (ku - y.u_derece + i) * y.v_sayisi + kv - y.v_derece;
    for (std::size_t j = 0; j <= y.v_derece; ++j) satir[j] = agirlikli(y.kontrol, y.agirliklar, ilk + j);
    sonuc.deger[i] = de_boor(y.v_derece, satir, oranlar);
  }
}

Vec3 sutunlardan(const SplineYuzeyi& y, const Sutunlar& sutunlar, double u) {
  std::array<Agirlikli, EN_BUYUK_DERECE + 1> ara;
  std::copy_n(sutunlar.deger.begin(), y.u_derece + 1, ara.begin());
  const Agirlikli h = de_boor(y.u_derece, ara, y.u_dugumler, sutunlar.ku, u);
  return h.nokta();
}

std::size_t u_araligi(const SplineYuzeyi& y, double u) { return aralik(y.u_derece, y.u_sayisi, y.u_dugumler, u); }

}  // namespace

Vec3 SplineYuzeyi::nokta(double u, double v) const {
  Sutunlar sutunlar;
  sutunlari_kur(*this, u_araligi(*this, u), v, sutunlar);
  return sutunlardan(*this, sutunlar, u);
}

std::optional<SplineEgrisi> spline_egrisi(const Okuyucu& ok, const step::Varlik& egri) {
  const std::optional<EgriMetni> metin = egri_metni(egri);
  if (!metin) return std::nullopt;
  const std::optional<std::size_t> derece = derece_oku(metin->derece);
  if (!derece) return std::nullopt;
  SplineEgrisi spline;
  spline.derece = *derece;
  for (const VarlikNo ref : step::refler(metin->kontrol)) spline.kontrol.push_back(ok.nokta(ref));
  if (spline.kontrol.size() < std::max<std::size_t>(2, spline.derece + 1)) return std::nullopt;
  auto dugumler = dugum_dizisi(metin->katliliklar, metin->dugumler, spline.derece, spline.kontrol.size());
  if (!dugumler) return std::nullopt;
  spline.dugumler = std::move(*dugumler);
  if (metin->agirliklar) {
    spline.agirliklar = step::sayilar(*metin->agirliklar);
    if (!agirliklar_gecerli(spline.agirliklar, spline.kontrol.size())) return std::nullopt;
  }
  return spline;
}

std::optional<Vec3> SplineYuzeyi::oteleme(double pay_mm) const {
  // The weights of a rational surface must not tell the two rows apart, or its points are not the row's moved.
  constexpr double AGIRLIK_PAYI = 1e-9;
  const auto iki_sira = [&](auto ilk, auto ikinci, std::size_t sayi) -> std::optional<Vec3> {
    const Vec3 fark = kontrol[ikinci(0)] - kontrol[ilk(0)];
    if (!(fark.length() > pay_mm)) return std::nullopt;
    for (std::size_t i = 0; i < sayi; ++i) {
      if (!((kontrol[ikinci(i)] - kontrol[ilk(i)] - fark).length() <= pay_mm)) return std::nullopt;
      if (!agirliklar.empty() &&
          !(std::abs(agirliklar[ikinci(i)] - agirliklar[ilk(i)]) <= AGIRLIK_PAYI * std::abs(agirliklar[ilk(i)])))
        return std::nullopt;
    }
    return fark;
  };
  if (u_derece == 1 && u_sayisi == 2) {
    return iki_sira([](std::size_t j) { return j; }, [&](std::size_t j) { return v_sayisi + j; }, v_sayisi);
  }
  if (v_derece == 1 && v_sayisi == 2) {
    return iki_sira([](std::size_t i) { return 2 * i; }, [](std::size_t i) { return 2 * i + 1; }, u_sayisi);
  }
  return std::nullopt;
}

std::optional<SplineYuzeyi> spline_yuzeyi(const Okuyucu& ok, const step::Varlik& yuzey) {
  const std::optional<YuzeyMetni> metin = yuzey_metni(yuzey);
  if (!metin) return std::nullopt;
  const std::optional<std::size_t> u_derece = derece_oku(metin->u_derece);
  const std::optional<std::size_t> v_derece = derece_oku(metin->v_derece);
  if (!u_derece || !v_derece) return std::nullopt;
  SplineYuzeyi sonuc;
  sonuc.u_derece = *u_derece;
  sonuc.v_derece = *v_derece;
  const std::vector<std::string_view> satir = satirlar(metin->kontrol);
  sonuc.u_sayisi = satir.size();
  for (const std::string_view s : satir) {
    const std::vector<VarlikNo> refler = step::refler(s);
    if (sonuc.v_sayisi == 0) sonuc.v_sayisi = refler.size();
    if (refler.size() != sonuc.v_sayisi) return std::nullopt;
    for (const VarlikNo ref : refler) sonuc.kontrol.push_back(ok.nokta(ref));
  }
  if (sonuc.u_sayisi < sonuc.u_derece + 1 || sonuc.v_sayisi < sonuc.v_derece + 1 || sonuc.u_sayisi < 2 ||
      sonuc.v_sayisi < 2)
    return std::nullopt;
  auto u = dugum_dizisi(metin->u_katlilik, metin->u_dugum, sonuc.u_derece, sonuc.u_sayisi);
  auto v = dugum_dizisi(metin->v_katlilik, metin->v_dugum, sonuc.v_derece, sonuc.v_sayisi);
  // A surface of no extent in a direction has no nearest point to find.
  if (!u || !v || !((*u)[sonuc.u_derece] < (*u)[sonuc.u_sayisi]) || !((*v)[sonuc.v_derece] < (*v)[sonuc.v_sayisi]))
    return std::nullopt;
  sonuc.u_dugumler = std::move(*u);
  sonuc.v_dugumler = std::move(*v);
  if (metin->agirliklar) {
    for (const std::string_view s : satirlar(*metin->agirliklar)) {
      const std::vector<double> w = step::sayilar(s);
      sonuc.agirliklar.insert(sonuc.agirliklar.end(), w.begin(), w.end());
    }
    if (!agirliklar_gecerli(sonuc.agirliklar, sonuc.kontrol.size())) return std::nullopt;
  }
  return sonuc;
}

namespace {

/// Gauss and Newton on the squared distance from `t`, each step halved until it comes nearer.
EgriNoktasi egri_inisi(const SplineEgrisi& egri, Vec3 p, double t, double yeter) {
  const double t0 = egri.bas();
  const double t1 = egri.son();
  t = std::clamp(t, t0, t1);
  Vec3 c = egri.nokta(t);
  double d = c.distance(p);
  const double h = TUREV_ADIMI * (t1 - t0);
  for (int adim = 0; adim < EN_COK_ADIM && d > yeter; ++adim) {
    const double tt = t + h <= t1 ? t + h : t - h;
    const Vec3 turev = (egri.nokta(tt) - c) / (tt - t);
    const double a = turev.dot(turev);
    if (!(a > 0)) break;
    double dt = turev.dot(p - c) / a;
    bool yaklasti = false;
    for (int yari = 0; yari < EN_COK_YARILAMA && !yaklasti; ++yari, dt /= 2) {
      const double yeni_t = std::clamp(t + dt, t0, t1);
      const Vec3 yeni = egri.nokta(yeni_t);
      if (const double yeni_d = yeni.distance(p); yeni_d < d) {
        std::tie(t, c, d) = std::tuple(yeni_t, yeni, yeni_d);
        yaklasti = true;
      }
    }
    if (!yaklasti) break;
  }
  return {d, t};
}

EgriNoktasi yakini(EgriNoktasi a, EgriNoktasi b) { return b.uzaklik < a.uzaklik ? b : a; }

}  // namespace

EgriNoktasi en_yakin(const SplineEgrisi& egri, Vec3 p, double yeter) {
  // A writer most often ends an edge where its curve ends; else the nearest control point shows where to start, and
  // where that leads astray, the grid.
  EgriNoktasi en_iyi =
      yakini({egri.nokta(egri.bas()).distance(p), egri.bas()}, {egri.nokta(egri.son()).distance(p), egri.son()});
  if (en_iyi.uzaklik <= yeter) return en_iyi;
  const auto yakin = std::ranges::min_element(egri.kontrol, {}, [&](Vec3 k) { return k.distance(p); });
  double t = greville(egri.derece, egri.dugumler, static_cast<std::size_t>(yakin - egri.kontrol.begin()));
  en_iyi = yakini(en_iyi, egri_inisi(egri, p, t, yeter));
  if (en_iyi.uzaklik <= yeter) return en_iyi;
  double izgaradan = egri.bas();
  double izgaranin = HUGE_VAL;
  for (const double aday : izgara(egri.derece, egri.kontrol.size(), egri.dugumler)) {
    if (const double d = egri.nokta(aday).distance(p); d < izgaranin)
      std::tie(izgaranin, izgaradan) = std::pair(d, aday);
  }
  return yakini(en_iyi, egri_inisi(egri, p, izgaradan, yeter));
}

double uzaklik(const SplineEgrisi& egri, Vec3 p, double yeter) { return en_yakin(egri, p, yeter).uzaklik; }

SplineYakini::SplineYakini(const SplineYuzeyi& yuzey) : yuzey_(yuzey) {}

void SplineYakini::izgara_kur() {
  us_ = izgara(yuzey_.u_derece, yuzey_.u_sayisi, yuzey_.u_dugumler);
  vs_ = izgara(yuzey_.v_derece, yuzey_.v_sayisi, yuzey_.v_dugumler);
  izgara_.reserve(us_.size() * vs_.size());
  for (const double u : us_) {
    for (const double v : vs_) izgara_.push_back(yuzey_.nokta(u, v));
  }
}

double SplineYakini::inis(Vec3 p, double& u, double& v, double yeter) const {
  const double u0 = yuzey_.u_dugumler[yuzey_.u_derece];
  const double u1 = yuzey_.u_dugumler[yuzey_.u_sayisi];
  const double v0 = yuzey_.v_dugumler[yuzey_.v_derece];
  const double v1 = yuzey_.v_dugumler[yuzey_.v_sayisi];
  const double hu = TUREV_ADIMI * (u1 - u0);
  const double hv = TUREV_ADIMI * (v1 - v0);
  u = std::clamp(u, u0, u1);
  v = std::clamp(v, v0, v1);
  // The rows taken to the v of the point reached, and to that of the point tried: a step along u within the span
  // needs no more of them.
  std::array<Sutunlar, 2> sutunlar;
  std::size_t bulunan = 0;
  sutunlari_kur(yuzey_, u_araligi(yuzey_, u), v, sutunlar[bulunan]);
  Vec3 s = sutunlardan(yuzey_, sutunlar[bulunan], u);
  double d = s.distance(p);
  // Where a knot of full multiplicity folds the surface, its slopes on either side differ; a step along those of one
  // side that comes no nearer is tried along the other's.
  bool geri = false;
  for (int adim = 0; adim < EN_COK_ADIM && d > yeter; ++adim) {
    const bool ileri_u = geri ? u - hu < u0 : u + hu <= u1;
    const bool ileri_v = geri ? v - hv < v0 : v + hv <= v1;
    const double uu = ileri_u ? u + hu : u - hu;
    const double vv = ileri_v ? v + hv : v - hv;
    const Sutunlar& vdeki = sutunlar[bulunan];
    const Vec3 u_yaninda = u_araligi(yuzey_, uu) == vdeki.ku ? sutunlardan(yuzey_, vdeki, uu) : yuzey_.nokta(uu, v);
    const Vec3 su = (u_yaninda - s) / (uu - u);
    const Vec3 sv = (yuzey_.nokta(u, vv) - s) / (vv - v);
    const Vec3 r = p - s;
    const double a = su.dot(su);
    const double b = su.dot(sv);
    const double c = sv.dot(sv);
    const double e = su.dot(r);
    const double f = sv.dot(r);
    const double det = a * c - b * b;
    double du = 0;
    double dv = 0;
    if (det > 1e-12 * a * c) {
      du = (e * c - b * f) / det;
      dv = (a * f - b * e) / det;
    } else if (a >= c && a > 0) {  // A direction along which the surface does not move, as at a pole.
      du = e / a;
    } else if (c > 0) {
      dv = f / c;
    } else {
      break;
    }
    bool yaklasti = false;
    for (int yari = 0; yari < EN_COK_YARILAMA && !yaklasti; ++yari, du /= 2, dv /= 2) {
      const double yeni_u = std::clamp(u + du, u0, u1);
      const double yeni_v = std::clamp(v + dv, v0, v1);
      Sutunlar& denenen = sutunlar[1 - bulunan];
      sutunlari_kur(yuzey_, u_araligi(yuzey_, yeni_u), yeni_v, denenen);
      const Vec3 yeni = sutunlardan(yuzey_, denenen, yeni_u);
      if (const double yeni_d = yeni.distance(p); yeni_d < d) {
        std::tie(u, v, s, d) = std::tuple(yeni_u, yeni_v, yeni, yeni_d);
        bulunan = 1 - bulunan;
        yaklasti = true;
      }
    }
    if (yaklasti) {
      geri = false;
    } else if (!geri) {
      geri = true;
    } else {
      break;
    }
  }
  return d;
}

double SplineYakini::uzaklik(Vec3 p, double yeter) {
  double en_iyi = HUGE_VAL;
  std::pair<double, double> bulunan;
  const auto dene = [&](double u, double v) {
    if (const double d = inis(p, u, v, yeter); d < en_iyi) std::tie(en_iyi, bulunan) = std::pair(d, std::pair(u, v));
  };
  // The points of an edge follow each other at even steps, so the next one lies about as far on as the last.
  if (son_ && onceki_) dene(2 * son_->first - onceki_->first, 2 * son_->second - onceki_->second);
  if (son_ && en_iyi > yeter) dene(son_->first, son_->second);
  if (en_iyi > yeter) {
    // From the nearest control point, where it pulls most.
    const auto yakin = std::ranges::min_element(yuzey_.kontrol, {}, [&](Vec3 k) { return k.distance(p); });
    const auto sira = static_cast<std::size_t>(yakin - yuzey_.kontrol.begin());
    dene(greville(yuzey_.u_derece, yuzey_.u_dugumler, sira / yuzey_.v_sayisi),
         greville(yuzey_.v_derece, yuzey_.v_dugumler, sira % yuzey_.v_sayisi));
  }
  if (en_iyi > yeter) {
    // From the nearest points of a grid, as on the turns of a thread, whose control points lie as near to the next
    // turn as to their own.
    if (izgara_.empty()) izgara_kur();
    std::array<std::pair<double, std::size_t>, BASLANGIC> yakinlar;
    yakinlar.fill({HUGE_VAL, 0});
    for (std::size_t i = 0; i < izgara_.size(); ++i) {
      const double d = izgara_[i].distance(p);
      if (d >= yakinlar.back().first) continue;
      yakinlar.back() = {d, i};
      std::ranges::sort(yakinlar);
    }
    for (const auto& [d, i] : yakinlar) {
      if (!std::isfinite(d) || en_iyi <= yeter) break;
      dene(us_[i / vs_.size()], vs_[i % vs_.size()]);
    }
  }
  onceki_ = std::exchange(son_, bulunan);
  return en_iyi;
}

}  // namespace morvel::sheetgeom
