// Unicode text and its encodings.
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "base/error.h"

namespace morvel::text {
namespace {

using Texts = std::vector<std::string>;

// Compares pairs of actual and expected text, so that the tests below can be written as tables.
// They cover trimming, splitting, case, patterns and quoting, then the conversions between UTF-8
// and other character sets, Base64, hex, URLs and CSV. Text functions work in code points and
// carry broken bytes along unchanged, whereas decode applies an error policy: throw, replace or
// skip.
void expect_all_equal(const std::vector<std::pair<std::string, std::string>>& cases) {
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Text, TrimsAndSplitsOnUnicodeWhiteSpace) {
  EXPECT_EQ(trim("\u00a0\t à\u3000\x1f"), "à");  // "à" ends in the same byte as the no-break space.
  // The second argument is a set of characters, so their order in the text does not matter.
  EXPECT_EQ(trim("—ş-—", "-—"), "ş");
  EXPECT_EQ(words(" a\u00a0b  c "), (Texts{"a", "b", "c"}));
  // The limit counts splits, and the remainder keeps its inner and trailing spaces.
  EXPECT_EQ(words(" a b  c ", 1), (Texts{"a", "b  c "}));
  EXPECT_EQ(collapse_spaces("\t a\u00a0 b\u3000\u3000ç \n"), "a b ç");
  EXPECT_EQ(collapse_spaces(" a\xff  b\xc3"), "a\xff b\xc3");  // Broken bytes stay as they are.
  EXPECT_EQ(collapse_spaces(" \u2028 "), "");
  EXPECT_EQ(split(";a;;", ";"), (Texts{"", "a", "", ""}));
  EXPECT_EQ(split("a, b, c", ", ", 1), (Texts{"a", "b, c"}));
  // \r\n counts as one break, form feed and U+2028 break lines too, and a break at the end opens
  // no further line.
  EXPECT_EQ(lines("a\r\nb\n\nc\fd\u2028"), (Texts{"a", "b", "", "c", "d"}));
  EXPECT_EQ(split_last("a.b.c", ".")->first, "a.b");
  EXPECT_EQ(join_non_empty({"", "a", "", "b"}, "/"), "a/b");
}

TEST(Text, CaseIsFullUnicodeWithoutTurkishRules) {
  expect_all_equal({{upper("ışık iß"), "IŞIK ISS"},
                    {lower("IŞIK İ"), "işik i\u0307"},
                    {casefold("Maße"), "masse"},
                    {upper("@az[`{"), "@AZ[`{"},
                    {capitalize("çelik SAC"), "Çelik sac"},
                    {nfc("s\u0327"), "ş"},
                    {nfkc("m²"), "m2"},
                    {strip_marks("İğne ılık"), "Igne ılık"}});
}

TEST(Text, EditDistanceCountsSwapsOfNeighboursAsOne) {
  EXPECT_EQ(edit_distance("kar_marji", "kar_marji"), 0U);
  EXPECT_EQ(edit_distance("kar_marj", "kar_marji"), 1U);
  // Swapping the neighbours r and a costs 1, where two substitutions would cost 2.
  EXPECT_EQ(edit_distance("kar_mraji", "kar_marji"), 1U);
  EXPECT_EQ(edit_distance("", "abc"), 3U);
  EXPECT_EQ(edit_distance("kalınlık", "kalinlik"), 2U);  // In code points, not bytes.
}

TEST(Text, CharacterClasses) {
  // A superscript two counts as a digit, while ½ is alphanumeric but no digit.
  EXPECT_TRUE(all_digits("12²"));
  EXPECT_FALSE(all_digits("½"));
  EXPECT_FALSE(all_digits(""));
  EXPECT_TRUE(all_alnum("ş½"));
  EXPECT_TRUE(is_identifier("_kalınlık2"));
  EXPECT_FALSE(is_identifier("2a"));
  // The byte beyond ASCII comes after seven plain ones, so the whole text has to be looked at.
  EXPECT_FALSE(is_ascii("1234567ş"));
}

TEST(Text, CutsAndPadsInCodePoints) {
  // Counts past the end give the whole text or an empty one, and padding does not shorten a text
  // that is already wide enough.
  expect_all_equal({{left("çğış", 3), "çğı"},
                    {right("çğış", 9), "çğış"},
                    {mid("çğış", 1, 2), "ğı"},
                    {mid("çğış", 9), ""},
                    {pad_left("ş", 3, '0'), "00ş"},
                    {pad_right("şş", 1), "şş"}});
}

TEST(Text, BrokenUtf8IsCarriedAlong) {
  expect_all_equal({{trim(" a \x80"), "a \x80"}, {upper("a\xFF"), "A\xFF"}, {left("\xC5", 1), "\xC5"}});
  // The two bytes of a cut-off sequence count as one unit, after the a.
  EXPECT_EQ(length("a\xE2\x82"), 2U);
}

TEST(Text, ReplacesAndQuotes) {
  // Inserted text is not searched again. Two replacements give aa, aa and the last a; translate
  // swaps comma and point in one pass; and the value "{rev}" stays literal. In fill, doubled
  // braces stand for single ones. quoted_list uses double quotes only around a text that holds an
  // apostrophe but no double quote.
  expect_all_equal({{replace("aaa", "a", "aa", 2), "aaaaa"},
                    {translate("1,234.5", {{",", "."}, {".", ","}}), "1.234,5"},
                    {fill("{{{no}}}_{rev}", {{"no", "{rev}"}, {"rev", "B"}}), "{{rev}}_B"},
                    {quoted_list({"it's", "a'\"\n", "ş\u00a0"}), R"(["it's", 'a\'"\n', 'ş\xa0'])"}});
  for (const char* pattern : {"{ad}", "{no", "no}", "{}"}) EXPECT_THROW(fill(pattern, {{"no", "1"}}), InvalidValue);
}

TEST(Text, Glob) {
  // The pattern must fit the whole name, with case observed. A ] right after [ belongs to the set,
  // a hyphen at its end is literal, and a [ that is not closed stands for itself.
  const std::tuple<const char*, const char*, bool> cases[] = {{"12_CON.dxf", "12*.dxf", true},
                                                              {"a.dxf.dxf", "*.dxf", true},
                                                              {"a.DXF", "*.dxf", false},
                                                              {"ş", "?", true},
                                                              {"", "**", true},
                                                              {"b1", "[a-c][!2]", true},
                                                              {"b2", "[a-c][!2]", false},
                                                              {"]", "[]]", true},
                                                              {"[a", "[a", true},
                                                              {"-", "[a-]", true}};
  for (const auto& [name, pattern, fits] : cases) EXPECT_EQ(glob_match(name, pattern), fits) << name << ' ' << pattern;
}

TEST(Encoding, CharacterSetsRoundTrip) {
  // Each row is checked in both directions. The UTF-16 bytes 3D D8 01 DE are the pair D83D DE01,
  // which is U+1F601. A genuine U+FFFD must not be taken for a decoding failure.
  const std::tuple<Charset, std::string, std::string> cases[] = {
      {Charset::kLatin1, "\x80\xFE", "\u0080þ"},
      {Charset::kWindows1252, "\x80\x9E\x9F\xFE", "€žŸþ"},
      {Charset::kWindows1254, "\xD0\xDD\xDE\xF0\xFD\xFE\xE7", "ĞİŞğışç"},
      {Charset::kUtf16Le, "\x5F\x01\x3D\xD8\x01\xDE", "ş\U0001F601"},
      {Charset::kUtf16Be, "\x01\x5F", "ş"},
      {Charset::kUtf8, "\uFFFD", "\uFFFD"}};
  for (const auto& [charset, bytes, text] : cases) {
    EXPECT_EQ(decode(bytes, charset), text);
    EXPECT_EQ(encode(text, charset), bytes);
  }
}

TEST(Encoding, TheNineLatinPagesOfIso8859ReadTheirUpperHalves) {
  EXPECT_EQ(decode_iso_8859("\xC7\xDE", 1), "ÇÞ");
  EXPECT_EQ(decode_iso_8859("\xDE\xDD\xF0", 9), "Şİğ");
  EXPECT_EQ(decode_iso_8859("\xB0", 5), "А");
  EXPECT_EQ(decode_iso_8859("\xE1", 7), "α");
  EXPECT_EQ(decode_iso_8859("Az", 2), "Az");
  // The page number is checked even where the text is plain ASCII.
  EXPECT_THROW(decode_iso_8859("x", 10), InvalidValue);
}

TEST(Encoding, SurrogatesSpellTheCodePointsBeyondTheFirstPlane) {
  // 0x3D * 0x400 + 0x201 + 0x10000 = 0x1F601. The next two cases are the lowest and highest pairs.
  EXPECT_EQ(from_surrogates(0xD83D, 0xDE01), U'\U0001F601');
  EXPECT_EQ(from_surrogates(0xD800, 0xDC00), U'\U00010000');
  EXPECT_EQ(from_surrogates(0xDBFF, 0xDFFF), U'\U0010FFFF');
  EXPECT_TRUE(is_high_surrogate(0xDBFF) && is_low_surrogate(0xDC00) && is_low_surrogate(0xDFFF));
  EXPECT_FALSE(is_high_surrogate(0xDC00) || is_low_surrogate(0xDBFF) || is_low_surrogate(0xE000));
}

TEST(Encoding, UndefinedBytesFailOrAreReplaced) {
  // Each row holds one faulty unit, so replacing gives exactly one U+FFFD, even for the two bytes
  // of a truncated UTF-8 sequence.
  const std::pair<Charset, std::string> cases[] = {{Charset::kUtf8, "\xE2\x82"},    {Charset::kAscii, "\x80"},
                                                   {Charset::kWindows1252, "\x81"}, {Charset::kWindows1254, "\x9E"},
                                                   {Charset::kUtf16Le, "\x3D\xD8"}, {Charset::kUtf16Be, "a"}};
  for (const auto& [charset, bytes] : cases) {
    EXPECT_THROW(decode(bytes, charset), InvalidValue);
    EXPECT_EQ(decode(bytes, charset, OnError::kReplace), "\uFFFD");
    EXPECT_EQ(decode(bytes, charset, OnError::kSkip), "");
  }
  // These bytes would spell the surrogate U+D800, which UTF-8 does not allow.
  EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));
  EXPECT_EQ(encode("aş", Charset::kLatin1, OnError::kReplace), "a?");
}

TEST(Encoding, ABytePastAsciiCountsAtAnyPlaceOfALongText) {
  // Long ASCII runs are passed over in blocks, so the byte goes to every place of several of them.
  const std::string ascii(200, 'a');
  // The end is included, so the byte is also tried after the last letter.
  for (std::size_t at = 0; at <= ascii.size(); ++at) {
    const std::string before = ascii.substr(0, at);
    const std::string after = ascii.substr(at);
    EXPECT_FALSE(is_valid_utf8(before + "\xFF" + after)) << at;
    EXPECT_EQ(decode(before + "\xFF" + after, Charset::kUtf8, OnError::kReplace), before + "\uFFFD" + after) << at;
    // The two-byte letter must also be accepted where it straddles the edge of a block.
    EXPECT_TRUE(is_valid_utf8(before + "ş" + after)) << at;
    EXPECT_EQ(decode(before + "ş" + after, Charset::kUtf8), before + "ş" + after) << at;
  }
  EXPECT_TRUE(is_valid_utf8(ascii));
}

TEST(Encoding, Base64) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF\xFE", "+//+"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64_encode(bytes), text);
    EXPECT_EQ(base64_decode(text), bytes);
  }
  EXPECT_EQ(base64_decode("Zm9v\nYg=="), "foob");
  EXPECT_THROW(base64_decode("Zg="), InvalidValue);
}

TEST(Encoding, UrlsAndShellWords) {
  // A plus stays a plus, incomplete or invalid escapes stay as written, and %FF, which is not
  // UTF-8 by itself, becomes U+FFFD.
  expect_all_equal({{percent_decode("a%20%C5%9F+%zz%FF%4"), "a ş+%zz\uFFFD%4"},
                    {shell_quote("/tmp/a-1.zip"), "/tmp/a-1.zip"},
                    {shell_quote(""), "''"},
                    {shell_quote("$(x) 'y"), R"('$(x) '"'"'y')"}});
}

TEST(Encoding, HexRoundTripsAndRefusesWhatIsNoHex) {
  // The length is given because the text starts with a null byte, at which the constructor would
  // otherwise stop.
  const std::string bytes("\0\xff ş\n", 6);
  EXPECT_EQ(hex_decode(hex_encode(bytes)), bytes);
  EXPECT_EQ(hex_decode("4A4b"), "JK");
  // An odd length is refused, and so are a sign and a space, which number parsers often accept.
  for (const std::string_view bad : {"4", "4g", "+1", " 1"}) EXPECT_FALSE(hex_decode(bad)) << bad;
}

TEST(Encoding, CsvRoundTrips) {
  const Texts awkward = {"a;b", "3\" boru", "iki\r\nsatır", "1,5", ""};
  EXPECT_EQ(csv_row(awkward, ';'), "\"a;b\";\"3\"\" boru\";\"iki\r\nsatır\";1,5;\r\n");
  // A row of one empty field must differ from a blank line, which reads as no fields. A quote
  // inside an unquoted field is literal, and a quoted field left open runs to the end.
  EXPECT_EQ(csv_parse(csv_row(awkward) + csv_row({""}) + "\n3\" boru,\"açık"),
            (std::vector<Texts>{awkward, {""}, {}, {"3\" boru", "açık"}}));
}

}  // namespace
}  // namespace morvel::text
