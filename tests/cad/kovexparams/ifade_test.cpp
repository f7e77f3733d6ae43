// Expressions: their values, and what the user is told about those that have none.
#include "cad/kovexparams/ifade.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/text.h"
#include "support/common/expect.h"

namespace morvel::kovexparams {
namespace {

// Only `x` has a value, 2. Any other name throws from the lookup with the name as the evaluator
// passed it on, which lets a test see both that a name was looked up and in what form.
double hesapla(const Json& metin) {
  return ifade_hesapla(metin, [](const std::string& ad) { return ad == "x" ? 2 : throw DegiskenHata("yok: " + ad); });
}

void expect_refused(std::string_view neden, std::initializer_list<Json> metinler) {
  for (const Json& metin : metinler)
    EXPECT_ERROR(hesapla(metin), DegiskenHata, fmt::format("İfade: {}", neden)) << metin;
}

// Powers bind tighter than a leading minus and group from the right, so 2^3^2 is 2^9. A remainder
// takes the sign of the divisor: -7%3 is 2. Halves round to the even neighbour, and 0.15 rounds to
// 0.1 because its binary value lies just below. The last entry is 500 characters after its "=",
// the longest text allowed.
TEST(Ifade, Values) {
  // clang-format off
  const std::pair<std::string, double> durumlar[] = {
      {"-2^2", -4}, {"2^3^2", 512}, {"2^-1", 0.5}, {"2^-1*4", 2}, {"(-8)^2", 64}, {"0^0", 1}, {"10-4-3", 3},
      {"1+x*3", 7}, {"-x*-x", 4}, {"6×7", 42}, {"1÷4", 0.25}, {"-7%3", 2}, {"7%-3", -2}, {"0%-3", -0.0},
      {"\u00a0= 2+3 ", 5}, {"(1\n+2)", 3}, {"1 \\\n+2", 3}, {"1 # not", 1},
      {"00", 0}, {"010.5", 10.5}, {"0x_1f", 31}, {"0o17", 15}, {"0b101", 5}, {"1_000", 1000}, {"1.", 1}, {".5e1", 5},
      {"0x20000000000001000001", 0x20000000000002p24}, {"1e-400", 0}, {"ｐｉ", std::numbers::pi},
      {"(sin)(90)", 1}, {"cos(180)", -1}, {"tan(0)", 0}, {"sqrt(abs(-9))", 3}, {"max(1,2,)", 2}, {"min(-0.0, 0)", -0.0},
      {"round(2.5)", 2}, {"round(-0.4)", 0}, {"round(0.15, 1)", 0.1}, {"round(2.56, 1.9)", 2.6},
      {"round(250, -2)", 200}, {"round(-0.001, 2)", -0.0}, {"round(0.15, 1e300)", 0.15},
      {"=" + text::repeat("1+", 249) + "10", 259}};
  // clang-format on
  for (const auto& [metin, beklenen] : durumlar) {
    EXPECT_EQ(hesapla(metin), beklenen) << metin;
    // Zero and minus zero compare equal, so the sign needs its own check. round(-0.4) gives a
    // plain 0, while round(-0.001, 2) keeps the minus.
    EXPECT_EQ(std::signbit(hesapla(metin)), std::signbit(beklenen)) << metin;
  }
  EXPECT_EQ(hesapla(5), 5);
}

TEST(Ifade, BadSyntaxIsQuotedAsTypedBeforeAnythingIsEvaluated) {
  // With 481 characters this stays below the length limit, so it is the depth of nesting that gets
  // it refused.
  const std::string derin = text::repeat("(", 240) + "1" + text::repeat(")", 240);
  // "yok +" would fail with "yok: yok" if names were looked up before the whole text is parsed. A
  // line break is an error here but allowed inside parentheses, and "010" is refused although "00"
  // and "010.5" are numbers.
  for (const std::string metin : {"==2", "=2^", "2^^3",      "2x",        "2 x",       "sin 30",     "010", "1__0",
                                  "1e",  "0b2", "1\n+2",     "1\u00a0+2", "yok +",     "if",         "(1",  "1)",
                                  "'a",  "x[]", "f(a=1, 2)", "1 + not x", "{1: 2, 3}", derin.c_str()}) {
    expect_refused("'" + metin + "' ifadesi anlaşılamadı", {metin});
  }
}

TEST(Ifade, WellFormedButForbiddenConstructsHaveTheirOwnMessages) {
  // These parse, and are refused by kind before their operands are worked out: "1/0 // 2" reports
  // the operator and not the division by zero.
  expect_refused("bu ifade türüne izin verilmiyor",
                 {"1,5", "()", "(1,)", "1/0 // 2", "1 < x <= 3", "x not in [1]", "x is not None", "not x", "~x",
                  "x & 1", "x or 1", "x[0]", "x[1:2, ::3]", "1 if x else 2", "lambda a, b=1: a", "{1: 2}", "{1}",
                  "[a for a, b in x if a]", "max(a for a in x)"});
  expect_refused("yalnız sayı kullanılabilir", {"'a' \"b\"", "True", "None", "1j", "..."});
  // Operands are worked out from the left. "x.y + 1/0" therefore reports the attribute, while "1/0
  // + x.y" in the next test reports the division.
  expect_refused("nokta ile öznitelik erişimi kullanılamaz", {"x.y", "sin(30).real", "x.y + 1/0"});
  expect_refused("yalnız izinli işlevler çağrılabilir (abs, cos, max, min, round, sin, sqrt, tan)",
                 {"2(3)", "math.sin(30)", "sin(30)(1)", "sin(x=30)", "max(*x)", "max(**x)"});
  expect_refused("'SIN' işlevi kullanılamaz (izinliler: abs, cos, max, min, round, sin, sqrt, tan)", {"SIN(30)"});
  expect_refused("'sin' bir işlev; parantezle çağırın, örn. sin(30)", {"sin"});
  // The second call has 33 arguments. Their number is checked before the first is evaluated, or
  // 1/0 would answer with its own message.
  expect_refused("max() için bağımsız değişken sayısı yanlış", {"max()", "max(1/0" + text::repeat(",1", 32) + ")"});
}

TEST(Ifade, OnlyFiniteNumbersComeOut) {
  expect_refused("geçersiz değer", {true, nullptr, Json::array()});
  expect_refused("ifade boş", {"", " = "});
  // One character over the limit: 250 times "1+" and a final "1" make 501.
  expect_refused("ifade çok uzun", {text::repeat("1+", 250) + "1"});
  expect_refused("sıfıra bölme", {"1/0", "1%0", "0^-1", "1/0 + x.y"});
  // A negative base with a fractional exponent counts as too large when its size overflows. Only a
  // result of ordinary size, as in the next case, is called undefined.
  expect_refused("sonuç çok büyük", {"10^400", "(-1e300)^1.5"});
  expect_refused("işlemin sonucu tanımsız (negatif sayının kesirli kuvveti)", {"(-8)^(1/3)"});
  expect_refused("sonuç tanımsız ya da sonsuz", {"1e308*10", "1e400", text::repeat("9", 310), std::nan("")});
  expect_refused("sqrt() bu değer için tanımsız (örn. negatif sayının karekökü)", {"sqrt(-1)"});
  // Rounding to 308 places before the point would give 2e308, which no double can hold.
  expect_refused("round() hesaplanamadı", {"round(1.7976931348623157e308, -308)"});
  // Full-width letters are folded to plain ones before the lookup, and the lookup's own error
  // passes through without the "İfade: " prefix.
  EXPECT_ERROR(hesapla("x + ｂｏｙ"), DegiskenHata, "yok: boy");
}

}  // namespace
}  // namespace morvel::kovexparams
