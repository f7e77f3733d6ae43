// Vectors on their way into and out of records.
#include "cad/kernel/kovexbase/vektor.h"

#include <fmt/core.h>
#include <gp.hxx>

#include <nlohmann/json.hpp>

#include "base/number.h"
#include "cad/kernel/kovexbase/hata.h"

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

Vec3 duzlem_yonu(const Vec3& yon, std::string_view anahtar) {
  // The kernel refuses to make a direction of what is no longer than its resolution.
  if (yon.length() <= gp::Resolution()) {
    throw KovexHata(
        fmt::format("Çizim düzleminin {} ({}) sıfır uzunlukta", anahtar == "n" ? "normali" : "X yönü", anahtar));
  }
  return yon.normalized();
}

Eksenler eksenler(Deger duzlem) {
  const Vec3 n = duzlem_yonu(duzlem["n"].vec3({0, 0, 1}), "n");
  const Vec3 x = duzlem_yonu(duzlem["x"].vec3({1, 0, 0}), "x");
  const Vec3 y = n.cross(x);
  if (y.length() <= gp::Resolution()) throw KovexHata(std::string(DIK_OLMAYAN_X));
  return {.o = duzlem["o"].vec3({0, 0, 0}), .x = x, .y = y, .n = n};
}

}  // namespace morvel::kovexbase
