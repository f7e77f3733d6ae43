// Decodes STEP strings: the standard's escapes, and the damage that CAD programs do to names beyond ASCII.
#include <charconv>

#include "base/encoding.h"
#include "base/error.h"
#include "base/text.h"
#include "intake/step/parametre.h"

namespace morvel::step {
namespace {

constexpr char32_t EN_BUYUK_KOD = 0x10FFFF;

/// The characters written as groups of hexadecimal digits. Writers put UTF-16 pairs into \X2\, so these are joined.
std::string karakterler(std::string_view rakamlar, std::size_t basamak) {
  std::u32string kodlar;
  for (; !rakamlar.empty(); rakamlar.remove_prefix(basamak)) {
    std::uint32_t kod = 0;
    std::from_chars(rakamlar.data(), rakamlar.data() + basamak, kod, 16);
    if (kod > EN_BUYUK_KOD) throw InvalidValue("STEP metninde geçersiz karakter kodu: {:X}", kod);
    if (text::is_low_surrogate(kod) && !kodlar.empty() && text::is_high_surrogate(kodlar.back())) {
      kodlar.back() = text::from_surrogates(kodlar.back(), kod);
    } else {
      kodlar.push_back(kod);
    }
  }
  return text::to_utf8(kodlar);
}

constexpr bool onaltilik(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

/// The hexadecimal digits of a \X2\ or \X4\ escape at the start of `kalan`, up to its \X0\, in whole groups of
/// `basamak`; no value where they are not so written.
std::optional<std::string_view> gruplar(std::string_view kalan, std::size_t basamak) {
  const std::size_t son = kalan.find("\\X0\\");
  if (son == std::string_view::npos || son == 0 || son % basamak != 0) return std::nullopt;
  const std::string_view rakamlar = kalan.substr(0, son);
  for (const char c : rakamlar) {
    if (!onaltilik(c)) return std::nullopt;
  }
  return rakamlar;
}

/// The standard's escapes, read once from left to right, so that what one of them writes, a backslash among it, is a
/// character and never the start of another: "\\" is a backslash; "\S\" and a character is that character moved to
/// the upper half of the ISO 8859 page that the last "\P" and a letter chose (A for its first part, the default, to
/// I for its ninth); "\X\" and two hexadecimal digits is a character of the first part; "\X2\" and "\X4\" are
/// characters of four and eight digits up to "\X0\"; "\N\" marks a line break of the exchange file and writes
/// nothing. A backslash that begins none of these stays as written.
std::string kacislari_coz(std::string_view dize) {
  std::string sonuc;
  sonuc.reserve(dize.size());
  int sayfa = 1;
  for (std::size_t i = 0; i < dize.size();) {
    const std::size_t ters = std::min(dize.find('\\', i), dize.size());
    sonuc.append(dize.substr(i, ters - i));
    i = ters;
    if (i == dize.size()) break;
    const std::string_view kalan = dize.substr(i);
    if (kalan.starts_with("\\\\")) {
      sonuc += '\\';
      i += 2;
    } else if (kalan.starts_with("\\N\\")) {
      i += 3;
    } else if (kalan.size() >= 4 && kalan.starts_with("\\S\\") && static_cast<unsigned char>(kalan[3]) >= 0x20 &&
               static_cast<unsigned char>(kalan[3]) < 0x7F) {
      sonuc += text::decode_iso_8859(std::string(1, static_cast<char>(kalan[3] | 0x80)), sayfa);
      i += 4;
    } else if (kalan.size() >= 4 && kalan.starts_with("\\P") && kalan[2] >= 'A' && kalan[2] <= 'I' &&
               kalan[3] == '\\') {
      sayfa = kalan[2] - 'A' + 1;
      i += 4;
    } else if (kalan.size() >= 5 && kalan.starts_with("\\X\\") && onaltilik(kalan[3]) && onaltilik(kalan[4])) {
      sonuc += karakterler(kalan.substr(3, 2), 2);
      i += 5;
    } else if (const auto iki = kalan.starts_with("\\X2\\") ? gruplar(kalan.substr(4), 4) : std::nullopt) {
      sonuc += karakterler(*iki, 4);
      i += 4 + iki->size() + 4;
    } else if (const auto dort = kalan.starts_with("\\X4\\") ? gruplar(kalan.substr(4), 8) : std::nullopt) {
      sonuc += karakterler(*dort, 8);
      i += 4 + dort->size() + 4;
    } else {
      sonuc += '\\';
      ++i;
    }
  }
  return sonuc;
}

/// Undoes the reading of UTF-8 as a one-byte code page, when all of the text is explained by that.
std::string kod_sayfasini_onar(std::string dize) {
  for (const text::Charset sayfa : {text::Charset::kWindows1252, text::Charset::kLatin1}) {
    std::string baytlar = text::encode(dize, sayfa, text::OnError::kSkip);
    const bool hepsi_sayfada = baytlar.size() == text::length(dize);
    if (hepsi_sayfada && text::is_valid_utf8(baytlar)) return baytlar;
  }
  return dize;
}

}  // namespace

std::string dize_kacislari(std::string_view dize) { return kacislari_coz(dize); }

std::string dize_coz(std::string_view dize) {
  std::string sonuc = dize.find('\\') == std::string_view::npos ? std::string(dize) : kacislari_coz(dize);
  return text::is_ascii(sonuc) ? sonuc : text::nfc(kod_sayfasini_onar(std::move(sonuc)));
}

}  // namespace morvel::step
