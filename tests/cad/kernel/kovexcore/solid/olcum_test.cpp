// Questions to a finished body: its mass properties, the face under a plane, and a face's outline.
#include "cad/kernel/kovexcore/kovexcore.h"
#include "cad/kernel/kovexcore/solid/profil.h"
#include "cad/kernel/kovexcore/solid/yuz_bul.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using test::kutu_kati;

// The density is in g/cm³: 1000 cm³ at 7.85 weigh 7.85 kg. The moments are taken about the centre
// of mass in kg mm², m a² / 6 = 7.85 · 10000 / 6 = 13083.333.
TEST(Kutle, OfASteelCube) {
  const TopoDS_Shape kup = kutu_kati({100, 100, 100});
  EXPECT_EQ(Json(kutle_ozellikleri(kup)), json::parse(R"({
    "hacim_mm3": 1000000, "alan_mm2": 60000, "kg": 7.85, "merkez": [50, 50, 50],
    "kutu": [[0, 0, 0], [100, 100, 100]], "boyut": [100, 100, 100], "yogunluk": 7.85,
    "atalet": {"ixx": 13083.333, "iyy": 13083.333, "izz": 13083.333, "ixy": 0, "ixz": 0, "iyz": 0,
               "asal": [13083.333, 13083.333, 13083.333]}})"));
  EXPECT_EQ(kutle_ozellikleri(kup, 2.7).atalet.izz, 4500);
  // A solid turned inside out still has a positive mass, and a density of 0 falls back to that of
  // steel.
  EXPECT_EQ(kutle_ozellikleri(kup.Reversed(), 0).kg, 7.85);
  EXPECT_ANY_THROW(kutle_ozellikleri({}));
}

// The boxes fill z 0 to 10 and 30 to 40, and the distance is signed along the normal. From z 28
// the face at 30 is nearer but looks down, so the top at 40 is taken, 12 away.
TEST(YuzBul, TakesTheNearestFaceThatFacesTheSameWay) {
  const TopoDS_Shape govde = kap(Sekiller{kutu_kati({10, 10, 10}), kutu_kati({10, 10, 10}, {0, 0, 30})});
  const auto uzaklik = [&](Vec3 orijin, Vec3 normal) {
    const auto bulunan = yuz_bul(pnt(orijin), dir(normal), govde);
    return bulunan ? std::optional(bulunan->uzaklik) : std::nullopt;
  };
  EXPECT_EQ(uzaklik({5, 5, 12}, {0, 0, 1}), -2);
  EXPECT_EQ(uzaklik({5, 5, 28}, {0, 0, 1}), 12);
  EXPECT_EQ(uzaklik({5, 5, 12}, {0, 0, -1}), 12);
  // A point on the face's edge still counts as on it. Both tops are 15 mm away here, and the one
  // behind the plane is taken.
  EXPECT_EQ(uzaklik({10, 5, 25}, {0, 0, 1}), -15);
  EXPECT_EQ(uzaklik({50, 5, 12}, {0, 0, 1}), std::nullopt);
  // A tilt of 0.0006 rad is already too much for the same direction.
  EXPECT_EQ(uzaklik({5, 5, 12}, {0.0006, 0, 1}), std::nullopt);
}

TEST(YuzSekilleri, GiveTheFaceBackAsASketch) {
  const TopoDS_Shape govde =
      test::govde_kur(test::eskiz("e", test::cizgiler({{40, 20}, {0, 20}, {0, 0}, {40, 0}}) + R"(,
        {"t": "yay", "a": [40, 0], "b": [40, 20], "m": [50, 10]}, {"t": "daire", "c": [40, 10], "r": 3},
        {"t": "elips", "c": [15, 10], "rx": 8, "ry": 4})") +
                      R"(, {"tur": "ekstruzyon", "eskiz": "e", "mesafe": 5})");
  // The faces are numbered from 0. The last is the top, the one before it the bottom, and the one
  // before that a curved wall, which the checks below rely on.
  const int ust = static_cast<int>(yuz_sayisi(govde)) - 1;

  const EskizSekilleri sekiller = yuz_sekilleri(govde, ust);
  EXPECT_EQ(sekiller.size(), 6u);
  EXPECT_THAT(sekiller, testing::Contains(EskizSekli::daire({40, 10}, 3)));
  // The shapes must close into a profile again, whose area is that of the 5 mm extrusion's
  // cross-section.
  EXPECT_NEAR(yuzey_alani(profil_yuzleri(sekiller, Duzlem()).at(0)), hacim(govde) / 5, 0.1);
  // From below, the same outline is its mirror image.
  EXPECT_THAT(yuz_sekilleri(govde, ust - 1), testing::Contains(EskizSekli::daire({40, -10}, 3)));

  EXPECT_ERROR(yuz_sekilleri(govde, ust - 2), KovexHata, "Yalnız düz yüzeyler DXF'e aktarılabilir");
  EXPECT_ERROR(yuz_sekilleri(govde, ust + 1), KovexHata, "Yüz bulunamadı");
  EXPECT_ERROR(yuz_sekilleri(govde, -1), KovexHata, "Yüz bulunamadı");
  EXPECT_ERROR(yuz_sekilleri({}, 0), KovexHata, "Dışa aktarılacak bir katı yok");
}

}  // namespace
}  // namespace morvel::kovexcore
