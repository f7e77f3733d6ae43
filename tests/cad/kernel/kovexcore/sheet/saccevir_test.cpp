// Flat patterns of bodies that were not modelled as sheets.
#include "cad/kernel/kovexcore/sheet/saccevir.h"

#include <numbers>

#include "base/os/files.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/cad/cad.h"
#include "support/common/samples.h"

namespace morvel::kovexcore {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// The fragment opens with a comma, so it is appended to the feature that makes the body. A test
// that wants it alone drops that comma with substr(1).
std::string cevir(std::string_view ek = R"("k": null)") {
  return fmt::format(R"(, {{"id": "c", "tur": "saccevir", {}}})", ek);
}

// The legs of 100 and 50 mm are measured on the outside. With thickness 2 and inner radius 2 the
// bend takes 4 mm off both, which leaves 96 + 46 = 142 mm flat. The bend adds π/2 · (2 + k · 2):
// 4.52 mm at k 0.44 gives 146.52, and 3.14 mm at k 0 gives 145.14.
TEST(SacCevir, AgreesWithTheSheetThatMadeTheBody) {
  const std::string braket = eskiz("e", cizgiler({{0, 0}, {100, 0}, {100, 50}})) +
                             R"(, {"id": "s", "tur": "sac", "eskiz": "e", "kalinlik": 2, "mesafe": 300})";
  for (const auto& [k, acik_boy] : {std::pair(R"("k": 0.44)", 146.52), {R"("k": 0)", 145.14}}) {
    const KurCiktisi cikti = kur_ozellikler(braket + cevir(k));
    ASSERT_THAT(cikti.hatalar, IsEmpty());
    const SacAcinimi& acinim = cikti.sac.at("c");
    // The smaller and the larger side are compared, so the test does not depend on which way the
    // pattern is laid.
    EXPECT_NEAR(std::min(acinim.boy, acinim.en), acik_boy, 0.01);
    EXPECT_NEAR(std::max(acinim.boy, acinim.en), 300, 0.01);
    ASSERT_EQ(acinim.bukumler.size(), 1u);
    EXPECT_EQ(acinim.bukumler[0].aci, 90);
    EXPECT_EQ(acinim.saccevir->radyus, 2);
    // Four edges of the outline and one bend line.
    EXPECT_EQ(acinim.sekiller.size(), 5u);
  }
}

// The shapes come as the outline, then the holes, then the bend lines, and the indices below rest
// on that order.
TEST(SacCevir, SimplifiesPolygonsAndFindsCircles) {
  // The point (50, 0) lies on a straight side and the last point repeats the first. Both must go,
  // which leaves four lines.
  sheetgeom::SacGeometri sac{.kalinlik = 2, .poli = {{0, 0}, {50, 0}, {200, 0}, {200, 80}, {0, 80}, {0, 0}}};
  // Sixteen points evenly round a centre become one circle, while six are kept as a hexagon of six
  // lines.
  for (const int adet : {16, 6}) {
    Points2& delik = sac.delikler.emplace_back();
    for (int sira = 0; sira < adet; ++sira)
      delik.push_back(Vec2{20, 30} + Vec2::polar(5, 2 * std::numbers::pi * sira / adet));
  }
  // The upright bend has one x to report, 100. The slanted one runs 30 across and 40 up, so its
  // length is 50 and it carries no x.
  sac.bukum_cizgileri = {{{100, 0}, {100, 80}, 90, 2}, {{150, 0}, {180, 40}, 45, 1.5}};

  const Json acinim = saccevir_acinim(sac, 0.4);
  EXPECT_EQ(acinim["bukumler"], json::parse(R"([{"aci": 90, "r": 2, "uzunluk": 80, "x": 100},
                                                {"aci": 45, "r": 1.5, "uzunluk": 50}])"));
  // The pattern as a whole reports the smaller of the two bend radii.
  EXPECT_EQ(acinim["radyus"], 1.5);
  ASSERT_EQ(acinim["sekiller"].size(), 4u + 1 + 6 + 2);
  EXPECT_EQ(acinim["sekiller"][4], json::parse(R"({"t": "daire", "c": [20, 30], "r": 5})"));
  EXPECT_EQ(acinim["sekiller"].back(),
            json::parse(R"({"t": "cizgi", "a": [150, 0], "b": [180, 40], "yapi": true, "aci": 45, "r": 1.5})"));
}

/// Where the sheet reader knows the arcs of the flat pattern, they are drawn as arcs and a round hole as a circle, so
/// that the cut is the drawn edge and not its chords.
TEST(SacCevir, DrawsTheArcsOfTheFlatPattern) {
  // The hole's polygon is left empty, so the circle expected below can come only from
  // delik_yollari.
  sheetgeom::SacGeometri sac{.kalinlik = 2, .poli = {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, .delikler = {{}}};
  // The right end a half circle outwards; a hole of radius 5, two half turns.
  sac.dis_yol = {{{0, 0}}, {{75, 0}, 1}, {{75, 50}}, {{0, 50}}};
  // The number after a point bends the stretch to the next one, and 1 is a half circle. The last
  // stretch returns to the first point, so these two halves close round (20, 25).
  sac.delik_yollari = {{{{15, 25}, 1}, {{25, 25}, 1}}};
  const SacAcinimi acinim = saccevir_acinim(sac, 0.4);
  EXPECT_THAT(acinim.sekiller,
              ElementsAre(EskizSekli::cizgi({0, 0}, {75, 0}), EskizSekli::yay({75, 0}, {75, 50}, {100, 25}),
                          EskizSekli::cizgi({75, 50}, {0, 50}), EskizSekli::cizgi({0, 50}, {0, 0}),
                          EskizSekli::daire({20, 25}, 5)));
}

// Every model must end in exactly one error. The disc at y 90 lies clear of the plate, the ring
// has an even 2 mm wall but a closed section, and the 12 mm disc inside the plate gives it a
// second thickness. The text "nan" passes as a number and is stopped by the range instead.
TEST(SacCevir, SaysWhyABodyIsNoSheet) {
  const auto ekle = [](std::string_view sekiller, double mesafe) {
    return eskiz("e", sekiller) +
           fmt::format(R"(, {{"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": {}}})", mesafe);
  };
  const std::string levha = blok(200, 50, 2);
  const std::pair<std::string, const char*> DURUMLAR[] = {
      {cevir().substr(1), "Saca çevrilecek bir gövde yok"},
      {levha + cevir(R"("k": "yarım")"), "k-faktörü sayı olmalı"},
      {levha + cevir(R"("k": "nan")"), "k-faktörü 0 ile 1 arasında olmalı"},
      {levha + cevir(R"("govde": 0)"), "Saca çevrilecek gövde bulunamadı"},
      {levha + "," + ekle(R"({"t": "daire", "c": [0, 90], "r": 9})", 2) + cevir(), "Gövde 2 ayrı katıdan oluşuyor"},
      {ekle(R"({"t": "daire", "c": [0, 0], "r": 20}, {"t": "daire", "c": [0, 0], "r": 18})", 500) + cevir(),
       "Gövde sac değil, boru/profil"},
      {levha + "," + ekle(R"({"t": "daire", "c": [100, 25], "r": 15})", 12) + cevir(),
       "Gövdenin kalınlığı sabit değil"},
      {blok(200, 50, 12) + cevir(), "Gövde bükümsüz ve 12 mm kalınlığı genişliğine (50 mm) göre fazla"},
  };
  for (const auto& [model, mesaj] : DURUMLAR) {
    EXPECT_THAT(hata_metinleri(kur_ozellikler(model)), ElementsAre(StartsWith(mesaj)));
  }
}

// A sample may fail to unfold, but then it has to give one reason that speaks of the body.
TEST(SacCevir, RealPartsGiveAFlatPatternOrAReason) {
  SKIP_WITHOUT_SAMPLES();
  int acilan = 0;
  for (const fs::path& yol : sample_files("bent", ".step")) {
    const Json ice = {{"id", "i"}, {"tur", "step"}, {"kaynak", os::to_text(yol.filename())}};
    const KurCiktisi cikti = kur_ozellikler(json::write(ice) + cevir(R"("govde": 0)"), {.kaynak = yol.parent_path()});
    if (const SacAcinimi* acinim = cikti.sac.find("c")) {
      ++acilan;
      EXPECT_FALSE(acinim->saccevir->govde_ad.empty()) << yol;
    } else {
      EXPECT_THAT(hata_metinleri(cikti), ElementsAre(StartsWith("Gövde"))) << yol;
    }
  }
  // Without this floor the test would also pass if no sample unfolded at all.
  EXPECT_GE(acilan, 7);
}

}  // namespace
}  // namespace morvel::kovexcore
