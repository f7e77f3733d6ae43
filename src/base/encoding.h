// Between UTF-8 text and the forms it takes in files and commands: character sets, Base64, URLs, shells and CSV.
// Bytes are held in std::string like text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::text {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

enum class Charset { kUtf8, kAscii, kLatin1, kWindows1252, kWindows1254, kUtf16Le, kUtf16Be };

/// What to do with bytes that the character set does not define, or characters that it lacks.
enum class OnError {
  kThrow,    ///< InvalidValue
  kReplace,  ///< U+FFFD when decoding, "?" when encoding
  kSkip,
};

/// UTF-16 surrogates, by which escapes in JSON, STEP and workbook texts spell the code points beyond U+FFFF.
constexpr bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
/// The code point of a high surrogate followed by a low one.
constexpr char32_t from_surrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

bool is_valid_utf8(std::string_view bytes);
/// The UTF-8 text of `bytes`. A byte-order mark is a character like any other.
std::string decode(std::string_view bytes, Charset charset, OnError on_error = OnError::kThrow);
/// The bytes of `text` in `charset`, without a byte-order mark.
std::string encode(std::string_view text, Charset charset, OnError on_error = OnError::kThrow);
/// The UTF-8 text of `bytes` in ISO 8859-`part`, 1 to 9 (Latin-1 to Latin-5 with Cyrillic, Arabic, Greek and Hebrew
/// between), as a STEP string selects its page. A byte that the part does not define reads as U+FFFD. Throws
/// InvalidValue for another part.
std::string decode_iso_8859(std::string_view bytes, int part);

/// The standard alphabet, padded, on one line.
std::string base64_encode(std::string_view bytes);
/// Skips characters outside the alphabet. Throws InvalidValue when the last group is incomplete.
std::string base64_decode(std::string_view text);

/// Two lower-case digits for each byte.
std::string hex_encode(std::string_view bytes);
/// The bytes of two digits each, in either case; no value for an odd count or a character that is no digit.
std::optional<std::string> hex_decode(std::string_view digits);

/// Resolves each %XX and reads the result as UTF-8, with replacement. A stray "%" and "+" stay.
std::string percent_decode(std::string_view text);

/// `word` as one word of a POSIX shell script: bare when that is safe, else in single quotes.
std::string shell_quote(std::string_view word);

/// A pattern for `glob_match` that fits `literal` and nothing else.
std::string glob_escape(std::string_view literal);

/// One CSV record with its CR LF. A field is quoted when it holds the delimiter, a quote or a line end.
std::string csv_row(const std::vector<std::string>& fields, char delimiter = ',');
/// The records of a CSV text; an empty line is a record without fields.
std::vector<std::vector<std::string>> csv_parse(std::string_view text, char delimiter = ',');

}  // namespace morvel::text
