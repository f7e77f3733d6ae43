// Reading, converting, parsing and writing JSON, and the table cell that shares its scalars.
#include "base/json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/cell.h"
#include "base/os/files.h"
#include "base/text.h"
#include "support/common/expect.h"

namespace morvel::json {
namespace {

// The rules differ in how much counts as absent: if_present falls back on a missing key alone,
// if_not_null on null too, and if_truthy on a falsy value such as 0 as well. A value that passes
// its rule but cannot be converted throws instead of falling back, like null under if_present or
// "x" under if_truthy.
TEST(Json, TheThreeDefaultRulesDiffer) {
  const Json record = parse(R"({"null": null, "zero": 0, "text": " 2.5 ", "word": "x"})");
  EXPECT_EQ(if_present(record, "absent").real_or(9), 9);
  EXPECT_THROW(if_present(record, "null").real_or(9), InvalidValue);
  EXPECT_EQ(if_not_null(record, "null").real_or(9), 9);
  EXPECT_EQ(if_not_null(record, "zero").real_or(9), 0);
  EXPECT_EQ(if_truthy(record, "zero").real_or(9), 9);
  EXPECT_EQ(if_truthy(record, "text").real(), 2.5);
  EXPECT_THROW(if_truthy(record, "word").real_or(9), InvalidValue);
  EXPECT_TRUE(if_truthy(record, "zero").list().empty());
  EXPECT_THROW(if_truthy(record, "word").list(), InvalidValue);
}

// get gives null for a missing key and also for a lookup in an array or in null, so calls can be
// chained without a check between them; at throws instead.
TEST(Json, LookupsAreChecked) {
  const Json record = parse(R"({"list": [1, 2]})");
  EXPECT_TRUE(get(get(get(record, "list"), "a"), "b").is_null());
  EXPECT_THROW(at(record, "a"), InvalidValue);
  EXPECT_EQ(item(at(record, "list"), -2), 1);
  // Two elements allow the indexes -2 to 1, so 2 and -3 are the first ones past either end.
  for (const int index : {2, -3}) EXPECT_THROW(item(at(record, "list"), index), InvalidValue);
}

// The conversions behave as Python's do: text is true when it is not empty, even "0", and None,
// True and quoted list items appear in the printed form.
TEST(Json, Converts) {
  for (const Json& value : parse(R"([null, false, 0, -0.0, "", [], {}])")) EXPECT_FALSE(truthy(value)) << value;
  for (const Json& value : parse(R"([true, 0.1, NaN, "0", [0], {"a": 0}])")) EXPECT_TRUE(truthy(value)) << value;
  // A real is cut toward zero, so -2.9 gives -2 and not -3.
  EXPECT_EQ(to_ints(parse(R"([true, -2.9, " 7 "])")), (std::vector{1, -2, 7}));
  // Text has to spell a whole number, so "7.0" is refused. 2147483648 is one past the largest int,
  // and 18446744073709551615 would turn into -1 if it were simply cast.
  for (const Json& value : parse(R"([null, "7.0", [], NaN, 1e30, 2147483648, 18446744073709551615])")) {
    EXPECT_THROW(to_int(value), InvalidValue) << value;
  }
  EXPECT_EQ(to_texts(parse(R"([7, 7.0, null, true, "a", ["a", "b"], {"K": 3}])")),
            (std::vector<std::string>{"7", "7.0", "None", "True", "a", "['a', 'b']", "{'K': 3}"}));
}

TEST(Json, EqualityIgnoresKeyOrderAndTheKindOfNumber) {
  EXPECT_TRUE(equal(parse(R"([{"a": 1, "b": true}])"), parse(R"([{"b": 1, "a": 1.0}])")));
  // Both objects have one member and it is null, so a missing key must not pass for a key that
  // holds null.
  EXPECT_FALSE(equal(parse(R"({"a": null})"), parse(R"({"b": null})")));
  EXPECT_FALSE(equal(parse("[1, 2]"), parse("[2, 1]")));
  EXPECT_FALSE(equal(1, "1"));
}

TEST(Json, WritesEachLayout) {
  const Json value = parse(R"({"ş": [75.0, 6000, 1e-5], "a": {}, "b": []})");
  // Members keep the order they were parsed in, and 75.0 keeps its fraction so that it reads back
  // as a real while 6000 stays whole.
  EXPECT_EQ(write(value), R"({"ş": [75.0, 6000, 1e-05], "a": {}, "b": []})");
  EXPECT_EQ(write(value, {.layout = Layout::kCompact, .ascii = true, .sort_keys = true}),
            R"({"a":{},"b":[],"\u015f":[75.0,6000,1e-05]})");
  // Empty containers stay closed up on their line even where the layout indents.
  EXPECT_EQ(write(value, Layout::kIndent1), "{\n \"ş\": [\n  75.0,\n  6000,\n  1e-05\n ],\n \"a\": {},\n \"b\": []\n}");
  EXPECT_EQ(write(parse("[[1]]"), Layout::kIndent2), "[\n  [\n    1\n  ]\n]");
  // The byte FF never occurs in UTF-8. Writing replaces it with U+FFFD rather than failing.
  EXPECT_EQ(write("a\xFF"), "\"a\uFFFD\"");
}

TEST(Json, IndentsAtAnyDepth) {
  // Deep enough that the indent outgrows the short ones written in one piece.
  for (const Layout layout : {Layout::kIndent1, Layout::kIndent2}) {
    const std::size_t width = layout == Layout::kIndent2 ? 2 : 1;
    constexpr std::size_t kDepth = 80;
    Json value = 0;
    // Each turn wraps the value so far in a one-element array, so the 0 ends up inside 80
    // brackets.
    for (std::size_t i = 0; i < kDepth; ++i) value = Json::array({std::move(value)});
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kDepth; ++i) lines.push_back(std::string(i * width, ' ') + "[");
    lines.push_back(std::string(kDepth * width, ' ') + "0");
    // The index is unsigned, so it is tested before it is lowered; the loop runs from 79 down to 0
    // and does not wrap.
    for (std::size_t i = kDepth; i-- > 0;) lines.push_back(std::string(i * width, ' ') + "]");
    EXPECT_EQ(write(value, layout), text::join(lines, "\n"));
  }
}

TEST(Json, WrittenInPiecesItIsTheSameText) {
  Json large = Json::array();
  for (int i = 0; i < 20'000; ++i) large.push_back({{"no", i}, {"ad", "Rulman ş"}, {"kg", i * 0.1}});
  for (const Layout layout : {Layout::kOneLine, Layout::kIndent1}) {
    std::vector<std::string> pieces;
    // A piece is only a view, so its bytes are copied before the writer goes on.
    write(large, {.layout = layout}, [&](std::string_view piece) { pieces.emplace_back(piece); });
    // More than two pieces show that the text is not gathered whole and handed over once.
    EXPECT_GT(pieces.size(), 2);
    EXPECT_EQ(text::join(pieces, ""), write(large, layout));
  }
}

TEST(Json, AListMadeAsItIsWrittenGivesTheTextOfTheWholeDocument) {
  // Only the root's member stands for the list: the one of the same name further in is written as it is.
  for (const int count : {0, 1, 20'000}) {
    const auto element = [](int i) { return Json({{"no", i}, {"ad", "Rulman ş \"2RS\""}, {"kg", i * 0.1}}); };
    // The null holds the list's place between "a" and "b"; assigning to an existing key does not
    // move it.
    Json whole = parse(R"({"a": 1, "parcalar": null, "b": {"parcalar": 5}})");
    whole["parcalar"] = Json::array();
    for (int i = 0; i < count; ++i) whole["parcalar"].push_back(element(i));
    const Json shell = parse(R"({"a": 1, "parcalar": "stands for the list", "b": {"parcalar": 5}})");
    // The second set sorts keys, which moves the list behind "b", so both a list in the middle and
    // one at the end are covered.
    for (const WriteOptions options : {WriteOptions{.layout = Layout::kIndent1},
                                       WriteOptions{.layout = Layout::kOneLine, .ascii = true, .sort_keys = true}}) {
      // Counted afresh for each set of options, since next hands out elements until made reaches
      // count. With count 0 it ends at once and the list must come out as [].
      int made = 0;
      const MadeList list{.key = "parcalar", .next = [&]() -> std::optional<Json> {
                            if (made == count) return std::nullopt;
                            return element(made++);
                          }};
      std::string text;
      write(shell, list, options, [&](std::string_view piece) { text += piece; });
      EXPECT_EQ(text, write(whole, options)) << count;
    }
  }
}

TEST(Json, AwkwardValuesSurviveARoundTrip) {
  const std::string document =
      R"([NaN, Infinity, -Infinity, -0.0, 18446744073709551615, "\"\\\n\u0000\u007f\ud83d\ude01"])";
  // The text must return byte for byte: the sign of -0.0, the largest unsigned 64-bit integer and
  // the surrogate pair all have to survive.
  EXPECT_EQ(write(parse(document), {.ascii = true}), document);
  // Numbers too large for their kind become reals: 1e999 turns into Infinity and the 21-digit
  // integer into 1e+20. A high surrogate without its partner becomes U+FFFD, and the escape after
  // it is still read as "A".
  EXPECT_EQ(write(parse(R"([1e999, 100000000000000000000, "\ud83d\u0041"])")), "[Infinity, 1e+20, \"\uFFFDA\"]");
}

TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndLastValue) {
  std::string document = "{";
  // Each of k0 to k99 is written twice, k0 with 0 and later with 100. First places with last
  // values therefore read 100 to 199 in order.
  for (int i = 0; i < 200; ++i) document += fmt::format("\"k{}\": {},", i % 100, i);
  // Overwrites the comma left after the last member.
  document.back() = '}';
  int expected = 100;
  for (const Json& value : parse(document)) EXPECT_EQ(value, expected++);
  EXPECT_EQ(expected, 200);
  EXPECT_EQ(repeated_keys(document).size(), 100U);
  // Paths join keys with a point and mark an array with []. Equal values still count as a repeat,
  // but the same key in two sibling objects does not.
  EXPECT_EQ(repeated_keys(R"({"a": {"b": 1, "b": 2}, "c": [{"d": 1, "d": 1}, {"d": 2}], "e": 1})"),
            (std::vector<std::string>{"a.b", "c[].d"}));
  // Malformed text gives an empty list, not an exception, even though "a" is repeated in it.
  EXPECT_TRUE(repeated_keys(R"({"a": 1, "a": )").empty());
  // A document that a person writes names the first key written twice, and takes neither value.
  EXPECT_ERROR(parse_without_repeats(R"({"a": {"mesafe": 10, "mesafe": 1000}, "b": [{"c": 1, "c": 2}]})"), SyntaxError,
               testing::HasSubstr("a.mesafe iki kez yazılmış"));
  EXPECT_EQ(parse_without_repeats(R"({"a": {"b": 1}, "c": [{"b": 2}, {"b": 3}]})"),
            parse(R"({"a": {"b": 1}, "c": [{"b": 2}, {"b": 3}]})"));
}

TEST(Json, TellsBadSyntaxFromBadEncoding) {
  for (const char* document : {"", "{", "[1,]", R"({"a": 1,})", "{a: 1}", "01", "1.", "-", "+1", "nul", "1 2", "\"a",
                               "\"\n\"", R"("\x")", R"("\u12")", "\"\\", "\uFEFF{}"}) {
    EXPECT_THROW(parse(document), SyntaxError) << document;
  }
  EXPECT_THROW(parse("\"\xFE\""), EncodingError);
  EXPECT_THROW(parse(text::repeat("[", 1'000'000)), SyntaxError);
  // Nesting of exactly kMaxDepth is still accepted.
  EXPECT_TRUE(try_parse(text::repeat("[", kMaxDepth) + text::repeat("]", kMaxDepth)));
  // A text beyond its limit is refused before it is copied, however it is spelled.
  for (const std::string& tail : {std::string(), std::string("\\n") + std::string(10, 'y')}) {
    // The empty tail goes one byte over the limit with plain letters; the other tail holds an
    // escape, so the limit must also hold for text that has to be decoded.
    EXPECT_ERROR(parse("\"" + std::string(kMaxTextBytes, 'x') + tail + "x\""), SyntaxError,
                 testing::HasSubstr("metin 64 MiB sınırından uzun"));
  }
  EXPECT_EQ(parse("\"" + std::string(kMaxTextBytes, 'x') + "\"").get_ref<const std::string&>().size(), kMaxTextBytes);
}

TEST(Json, AUsersFileIsReadPastTheByteOrderMarkOfItsEditor) {
  const os::TempDir dir;
  const std::filesystem::path file = dir / "a.json";
  // EF BB BF is the byte order mark in UTF-8. Only the one that opens the file is dropped; the one
  // inside the string is data and stays.
  os::write_file(file, "\xEF\xBB\xBF{\"a\": \"\xEF\xBB\xBF\"}");
  EXPECT_EQ(read_user_file(file), Json({{"a", "\uFEFF"}}));
  EXPECT_EQ(user_file_text(file), "{\"a\": \"\xEF\xBB\xBF\"}");
  // One mark is removed, so a second one reaches the parser and is a syntax error.
  os::write_file(file, "\xEF\xBB\xBF\xEF\xBB\xBF{}");
  EXPECT_THROW(read_user_file(file), SyntaxError);
  EXPECT_THROW(read_user_file(dir / "none.json"), SystemError);
  // A file past its limit is refused by its size, naming it, before a byte of it is held: a sparse one of a gibibyte
  // takes no time or disk here.
  std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
  EXPECT_ERROR(user_file_text(file), SyntaxError,
               testing::AllOf(testing::HasSubstr(os::to_text(file)), testing::HasSubstr("256 MiB sınırından büyük")));
}

TEST(Json, ParsesAValueWithinProse) {
  // Offset 7 is the opening brace. The value takes ten characters, so the offset is moved to 17,
  // just past it; the brace inside the string does not end it.
  std::size_t offset = 7;
  EXPECT_EQ(write(parse_prefix(R"(model: {"a": "}"} tamam)", offset)), R"({"a": "}"})");
  EXPECT_EQ(offset, 17U);
}

TEST(Cell, WholeAndRealPrintDifferentlyAndCompareEqual) {
  EXPECT_EQ(Cell(12).to_text(), "12");
  EXPECT_EQ(Cell(12.0).to_text(), "12.0");
  EXPECT_EQ(Cell(12), Cell(12.0));
  EXPECT_NE(Cell(12), Cell("12"));
  EXPECT_NE(Cell(0), Cell());
  EXPECT_EQ(Cell(" 12 ").to_real(), 12);
  EXPECT_TRUE(Cell("0").truthy());
  EXPECT_FALSE(Cell(0.0).truthy());
  EXPECT_THROW(Cell().to_int(), InvalidValue);
}

TEST(Cell, KeepsItsKindThroughJson) {
  const Row row = {"a", std::size_t{2}, 2.0, true, std::optional<double>(), std::optional(1.5)};
  const Json stored = row;
  EXPECT_EQ(write(stored), R"(["a", 2, 2.0, true, null, 1.5])");
  // Cells holding 2 and 2.0 compare equal, so comparing the cells themselves would not show a
  // changed kind.
  for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(to_cell(stored[i]).value(), row[i].value());
  // An index past the end gives an empty cell instead of an error.
  EXPECT_TRUE(cell_at(row, row.size()).is_none());
}

}  // namespace
}  // namespace morvel::json
