// Extrusions and revolves with volumes known from school geometry.
#include <cmath>
#include <numbers>

#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using std::numbers::pi;
using test::blok;
using test::cizgiler;
using test::eskiz;
using test::govde_kur;
using test::Kaplar;
using testing::ElementsAre;

// An area of 300 mm² with its middle at (15, 15), from which the volumes of the revolves below
// follow.
const std::string DIKDORTGEN = R"({"t": "dikdortgen", "a": [10, 0], "b": [20, 30]})";
const std::string PLAKA = R"({"t": "dikdortgen", "a": [0, 0], "b": [100, 60]})";

/// A sketch and one feature of kind `tur` on it, with the further members `alanlar`.
std::string ozellik(std::string_view tur, std::string_view sekiller, std::string_view alanlar,
                    std::string_view duzlem = "{}") {
  // A comma is written before the further members, so at least one must be given.
  return eskiz("e", sekiller, duzlem) + fmt::format(R"(, {{"id": "x", "tur": "{}", "eskiz": "e", {}}})", tur, alanlar);
}

// The length is 2 mm, so each volume is twice the area. The overlapping rectangles count their
// shared 50 mm² once: 300 + 150 - 50 = 400. The island leaves 300 - 16π + π and is a solid of its
// own. The slot's arc starts 1e-5 off the line's end and is joined all the same.
TEST(Ekstruzyon, ProfilesOfEveryKindGiveAreaTimesLength) {
  // The two cubic segments through (0, 0), (6, 6) and (12, 0) enclose 42.6 mm² with their chord.
  const std::string ust = R"({"t": "spline", "nok": [[0, 0], [6, 6], [12, 0]]})";
  const std::string mercek = ust + R"(, {"t": "spline", "nok": [[0, 0], [6, -6], [12, 0]]})";
  const struct {
    const char* ad;
    std::string sekiller;
    double alan;
    std::size_t kati = 1;
  } durumlar[] = {
      {"clockwise rectangle", R"({"t": "dikdortgen", "a": [0, 30], "b": [10, 0]})", 300},
      {"tall ellipse as a hole", DIKDORTGEN + R"(, {"t": "elips", "c": [15, 15], "rx": 2, "ry": 10})", 300 - 20 * pi},
      {"slot with loose ends",
       cizgiler({{0, 0}, {20, 0}}) + "," + cizgiler({{0, 10}, {20, 10}}) +
           R"(, {"t": "yay", "a": [20.00001, 0], "b": [20, 10], "m": [25, 5]},
                {"t": "yay", "a": [0, 0], "b": [0, 10], "m": [-5, 5]})",
       200 + 25 * pi},
      {"spline and chord", ust + "," + cizgiler({{0, 0}, {12, 0}}), 42.6},
      {"lens of two splines as a hole", mercek + R"(, {"t": "dikdortgen", "a": [-4, -10], "b": [16, 10]})", 400 - 85.2},
      {"island in a hole",
       DIKDORTGEN + R"(, {"t": "daire", "c": [15, 15], "r": 4}, {"t": "daire", "c": [15, 15], "r": 1})", 300 - 15 * pi,
       2},
      {"overlapping regions", DIKDORTGEN + R"(, {"t": "dikdortgen", "a": [0, 0], "b": [15, 10]})", 400},
      {"loose line beside a loop", DIKDORTGEN + "," + cizgiler({{0, 0}, {5, 5}}), 300},
      // Two Ø20 holes 5 mm apart share a lens of 200 acos(1/4) - 2.5 √375 mm².
      {"overlapping holes cut their union",
       PLAKA + R"(, {"t": "daire", "c": [40, 30], "r": 10}, {"t": "daire", "c": [45, 30], "r": 10})",
       6000 - 200 * pi + (200 * std::acos(0.25) - 2.5 * std::sqrt(375.0))},
      {"circle across an edge cuts a notch", PLAKA + R"(, {"t": "daire", "c": [100, 30], "r": 10})", 6000 - 50 * pi},
  };
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    const TopoDS_Shape govde = govde_kur(ozellik("ekstruzyon", durum.sekiller, R"("mesafe": 2)"));
    // The signed volume is used because a solid built inside out would have the right size with
    // the wrong sign.
    EXPECT_NEAR(isaretli_hacim(govde), 2 * durum.alan, 1e-2);
    EXPECT_EQ(kati_sayisi(govde), durum.kati);
  }
}

// The triangle through the three points has 45 mm², and the curve bulges beyond it. An end 5e-5
// short of the start must give the same volume as a closed one, not a failure or a sliver.
TEST(Ekstruzyon, AClosedSplineWithAGapWithinToleranceIsClosed) {
  const auto kur_hacim = [](const char* son) {
    const std::string spline = fmt::format(R"({{"t": "spline", "nok": [[0, 0], [10, 0], [5, 9], [{}, 0]]}})", son);
    return hacim(govde_kur(ozellik("ekstruzyon", spline, R"("mesafe": 1)")));
  };
  EXPECT_GT(kur_hacim("0"), 45);
  EXPECT_NEAR(kur_hacim("5e-5"), kur_hacim("0"), 1e-6);
}

// The sign decides once the fraction is cut off: 2 runs along the normal like 1, -1.5 against it
// like -1, and 0.5 is 0, which extrudes half to each side. A distance given as text is accepted.
// With the normal along X and the sketch's X along Y, the rectangle spans Y 10 to 20 and Z 0 to
// 30.
TEST(Ekstruzyon, RunsAlongAgainstOrAboutTheNormal) {
  const struct {
    const char* yon;
    double bas;
  } durumlar[] = {{"1", 0}, {"2", 0}, {"-1", -20}, {"-1.5", -20}, {"0", -10}, {"0.5", -10}};
  for (const auto& [yon, bas] : durumlar) {
    EXPECT_THAT(govde_kur(ozellik("ekstruzyon", DIKDORTGEN, std::string(R"("mesafe": "20", "yon": )") + yon,
                                  R"({"n": [1, 0, 0], "x": [0, 1, 0]})")),
                Kaplar(Vec3{bas, 10, 0}, Vec3{bas + 20, 20, 30}))
        << yon;
  }
}

// The sketch plane lies inside the block, above it and far below it. Each time the hole must pass
// through the full 10 mm and take 4π · 10 mm³.
TEST(Ekstruzyon, ThroughAllPassesThroughFromAnyDistance) {
  for (const int yukseklik : {5, 35, -500}) {
    const TopoDS_Shape govde =
        govde_kur(blok(20, 20, 10) + "," +
                  ozellik("ekstruzyon", R"({"t": "daire", "c": [10, 10], "r": 2})", R"("islem": "kes", "boydan": true)",
                          fmt::format(R"({{"o": [0, 0, {}]}})", yukseklik)));
    EXPECT_NEAR(hacim(govde), 4000 - 40 * pi, 1e-6) << yukseklik;
  }
}

// The circle at x = 90 misses the block, which is no error as long as other regions cut. The two
// that hit take 10π each. The strip from x 9 to 11 takes another 2 · 20 · 10 = 400 mm³ and leaves
// two solids.
TEST(Ekstruzyon, ACutOfSeveralRegionsMayMissOrSplitTheBody) {
  const std::string delikler = R"({"t": "daire", "c": [5, 5], "r": 1}, {"t": "daire", "c": [15, 5], "r": 1},
                                  {"t": "daire", "c": [90, 5], "r": 1})";
  const auto kes = [](const std::string& sekiller) {
    return govde_kur(blok(20, 20, 10) + "," + ozellik("ekstruzyon", sekiller, R"("islem": "kes", "mesafe": 10)"));
  };
  EXPECT_NEAR(hacim(kes(delikler)), 4000 - 20 * pi, 1e-6);
  const TopoDS_Shape bolunmus = kes(delikler + R"(, {"t": "dikdortgen", "a": [9, -1], "b": [11, 21]})");
  EXPECT_NEAR(hacim(bolunmus), 3600 - 20 * pi, 1e-6);
  EXPECT_EQ(kati_sayisi(bolunmus), 2u);
}

// The volume is the area times the path of its middle: 300 · 2π · 15 = 9000π. An angle that is
// missing or 0 means a full turn, and without an axis the turn is about y. Half a turn about x
// gives 4500π.
TEST(Dondurme, FollowsPappus) {
  EXPECT_NEAR(hacim(govde_kur(ozellik("dondurme", DIKDORTGEN, R"("eksen": "y")"))), 28274.334, 1e-3);
  EXPECT_NEAR(hacim(govde_kur(ozellik("dondurme", DIKDORTGEN, R"("aci": 0)"))), 9000 * pi, 1e-6);
  EXPECT_NEAR(hacim(govde_kur(ozellik("dondurme", DIKDORTGEN, R"("eksen": "x", "aci": 180)"))), 4500 * pi, 1e-6);
}

// The axis "1" is the shape at index 1, counted from 0, so the line after the rectangle. The turn
// is right-handed about the line's direction: about +Y a quarter turn carries +X to -Z, and the
// line drawn the other way carries it to +Z.
TEST(Dondurme, TheAxisLineGivesTheSenseOfTheTurn) {
  const auto ceyrek = [](Vec2 bas, Vec2 son) {
    return govde_kur(ozellik("dondurme", DIKDORTGEN + "," + cizgiler({bas, son}), R"("eksen": "1", "aci": 90)"));
  };
  EXPECT_THAT(ceyrek({5, 0}, {5, 1}), Kaplar(Vec3{5, 0, -15}, Vec3{20, 30, 0}));
  EXPECT_THAT(ceyrek({5, 1}, {5, 0}), Kaplar(Vec3{5, 0, 0}, Vec3{20, 30, 15}));
}

// Each model must give exactly one error, with the whole text as listed. A distance of 1e-6 counts
// as zero, and boydan replaces the distance only in a cut. The axis is a name in small letters or
// an index: with a single shape, 1 is out of range and 0 is a rectangle, not a line.
TEST(Ozellikler, SayWhatIsWrong) {
  // With its third side as the axis the triangle is no longer closed, since the axis line is left
  // out of the profile. The sketch itself has no free end, so that message gives no count. In the
  // next case the four are (1, 0), (5, 5) and both ends of the axis.
  const std::string ucgen = cizgiler({{0, 0}, {5, 0}, {0, 5}, {0, 0}});
  const auto cek = [](std::string_view alanlar) { return ozellik("ekstruzyon", DIKDORTGEN, alanlar); };
  const auto dondur = [](std::string_view alanlar) { return ozellik("dondurme", DIKDORTGEN, alanlar); };
  const std::pair<std::string, std::string_view> durumlar[] = {
      {R"({"tur": "ekstruzyon", "mesafe": 1})", "Ekstrüzyonun çizimi bulunamadı"},
      {cek(R"("mesafe": -5)"), "Mesafe sıfırdan büyük olmalı"},
      {cek(R"("mesafe": 1e-6)"), "Mesafe sıfırdan büyük olmalı"},
      {cek(R"("boydan": true)"), "Mesafe sıfırdan büyük olmalı"},
      {cek(R"("mesafe": 1, "yon": null)"), test::GECERSIZ_DEGER},
      {cek(R"("mesafe": 1, "islem": "kes")"), "Kesilecek bir gövde yok"},
      {cek(R"("boydan": true, "islem": "kes")"), "Kesilecek bir gövde yok"},
      {blok(5, 5, 5) + "," + cek(R"("mesafe": 1, "islem": "kes")"), KESME_DEGMEDI},
      {ozellik("ekstruzyon", "", R"("mesafe": 1)"), "Çizimde kapalı bir profil yok"},
      {ozellik("ekstruzyon", DIKDORTGEN, R"("mesafe": 1)", R"({"n": [0, 0, 0]})"),
       "Çizim düzleminin normali (n) sıfır uzunlukta"},
      {R"({"tur": "dondurme", "eskiz": "yok"})", "Döndürmenin çizimi bulunamadı"},
      {dondur(R"("aci": 361)"), "Açı 0 ile 360 derece arasında olmalı"},
      {dondur(R"("aci": -90)"), "Açı 0 ile 360 derece arasında olmalı"},
      {dondur(R"("eksen": "X")"), "Dönme ekseni bulunamadı"},
      {dondur(R"("eksen": null)"), "Dönme ekseni bulunamadı"},
      {dondur(R"("eksen": -1)"), "Dönme ekseni bulunamadı"},
      {dondur(R"("eksen": 1)"), "Dönme ekseni bulunamadı"},
      {dondur(R"("eksen": 0)"), "Dönme ekseni bir çizgi olmalı"},
      {ozellik("dondurme", DIKDORTGEN + "," + cizgiler({{1, 1}, {1, 1}}), R"("eksen": 1)"), "Dönme ekseni çok kısa"},
      {ozellik("dondurme", ucgen, R"("eksen": 2)"), "Çizimde kapalı bir profil yok"},
      {ozellik("dondurme", cizgiler({{1, 0}, {5, 0}, {5, 5}}) + "," + cizgiler({{0, 0}, {0, 9}}), R"("eksen": 2)"),
       "Çizimde kapalı bir profil yok: 4 açık uç var (çizimde kırmızı işaretli)"},
      {ozellik("dondurme", R"({"t": "daire", "c": [1, 0], "r": 5})", R"("eksen": "y")"),
       "Döndürme yapılamadı: profil ekseni kesiyor olabilir"},
      // A shape of no size would leave the others to make another profile, a round bar in place of a drilled plate.
      {cek(R"("mesafe": 1)") + "," +
           eskiz("b", R"({"t": "dikdortgen", "a": [5, 5], "b": [5, 5]}, {"t": "daire", "c": [5, 5], "r": 2})") +
           R"(, {"id": "y", "tur": "ekstruzyon", "eskiz": "b", "mesafe": 1})",
       "Çizimdeki bir dikdörtgenin eni ya da boyu sıfır"},
      {ozellik("ekstruzyon", DIKDORTGEN + R"(, {"t": "daire", "c": [15, 15], "r": -2})", R"("mesafe": 1)"),
       "Çizimdeki bir dairenin yarıçapı sıfırdan büyük değil"},
      {ozellik("dondurme", DIKDORTGEN + R"(, {"t": "elips", "c": [15, 15], "rx": 2, "ry": 0})", R"("eksen": "y")"),
       "Çizimdeki bir elipsin yarı eksenlerinden biri sıfırdan büyük değil"},
  };
  for (const auto& [ozellikler, mesaj] : durumlar) {
    // The model is printed on failure, as several rows expect the same message.
    EXPECT_THAT(test::hata_metinleri(test::kur_ozellikler(ozellikler)), ElementsAre(mesaj)) << ozellikler;
  }
}

}  // namespace
}  // namespace morvel::kovexcore
