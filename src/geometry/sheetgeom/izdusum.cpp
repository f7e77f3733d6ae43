// The outline of a plate whose edges are bevelled for welding. Both skins are then smaller than the blank that has to
// be cut, which is the shadow of all the plate's faces.
#include <fmt/core.h>

#include <algorithm>

#include "base/error.h"
#include "base/geos.h"
#include "base/order.h"
#include "geometry/sheetgeom/tanima.h"

namespace morvel::sheetgeom {
namespace {

using geos::Geometry;

/// A bevel stands between about 18° and 87° to the plate.
constexpr double EN_DIK_PAH_COS = 0.05;
constexpr double EN_YATIK_PAH_COS = 0.95;
constexpr double EN_KUCUK_PAH_ALAN_ORANI = 0.02;
constexpr double EN_KUCUK_GOLGE_MM2 = 1e-6;
constexpr double EN_AZ_BUYUME_ORANI = 1.002;
constexpr double CM2_BASINA_MM2 = 100;

bool pah_mi(const Yuz& yuz, const Yuz& taban) {
  const double egim = std::abs(yuz.normal.dot(taban.normal));
  return egim > EN_DIK_PAH_COS && egim < EN_YATIK_PAH_COS && yuz.alan > EN_KUCUK_PAH_ALAN_ORANI * taban.alan;
}

Geometry gecerli_cokgen(const Points2& dis, std::span<const Points2> delikler = {}) {
  const Geometry cokgen = Geometry::polygon(dis, delikler);
  return cokgen.valid() ? cokgen : cokgen.buffer(0);
}

/// The largest connected piece of `ana` joined with the shadows of the faces.
Geometry golgelerle_birlestir(const Geometry& ana, const Yuz& taban, std::span<const Yuz> duzlem) {
  std::vector<Geometry> cokgenler;
  for (const Yuz& yuz : duzlem) {
    Geometry golge = gecerli_cokgen(taban.iki(yuz.dis));
    if (golge.area() > EN_KUCUK_GOLGE_MM2) cokgenler.push_back(std::move(golge));
  }
  cokgenler.push_back(ana);
  const std::vector<Geometry> parcalar = geos::unary_union(cokgenler).parts();
  return parcalar.empty() ? Geometry() : *order::first_max(parcalar, &Geometry::area);
}

Points2 kapanissiz(Points2 halka) {
  if (!halka.empty()) halka.pop_back();
  return halka;
}

}  // namespace

void duz_izdusum_birlesimi(const Yuz& taban, std::span<const Yuz> duzlem, SacGeometri& sac) {
  if (std::ranges::none_of(duzlem, [&](const Yuz& yuz) { return pah_mi(yuz, taban); })) return;
  try {
    const Geometry ana = gecerli_cokgen(sac.poli, sac.delikler);
    const Geometry birlesim = golgelerle_birlestir(ana, taban, duzlem);
    if (birlesim.area() <= EN_AZ_BUYUME_ORANI * ana.area()) return;

    std::vector<Points2> delikler;
    for (Points2& delik : birlesim.interiors()) delikler.push_back(kapanissiz(std::move(delik)));
    sac.poli = kapanissiz(birlesim.exterior());
    sac.delikler = std::move(delikler);
    sac.notlar.push_back(fmt::format("pah/kaynak ağzı: dış hat tüm yüzlerin izdüşümünden (+{:.1f} cm²)",
                                     (birlesim.area() - ana.area()) / CM2_BASINA_MM2));
  } catch (const Error&) {
    sac.notlar.emplace_back("eğik yüzler var; izdüşüm birleşimi başarısız; dış hat en büyük yüzden");
  }
}

}  // namespace morvel::sheetgeom
