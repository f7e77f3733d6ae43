// Regular expressions over UTF-8 text, in Perl's syntax with Unicode classes (\w, \d, \s and \b know every script).
//
//     static const Regex kOlcu(R"((?P<en>\d+)\s*x\s*(?P<boy>\d+))", Regex::kIgnoreCase);
//     if (const auto m = kOlcu.search(ad)) return num::to_real(m["en"]);
//
// Beyond that syntax: \u00f8 is a code point, \Z is the very end, {,2} is {0,2}, and a pattern that ignores case
// takes i, I, İ and ı for one letter, also inside a class.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

class Match;

/// A compiled pattern. Immutable, cheap to copy and safe to share between threads; keep it in a function-local static.
/// An operation that runs into the limit on backtracking throws Error: it is never taken for a miss. Each operation
/// first checks all of the subject for UTF-8, so walk a large text with `find_all`, not with repeated searches.
class Regex {
 public:
  enum Flag : unsigned {
    kIgnoreCase = 1,
    kMultiline = 2,  ///< ^ and $ also match at each LF
    kDotAll = 4,     ///< . also matches LF
    kVerbose = 8,    ///< white space and #-comments in the pattern are ignored
    kBytes = 16,     ///< pattern and subject are bytes, and the classes are ASCII
  };
  static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

  /// `flags` are Flag values joined with |. Throws InvalidValue for a bad pattern.
  explicit Regex(std::string_view pattern, unsigned flags = 0);

  /// The first match at or after byte `start`.
  Match search(std::string_view subject, std::size_t start = 0) const;
  /// A match that begins exactly at byte `start`.
  Match match(std::string_view subject, std::size_t start = 0) const;
  /// A match of the whole subject.
  Match full_match(std::string_view subject) const;
  /// Whether `search` would succeed, without building the match.
  bool contains(std::string_view subject) const;

  /// Every match, left to right and not overlapping.
  std::vector<Match> find_all(std::string_view subject) const;
  /// The text of `group` in every match.
  std::vector<std::string> find_texts(std::string_view subject, int group = 0) const;

  /// With the first `max_count` matches replaced. In `replacement`, \1, \g<1> and \g<name> are groups, and \\, \n, \r
  /// and \t the usual characters. For a replacement that comes from input, use the overload below.
  std::string replace(std::string_view subject, std::string_view replacement, std::size_t max_count = kAll) const;
  /// With each match replaced by what `replacement` returns, taken literally.
  std::string replace(std::string_view subject, const std::function<std::string(const Match&)>& replacement,
                      std::size_t max_count = kAll) const;
  /// The pieces between matches, empty ones too. The pattern's groups, if any, stand between the pieces.
  std::vector<std::string> split(std::string_view subject, std::size_t max_splits = kAll) const;

  /// The pattern as it was given.
  const std::string& pattern() const;
  /// The number of capturing groups.
  int group_count() const;
  bool has_group(std::string_view name) const;

  /// A pattern that matches `literal` and nothing else.
  static std::string escape(std::string_view literal);

 private:
  friend class Match;
  class Program;
  class Scanner;
  std::shared_ptr<const Program> program_;
};

/// The result of a search: false when nothing matched. It owns its texts, so it may outlive the subject.
/// Group 0 is the whole match. Asking for a group that the pattern lacks, or of a miss, throws InvalidValue.
class Match {
 public:
  explicit operator bool() const { return !groups_.empty(); }

  /// The text of a group; empty when the group took no part in the match.
  std::string operator[](int group) const;
  std::string operator[](std::string_view name) const;
  /// The same, with no value when the group took no part.
  std::optional<std::string> group(int group) const;
  std::optional<std::string> group(std::string_view name) const;

  /// Byte offsets in the subject; std::string::npos when the group took no part.
  std::size_t start(int group = 0) const;
  std::size_t end(int group = 0) const;

 private:
  friend class Regex;
  struct Group {
    std::size_t start = std::string::npos;
    std::string text;
  };
  const Group& at(int group) const;
  int number_of(std::string_view name) const;

  std::shared_ptr<const Regex::Program> program_;
  std::vector<Group> groups_;
};

}  // namespace morvel
