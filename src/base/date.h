// Calendar dates and times of day, without time zones. base/clock.h tells today's.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

/// A day of the Gregorian calendar, in the years 1 to 9999.
struct Date {
  int year = 1970;
  int month = 1;
  int day = 1;

  /// Exactly "2025-03-10"; no value for any other text and for a day that does not exist.
  static std::optional<Date> parse_iso(std::string_view text);
  /// The same, with an invalid-value error in place of no value.
  static Date from_iso(std::string_view text);
  /// The whole text read by a pattern of %Y (four digits), %m and %d (one or two) and literal characters.
  static std::optional<Date> parse(std::string_view text, std::string_view pattern);

  bool valid() const;
  /// 0 for Monday to 6 for Sunday.
  int weekday() const;
  bool is_weekend() const { return weekday() >= 5; }
  /// Leaving the years 1 to 9999 is an invalid-value error.
  Date plus_days(long long days) const;

  std::string iso() const;     ///< "2025-03-10"
  std::string dotted() const;  ///< "10.03.2025"
  /// The pattern with %Y, %y, %m and %d filled in, zero-padded.
  std::string format(std::string_view pattern) const;

  auto operator<=>(const Date&) const = default;
};

/// The days from `earlier` to `later`.
int operator-(const Date& later, const Date& earlier);

/// A date with a time of day, to the second.
struct DateTime {
  Date date;
  int hour = 0;
  int minute = 0;
  int second = 0;

  /// An ISO date, alone or followed by "T" or a blank and "09:30" or "09:30:00".
  static std::optional<DateTime> parse_iso(std::string_view text);

  std::string iso() const;  ///< "2025-03-10T09:30:00"
  /// As Date::format, with %H, %M and %S as well.
  std::string format(std::string_view pattern) const;

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace morvel
