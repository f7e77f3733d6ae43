// Unicode text held as UTF-8: trimming, splitting, case, normal forms, character classes, cutting and padding.
// Lengths and widths count code points. A byte that is not UTF-8 counts as one U+FFFD and is never an error here.
// See also encoding.h (character sets, Base64, quoting, CSV) and regex.h.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvel::text {

inline constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// Trimming

/// Without the white space (`is_space`) at both ends, at the start, at the end.
std::string trim(std::string_view text);
std::string trim_left(std::string_view text);
std::string trim_right(std::string_view text);
/// Without any of the code points of `characters` there.
std::string trim(std::string_view text, std::string_view characters);
std::string trim_left(std::string_view text, std::string_view characters);
std::string trim_right(std::string_view text, std::string_view characters);
/// `trim` without the copy, for hot loops. The result points into `text`.
std::string_view trim_view(std::string_view text);
/// Whether `text` is empty or all white space.
bool is_blank(std::string_view text);
/// Trimmed, with each inner run of white space made one blank.
std::string collapse_spaces(std::string_view text);
/// Without `prefix` or `suffix` when it has it, else unchanged.
std::string remove_prefix(std::string_view text, std::string_view prefix);
std::string remove_suffix(std::string_view text, std::string_view suffix);

// Splitting and joining

/// The words between runs of white space; never an empty one. After `max_splits` the rest is one last word.
std::vector<std::string> words(std::string_view text, std::size_t max_splits = kUnlimited);
/// The pieces between occurrences of `separator`, empty ones too; always at least one.
std::vector<std::string> split(std::string_view text, std::string_view separator, std::size_t max_splits = kUnlimited);
/// The lines without their ends: LF, CR, CR LF, VT, FF, U+001C to U+001E, U+0085, U+2028 and U+2029.
/// A final line end adds no empty line.
std::vector<std::string> lines(std::string_view text);
/// What stands before and after the first, or the last, `separator`; no value when there is none.
std::optional<std::pair<std::string, std::string>> split_first(std::string_view text, std::string_view separator);
std::optional<std::pair<std::string, std::string>> split_last(std::string_view text, std::string_view separator);

/// The texts that `to_text` makes of `items`, with `separator` between them.
template <class Range, class ToText>
std::string join(const Range& items, std::string_view separator, ToText to_text) {
  std::string joined;
  bool first = true;
  for (const auto& item : items) {
    if (!std::exchange(first, false)) joined += separator;
    joined += to_text(item);
  }
  return joined;
}

/// The texts of any range, or of a braced list, with `separator` between them.
template <class Range = std::initializer_list<std::string_view>>
std::string join(const Range& texts, std::string_view separator) {
  return join(texts, separator, [](std::string_view text) { return text; });
}

/// Like `join`, leaving out the empty texts.
template <class Range = std::initializer_list<std::string_view>>
std::string join_non_empty(const Range& texts, std::string_view separator) {
  std::string joined;
  for (const std::string_view text : texts) {
    if (!text.empty() && !joined.empty()) joined += separator;
    joined += text;
  }
  return joined;
}

// Searching and replacing

inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
bool contains_any(std::string_view text, std::initializer_list<std::string_view> parts);
bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> prefixes);
bool ends_with_any(std::string_view text, std::initializer_list<std::string_view> suffixes);
bool is_one_of(std::string_view text, std::initializer_list<std::string_view> choices);
/// How often `part` occurs without overlapping. An empty `part` occurs nowhere, here and in `replace`.
std::size_t count(std::string_view text, std::string_view part);
/// The fewest code points to insert, delete, replace or swap with their neighbour to turn `a` into `b`: how far a
/// misspelt name lies from the one meant.
std::size_t edit_distance(std::string_view a, std::string_view b);
/// With the first `max_count` occurrences of `from` replaced.
std::string replace(std::string_view text, std::string_view from, std::string_view to,
                    std::size_t max_count = kUnlimited);

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

/// In one pass, replaces each occurrence of a pair's first text by its second; the earlier pair wins.
std::string translate(std::string_view text, const Pairs& replacements);

/// Fills each "{name}" of a template that is only known at run time; "{{" and "}}" give single braces.
/// Throws InvalidValue for an unknown name or a stray brace.
std::string fill(std::string_view pattern, const Pairs& values);

/// Whether all of `name` fits `pattern`, with `*`, `?`, `[a-z]` and `[!a-z]`. Case matters; "/" is not special.
bool glob_match(std::string_view name, std::string_view pattern);

// Case and normal forms. The full Unicode mappings without Turkish rules: "ß" gives "SS", "i" and "ı" both give "I",
// "I" gives "i", and "İ" gives "i" with a combining dot.

std::string upper(std::string_view text);
/// The upper case of a Turkish text: "i" gives "İ" and "ı" gives "I", as a Turkish reader writes them.
std::string upper_turkish(std::string_view text);
std::string lower(std::string_view text);
std::string casefold(std::string_view text);
/// The first code point in title case and the rest in lower case.
std::string capitalize(std::string_view text);
std::string nfc(std::string_view text);
std::string nfkc(std::string_view text);
std::string nfkd(std::string_view text);
/// NFKD without the combining marks: "Çelik Şaft" gives "Celik Saft". The dotless "ı" has no mark and stays.
std::string strip_marks(std::string_view text);

// Code points

/// The code point at byte `offset`, which must be inside `text`; moves `offset` past it.
char32_t next_code_point(std::string_view text, std::size_t& offset);
std::u32string code_points(std::string_view text);
/// A surrogate or a value beyond U+10FFFF is written as U+FFFD.
void append_utf8(std::string& text, char32_t code_point);
std::string to_utf8(char32_t code_point);
std::string to_utf8(std::u32string_view code_points);

/// Unicode white space (no-break spaces too) and the separators U+001C to U+001F.
bool is_space(char32_t c);
bool is_letter(char32_t c);
/// A decimal digit of any script.
bool is_decimal(char32_t c);
/// A decimal digit, or a digit such as "²".
bool is_digit(char32_t c);
/// Anything with a numeric value, such as "½".
bool is_number(char32_t c);
/// A letter or a number.
bool is_alnum(char32_t c);
bool is_upper(char32_t c);
bool is_lower(char32_t c);
/// Not a control, format, unassigned or separator character; the blank is printable.
bool is_printable(char32_t c);
bool is_identifier_start(char32_t c);
bool is_identifier_part(char32_t c);
/// The canonical combining class; 0 for a base character.
int combining_class(char32_t c);
/// 0 to 9 for a decimal digit of any script.
std::optional<int> decimal_value(char32_t c);

/// Whether `text` is not empty and all its code points are of the class.
bool all_digits(std::string_view text);
bool all_letters(std::string_view text);
bool all_alnum(std::string_view text);
/// Whether some code point is of the class: `any_of(ad, is_letter)`.
bool any_of(std::string_view text, bool (*is_of_class)(char32_t));
bool is_identifier(std::string_view text);
/// True for the empty text too.
bool is_ascii(std::string_view text);

// Cutting and padding

std::size_t length(std::string_view text);
/// The first, or the last, `count` code points; all of a shorter text.
std::string left(std::string_view text, std::size_t count);
std::string right(std::string_view text, std::size_t count);
/// `count` code points from number `start` on, as far as there are any.
std::string mid(std::string_view text, std::size_t start, std::size_t count = kUnlimited);
/// Filled up to `width` on the left (so aligned right), or on the right. A longer text is not cut.
std::string pad_left(std::string_view text, std::size_t width, char filler = ' ');
std::string pad_right(std::string_view text, std::size_t width, char filler = ' ');
std::string repeat(std::string_view text, std::size_t times);

/// As a message quotes a value: 'abc', or "it's" when only that avoids an escape; unprintable characters are escaped.
std::string quoted(std::string_view text);
/// As a message quotes a list of texts: ['a', 'b'].
std::string quoted_list(const std::vector<std::string>& texts);

}  // namespace morvel::text
