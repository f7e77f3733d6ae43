// Structural and weight checks, weight completion, and the comparison of two readings.
#include "intake/kontrol/kontrol.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/liste/liste.h"

namespace morvel::kontrol {
namespace {

using std::nullopt;
using test::uyari_metinleri;
using testing::ElementsAre;

// Items made here have no description, and their unit stays at the default PC.
Kalem kalem(int seviye, const char* no, const char* sinif, double miktar, std::optional<double> kg) {
  return {.seviye = seviye, .objekt_id = no, .miktar = miktar, .net_kg = kg, .sinif = sinif};
}

TEST(Kontrol, ReportsMisreadFieldsBeforeRepeatedPositions) {
  const auto pozda = [](const char* no) { return Kalem{.seviye = 1, .pos = "10", .objekt_id = no, .ad = "Sac"}; };
  // The last item is wrong in four fields and yields four warnings, listed before the position
  // clash although that clash comes earlier in the list. B shares position 10 with A under another
  // number and is reported. The second A repeats the same number and is not.
  Bom bom = test::bom_yap({{}, pozda("A"), pozda("B"), pozda("A"), {.seviye = 1, .miktar = -2, .birim = "pc"}});
  yapisal_kontrol(bom);
  EXPECT_THAT(
      uyari_metinleri(bom),
      ElementsAre("OKUMA : ObjektId boş", "OKUMA : Açıklama boş", "OKUMA : Miktar sıfır veya boş (-2 pc)",
                  "OKUMA : Beklenmeyen birim 'pc'", "OKUMA B: Aynı ebeveynde tekrar eden pozisyon 10 (diğeri A)"));
}

TEST(Kontrol, ComparesAGroupWithItsChildrenOnlyWhenAllAreWeighed) {
  Bom bom = test::bom_yap({kalem(0, "K", MONTAJ, 1, 99), kalem(1, "G", MONTAJ, 1, 10), kalem(2, "A", URETIM, 2, 3),
                           kalem(2, "B", SATINALMA, 1, 5), kalem(1, "C", SATINALMA, 1, nullopt)});
  // G's children weigh 2 × 3 + 1 × 5 = 11 kg against its 10, a difference of 10%. The tolerance of
  // 0.2 lets that pass and the default does not. Both runs write to the same tree, so the single
  // warning proves the first one silent. K is skipped despite its 99 kg, because C has no weight.
  agirlik_kontrol(bom, 0.2);
  agirlik_kontrol(bom);
  EXPECT_THAT(uyari_metinleri(bom),
              ElementsAre("AGIRLIK G: Alt kalemler toplamı 11.0 kg, kalemin net kg'si 10 (%+10.0)"));
}

TEST(Kontrol, AShaftMayBeLighterThanItsBarButNotHeavier) {
  // Half a piece of 5 kg gives 2.5 kg of raw material. A weighs 2 kg, which is 20% less, and is
  // reported. B has the same figures, but the note on its bar marks it as machined, so the loss is
  // expected.
  const Kalem cubuk = kalem(2, "H", HAMMADDE, 0.5, 5);
  Kalem mil = cubuk;
  mil.notlar = "türetilmiş hammadde: mil (işlenir)";
  Bom bom = test::bom_yap({{},
                           kalem(1, "A", URETIM, 1, 2),
                           cubuk,
                           kalem(1, "B", URETIM, 1, 2),
                           mil,
                           kalem(1, "C", URETIM, 1, 3.5),
                           mil,
                           kalem(1, "D", URETIM, 1, 9),
                           cubuk,
                           cubuk,
                           kalem(1, "E", URETIM, 1, nullopt),
                           kalem(2, "S", SATINALMA, 1, 1)});
  // C is heavier than its bar, 3.5 against 2.5 kg, which machining cannot explain, so the note
  // does not help it. D has two raw materials and is not compared at all, though 9 kg is far from
  // their 5. E has a bought child but no raw material, which is a fault of structure and not of
  // weight.
  hammadde_kontrol(bom);
  EXPECT_THAT(uyari_metinleri(bom), ElementsAre("AGIRLIK A: Parça net kg 2, hammadde 0.5 PC × 5 kg = 2.50 kg (%-20.0)",
                                                testing::StartsWith("AGIRLIK C: "),
                                                "YAPI E: Üretim parçasının alt kalemleri var ama hammadde yok"));
}

TEST(Kontrol, AnAreaThatTheListRoundedIsNoFaultOfTheWeight) {
  // 0.00065 m² of 2 mm sheet weighs 0.0102 kg, and the list writes its area as 0.0007.
  const Kalem sac{.seviye = 2, .miktar = 0.0007, .birim = "M2", .net_kg = 15.7, .sinif = HAMMADDE};
  // A written 0.0007 can stand for 0.00065 to 0.00075 m², so at 15.7 kg per m² the sheet weighs
  // about 0.0102 to 0.0118 kg. P lies at the lower edge and passes, while Q with 0.0125 kg lies
  // beyond what rounding explains.
  Bom bom = test::bom_yap({{}, kalem(1, "P", URETIM, 1, 0.0102), sac, kalem(1, "Q", URETIM, 1, 0.0125), sac});
  hammadde_kontrol(bom);
  EXPECT_THAT(uyari_metinleri(bom),
              ElementsAre(testing::StartsWith("AGIRLIK Q: Parça net kg 0.0125, hammadde 0.0007")));
}

TEST(Kontrol, CompletesWeightsFromTheBottomUp) {
  // A weight of 0 counts as missing, just like an absent one. P's sheet is 50 dm² × 0.03 dm = 1.5
  // dm³, and at a density of 8.0 that is 12 kg. G then gets 2 × 12 = 24 kg, which is possible
  // because parts are completed before the groups above them.
  Bom bom = test::bom_yap({
      kalem(0, "K", MONTAJ, 1, nullopt),
      kalem(1, "G", MONTAJ, 1, 0),
      kalem(2, "P", URETIM, 2, nullopt),
      {.seviye = 3, .ad = "Sac 3 mm - S235", .miktar = 0.5, .birim = "M2", .sinif = HAMMADDE},
      kalem(1, "H", MONTAJ, 1, 10),
      kalem(2, "S", SATINALMA, 4, 3),
      kalem(1, "T", SATINALMA, 1, nullopt),
      kalem(1, "U", URETIM, 6, 0),
  });
  const profil::Profil profil = test::profil_yap(R"({"hammadde_ayarlari": {"yogunluk_kg_dm3": "8.0"}})");
  kg_tamamla(bom, profil, profil.hammadde_ayari(Json::object()));
  // The root is 24 kg from G plus 10 kg from H. H keeps its stated 10 although its children sum to
  // 12, and that 20% gap is reported. T and U add nothing, which is why the root's warning calls
  // the sum possibly incomplete.
  EXPECT_EQ(bom.kok->net_kg, 34);
  EXPECT_THAT(uyari_metinleri(bom),
              ElementsAre("KG P: BOM'da kg yok; hammaddeden 12 kg hesaplandı (brüt)",
                          "KG U: Üretim parçasının kg'si yok ve hammaddesi verilmemiş; ağırlığa ve malzeme fiyatına "
                          "girmedi",
                          "KG G: Grup kg BOM'da yok; alt kalemlerden 24.0 kg hesaplandı",
                          "KG H: Grup kg 10 ile alt kalem toplamı 12.0 kg arasında %+20 fark",
                          testing::EndsWith("34.0 kg hesaplandı (bazı alt kalemlerin kg'si yok, eksik olabilir)")));

  // The shop's density wins over the profile's, as in the analysis.
  Bom dukkanin =
      test::bom_yap({kalem(0, "K", MONTAJ, 1, nullopt),
                     kalem(1, "P", URETIM, 2, nullopt),
                     {.seviye = 2, .ad = "Sac 3 mm - S235", .miktar = 0.5, .birim = "M2", .sinif = HAMMADDE}});
  // The same 1.5 dm³ of sheet at 7.7 gives 11.55 kg, where the profile's 8.0 would have given 12.
  kg_tamamla(dukkanin, profil, profil.hammadde_ayari(Json{{"yogunluk_kg_dm3", 7.7}}));
  EXPECT_EQ(dukkanin.kalemler().at(1)->net_kg, 11.55);
}

TEST(Kontrol, TwoReadingsDifferBeyondRoundingAndUntilTheyFallOutOfStep) {
  // Item 1 differs by a doubled space, 0.1% in quantity and 0.15% in weight, and none of that is
  // reported. Item 2 is reported at 2% and 0.25%. The root's missing description in the second
  // reading is no difference either.
  const std::vector<Kalem> a = {{.ad = "Kök"},
                                {.objekt_id = "1", .ad = "Yan  sac", .miktar = 10, .net_kg = 100},
                                {.objekt_id = "2", .ad = "Mil", .birim = "PC", .net_kg = 100},
                                {.objekt_id = "3"},
                                {.objekt_id = "4"},
                                {.objekt_id = "5"}};
  const std::vector<Kalem> b = {{},
                                {.objekt_id = "1", .ad = "Yan sac", .miktar = 10.01, .net_kg = 100.15},
                                {.objekt_id = "2",
                                 .ad = "MİL",
                                 .miktar = 1.02,
                                 .birim = "M",
                                 .net_kg = 100.25,
                                 .dokumanlar = {{"UGD", "2", "0"}}},
                                {.objekt_id = "4"},
                                {.objekt_id = "5"}};
  // The count comes first, then the items pair by pair. Position 3, counted from 0 at the root,
  // holds item 3 on one side and item 4 on the other. The comparison ends there, since each later
  // pair would set unrelated items against each other.
  EXPECT_THAT(kalemleri_karsilastir(a, b, "Excel", "PDF"),
              ElementsAre("Kalem sayısı farklı: Excel 6, PDF 5", "2 (Mil): açıklama farklı: 'MİL'",
                          "2 (Mil): birim PC ≠ M", "2 (Mil): miktar 1 ≠ 1.02", "2 (Mil): net kg 100 ≠ 100.25",
                          "2 (Mil): belgeler [] ≠ ['UGD/2']", "Sıra 3: Excel 0/3 ≠ PDF 0/4"));
}

}  // namespace
}  // namespace morvel::kontrol
