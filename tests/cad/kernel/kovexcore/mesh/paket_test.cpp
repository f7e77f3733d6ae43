// The byte layout of mesh packages, and the decoder's distrust of them.
#include <cstring>

#include "cad/kernel/kovexcore/mesh/ag_ikili.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The size is passed explicitly because packages contain zero bytes, at which a C string would
// end.
std::string metin(const std::vector<std::byte>& baytlar) {
  return {reinterpret_cast<const char*>(baytlar.data()), baytlar.size()};
}

/// A package of 256 bytes with that header.
std::vector<std::byte> paket(std::string baslik, std::uint32_t baslik_boyu = 120) {
  // Trailing spaces keep the header valid JSON. The body then starts at 8 + 120 = 128 and keeps
  // 128 zero bytes, room for 16 doubles.
  baslik.resize(120, ' ');
  std::vector<std::byte> baytlar(256);
  std::memcpy(baytlar.data(), "KVAG", 4);
  std::memcpy(baytlar.data() + 4, &baslik_boyu, 4);
  std::memcpy(baytlar.data() + 8, baslik.data(), baslik.size());
  return baytlar;
}

// Offset and count are pasted in as text, so a case can give a negative number or one as large as
// 2^61.
std::vector<std::byte> tek_bolum(std::string_view bas, std::string_view say, std::string_view tur = "f64") {
  return paket(fmt::format(R"({{"bolumler":[{{"ad":"a","tur":"{}","bas":{},"say":{}}}]}})", tur, bas, say));
}

TEST(AgPaketi, NoBodyAndAnEmptyCompoundGiveTheEmptyPackage) {
  for (const TopoDS_Shape& govde : {TopoDS_Shape(), TopoDS_Shape(kap({}))}) {
    const auto bos = ag_ikili(govde);
    EXPECT_EQ(json::write(bos->meta), R"({"govdeler": [], "ozet": null, "yuz": 0, "ucgen": 0, "kose": 0, "kenar": 0})");
    const std::string baytlar = metin(bos->baytlar);
    ASSERT_EQ(baytlar.size(), 528u);
    // F0 01 00 00 is 496 in little-endian order, the length of the padded header. With the 8 bytes
    // before it, the body starts at 504.
    EXPECT_EQ(baytlar.substr(0, 8), std::string("KVAG\xF0\x01\0\0", 8));
    EXPECT_THAT(baytlar.substr(8),
                StartsWith(R"({"surum":1,"bolumler":[{"ad":"konum","tur":"f32","bas":504,"say":0},)"));
    EXPECT_EQ(baytlar.substr(496), "}" + std::string(7, ' ') + std::string(24, '\0'));
    // Even with no edges this array has one element, a 0.
    EXPECT_THAT(ag_coz(bos->baytlar).dizi<std::uint32_t>("kenarBas"), ElementsAre(0));
  }
}

TEST(AgPaketi, SectionsOfOneTriangleStartOnMultiplesOfEight) {
  std::vector<std::byte> baytlar;
  ag_tampon({.yuz = 1, .ucgen = 1, .kose = 3, .kenar = 3, .parca = 3}, baytlar);
  EXPECT_EQ(baytlar.size(), 904u);
  std::vector<std::ptrdiff_t> baslar;
  for (const auto& [ad, dizi] : ag_coz(baytlar).bolumler) {
    // The subtraction has meaning only because the decoded arrays point into `baytlar` and are not
    // copies.
    baslar.push_back(std::visit([](auto ogeler) { return std::as_bytes(ogeler).data(); }, dizi) - baytlar.data());
  }
  EXPECT_THAT(baslar, ElementsAre(504, 544, 560, 568, 576, 584, 656, 800, 816, 832));
  EXPECT_THAT(metin(baytlar), HasSubstr(R"({"ad":"kenar","tur":"f64","bas":656,"say":18})"));
}

TEST(AgCoz, RefusesADamagedPackage) {
  EXPECT_EQ(ag_coz(tek_bolum("128", "16")).dizi<double>("a").size(), 16u);
  EXPECT_TRUE(ag_coz(tek_bolum("256", "0")).dizi<double>("a").empty());
  EXPECT_THROW(ag_coz(tek_bolum("128", "16")).dizi<float>("a"), InvalidValue);
  EXPECT_ERROR(ag_coz({}), KovexHata, "Ağ paketi tanınmadı");

  // Sixteen doubles fill bytes 128 to 256, so 17 run over the end. 2^61 elements of 8 bytes wrap
  // to 0 in 64 bits, 132 is no multiple of 8, and a header length of 0xFFFFFFFF plus 8 wraps to 7
  // in 32 bits.
  const std::vector<std::byte> bozuklar[] = {
      tek_bolum("128", "17"),
      tek_bolum("-8", "1"),
      tek_bolum("128", "-1"),
      tek_bolum("128", "2305843009213693952"),
      tek_bolum("132", "1"),
      tek_bolum("128", "1", "f16"),
      paket("{}"),
      paket("{"),
      paket(R"({"bolumler":[]})", 0xFFFFFFFF),
  };
  for (const auto& bozuk : bozuklar) EXPECT_THROW(ag_coz(bozuk), InvalidValue) << metin(bozuk).substr(8, 120);

  const auto saglam = ag_ikili(test::kutu_kati({1, 2, 3}));
  // A step of 5 shares no factor with 8, so the cuts fall at every position within an eight-byte
  // word.
  for (std::size_t boy = 0; boy < saglam->baytlar.size(); boy += 5) {
    EXPECT_THROW(ag_coz(std::span(saglam->baytlar).first(boy)), Error) << boy;
  }
}

}  // namespace
}  // namespace morvel::kovexcore
