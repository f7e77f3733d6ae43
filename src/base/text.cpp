// Trimming, splitting, replacing, cutting and quoting of UTF-8 text.
#include "base/text.h"

#include <algorithm>
#include <cstdint>

#include "base/error.h"

namespace morvel::text {
namespace {

// The value is the same for a search in UTF-8 bytes and in decoded code points, so glob_match can
// use it for both, and also as the mark of a pattern that has shown no star yet.
constexpr std::size_t kNotFound = std::string_view::npos;

/// The byte offset of the first code point at or after `offset` that fails `test`, or the end of the text.
template <class Test>
std::size_t skip_while(std::string_view text, std::size_t offset, Test test) {
  // `offset` stays on the start of the code point being tested while `next` runs ahead of it. A
  // failing test therefore leaves `offset` in front of the code point that failed, never in the
  // middle of it.
  for (std::size_t next = offset; offset < text.size(); offset = next) {
    // An ASCII byte is its own code point, and most of our text is ASCII.
    const auto byte = static_cast<unsigned char>(text[next]);
    const char32_t c = byte < 0x80 ? (++next, char32_t{byte}) : next_code_point(text, next);
    if (!test(c)) break;
  }
  return offset;
}

bool is_not_space(char32_t c) { return !is_space(c); }

template <class Test>
std::string_view without_leading(std::string_view text, Test test) {
  return text.substr(skip_while(text, 0, test));
}

template <class Test>
std::string_view without_trailing(std::string_view text, Test test) {
  while (!text.empty()) {
    // UTF-8 cannot be decoded backwards, so this steps back over continuation bytes (10xxxxxx) to
    // a possible lead byte and decodes forwards from there.
    std::size_t start = text.size() - 1;
    while (start > 0 && (text[start] & 0xC0) == 0x80) --start;
    std::size_t end = start;
    // The decoded code point must reach exactly to the end. For a blank followed by a stray byte
    // 0x80, the step back lands on the blank, which ends one byte short; without the second check
    // the stray byte would be cut off along with the blank.
    if (!test(next_code_point(text, end)) || end != text.size()) break;
    text = text.substr(0, start);
  }
  return text;
}

auto is_among(std::string_view characters) {
  // The closure owns the decoded set, so it does not depend on the lifetime of `characters`, and
  // decoding happens once rather than for each code point tested. An empty set matches nothing and
  // trims nothing.
  return [set = code_points(characters)](char32_t c) { return set.find(c) != set.npos; };
}

bool is_line_end(char32_t c) {
  // The first range covers LF, VT, FF and CR. U+001F is left out although `is_space` accepts it:
  // it separates words but does not end a line.
  return (c >= '\n' && c <= '\r') || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

/// The byte offset of code point number `index`, or the end of a shorter text.
std::size_t offset_of(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  // Code points differ in byte length, so the cost grows with `index`. The check against the size
  // lets callers pass kUnlimited.
  for (; index > 0 && offset < text.size(); --index) next_code_point(text, offset);
  return offset;
}

std::optional<std::pair<std::string, std::string>> split_at(std::string_view text, std::size_t at, std::size_t gap) {
  if (at == kNotFound) return std::nullopt;
  // `gap` is the byte length of the separator, which goes into neither half: "a=b" with `at` 1 and
  // `gap` 1 gives "a" and "b".
  return std::pair{std::string(text.substr(0, at)), std::string(text.substr(at + gap))};
}

std::string padding(std::string_view text, std::size_t width, char filler) {
  // The minimum keeps the unsigned subtraction from wrapping: width 5 and length 3 give 2 fillers,
  // width 3 and length 5 give none. The filler is a single byte, so it has to be ASCII for the
  // result to stay UTF-8.
  return std::string(width - std::min(width, length(text)), filler);
}

std::string_view value_named(std::string_view name, const Pairs& values) {
  // The first pair wins when a name occurs twice. The returned view points to the text behind
  // `values`, not to a copy.
  const auto found = std::ranges::find(values, name, &Pairs::value_type::first);
  if (found == values.end()) throw InvalidValue("Şablonda bilinmeyen ad: {}", quoted(name));
  return found->second;
}

bool in_glob_set(char32_t c, std::u32string_view set) {
  while (!set.empty()) {
    // A range needs a character after the hyphen. In "a-z0" the first three form a range and "0"
    // stands alone; in "a-" both characters stand for themselves.
    const bool is_range = set.size() >= 3 && set[1] == '-';
    if (c >= set[0] && c <= set[is_range ? 2 : 0]) return true;
    set.remove_prefix(is_range ? 3 : 1);
  }
  return false;
}

/// The length of the first element of `pattern` when it takes `c`, else 0. A "[" that is never closed is itself.
std::size_t glob_step(char32_t c, std::u32string_view pattern) {
  if (pattern.empty()) return 0;
  if (pattern[0] == '[') {
    const bool negated = pattern.starts_with(U"[!");
    const std::size_t first = negated ? 2 : 1;
    // The search starts one past the first member, so a "]" directly after "[" or "[!" belongs to
    // the set: "[]a]" takes "]" or "a".
    const std::size_t close = pattern.find(']', first + 1);
    // The result is the length of the whole bracket element, which the caller skips. "[!a-z]"
    // against "5" is not in the set but is negated, so with the "]" at index 5 it returns 6.
    if (close != kNotFound) return in_glob_set(c, pattern.substr(first, close - first)) != negated ? close + 1 : 0;
  }
  return pattern[0] == '?' || pattern[0] == c ? 1 : 0;
}

std::string escaped(char32_t c, char32_t quote) {
  // This comes before the printable test, since quotes and backslashes are printable. Only the
  // quote that surrounds the text is escaped, so the other kind stays as it is.
  if (c == quote || c == '\\') return {'\\', static_cast<char>(c)};
  if (c == '\n') return "\\n";
  if (c == '\r') return "\\r";
  if (c == '\t') return "\\t";
  if (is_printable(c)) return to_utf8(c);
  const auto code = static_cast<std::uint32_t>(c);
  if (code <= 0xFF) return fmt::format("\\x{:02x}", code);
  return code <= 0xFFFF ? fmt::format("\\u{:04x}", code) : fmt::format("\\U{:08x}", code);
}

}  // namespace

std::string_view trim_view(std::string_view text) {
  return without_trailing(without_leading(text, is_space), is_space);
}

std::string trim(std::string_view text) { return std::string(trim_view(text)); }
std::string trim_left(std::string_view text) { return std::string(without_leading(text, is_space)); }
std::string trim_right(std::string_view text) { return std::string(without_trailing(text, is_space)); }

std::string trim(std::string_view text, std::string_view characters) {
  // The temporary string from trim_left lives until the end of this full expression, and
  // trim_right has copied its result out by then.
  return trim_right(trim_left(text, characters), characters);
}

std::string trim_left(std::string_view text, std::string_view characters) {
  return std::string(without_leading(text, is_among(characters)));
}

std::string trim_right(std::string_view text, std::string_view characters) {
  return std::string(without_trailing(text, is_among(characters)));
}

bool is_blank(std::string_view text) { return without_leading(text, is_space).empty(); }
// As `join(words(text), " ")`, without a copy of each word.
std::string collapse_spaces(std::string_view text) {
  std::string result;
  for (std::size_t start = skip_while(text, 0, is_space); start < text.size();) {
    const std::size_t end = skip_while(text, start, is_not_space);
    // `start` is on the first byte of a word here, so a non-empty result means a word has already
    // been written. Trailing white space ends the loop before another blank is added.
    if (!result.empty()) result += ' ';
    result.append(text.substr(start, end - start));
    start = skip_while(text, end, is_space);
  }
  return result;
}

std::string remove_prefix(std::string_view text, std::string_view prefix) {
  return std::string(text.starts_with(prefix) ? text.substr(prefix.size()) : text);
}

std::string remove_suffix(std::string_view text, std::string_view suffix) {
  return std::string(text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text);
}

std::vector<std::string> words(std::string_view text, std::size_t max_splits) {
  std::vector<std::string> result;
  for (std::size_t start = skip_while(text, 0, is_space); start < text.size();) {
    // Once `max_splits` words are taken, the rest goes in unchanged, trailing white space
    // included: "a b  c " with one split gives "a" and "b  c ".
    const std::size_t end = result.size() == max_splits ? text.size() : skip_while(text, start, is_not_space);
    result.emplace_back(text.substr(start, end - start));
    start = skip_while(text, end, is_space);
  }
  return result;
}

std::vector<std::string> split(std::string_view text, std::string_view separator, std::size_t max_splits) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 forever without shortening the text, so it yields the
  // whole text as one piece.
  while (!separator.empty() && pieces.size() < max_splits) {
    const std::size_t at = text.find(separator);
    if (at == kNotFound) break;
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  // What follows the last separator is added even when empty, so "a," gives "a" and "", and an
  // empty text gives one empty piece.
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> result;
  while (!text.empty()) {
    const std::size_t end = skip_while(text, 0, [](char32_t c) { return !is_line_end(c); });
    result.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
    // CR LF has to be tested first or it would count as two line ends. Otherwise one code point is
    // removed, which may be several bytes, as for U+2028; after a last line without an end there
    // is nothing left to remove.
    text.remove_prefix(text.starts_with("\r\n") ? 2 : offset_of(text, 1));
  }
  return result;
}

std::optional<std::pair<std::string, std::string>> split_first(std::string_view text, std::string_view separator) {
  // An empty separator is found at 0, so the first half is empty; in split_last it is found at the
  // end, so the second half is empty.
  return split_at(text, text.find(separator), separator.size());
}

std::optional<std::pair<std::string, std::string>> split_last(std::string_view text, std::string_view separator) {
  return split_at(text, text.rfind(separator), separator.size());
}

bool contains_any(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::ranges::any_of(parts, [text](std::string_view part) { return contains(text, part); });
}

bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> prefixes) {
  return std::ranges::any_of(prefixes, [text](std::string_view prefix) { return text.starts_with(prefix); });
}

bool ends_with_any(std::string_view text, std::initializer_list<std::string_view> suffixes) {
  return std::ranges::any_of(suffixes, [text](std::string_view suffix) { return text.ends_with(suffix); });
}

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> choices) {
  return std::ranges::find(choices, text) != choices.end();
}

std::size_t count(std::string_view text, std::string_view part) {
  // With an empty part the search below would find the same place again and never end.
  if (part.empty()) return 0;
  std::size_t found = 0;
  for (auto at = text.find(part); at != kNotFound; at = text.find(part, at + part.size())) ++found;
  return found;
}

std::size_t edit_distance(std::string_view a, std::string_view b) {
  const std::u32string x = code_points(a);
  const std::u32string y = code_points(b);
  // Three rows of the table suffice for the swap of neighbours.
  std::vector<std::size_t> before(y.size() + 1);
  std::vector<std::size_t> last(y.size() + 1);
  std::vector<std::size_t> row(y.size() + 1);
  // The row for an empty prefix of `x`: reaching the first j letters of `y` takes j insertions.
  for (std::size_t j = 0; j <= y.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t other = x[i - 1] == y[j - 1] ? 0 : 1;
      // The candidates are, in order, deleting from `x`, inserting from `y`, and keeping or
      // replacing a letter.
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + other});
      // A swap of neighbours builds on the row two back: "ab" to "ba" costs before[0] + 1 = 1,
      // where two replacements would cost 2.
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // The two swaps rotate the buffers: `last` becomes the row just filled, `before` the one above
    // it, and `row` the oldest, which the next round overwrites.
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[y.size()];
}

std::string replace(std::string_view text, std::string_view from, std::string_view to, std::size_t max_count) {
  std::string result;
  for (; !from.empty() && max_count > 0; --max_count) {
    const std::size_t at = text.find(from);
    if (at == kNotFound) break;
    result.append(text.substr(0, at)).append(to);
    // Searching goes on behind the match, so inserted text is not searched again, even when `to`
    // contains `from`.
    text.remove_prefix(at + from.size());
  }
  result += text;
  return result;
}

std::string translate(std::string_view text, const Pairs& replacements) {
  std::string result;
  while (!text.empty()) {
    // The order of the pairs decides, not their length: with "a" listed before "ab", the text "ab"
    // matches "a". Empty first texts are skipped because they would match without consuming
    // anything.
    const auto found = std::ranges::find_if(
        replacements, [text](const auto& pair) { return !pair.first.empty() && text.starts_with(pair.first); });
    const bool replaced = found != replacements.end();
    result += replaced ? found->second : text.substr(0, 1);
    text.remove_prefix(replaced ? found->first.size() : 1);
  }
  return result;
}

std::string fill(std::string_view pattern, const Pairs& values) {
  std::string result;
  for (std::string_view rest = pattern; !rest.empty();) {
    if (rest[0] != '{' && rest[0] != '}') {
      result += rest[0];
      rest.remove_prefix(1);
    } else if (starts_with_any(rest, {"{{", "}}"})) {
      // Doubled braces are tested before names, so "{{a}}" gives "{a}" without looking up a name.
      result += rest[0];
      rest.remove_prefix(2);
    } else {
      const std::size_t close = rest.find('}');
      // `close` is 0 when the rest begins with a single "}", and not found when a "{" stays open.
      if (close == 0 || close == kNotFound) throw InvalidValue("Şablonda eşi olmayan ayraç: {}", quoted(pattern));
      result += value_named(rest.substr(1, close - 1), values);
      rest.remove_prefix(close + 1);
    }
  }
  return result;
}

bool glob_match(std::string_view name, std::string_view pattern) {
  const std::u32string letters = code_points(name);
  const std::u32string elements = code_points(pattern);
  // Only the latest star ever needs to take more letters, so one place to resume from replaces recursion.
  std::size_t after_star = kNotFound;
  std::size_t star_took_until = 0;
  std::size_t element = 0;
  for (std::size_t letter = 0; letter < letters.size();) {
    const auto rest = std::u32string_view(elements).substr(element);
    if (rest.starts_with('*')) {
      // The star first takes no letters. A later star replaces the earlier one as the place to
      // resume from.
      after_star = ++element;
      star_took_until = letter;
    } else if (const std::size_t step = glob_step(letters[letter], rest)) {
      element += step;
      ++letter;
    } else if (after_star != kNotFound) {
      // On a mismatch the latest star takes one more letter and the pattern restarts behind it.
      // With "abab" and "*ab", the first "ab" uses up the pattern too early, so the star grows
      // until it has taken "ab" and the second "ab" fits.
      element = after_star;
      letter = ++star_took_until;
    } else {
      return false;
    }
  }
  // The name is used up, so only stars, which may take nothing, can remain in the pattern. This
  // also lets an empty name match "*".
  return elements.find_first_not_of('*', element) == kNotFound;
}

std::size_t length(std::string_view text) {
  if (is_ascii(text)) return text.size();
  std::size_t found = 0;
  for (std::size_t offset = 0; offset < text.size(); ++found) next_code_point(text, offset);
  return found;
}

std::string left(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, offset_of(text, count)));
}

std::string right(std::string_view text, std::size_t count) {
  const std::size_t all = length(text);
  // The minimum turns a count beyond the length into start 0, where the plain subtraction would
  // wrap.
  return mid(text, all - std::min(all, count));
}

std::string mid(std::string_view text, std::size_t start, std::size_t count) {
  // offset_of stops at the end of the text, so a start beyond it gives an empty text instead of
  // making `substr` throw.
  return left(text.substr(offset_of(text, start)), count);
}

std::string pad_left(std::string_view text, std::size_t width, char filler) {
  return padding(text, width, filler).append(text);
}

std::string pad_right(std::string_view text, std::size_t width, char filler) {
  return std::string(text) + padding(text, width, filler);
}

std::string repeat(std::string_view text, std::size_t times) {
  std::string result;
  for (; times > 0; --times) result += text;
  return result;
}

std::string quoted(std::string_view text) {
  // A text with both kinds of quote gets single quotes outside and its own single quotes escaped.
  const char quote = contains(text, "'") && !contains(text, "\"") ? '"' : '\'';
  std::string result(1, quote);
  for (const char32_t c : code_points(text)) result += escaped(c, static_cast<char32_t>(quote));
  return result + quote;
}

std::string quoted_list(const std::vector<std::string>& texts) { return '[' + join(texts, ", ", quoted) + ']'; }

}  // namespace morvel::text
