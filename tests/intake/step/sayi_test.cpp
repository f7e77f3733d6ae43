// The one form of a number and of a reference, held against the standard's grammar and against the C library.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "base/error.h"
#include "intake/step/parametre.h"
#include "intake/step/tarama.h"

namespace morvel::step {
namespace {

/// The integers and reals of the exchange structure, as its grammar writes them, with "e" beside "E".
const std::regex SAYI(R"([+-]?[0-9]+(\.[0-9]*([Ee][+-]?[0-9]+)?)?)");

/// How far the grammar reads into a text: the longest prefix that SAYI matches, which is where sayi_bicimi must stop.
/// Its parts are greedy and each optional part backs off whole, so the first match from the start is the longest.
std::size_t en_uzun_sayi(const std::string& metin) {
  std::smatch eslesme;
  if (!std::regex_search(metin, eslesme, SAYI, std::regex_constants::match_continuous)) return 0;
  return static_cast<std::size_t>(eslesme.length(0));
}

TEST(SayiBicimi, ReadsAsFarAsTheStandardsGrammarOverRandomTexts) {
  // Texts of the bytes that numbers are made of and of what stands around them, short enough that every form and
  // every way of going wrong turns up.
  constexpr std::string_view HARFLER = "0123456789..+-Ee, )#x";
  std::mt19937 rastgele(68);
  for (int i = 0; i < 100'000; ++i) {
    std::string metin(1 + rastgele() % 9, ' ');
    for (char& c : metin) c = HARFLER[rastgele() % HARFLER.size()];
    const tarama::SayiBicimi bicim = tarama::sayi_bicimi(metin.data(), metin.data() + metin.size());
    const std::size_t okunan = bicim.son ? static_cast<std::size_t>(bicim.son - metin.data()) : 0;
    ASSERT_EQ(okunan, en_uzun_sayi(metin)) << metin;
    if (okunan == 0) continue;
    ASSERT_EQ(bicim.gercel, metin.substr(0, okunan).find('.') != std::string::npos) << metin;
    // The bound holds for what strtod makes of the same text.
    const double deger = std::strtod(metin.substr(0, okunan).c_str(), nullptr);
    if (std::isfinite(deger) && std::abs(bicim.ust_sinir) < 300) {
      ASSERT_LT(std::abs(deger), std::pow(10.0, bicim.ust_sinir)) << metin;
    }
  }
}

TEST(SayiBicimi, ATokenThatIsNoNumberOfTheStandardIsRefusedNeverReadAsAnother) {
  const std::pair<std::string_view, std::vector<double>> okunanlar[] = {
      {"(1.,-2.5E-1,+3,0.E0,007.50,1.e+2,-0.)", {1, -0.25, 3, 0, 7.5, 100, -0.0}},
      {"( 12 ,\t-0012.500E0002 )", {12, -1250}},
  };
  for (const auto& [metin, beklenen] : okunanlar) EXPECT_EQ(sayilar(metin), beklenen) << metin;
  for (const char* bozuk : {"(-+1.)", "(- 1.)", "(-.-5)", "(#1.5)", "(1.2.3)", "(1..5)", "(1.-2)",
                            "(197.049998709647.5)", "(.5)", "(1E5)", "(+.)", "(1.E)", "(1.E+)", "(1.5E-2.)", "(--1.)"})
    EXPECT_THROW(sayilar(bozuk), InvalidValue) << bozuk;
}

/// A number written at random in any form of the grammar: signs, leading and trailing zeros, long runs of digits,
/// exponents of either letter, sign and length.
std::string rastgele_sayi(std::mt19937& rastgele) {
  const auto rakamlar = [&](unsigned en_cok) {
    std::string sonuc(rastgele() % (en_cok + 1), '0');
    for (char& rakam : sonuc) rakam = static_cast<char>('0' + rastgele() % 10);
    return sonuc;
  };
  std::string yazilan = std::string(rastgele() % 3 == 0 ? "-" : rastgele() % 3 == 0 ? "+" : "");
  yazilan += std::string(rastgele() % 3, '0') + '1' + rakamlar(rastgele() % 4 == 0 ? 30 : 9);
  if (rastgele() % 5 == 0) return yazilan;  // An integer.
  yazilan += "." + rakamlar(rastgele() % 4 == 0 ? 30 : 12) + std::string(rastgele() % 12, '0');
  if (rastgele() % 2 == 0) {
    yazilan += rastgele() % 2 == 0 ? 'E' : 'e';
    const int us = static_cast<int>(rastgele() % 700) - 350;
    yazilan += (us >= 0 && rastgele() % 3 == 0 ? "+" : "") + std::to_string(us);
  }
  return yazilan;
}

TEST(SayiBicimi, EveryNumberReadsBitForBitAsStrtodReadsIt) {
  std::vector<std::string> yazilanlar = {"0.",
                                         "-0.",
                                         "5.",
                                         "100.",
                                         "1.000000000000000000",
                                         "-151.1999999999994486",
                                         "6.162975822039156098E-33",
                                         "9007199254740992.",
                                         "9007199254740993.",
                                         "9007199254740995.",
                                         "36028797018963967.",
                                         "36028797018963969.",
                                         "900719925474099.3",
                                         "0.1E-22",
                                         "1.E22",
                                         "1.E23",
                                         "0.E9999",
                                         "123456789012345.E7",
                                         "0.000000000000000000000001",
                                         "1.0000000000000001",
                                         "2.5e-3",
                                         "+2.E+03",
                                         "1.7976931348623157E308",
                                         "1.7976931348623158E308",
                                         "2.2250738585072011E-308",
                                         "4.9406564584124654E-324",
                                         "2.4703282292062328E-324",
                                         "2.4703282292062327E-324",
                                         "1.E-400",
                                         "-1.E-400",
                                         "00000000000000000000000000000001.5",
                                         "18446744073709551616",
                                         "-9223372036854775809"};
  std::mt19937 rastgele(7);
  for (int i = 0; i < 100'000; ++i) yazilanlar.push_back(rastgele_sayi(rastgele));
  for (const std::string& yazilan : yazilanlar) {
    const double beklenen = std::strtod(yazilan.c_str(), nullptr);
    if (!std::isfinite(beklenen)) {
      EXPECT_THROW(sayi_degeri(yazilan), InvalidValue) << yazilan;
      continue;
    }
    ASSERT_EQ(std::bit_cast<std::uint64_t>(sayi_degeri(yazilan)), std::bit_cast<std::uint64_t>(beklenen)) << yazilan;
  }
}

TEST(Numara, TheEightDigitsAtOnceReadAsTheLibraryReadsThemBesideEveryByte) {
  // After each count of digits, at each length of what is left, every byte that may follow: the bytes beside "0"
  // and "9" and those with the top bit set are where reading eight at once may go wrong.
  for (int basamak = 0; basamak <= 21; ++basamak) {
    std::string rakamlar;
    for (int i = 0; i < basamak; ++i) rakamlar += static_cast<char>('1' + (i * 7) % 9);
    for (int bayt = 0; bayt < 256; ++bayt) {
      for (const std::string_view sonra : {"", "0", "12345678"}) {
        std::string metin = rakamlar + static_cast<char>(bayt) + std::string(sonra);
        std::string_view kalan = metin;
        const std::optional<VarlikNo> okunan = tarama::numara_al(kalan);
        VarlikNo beklenen = 0;
        const auto hata = std::from_chars(metin.data(), metin.data() + metin.size(), beklenen).ec;
        ASSERT_EQ(okunan.has_value(), hata == std::errc{}) << metin;
        if (okunan) {
          ASSERT_EQ(*okunan, beklenen) << metin;
        }
        // What was taken is every digit, whether or not their number fits.
        std::size_t rakam_sayisi = 0;
        while (rakam_sayisi < metin.size() && tarama::rakam(metin[rakam_sayisi])) ++rakam_sayisi;
        ASSERT_EQ(metin.size() - kalan.size(), hata == std::errc::invalid_argument ? 0 : rakam_sayisi) << metin;
      }
    }
  }
}

}  // namespace
}  // namespace morvel::step
