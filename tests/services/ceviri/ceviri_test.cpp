// Report headings in English.
#include "services/ceviri/ceviri.h"

#include <gtest/gtest.h>

namespace morvel::ceviri {
namespace {

TEST(Ceviri, TranslatesWholeHeadingsAndSheetCountColumns) {
  const std::pair<const char*, const char*> ornekler[] = {{"Özet", "Summary"},
                                                          {"Levha 1500x3000 adet", "Plate 1500x3000 count"},
                                                          {"Levha adet", "Plate  count"},
                                                          {"levha 1500x3000 adet", "levha 1500x3000 adet"},
                                                          {"Özet ", "Özet "}};
  for (const auto& [turkce, ingilizce] : ornekler) {
    EXPECT_EQ(cevir(turkce, "en"), ingilizce);
    EXPECT_EQ(cevir(turkce, "tr"), turkce);
    EXPECT_EQ(cevir(turkce, "EN"), turkce);
  }
}

}  // namespace
}  // namespace morvel::ceviri
