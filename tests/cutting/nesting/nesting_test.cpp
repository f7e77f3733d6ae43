// Whole jobs nested by box and by true shape.
#include "cutting/nesting/nesting.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>

#include "analysis/analiz/analiz.h"
#include "base/geos.h"
#include "host/oku/oku.h"
#include "support/common/expect.h"
#include "support/common/samples.h"
#include "support/dxf/drawings.h"
#include "support/nesting/is.h"

namespace morvel::nesting {
namespace {

using test::KesimIsi;
using testing::ElementsAre;
using testing::Field;

const std::vector<LevhaEbadi> kTekEbat{{1500, 3000}};
const std::vector<LevhaEbadi> kIkiEbat{{1500, 3000}, {2000, 6000}};
// A budget of 0 switches the time limit off rather than expiring at once: with it the pitch test
// below still gets its true-shape counts.
constexpr NestingAyari kSuresiz{.sure_butcesi_sn = 0};
constexpr NestingAyari kDonmez{.dondurme = false, .sure_butcesi_sn = 0};

// For jobs of one thickness and grade family. A second group fails the expectation but the first
// is still returned, while an empty result makes at(0) throw and ends the test.
GrupSonucu tek_grup(const KesimIsi& is, const std::vector<LevhaEbadi>& ebatlar = kTekEbat,
                    const NestingAyari& ayar = kSuresiz, const std::vector<StokLevhaKaydi>& stok = {}) {
  const auto sonuclar = nesting_hesapla(is.ha, stok, ebatlar, ayar);
  EXPECT_EQ(sonuclar.size(), 1u);
  return sonuclar.at(0);
}

/// Each sheet as "1500x3000 standart: 30".
std::vector<std::string> levhalar(const GrupSonucu& grup) {
  std::vector<std::string> metinler;
  for (const Levha& levha : grup.levhalar) {
    metinler.push_back(fmt::format("{} {}: {}", levha.ebat_metni(), levha.kaynak_adi(), levha.parcalar.size()));
  }
  return metinler;
}

/// Every piece is accounted for, and keeps the default gap and margin.
void denetle(const GrupSonucu& grup, std::size_t talep) {
  constexpr double kYuvarlama = 1e-9;
  std::size_t yerlesen = 0;
  for (const Levha& levha : grup.levhalar) {
    // A negative growth shrinks the sheet by its 10 mm margin, less the rounding allowance: on a
    // 1500 × 3000 sheet the parts must lie within 10 to 1490 by 10 to 2990.
    const Box2 ic = Box2{{0, 0}, {levha.en, levha.boy}}.grown(kYuvarlama - 10);
    std::vector<geos::Geometry> oncekiler;
    for (const Yerlesim& parca : levha.parcalar) {
      const Box2 kutu{{parca.x, parca.y}, {parca.x + parca.en, parca.y + parca.boy}};
      // A piece nested by true shape is checked by its outline, one nested by box by the box's
      // corners, so both kinds may share a group.
      const auto sekil = geos::Geometry::polygon(parca.konturlu() ? parca.poli : kutu.corners());
      EXPECT_TRUE(ic.contains(sekil.bounds()));
      for (const auto& onceki : oncekiler) {
        // A neighbour whose bounds miss this box grown by 8 mm is farther off than the gap, so the
        // costly exact distance is taken for near pairs only.
        if (onceki.bounds().intersects(kutu.grown(8))) {
          EXPECT_GE(sekil.distance(onceki), 8 - kYuvarlama);
        }
      }
      oncekiler.push_back(sekil);
    }
    yerlesen += levha.parcalar.size();
  }
  // The leftover list holds one entry for each piece, not one for each part number, so the two
  // counts add up to the demand.
  EXPECT_EQ(yerlesen + grup.sigmayan.size(), talep);
}

TEST(Kutu, FillsSheetsShelfByShelf) {
  // Three lie across (3 × 480 + 2 × 8 = 1456 of 1480) on ten shelves (10 × 280 + 9 × 8 = 2872 of
  // 2980), thirty to a sheet, so the last of 100 pieces are ten on a fourth. Turning is off to
  // keep this count.
  const GrupSonucu grup = tek_grup(KesimIsi().sac({.en = 480, .boy = 280, .adet = 100}), kTekEbat, kDonmez);
  EXPECT_THAT(levhalar(grup), ElementsAre("1500x3000 standart: 30", "1500x3000 standart: 30", "1500x3000 standart: 30",
                                          "1500x3000 standart: 10"));
  // Thirty pieces of 0.1344 m² cover 4.032 of the sheet's 4.5 m².
  EXPECT_NEAR(grup.levhalar[0].kullanim(), 0.896, 1e-12);
  // Four shelves end at 10 + 4 × 280 + 3 × 8; the last holds one piece.
  EXPECT_EQ(grup.artik, (GrupArtigi{5, "S235JR", 1500, 1840, 108.3, 0, 1160, 4, "1500x3000"}));
}

TEST(Kutu, APartOpensAShelfTheWayThatItsShelfHoldsMore) {
  // Laid long side across, one piece fills a shelf's width (737 + 8 + 737 > 1480): eight to a sheet. Standing, four
  // stand side by side (4 × 362 + 3 × 8 = 1472) on four shelves (4 × 737 + 3 × 8 = 2972): sixteen.
  KesimIsi is;
  is.sac({.en = 362, .boy = 737, .adet = 32});
  const GrupSonucu grup = tek_grup(is);
  EXPECT_THAT(levhalar(grup), ElementsAre("1500x3000 standart: 16", "1500x3000 standart: 16"));
  denetle(grup, 32);
  // The same part entered with its sides swapped must give the same plan, as the way it is listed
  // says nothing about how it should stand.
  EXPECT_EQ(levhalar(tek_grup(KesimIsi().sac({.en = 737, .boy = 362, .adet = 32}))), levhalar(grup));
}

TEST(Kutu, LosesAndOverlapsNothing) {
  std::mt19937 rastgele(1);
  KesimIsi is;
  // Sides run from 20 to 919.9 mm and from 20 to 6519.9 mm. The longest sheet has 5980 mm between
  // its margins, so some pieces can go nowhere. The generator's raw numbers are fixed by the C++
  // standard, so the sizes are the same on each platform.
  for (int no = 0; no < 100; ++no)
    is.sac({.en = 20 + rastgele() % 9000 / 10.0, .boy = 20 + rastgele() % 65000 / 10.0, .adet = 3});
  // With special sheets allowed, the overlong pieces would get sheets of their own and the list of
  // leftovers could not be checked.
  const GrupSonucu grup = tek_grup(is, kIkiEbat, {.ozel_levha = false});
  EXPECT_FALSE(grup.sigmayan.empty());
  denetle(grup, 300);
}

TEST(Kutu, BuysTheSizeThatFillsBestAndOrdersOneWhenNoneFits) {
  const std::vector<LevhaEbadi> ebatlar{{2000, 6000}, {1500, 3000}};
  KesimIsi is;
  // B is wider than 2000 and longer than 6000, so no listed size takes it either way round and a
  // sheet is ordered for it. A goes on the smaller size although the larger is listed first.
  is.sac({.id = "A", .en = 1400, .boy = 2900}).sac({.id = "B", .en = 2100, .boy = 6234});
  EXPECT_THAT(levhalar(tek_grup(is, ebatlar)), ElementsAre("2130x6270 özel: 1", "1500x3000 standart: 1"));

  // The job now holds A, B and C. The one sheet allowed takes A and has no room for a second piece
  // of 1400 × 2900, so C is left over by the limit and B by its size.
  is.sac({.id = "C", .en = 1400, .boy = 2900});
  const GrupSonucu sinirli = tek_grup(is, kTekEbat, {.azami_levha = 1, .ozel_levha = false});
  EXPECT_THAT(sinirli.sigmayan, ElementsAre(KutuParca{"B", "Parça B", 2100, 6234}, Field(&KutuParca::objekt_id, "C")));
}

TEST(Kutu, AFurtherTrialCanSaveASheet) {
  // By area the square opens a low shelf and the tall strip finds no room above it; by length both share one shelf.
  KesimIsi is;
  is.sac({.en = 1000, .boy = 1000}).sac({.en = 300, .boy = 2900});
  // Zero further trials leave only the order by area. The square's shelf then ends at 1010, and
  // the 1972 mm above it and the gap are too low for 2900. Side by side the two need 1000 + 8 +
  // 300 = 1308 of 1480 mm.
  EXPECT_EQ(tek_grup(is, kTekEbat, {.dondurme = false, .deneme_sayisi = 0}).levhalar.size(), 2u);
  EXPECT_EQ(tek_grup(is, kTekEbat, {.dondurme = false, .deneme_sayisi = 2}).levhalar.size(), 1u);
}

TEST(Gruplar, FollowThicknessAndGradeAndListWhatHasNoSize) {
  KesimIsi is;
  // The three parts of 10 mm ask for 2.5, 3.5 and 0.4 pieces, which come to six whole ones on the
  // sheet. The part of 2 mm has neither size nor drawing.
  is.sac({.en = 100, .boy = 100, .adet = 2.5, .kalinlik = 10, .kalite = "S355J2"})
      .sac({.en = 100, .boy = 100, .adet = 3.5, .kalinlik = 10})
      .sac({.en = 100, .boy = 100, .adet = 0.4, .kalinlik = 10, .kalite = ""})
      .sac({.id = "7", .adet = 1.5, .kalinlik = 2, .kalite = "1.4301"});
  const auto sonuclar = nesting_hesapla(is.ha, {}, kTekEbat);
  ASSERT_EQ(sonuclar.size(), 2u);
  // Groups come in order of thickness, not of entry, so the part added last is first. Without a
  // size it opens no sheet, but it is counted and listed with the quantity as asked, 1.5.
  EXPECT_EQ(sonuclar[0], (GrupSonucu{2, "1.4301", {}, {}, 1, {"7 Parça 7 ×1.5"}, {}, {}, {"1.4301"}, {"7"}}));
  EXPECT_EQ(sonuclar[1].grup_etiketi(), "10 mm Yapı çeliği (S235JR, S355J2)");
  EXPECT_THAT(levhalar(sonuclar[1]), ElementsAre("1500x3000 standart: 6"));
  // Unmerged, S355J2, S235JR and the blank grade each form a group beside 1.4301.
  EXPECT_EQ(nesting_hesapla(is.ha, {}, kTekEbat, {.kalite_birlestir = false}).size(), 4u);

  // A quantity that could never be nested is refused before any placing. This stands last because
  // sac() adds to the job that the lines above share.
  EXPECT_THROW(nesting_hesapla(is.sac({.en = 1, .boy = 1, .adet = 1e12}).ha, {}, kTekEbat), InvalidValue);
}

TEST(Stok, GradedAndSmallSheetsGoFirst) {
  // Sizes and thickness may be numbers or text, and a row without a quantity counts as one sheet.
  // Two billion clippings too small for any piece must cost neither time nor memory.
  const std::vector<StokLevhaKaydi> stok{
      {"genel", 5, " ", 500, 500},
      {"büyük", "5", "S355J2", 1000, "500", Cell(2)},
      {"artık", 5, "S235JR", 600, 500, Cell(1), "ab12"},
      {"kırpıntı", 5, "S235JR", 50, 50, Cell(2'000'000'000)},
      {"başka", 6, "S235JR", "çok", 1000},
  };
  const GrupSonucu grup = tek_grup(KesimIsi().sac({.en = 450, .boy = 450, .adet = 7}), kTekEbat, kSuresiz, stok);
  // Sheets with a grade go first, the smaller before the larger, then the one without a grade
  // although it is the smallest, and a bought one last. A 1000 mm sheet takes two pieces (450 + 8
  // + 450 of 980), so the seven fall as 1 + 2 + 2 + 1 + 1.
  EXPECT_THAT(levhalar(grup), ElementsAre("600x500 stok: 1", "1000x500 stok: 2", "1000x500 stok: 2", "500x500 stok: 1",
                                          "1500x3000 standart: 1"));
  // stok_no is the row's index in the list as given, not its place in the order of use.
  EXPECT_EQ(std::tuple(grup.levhalar[0].etiket, grup.levhalar[0].stok_no, grup.levhalar[0].artik_id),
            std::tuple("artık", 2u, "ab12"));
  // The unreadable width of the 6 mm row is an error only for a group of that thickness; the 5 mm
  // job above took the same list without complaint.
  EXPECT_THROW(nesting_hesapla(KesimIsi().sac({.en = 9, .boy = 9, .kalinlik = 6}).ha, stok, kTekEbat), InvalidValue);
}

TEST(Stok, ARemnantKeepsTheCertificateOfTheSheetItIsCutFrom) {
  const std::vector<StokLevhaKaydi> stok{{"raf", 5, "S235JR", 1000, 1000, Cell(1), {}, "c3f1"}};
  const GrupSonucu grup = tek_grup(KesimIsi().sac({.en = 300, .boy = 300, .adet = 1}), kTekEbat, kSuresiz, stok);
  ASSERT_EQ(grup.levhalar.at(0).stok_no, 0u);
  ASSERT_TRUE(grup.artik);
  EXPECT_EQ(Json(*grup.artik)["sertifika_id"], "c3f1");
  // The remnant of a bought sheet leaves the key out altogether instead of writing it empty.
  EXPECT_FALSE(
      Json(tek_grup(KesimIsi().sac({.en = 300, .boy = 300, .adet = 1})).artik.value()).contains("sertifika_id"));
}

TEST(Stok, GoesToTheGroupThatNoStandardSheetServes) {
  KesimIsi is;
  // The second part fits a 1500 × 3000 sheet neither way, so only the stock sheet can serve it.
  // The small part could be cut from a bought one.
  is.sac({.en = 100, .boy = 100}).sac({.en = 1800, .boy = 3500, .kalite = "S355J2"});
  const auto stoktan = [&](int adet) {
    const std::vector<StokLevhaKaydi> stok{{"", 5, "", 2000, 4000, Cell(adet)}};
    // Merging is off so that the two grades stand as separate groups competing for the same stock.
    const auto sonuclar = nesting_hesapla(is.ha, stok, kTekEbat, {.kalite_birlestir = false});
    return std::pair(sonuclar.at(0).stok_adet(), sonuclar.at(1).stok_adet());
  };
  // Taken in the order of the groups, the single sheet would go to the small part and leave the
  // large one without any.
  EXPECT_EQ(stoktan(1), std::pair(0, 1));
  EXPECT_EQ(stoktan(2), std::pair(1, 1));
}

using Sekil = test::DxfFiles;

TEST_F(Sekil, ThePitchCostsPiecesThatBoxesWouldFit) {
  // By box the piece lies 13 across (13 × 101 + 12 × 8 = 1409 of 1480) and 51 up (51 × 50 + 50 × 8
  // = 2950 of 2980), 663 for either length. By shape the one extra millimetre tips the piece into
  // a further cell, and 13 × 49 = 637 falls to 12 × 49 = 588.
  const std::tuple<double, bool, std::size_t> ornekler[] = {
      {100, true, 637}, {100, false, 663}, {101, true, 588}, {101, false, 663}};
  for (const auto& [en, sekil, beklenen] : ornekler) {
    KesimIsi is;
    // 700 pieces are more than any of the expected counts, so the first sheet is full and its
    // count is the capacity.
    is.sac({.en = 50, .boy = en, .adet = 700, .dxf = save(test::plate(en, 50))});
    const GrupSonucu grup = tek_grup(is, kTekEbat, {.dondurme = false, .sekil = sekil, .sure_butcesi_sn = 0});
    EXPECT_EQ(grup.levhalar.at(0).parcalar.size(), beklenen);
  }
}

TEST_F(Sekil, TheJobCutsThePlanOfFewerSheets) {
  // The grid's pitch grows each piece to whole cells, so true shape fits fewer than the sixteen of a sheet by box.
  KesimIsi is;
  is.sac({.en = 362, .boy = 737, .adet = 32, .dxf = save(test::plate(362, 737))});
  const auto sekil = nesting_hesapla(is.ha, {}, kTekEbat, kSuresiz);
  const auto kutu = nesting_hesapla(is.ha, {}, kTekEbat, {.sekil = false, .sure_butcesi_sn = 0});
  // The comparison below means something only while the two plans differ in this direction, so the
  // premise is asserted first.
  ASSERT_GT(sekil.at(0).levhalar.size(), 2U);
  ASSERT_EQ(kutu.at(0).levhalar.size(), 2U);

  // The first argument is the plan to cut, the second the one that may replace it group by group.
  // A replaced group gets a last warning naming both results; 2 sheets of 4.5 m² make the 9.00 m².
  const auto kesilen = iyi_planlar(sekil, kutu, {});
  EXPECT_THAT(levhalar(kesilen.at(0)), ElementsAre("1500x3000 standart: 16", "1500x3000 standart: 16"));
  EXPECT_THAT(kesilen.at(0).uyarilar.back(), testing::HasSubstr("dikdörtgen yerleşim 2 levha (9.00 m²), gerçek şekil"));
  // Equality of the whole result also shows that no warning is added when nothing is replaced.
  EXPECT_EQ(iyi_planlar(kutu, sekil, {}), kutu);  // The better plan stays.

  // Stock that the other plan does not take is not taken twice: both plans of a group on one stock sheet.
  const std::vector<StokLevhaKaydi> stok{{"", 5, "S235JR", 1500, 3000, Cell(1)}};
  const auto stoklu_sekil = nesting_hesapla(is.ha, stok, kTekEbat, kSuresiz);
  const auto stoklu_kutu = nesting_hesapla(is.ha, stok, kTekEbat, {.sekil = false, .sure_butcesi_sn = 0});
  EXPECT_EQ(iyi_planlar(stoklu_sekil, stoklu_kutu, stok).at(0).stok_adet(), 1);
}

TEST_F(Sekil, TheFillCountsThePartsSteelAndNotTheirHoles) {
  // About 5539 mm²: the 100 × 60 plate less 201.1 and 259.8 mm² for its holes. 64π is the area of
  // a circle of 8 mm radius, 150√3 that of a regular hexagon with sides of 10 mm.
  const double net = 6000 - 64 * std::numbers::pi - 150 * std::sqrt(3.0);
  KesimIsi is;
  is.sac({.en = 100, .boy = 60, .adet = 10, .dxf = save(test::drawn_twice())});
  // Nesting by box changes where the pieces lie, not how much steel they hold, so both ways must
  // give the same area.
  for (const bool sekil : {true, false}) {
    SCOPED_TRACE(sekil);
    const GrupSonucu grup = tek_grup(is, kTekEbat, {.sekil = sekil, .sure_butcesi_sn = 0});
    // The round hole is cut as chords of 10°, which leave a little more steel than the circle.
    EXPECT_NEAR(grup.kullanilan(), 10 * net / 1e6, 10 * net / 1e6 * 1e-3);
    // All ten pieces share one sheet of 4.5 m², so scrap is taken against that area alone.
    EXPECT_NEAR(grup.fire(), 1 - grup.kullanilan() / 4.5, 1e-12);
    EXPECT_GT(grup.levhalar.at(0).dis_kullanim(), grup.levhalar.at(0).kullanim());
  }
}

TEST_F(Sekil, MixedShapesKeepGapAndMarginAndStayOffTheRemnant) {
  std::mt19937 rastgele(2);
  KesimIsi is;
  for (int no = 0; no < 12; ++no) {
    // Twelve outlines with sides from 50 to 599.9 mm, ten pieces of each; with the five undrawn
    // ones added below that makes the 125 accounted for.
    const Points2 kontur = test::ornek_kontur(no, 50 + rastgele() % 5500 / 10.0, 50 + rastgele() % 5500 / 10.0);
    is.sac({.id = std::to_string(no), .en = 1, .boy = 1, .adet = 10, .dxf = save(test::outline(kontur))});
  }
  const GrupSonucu grup = tek_grup(is.sac({.id = "çizimsiz", .en = 333, .boy = 444, .adet = 5}), kIkiEbat);
  denetle(grup, 125);

  const GrupArtigi artik = grup.artik.value();
  // The remnant is kept in whole millimetres; the factor 1.0 turns them into doubles, which braces
  // would not accept from integers unasked.
  const Vec2 kose{1.0 * artik.x, 1.0 * artik.y};
  const auto bosluk = geos::Geometry::polygon(Box2{kose, kose + Vec2{1.0 * artik.en, 1.0 * artik.boy}}.corners());
  for (const Yerlesim& parca : grup.levhalar.back().parcalar) {
    // Area, not distance, is compared, so a piece may touch the edge of the remnant but not reach
    // into it.
    EXPECT_EQ(geos::Geometry::polygon(parca.poli).intersection(bosluk).area(), 0);
  }
}

TEST_F(Sekil, TheFirstOutlineOfAPartNumberServesAllItsPieces) {
  KesimIsi is;
  // Both entries share the default part number, so the second piece is also cut as 200 × 100 =
  // 0.02 m², not as 70 × 70. The listed size of 1 × 1 gives way to the drawing.
  is.sac({.en = 1, .boy = 1, .dxf = save(test::plate(200, 100))})
      .sac({.en = 1, .boy = 1, .dxf = save(test::plate(70, 70))});
  EXPECT_DOUBLE_EQ(tek_grup(is).kullanilan(), 2 * 0.02);
}

TEST_F(Sekil, BoxesTakeOverWhenTimeRunsOut) {
  KesimIsi is;
  for (const double kalinlik : {2.5, 5.0})
    is.sac({.en = 1, .boy = 1, .adet = 9, .kalinlik = kalinlik, .dxf = save(test::plate(200, 100))});
  double saniye = 0;  // Each look at the clock takes a second: the start, the first sheet, then one for each piece.
  const clock::Override saat({.monotonic_seconds = [&] { return saniye++; }});
  // The start reads 0, the first sheet 1 and the pieces 2, 3, 4 and 5; the look that reads 6 is
  // the first past 5.5. The budget covers the whole job, so the 5 mm group, second in order, is
  // nested by box from its first sheet.
  const auto sonuclar = nesting_hesapla(is.ha, {}, kTekEbat, {.deneme_sayisi = 1, .sure_butcesi_sn = 5.5});

  ASSERT_EQ(sonuclar.at(0).levhalar.size(), 2u);
  // Shapes already placed are kept; the rest open a new sheet by box.
  EXPECT_TRUE(sonuclar[0].levhalar[0].parcalar[0].konturlu());
  EXPECT_FALSE(sonuclar[0].levhalar[1].parcalar[0].konturlu());
  EXPECT_FALSE(sonuclar.at(1).levhalar.at(0).parcalar[0].konturlu());
  EXPECT_THAT(
      sonuclar[0].uyarilar,
      ElementsAre(
          "2.5 mm Yapı çeliği (S235JR): süre bütçesi (5.5 sn) aşıldı, kalan parçalar sınır kutusuyla yerleştirildi"));
  for (const GrupSonucu& grup : sonuclar) denetle(grup, 9);
}

TEST_F(Sekil, BoxesTakeOverWhereNoGridCanBeMade) {
  KesimIsi is;
  is.sac({.en = 1, .boy = 1, .dxf = save(test::plate(200, 100))});
  // A pitch of 1e-9 mm would ask for 1.5 × 10¹² cells across one sheet, and 0 or NaN gives no grid
  // at all. Each must end in the very plan that boxes give, not in an error.
  for (const double izgara : {1e-9, 0.0, std::nan("")}) {
    EXPECT_EQ(tek_grup(is, kTekEbat, {.izgara_mm = izgara}), tek_grup(is, kTekEbat, {.sekil = false}));
  }
  // One far-off corner makes the outline too large for a grid of ordinary pitch. The sound plate
  // is still in the job, so the whole group goes over to boxes, not just the odd part.
  is.sac({.id = "sapmış", .en = 1, .boy = 1, .dxf = save(test::outline({{0, 0}, {100, 0}, {1e9, 1e9}}))});
  EXPECT_EQ(tek_grup(is), tek_grup(is, kTekEbat, {.sekil = false}));
}

TEST_F(Sekil, NestsARealJob) {
  SKIP_WITHOUT_SAMPLES();
  const fs::path klasor = test::sample("shredder");
  const auto profil = std::make_shared<const profil::Profil>(json::parse(os::read_file(klasor / "profile.json")));
  Bom bom = oku::oku(klasor / "parts-list.xlsx", profil);
  const auto ha = analiz::analiz_et(bom, *profil, klasor);

  std::map<double, std::size_t> talep;
  // Demand is summed by thickness alone, which matches the groups only while each thickness holds
  // a single grade family; the count of groups below checks that.
  for (const auto& sac : ha.sac_parcalar) talep[sac.malzeme.kalinlik.value()] += static_cast<std::size_t>(sac.adet());
  const auto sonuclar = nesting_hesapla(ha, {}, kIkiEbat, kSuresiz);
  EXPECT_EQ(sonuclar.size(), talep.size());
  for (const GrupSonucu& grup : sonuclar) {
    EXPECT_TRUE(grup.sigmayan.empty());
    denetle(grup, talep.at(grup.kalinlik));
  }
}

}  // namespace
}  // namespace morvel::nesting
