// The work orders as the floor gets them: printed on A4, every figure on the paper and every page named for its order.
#include <gtest/gtest.h>

#include <map>

#include "base/number.h"
#include "base/text.h"
#include "documents/workorder/workorder.h"
#include "support/print/print.h"

namespace morvel::workorder {
namespace {

/// An order of `adet` short rows of a quarter hour each, long enough to run over several sheets.
void uzun_emir(std::vector<WorkorderSatiri>& satirlar, const std::string& no, int adet) {
  for (int i = 1; i <= adet; ++i)
    satirlar.push_back({no, "Kesim", "3 mm S235JR", fmt::format("{}-P{:03}", no, i), "Yan sac", 2, "3 mm", 0.25});
}

class IsEmriKagidi : public testing::TestWithParam<std::size_t> {};

TEST_P(IsEmriKagidi, HoldsEveryFigureAndNamesItsOrderOnEveryPage) {
  const std::size_t uzunluk = GetParam();
  const std::string ad(uzunluk, 'Z');
  const std::string not_(uzunluk, 'Q');
  std::vector<WorkorderSatiri> satirlar;
  uzun_emir(satirlar, "K01", 90);
  satirlar.push_back(
      {"K02", "Kesim", "10 mm S355J2", "MS113", ad, 17, "10 mm S355J2", 1.25, "MS113_A_CON.dxf", "Kenarlar çapaksız"});
  satirlar.push_back({"W01", "Kaynak", "MS120", "MS121", "Kulak", 3, "Yapı çeliği", 2.5, "MS121_A_DRW.pdf", not_});
  const auto sayfalar = test::printed_pages(workorder_html(satirlar, {.ad = "Atölye"}, {.objekt_id = "MS100"}));
  if (!sayfalar) GTEST_SKIP() << "no headless Chromium";

  // Each page names one order, the one whose parts it holds.
  const std::map<std::string, std::string> parcasi{{"K01", "K01-P"}, {"K02", "MS113"}, {"W01", "MS121"}};
  std::map<std::string, int> toplamlar;
  std::string hepsi;
  for (const std::string& sayfa : *sayfalar) {
    const std::string metin = test::without_spaces(sayfa);
    hepsi += metin;
    std::vector<std::string> adlari;
    for (const auto& [no, parca] : parcasi) {
      if (text::contains(metin, "İŞEMRİ" + no)) adlari.push_back(no);
      if (text::contains(metin, parca)) {
        EXPECT_TRUE(text::contains(metin, "İŞEMRİ" + no)) << sayfa.substr(0, 300);
      }
    }
    ASSERT_EQ(adlari.size(), 1U) << sayfa.substr(0, 300);
    toplamlar[adlari[0]] += static_cast<int>(text::count(metin, "Toplamplanlanansüre"));
  }
  EXPECT_GE(sayfalar->size(), 4U);
  // The total of an order stands once, at its end.
  EXPECT_EQ(toplamlar, (std::map<std::string, int>{{"K01", 1}, {"K02", 1}, {"W01", 1}}));
  for (const char* rakam : {"22.50", "K01-P090", "17", "10mmS355J2", "1.25", "MS113_A_CON.dxf", "Kenarlarçapaksız",
                            "2.50", "MS121_A_DRW.pdf", "Yapıçeliği"})
    EXPECT_TRUE(text::contains(hepsi, rakam)) << rakam << " is not printed";
  // A long name is wrapped, and none of it is lost.
  EXPECT_EQ(text::count(hepsi, "Z"), uzunluk);
  EXPECT_EQ(text::count(hepsi, "Q"), uzunluk);
}

INSTANTIATE_TEST_SUITE_P(Adlar, IsEmriKagidi, testing::Values(150, 5000));

}  // namespace
}  // namespace morvel::workorder
