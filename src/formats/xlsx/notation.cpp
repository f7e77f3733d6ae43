// Day serials, date formats, text escapes and the shifting of formulas.
#include "formats/xlsx/notation.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/encoding.h"
#include "base/text.h"
#include "formats/xlsx/address.h"

namespace morvel::xlsx {
namespace {

constexpr int kSecondsPerDay = 86'400;
// Counted from here, 1 March 1900 is day 61, the number it has in the format, so later days need
// no correction.
constexpr Date kDayZero1900{1899, 12, 30};
constexpr Date kDayZero1904{1904, 1, 1};
constexpr Date kLastDay{9999, 12, 31};
/// The format counts a 29 February 1900, so the days before it are numbered one lower than the calendar says.
constexpr int kPhantomLeapDay = 60;

constexpr std::size_t kEscapeSize = std::string_view("_x0001_").size();

/// The UTF-16 unit of the escape at the start of `text`, if there is one.
std::optional<char32_t> leading_escape(std::string_view text) {
  // Only the exact length is accepted: "_x", four hexadecimal digits in either case and "_".
  // `from_chars` must consume all four digits, so a shorter number does not pass.
  if (text.size() < kEscapeSize || !text.starts_with("_x") || text[kEscapeSize - 1] != '_') return std::nullopt;
  const char* const end = text.data() + kEscapeSize - 1;
  unsigned unit = 0;
  if (std::from_chars(text.data() + 2, end, unit, 16).ptr != end) return std::nullopt;
  return unit;
}

// A carriage return is left out although XML allows it, because parsers turn a literal one into a
// line feed. Escaped, it survives.
bool xml_can_hold(char32_t c) { return c == '\t' || c == '\n' || (c >= ' ' && c != 0xFFFE && c != 0xFFFF); }

/// The position after the quoted or bracketed stretch that opens at `start`.
std::size_t skip_enclosed(std::string_view text, std::size_t start) {
  // A stretch that is not closed reaches to the end of the text. A doubled quote inside a
  // quotation reads as two stretches side by side, which together cover the same characters.
  const std::size_t close = text.find(text[start] == '[' ? ']' : text[start], start + 1);
  return close == text.npos ? text.size() : close + 1;
}

// The dollar sign keeps $B$7 in one word, and the bytes from 0x80 up keep UTF-8 names whole.
bool is_name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

/// Shifts `word` if it is a reference such as B7 or $B7 or, as one end of a range, a whole column or row.
std::string shift_reference(std::string_view word, bool in_range, int rows, int columns) {
  const std::size_t letters_start = word.starts_with('$') ? 1 : 0;
  // The search starts behind a leading dollar sign, so "$B$7" splits into "$B" and "$7", while
  // "$7" has no column and is all row.
  const std::size_t letters_end = std::min(word.find_first_of("$0123456789", letters_start), word.size());
  const bool has_column = letters_end > letters_start;
  const std::string_view column_part = word.substr(0, has_column ? letters_end : 0);
  const std::string_view row_part = word.substr(column_part.size());
  const bool has_row = !row_part.empty();
  // A missing half is filled in with A or 1, so that one parser can check whole columns and rows
  // too. Names such as "total" fail here and come back unchanged.
  auto place = parse_address((has_column ? text::remove_prefix(column_part, "$") : "A") +
                             (has_row ? text::remove_prefix(row_part, "$") : "1"));
  // Outside a range, a lone "B" is a name and a lone "7" a number, so neither may move.
  if (!place || !(in_range || (has_column && has_row))) return std::string(word);

  // A dollar sign pins its half: $B7 moved 2 down and 3 to the right becomes $B9.
  const bool column_moves = has_column && !column_part.starts_with('$');
  const bool row_moves = has_row && !row_part.starts_with('$');
  if (column_moves) place->column += columns;
  if (row_moves) place->row += rows;
  // Only the reference that leaves the sheet is replaced, such as B2 moved two rows up; the rest
  // of the formula stays.
  if (!on_sheet(*place)) return "#REF!";
  return (column_moves ? column_name(place->column) : std::string(column_part)) +
         (row_moves ? std::to_string(place->row) : std::string(row_part));
}

}  // namespace

std::optional<double> to_serial(const DateTime& moment) {
  int days = moment.date - kDayZero1900;
  // 1 January 1900 lies 2 days after day zero and becomes 1; 28 February lies 60 after it and
  // becomes 59. Serial 60 is thus not given to any day. 31 December 1899 falls to 0 and is
  // refused.
  if (days <= kPhantomLeapDay) --days;
  if (days < 1) return std::nullopt;
  return days + (moment.hour * 3600.0 + moment.minute * 60 + moment.second) / kSecondsPerDay;
}

std::optional<DateTime> from_serial(double serial, Epoch epoch) {
  const Date day_zero = epoch == Epoch::k1904 ? kDayZero1904 : kDayZero1900;
  // Rounding to whole seconds comes before the split into day and time, so that a moment just
  // short of midnight carries into the next day and does not read 24:00:00.
  const double seconds = std::round(serial * kSecondsPerDay);
  const double days = std::floor(seconds / kSecondsPerDay);
  // The condition is stated positively and then negated, so that NaN, which fails every
  // comparison, is refused. It also keeps the conversions to int below in range.
  if (!(days >= 1 && days <= kLastDay - day_zero)) return std::nullopt;
  const int time = static_cast<int>(seconds - days * kSecondsPerDay);
  // Serial 1 needs one day more to reach 1 January 1900. Serials 59 and 60 both give 28 February,
  // as the calendar has no 29th that year.
  const int correction = epoch == Epoch::k1900 && days < kPhantomLeapDay ? 1 : 0;
  return DateTime{day_zero.plus_days(static_cast<int>(days) + correction), time / 3600, time / 60 % 60, time % 60};
}

bool is_date_format(std::string_view code) {
  std::string symbols;
  // Only the first section of the format, up to the semicolon, decides.
  for (std::size_t i = 0; i < code.size() && code[i] != ';';) {
    if (code[i] == '"' || code[i] == '[') {
      const std::size_t end = skip_enclosed(code, i);
      // Bracketed hours must leave their mark: without it "[h]:mm" would be reduced to ":mm" and
      // pass for a month. Colours, conditions and quoted words are dropped.
      if (text::is_one_of(text::lower(code.substr(i, end - i)), {"[h]", "[hh]"})) symbols += 'h';
      i = end;
    } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
      // Each of these signs takes the next character as a literal, a width or a filling, so that
      // character is no date symbol. A sign at the very end carries the index past the size, which
      // the loop condition allows for.
      i += 2;
    } else {
      symbols += code[i++];
    }
  }
  const auto has_any = [&](std::string_view letters) { return symbols.find_first_of(letters) != symbols.npos; };
  // Beside digits the letters are a unit that someone left unquoted ("0.0 mm"); beside hours or seconds m is minutes.
  if (has_any("hHsS")) return has_any("dDyY");
  // "dd.mm.yyyy hh:mm" was accepted above for its day and "hh:mm" refused. Here "mmm" counts as a
  // month because no digit stands beside it.
  return has_any("dDmMyY") && !has_any("0#");
}

bool is_builtin_date_format(int id) { return (id >= 14 && id <= 17) || id == 22; }

std::string unescape_text(std::string text) {
  if (text.find("_x") == text.npos) return text;
  std::string plain;
  // An escaped underscore protects what follows it: "_x005F_x0041_" gives "_", and the remaining
  // "x0041_" no longer starts an escape, so the result is the literal "_x0041_".
  for (std::string_view rest = text; !rest.empty();) {
    auto code_point = leading_escape(rest);
    if (!code_point) {
      plain += rest.front();
      rest.remove_prefix(1);
      continue;
    }
    rest.remove_prefix(kEscapeSize);
    // Characters beyond U+FFFF may come as two escapes, one for each UTF-16 half. Both are
    // consumed together: _xD83D__xDE00_ becomes the single code point U+1F600.
    if (const auto low = leading_escape(rest);
        text::is_high_surrogate(*code_point) && low && text::is_low_surrogate(*low)) {
      code_point = text::from_surrogates(*code_point, *low);
      rest.remove_prefix(kEscapeSize);
    }
    text::append_utf8(plain, *code_point);
  }
  return plain;
}

std::string escape_text(std::string_view text) {
  // Most texts are plain ASCII that XML holds as it stands, each byte one unit: that much is taken whole.
  const bool may_look_escaped = text.find("_x") != text.npos;
  std::size_t offset = 0;
  if (!may_look_escaped) {
    const std::size_t limit = std::min(text.size(), kMaxTextLength);
    while (offset < limit && static_cast<unsigned char>(text[offset]) < 0x80 && xml_can_hold(text[offset])) ++offset;
  }
  std::string escaped(text.substr(0, offset));
  std::size_t length = offset;
  while (offset < text.size()) {
    // Text that already looks like an escape gets its underscore escaped, or `unescape_text` would
    // resolve it. This is tested before the next call moves `offset` on.
    const bool looks_escaped = may_look_escaped && leading_escape(text.substr(offset)).has_value();
    const char32_t c = text::next_code_point(text, offset);
    const bool needs_escape = looks_escaped || !xml_can_hold(c);
    // Length is counted in UTF-16 units as written: 7 for an escape, 2 beyond U+FFFF, otherwise 1.
    // Checking before anything is appended means the cut falls between characters and does not
    // split an escape.
    length += needs_escape ? kEscapeSize : c > 0xFFFF ? 2 : 1;
    if (length > kMaxTextLength) break;
    if (needs_escape) {
      escaped += fmt::format("_x{:04X}_", static_cast<unsigned>(c));
    } else {
      text::append_utf8(escaped, c);
    }
  }
  return escaped;
}

// Splits the formula into words and everything between them, and passes on only words that may be
// references. Moved by one row and one column, SUM($B7:C$3)*2 becomes SUM($B8:D$3)*2: SUM precedes
// a parenthesis, and 2 stands in no range. Quoted text, quoted sheet names and brackets are copied
// as they are.
std::string shift_formula(std::string_view formula, int rows, int columns) {
  std::string shifted;
  for (std::size_t start = 0, end = 0; start < formula.size(); start = end) {
    const char first = formula[start];
    if (!is_name_character(first)) {
      end = first == '"' || first == '\'' || first == '[' ? skip_enclosed(formula, start) : start + 1;
      shifted += formula.substr(start, end - start);
      continue;
    }
    while (end < formula.size() && is_name_character(formula[end])) ++end;
    const std::string_view word = formula.substr(start, end - start);
    const char next = end < formula.size() ? formula[end] : ' ';
    // Without this, the function LOG10 would be taken for a cell in column LOG, and a sheet named
    // Q1 would be renamed.
    const bool names_function_or_sheet = next == '(' || next == '!';
    // The first end of a range is known by the colon after it, the second by the colon already
    // copied to the output.
    const bool in_range = next == ':' || shifted.ends_with(':');
    shifted += names_function_or_sheet ? std::string(word) : shift_reference(word, in_range, rows, columns);
  }
  return shifted;
}

// The runs between the characters that need it are copied whole.
void append_escaped(std::string& out, std::string_view text) {
  for (std::size_t done = 0; done < text.size();) {
    const std::size_t special = std::min(text.find_first_of("&<>\"", done), text.size());
    out.append(text.substr(done, special - done));
    if (special == text.size()) return;
    switch (text[special]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += "&quot;";
    }
    done = special + 1;
  }
}

}  // namespace morvel::xlsx
