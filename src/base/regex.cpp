// Regular expressions on PCRE2 with its just-in-time compiler.
#include "base/regex.h"

#ifndef PCRE2_CODE_UNIT_WIDTH
// Has to come before pcre2.h, which maps the plain pcre2_ names to the functions for this unit
// width.
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#include "base/encoding.h"
#include "base/error.h"
#include "base/number.h"
#include "base/regex_syntax.h"
#include "base/text.h"

namespace morvel {
namespace {

/// Backtracking steps before a search is given up: a fraction of a second, and far beyond any sound pattern.
constexpr std::uint32_t kMatchLimit = 100'000'000;
constexpr std::size_t kStackStartBytes = 32 << 10;
/// Only reserved; pages are touched as a match needs them.
constexpr std::size_t kStackMaxBytes = 256 << 20;

template <auto kFree>
struct Freer {
  void operator()(auto* resource) const { kFree(resource); }
};
using Code = std::unique_ptr<pcre2_code, Freer<pcre2_code_free>>;
using MatchData = std::unique_ptr<pcre2_match_data, Freer<pcre2_match_data_free>>;

enum class Anchoring : std::size_t { kNone, kStart, kBothEnds };
// Indexed by the value of Anchoring, so both must keep the same order.
constexpr std::array<std::uint32_t, 3> kAnchoringOptions = {0, PCRE2_ANCHORED, PCRE2_ANCHORED | PCRE2_ENDANCHORED};

// An empty view may hold a null pointer, so PCRE2 is given an empty literal instead.
PCRE2_SPTR units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

std::string message_of(int code) {
  std::array<PCRE2_UCHAR, 256> buffer{};
  pcre2_get_error_message(code, buffer.data(), buffer.size());
  return reinterpret_cast<const char*>(buffer.data());
}

// PCRE2_NEVER_BACKSLASH_C refuses \C, which could end a match in the middle of a character, and
// PCRE2_NEVER_UTF keeps a bytes pattern from switching UTF on by itself.
std::uint32_t compile_options(unsigned flags) {
  std::uint32_t options = PCRE2_ALT_CIRCUMFLEX | PCRE2_NEVER_BACKSLASH_C;
  if (flags & Regex::kIgnoreCase) options |= PCRE2_CASELESS;
  if (flags & Regex::kMultiline) options |= PCRE2_MULTILINE;
  if (flags & Regex::kDotAll) options |= PCRE2_DOTALL;
  if (flags & Regex::kVerbose) options |= PCRE2_EXTENDED;
  return options | (flags & Regex::kBytes ? PCRE2_NEVER_UTF : PCRE2_UTF | PCRE2_UCP);
}

/// The limits and the stack of this thread's searches.
class MatchContext {
 public:
  static pcre2_match_context* of_this_thread() {
    // A JIT stack must not serve two matches at once, so each thread makes its own at its first
    // search and keeps it until it ends.
    thread_local const MatchContext instance;
    return instance.context_.get();
  }

 private:
  MatchContext() {
    if (!context_) throw std::bad_alloc();
    pcre2_set_match_limit(context_.get(), kMatchLimit);
    // If the stack could not be created, the null pointer makes PCRE2 fall back on a small block
    // of the machine stack.
    pcre2_jit_stack_assign(context_.get(), nullptr, stack_.get());
  }

  // Declared before the context, which points to it, so that the context is destroyed first.
  std::unique_ptr<pcre2_jit_stack, Freer<pcre2_jit_stack_free>> stack_{
      pcre2_jit_stack_create(kStackStartBytes, kStackMaxBytes, nullptr)};
  std::unique_ptr<pcre2_match_context, Freer<pcre2_match_context_free>> context_{pcre2_match_context_create(nullptr)};
};

/// `subject` with the control character SUB for each byte that is not UTF-8, so that all offsets still hold.
std::string with_bad_bytes_masked(std::string_view subject) {
  std::string masked(subject);
  for (std::size_t offset = 0; offset < subject.size();) {
    const std::size_t start = offset;
    text::next_code_point(subject, offset);
    const std::size_t size = offset - start;
    // A bad stretch is replaced by as many SUB bytes as it had, which keeps the length the same.
    if (!text::is_valid_utf8(subject.substr(start, size))) masked.replace(start, size, size, '\x1A');
  }
  return masked;
}

/// Reads the escape at the start of `rest`, after its backslash, and gives what it stands for.
std::string take_replacement_escape(std::string_view& rest, const Match& match) {
  // For "g<2>x" the name is "2" and "x" remains. A name that reads as a number picks the group by
  // number; an unknown group throws.
  if (const std::size_t close = rest.find('>'); rest.starts_with("g<") && close != rest.npos) {
    const std::string_view name = rest.substr(2, close - 2);
    rest.remove_prefix(close + 1);
    const auto number = num::parse_int(name);
    return number ? match[*number] : match[name];
  }
  // At most two digits are taken: "\123" is group 12 followed by the text "3", and "\0" is the
  // whole match.
  const std::string_view digits = rest.substr(0, std::min<std::size_t>(rest.find_first_not_of("0123456789"), 2));
  if (!digits.empty()) {
    rest.remove_prefix(digits.size());
    return match[num::to_int(digits)];
  }
  constexpr std::string_view kLetters = "\\nrt";
  constexpr std::string_view kMeanings = "\\\n\r\t";
  const std::size_t at = rest.empty() ? kLetters.npos : kLetters.find(rest[0]);
  // An unknown escape, or a backslash at the very end, stays as it is. The letter is not consumed,
  // so expand() copies it as ordinary text.
  if (at == kLetters.npos) return "\\";
  rest.remove_prefix(1);
  return {kMeanings[at]};
}

// Inserted group texts go straight to the result and are not scanned again, so a backslash in the
// subject is never taken for an escape.
std::string expand(std::string_view replacement, const Match& match) {
  std::string result;
  for (auto at = replacement.find('\\'); at != replacement.npos; at = replacement.find('\\')) {
    result += replacement.substr(0, at);
    replacement.remove_prefix(at + 1);
    result += take_replacement_escape(replacement, match);
  }
  result += replacement;
  return result;
}

}  // namespace

/// The compiled forms of one pattern. Machine code cannot be anchored at match time, so each anchoring has its own,
/// made when first used.
class Regex::Program {
 public:
  // Compiling here makes an invalid pattern throw when the Regex is built, not at its first
  // search.
  Program(std::string_view pattern, unsigned flags) : pattern_(pattern), flags_(flags), plain_(compile(0)) {}

  const std::string& pattern() const { return pattern_; }
  bool is_bytes() const { return (flags_ & kBytes) != 0; }

  int group_count() const {
    std::uint32_t count = 0;
    pcre2_pattern_info(plain_.get(), PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
  }

  /// Negative when there is no such group.
  int group_number(std::string_view name) const {
    // PCRE2 wants a name that ends in a zero, which a view need not have; the temporary string
    // lasts until the call returns.
    return pcre2_substring_number_from_name(plain_.get(), units(std::string(name)));
  }

  const pcre2_code* code(Anchoring anchoring) const {
    const auto index = static_cast<std::size_t>(anchoring);
    // Threads may share a Regex: one compiles while the others wait. If compiling throws, the flag
    // stays unset and the next call tries again.
    std::call_once(made_[index], [&] {
      runnable_[index] = compile(kAnchoringOptions[index]);
      // Where executable memory is not allowed this fails, and PCRE2 interprets the pattern instead.
      pcre2_jit_compile(runnable_[index].get(), PCRE2_JIT_COMPLETE);
    });
    return runnable_[index].get();
  }

 private:
  Code compile(std::uint32_t anchoring) const {
    // PCRE2's own idea of a line end depends on how it was built.
    const std::string source = "(*LF)" + detail::to_pcre2_syntax(pattern_, flags_);
    int error = 0;
    // This offset counts in `source`, prefix included, so it is no index into `pattern_`.
    PCRE2_SIZE offset = 0;
    Code code(
        pcre2_compile(units(source), source.size(), compile_options(flags_) | anchoring, &error, &offset, nullptr));
    if (!code) throw InvalidValue("Geçersiz düzenli ifade {}: {}", text::quoted(pattern_), message_of(error));
    return code;
  }

  // The pattern and flags must stay declared before `plain_`, whose initialiser calls compile(),
  // which reads both.
  std::string pattern_;
  unsigned flags_;
  Code plain_;
  mutable std::array<std::once_flag, kAnchoringOptions.size()> made_;
  mutable std::array<Code, kAnchoringOptions.size()> runnable_;
};

/// Steps through the matches of one pattern in one subject.
class Regex::Scanner {
 public:
  Scanner(const Regex& regex, std::string_view subject, Anchoring anchoring = Anchoring::kNone, std::size_t start = 0)
      : program_(regex.program_),
        code_(program_->code(anchoring)),
        data_(pcre2_match_data_create_from_pattern(code_, nullptr)),
        subject_(subject),
        offset_(std::min(start, subject.size())) {
    if (!data_) throw std::bad_alloc();
    if (program_->is_bytes()) return;
    // advance() tells PCRE2 not to check the subject, so it must be valid UTF-8 and the offset
    // must lie on the start of a character. A start of 1 in a two-byte character therefore moves
    // on to 2.
    if (!text::is_valid_utf8(subject)) masked_ = with_bad_bytes_masked(subject);
    while (offset_ < subject.size() && (searched()[offset_] & 0xC0) == 0x80) ++offset_;
  }

  /// Moves to the next match. After an empty one, the next may begin at the same place only if it is not empty.
  bool advance() {
    // Without the second option an empty match would be found at the same place forever. With it,
    // "x*" in "ab" matches at 0, 1 and 2, and then no more.
    const std::uint32_t options = PCRE2_NO_UTF_CHECK | (after_empty_ ? PCRE2_NOTEMPTY_ATSTART : 0);
    const int result = pcre2_match(code_, units(searched()), subject_.size(), offset_, options, data_.get(),
                                   MatchContext::of_this_thread());
    if (result == PCRE2_ERROR_NOMATCH) return false;
    // Reaching the match limit or running out of stack ends up here, and is reported as an error
    // rather than taken for a miss.
    if (result < 0) {
      throw Error("Düzenli ifade {} çalıştırılamadı: {}", text::quoted(program_->pattern()), message_of(result));
    }
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data_.get());
    offset_ = bounds[1];
    after_empty_ = bounds[0] == bounds[1];
    return true;
  }

  /// The next match, or a miss.
  Match next() {
    Match match;
    if (!advance()) return match;
    // The match shares the program, so its groups can be looked up by name even after the Regex is
    // gone.
    match.program_ = program_;
    match.groups_.resize(pcre2_get_ovector_count(data_.get()));
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data_.get());
    for (Match::Group& group : match.groups_) {
      // Texts are copied from the subject itself, not its masked form, so bad bytes come back
      // unchanged. A group that took no part, such as the first of "(a)|(b)" in "b", keeps its
      // default value.
      if (bounds[0] != PCRE2_UNSET) group = {bounds[0], std::string(subject_.substr(bounds[0], bounds[1] - bounds[0]))};
      bounds += 2;
    }
    return match;
  }

 private:
  std::string_view searched() const { return masked_.empty() ? subject_ : masked_; }

  // A reference to the pointer inside the Regex, so a scanner must not outlive the Regex it was
  // made from.
  const std::shared_ptr<const Program>& program_;
  const pcre2_code* code_;
  MatchData data_;
  std::string_view subject_;
  std::string masked_;
  std::size_t offset_;
  bool after_empty_ = false;
};

Regex::Regex(std::string_view pattern, unsigned flags) : program_(std::make_shared<const Program>(pattern, flags)) {}

// `start` moves the search without cutting the subject: lookbehind still sees the text before it,
// and offsets count from the subject's beginning.
Match Regex::search(std::string_view subject, std::size_t start) const {
  return Scanner(*this, subject, Anchoring::kNone, start).next();
}

// The anchor is `start`, not the beginning of the subject: "b" matches "ab" from 1.
Match Regex::match(std::string_view subject, std::size_t start) const {
  return Scanner(*this, subject, Anchoring::kStart, start).next();
}

// The end is part of the compiled pattern, so PCRE2 backtracks to reach it: "a|ab" matches all of
// "ab" instead of stopping after "a".
Match Regex::full_match(std::string_view subject) const { return Scanner(*this, subject, Anchoring::kBothEnds).next(); }

// Calls advance() alone, which spares copying the group texts.
bool Regex::contains(std::string_view subject) const { return Scanner(*this, subject).advance(); }

// Each search begins where the last match ended, so matches do not overlap: "aa" is found in
// "aaaa" at 0 and 2.
std::vector<Match> Regex::find_all(std::string_view subject) const {
  std::vector<Match> matches;
  Scanner scanner(*this, subject);
  while (Match match = scanner.next()) matches.push_back(std::move(match));
  return matches;
}

// A group number out of range throws only when something matches, as it is looked up in each
// match.
std::vector<std::string> Regex::find_texts(std::string_view subject, int group) const {
  std::vector<std::string> texts;
  Scanner scanner(*this, subject);
  while (const Match match = scanner.next()) texts.push_back(match[group]);
  return texts;
}

std::string Regex::replace(std::string_view subject, std::string_view replacement, std::size_t max_count) const {
  const auto expanded = [replacement](const Match& match) { return expand(replacement, match); };
  return replace(subject, expanded, max_count);
}

std::string Regex::replace(std::string_view subject, const std::function<std::string(const Match&)>& replacement,
                           std::size_t max_count) const {
  std::string result;
  // `done` is the end of the subject already copied. Replacing "x*" by "-" in "ab" appends "-",
  // "a-" and "b-", which gives "-a-b-".
  std::size_t done = 0;
  for (Scanner scanner(*this, subject); max_count > 0; --max_count) {
    const Match match = scanner.next();
    if (!match) break;
    result.append(subject.substr(done, match.start() - done)).append(replacement(match));
    done = match.end();
  }
  result += subject.substr(done);
  return result;
}

std::vector<std::string> Regex::split(std::string_view subject, std::size_t max_splits) const {
  std::vector<std::string> pieces;
  std::size_t done = 0;
  for (Scanner scanner(*this, subject); max_splits > 0; --max_splits) {
    const Match match = scanner.next();
    if (!match) break;
    pieces.emplace_back(subject.substr(done, match.start() - done));
    // Groups are kept between the pieces: "(,)" splits "a,b" into "a", "," and "b".
    for (int group = 1; group <= group_count(); ++group) pieces.push_back(match[group]);
    done = match.end();
  }
  // The remainder is added even when empty, so "a," split at "," gives "a" and "", and a subject
  // without a match comes back whole.
  pieces.emplace_back(subject.substr(done));
  return pieces;
}

const std::string& Regex::pattern() const { return program_->pattern(); }
int Regex::group_count() const { return program_->group_count(); }
bool Regex::has_group(std::string_view name) const { return program_->group_number(name) >= 0; }

std::string Regex::escape(std::string_view literal) {
  // White space and # are included, so that the literal also keeps its meaning under kVerbose.
  constexpr std::string_view kSpecial = "()[]{}?*+-|^$\\.&~# \t\n\r\v\f";
  std::string pattern;
  for (const char c : literal) {
    if (kSpecial.find(c) != kSpecial.npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

const Match::Group& Match::at(int group) const {
  // A miss has no groups, so even group 0 throws there.
  if (group < 0 || group >= std::ssize(groups_)) throw InvalidValue("Eşleşmede {} numaralı grup yok", group);
  return groups_[static_cast<std::size_t>(group)];
}

int Match::number_of(std::string_view name) const {
  // A miss has no program either, and is treated like an unknown name.
  const int number = program_ ? program_->group_number(name) : -1;
  if (number < 0) throw InvalidValue("Eşleşmede {} adlı grup yok", text::quoted(name));
  return number;
}

std::string Match::operator[](int group) const { return at(group).text; }
std::string Match::operator[](std::string_view name) const { return at(number_of(name)).text; }

std::optional<std::string> Match::group(int group) const {
  // Tells a group that took no part from one that matched empty text, which operator[] does not.
  if (start(group) == std::string::npos) return std::nullopt;
  return at(group).text;
}

std::optional<std::string> Match::group(std::string_view name) const { return group(number_of(name)); }
std::size_t Match::start(int group) const { return at(group).start; }
std::size_t Match::end(int group) const { return start(group) + at(group).text.size(); }

}  // namespace morvel
