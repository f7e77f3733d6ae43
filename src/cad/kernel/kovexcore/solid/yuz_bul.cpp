// The search for the face under a plane's origin.
#include "cad/kernel/kovexcore/solid/yuz_bul.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <cmath>
#include <nlohmann/json.hpp>

namespace morvel::kovexcore {
namespace {

/// The least cosine between two normals that face the same way: about 0.026°.
constexpr double AYNI_YON_KOSINUSU = 0.9999999;
// Decimal places kept in the origin that `yuzeye_oturt` writes back.
constexpr int ORIJIN_BASAMAGI = 6;

bool yuzun_ustunde(const TopoDS_Face& yuz, const gp_Pnt& nokta) {
  // A point on the boundary counts as a hit, within TOL; one inside a hole of the face does not.
  const TopAbs_State durum = BRepClass_FaceClassifier(yuz, nokta, TOL).State();
  return durum == TopAbs_IN || durum == TopAbs_ON;
}

}  // namespace

std::optional<YuzDuzlemi> yuz_duzlemi(const TopoDS_Face& yuz) {
  // Without the restriction to the face's bounds the adaptor skips computing them; only the
  // surface's type and plane are needed here.
  const BRepAdaptor_Surface yuzey(yuz, /*R=*/false);
  if (yuzey.GetType() != GeomAbs_Plane) return std::nullopt;
  const gp_Pln duzlem = yuzey.Plane();
  const gp_Dir eksen = duzlem.Position().Direction();
  return YuzDuzlemi{duzlem, yuz.Orientation() == TopAbs_REVERSED ? eksen.Reversed() : eksen};
}

std::optional<BulunanYuz> yuz_bul(const gp_Pnt& orijin, const gp_Dir& normal, const TopoDS_Shape& govde) {
  std::optional<BulunanYuz> en_yakin;
  for (const TopoDS_Face& yuz : yuzler(govde)) {
    const std::optional<YuzDuzlemi> aday = yuz_duzlemi(yuz);
    if (!aday || aday->normal.Dot(normal) < AYNI_YON_KOSINUSU) continue;
    // Any point of the plane gives the same distance, since the normals agree. From origin (0, 0,
    // 5) along +z, a plane located at (30, 40, 12) gives 7, and the point tested is (0, 0, 12).
    const double uzaklik = gp_Vec(orijin, aday->duzlem.Location()).Dot(normal);
    // This cheap test spares the classifier faces that cannot win. On a tie, such as 3 and -3, the
    // face found first stays.
    if (en_yakin && std::abs(uzaklik) >= std::abs(en_yakin->uzaklik)) continue;
    const gp_Pnt nokta = orijin.Translated(gp_Vec(normal) * uzaklik);
    if (yuzun_ustunde(yuz, nokta)) en_yakin = {uzaklik, nokta, yuz};
  }
  return en_yakin;
}

std::optional<BulunanYuz> yuz_bul(Deger duzlem, const TopoDS_Shape& govde) {
  const gp_Pnt orijin = pnt(duzlem["o"].vec3());
  return yuz_bul(orijin, dir(duzlem_yonu(duzlem["n"].vec3(), "n")), govde);
}

std::optional<Json> yuzeye_oturt(Deger duzlem, const TopoDS_Shape& govde) {
  const std::optional<BulunanYuz> bulunan = yuz_bul(duzlem, govde);
  if (!bulunan) return std::nullopt;
  // Only "o" changes in the copy; the normal and all other fields stay as stored.
  Json yeni = duzlem.ham();
  yeni["o"] = koordinatlar(yuvarla(vec3(bulunan->nokta), ORIJIN_BASAMAGI));
  return yeni;
}

}  // namespace morvel::kovexcore
