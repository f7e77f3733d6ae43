// What is a sheet part: one rule for every reader of solids, whether or not it has a modelling kernel.
#include <fmt/core.h>

#include <cmath>

#include "base/number.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "geometry/sheetgeom/tanima.h"

namespace morvel::sheetgeom {
namespace {

/// Thickness over width from which a solid is a bar rather than a plate.
constexpr double CUBUK_KALINLIK_ORANI = 0.5;
/// The share of the steel of a plate of its outline and thickness that an unbent solid may hold. Below, it is thinner
/// in places, as a cap or a housing is; above, it is thicker, as a boss or a casting is.
constexpr double EN_AZ_HACIM_ORANI = 0.6;
constexpr double EN_COK_HACIM_ORANI = 1.15;
/// Below this a volume is no measure of anything.
constexpr double EN_KUCUK_HACIM_MM3 = 1;
constexpr double MM3_BASINA_CM3 = 1e-3;
/// From here a volume is written in whole cm³, below with this many significant figures.
constexpr double KESIRSIZ_CM3 = 10;
constexpr int KUCUK_HANE = 2;

bool sorulur(const SacGeometri& g) { return g.tur == KatiTuru::sac && g.bukum == 0; }

}  // namespace

std::string hacim_uyusmazligi(const SacGeometri& g, std::optional<double> hacim_mm3) {
  if (!sorulur(g) || !hacim_mm3 || *hacim_mm3 <= EN_KUCUK_HACIM_MM3) return "";
  // The outline's own area: where the volume gave the area, it says nothing of the outline any more.
  const double levha_mm3 = g.acinim_alani_mm2.value_or(g.alan_mm2) * g.kalinlik;
  if (EN_AZ_HACIM_ORANI * levha_mm3 <= *hacim_mm3 && *hacim_mm3 <= EN_COK_HACIM_ORANI * levha_mm3) return "";
  return fmt::format("hacim {} cm³, levha olsaydı {} cm³", cm3_metni(*hacim_mm3), cm3_metni(levha_mm3));
}

std::string cm3_metni(double mm3) {
  const double cm3 = mm3 * MM3_BASINA_CM3;
  return std::abs(cm3) >= KESIRSIZ_CM3 ? num::fixed(cm3, 0) : num::general(cm3, KUCUK_HANE);
}

bool cubuk_kalinliginda(double kalinlik, double en) { return kalinlik >= CUBUK_KALINLIK_ORANI * en; }

std::string sac_degil(const SacGeometri& g, std::optional<double> hacim_mm3) {
  if (!sorulur(g)) return "";
  if (cubuk_kalinliginda(g.kalinlik, g.en)) {
    return fmt::format("kalınlık {} mm, genişlik {} mm: çubuk ya da blok, levha değil", num::general(g.kalinlik),
                       num::general(g.en));
  }
  return hacim_uyusmazligi(g, hacim_mm3);
}

std::string sac_degil(double kalinlik, double en, double boy, double alan_mm2, int bukum,
                      std::optional<double> hacim_mm3) {
  return sac_degil(SacGeometri{.kalinlik = kalinlik, .en = en, .boy = boy, .alan_mm2 = alan_mm2, .bukum = bukum},
                   hacim_mm3);
}

}  // namespace morvel::sheetgeom
