// Character classes and small scanning steps shared by the table builder and the parameter readers.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "intake/step/varliklar.h"

namespace morvel::step::tarama {

constexpr bool rakam(char c) { return c >= '0' && c <= '9'; }
constexpr bool buyuk_harf(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool bosluk(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The first byte from `bas` on that is one of `Isaretler`, or `son`. Where the processor tests sixteen bytes at
/// once, a run is passed over in blocks of them, and the place of the byte read from the block's mask.
template <char... Isaretler>
inline const char* ilk_isaret(const char* bas, const char* son) {
#if defined(__SSE2__)
  constexpr std::ptrdiff_t BLOK = 16;
  for (; son - bas >= BLOK; bas += BLOK) {
    const __m128i blok = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bas));
    __m128i bulunan = _mm_setzero_si128();
    ((bulunan = _mm_or_si128(bulunan, _mm_cmpeq_epi8(blok, _mm_set1_epi8(Isaretler)))), ...);
    if (const auto maske = static_cast<unsigned>(_mm_movemask_epi8(bulunan)); maske != 0)
      return bas + std::countr_zero(maske);
  }
#endif
  static constexpr auto ISARET = [] {
    std::array<bool, 256> isaret{};
    ((isaret[static_cast<unsigned char>(Isaretler)] = true), ...);
    return isaret;
  }();
  while (bas != son && !ISARET[static_cast<unsigned char>(*bas)]) ++bas;
  return bas;
}

/// Removes and returns the leading run of characters that pass `kosul`.
template <typename Kosul>
constexpr std::string_view al(std::string_view& metin, Kosul kosul) {
  std::size_t boy = 0;
  while (boy < metin.size() && kosul(metin[boy])) ++boy;
  const std::string_view alinan = metin.substr(0, boy);
  metin.remove_prefix(boy);
  return alinan;
}

/// Removes leading white space and then `isaret`; false when something else stands there.
constexpr bool gec(std::string_view& metin, char isaret) {
  al(metin, bosluk);
  if (!metin.starts_with(isaret)) return false;
  metin.remove_prefix(1);
  return true;
}

/// How many digits begin eight bytes read as one word, the first of them lowest; 8 where all of them are.
constexpr int bastaki_rakamlar(std::uint64_t sekiz) {
  constexpr std::uint64_t UST = 0x8080'8080'8080'8080;
  // Each byte less its top bit, moved so that its top bit tells whether it stands at or above "0", and then above "9";
  // no sum carries into the next byte.
  const std::uint64_t yedi = sekiz & ~UST;
  const std::uint64_t sifirdan = (yedi + 0x5050'5050'5050'5050) & UST;
  const std::uint64_t dokuzdan_sonra = (yedi + 0x4646'4646'4646'4646) & UST;
  const std::uint64_t rakam_degil = ~(sifirdan & ~dokuzdan_sonra & ~sekiz) & UST;
  return rakam_degil == 0 ? 8 : std::countr_zero(rakam_degil) / 8;
}

/// The value of the first `adet` bytes of a word, digits, where fewer than eight: the digits are moved to its top, as
/// if zeros stood before them, and pairs of them joined, then pairs of pairs, then the halves.
constexpr std::uint64_t rakamlarin_degeri(std::uint64_t sekiz, int adet) {
  std::uint64_t rakamlar = (sekiz & 0x0F0F'0F0F'0F0F'0F0F & ((std::uint64_t{1} << (8 * adet)) - 1)) << (8 * (8 - adet));
  rakamlar = (rakamlar * 10 + (rakamlar >> 8)) & 0x00FF'00FF'00FF'00FF;
  rakamlar = (rakamlar * 100 + (rakamlar >> 16)) & 0x0000'FFFF'0000'FFFF;
  return (rakamlar * 10'000 + (rakamlar >> 32)) & 0xFFFF'FFFF;
}

/// Removes the leading digits and reads them; no value when there are none or they overflow. Inlined wherever it is
/// called, as it is for every reference of a file.
[[gnu::always_inline]] inline std::optional<VarlikNo> numara_al(std::string_view& metin) {
  const char* const bas = metin.data();
  const char* const son = bas + metin.size();
  // Every record names others, mostly by fewer than eight digits: where eight bytes stand, they are read at once.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::ptrdiff_t SEKIZ = 8;
    if (son - bas >= SEKIZ) {
      std::uint64_t sekiz = 0;
      std::memcpy(&sekiz, bas, sizeof sekiz);
      if (const int adet = bastaki_rakamlar(sekiz); adet < SEKIZ) {
        if (adet == 0) return std::nullopt;
        metin.remove_prefix(static_cast<std::size_t>(adet));
        return rakamlarin_degeri(sekiz, adet);
      }
    }
  }
  // Otherwise the digits are added up as they are passed over; the sum of more digits than can never overflow is
  // not taken, and they are read again.
  constexpr std::ptrdiff_t TASMAYAN_BASAMAK = std::numeric_limits<VarlikNo>::digits10;
  const char* c = bas;
  VarlikNo toplam = 0;
  for (; c != son && rakam(*c); ++c) toplam = 10 * toplam + static_cast<VarlikNo>(*c - '0');
  metin.remove_prefix(static_cast<std::size_t>(c - bas));
  if (c != bas && c - bas <= TASMAYAN_BASAMAK) return toplam;
  VarlikNo no = 0;
  if (std::from_chars(bas, c, no).ec != std::errc{}) return std::nullopt;
  return no;
}

/// Passes over the digits from `c` on, up to `son` at the latest. Where the processor tests sixteen bytes at once, in
/// blocks of them: most numbers of a file have more than sixteen digits.
inline const char* rakamlardan_sonra(const char* c, const char* son) {
#if defined(__SSE2__)
  constexpr std::ptrdiff_t BLOK = 16;
  // Moved so that the digits are the least of the signed bytes, and one comparison tells them.
  const __m128i kaydir = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
  const __m128i rakamdan_buyuk = _mm_set1_epi8(static_cast<char>(-128 + 10));
  for (; son - c >= BLOK; c += BLOK) {
    const __m128i blok = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c)), kaydir);
    const auto rakamlar = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(blok, rakamdan_buyuk)));
    if (rakamlar != 0xFFFFU) return c + std::countr_one(rakamlar);
  }
#endif
  while (c != son && rakam(*c)) ++c;
  return c;
}

constexpr bool isaret(char c) { return c == '+' || c == '-'; }

/// What may stand right behind a number or a reference: the comma or the parenthesis that ends its attribute or list,
/// or white space. A number that runs into anything else is no number.
constexpr bool deger_sonu(char c) { return c == ',' || c == ')' || bosluk(c); }

/// The form of a number as the exchange structure writes it, the one reading of it for every scanner of a file. An
/// integer is an optional sign and one or more digits; a real goes on with a point, any further digits and maybe an
/// exponent: "E" (or "e", which some writers put), an optional sign and one or more digits. So "7", "-0.5", "1." and
/// "2.E+03" are numbers, while ".5", "1E5", "-+1." or "- 1." are none, and "1.2.3", "1..5" or "1.-2" are a number
/// that runs into what cannot follow it (deger_sonu), which makes the whole of it no number.
struct SayiBicimi {
  const char* son = nullptr;  ///< Behind the number; null where the text does not begin with one.
  int ust_sinir = 0;          ///< A power of ten that its size stays below, told by its digits and exponent alone.
  bool gercel = false;        ///< Written with a point.
};

[[gnu::always_inline]] inline SayiBicimi sayi_bicimi(const char* c, const char* son) {
  // Beyond this, a count of digits or an exponent is taken as this: a bound of 10 to it is beyond every double.
  constexpr int SINIRSIZ = 1'000'000;
  const auto sinirli = [](std::ptrdiff_t adet) { return static_cast<int>(std::min<std::ptrdiff_t>(adet, SINIRSIZ)); };
  if (c != son && isaret(*c)) ++c;
  const char* const bas = c;
  while (c != son && *c == '0') ++c;
  const char* const anlamli = c;  // The first digit that is not 0.
  c = rakamlardan_sonra(c, son);
  if (c == bas) return {};
  const int ust = sinirli(c - anlamli);
  if (c == son || *c != '.') return {c, ust, false};
  c = rakamlardan_sonra(c + 1, son);
  if (c == son || (*c != 'E' && *c != 'e')) return {c, ust, true};
  const char* us = c + 1;
  const bool eksi = us != son && *us == '-';
  if (us != son && isaret(*us)) ++us;
  while (us != son && *us == '0') ++us;
  const char* const us_basi = us;
  const char* const us_sonu = rakamlardan_sonra(us, son);
  // "1.E" is the number "1." run into a letter.
  if (us_sonu == us_basi && (us_basi == c + 1 || !rakam(us_basi[-1]))) return {c, ust, true};
  int deger = 0;
  if (us_sonu - us_basi > 7) {
    deger = SINIRSIZ;
  } else {
    for (const char* r = us_basi; r != us_sonu; ++r) deger = 10 * deger + (*r - '0');
  }
  return {us_sonu, eksi ? ust - sinirli(deger) : ust + sinirli(deger), true};
}

/// A control character other than a tab or a line end, which the format holds nowhere, not even in a string.
constexpr bool denetim_karakteri(char c) {
  return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

/// A byte with no place in the exchange structure: a control character (denetim_karakteri), DEL, or beyond ASCII one
/// outside a string, where only an escape may write it.
constexpr bool yersiz_bayt(char c, bool dizede) {
  const auto bayt = static_cast<unsigned char>(c);
  return denetim_karakteri(c) || bayt == 0x7F || (bayt > 0x7F && !dizede);
}

/// The first byte of a statement that has no place in it (yersiz_bayt), telling its strings by their apostrophes;
/// null where there is none.
constexpr const char* ilk_yersiz_bayt(std::string_view deyim) {
  bool dizede = false;
  for (const char& c : deyim) {
    dizede ^= c == '\'';
    if (yersiz_bayt(c, dizede)) return &c;
  }
  return nullptr;
}

constexpr std::string_view kirp(std::string_view metin) {
  al(metin, bosluk);
  while (!metin.empty() && bosluk(metin.back())) metin.remove_suffix(1);
  return metin;
}

}  // namespace morvel::step::tarama
