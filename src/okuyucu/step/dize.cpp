// Decodes STEP strings: the standard's escapes, and the damage that CAD programs do to names beyond ASCII.
#include <charconv>

#include "base/encoding.h"
#include "base/error.h"
#include "base/regex.h"
#include "base/text.h"
#include "okuyucu/step/parametre.h"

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

std::string kacislari_coz(std::string dize) {
  struct Kacis {
    Regex kalip;
    std::size_t basamak;
  };
  static const Kacis KACISLAR[] = {
      {Regex(R"(\\X2\\((?:[0-9A-Fa-f]{4})++)\\X0\\)", Regex::kBytes), 4},
      {Regex(R"(\\X4\\((?:[0-9A-Fa-f]{8})++)\\X0\\)", Regex::kBytes), 8},
      {Regex(R"(\\X\\([0-9A-Fa-f]{2}))", Regex::kBytes), 2},
  };
  for (const Kacis& kacis : KACISLAR) {
    dize = kacis.kalip.replace(dize, [&](const Match& eslesme) { return karakterler(eslesme[1], kacis.basamak); });
  }
  return dize;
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

std::string dize_coz(std::string_view dize) {
  std::string sonuc(dize);
  if (text::contains(sonuc, "\\")) sonuc = kacislari_coz(std::move(sonuc));
  return text::is_ascii(sonuc) ? sonuc : text::nfc(kod_sayfasini_onar(std::move(sonuc)));
}

}  // namespace morvel::step
