// Rewrites a pattern for PCRE2. The main work is the four letters i, I, İ and ı: PCRE2 pairs only the first two, so
// wherever a caseless pattern names one of them, alone or within a class, all four are spelt out.
#include "base/regex_syntax.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/regex.h"
#include "base/text.h"

namespace morvel::detail {
namespace {

constexpr std::u32string_view kLettersI = U"iIİı";
constexpr std::string_view kLettersISpelt = "iIİı";

/// One character or escape of a pattern.
struct Atom {
  std::string spelling;               ///< for PCRE2
  std::optional<char32_t> character;  ///< when it is known to stand for this one
};

bool spans_letter_i(const Atom& first, const Atom& last) {
  return first.character && last.character &&
         std::ranges::any_of(kLettersI, [&](char32_t c) { return c >= *first.character && c <= *last.character; });
}

class Rewriter {
 public:
  Rewriter(std::string_view pattern, unsigned flags) : rest_(pattern), bytes_((flags & Regex::kBytes) != 0) {
    scopes_.push_back({.caseless = (flags & Regex::kIgnoreCase) != 0, .verbose = (flags & Regex::kVerbose) != 0});
  }

  std::string rewrite() && {
    while (!rest_.empty()) element();
    return std::move(out_);
  }

 private:
  /// The options in force within one pair of parentheses.
  struct Scope {
    bool caseless = false;
    bool verbose = false;
  };

  bool joins_letters_i() const { return scopes_.back().caseless && !bytes_; }

  std::string_view take(std::size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::string_view take_through(char last) { return take(std::min(rest_.find(last), rest_.size()) + 1); }

  void element() {
    if (rest_[0] == '[') return character_class();
    if (rest_[0] == '(') return group_opening();
    if (rest_[0] == ')' && scopes_.size() > 1) scopes_.pop_back();
    if (rest_[0] == '#' && scopes_.back().verbose) {
      out_ += take_through('\n');
    } else if (starts_count_without_minimum()) {
      out_.append(take(1)).append("0");
    } else if (const Atom next = atom(); joins_letters_i() && spans_letter_i(next, next)) {
      out_.append("[").append(kLettersISpelt).append("]");
    } else {
      out_ += next.spelling;
    }
  }

  bool starts_count_without_minimum() const {
    if (!rest_.starts_with("{,")) return false;
    const std::size_t end = rest_.find_first_not_of("0123456789", 2);
    return end != rest_.npos && rest_[end] == '}';
  }

  Atom atom() { return rest_[0] == '\\' && rest_.size() > 1 ? escape() : literal(); }

  Atom literal() {
    std::size_t size = 0;
    const char32_t c = bytes_ ? static_cast<std::uint8_t>(rest_[size++]) : text::next_code_point(rest_, size);
    return {std::string(take(size)), c};
  }

  Atom escape() {
    take(1);
    if (const auto hex = hex_escape()) return *hex;
    if (text::starts_with_any(rest_, {"p{", "P{", "x{"})) return {'\\' + std::string(take_through('}')), std::nullopt};
    const Atom escaped = literal();
    if (escaped.character == 'Z') return {"\\z", std::nullopt};
    if (escaped.character == 'v') return {"\\x0B", U'\v'};
    const bool has_meaning = *escaped.character < 0x80 && text::is_alnum(*escaped.character);
    return {'\\' + escaped.spelling, has_meaning ? std::nullopt : escaped.character};
  }

  /// After the backslash: xXX, uXXXX or UXXXXXXXX.
  std::optional<Atom> hex_escape() {
    const std::size_t count = rest_[0] == 'x' ? 2 : rest_[0] == 'u' ? 4 : rest_[0] == 'U' ? 8 : 0;
    if (count == 0 || rest_.size() <= count) return std::nullopt;
    const std::string_view digits = rest_.substr(1, count);
    std::uint32_t code = 0;
    if (std::from_chars(digits.data(), digits.data() + count, code, 16).ptr != digits.data() + count) {
      return std::nullopt;
    }
    take(1 + count);
    return Atom{"\\x{" + std::string(digits) + '}', code};
  }

  /// Within a class, punctuation is escaped: "[:", "[." and "[=" must not open a POSIX class.
  Atom class_atom() {
    Atom next = atom();
    if (text::is_one_of(next.spelling, {"[", "]", ":", ".", "=", "-"})) next.spelling.insert(0, 1, '\\');
    return next;
  }

  void character_class() {
    out_ += take(rest_.starts_with("[^") ? 2 : 1);
    bool names_letter_i = false;
    // A "]" in first place is a member.
    for (bool first = true; !rest_.empty() && (first || rest_[0] != ']'); first = false) {
      const Atom low = class_atom();
      out_ += low.spelling;
      if (rest_.size() > 1 && rest_[0] == '-' && rest_[1] != ']') {
        out_ += take(1);
        const Atom high = class_atom();
        out_ += high.spelling;
        names_letter_i |= spans_letter_i(low, high);
      } else {
        names_letter_i |= spans_letter_i(low, low);
      }
    }
    if (names_letter_i && joins_letters_i()) out_ += kLettersISpelt;
    out_ += take(1);
  }

  /// Copies what opens a group, so that the letters of its name or options are not taken for text.
  void group_opening() {
    if (text::starts_with_any(rest_, {"(?#", "(?P="})) {
      out_ += take_through(')');
      return;
    }
    scopes_.push_back(scopes_.back());
    if (text::starts_with_any(rest_, {"(?<=", "(?<!"}) || !rest_.starts_with("(?")) {
      out_ += take(1);
    } else if (text::starts_with_any(rest_, {"(?P<", "(?<"})) {
      out_ += take_through('>');
    } else if (rest_.starts_with("(?(")) {
      out_ += take_through(')');
    } else {
      out_ += take(2);
      inline_options();
    }
  }

  /// After "(?": the options of "(?i)", which hold for the enclosing group, or of "(?i:", which hold for this one.
  void inline_options() {
    for (bool on = true; !rest_.empty() && text::contains("imsx-", rest_.substr(0, 1)); out_ += take(1)) {
      if (rest_[0] == '-') on = false;
      if (rest_[0] == 'i') scopes_.back().caseless = on;
      if (rest_[0] == 'x') scopes_.back().verbose = on;
    }
    if (rest_.starts_with(')')) scopes_[scopes_.size() - 2] = scopes_.back();
  }

  std::string_view rest_;
  bool bytes_;
  std::vector<Scope> scopes_;
  std::string out_;
};

}  // namespace

std::string to_pcre2_syntax(std::string_view pattern, unsigned flags) { return Rewriter(pattern, flags).rewrite(); }

}  // namespace morvel::detail
