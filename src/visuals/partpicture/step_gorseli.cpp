// A shaded isometric picture of a STEP model by the painter's algorithm: far faces first, each in one colour.
// It is drawn at twice its size and then reduced, which smooths the edges.
#include <algorithm>
#include <numbers>

#include "base/error.h"
#include "base/geometry.h"
#include "base/order.h"
#include "base/os/files.h"
#include "formats/image/image.h"
#include "visuals/partpicture/onbellek.h"
#include "visuals/partpicture/partpicture.h"
#include "visuals/partpicture/step_yuzleri.h"

namespace morvel::partpicture {
namespace {

constexpr int BUYUTME = 2;
constexpr int KENAR_PAYI_PX = 24;
constexpr double EN_KUCUK_BOYUT = 1e-6;

/// From the model towards the eye.
constexpr Vec3 GOZ_YONU{-1, -1, 1};
constexpr Vec3 ISIK{0.35, 0.55, 0.76};
/// A loop may run either way round, so normals are turned to this side before they are lit.
constexpr Vec3 AYDINLIK_TARAF{1, 1, 1};
constexpr double ORTAM_ISIGI = 0.38;
constexpr double YONLU_ISIK = 0.62;
constexpr image::Rgb KENAR_RENGI{46, 58, 82};

struct Izdusum {
  Points2 noktalar;
  image::Rgb renk;
  double yakinlik;
};

/// X runs to the upper right of the picture, Y to the upper left and Z straight up.
Vec2 iz(Vec3 p) {
  constexpr double COS_30 = std::numbers::sqrt3 / 2;
  constexpr double SIN_30 = 0.5;
  return {(p.x - p.y) * COS_30, -(p.x + p.y) * SIN_30 - p.z};
}

image::Rgb golge_rengi(Vec3 normal) {
  if (normal.dot(AYDINLIK_TARAF) < 0) normal = -normal;
  const double isik = ORTAM_ISIGI + YONLU_ISIK * std::max(normal.dot(ISIK), 0.0);
  const auto kanal = [isik](double pay) { return static_cast<std::uint8_t>(pay * isik + 40); };
  return {kanal(150), kanal(170), kanal(200)};
}

/// The faces from far to near, without those that have left the range of numbers.
std::vector<Izdusum> izdusur(const std::vector<YuzCokgeni>& yuzler) {
  std::vector<Izdusum> izler;
  for (const YuzCokgeni& yuz : yuzler) {
    const double yakinlik = geom::mean(yuz.noktalar).dot(GOZ_YONU);
    if (!std::isfinite(yakinlik)) continue;
    Points2 noktalar(yuz.noktalar.size());
    std::ranges::transform(yuz.noktalar, noktalar.begin(), iz);
    izler.push_back({std::move(noktalar), golge_rengi(yuz.normal), yakinlik});
  }
  order::sort(izler, &Izdusum::yakinlik);
  return izler;
}

/// Scales the faces to fill the canvas less its margin, and centres them.
void sigdir(std::vector<Izdusum>& izler, Vec2 tuval) {
  Box2 sinir;
  for (const Izdusum& yuz : izler) sinir.add(Box2::of(yuz.noktalar));
  const Vec2 yer = Box2{{0, 0}, tuval}.grown(-KENAR_PAYI_PX * BUYUTME).size();
  const double olcek = std::min(yer.x / std::max(sinir.width(), EN_KUCUK_BOYUT),  //
                                yer.y / std::max(sinir.height(), EN_KUCUK_BOYUT));
  for (Izdusum& yuz : izler) {
    for (Vec2& p : yuz.noktalar) p = (p - sinir.center()) * olcek + tuval / 2;
  }
}

image::Image boya(std::vector<Izdusum> izler) {
  image::Image tuval(GORSEL_EN * BUYUTME, GORSEL_BOY * BUYUTME);
  sigdir(izler, Vec2{GORSEL_EN, GORSEL_BOY} * BUYUTME);
  for (const Izdusum& yuz : izler) {
    tuval.fill_polygon(yuz.noktalar, yuz.renk);
    tuval.outline_polygon(yuz.noktalar, KENAR_RENGI);
  }
  return tuval.resized(GORSEL_EN, GORSEL_BOY);
}

std::vector<YuzCokgeni> okunabilen_yuzler(const fs::path& stp) {
  try {
    return step_yuzler(stp);
  } catch (const Error&) {
    return {};
  }
}

}  // namespace

Gorsel step_izometrik_png(const fs::path& stp, const Gorsel& hedef) {
  const fs::path yol = hedef ? *hedef : onbellek(stp, "stpiso");
  if (hedef ? os::exists(yol) : onbellekte(yol)) return yol;
  std::vector<Izdusum> izler = izdusur(okunabilen_yuzler(stp));
  if (izler.empty()) return std::nullopt;
  return kaydet(boya(std::move(izler)), yol, /*onbellege=*/!hedef);
}

}  // namespace morvel::partpicture
