// Regular expressions: the operations, and where their syntax goes beyond the library's.
#include "base/regex.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"

namespace morvel {
namespace {

using Texts = std::vector<std::string>;

// Checks Regex and Match through small patterns: anchoring, groups, ignoring case, syntax,
// replacing, splitting and raw bytes. Offsets count bytes, so in "şab", where ş takes two, the
// match starts at 2. search looks anywhere, match holds to one starting place and full_match must
// use up the whole subject, a final line break included. Invalid patterns throw when the Regex is
// built, and unknown groups when they are asked for.
TEST(Regex, SearchMatchAndFullMatchAnchorDifferently) {
  const Regex pattern("a|ab");
  EXPECT_EQ(pattern.search("şab").start(), 2U);
  EXPECT_FALSE(pattern.match("şab"));
  EXPECT_EQ(pattern.match("şab", 2)[0], "a");
  EXPECT_EQ(pattern.full_match("ab")[0], "ab");
  EXPECT_FALSE(pattern.full_match("ab\n"));
}

// The subject is a temporary that is gone after the statement, so the Match cannot merely point
// into it. In "SAC 120" the digits end at byte 7; group 2 took no part and is nullopt, while group
// 3 matched an empty text.
TEST(Regex, GroupsOutliveTheSubject) {
  const Match match = Regex(R"((?P<en>\d+)(x)?(\w*))").search(text::upper("sac 120"));
  EXPECT_EQ(match["en"], "120");
  EXPECT_EQ(match.end(1), 7U);
  EXPECT_EQ(match.group(2), std::nullopt);
  EXPECT_EQ(match.group(3), "");
  EXPECT_THROW(match[4], InvalidValue);
  EXPECT_THROW(match["boy"], InvalidValue);
  EXPECT_THROW(Match()[0], InvalidValue);
}

TEST(Regex, IgnoringCaseJoinsTheFourLettersI) {
  for (const char* pattern :
       {"i", "I", "İ", "ı", "[A-Za-z]", "[h-j]", "[]i-]", "[ğı]", R"(\u0130)", "(?P<isim>i){1}"}) {
    for (const char* letter : {"i", "I", "İ", "ı"}) {
      EXPECT_TRUE(Regex(pattern, Regex::kIgnoreCase).full_match(letter)) << pattern << ' ' << letter;
    }
  }
  EXPECT_TRUE(Regex("^Profil", Regex::kIgnoreCase).contains("PROFİL"));
  // Negation has to apply after the letters are joined: i lies in a-z, so neither İ nor ı may fall
  // into [^a-z].
  EXPECT_FALSE(Regex("[^a-z]|[a-h]", Regex::kIgnoreCase).contains("İı"));
}

TEST(Regex, Syntax) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"i", "ı", false},
      {"(?i)pim", "PİM", true},
      {"(?i:i)i", "İi", true},
      {"(?i:i)i", "İı", false},
      {"(?i)(?-i:i)", "ı", false},
      {"(?i)(?P<i>a)(?P=i)(?<!i)(?#i)", "aA", true},
      {"(?ix) i # [ unclosed\n i", "İı", true},
      {R"(\u00f8\d{,2})", "ø12", true},
      {R"(a\Z\n)", "a\n", false},
      {R"(\w+\b\s\D)", "ığş\u00a0ç", true},
      {"[:.:][[]", ".[", true},
      {R"([\w-]+)", "a-b", true},
      {".", "\r", true},
  };
  for (const auto& [pattern, subject, fits] : cases) {
    EXPECT_EQ(static_cast<bool>(Regex(pattern).full_match(subject)), fits) << pattern << ' ' << subject;
  }
  for (const char* pattern : {"(", "a)", "[a", "[a-", "\\", "(?", "(?P<a", "*"}) {
    EXPECT_THROW(Regex{pattern}, InvalidValue) << pattern;
  }
}

TEST(Regex, FindsReplacesAndSplits) {
  EXPECT_EQ(Regex(R"((\d+)mm)").find_texts("3mm 4 5mm", 1), (Texts{"3", "5"}));
  // Four matches: empty before ş, the x, empty between x and b, and empty at the end.
  EXPECT_EQ(Regex("x*").replace("şxb", "-"), "-ş--b-");
  // For 1x2 the template gives 2, a backslash, 1, then 1 and a literal 0. \g<1>0 keeps the zero
  // out of the group number, and the limit of 1 leaves 3x4 alone.
  EXPECT_EQ(Regex(R"((\d)x(?P<b>\d))").replace("1x2 3x4", R"(\g<b>\\\1\g<1>0)", 1), R"(2\110 3x4)");
  // Text returned by a function is inserted as it is, without reading \1 as a group.
  EXPECT_EQ(Regex("a").replace("a", [](const Match&) { return R"(\1)"; }), R"(\1)");
  EXPECT_EQ(Regex(R"((\d+))").split("a12b3"), (Texts{"a", "12", "b", "3", ""}));
  EXPECT_EQ(Regex("^", Regex::kMultiline).find_all("a\nb\n").size(), 3U);
  const std::string literal = "1.5 (ş) [a-b]* #\\$";
  // Verbose mode skips spaces and # comments, so escape must cover those too.
  EXPECT_TRUE(Regex(Regex::escape(literal), Regex::kVerbose).full_match(literal));
}

TEST(Regex, BytesThatAreNotUtf8) {
  EXPECT_EQ(Regex("a.+b").search("\x80 a\xFF\xC5 b")[0], "a\xFF\xC5 b");
  EXPECT_EQ(Regex(R"([\x80-\xff].)", Regex::kBytes).search("aşb")[0], "ş");
}

TEST(Regex, LongSubjectsMatchButRunawayBacktrackingIsAnError) {
  EXPECT_TRUE(Regex("(?:[^']|'')*'").full_match(text::repeat("a", 1'000'000) + "'"));
  // Nested repeats can divide sixty letters in exponentially many ways; giving up has to surface
  // as an error, not as "no match".
  EXPECT_THROW(Regex("^(a+)+$").contains(text::repeat("a", 60) + "b"), Error);
}

}  // namespace
}  // namespace morvel
