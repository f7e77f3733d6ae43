// The places of the keys of a long list: each key keeps the place of its first coming, through every growth.
#include "documents/workorder/sira_dizini.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace morvel::workorder {
namespace {

/// Items of a parts list stand some hundred bytes apart, so the low bits of their addresses are alike.
TEST(SiraDizini, KeepsEachKeyAtThePlaceOfItsFirstComing) {
  std::vector<std::array<char, 576>> kalemler(10'000);
  SiraDizini<const void*> adresler;
  SiraDizini<std::tuple<std::string, std::string>> metinler;
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    EXPECT_EQ(adresler.ekle(&kalemler[i]), std::pair(i, true));
    EXPECT_EQ(metinler.ekle({"P" + std::to_string(i), "sac 3 mm"}), std::pair(i, true));
  }
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    EXPECT_EQ(adresler.ekle(&kalemler[i]), std::pair(i, false));
    EXPECT_EQ(metinler.bul({"P" + std::to_string(i), "sac 3 mm"}), i);
  }
  EXPECT_EQ(metinler.bul({"P1", "sac 4 mm"}), std::nullopt);
  EXPECT_EQ(SiraDizini<int>().bul(1), std::nullopt);
}

}  // namespace
}  // namespace morvel::workorder
