// The parts of text.h that need the Unicode tables: code points, character classes, case and normal forms.
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/error.h"
#include "base/text.h"

namespace morvel::text {
namespace {

// Reads, tests and rewrites UTF-8 text with the help of ICU's tables. Scans by character go
// through next_code_point, which moves a byte offset and yields U+FFFD for malformed bytes, so the
// class tests never see raw bytes. Case mappings and normal forms share one wrapper, which hands
// ICU a source, a sink and a status and throws when the status reports a failure. Where plain
// ASCII has a simple answer, is_ascii picks it first and ICU is not called.
constexpr char32_t kReplacement = 0xFFFD;
/// The locale without rules of its own, whatever the user's is.
constexpr const char* kRootLocale = "";

UChar32 to_icu(char32_t c) { return static_cast<UChar32>(c); }
bool in_categories(char32_t c, std::uint32_t mask) { return (U_GET_GC_MASK(to_icu(c)) & mask) != 0; }
int numeric_type(char32_t c) { return u_getIntPropertyValue(to_icu(c), UCHAR_NUMERIC_TYPE); }

bool all_of(std::string_view text, bool (*is_of_class)(char32_t)) {
  for (std::size_t offset = 0; offset < text.size();) {
    if (!is_of_class(next_code_point(text, offset))) return false;
  }
  return true;
}

/// Runs one of ICU's transformations from UTF-8 to UTF-8.
template <class Transform>
std::string transformed(std::string_view text, Transform transform) {
  // ICU takes the length as a 32-bit number, so a longer text is refused before the cast below
  // could change its size.
  if (text.size() > std::numeric_limits<std::int32_t>::max()) throw InvalidValue("Metin çok uzun");
  std::string result;
  icu::StringByteSink<std::string> sink(&result);
  UErrorCode status = U_ZERO_ERROR;
  transform(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), sink, status);
  if (U_FAILURE(status)) throw Error("Metin dönüştürülemedi: {}", u_errorName(status));
  return result;
}

std::string normalized(std::string_view text, const icu::Normalizer2* (*form)(UErrorCode&)) {
  // ASCII text is already in each normal form used here.
  if (is_ascii(text)) return std::string(text);
  return transformed(text, [form](auto source, auto& sink, UErrorCode& status) {
    // A getter that fails returns null and sets the status, on which transformed then throws.
    if (const auto* normalizer = form(status)) normalizer->normalizeUTF8(0, source, sink, nullptr, status);
  });
}

/// Moves the 26 ASCII letters that begin at `from` to those that begin at `to`.
std::string with_ascii_case(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& c : result) {
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return result;
}

}  // namespace

// Needs `offset` below text.size(), and moves it by at least one byte, so the loops that call it
// come to an end. "é" at offset 0 gives U+00E9 and offset 2.
char32_t next_code_point(std::string_view text, std::size_t& offset) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data()) + offset;
  // No sequence is longer than U8_MAX_LENGTH, so the cap lets the length fit an int however long
  // the text is. A sequence cut off by the end of the text becomes U+FFFD.
  const int available = static_cast<int>(std::min<std::size_t>(text.size() - offset, U8_MAX_LENGTH));
  int used = 0;
  UChar32 c = 0;
  U8_NEXT_OR_FFFD(bytes, used, available, c);
  offset += static_cast<std::size_t>(used);
  return static_cast<char32_t>(c);
}

std::u32string code_points(std::string_view text) {
  std::u32string result;
  for (std::size_t offset = 0; offset < text.size();) result += next_code_point(text, offset);
  return result;
}

void append_utf8(std::string& text, char32_t code_point) {
  // These values have no UTF-8 form, and the macro below does not check for them.
  if (code_point > UCHAR_MAX_VALUE || U_IS_SURROGATE(code_point)) code_point = kReplacement;
  char bytes[U8_MAX_LENGTH];
  std::size_t size = 0;
  U8_APPEND_UNSAFE(bytes, size, code_point);
  text.append(bytes, size);
}

std::string to_utf8(char32_t code_point) { return to_utf8(std::u32string_view(&code_point, 1)); }

std::string to_utf8(std::u32string_view code_points) {
  std::string text;
  for (const char32_t c : code_points) append_utf8(text, c);
  return text;
}

bool is_space(char32_t c) {
  // The ASCII range counts 0x1C to 0x1F as blanks, which Unicode's White_Space property leaves
  // out.
  if (c < 0x80) return (c >= '\t' && c <= '\r') || (c >= 0x1C && c <= ' ');
  return u_isUWhiteSpace(to_icu(c));
}

bool is_letter(char32_t c) { return in_categories(c, U_GC_L_MASK); }
bool is_decimal(char32_t c) { return in_categories(c, U_GC_ND_MASK); }
// Wider than is_decimal: '²' passes here by its numeric type. '½' passes only is_number.
bool is_digit(char32_t c) { return is_decimal(c) || numeric_type(c) == U_NT_DIGIT; }
bool is_number(char32_t c) { return numeric_type(c) != U_NT_NONE; }
bool is_alnum(char32_t c) { return is_letter(c) || is_number(c); }
bool is_upper(char32_t c) { return u_isUUppercase(to_icu(c)); }
bool is_lower(char32_t c) { return u_isULowercase(to_icu(c)); }
// Category Z holds the plain space too, hence the exception. A no-break space stays unprintable.
bool is_printable(char32_t c) { return c == ' ' || !in_categories(c, U_GC_C_MASK | U_GC_Z_MASK); }
// XID_Start lacks the underscore, while XID_Continue has it, so is_identifier_part needs no such
// case.
bool is_identifier_start(char32_t c) { return c == '_' || u_hasBinaryProperty(to_icu(c), UCHAR_XID_START); }
bool is_identifier_part(char32_t c) { return u_hasBinaryProperty(to_icu(c), UCHAR_XID_CONTINUE); }
int combining_class(char32_t c) { return u_getCombiningClass(to_icu(c)); }

std::optional<int> decimal_value(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  // The class test comes first because u_charDigitValue returns -1 for anything but a decimal
  // digit. U+0663 gives 3, '²' gives no value.
  if (c < 0x80 || !is_decimal(c)) return std::nullopt;
  return u_charDigitValue(to_icu(c));
}

// all_of is true for an empty text, so emptiness is ruled out here.
bool all_digits(std::string_view text) { return !text.empty() && all_of(text, is_digit); }
bool all_letters(std::string_view text) { return !text.empty() && all_of(text, is_letter); }
bool all_alnum(std::string_view text) { return !text.empty() && all_of(text, is_alnum); }

bool any_of(std::string_view text, bool (*is_of_class)(char32_t)) {
  for (std::size_t offset = 0; offset < text.size();) {
    if (is_of_class(next_code_point(text, offset))) return true;
  }
  return false;
}

bool is_identifier(std::string_view text) {
  std::size_t offset = 0;
  // The first test moves `offset` before substr reads it: "_a1" leaves "a1". A name of one
  // character leaves nothing, which all_of accepts.
  return !text.empty() && is_identifier_start(next_code_point(text, offset)) &&
         all_of(text.substr(offset), is_identifier_part);
}

bool is_ascii(std::string_view text) {
  // Eight bytes at a time: this guards the fast path of every pattern search and case mapping.
  std::uint64_t seen = 0;
  for (std::uint64_t word = 0; text.size() >= sizeof word; text.remove_prefix(sizeof word)) {
    std::memcpy(&word, text.data(), sizeof word);
    seen |= word;
  }
  // The last bytes, seven at most, gather in the lowest byte of `seen`, which the mask covers as
  // well.
  for (const char c : text) seen |= static_cast<std::uint8_t>(c);
  return (seen & 0x8080808080808080) == 0;
}

std::string upper(std::string_view text) {
  if (is_ascii(text)) return with_ascii_case(text, 'a', 'A');
  return transformed(text, [](auto source, auto& sink, UErrorCode& status) {
    icu::CaseMap::utf8ToUpper(kRootLocale, 0, source, sink, nullptr, status);
  });
}

// There is no ASCII shortcut, since Turkish turns "i" into "İ", which lies outside ASCII.
std::string upper_turkish(std::string_view text) {
  return transformed(text, [](auto source, auto& sink, UErrorCode& status) {
    icu::CaseMap::utf8ToUpper("tr", 0, source, sink, nullptr, status);
  });
}

std::string lower(std::string_view text) {
  if (is_ascii(text)) return with_ascii_case(text, 'A', 'a');
  return transformed(text, [](auto source, auto& sink, UErrorCode& status) {
    icu::CaseMap::utf8ToLower(kRootLocale, 0, source, sink, nullptr, status);
  });
}

// Full folding can change the length: "ß" becomes "ss". Offsets in the result need not fit the
// original.
std::string casefold(std::string_view text) {
  if (is_ascii(text)) return with_ascii_case(text, 'A', 'a');
  return transformed(text, [](auto source, auto& sink, UErrorCode& status) {
    icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT, source, sink, nullptr, status);
  });
}

std::string capitalize(std::string_view text) {
  return transformed(text, [](auto source, auto& sink, UErrorCode& status) {
    // The whole text counts as one word, and its very first character is the one mapped, letter or
    // not: "élan VITAL" becomes "Élan vital", "1ABC" becomes "1abc".
    icu::CaseMap::utf8ToTitle(kRootLocale, U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT, nullptr, source,
                              sink, nullptr, status);
  });
}

std::string nfc(std::string_view text) { return normalized(text, icu::Normalizer2::getNFCInstance); }
std::string nfkc(std::string_view text) { return normalized(text, icu::Normalizer2::getNFKCInstance); }
std::string nfkd(std::string_view text) { return normalized(text, icu::Normalizer2::getNFKDInstance); }

// NFKD parts a letter from its marks, and the marks with a combining class go: "ş" becomes "s".
// Compatibility characters change too, "ﬁ" to "fi", while "ı" has no decomposition and stays. The
// result is not composed again.
std::string strip_marks(std::string_view text) {
  std::u32string decomposed = code_points(nfkd(text));
  std::erase_if(decomposed, [](char32_t c) { return combining_class(c) != 0; });
  return to_utf8(decomposed);
}

}  // namespace morvel::text
