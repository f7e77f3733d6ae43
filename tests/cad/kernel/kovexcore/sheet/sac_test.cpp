// Base sheets and their edge features: solids, flat patterns, and the agreement of the two.
#include <numbers>

#include "base/rings.h"
#include "cad/kernel/kovexcore/sheet/bukum_tablosu.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using namespace test;
using std::numbers::pi;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Profiles are open polylines in the sketch plane; the sheet's width then runs along Z. With 2
// thick and 50 wide, this strip has a volume of 10000.
const Points2 SERIT = {{0, 0}, {100, 0}};
const Points2 L_KESIT = {{0, 0}, {100, 0}, {100, 50}};
const Points2 U_KESIT = {{0, 40}, {0, 0}, {100, 0}, {100, 40}};

/// The sheet "s", 2 thick and 50 wide along Z unless `ek` says otherwise.
std::string taban(const Points2& kesit, std::string_view ek = R"("k": 0.44)", std::string_view duzlem = "{}") {
  // `ek` comes last in the record, so a key repeated there, such as "mesafe", replaces the value
  // before it. Passing any `ek` also drops the default "k"; the tests that leave it out still get
  // 0.44.
  return eskiz("e", cizgiler(kesit), duzlem) +
         fmt::format(R"(, {{"id": "s", "tur": "sac", "eskiz": "e", "kalinlik": 2, "mesafe": 50, {}}})", ek);
}

std::string kenarda(std::string_view tur, std::string_view alanlar) {
  // The id is "f" in each call, so features chained in one model share it. `alanlar` follows
  // "sac", and a case can therefore point the feature at another sheet by repeating that key.
  return fmt::format(R"(, {{"id": "f", "tur": "{}", "sac": "s", {}}})", tur, alanlar);
}

/// Outline less round holes. Slits and the sides of wings run along y, and so add nothing to the integral of y dx.
double acinim_alani(const SacAcinimi& acinim) {
  double alan = 0;
  for (const EskizSekli& sekil : acinim.sekiller) {
    // A pattern without wings is drawn as one rectangle, one with wings as separate lines, so a
    // pattern's area comes from one branch or the other.
    if (sekil.t == SekilTuru::dikdortgen) alan += Box2{sekil.a, sekil.b}.area();
    if (sekil.t == SekilTuru::daire) alan -= pi * sekil.r * sekil.r;
    // Summed over a counterclockwise outline, minus y dx is the area. For a 100 by 50 sheet the
    // bottom gives 0, the sides have no dx, and the top, run from x = 100 to 0 at y = 50, gives
    // 5000. Bend lines are construction lines and must stay out of the sum.
    if (sekil.t == SekilTuru::cizgi && !sekil.yapi) alan -= (sekil.a.y + sekil.b.y) / 2 * (sekil.b.x - sekil.a.x);
  }
  return alan;
}

Points2 daire_merkezleri(const SacAcinimi& acinim) {
  // Centres keep the order of the shapes, which callers compare as well as the positions.
  Points2 merkezler;
  for (const EskizSekli& sekil : acinim.sekiller) {
    if (sekil.t == SekilTuru::daire) merkezler.push_back(sekil.c);
  }
  return merkezler;
}

TEST(Sac, AnLHasItsVolumeAndDevelopedLength) {
  const KurCiktisi cikti = kur_ozellikler(taban(L_KESIT, R"("mesafe": 300)"));
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  // Each leg loses radius plus thickness, 4, at the bend, leaving 96 and 46. The bend's section is
  // a quarter ring, pi / 4 * (16 - 4) = 9.425, so the volume is 300 * (192 + 92 + 9.425) =
  // 88027.43.
  EXPECT_NEAR(hacim(cikti.govde), 88027.43, 0.01);
  EXPECT_THAT(cikti.govde, Kaplar(Vec3{0, 0, 0}, Vec3{100, 50, 300}));
  // The allowance is pi / 2 * (2 + 0.44 * 2) = 4.524, so the length is 96 + 4.524 + 46 and the
  // bend line lies at 96 + 2.262. Summary values are compared at three decimals, shape coordinates
  // at four.
  EXPECT_EQ(Json(cikti.sac.at("s")), json::parse(R"({"boy": 146.524, "en": 300, "kalinlik": 2,
    "bukumler": [{"x": 98.262, "aci": 90, "yon": "ic", "pay": 4.524}],
    "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [146.5239, 300]},
                 {"t": "cizgi", "a": [98.2619, 0], "b": [98.2619, 300], "yapi": true}],
    "kesim": 0, "flans": 0, "kenarlar": [96, 46], "dis": [146.524, 300]})"));
}

// With the thickness on the other side of the drawn line, each leg loses just the radius: 98 + 48
// + 4.524 = 150.524. Reversing the profile swaps the sides, so there `taraf` 1 gives that same
// length. With radius 10 the legs are 88 and 38, hence 126.
TEST(Sac, DevelopedLengthFollowsSideRadiusAndKFactor) {
  const struct {
    Points2 kesit;
    const char* ek;
    double boy;
  } DURUMLAR[] = {
      {L_KESIT, R"("taraf": -1)", 150.524},
      {{{100, 50}, {100, 0}, {0, 0}}, R"("taraf": 1)", 150.524},
      {{{0, 0}, {40, 0}, {100, 0}, {100, 50}}, R"("taraf": -0.5)", 146.524},
      {L_KESIT, R"("k": "din")", 142 + pi / 2 * (2 + 0.325 * 2)},
      {L_KESIT, R"("k": "din", "radyus": 0)", 146},
      {L_KESIT, R"("k": 0, "radyus": 10)", 126 + pi / 2 * 10},
  };
  for (const auto& [kesit, ek, boy] : DURUMLAR) {
    const KurCiktisi cikti = kur_ozellikler(taban(kesit, ek));
    ASSERT_THAT(cikti.hatalar, IsEmpty()) << ek;
    EXPECT_NEAR(cikti.sac.at("s").boy, boy, 1e-3) << ek;
    // The profile with a point in the middle of a straight run must still give one bend, not two.
    EXPECT_EQ(cikti.sac.at("s").bukumler.size(), 1u) << ek;
  }
}

// At k = 0.5 the developed length of a bend is its arc at mid thickness, and that arc times the
// thickness is exactly the ring's section: pi / 2 * 3 * 2 = pi / 4 * (16 - 4). Flat area times
// thickness must therefore equal the solid's volume. Any other k breaks this equality.
TEST(Sac, NeutralFibreAtMidThicknessConservesVolume) {
  const std::string serit = taban(SERIT, R"("k": 0.5)");
  const std::string u = taban(U_KESIT, R"("k": 0.5)");
  // The models combine zero radii, slanted walls, second bends, reliefs, hems, offsets and closed
  // corners. The last one also has a plane away from the origin whose normal, [0, 3, 4], is not of
  // unit length.
  const std::string MODELLER[] = {
      taban(L_KESIT, R"("k": 0.5)"),
      taban(L_KESIT, R"("k": 0.5, "radyus": 0, "taraf": -1)"),
      taban({{0, 0}, {2, 0}, {2, 2}}, R"("k": 0.5, "radyus": 0)"),
      taban({{0, 0}, {60, 0}, {80, 30}, {140, 30}, {100, 50}}, R"("k": 0.5)"),
      serit + kenarda("flans", R"("boy": 30, "yan": 0, "aci": 45, "bas": 10, "son": 20)"),
      serit + kenarda("flans", R"("boy": 30, "icte": false, "yon": -1, "radyus": 0, "boy2": 15, "aci2": -60)"),
      serit + kenarda("flans", R"("boy": 30, "bas": 3, "son": 9, "kose": {"tip": "dikdortgen", "boyut": 5})"),
      serit + kenarda("kivirma", R"("boy": 10)") +
          kenarda("kivirma", R"("boy": 8, "yan": 0, "tip": "acik", "bosluk": 3)"),
      serit + kenarda("kademe", R"("ofset": 8, "boy": 20, "aci": 45)"),
      u + kenarda("flans", R"("kenar": 1, "yon": -1, "boy": 30, "kapa_bas": true, "kapa_son": true)"),
      u + kenarda("flans", R"("kenar": 1, "yon": -1, "boy": 30, "yan": 0, "icte": false, "kapa_son": true)"),
      taban(U_KESIT, R"("k": 0.5, "taraf": -1, "yon": 0)", R"({"o": [5, 6, 7], "n": [0, 3, 4], "x": [1, 0, 0]})") +
          kenarda("flans", R"("kenar": 1, "boy": 30, "kapa_bas": true)") +
          kenarda("flans", R"("kenar": 2, "boy": 10, "yon": -1)") +
          kenarda("flans", R"("kenar": 0, "boy": 9, "yan": 0)"),
  };
  for (const std::string& model : MODELLER) {
    const KurCiktisi cikti = kur_ozellikler(model);
    ASSERT_THAT(cikti.hatalar, IsEmpty()) << model;
    // Pieces that merely lie side by side would have the right total volume too, so the count of
    // solids is checked separately.
    EXPECT_EQ(kati_sayisi(cikti.govde), 1u) << model;
    // The factor 2 is the thickness. The tolerance leaves room for flat coordinates that are
    // rounded to four decimals.
    EXPECT_NEAR(acinim_alani(cikti.sac.at("s")) * 2, hacim(cikti.govde), 0.2) << model;
  }
}

TEST(Sac, RefusesWhatMakesNoSheet) {
  // For sketches that `taban` cannot make, such as a circle, a closed ring or two separate parts.
  const std::string sac_kaydi = R"(, {"id": "s", "tur": "sac", "eskiz": "e", "kalinlik": 2, "mesafe": 50})";
  // The last point repeats the first, which closes the ring.
  const std::string ucgen = cizgiler({{0, 9}, {9, 9}, {0, 20}, {0, 9}});
  // In the last case a leg of 3 lies between two bends. Each takes at least the inside radius of 2
  // from it, so it would need more than 4.
  const std::pair<std::string, const char*> DURUMLAR[] = {
      {taban(L_KESIT, R"("eskiz": "yok")"), "Sac profilinin çizimi bulunamadı"},
      {taban(L_KESIT, R"("kalinlik": 0, "k": "din")"), "Sac kalınlığı sıfırdan"},
      {taban(L_KESIT, R"("mesafe": null)"), "Sac genişliği sıfırdan"},
      {taban(L_KESIT, R"("k": 1.01)"), "İç radyus eksi olamaz; K faktörü"},
      {taban(L_KESIT, R"("taraf": "-0.5")"), GECERSIZ_DEGER},
      {eskiz("e", R"({"t": "daire", "c": [0, 0], "r": 5})") + sac_kaydi, "Sac profili yalnız çizgilerden"},
      {taban({{1, 1}, {1, 1}}), "Sac profili için çizime"},
      {eskiz("e", ucgen) + sac_kaydi, "Sac profili açık ve tek parça"},
      {eskiz("e", cizgiler(SERIT) + "," + ucgen) + sac_kaydi, "Sac profili tek parça değil"},
      {taban({{0, 0}, {100, 0}, {50, 0}}), "Sac kendi üstüne katlanamaz"},
      {taban({{0, 0}, {50, 0}, {50, 3}, {0, 3}}), "Büküm bu kenara sığmıyor"},
  };
  for (const auto& [model, mesaj] : DURUMLAR) {
    const KurCiktisi cikti = kur_ozellikler(model);
    // Exactly one message is expected: a refused sheet must not set off further errors.
    EXPECT_THAT(hata_metinleri(cikti), ElementsAre(StartsWith(mesaj)));
    EXPECT_TRUE(cikti.sac.empty());
  }
}

TEST(Flans, AnInsetFlangeStaysWithinTheOutline) {
  // A 0 for "icte" does not count as false: the flange stays inset, where false would push it out
  // to z = 54. A 0 for "aci" gives the bend of 90 degrees.
  const KurCiktisi cikti = kur_ozellikler(taban(SERIT) + kenarda("flans", R"("boy": 30, "icte": 0, "aci": 0)"));
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  // The base stops 4 short of its edge, at 46, and the flange keeps 30 - 4 = 26 of straight wall.
  // That makes 100 * (92 + 9.425 + 52) in volume and 46 + 4.524 + 26 = 76.524 in the flat.
  EXPECT_NEAR(hacim(cikti.govde), 15342.48, 0.01);
  EXPECT_THAT(cikti.govde, Kaplar(Vec3{0, -28, 0}, Vec3{100, 2, 50}));
  const SacAcinimi& acinim = cikti.sac.at("s");
  EXPECT_EQ(acinim.ozet->dis, (Vec2{100, 76.524}));
  // A flange on this side bends about a line along x, so its position is a `y`, whereas bends of
  // the profile have an `x`.
  EXPECT_EQ(Json(acinim.bukumler), json::parse(R"([{"y": 48.262, "aci": 90, "flans": "f"}])"));
}

// An outset flange adds radius plus thickness, 50 + 4. The closed hem has an inside radius of
// 0.05, so it reaches 50 + 2.05 and down to -(0.1 + 2); with a gap of 3 the radius is 1.5. The
// offset's two right-angle bends advance 6 together, and 50 + 6 + 20 = 76.
TEST(Flans, EdgeFeaturesLandWhereTheyAreAskedFor) {
  const struct {
    std::string kenar;
    Vec3 alt;
    Vec3 ust;
  } DURUMLAR[] = {
      {kenarda("flans", R"("boy": 30, "icte": false)"), {0, -28, 0}, {100, 2, 54}},
      {kenarda("flans", R"("boy": 30, "icte": false, "yan": 0, "yon": -1)"), {0, 0, -4}, {100, 30, 50}},
      {kenarda("kivirma", R"("boy": 10)"), {0, -2.1, 0}, {100, 2, 52.05}},
      {kenarda("kivirma", R"("boy": 10, "tip": "acik", "bosluk": 3)"), {0, -5, 0}, {100, 2, 53.5}},
      {kenarda("kademe", R"("ofset": 8, "boy": 20)"), {0, -8, 0}, {100, 2, 76}},
  };
  for (const auto& [kenar, alt, ust] : DURUMLAR)
    EXPECT_THAT(govde_kur(taban(SERIT) + kenar), Kaplar(alt, ust)) << kenar;
}

TEST(Flans, AHemIsOneBendLine) {
  const KurCiktisi cikti = kur_ozellikler(taban(SERIT) + kenarda("kivirma", R"("boy": 10)"));
  const std::vector<SacBukumu>& bukumler = cikti.sac.at("s").bukumler;
  ASSERT_EQ(bukumler.size(), 1u);
  EXPECT_EQ(bukumler[0].aci, 180);
  // The hem's bend starts at the full 50. Its allowance over a half turn is pi * (0.05 + 0.44 *
  // 2), and the single line lies halfway through it.
  EXPECT_NEAR(*bukumler[0].y, 50 + pi / 2 * (0.05 + 0.88), 1e-3);
}

TEST(Flans, AWingWithoutEarsIsItsRectangle) {
  // With no inside radius the flange's own section starts 0.618 inside the base, where its ear would begin.
  const KurCiktisi cikti =
      kur_ozellikler(taban(SERIT) + kenarda("flans", R"("boy": 20, "yan": 0, "bas": 10, "son": 10, "radyus": 0)"));
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  const std::vector<EskizSekli>& sekiller = cikti.sac.at("s").sekiller;
  ASSERT_EQ(sekiller.size(), 11u);
  // The base ends 2 inside the edge and the allowance is pi / 2 * 0.88 = 1.3823, so the wall
  // starts at 0.6177 and its remaining 18 end at -17.3823.
  const Points2 kontur = {{0, 0}, {10, 0}, {10, -17.3823}, {90, -17.3823}, {90, 0}, {100, 0}, {100, 50}, {0, 50}};
  // The outline comes first in the list, counterclockwise from the origin; the modulo joins the
  // last corner to the first.
  for (std::size_t sira = 0; sira < kontur.size(); ++sira) {
    EXPECT_EQ(sekiller[sira], EskizSekli::cizgi(kontur[sira], kontur[(sira + 1) % kontur.size()])) << sira;
  }
  EXPECT_NEAR(acinim_alani(cikti.sac.at("s")) * 2, 10000 + 80 * 17.3823 * 2, 1e-6);
}

// The relief of diameter 8 takes one full disc, pi * 16 * 2, from the solid. At the far end 7.9 is
// free: a circle placed by the same rule would be centred at 96.05 and reach 100.05, past the end
// of the sheet, so that corner keeps its plain slit.
TEST(Flans, RoundReliefsAreCutInSolidAndFlatAlike) {
  const std::string flans = R"("boy": 30, "bas": 10, "son": 7.9)";
  const KurCiktisi cikti =
      kur_ozellikler(taban(SERIT) + kenarda("flans", flans + R"(, "kose": {"tip": "yuvarlak", "boyut": 8})"));
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  EXPECT_NEAR(hacim(govde_kur(taban(SERIT) + kenarda("flans", flans))) - hacim(cikti.govde), pi * 16 * 2, 0.1);
  const SacAcinimi& acinim = cikti.sac.at("s");
  // The wing starts at x = 10, so the centre is 10 - 4 + 0.05. In y it sits at 46, where the bend
  // begins, and the circle just touches the edge at 50.
  EXPECT_THAT(daire_merkezleri(acinim), ElementsAre(Vec2{6.05, 46}));
  EXPECT_THAT(acinim.sekiller, testing::IsSupersetOf(
                                   {EskizSekli::cizgi({10, 50}, {10, 46}), EskizSekli::cizgi({92.1, 50}, {92.1, 46})}));
}

TEST(Flans, TabsReachTheNeighbouringWalls) {
  // An inset flange has the neighbour's inside radius, 2, to bridge, less the clearance: 2 - 0.5 =
  // 1.5, and 1.8 when none is given. An outset one gets 4, radius and thickness together.
  const std::pair<const char*, double> DURUMLAR[] = {
      {R"("icte": true)", 1.8}, {R"("kapa_bosluk": 0.5)", 1.5}, {R"("icte": false)", 4}};
  for (const auto& [ek, boy] : DURUMLAR) {
    const KurCiktisi cikti =
        kur_ozellikler(taban(U_KESIT) +
                       kenarda("flans", fmt::format(R"("kenar": 1, "yon": -1, "boy": 30, "kapa_son": true, {})", ek)));
    ASSERT_THAT(cikti.hatalar, IsEmpty());
    // The first length belongs to the end that was not asked to close, and stays 0.
    EXPECT_THAT(cikti.sacveri.at("s").flanslar.at(0).kulak.boylar, ElementsAre(0, testing::DoubleNear(boy, 1e-9)));
  }
}

/// The laser cannot cut an edge shorter than this, in mm, and stalls on it.
constexpr double EN_KISA_KESIM_MM = 0.01;

double en_kisa_kenar(const SacAcinimi& acinim) {
  // A pattern without cut lines, such as one drawn as a rectangle, leaves this at infinity.
  double en_kisa = kInfinity;
  for (const EskizSekli& sekil : acinim.sekiller) {
    if (sekil.t == SekilTuru::cizgi && !sekil.yapi) en_kisa = std::min(en_kisa, sekil.a.distance(sekil.b));
  }
  return en_kisa;
}

TEST(Flans, TheFlatPatternHasNoEdgeTooShortToCut) {
  // The sections' developed lengths have many decimals, and ears and notches end where the wing does.
  const char* const DURUMLAR[] = {
      R"("boy": 50, "kapa_bas": true, "kapa_son": true)",
      R"("boy": 25, "bas": 30, "son": 30, "kose": {"tip": "dikdortgen", "boyut": 3})",
      R"("boy": 33.3, "bas": 10, "kose": {"tip": "yuvarlak", "boyut": 4})",
      R"("boy": 41.7, "icte": true, "kapa_son": true)",
  };
  for (const char* flans : DURUMLAR) {
    // Here a bend's allowance is pi / 2 * (2 + 0.84) = 4.46106..., which no short decimal hits.
    // Two corners meant to coincide could then differ in the last digit and leave a sliver of an
    // edge between them.
    const KurCiktisi cikti = kur_ozellikler(taban(U_KESIT, R"("k": 0.42, "radyus": 2)") +
                                            kenarda("flans", fmt::format(R"("kenar": 1, "yon": -1, {})", flans)));
    ASSERT_THAT(cikti.hatalar, IsEmpty()) << flans;
    EXPECT_GE(en_kisa_kenar(cikti.sac.at("s")), EN_KISA_KESIM_MM) << flans;
  }
}

/// The cut lines of a flat pattern walked end to end, each walk as far as it goes: a closed path ends where it began.
std::vector<Points2> kesim_yollari(const SacAcinimi& acinim) {
  // The pointers refer into `acinim` and do not leave this function; the returned paths hold
  // copies of the points.
  std::vector<const EskizSekli*> kalan;
  for (const EskizSekli& sekil : acinim.sekiller) {
    if (sekil.t == SekilTuru::cizgi && !sekil.yapi) kalan.push_back(&sekil);
  }
  std::vector<Points2> yollar;
  while (!kalan.empty()) {
    // A walk grows at its back alone, so an open chain entered in the middle comes out as more
    // than one path.
    Points2 yol = {kalan.front()->a, kalan.front()->b};
    kalan.erase(kalan.begin());
    // Each pass removes a line from `kalan`, so the walk ends even if the path crosses its own
    // points.
    for (;;) {
      const auto bitisik = [&](Vec2 nokta) { return nokta.distance(yol.back()) < 1e-6; };
      const auto sonraki =
          std::ranges::find_if(kalan, [&](const EskizSekli* cizgi) { return bitisik(cizgi->a) || bitisik(cizgi->b); });
      if (sonraki == kalan.end()) break;
      // The line may be stored in either direction, so its far end is the one added. The choice is
      // made before push_back changes the point that `bitisik` compares with.
      yol.push_back(bitisik((*sonraki)->a) ? (*sonraki)->b : (*sonraki)->a);
      kalan.erase(sonraki);
    }
    yollar.push_back(std::move(yol));
  }
  return yollar;
}

TEST(Flans, AClosedCornerIsCutAsOneSimpleOutline) {
  // An inset flange's slit beside its ear ran out along the end of its bend and back: a cut of no width.
  const char* const DURUMLAR[] = {
      R"("boy": 50, "kapa_bas": true, "kapa_son": true)",
      R"("boy": 41.7, "icte": false, "kapa_bas": true, "kapa_son": true)",
  };
  for (const char* flans : DURUMLAR) {
    const KurCiktisi cikti = kur_ozellikler(taban(U_KESIT, R"("k": 0.42, "radyus": 2)") +
                                            kenarda("flans", fmt::format(R"("kenar": 1, "yon": -1, {})", flans)));
    ASSERT_THAT(cikti.hatalar, IsEmpty()) << flans;
    std::vector<Points2> yollar = kesim_yollari(cikti.sac.at("s"));
    // A slit left beside an ear would either form a path of its own or draw the walk off the
    // outline and keep it from closing.
    ASSERT_EQ(yollar.size(), 1u) << flans;
    ASSERT_LT(yollar[0].front().distance(yollar[0].back()), 1e-6) << flans;
    EXPECT_THAT(geom::ring_faults(yollar, 0.01).faults, IsEmpty()) << flans;
  }
}

TEST(Flans, ARefusedEdgeFeatureLeavesTheSheetAsItWas) {
  // `ek` comes after the defaults, so a case that repeats "kenar", "yon" or "boy" overrides them.
  const auto tabanda = [](std::string_view ek) {
    return kenarda("flans", fmt::format(R"("kenar": 1, "yon": -1, "boy": 30, {})", ek));
  };
  // Some limits follow from the U: its base of 100 loses 4 at each bend, so margins of 50 and 42
  // leave nothing of the 92. Two 45 degree bends at mid radius 3 already shift the sheet by 2 * 3
  // * (1 - cos 45) = 1.757, hence the least offset of 1.8.
  const std::pair<std::string, const char*> DURUMLAR[] = {
      {tabanda(R"("sac": "yok")"), "Flanşın bağlı olduğu sac bulunamadı"},
      {tabanda(R"("boy": "uzun")"), "Flanş ölçüleri geçersiz"},
      {tabanda(R"("kenar": -1)"), "Flanşın bağlı olduğu kenar artık yok"},
      {tabanda(R"("aci": 175.5)"), "Flanş açısı 1 ile 175"},
      {tabanda(R"("son": -1)"), "Boşluklar ve radyus eksi olamaz"},
      {tabanda(R"("bas": 50, "son": 42)"), "Flanşa yer kalmadı"},
      {tabanda(R"("boy": 4)"), "Flanş boyu büküm payından büyük olmalı (en az 4.5 mm)"},
      {tabanda(R"("kenar": 0, "yan": 0)"), "Bu kenarda zaten bir flanş var"},
      {tabanda(R"("boy2": 10, "aci2": 180)"), "İkinci büküm açısı"},
      {tabanda(R"("boy2": 1)"), "Büküm bu kenara sığmıyor"},
      {tabanda(R"("_cizgiler": [{"t": "cizgi", "a": [0, 0], "b": [9, 0]}])"), GECERSIZ_DEGER},
      {tabanda(R"("kose": {"tip": "yuvarlak"}, "kapa_bas": true)"), "Köşe boşaltma ile köşe kapama"},
      {tabanda(R"("kose": {"tip": "oval"})"), "Köşe boşaltma tipi"},
      {tabanda(R"("kose": {"tip": "yuvarlak", "boyut": "abc"})"), "Köşe boşaltma boyutu geçersiz"},
      {tabanda(R"("kose": {"tip": "dikdortgen", "boyut": 5})"), "Köşe boşaltma için flanşın uçlarında"},
      {tabanda(R"("kose": {"tip": "yuvarlak", "boyut": 50}, "bas": 50)"), "Köşe boşaltma dairesi"},
      {tabanda(R"("kapa_bas": true, "kapa_bosluk": -0.1)"), "Köşe boşluğu eksi olamaz"},
      {tabanda(R"("kapa_son": true, "kenar": 2)"), "Köşe kapama: bu uçta komşu büküm yok"},
      {tabanda(R"("kapa_son": true, "yon": 1)"), "Köşe kapama: komşu duvar"},
      {tabanda(R"("kapa_son": true, "radyus": 0, "boy": 3)"), "Köşe kapama: kanat"},
      {tabanda(R"("kapa_son": true, "kapa_bosluk": 2)"), "Köşe kapama: kapatılacak aralık yok"},
      {kenarda("kivirma", R"("sac": "yok")"), "Bağlı olduğu sac bulunamadı"},
      {kenarda("kivirma", R"("boy": "on")"), "Kıvırma ölçüleri geçersiz"},
      {kenarda("kivirma", R"("boy": 5, "tip": "acik")"), "Açık kıvırmada"},
      {kenarda("kademe", R"("ofset": 8, "boy": 5, "aci": 0)"), "Kademe açısı"},
      {kenarda("kademe", R"("ofset": 1, "boy": 5, "aci": 45)"),
       "Kademe ofseti bu açı ve radyus için çok küçük (en az 1.8 mm)"},
  };
  // The sheet already carries one valid flange, on edge 0 and side 0. It makes the case of an
  // occupied edge possible and must survive each refusal.
  const std::string model = taban(U_KESIT) + kenarda("flans", R"("yan": 0, "boy": 10)");
  for (const auto& [kenar, mesaj] : DURUMLAR) {
    const KurCiktisi cikti = kur_ozellikler(model + kenar);
    EXPECT_THAT(hata_metinleri(cikti), ElementsAre(StartsWith(mesaj)));
    EXPECT_EQ(cikti.sac.at("s").ozet->flans, 1);
  }
}

/// A hole of diameter 6 through the strip, at (x, 10) of its flat pattern.
std::string delik(double x) {
  // The plane's second axis is n × x = [0, 0, 1], so the 10 is measured along Z, which is y in the
  // flat.
  return fmt::format(R"(, {{"id": "d", "tur": "delik", "cap": 6, "konum": [{}, 10],
                           "duzlem": {{"o": [0, 0, 0], "n": [0, -1, 0], "x": [1, 0, 0]}}}})",
                     x);
}

TEST(Acinim, PatternCopiesAreCutInSolidAndFlatAlike) {
  // In the second case a zero second direction does no harm because no second count is given. The
  // circular case sets two copies half a turn apart about (20, 20), which takes (10, 10) to (30,
  // 30).
  const std::pair<const char*, Points2> DURUMLAR[] = {
      {R"("adet": 3, "aralik": 20, "adet2": 2, "aralik2": 15, "yon2": [0, 0, 1])",
       {{10, 10}, {10, 25}, {30, 10}, {30, 25}, {50, 10}, {50, 25}}},
      {R"("adet": 2, "aralik": 20, "yon2": [0, 0, 0])", {{10, 10}, {30, 10}}},
      {R"("tip": "ayna", "duzlem": {"o": [50, 0, 0]})", {{10, 10}, {90, 10}}},
      {R"("tip": "dairesel", "adet": 2, "eksen": {"p": [20, 0, 20], "d": [0, 1, 0]})", {{10, 10}, {30, 30}}},
  };
  for (const auto& [desen, merkezler] : DURUMLAR) {
    const KurCiktisi cikti = kur_ozellikler(
        taban(SERIT) + delik(10) + fmt::format(R"(, {{"id": "p", "tur": "desen", "kaynak": "d", {}}})", desen));
    ASSERT_THAT(cikti.hatalar, IsEmpty());
    // The comparison is exact and ordered: the source hole comes first, and copies along the
    // second direction precede the next step along the first.
    EXPECT_EQ(daire_merkezleri(cikti.sac.at("s")), merkezler);
    EXPECT_NEAR(hacim(cikti.govde), 10000 - static_cast<double>(merkezler.size()) * pi * 9 * 2, 1e-3);
  }
}

TEST(Acinim, CutsAreUnfoldedWithTheRegionOnWhichTheyLie) {
  // A distance of 5 with "yon" 0 cuts to both sides of the sketch plane, so the plane may lie on
  // either face of the sheet.
  const auto kesim = [](std::string_view id, std::string_view sekiller, std::string_view duzlem) {
    return "," + eskiz(id, sekiller, duzlem) +
           fmt::format(
               R"(, {{"id": "k{0}", "tur": "ekstruzyon", "eskiz": "{0}", "islem": "kes", "mesafe": 5, "yon": 0}})", id);
  };
  // The second circle on the wall lies in the bend.
  const KurCiktisi cikti = kur_ozellikler(
      taban(L_KESIT) + kenarda("flans", R"("boy": 30, "yan": 0)") +
      kesim("duvar", R"({"t": "daire", "c": [40, 20], "r": 3}, {"t": "daire", "c": [3, 20], "r": 0.5})",
            R"({"o": [100, 0, 0], "n": [1, 0, 0], "x": [0, 1, 0]})") +
      kesim("kanat", R"({"t": "dikdortgen", "a": [10, -18], "b": [20, -23]}, {"t": "nokta", "p": [5, -9]})", "{}"));
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  const SacAcinimi& acinim = cikti.sac.at("s");
  // One circle on the wall and the rectangle's four lines make 5. The circle in the bend and the
  // sketch point add nothing.
  EXPECT_EQ(acinim.ozet->kesim, 5);
  // Height 40 on the wall is 36 beyond the bend, which ends at height 4: 96 + 4.5239 + 36 =
  // 136.5239.
  EXPECT_THAT(daire_merkezleri(acinim), ElementsAre(Vec2{136.5239, 20}));
  // The flange's tip is at y = -28 in space and at -26.524 in the flat.
  EXPECT_THAT(acinim.sekiller, testing::Contains(EskizSekli::cizgi({10, -16.5239}, {20, -16.5239})));
}

// One hole is drilled before the move, and the other hole and the flange come after it. Unfolding
// must therefore map both the earlier and the later cuts back to the same flat coordinates.
TEST(Acinim, AMovedSheetUnfoldsAsItDidWhereItWas) {
  const auto delikli = [](std::string_view duzlem) {
    return fmt::format(R"(, {{"id": "d2", "tur": "delik", "cap": 4, "konum": [60, 10], "duzlem": {}}})", duzlem);
  };
  const std::string flans = R"(, {"id": "f2", "tur": "flans", "sac": "s", "boy": 30, "yan": 1})";
  const KurCiktisi yerinde =
      kur_ozellikler(taban(L_KESIT) + delik(10) + delikli(R"({"n": [0, -1, 0], "x": [1, 0, 0]})") + flans);
  // A quarter turn about Z and up by 30 takes the second hole's plane to where it is given here.
  const KurCiktisi tasinmis = kur_ozellikler(
      taban(L_KESIT) + delik(10) + R"(, {"id": "t", "tur": "tasi", "aci": 90, "eksen": [0, 0, 1], "d": [0, 0, 30]})" +
      delikli(R"({"o": [0, 0, 30], "n": [1, 0, 0], "x": [0, 1, 0]})") + flans);
  ASSERT_THAT(yerinde.hatalar, IsEmpty());
  ASSERT_THAT(tasinmis.hatalar, IsEmpty());
  EXPECT_NEAR(hacim(tasinmis.govde), hacim(yerinde.govde), 1e-3);
  // Without this check, two patterns that had both lost a hole would still compare equal.
  EXPECT_EQ(daire_merkezleri(tasinmis.sac.at("s")).size(), 2u);
  EXPECT_EQ(tasinmis.sac.at("s").sekiller, yerinde.sac.at("s").sekiller);
}

TEST(BukumOnerisi, TakesTheRowOfTheThicknessAndFallsBackToSteel) {
  EXPECT_EQ(bukum_onerisi("paslanmaz", 3).k, 0.45);
  // The thickness may also come as text. 1.5 times 2.999 is 4.4985, reported to three decimals.
  EXPECT_EQ(bukum_onerisi("aluminyum", "2.999").r_min, 4.498);
  EXPECT_FALSE(bukum_onerisi("yapi", 2).varsayilan);
  // An unlisted material takes the row of "yapi", and `varsayilan` tells the caller that the
  // values are a fallback.
  const BukumOnerisi bakir = bukum_onerisi("bakir", 10);
  EXPECT_EQ(std::tie(bakir.grup, bakir.k, bakir.r_min, bakir.varsayilan), std::tuple("yapi", 0.46, 20.0, true));
  EXPECT_ERROR(bukum_onerisi(std::nullopt, "2,5"), KovexHata, "Kalınlık sayı olmalı");
  // "nan" does parse as a number, so it passes the check that stops "2,5" and is refused for not
  // being greater than zero.
  EXPECT_ERROR(bukum_onerisi("yapi", "nan"), KovexHata, "Kalınlık sıfırdan büyük olmalı");
}

}  // namespace
}  // namespace morvel::kovexcore
