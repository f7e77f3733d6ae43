// Vectors on their way into and out of records.
#include "cad/kernel/kovexbase/vektor.h"

#include <nlohmann/json.hpp>

#include "base/number.h"

namespace morvel::kovexbase {

gp_Trsf oteleme(const gp_Vec& vektor) {
  gp_Trsf donusum;
  donusum.SetTranslation(vektor);
  return donusum;
}

Vec3 yuvarla(const Vec3& vektor, int basamak) {
  return {num::round(vektor.x, basamak), num::round(vektor.y, basamak), num::round(vektor.z, basamak)};
}

Json koordinatlar(const Vec2& nokta) { return Json::array({nokta.x, nokta.y}); }

Json koordinatlar(const Vec3& nokta) { return Json::array({nokta.x, nokta.y, nokta.z}); }

Eksenler eksenler(Deger duzlem) {
  const Vec3 n = duzlem["n"].vec3({0, 0, 1}).normalized();
  const Vec3 x = duzlem["x"].vec3({1, 0, 0}).normalized();
  return {.o = duzlem["o"].vec3({0, 0, 0}), .x = x, .y = n.cross(x), .n = n};
}

}  // namespace morvel::kovexbase
