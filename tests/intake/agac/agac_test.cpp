// Level lists into trees, and quantities multiplied down them.
#include "intake/agac/agac.h"

#include "support/common/expect.h"
#include "support/liste/liste.h"

namespace morvel::agac {
namespace {

/// Items of the quantities 2, 3, 4 and so on, which stay 1 from the tenth on, so that a deep tree needs no more than
/// a shop makes.
Bom seviyelerden(const std::vector<int>& seviyeler) {
  // Each item's number comes from the count of items already stored, so it starts at 1 and doubles
  // as the source row that the error messages quote.
  std::vector<Kalem> kalemler;
  for (const int seviye : seviyeler) {
    const int no = static_cast<int>(kalemler.size()) + 1;
    // Items 1 to 9 get 2 to 10, whose product is 3,628,800. That stays under the limit of 1e+07,
    // and the ones that follow leave it unchanged.
    const double miktar = no < 10 ? no + 1.0 : 1.0;
    kalemler.push_back({.seviye = seviye, .objekt_id = "P", .ad = "Şase", .miktar = miktar, .kaynak_satir = no});
  }
  return test::bom_yap(kalemler);
}

TEST(Agac, QuantitiesMultiplyDownTheTreeFromTheOrderedNumber) {
  // The root takes the ordered 10 in place of its own 2. Below it come 10 × 3 = 30, 30 × 4 = 120
  // and 120 × 5 = 600. The last item returns to level 1, so it multiplies from the root again: 10
  // × 6 = 60.
  Bom bom = seviyelerden({0, 1, 2, 3, 1});
  etkin_miktar_hesapla(*bom.kok, 10);
  std::vector<double> miktarlar;
  for (const Kalem* kalem : bom.kalemler()) miktarlar.push_back(kalem->etkin_miktar);
  EXPECT_THAT(miktarlar, testing::ElementsAre(10, 30, 120, 600, 60));
  EXPECT_EQ(bom.kalemler().back()->ebeveyn, bom.kok);
}

TEST(Agac, AQuantityOrWeightBeyondAnyJobIsRefusedByItsItem) {
  Bom bom = seviyelerden({0, 1, 2});
  // The parent's quantity of 3 is multiplied in before the limit is checked, hence 3e+300 in the
  // message.
  bom.kalemler()[2]->miktar = 1e300;
  bom.kalemler()[2]->birim = "PC";
  EXPECT_ERROR(etkin_miktar_hesapla(*bom.kok), InvalidValue,
               "Satır 3 P Şase: miktar 3e+300 PC bir işin olabileceğinin ötesinde (en çok 1e+07)");
  // The quantity 3 × 1e4 now passes, but 3e4 pieces of 1e4 kg weigh 3e+08 kg. At 100 kg each they
  // weigh 3e+06 kg, which is accepted.
  bom.kalemler()[2]->miktar = 1e4;
  bom.kalemler()[2]->net_kg = 1e4;
  EXPECT_ERROR(etkin_miktar_hesapla(*bom.kok), InvalidValue,
               "Satır 3 P Şase: ağırlık 3e+08 kg bir işin olabileceğinin ötesinde (en çok 1e+07 kg)");
  bom.kalemler()[2]->net_kg = 100;
  EXPECT_NO_THROW(etkin_miktar_hesapla(*bom.kok));
}

TEST(Agac, RefusesLevelsThatFormNoTree) {
  EXPECT_ERROR(seviyelerden({}), InvalidValue, "BOM boş: hiç kalem okunamadı");
  EXPECT_ERROR(seviyelerden({1}), InvalidValue, "İlk kalem kök (seviye 0) olmalı, bulunan seviye 1: Şase");
  EXPECT_ERROR(seviyelerden({0, 1, 0}), InvalidValue, "Seviye hatası, ebeveyn yok: satır 3 P seviye 0");
  EXPECT_ERROR(seviyelerden({0, 1, 3}), InvalidValue, "Seviye atlaması: satır 3 P seviye 3, ebeveyn seviye 1");

  // Level 1000 is the deepest accepted. The extra item has a quantity of 1, so its refusal comes
  // from the depth and not from the product.
  std::vector<int> zincir;
  for (int seviye = 0; seviye <= 1000; ++seviye) zincir.push_back(seviye);
  EXPECT_NO_THROW(seviyelerden(zincir));
  zincir.push_back(1001);
  EXPECT_THROW(seviyelerden(zincir), InvalidValue);
}

}  // namespace
}  // namespace morvel::agac
