// Calendar arithmetic, and reading and writing dates by pattern.
#include "base/date.h"

#include <chrono>

#include "base/error.h"

namespace morvel {
namespace {

constexpr Date kFirstDate{1, 1, 1};
constexpr Date kLastDate{9999, 12, 31};
constexpr std::size_t kIsoDateLength = 10;

// Checks nothing itself: the result means something only for fields that Date::valid accepts.
std::chrono::year_month_day to_calendar(const Date& date) {
  return std::chrono::year(date.year) / date.month / date.day;
}

// Reads `min_digits` to `max_digits` digits off the front of `text`.
bool take_number(std::string_view& text, std::size_t min_digits, std::size_t max_digits, int& number) {
  // Stops at `max_digits` even when more digits follow; those stay in `text` for the next part of
  // the pattern. With %Y-%m, "20251-03" leaves "1-03", which fails at the "-". On failure the
  // digits read are already gone from `text`, so callers give up the whole parse.
  std::size_t count = 0;
  number = 0;
  for (; count < max_digits && count < text.size() && text[count] >= '0' && text[count] <= '9'; ++count) {
    number = number * 10 + (text[count] - '0');
  }
  text.remove_prefix(count);
  return count >= min_digits;
}

bool take_character(std::string_view& text, char expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(1);
  return true;
}

// Reads fewer codes than field_text writes: a pattern with %y or %H can be formatted but not
// parsed.
bool take_field(std::string_view& text, char code, Date& date) {
  switch (code) {
    case 'Y':
      return take_number(text, 4, 4, date.year);
    case 'm':
      return take_number(text, 1, 2, date.month);
    case 'd':
      return take_number(text, 1, 2, date.day);
    default:
      return false;
  }
}

std::string field_text(const DateTime& time, char code) {
  switch (code) {
    case 'Y':
      return fmt::format("{:04}", time.date.year);
    case 'y':
      return fmt::format("{:02}", time.date.year % 100);
    case 'm':
      return fmt::format("{:02}", time.date.month);
    case 'd':
      return fmt::format("{:02}", time.date.day);
    case 'H':
      return fmt::format("{:02}", time.hour);
    case 'M':
      return fmt::format("{:02}", time.minute);
    case 'S':
      return fmt::format("{:02}", time.second);
    default:
      // An unknown code stays as it stands, so "%q" gives "%q", and "%%" gives both signs, not
      // one.
      return {'%', code};
  }
}

}  // namespace

std::optional<Date> Date::parse_iso(std::string_view text) {
  // Only two-digit months and days fill the length.
  return text.size() == kIsoDateLength ? parse(text, "%Y-%m-%d") : std::nullopt;
}

Date Date::from_iso(std::string_view text) {
  if (const auto date = parse_iso(text)) return *date;
  throw InvalidValue("Geçersiz tarih: '{}'", text);
}

std::optional<Date> Date::parse(std::string_view text, std::string_view pattern) {
  // Fields that the pattern does not name keep their defaults: "2025" read by "%Y" gives
  // 2025-01-01.
  Date date;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool is_field = pattern[i] == '%' && i + 1 < pattern.size();
    // The increment steps over the code letter after the "%". A "%" at the very end of the pattern
    // has no letter and is matched as a literal.
    if (!(is_field ? take_field(text, pattern[++i], date) : take_character(text, pattern[i]))) return std::nullopt;
  }
  // The fields are checked together only after all are read, since the pattern may put the day
  // before its month. "2025-02-30" passes every step above and fails here.
  if (!text.empty() || !date.valid()) return std::nullopt;
  return date;
}

bool Date::valid() const {
  // The calendar's fields are narrow and would wrap, so the ranges come first.
  return year >= kFirstDate.year && year <= kLastDate.year && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         to_calendar(*this).ok();
}

// The ISO encoding runs from 1 for Monday to 7 for Sunday. The date must be valid.
int Date::weekday() const { return static_cast<int>(std::chrono::weekday(to_calendar(*this)).iso_encoding()) - 1; }

Date Date::plus_days(long long days) const {
  // The count is compared with the days left on either side before anything is added, so a huge
  // count cannot overflow. From 9999-12-30 one day passes, and two throw.
  if (days < kFirstDate - *this || days > kLastDate - *this) throw InvalidValue("Tarih aralık dışında.");
  // Going through a plain day count settles month ends and leap years: 2024-02-28 plus 1 gives
  // 2024-02-29, and 2025-02-28 plus 1 gives 2025-03-01.
  const std::chrono::year_month_day result = std::chrono::sys_days(to_calendar(*this)) + std::chrono::days(days);
  return {static_cast<int>(result.year()), static_cast<int>(unsigned{result.month()}),
          static_cast<int>(unsigned{result.day()})};
}

std::string Date::iso() const { return format("%Y-%m-%d"); }
std::string Date::dotted() const { return format("%d.%m.%Y"); }
// The time of day is midnight here, so %H, %M and %S are also filled in, each as "00".
std::string Date::format(std::string_view pattern) const { return DateTime{*this}.format(pattern); }

int operator-(const Date& later, const Date& earlier) {
  using std::chrono::sys_days;
  // Negative when `later` comes first. Between valid dates the count stays below 3.7 million, well
  // within an int.
  return static_cast<int>((sys_days(to_calendar(later)) - sys_days(to_calendar(earlier))).count());
}

std::optional<DateTime> DateTime::parse_iso(std::string_view text) {
  // A text shorter than ten characters fails here by its length, so remove_prefix below has all
  // ten to take.
  const auto date = Date::parse_iso(text.substr(0, kIsoDateLength));
  if (!date) return std::nullopt;
  DateTime time{*date};
  text.remove_prefix(kIsoDateLength);
  if (text.empty()) return time;

  // Seconds may be missing, but minutes may not: "T09:30" is read and "T09" is not. Each number
  // needs both its digits.
  const bool read = (take_character(text, 'T') || take_character(text, ' ')) && take_number(text, 2, 2, time.hour) &&
                    take_character(text, ':') && take_number(text, 2, 2, time.minute) &&
                    (text.empty() || (take_character(text, ':') && take_number(text, 2, 2, time.second)));
  // Anything after the time, such as "Z" or a fraction of a second, gives no value, and so do
  // 24:00 and a second of 60.
  if (!read || !text.empty() || time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  return time;
}

std::string DateTime::iso() const { return format("%Y-%m-%dT%H:%M:%S"); }

std::string DateTime::format(std::string_view pattern) const {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      text += field_text(*this, pattern[++i]);
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace morvel
