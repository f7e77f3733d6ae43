// Whole sheets: layout, callouts, annotations, and what stands in when a view cannot be made.
#include "base/geometry.h"
#include "base/number.h"
#include "base/os/system.h"
#include "cad/kernel/kovexcore/mesh/ag_ikili.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "cad/kovexworker/kovexworker.h"
#include "ornekler.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexcore;
using namespace testing;
using test::IsNear;

const Json& BOS = json::empty_object();

// Takes the records as JSON text, separated by commas, and puts them where a user's own dimensions
// are stored. Their order matters, since results refer to a record by its position.
Json aciklamali(std::string_view kayitlar) {
  return json::parse(fmt::format(R"({{"resim": {{"olculer": [{}]}}}})", kayitlar));
}

TEST(Sayfa, LaysOutDimensionsAndWeighsABlock) {
  // Must outlive the call to sayfa: the date in the title block comes from this clock.
  const test::FixedClock saat;
  const PaftaSozlugu resim = sayfa(delikli_blok(), {{"ad", "Blok"}, {"no", "1001"}, {"rev", "B"}});
  EXPECT_EQ(resim.olcek, "2:1");
  EXPECT_EQ(resim.olculer, (Vec3{100, 50, 30}));
  EXPECT_THAT(resim.uyari, IsEmpty());
  const auto yeri = [](Gorunus ad, double x, double y) { return Pair(ad, FieldsAre(x, y, _, _, 2, _, _)); };
  // Top view below the front view, side view to its right, with 26 mm between neighbours: 44 + 200
  // + 26 = 270 and 79 + 100 + 26 = 205.
  EXPECT_THAT(resim.gorunusler,
              ElementsAre(yeri(Gorunus::on, 44, 205), yeri(Gorunus::ust, 44, 79), yeri(Gorunus::yan, 270, 205)));
  // The weight follows from the solid with its hole: 150 000 - 9425 mm³ at about 7.8 g/cm³ make
  // 1.1 kg.
  EXPECT_THAT(yazilar(resim), IsSupersetOf({"100", "50", "30", "1,1 kg", "Blok", "1001   Rev. B", "10.03.2025", "A3"}));
  EXPECT_THAT(yazilar(resim), Contains(StartsWith("Ø")).Times(1));
  EXPECT_EQ(yazi_yeri(resim, "Ø20"), (Vec2{165.355, 148.483}));
  EXPECT_TRUE(cerceve(Kagit::a3).contains(sinir(cizgiler(resim, Sinif::gorunen))));

  const Json kayit = resim;
  EXPECT_THAT(json::keys(kayit),
              ElementsAre("kagit", "cizgi", "daire", "yazi", "boyut", "olcek", "uyari", "olculer", "gorunusler",
                          "yakala", "daireler", "kenarlar", "elle", "otomatik_olculer", "balonlar"));
  // Centre and radius are in paper millimetres: 44 + 50 · 2, 79 + 25 · 2 and 10 · 2.
  EXPECT_EQ(kayit.at("daireler"), json::parse(R"([["ust", 144, 129, 20, true]])"));
  EXPECT_THAT(resim.yakala, Contains(Field(&YakalamaNoktasi::g, Gorunus::ust)).Times(5));
  EXPECT_THAT(resim.kenarlar, Contains(Field(&SecilirKenar::g, Gorunus::ust)).Times(4));
}

TEST(Sayfa, ALongNameStaysInsideTheTitleBlock) {
  const std::string ad = "Motor bağlantı plakası, sağ taraf, galvanizli, delikli ve uzun açıklamalı";
  const PaftaSozlugu resim = sayfa(delikli_blok(), {{"ad", ad}, {"no", "1001"}});
  // Looks for the whole name, so the sheet must keep it as one text, neither cut nor wrapped.
  const YaziKaydi& yazi = *order::first_where(resim.yazi, [&](const YaziKaydi& aday) { return aday.m == ad; });
  EXPECT_LE(yazi.p.x + yazi_eni(ad) * yazi.h, cerceve(Kagit::a3).max.x - 1.5 + 1e-9);
  // Only the name shrinks to fit; the number beside it keeps its height.
  EXPECT_EQ(order::first_where(resim.yazi, [](const YaziKaydi& aday) { return aday.m == "1001"; })->h, 3.0);
}

TEST(Sayfa, AutomaticDimensionsTakenOverByTheUserStayWhereTheyWere) {
  const TopoDS_Shape blok = delikli_blok();
  const PaftaSozlugu otomatik = sayfa(blok);
  // The automatic dimensions are switched off here, so each text found below can come only from
  // the records handed back.
  const PaftaSozlugu elle = sayfa(blok, {{"resim", {{"olculer", otomatik.otomatik_olculer}}}}, {.otomatik = false});
  EXPECT_THAT(elle.otomatik_olculer, IsEmpty());
  EXPECT_THAT(elle.elle, SizeIs(4));
  for (const char* metin : {"Ø20", "100", "30", "50"}) {
    EXPECT_THAT(yazi_yeri(elle, metin), Optional(IsNear(yazi_yeri(otomatik, metin).value(), 2e-3))) << metin;
  }
}

TEST(Sayfa, FollowsTheFrontEndsSettings) {
  const TopoDS_Shape blok = delikli_blok();
  // None of these values is usable, and each falls back on its own: the unknown size to A3, the
  // language in capitals to Turkish, and the 0, which is no boolean, to showing hidden lines.
  const PaftaSozlugu bilinmeyen = sayfa(blok, BOS, ayar_oku({{"kagit", "A1"}, {"dil", "EN"}, {"gizli", 0}}));
  EXPECT_EQ(bilinmeyen.kagit, (Vec2{420, 297}));
  EXPECT_THAT(yazilar(bilinmeyen), Contains("AĞIRLIK"));
  EXPECT_THAT(cizgiler(bilinmeyen, Sinif::gizli), Not(IsEmpty()));

  // The part's own density replaces the default: 140.6 cm³ · 2.7 g/cm³ = 0.38 kg.
  const PaftaSozlugu a4 =
      sayfa(blok, {{"yogunluk", 2.7}}, ayar_oku({{"kagit", "A4"}, {"dil", "en"}, {"gizli", false}, {"boya", "RAL"}}));
  EXPECT_EQ(a4.olcek, "1:1");
  EXPECT_THAT(yazilar(a4), IsSupersetOf({"WEIGHT", "0,38 kg"}));
  EXPECT_EQ(yazi_yeri(a4, "RAL"), (Vec2{206.58, 19.4}));
  EXPECT_THAT(cizgiler(a4, Sinif::gizli), IsEmpty());

  EXPECT_ERROR(sayfa({}), KovexHata, "Teknik resim için önce bir gövde oluşturun");
}

TEST(Sayfa, CallsOutSixGroupsOfHolesWithThreadsLast) {
  std::string sekiller = R"({"t": "dikdortgen", "a": [0, 0], "b": [200, 50]})";
  double x = 0;
  // Every hole moves 18 mm on, so the centres run from 18 to 180; the thread records below must
  // name these same places.
  for (const double cap : {6.8, 6.8, 8.5, 2.5, 12.0, 4.0, 4.0, 4.0, 9.0, 5.0}) {
    sekiller += fmt::format(R"(, {{"t": "daire", "c": [{}, 25], "r": {}}})", x += 18, cap / 2);
  }
  const TopoDS_Shape plaka =
      test::govde_kur(test::eskiz("e", sekiller) + R"(, {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 10})");
  const auto dis = [](const char* boyut, double cap, double x, Vec3 n = {0, 0, -1}) {
    return DisliDelikKaydi{.boyut = boyut, .cap = cap, .c = {x, 25, 10}, .n = n};
  };
  // The M6 record fits the last hole in place and diameter, but its axis is tilted, so that hole
  // counts as a plain Ø5.
  const PaftaSozlugu resim = sayfa(plaka, BOS, {},
                                   {.dislidelikler = {dis("M8", 6.8, 18), dis("M8", 6.8, 36), dis("M10", 8.5, 54),
                                                      dis("M3", 2.5, 72), dis("M6", 5, 180, {0, 0.6, 0.8})}});
  std::vector<std::string> metinler = yazilar(resim);
  // Callouts are written first, so the first seven texts are the six callouts and one overall
  // dimension.
  metinler.resize(7);
  // Seven groups compete for six places. Plain holes come by rising diameter, then the threads in
  // the order of their names as text, M10 before M3 before M8, so the pair of M8 gets no callout.
  EXPECT_THAT(metinler, ElementsAre("3× Ø4", "Ø5", "Ø9", "Ø12", "M10", "M3", "200"));
  // Of the three Ø4 holes at 108, 126 and 144 the callout hangs on the rightmost.
  EXPECT_EQ(resim.otomatik_olculer.at(0).c, (Vec2{144, 25}));
  // Two centre lines for each of the ten holes, and below a thin arc for each of the four real
  // threads. The M8 holes have theirs too, though no callout names them.
  EXPECT_THAT(cizgiler(resim, Sinif::eksen), SizeIs(20));
  EXPECT_THAT(cizgiler(resim, Sinif::ince), Contains(SizeIs(28)).Times(4));
}

/// The lines and circles of the sheet that run through the text.
std::size_t kesenler(const PaftaSozlugu& resim, const YaziKaydi& yazi) {
  const Box2 kutu = yazi_kutusu(yazi);
  std::size_t sayi = 0;
  for (const CizgiKaydi& cizgi : resim.cizgi) sayi += geom::polyline_meets_box(cizgi.nok, false, kutu) ? 1 : 0;
  for (const DaireKaydi& daire : resim.daire) {
    // Circles are tested at one point per degree and counted once at the first point inside the
    // box. The box must therefore be larger than the gap between points, about r / 57.
    for (int derece = 0; derece < 360; ++derece) {
      if (kutu.contains(daire.c + Vec2::polar(daire.r, num::radians(derece)))) {
        ++sayi;
        break;
      }
    }
  }
  return sayi;
}

// The highest and rightmost hole of each plate lies near its edge, where the callout's first place would set its text
// across the edge: the text stands clear of every line, and a user who takes the callouts over finds it there still.
TEST(Sayfa, NoLineRunsThroughAHolesCallout) {
  std::string sekiller = R"({"t": "dikdortgen", "a": [0, 0], "b": [100, 60]})";
  for (const Vec2 c : {Vec2{8, 8}, Vec2{92, 8}, Vec2{8, 52}, Vec2{92, 52}}) {
    sekiller += fmt::format(R"(, {{"t": "daire", "c": [{}, {}], "r": 3.3}})", c.x, c.y);
  }
  const TopoDS_Shape kenarda =
      test::govde_kur(test::eskiz("e", sekiller) + R"(, {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 5})");
  // The second plate has enough holes to be drawn in tiles, so both ways of making a view are
  // covered.
  for (const auto& [govde, metin] : {std::pair(kenarda, "4× Ø6,6"), std::pair(delikli_plaka(), "80× Ø8")}) {
    const PaftaSozlugu resim = sayfa(govde);
    const YaziKaydi* yazi = order::first_where(resim.yazi, [&](const YaziKaydi& aday) { return aday.m == metin; });
    ASSERT_NE(yazi, nullptr) << metin;
    EXPECT_EQ(kesenler(resim, *yazi), 0) << metin;

    const PaftaSozlugu elle = sayfa(govde, {{"resim", {{"olculer", resim.otomatik_olculer}}}}, {.otomatik = false});
    EXPECT_THAT(yazi_yeri(elle, metin), Optional(IsNear(yazi->p, 2e-3))) << metin;
  }
}

TEST(Sayfa, TheSectionReplacesTheFrontViewAndIsMarkedOnTheTopView) {
  // The sheet's own section cuts at 0.4 of the depth and takes the letter A; the user's section
  // therefore becomes B-B. On the top view the cut lies at 79 + 0.4 · 50 · 2 = 119, and its mark
  // starts 7 mm left of the view, at x = 37.
  const PaftaSozlugu resim =
      sayfa(delikli_blok(), aciklamali(R"({"g": "on", "t": "kesit", "k": 15})"), {.kesit = true, .kesit_oran = 0.4});
  EXPECT_EQ(yazi_yeri(resim, "A-A"), (Vec2{144, 199}));
  EXPECT_EQ(yazi_yeri(resim, "A"), (Vec2{37, 126.5}));
  EXPECT_THAT(yazilar(resim), Contains("B-B"));
  EXPECT_THAT(cizgiler(resim, Sinif::ince), Contains(Contains(Field(&Vec2::y, 265))));
}

TEST(Sayfa, ARequestedSectionShowsTheHalfThatItsArrowsPointAt) {
  // The tall block stands right of the plane x = 60, so it shows only when the right half stays.
  const TopoDS_Shape govde = kap(Sekiller{test::kutu_kati({70, 40, 20}), test::kutu_kati({20, 40, 60}, {80, 0, 0})});
  for (const auto& [ters, yukseklik] : {std::pair("false", 20.0), {"true", 60.0}}) {
    const PaftaSozlugu resim =
        sayfa(govde, aciklamali(fmt::format(R"({{"g": "on", "t": "kesit", "e": "dikey", "k": 60, "ters": {}}})", ters)),
              {.kagit = Kagit::a4});
    // Everything below compares paper with part sizes, which holds only at full scale.
    ASSERT_EQ(resim.olcek, "1:1");
    // The plane meets only the low block, so the hatched area is 40 × 20 whichever half stays. The
    // height of the view tells the halves apart.
    EXPECT_EQ(sinir(cizgiler(resim, Sinif::tarama)).size(), (Vec2{40, 20}));
    // The view is centred on y = 148 and its caption stands 6 mm below it: 148 - 10 - 6 = 132 with
    // the low block alone, 148 - 30 - 6 = 112 with the tall one.
    EXPECT_EQ(yazi_yeri(resim, "A-A"), (Vec2{204, 148 - yukseklik / 2 - 6})) << ters;
  }
}

TEST(Sayfa, DrawsTheReadableAnnotationsAndSkipsTheRest) {
  const PaftaSozlugu resim = sayfa(delikli_blok(), aciklamali(R"(
      {"g": "on", "t": "bilinmeyen"}, 7, {"g": "izo", "t": "kesit", "k": 5},
      {"g": "on", "t": "hizali", "a": [0, 0], "b": ["3", 4], "p": [0, 9], "on": "≈", "ek": " ±0,1"},
      {"g": "on", "t": "yatay", "a": [0, 0], "b": ["nan", 4], "p": [0, 9]},
      {"g": "on", "t": "cap", "c": [0, 0], "r": "inf", "p": [0, 9]},
      {"g": "ust", "t": "yaricap", "c": [50, 25], "r": 10, "p": [70, 25]},
      {"g": "on", "t": "kesit", "k": 500}, {"g": "on", "t": "kesit", "k": -500},
      {"g": "ust", "t": "detay", "c": [50, 25], "r": 12, "k": 60, "p": [150, 0]},
      {"g": "ust", "t": "detay", "c": [50, 25], "r": 12, "p": [150, 0]},
      {"g": "on", "t": "aci", "a": [0, 0], "b": [9, 0], "c": [0, 5], "d": [9, 5], "p": [3, 3]},
      {"g": "on", "t": "not", "a": [0, 0], "p": [5, 5], "m": "a4", "sembol": "kaynak"})"));
  const auto sira = [](std::size_t i) { return Field(&ElleKaydi::sira, i); };
  // Positions count every record, skipped ones included. The "3" in record 3 is read as a number
  // and gives the length 5, while "nan" and "inf" are refused. Records 7 and 8 cut beside the
  // block: they keep their marks and letters, so the detail is C, and the two failures share one
  // warning.
  EXPECT_THAT(resim.elle, ElementsAre(sira(3), sira(6), sira(7), sira(8), sira(10), sira(12)));
  EXPECT_THAT(yazilar(resim), IsSupersetOf({"≈5 ±0,1", "R10", "A", "B", "DETAY C (4:1)", "a4"}));
  EXPECT_THAT(resim.uyari, ElementsAre("Kesit görünüşü çıkarılamadı"));
  // No value that is not finite may reach the file, where it would be written out as a word
  // instead of a number.
  EXPECT_THAT(pdf_baytlari({&resim, 1}, std::nullopt), Not(AnyOf(HasSubstr("nan"), HasSubstr("inf"))));
}

TEST(Sayfa, TheFirstFlatPatternTakesTheFourthPlace) {
  // The width of 80.5 differs from the outline's 80 on purpose: the caption must quote the record,
  // not measure the shapes.
  SacAcinimi acinim{.boy = 260, .en = 80.5, .kalinlik = 2};
  acinim.sekiller = {EskizSekli::dikdortgen({0, 0}, {260, 80}), EskizSekli::cizgi({60, 0}, {60, 80})};
  // Marks the inner line as construction geometry, which is drawn in the centre line style rather
  // than as a visible edge.
  acinim.sekiller.back().yapi = true;
  const PaftaSozlugu resim = sayfa(test::kutu_kati({100, 50, 30}), BOS, {.sagalt = SagAlt::acinim},
                                   {.sac = {{Kimlik("s1"), acinim}, {Kimlik("s2"), {}}}});
  // The pattern is drawn at half scale from (270, 139), so the line at 60 falls on 270 + 30 = 300.
  // The block has no holes, so no other centre line can be there.
  EXPECT_EQ(cizgiler(resim, Sinif::eksen), (std::vector<Points2>{{{300, 139}, {300, 179}}}));
  EXPECT_THAT(cizgiler(resim, Sinif::gorunen),
              Contains(Points2{{270, 139}, {400, 139}, {400, 179}, {270, 179}, {270, 139}}));
  EXPECT_EQ(yazi_yeri(resim, "AÇINIM · 260 × 80,5 · t 2"), (Vec2{270, 134}));
}

TEST(Sayfa, ALargeMeshIsDrawnWithAllItsEdgesAndNoSection) {
  const TopoDS_Shape blok = delikli_blok();
  AgPaketi ag = *ag_ikili(blok);
  // Only the stated triangle count is raised. The mesh itself stays small, so the test is quick
  // and shows that this number alone decides.
  ag.meta.sayilar.ucgen = UCGEN_ESIGI + 1;
  const PaftaSozlugu resim = sayfa(blok, aciklamali(R"({"g": "on", "t": "kesit", "k": 15})"), {.kesit = true},
                                   {.ag = std::make_shared<AgPaketi>(ag)});
  // Stops the test if the count is wrong, since the next line reads the second warning.
  ASSERT_THAT(resim.uyari, ElementsAre(ETIKET.hizli.tr, ETIKET.hizli_kesit.tr));
  EXPECT_EQ(yazi_yeri(resim, resim.uyari[1]), (Vec2{407, 279.5}));
  EXPECT_EQ(resim.olculer, (Vec3{100, 50, 30}));
  EXPECT_THAT(cizgiler(resim, Sinif::gorunen), Contains(Points2{{44, 205}, {244, 205}}));
  // Nothing is sorted into hidden and visible in this mode: edges that would be dashed are drawn
  // as visible ones.
  EXPECT_THAT(cizgiler(resim, Sinif::gizli), IsEmpty());
}

TEST(Sayfa, AWorkerThatCannotRemoveHiddenLinesStillLeavesADrawing) {
  const TopoDS_Shape blok = delikli_blok();
  // The setting holds for the whole process, so it is put back to the default straight after the
  // one call that needs it, before the checks.
  kovexworker::komut_ayarla(os::Command{os::sibling_program("deneme_iscisi"), {}});
  const PaftaSozlugu resim = sayfa(blok);
  kovexworker::komut_ayarla(std::nullopt);
  // One warning stands for all views, and the drawing keeps its exact size.
  EXPECT_THAT(resim.uyari, ElementsAre("Gizli çizgi hesaplanamadı; tüm kenarlar çizildi"));
  EXPECT_EQ(resim.olculer, (Vec3{100, 50, 30}));
  // Its fast views mesh the block while the title block's weight is being taken.
  EXPECT_THAT(yazilar(resim), Contains("1,1 kg"));
}

TEST(Sayfa, RealPartsGetTheirTrueOverallSize) {
  SKIP_WITHOUT_SAMPLES();
  for (const fs::path& dosya : test::sample_files("shredder", ".step")) {
    if (fs::file_size(dosya) > 400'000) continue;  // The shafts alone would take half a minute.
    const TopoDS_Shape parca = step_oku(dosya)->sekil;
    // The size on the sheet must agree with the solid's own bounds to 0.005 mm, half a unit of the
    // second decimal.
    EXPECT_THAT(sayfa(parca).olculer, Optional(IsNear(test::sinirlar(parca).size(), 0.005))) << dosya;
  }
}

}  // namespace
}  // namespace morvel::kovexdraft
