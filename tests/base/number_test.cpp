// Printing, parsing and rounding of numbers.
#include "base/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/error.h"

namespace morvel::num {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The double nearest 2.675 lies just below it, hence "2.67", while 2.5 is an exact tie and goes to
// the even 2. shortest gives the fewest digits that read back as the same double, adds ".0" to
// whole values, and turns to an exponent at 1e16 and below 1e-4.
TEST(Number, Prints) {
  const std::pair<std::string, std::string> cases[] = {
      {general(2.0), "2"},
      {general(1234567), "1.23457e+06"},
      {general(0.00001), "1e-05"},
      {general(-0.0), "-0"},
      {general(-kNan), "nan"},
      {general_signed(0), "+0"},
      {fixed(2.675, 2), "2.67"},
      {fixed(-0.04, 1), "-0.0"},
      {fixed_signed(2.5, 0), "+2"},
      {fixed_trimmed(100, 2), "100"},
      {fixed_trimmed(100, 0), "100"},
      {fixed_trimmed(2.50, 3), "2.5"},
      {grouped_en(1234567.5, 2), "1,234,567.50"},
      {grouped_tr(999.999, 2), "1.000,00"},
      {grouped_tr(-123456), "-123.456"},
      {grouped_en(-kInfinity), "-inf"},
      {shortest(7), "7.0"},
      {shortest(-0.0), "-0.0"},
      {shortest(0.1 + 0.2), "0.30000000000000004"},
      {shortest(1e-4), "0.0001"},
      {shortest(1e-5), "1e-05"},
      {shortest(1e15), "1000000000000000.0"},
      {shortest(1e16), "1e+16"},
      {shortest(kInfinity), "inf"},
  };
  for (const auto& [printed, expected] : cases) EXPECT_EQ(printed, expected);
}

// The second argument counts significant digits, not decimals: 2.675 with 2 gives "2,7".
TEST(Number, PrintsGeneralWithADecimalComma) {
  const std::pair<std::string, std::string> cases[] = {
      {general_comma(1.5), "1,5"},         {general_comma(-2.25), "-2,25"},         {general_comma(12), "12"},
      {general_comma(-0.0), "-0"},         {general_comma(0.1 + 0.2), "0,3"},       {general_comma(2.0000004), "2"},
      {general_comma(2.675, 2), "2,7"},    {general_comma(1234567), "1,23457e+06"}, {general_comma(1e6), "1e+06"},
      {general_comma(0.00001), "1e-05"},   {general_comma(0.0001), "0,0001"},       {general_comma(-kNan), "nan"},
      {general_comma(-kInfinity), "-inf"},
  };
  for (const auto& [printed, expected] : cases) EXPECT_EQ(printed, expected);
}

TEST(Number, ParsesOnlyAWholeText) {
  // Accepted along with plain decimals are outer spaces, even a no-break one, single underscores
  // between digits, and full-width digits. A value out of range becomes 0 or an infinity and is
  // not refused.
  const std::pair<const char*, double> reals[] = {{" 1.5\u00a0", 1.5}, {"+.5", 0.5},           {"1.", 1},
                                                  {"1_000", 1000},     {"１２", 12},           {"-1E3", -1000},
                                                  {"1e-999", 0},       {"-1e999", -kInfinity}, {"Infinity", kInfinity}};
  for (const auto& [text, value] : reals) EXPECT_EQ(parse_real(text), value) << text;
  // A number at the start is not enough, so "2mm" fails, and so does a decimal comma.
  for (const char* text :
       {"", " ", ".", "1,5", "1 2", "2mm", "0x10", "+-1", "++1", "1e", "_1", "1__0", "1_", "nan(1)"}) {
    EXPECT_EQ(parse_real(text), std::nullopt) << text;
  }
  EXPECT_EQ(parse_finite("nan"), std::nullopt);
  EXPECT_EQ(parse_int(" -007 "), -7);
  EXPECT_EQ(parse_int("1.0"), std::nullopt);
  EXPECT_EQ(parse_int("2147483648"), std::nullopt);
  EXPECT_EQ(parse_int64("2147483648"), 2147483648);
  // This is 2^63, one past the largest int64. The to_ form throws where the parse_ forms return
  // nullopt.
  EXPECT_THROW(to_int64("9223372036854775808"), InvalidValue);
}

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit, 0.12 and
// 0.38. Negative places round left of the point: 1250 lies midway between 1200 and 1300 and goes
// to 1200.
TEST(Number, RoundsTheExactValueWithTiesToEven) {
  EXPECT_EQ(round(2.675, 2), 2.67);
  EXPECT_EQ(round(0.125, 2), 0.12);
  EXPECT_EQ(round(0.375, 2), 0.38);
  EXPECT_EQ(round(1250, -2), 1200);
  EXPECT_EQ(round(1351, -2), 1400);
  // Multiplying by 1e15 first would overflow to infinity, so a value this large must come back
  // unchanged.
  EXPECT_EQ(round(1e300, 15), 1e300);
  EXPECT_TRUE(std::signbit(round(-0.004, 2)));
  EXPECT_EQ(round_int(2.5), 2);
  EXPECT_EQ(round_int(-3.5), -4);
}

TEST(Number, RoundingAlwaysAgreesWithPrinting) {
  for (int step = -20000; step <= 20000; ++step) {
    // Odd steps of 0.0005 fall at or beside a tie in the third decimal, where rounding by scaling
    // would most easily part from the printed digits.
    for (const double value : {step * 0.0005, step * 1234.56785, step / 7.0}) {
      ASSERT_EQ(round(value, 3), to_real(fixed(value, 3))) << shortest(value);
    }
  }
}

TEST(Number, AFigureRoundedBeforeItWasWrittenIsKnownToHalfItsLastDigit) {
  const std::pair<double, double> ornekler[] = {{0.0072, 0.00005}, {3, 0.5}, {-12.5, 0.05}, {1e-20, 0}, {0.1 + 0.2, 0}};
  // 0.0072 ends in the fourth decimal, so its margin is half of 0.0001. For 1e-20 and for the 17
  // digits of 0.1 + 0.2 the margin is 0.
  for (const auto& [deger, pay] : ornekler) EXPECT_DOUBLE_EQ(rounding_margin(deger), pay) << deger;
}

TEST(Number, SharesRoundedTogetherKeepTheirSum) {
  using V = std::vector<double>;
  // Rounded alone these give 23.8 + 23.8 + 52.5 = 100.1, so one of the equal shares gives up 0.1,
  // and it is the later one.
  EXPECT_EQ(round_to_sum(V{23.75, 23.75, 52.5}, 1), (V{23.8, 23.7, 52.5}));
  // Three times 33.3 is 99.9; the missing 0.1 goes to the first share.
  EXPECT_EQ(round_to_sum(V{100.0 / 3, 100.0 / 3, 100.0 / 3}, 1), (V{33.4, 33.3, 33.3}));
  EXPECT_EQ(round_to_sum(V{120.04, -20.04}, 1), (V{120.0, -20.0}));
  EXPECT_EQ(round_to_sum(V{0.0, 0.0}, 1), (V{0.0, 0.0}));
  EXPECT_EQ(round_to_sum(V{}, 1), V{});
  // Rounded alone, 35.906 and 4.3061 give 35.91 + 4.31 = 40.22 under a total of 40.21.
  EXPECT_EQ(round_to_total(V{35.906, 4.3061}, 40.21, 2), (V{35.90, 4.31}));
  // The total is now two steps of 0.01 below 40.22, so each share gives up one.
  EXPECT_EQ(round_to_total(V{35.906, 4.3061}, 40.20, 2), (V{35.90, 4.30}));
  EXPECT_EQ(round_to_total(V{1.0 / 12, 1.0 / 12}, 1.0 / 6, 2), (V{0.09, 0.08}));
}

TEST(Number, IntegersOutOfRangeAreErrors) {
  // The fraction is cut before the range matters: -2147483648.9 becomes exactly the smallest int.
  EXPECT_EQ(trunc_int(-2147483648.9), std::numeric_limits<int>::min());
  // Casting such values to int is undefined in C++, so they must be caught before the cast.
  for (const double value : {2147483648.0, kInfinity, kNan}) EXPECT_THROW(trunc_int(value), InvalidValue);
  EXPECT_THROW(trunc_int64(0x1p63), InvalidValue);
}

TEST(Number, RemainderHasTheSignOfTheDivisor) {
  // The built-in % and std::fmod take the sign of the dividend and would leave -90 here.
  EXPECT_EQ(mod(-90, 360), 270);
  EXPECT_EQ(mod(90, -360), -270);
  // -0.0 equals 0.0, so only the sign bit can show a negative zero.
  EXPECT_FALSE(std::signbit(mod(-360, 360)));
  EXPECT_EQ(mod_int(-1, 4), 3);
  // The double 0.1 is slightly more than a tenth, so it fits into 1 only nine whole times,
  // although 1 / 0.1 rounds to 10.
  EXPECT_EQ(floor_div(1, 0.1), 9);
  EXPECT_EQ(floor_div(-1, 4), -1);
  EXPECT_EQ(floor_div_int(-7, 2), -4);
  EXPECT_THROW(mod(1, 0), DivisionByZero);
}

TEST(Number, Median) {
  EXPECT_EQ(median({9, 1, 2}), 2);
  // The input need not be sorted; an even count gives the mean of the middle two, here 2 and 4.
  EXPECT_EQ(median({9, 1, 2, 4}), 3);
  EXPECT_THROW(median({}), InvalidValue);
}

}  // namespace
}  // namespace morvel::num
