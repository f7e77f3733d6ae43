// Printing, parsing and rounding numbers. Nothing here depends on the locale.
#pragma once

#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::num {

// Printing. A negative value keeps its sign when it rounds to zero ("-0.0"); the non-finite values are "nan", "inf"
// and "-inf". Inside a format string, fmt's {:g}, {:+g}, {:.2f} and {:+.2f} give the same texts as the first four
// functions. A bare {} does not equal `shortest`: it drops the ".0".

/// %g: `digits` significant digits without trailing zeros. 2.0 is "2", 1234567.0 is "1.23457e+06".
std::string general(double value, int digits = 6);
/// %+g.
std::string general_signed(double value, int digits = 6);
/// %g with a decimal comma, as Turkish names and labels write a size: "1,5", "-0", "1,23457e+06".
std::string general_comma(double value, int digits = 6);
/// %.Nf.
std::string fixed(double value, int decimals);
/// %+.Nf.
std::string fixed_signed(double value, int decimals);
/// %.Nf without trailing zeros or a trailing point: "2.5", "100".
std::string fixed_trimmed(double value, int decimals);
/// Grouped thousands in the English style: "1,234,567.50".
std::string grouped_en(double value, int decimals = 0);
/// Grouped thousands in the Turkish and German style: "1.234.567,50".
std::string grouped_tr(double value, int decimals = 0);
/// The shortest text that reads back as `value`: "7.0", "0.1", and an exponent below 1e-4 and from 1e16 ("1e-05").
std::string shortest(double value);
/// The same, added to the end of `text`.
void append_shortest(std::string& text, double value);

// Parsing. The whole text must be the number, apart from white space around it. It may have a sign, decimal digits of
// any script, and single underscores between digits.

/// Also reads "1.", ".5", "1e3", "inf", "infinity" and "nan" in any case. A magnitude beyond the range of a double
/// reads as infinity, so callers that need a finite number use `parse_finite`.
std::optional<double> parse_real(std::string_view text);
/// Like `parse_real`, with no value for infinity and NaN.
std::optional<double> parse_finite(std::string_view text);
/// No value for "1.0" or on overflow.
std::optional<int> parse_int(std::string_view text);
std::optional<std::int64_t> parse_int64(std::string_view text);

/// The same, throwing InvalidValue where the above give no value.
double to_real(std::string_view text);
int to_int(std::string_view text);
std::int64_t to_int64(std::string_view text);

// Rounding. Those that give an integer throw InvalidValue for NaN and for a result out of its range.

/// Rounds the exact binary value to `decimals` places, ties to even: 2.675 gives 2.67 and 0.125 gives 0.12.
/// Negative `decimals` round to tens, hundreds and so on. Non-finite values pass through.
double round(double value, int decimals);
/// No value stays no value.
std::optional<double> round(std::optional<double> value, int decimals);
/// The nearest integer, ties to even: 2.5 gives 2.
int round_int(double value);
std::int64_t round_int64(double value);
/// Toward zero.
int trunc_int(double value);
std::int64_t trunc_int64(double value);
int floor_int(double value);
int ceil_int(double value);
/// Whether `value` is finite and has no fraction.
bool is_whole(double value);
/// Half a unit in the last decimal place that `value` is written to, for a figure that was rounded before it was
/// written: 0.0072 gives 0.00005 and 3 gives 0.5. Zero for a value of more than 15 decimals, or not finite.
double rounding_margin(double value);
/// Rounds shares to `decimals` places so that they add up to their sum rounded alike: each is rounded down, and the
/// units left over go to those with the largest remainders, the first of equals first. 23.75, 23.75 and 52.5 give
/// 23.8, 23.7 and 52.5, where rounding each alone would give 100.1.
std::vector<double> round_to_sum(std::span<const double> values, int decimals);
/// The same, so that they add up to `total` rounded alike, which lies within a unit per share of their sum: a total
/// already rounded from the same figures. Units are taken back from the smallest remainders first.
std::vector<double> round_to_total(std::span<const double> values, double total, int decimals);

// Arithmetic. A zero divisor throws DivisionByZero.

/// `dividend / divisor`, for a divisor that comes from input.
double divide(double dividend, double divisor);
/// The remainder with the divisor's sign: mod(-90.0, 360.0) is 270.
double mod(double dividend, double divisor);
int mod_int(std::int64_t dividend, int divisor);
/// The whole quotient that goes with `mod`. Not floor(a / b): floor_div(1.0, 0.1) is 9.
double floor_div(double dividend, double divisor);
std::int64_t floor_div_int(std::int64_t dividend, std::int64_t divisor);

constexpr double radians(double degrees) { return degrees * (std::numbers::pi / 180); }
constexpr double degrees(double radians) { return radians * (180 / std::numbers::pi); }

/// The middle value, or the mean of the two middle ones. Throws InvalidValue when there is none.
double median(std::vector<double> values);

}  // namespace morvel::num
