// Numbers to and from text over <charconv>, which is exact and knows no locale, and the rounding built on that.
#include "base/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/error.h"
#include "base/text.h"

namespace morvel::num {
namespace {

/// A sign, the 309 digits of the largest double and a point, with room for an exponent.
constexpr int kMaxWholeLength = 320;
/// With more decimals than this every double is its own rounding.
constexpr int kMaxDecimals = 323;

// Powers of ten up to 1e15 are exact in a double, and `round_clear_of_tie` relies on that for its
// quotient. The index is the number of decimals.
constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The one path to std::to_chars for the functions with a set precision. NaN is answered first
// because its printed form may carry a sign. The clamp bounds what the buffer must hold, and a
// negative precision counts as zero.
std::string print(double value, std::chars_format format, int precision) {
  if (std::isnan(value)) return "nan";
  std::array<char, kMaxWholeLength + kMaxDecimals> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format,
                                    std::clamp(precision, 0, kMaxDecimals));
  return {buffer.data(), result.ptr};
}

std::string with_sign(std::string number) { return number.starts_with('-') ? number : '+' + number; }

// Separators go in from right to left, so the positions still to be visited do not shift. For
// "1234567.50" `group_end` goes 7, 4, 1, giving "1,234,567.50". Counting from `first_digit` keeps
// a separator from following the minus sign: "-123" stays whole.
std::string grouped(double value, int decimals, char separator, char point) {
  std::string number = fixed(value, decimals);
  // "inf" has three letters and no digits to group, so it leaves before any position is worked
  // out.
  if (!std::isfinite(value)) return number;
  const std::size_t first_digit = number.starts_with('-') ? 1 : 0;
  std::size_t group_end = std::min(number.find('.'), number.size());
  if (group_end < number.size()) number[group_end] = point;
  while (group_end > first_digit + 3) {
    group_end -= 3;
    number.insert(group_end, 1, separator);
  }
  return number;
}

/// `number` as std::from_chars reads it: trimmed, with ASCII digits, and without a plus sign or digit separators.
/// What cannot be part of a number is left in, for the parser to refuse.
std::string plain_form(std::string_view number) {
  number = text::trim_view(number);
  // "+-5" keeps its plus, so from_chars refuses it. Stripping the plus would turn it into a valid
  // -5.
  if (number.starts_with('+') && !number.starts_with("+-")) number.remove_prefix(1);
  std::string plain;
  for (std::size_t offset = 0; offset < number.size();) {
    const char32_t c = text::next_code_point(number, offset);
    const auto digit = text::decimal_value(c);
    // Any other character outside ASCII becomes '?', which no number contains, so the parse fails
    // instead of skipping it.
    plain += digit ? static_cast<char>('0' + *digit) : c < 0x80 ? static_cast<char>(c) : '?';
  }
  for (auto at = plain.find('_'); at != plain.npos; at = plain.find('_', at + 1)) {
    // An underscore needs a digit on both sides. "1_000" passes, while "1__0" and "1_" come back
    // with their underscores and from_chars stops there. At the end of the text, `at + 1` reads
    // the string's terminating null, which is no digit.
    if (at == 0 || !is_ascii_digit(plain[at - 1]) || !is_ascii_digit(plain[at + 1])) return plain;
  }
  std::erase(plain, '_');
  return plain;
}

/// Whether `number` is in its plain form already, as most numbers that files hold are.
bool plain_already(std::string_view number) {
  // Looks at the characters only, not at their order: "1-2" passes and is left for from_chars to
  // refuse. A plus sign, a space, an underscore or "inf" sends the text through `plain_form`.
  return !number.empty() && std::ranges::all_of(number, [](char c) {
    return is_ascii_digit(c) || c == '.' || c == '-' || c == 'e' || c == 'E';
  });
}

/// The value of a well-formed number that no double can hold: infinity when it is huge, zero when it is tiny.
double beyond_range(std::string_view number) {
  const auto mantissa = number.substr(0, number.find_first_of("eE"));
  const auto point = std::min(mantissa.find('.'), mantissa.size());
  // Roughly the decimal exponent: how far the first nonzero digit stands before the point. "1e400"
  // gives 1 + 400, so infinity; "1e-400" gives 1 - 400, so zero. Only the sign matters, since
  // numbers near 1 never get here.
  double magnitude = static_cast<double>(point) - static_cast<double>(mantissa.find_first_of("123456789"));
  // The exponent has no exponent of its own, so the recursion ends there. If it is itself too long
  // for a double, it comes back as an infinity and still decides the sign correctly.
  if (mantissa.size() < number.size()) magnitude += parse_real(number.substr(mantissa.size() + 1)).value_or(0);
  const double value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return number.starts_with('-') ? -value : value;
}

// Leftover text counts as failure: "12.0" stops at the point, so `ptr` is not `end`. Empty text
// fails with an error code, and so does a value that `Integer` cannot hold.
template <class Integer>
std::optional<Integer> parse_integer(std::string_view number) {
  const std::string plain = plain_form(number);
  const char* const end = plain.data() + plain.size();
  Integer value = 0;
  const auto result = std::from_chars(plain.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

template <class Integer>
Integer require_integer(std::string_view number) {
  if (const auto value = parse_integer<Integer>(number)) return *value;
  throw InvalidValue("Tam sayı olarak okunamadı: {}", text::quoted(number));
}

// Expects a value whose fraction is already gone. The limit comes from the minimum because that is
// a power of two and exact as a double, whereas the largest 64-bit integer is not. So for int,
// -2147483648.0 passes and 2147483648.0 throws. The negated test also catches NaN, and the cast is
// reached only when the result fits.
template <class Integer>
Integer narrow(double whole) {
  constexpr double kLimit = -static_cast<double>(std::numeric_limits<Integer>::min());
  if (!(whole >= -kLimit && whole < kLimit)) throw InvalidValue("Tam sayıya çevrilemedi: {}", shortest(whole));
  return static_cast<Integer>(whole);
}

/// Rounds to a multiple of 10^`zeros`. The remainder is exact, so a tie is a true tie.
double round_to_power_of_ten(double value, int zeros) {
  // std::remainder measures from the nearest multiple, the even one on a tie: 1250 to hundreds
  // leaves 50 and gives 1200, 1350 leaves -50 and gives 1400. copysign keeps the minus when a
  // negative value rounds to zero.
  const double unit = std::pow(10.0, zeros);
  return std::copysign(value - std::remainder(value, unit), value);
}

/// Scaling errs by less than 1e-4 below 1e12, so away from a tie it picks the same whole number as exact arithmetic;
/// and a quotient of two exact numbers is correctly rounded, just as parsing its decimal text would be.
std::optional<double> round_clear_of_tie(double value, std::size_t decimals) {
  if (decimals >= kPowersOfTen.size()) return std::nullopt;
  const double scaled = value * kPowersOfTen[decimals];
  const double whole = std::nearbyint(scaled);
  // A scaled value this close to a half may have been moved onto or across it by the
  // multiplication. 0.125 to two places scales to 12.5, lies 0.5 from 12, and is left to the exact
  // route through text.
  if (std::abs(scaled) >= 1e12 || std::abs(scaled - whole) > 0.499) return std::nullopt;
  return whole / kPowersOfTen[decimals];
}

template <class Number>
void require_divisor(Number divisor) {
  if (divisor == 0) throw DivisionByZero();
}

}  // namespace

std::string general(double value, int digits) { return print(value, std::chars_format::general, digits); }
std::string general_signed(double value, int digits) { return with_sign(general(value, digits)); }

std::string general_comma(double value, int digits) {
  std::string number = general(value, digits);
  std::ranges::replace(number, '.', ',');
  return number;
}

std::string fixed(double value, int decimals) { return print(value, std::chars_format::fixed, decimals); }
std::string fixed_signed(double value, int decimals) { return with_sign(fixed(value, decimals)); }
std::string grouped_en(double value, int decimals) { return grouped(value, decimals, ',', '.'); }
std::string grouped_tr(double value, int decimals) { return grouped(value, decimals, '.', ','); }

std::string fixed_trimmed(double value, int decimals) {
  std::string number = fixed(value, decimals);
  // Without a point the zeros belong to the whole part: stripping "100" would leave "1".
  if (!text::contains(number, ".")) return number;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.ends_with('.')) number.pop_back();
  return number;
}

std::string shortest(double value) {
  std::string number;
  append_shortest(number, value);
  return number;
}

void append_shortest(std::string& text, double value) {
  if (std::isnan(value)) {
    text += "nan";
    return;
  }
  const double magnitude = std::abs(value);
  // Zero is named apart because it lies below 1e-4 and would otherwise print with an exponent.
  // Infinity fails both tests, so it does not get the ".0" added below.
  const bool positional = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    positional ? std::chars_format::fixed : std::chars_format::scientific);
  const std::string_view number(buffer.data(), result.ptr);
  text += number;
  if (positional && !text::contains(number, ".")) text += ".0";
}

std::optional<double> parse_real(std::string_view text) {
  std::string copy;
  // `copy` is declared outside the expression because `plain` may point into it until the function
  // returns.
  const std::string_view plain = plain_already(text) ? text : std::string_view(copy = plain_form(text));
  if (plain.ends_with(')')) return std::nullopt;  // from_chars would take "nan(...)"
  const char* const end = plain.data() + plain.size();
  double value = 0;
  const auto result = std::from_chars(plain.data(), end, value);
  // The end is checked for out-of-range numbers too, so "1e400x" is refused and not read as
  // infinity. In that case from_chars leaves `value` unset, and `beyond_range` supplies the
  // result.
  if (result.ec == std::errc::invalid_argument || result.ptr != end) return std::nullopt;
  return result.ec == std::errc::result_out_of_range ? beyond_range(plain) : value;
}

std::optional<double> parse_finite(std::string_view text) {
  const auto value = parse_real(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int> parse_int(std::string_view text) { return parse_integer<int>(text); }
std::optional<std::int64_t> parse_int64(std::string_view text) { return parse_integer<std::int64_t>(text); }

double to_real(std::string_view text) {
  if (const auto value = parse_real(text)) return *value;
  throw InvalidValue("Sayı olarak okunamadı: {}", text::quoted(text));
}

int to_int(std::string_view text) { return require_integer<int>(text); }
std::int64_t to_int64(std::string_view text) { return require_integer<std::int64_t>(text); }

double round(double value, int decimals) {
  if (!std::isfinite(value) || decimals > kMaxDecimals) return value;
  // The bound also keeps the negation from overflowing for the smallest int. At 320 zeros the
  // power is infinite, and every finite value rounds to zero.
  if (decimals < 0) return round_to_power_of_ten(value, -std::max(decimals, -kMaxWholeLength));
  if (const auto rounded = round_clear_of_tie(value, static_cast<std::size_t>(decimals))) return *rounded;
  // Near a tie, or with many decimals or a large value, the exact decimal expansion is rounded as
  // text and read back. This is slower but has no scaling error.
  return to_real(fixed(value, decimals));
}

std::optional<double> round(std::optional<double> value, int decimals) {
  if (!value) return std::nullopt;
  return round(*value, decimals);
}

// Rounding comes before the range check, so 2147483647.4 still fits an int.
int round_int(double value) { return narrow<int>(std::nearbyint(value)); }
std::int64_t round_int64(double value) { return narrow<std::int64_t>(std::nearbyint(value)); }
int trunc_int(double value) { return narrow<int>(std::trunc(value)); }
std::int64_t trunc_int64(double value) { return narrow<std::int64_t>(std::trunc(value)); }
int floor_int(double value) { return narrow<int>(std::floor(value)); }
int ceil_int(double value) { return narrow<int>(std::ceil(value)); }
// Infinity equals its own truncation, so it has to be excluded separately.
bool is_whole(double value) { return std::isfinite(value) && std::trunc(value) == value; }

double rounding_margin(double value) {
  constexpr int kMostDecimals = 15;
  if (!std::isfinite(value)) return 0;
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
    // The first hit is the fewest decimals that reproduce the value: 0.0072 fails at 0 to 3 and
    // matches at 4. Trailing zeros leave no trace in a double, so a figure written "2.50" counts
    // as one decimal.
    if (round(value, decimals) == value) return 0.5 * std::pow(10.0, -decimals);
  }
  return 0;
}

std::vector<double> round_to_sum(std::span<const double> values, int decimals) {
  double sum = 0;
  for (const double value : values) sum += value;
  return round_to_total(values, sum, decimals);
}

std::vector<double> round_to_total(std::span<const double> values, double total, int decimals) {
  const double unit = std::pow(10.0, decimals);
  std::vector<double> down;
  std::vector<double> remainders;
  for (const double value : values) {
    // Shares are counted in units of the last place. floor, unlike truncation, leaves a remainder
    // of zero or more for negative shares too: -1.25 at one decimal is -13 units and 0.5 over.
    down.push_back(std::floor(value * unit));
    remainders.push_back(value * unit - down.back());
  }
  // std::round removes the noise of the multiplication, so `left` is a whole count of units. For
  // 23.75, 23.75 and 52.5 at one decimal it is 1000 - 237 - 237 - 525 = 1.
  double left = std::round(round(total, decimals) * unit);
  for (const double units : down) left -= units;

  std::vector<std::size_t> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, so the results stay in the order of the input. Stability gives a unit to the
  // earlier of two equal remainders; taking back runs from the end, so there the later one loses
  // first.
  std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return remainders[i]; });
  // Units are given to the largest remainders first, and taken back from the smallest first.
  for (std::size_t k = 0; !order.empty() && left >= 1 && k < order.size(); ++k, --left) down[order[k]] += 1;
  for (std::size_t k = order.size(); k > 0 && left <= -1; --k, ++left) down[order[k - 1]] -= 1;

  std::vector<double> rounded;
  for (const double units : down) rounded.push_back(round(units / unit, decimals));
  return rounded;
}

double divide(double dividend, double divisor) {
  require_divisor(divisor);
  return dividend / divisor;
}

double mod(double dividend, double divisor) {
  require_divisor(divisor);
  // fmod is exact and takes the dividend's sign. When that differs from the divisor's, one divisor
  // is added: -90 by 360 leaves -90, then 270. A zero rest is given the divisor's sign as well.
  const double rest = std::fmod(dividend, divisor);
  if (rest == 0) return std::copysign(0.0, divisor);
  return (rest < 0) == (divisor < 0) ? rest : rest + divisor;
}

int mod_int(std::int64_t dividend, int divisor) {
  require_divisor(divisor);
  if (divisor == -1) return 0;  // The smallest dividend would overflow.
  // The remainder is smaller in magnitude than the int divisor, so the cast loses nothing. The
  // correction adds numbers of opposite sign and cannot overflow: 7 by -3 leaves 1, then -2.
  const int rest = static_cast<int>(dividend % divisor);
  return rest != 0 && (rest < 0) != (divisor < 0) ? rest + divisor : rest;
}

double floor_div(double dividend, double divisor) {
  require_divisor(divisor);
  const double rest = std::fmod(dividend, divisor);
  // Without its rest the dividend is a multiple of the divisor, so nearbyint only clears the error
  // of the division. -7 by 2 leaves -1, gives -3, and the step down makes it -4.
  const double quotient = std::nearbyint((dividend - rest) / divisor);
  return rest != 0 && (rest < 0) != (divisor < 0) ? quotient - 1 : quotient;
}

std::int64_t floor_div_int(std::int64_t dividend, std::int64_t divisor) {
  require_divisor(divisor);
  // The one quotient that does not fit. The test must come before `%` as well, which is undefined
  // for the same pair.
  if (divisor == -1 && dividend == std::numeric_limits<std::int64_t>::min()) throw InvalidValue("Tam sayı taşması");
  const std::int64_t rest = dividend % divisor;
  return dividend / divisor - (rest != 0 && (rest < 0) != (divisor < 0) ? 1 : 0);
}

// Takes the list by value, so sorting does not disturb the caller's order. For 4, 1, 3, 2 `middle`
// is 2, and the mean of the sorted 2 and 3 is 2.5.
double median(std::vector<double> values) {
  if (values.empty()) throw InvalidValue("Boş listenin ortancası yok");
  std::ranges::stable_sort(values);
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace morvel::num
