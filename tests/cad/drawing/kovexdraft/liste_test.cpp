// Parts rows, their balloons, and the list sheet.
#include "base/text.h"
#include "ornekler.h"

namespace morvel::kovexdraft {
namespace {

using namespace testing;

const Json& BOS = json::empty_object();

/// All texts of a sheet, with a bar after each.
std::string hucreler(const std::optional<PaftaSozlugu>& liste) { return text::join(yazilar(liste.value()), "|") + "|"; }

// Bodies merge when number and name agree, the number being compared without its outer blanks: "
// P-1 " and "P-1" share a row that keeps the first spelling. Weights add up, 1.5 + 2.25 = 3.75.
// The first body names no material and so takes the default S235, which the later S355 does not
// replace. A body without a centre is counted but adds no point.
TEST(ParcaGrupla, MergesBodiesOfOneNumberAndName) {
  const ParcaGovdesi govdeler[] = {{" P-1 ", "Plaka", 1.5, Vec3{1, 2, 3}},
                                   {"", "Cıvata", 0.1, Vec3{}, "8.8"},
                                   {"P-1", "Plaka", 2.25, std::nullopt, "S355"},
                                   {"P-1", "Kapak"}};
  EXPECT_THAT(parca_grupla(govdeler, "S235"),
              ElementsAre(FieldsAre(" P-1 ", "Plaka", 2, 3.75, "S235", Points3{{1, 2, 3}}),
                          FieldsAre("", "Cıvata", 1, 0.1, "8.8", _), FieldsAre("P-1", "Kapak", 1, 0, _, IsEmpty())));
}

TEST(Balonlar, GoToTheNearerEdgeAndKeepApart) {
  const auto parca = [](Points3 merkezler) { return ParcaSatiri{.adet = 1, .merkezler = std::move(merkezler)}; };
  const ParcaSatiri parcalar[] = {parca({{100, 50, 20}}), parca({}), parca({{190, 0, 104}}), parca({{190, 0, 100}})};
  Pafta pafta(Kagit::a3);
  // The second part has no centre to point at, so it gets no balloon, yet it still uses up its
  // number: balloons must match the rows of the list.
  EXPECT_THAT(balonlar(pafta, parcalar, {.x0 = 30, .y0 = 100, .s = 0.5, .w = 100}), ElementsAre(1, 3, 4));
  // The front view maps x and z: 30 + 0.5 · 100 = 80 and 100 + 0.5 · 20 = 110. The bottom edge is
  // 10 mm away and the right edge, at 130, is 50 mm away, so this balloon hangs below.
  EXPECT_THAT(pafta.sozluk().daire, IsSupersetOf({FieldsAre(Sinif::gorunen, Vec2{80, 110}, 0.5),
                                                  FieldsAre(Sinif::balon, Vec2{80, 87.5}, 3.5)}));
  // Parts 4 and 3 lie near the right edge at heights 150 and 152. The lower balloon stays level
  // with its part; the upper one is pushed up until 9 mm separate them.
  EXPECT_EQ(yazi_yeri(pafta.sozluk(), "4"), (Vec2{142.5, 148.9}));
  EXPECT_EQ(yazi_yeri(pafta.sozluk(), "3"), (Vec2{142.5, 157.9}));
}

TEST(Balonlar, NeedTwoBodiesAndStopAtEighty) {
  const TopoDS_Shape blok = test::kutu_kati({10, 10, 10});
  const auto ek = [](std::size_t adet) {
    return ResimEki{.parcalar = std::vector(adet, ParcaSatiri{.adet = 1, .merkezler = {{5, 5, 5}}})};
  };
  EXPECT_THAT(sayfa(blok, BOS, {}, ek(1)).balonlar, IsEmpty());
  EXPECT_THAT(sayfa(blok, BOS, {.balon = false}, ek(2)).balonlar, IsEmpty());
  EXPECT_THAT(sayfa(blok, BOS, {}, ek(85)).balonlar, SizeIs(80));
}

TEST(ListeSayfasi, AddsUpPartsCutsAndWelds) {
  // A skeleton without a single cut fills no table, so there is no sheet rather than an empty one.
  EXPECT_FALSE(liste_sayfasi(BOS, {.iskelet = {{kovexbase::Kimlik("bos"), {}}}}));

  const kovexcore::IskeletKaydi iskelet{.profil = "40x40x2", .kg_m = 2.4, .liste = {{1000, 45, 45, 2}, {500, 0, 0, 1}}};
  const ResimEki ek{
      .parcalar = {{"P-1", "Plaka", 4, 10}, {"", "Pim", 0, 12.5, "C45"}},
      .iskelet = {{kovexbase::Kimlik("i"), iskelet}},
      .kaynaklar = {
          {.a = 4, .boy_mm = 100}, {.a = 3.5, .boy_mm = 20}, {.a = 4, .boy_mm = 150.5}, {.a = 4.0, .boy_mm = 100}}};
  const std::optional<PaftaSozlugu> liste = liste_sayfasi({{"ad", "Sehpa"}}, ek);
  // The second part has no number, so its name moves into the number's cell and its own cell stays
  // blank. Its count of 0 must not divide its weight. Cuts weigh length × kg/m × pieces: 1 m · 2.4
  // · 2 = 4.8.
  EXPECT_THAT(
      hucreler(liste),
      AllOf(StartsWith("—  ·  Sehpa|"), HasSubstr("|1|P-1|Plaka|4|—|2,5|10|2|Pim||0|C45|12,5|12,5||TOPLAM||4|||22,5|"),
            HasSubstr("|1|40x40x2|1000|45|45|2|4,8|2|40x40x2|500|0|0|1|1,2||TOPLAM|2500|||3|6|"),
            // Each row is seams of one size and length, so that none reads as the sum of its seams.
            HasSubstr("|1|Kaynak: a3.5 × 20 mm|1|2|Kaynak: a4 × 100 mm|2|3|Kaynak: a4 × 150,5 mm|1|"
                      "|TOPLAM: 370,5 mm|4|"),
            // The sheet has its title block too, with its number among the drawing's.
            HasSubstr("|PARÇA ADI|Sehpa|SAYFA|1 / 1|PARÇA NO|—|")));
  EXPECT_EQ(yazi_yeri(*liste, "KESİM LİSTESİ"), (Vec2{28, 297 - 62 - 2 * 7}));
  EXPECT_EQ(Json(*liste).at("liste"), true);
}

// On A3 the rows stop 6 mm above the title block, which stands 42 mm above the paper's edge: 28 rows of 7 mm fit.
TEST(ListeSayfasi, FortyPartsShowTheRowsAboveTheTitleBlockAndTheTotalsOfAll) {
  // A row's weight is that of all its pieces, so the total is 40 · 1.5 = 60 kg and not twice that.
  const ResimEki ek{.parcalar = std::vector(40, ParcaSatiri{"P", "Plaka", 2, 1.5}), .kaynaklar = {{.a = 4}}};
  const PaftaSozlugu liste = liste_sayfasi(BOS, ek).value();
  EXPECT_THAT(yazilar(liste), AllOf(Contains("Plaka").Times(28), Not(Contains("KAYNAK ÖZETİ"))));
  EXPECT_THAT(hucreler(liste), HasSubstr("|TOPLAM||80|||60|"));
  EXPECT_EQ(yazi_yeri(liste, ETIKET.devam.tr), (Vec2{28, 14}));
}

TEST(ListeSayfasi, ALongNameIsSetSmallerToKeepToItsCell) {
  const std::string ad = "Silindir başlı imbus cıvata ISO 4762 M10x30, çinko kaplı";
  const ResimEki ek{.parcalar = {{"ISO 4762 M10×30", ad, 4, 0.13}, {"P-1", "Plaka", 1, 2}}};
  const PaftaSozlugu liste = liste_sayfasi(BOS, ek).value();
  const auto kaydi = [&](std::string_view metin) {
    // The result is dereferenced unchecked, so the text must be on the sheet, whole and in one
    // piece.
    return *order::first_where(liste.yazi, [&](const YaziKaydi& yazi) { return yazi.m == metin; });
  };
  const YaziKaydi uzun = kaydi(ad);
  EXPECT_LT(uzun.h, 2.7);
  // The cell is 80 mm wide with 2 mm kept free on either side; yazi_eni gives the width at a text
  // height of 1.
  EXPECT_NEAR(yazi_eni(ad) * uzun.h, 80 - 2 * 2, 1e-9);
  EXPECT_EQ(kaydi("Plaka").h, 2.7);
}

}  // namespace
}  // namespace morvel::kovexdraft
