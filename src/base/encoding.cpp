// Character sets, Base64, percent escapes, shell words and CSV.
#include "base/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/error.h"
#include "base/text.h"

namespace morvel::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
// The position of a character is its six-bit value, from 0 for "A" to 63 for "/". base64_encode
// indexes the string and base64_decode searches it, so its order is part of the format.
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A space, a quote, "$", "*" and "~" are absent, so a word that holds one of them is quoted by
// shell_quote.
constexpr std::string_view kSafeInShell = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@%+=:,./-";

/// Bytes 0x80 to 0x9F of Windows-1252, where it differs from Latin-1; "?" marks an undefined one. ICU's converter
/// would hand those out as control characters, and callers rely on the error to try another character set.
constexpr std::u32string_view kWindows1252 = U"€?‚ƒ„…†‡ˆ‰Š‹Œ?Ž??‘’“”•–—˜™š›œ?žŸ";
/// Windows-1254 is Windows-1252 with each of the first characters replaced by the second.
constexpr std::u32string_view kWesternOnly = U"ÐÝÞðýþŽž";
// Paired with kWesternOnly by position, so the two strings must keep the same length. "?" again
// marks an undefined byte: 0x8E is "Ž" in Windows-1252 but nothing in Windows-1254.
constexpr std::u32string_view kTurkishInstead = U"ĞİŞğış??";

std::optional<char32_t> from_single_byte(std::uint8_t byte, Charset charset) {
  if (byte < 0x80 || charset == Charset::kLatin1) return byte;
  if (charset == Charset::kAscii) return std::nullopt;
  char32_t c = byte < 0xA0 ? kWindows1252[byte - 0x80U] : byte;
  // The replacement works on the character, not the byte: 0xFD arrives here as "ý" and leaves as
  // "ı".
  if (const auto at = kWesternOnly.find(c); charset == Charset::kWindows1254 && at != kWesternOnly.npos) {
    c = kTurkishInstead[at];
  }
  // A real question mark is below 0x80 and has returned at the top, so a "?" here can only be a
  // table's mark for an undefined byte.
  if (c == '?') return std::nullopt;
  return c;
}

// Searches the upper half through from_single_byte, so both directions follow the same tables. An
// undefined byte gives no value there, which equals no character; for ASCII that holds for the
// whole upper half.
std::optional<char> to_single_byte(char32_t c, Charset charset) {
  if (c < 0x80) return static_cast<char>(c);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (from_single_byte(static_cast<std::uint8_t>(byte), charset) == c) return static_cast<char>(byte);
  }
  return std::nullopt;
}

std::optional<char32_t> next_utf8(std::string_view bytes, std::size_t& offset) {
  const std::size_t start = offset;
  const char32_t c = next_code_point(bytes, offset);
  // U+FFFD can stand for malformed bytes or be a character of the text itself. Only the bytes EF
  // BF BD at the start tell the second case, which is valid.
  if (c == kReplacement && !bytes.substr(start).starts_with(kReplacementUtf8)) return std::nullopt;
  return c;
}

std::optional<char32_t> next_utf16(std::string_view bytes, std::size_t& offset, bool big_endian) {
  const auto peek = [&]() -> std::optional<char32_t> {
    if (offset + 2 > bytes.size()) return std::nullopt;
    const char32_t first = static_cast<std::uint8_t>(bytes[offset]);
    const char32_t second = static_cast<std::uint8_t>(bytes[offset + 1]);
    return big_endian ? first << 8 | second : second << 8 | first;
  };
  const auto lead = peek();
  // Moved on before the checks, so that a bad unit is passed too and the caller's loop ends. With
  // a single byte left, the offset lands one past the end: loops must test it with "<", not "!=".
  offset += 2;
  if (!lead || !U16_IS_SURROGATE(*lead)) return lead;
  const auto trail = peek();
  // After a lead without its trail, the second unit is not consumed: it is read again as a
  // character of its own, so one broken pair does not swallow its neighbour.
  if (!U16_IS_LEAD(*lead) || !trail || !U16_IS_TRAIL(*trail)) return std::nullopt;
  offset += 2;
  return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(*lead, *trail));
}

bool is_utf16(Charset charset) { return charset == Charset::kUtf16Le || charset == Charset::kUtf16Be; }

/// The character at `offset`, or no value for bytes that are none. Moves `offset` on in either case.
std::optional<char32_t> next_character(std::string_view bytes, std::size_t& offset, Charset charset) {
  if (charset == Charset::kUtf8) return next_utf8(bytes, offset);
  if (is_utf16(charset)) return next_utf16(bytes, offset, charset == Charset::kUtf16Be);
  return from_single_byte(static_cast<std::uint8_t>(bytes[offset++]), charset);
}

// The lead surrogate goes first in either byte order; only the two bytes within a unit swap.
// U+1F600 becomes D8 3D DE 00 in big-endian and 3D D8 00 DE in little-endian. Surrogates lie below
// 0x10000, so the recursion is one level deep.
void append_utf16(std::string& bytes, char32_t c, bool big_endian) {
  if (c > 0xFFFF) {
    append_utf16(bytes, U16_LEAD(c), big_endian);
    append_utf16(bytes, U16_TRAIL(c), big_endian);
    return;
  }
  bytes += static_cast<char>(big_endian ? c >> 8 : c);
  bytes += static_cast<char>(big_endian ? c : c >> 8);
}

std::optional<char> hex_byte(std::string_view digits) {
  std::uint8_t byte = 0;
  const char* const end = digits.data() + digits.size();
  // from_chars stops at the first character that is no digit, so the end must be reached: "4G"
  // would otherwise read as 4. Two digits give at most 255 and cannot overflow the byte.
  if (digits.size() != 2 || std::from_chars(digits.data(), end, byte, 16).ptr != end) return std::nullopt;
  return static_cast<char>(byte);
}

bool take(std::string_view& rest, std::string_view prefix) {
  if (!rest.starts_with(prefix)) return false;
  rest.remove_prefix(prefix.size());
  return true;
}

// The pair is tried first: a "\r" taken alone would leave the "\n" behind as an empty line.
bool take_line_end(std::string_view& rest) { return take(rest, "\r\n") || take(rest, "\n") || take(rest, "\r"); }

/// A quote opens a quoted stretch only at the start of a field; one that is never closed runs to the end.
std::string take_csv_field(std::string_view& rest, char delimiter) {
  std::string field;
  for (bool in_quotes = take(rest, "\""); !rest.empty();) {
    if (in_quotes && take(rest, "\"")) {
      // A quote within quotes either closes the stretch or, when another follows, stands for one
      // quote and keeps it open: "a""b" in quotes reads as a"b. Text after a closing quote is
      // added to the field as it is.
      in_quotes = take(rest, "\"");
      if (in_quotes) field += '"';
      continue;
    }
    // The delimiter and line ends stop the field only outside quotes, and stay in `rest` for
    // csv_parse to take.
    if (!in_quotes && (rest[0] == delimiter || rest[0] == '\r' || rest[0] == '\n')) break;
    field += rest[0];
    rest.remove_prefix(1);
  }
  return field;
}

/// Where the run of ASCII bytes from `offset` ends. Large CAD files are all ASCII but for a few names, so the run is
/// passed over in blocks of 64 bytes; where the processor tests sixteen bytes at once, a block is four such tests
/// joined, whose top bits tell whether any byte is beyond ASCII.
std::size_t ascii_run_end(std::string_view bytes, std::size_t offset) {
  // The offset must not be beyond the end of the bytes, since the subtractions below are unsigned.
  constexpr std::size_t kBlock = 64;
#if defined(__SSE2__)
  const char* const data = bytes.data();
  const auto load = [&](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)); };
  while (bytes.size() - offset >= kBlock) {
    const __m128i all =
        _mm_or_si128(_mm_or_si128(load(offset), load(offset + 16)), _mm_or_si128(load(offset + 32), load(offset + 48)));
    // A set bit means that some byte of the block is beyond ASCII, not which one; the loop over
    // single bytes below finds its place.
    if (_mm_movemask_epi8(all) != 0) break;
    offset += kBlock;
  }
#else
  while (bytes.size() - offset >= kBlock && is_ascii(bytes.substr(offset, kBlock))) offset += kBlock;
#endif
  while (offset < bytes.size() && static_cast<std::uint8_t>(bytes[offset]) < 0x80) ++offset;
  return offset;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  // Alternates between skipping a run of ASCII and checking one character beyond it, so `offset`
  // stands on a byte from 0x80 up whenever next_utf8 is called.
  for (std::size_t offset = ascii_run_end(bytes, 0); offset < bytes.size(); offset = ascii_run_end(bytes, offset)) {
    if (!next_utf8(bytes, offset)) return false;
  }
  return true;
}

std::string decode(std::string_view bytes, Charset charset, OnError on_error) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t offset = 0; offset < bytes.size();) {
    const std::size_t start = offset;
    // In UTF-16 an ASCII byte may be half of a unit, so runs are copied whole only in the other
    // sets, where such a byte is its own UTF-8 text.
    if (!is_utf16(charset)) offset = ascii_run_end(bytes, start);
    if (offset > start) {
      text += bytes.substr(start, offset - start);
    } else if (const auto c = next_character(bytes, offset, charset)) {
      append_utf8(text, *c);
    } else if (on_error == OnError::kThrow) {
      throw InvalidValue("Metin çözülemedi: {}. bayt geçersiz", start + 1);
    } else if (on_error == OnError::kReplace) {
      text += kReplacementUtf8;
    }
  }
  return text;
}

std::string encode(std::string_view text, Charset charset, OnError on_error) {
  // The text is already in the target form, so decoding it only applies `on_error` to malformed
  // bytes; their replacement is then U+FFFD, not "?".
  if (charset == Charset::kUtf8) return decode(text, charset, on_error);
  std::string bytes;
  for (std::size_t offset = 0; offset < text.size();) {
    const char32_t c = next_code_point(text, offset);
    if (is_utf16(charset)) {
      append_utf16(bytes, c, charset == Charset::kUtf16Be);
    } else if (const auto byte = to_single_byte(c, charset)) {
      bytes += *byte;
    } else if (on_error == OnError::kThrow) {
      throw InvalidValue("Karakter bu kodlamada yok: {}", text::quoted(to_utf8(c)));
    } else if (on_error == OnError::kReplace) {
      bytes += '?';
    }
  }
  return bytes;
}

std::string base64_encode(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() / 3 * 4 + 4);
  std::uint32_t bits = 0;
  int pending = 0;
  for (const char byte : bytes) {
    bits = bits << 8 | static_cast<std::uint8_t>(byte);
    // At most four bits are left from the byte before, so `pending` reaches 12 at most and one or
    // two characters come out. Older bits stay higher up in `bits` and are masked away.
    for (pending += 8; pending >= 6; pending -= 6) text += kBase64Alphabet[bits >> (pending - 6) & 0x3F];
  }
  // The last two or four bits are filled with zeros on the right. For "M", 0x4D, the loop writes
  // 19 as "T"; the remaining 01 becomes 010000, 16 or "Q", and padding gives "TQ==".
  if (pending > 0) text += kBase64Alphabet[bits << (6 - pending) & 0x3F];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::string base64_decode(std::string_view text) {
  std::string bytes;
  std::uint32_t bits = 0;
  int in_group = 0;
  int pads = 0;
  for (const char c : text) {
    // Padding ends the text only where it completes a group: two signs after two characters, one
    // after three. Whatever follows is not read. Any other "=" falls through and is skipped like a
    // foreign character.
    if (c == '=' && in_group >= 2 && in_group + ++pads == 4) return bytes;
    const std::size_t value = kBase64Alphabet.find(c);
    if (value == kBase64Alphabet.npos) continue;
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    // The first character of a group has only six bits, so no byte is complete yet. The next three
    // shift by 4, 2 and 0: "TQ" gives 19 * 64 + 16 = 1232, and 1232 >> 4 is 77, "M".
    if (in_group > 0) bytes += static_cast<char>(bits >> (6 - 2 * in_group));
    in_group = (in_group + 1) % 4;
    pads = 0;
  }
  // Padding is required here: "TQ" without its two signs throws, while a text that ends on a full
  // group needs none.
  if (in_group != 0) throw InvalidValue("Base64 metni eksik");
  return bytes;
}

std::string hex_encode(std::string_view bytes) {
  return join(bytes, "", [](char byte) { return fmt::format("{:02x}", static_cast<std::uint8_t>(byte)); });
}

std::optional<std::string> hex_decode(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t at = 0; at < digits.size(); at += 2) {
    const auto byte = hex_byte(digits.substr(at, 2));
    if (!byte) return std::nullopt;
    bytes += *byte;
  }
  return bytes;
}

std::string percent_decode(std::string_view text) {
  std::string bytes;
  while (!text.empty()) {
    // Near the end substr gives fewer than two digits, which hex_byte refuses, so the "%" of "%4"
    // is kept as it is.
    const auto byte = text[0] == '%' ? hex_byte(text.substr(1, 2)) : std::nullopt;
    bytes += byte.value_or(text[0]);
    text.remove_prefix(byte ? 3 : 1);
  }
  // Decoded only once all bytes are together, since one character may span several escapes:
  // "%C5%9F" is "ş".
  return decode(bytes, Charset::kUtf8, OnError::kReplace);
}

std::string shell_quote(std::string_view word) {
  if (!word.empty() && word.find_first_not_of(kSafeInShell) == word.npos) return std::string(word);
  // Nothing can be escaped within single quotes, so each one closes the word, adds a quote in
  // double quotes and opens it again. An empty word becomes '' and so remains a word.
  return '\'' + replace(word, "'", R"('"'"')") + '\'';
}

std::string glob_escape(std::string_view literal) {
  // All three go through one call: replaced one after another with "[" last, the brackets added
  // for "*" and "?" would be wrapped too.
  return translate(literal, {{"*", "[*]"}, {"?", "[?]"}, {"[", "[[]"}});
}

std::string csv_row(const std::vector<std::string>& fields, char delimiter) {
  const std::string special{delimiter, '"', '\r', '\n'};
  const auto written = [&](const std::string& field) {
    // A lone empty field would otherwise read back as an empty line.
    const bool bare = field.find_first_of(special) == field.npos && !(field.empty() && fields.size() == 1);
    return bare ? field : '"' + replace(field, "\"", "\"\"") + '"';
  };
  return join(fields, {&delimiter, 1}, written) + "\r\n";
}

std::vector<std::vector<std::string>> csv_parse(std::string_view text, char delimiter) {
  std::vector<std::vector<std::string>> records;
  while (!text.empty()) {
    auto& fields = records.emplace_back();
    // An empty line ends here, before a field is read, which keeps it apart from a record with one
    // empty field.
    if (take_line_end(text)) continue;
    do {
      // A field is read after each delimiter even if nothing follows it, so "a," gives "a" and an
      // empty field.
      fields.push_back(take_csv_field(text, delimiter));
    } while (take(text, {&delimiter, 1}));
    take_line_end(text);
  }
  return records;
}

std::string decode_iso_8859(std::string_view bytes, int part) {
  constexpr int kLastPart = 9;
  if (part < 1 || part > kLastPart) throw InvalidValue("ISO 8859-{} okunamaz", part);
  if (part == 1) return decode(bytes, Charset::kLatin1);
  const std::string name = "ISO-8859-" + std::to_string(part);
  const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), name.c_str());
  // ICU marks the string as bogus when it cannot convert it, for instance without a converter of
  // that name.
  if (text.isBogus()) throw InvalidValue("{} okunamaz", name);
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace morvel::text
