// Character classes and small scanning steps shared by the table builder and the parameter readers.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "okuyucu/step/varliklar.h"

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

/// Removes the leading digits and reads them; no value when there are none or they overflow.
inline std::optional<VarlikNo> numara_al(std::string_view& metin) {
  // Every record names others, so the digits are added up as they are passed over; the sum of more digits than can
  // never overflow is not taken, and they are read again.
  constexpr std::ptrdiff_t TASMAYAN_BASAMAK = std::numeric_limits<VarlikNo>::digits10;
  const char* const bas = metin.data();
  const char* const son = bas + metin.size();
  const char* c = bas;
  VarlikNo toplam = 0;
  for (; c != son && rakam(*c); ++c) toplam = 10 * toplam + static_cast<VarlikNo>(*c - '0');
  metin.remove_prefix(static_cast<std::size_t>(c - bas));
  if (c != bas && c - bas <= TASMAYAN_BASAMAK) return toplam;
  VarlikNo no = 0;
  if (std::from_chars(bas, c, no).ec != std::errc{}) return std::nullopt;
  return no;
}

/// A power of ten that the size of a number written as digits with a point and an exponent, as "-12.5E3", stays below,
/// by its digits alone and without reading it: the digits before the point that follow its first one that is not 0,
/// and the exponent. Where its text is of another form, or its exponent too long to tell, one beyond every double.
constexpr int onluk_ust_sinir(std::string_view yazilan) {
  constexpr int BILINMEZ = 100'000;
  constexpr std::size_t EN_UZUN_US = 4;
  std::string_view kalan = yazilan;
  if (!kalan.empty() && (kalan.front() == '+' || kalan.front() == '-')) kalan.remove_prefix(1);
  al(kalan, [](char c) { return c == '0'; });
  int ust = static_cast<int>(al(kalan, rakam).size());
  if (kalan.starts_with('.')) {
    kalan.remove_prefix(1);
    al(kalan, rakam);
  }
  if (kalan.empty()) return ust;
  if (kalan.front() != 'E' && kalan.front() != 'e') return BILINMEZ;
  kalan.remove_prefix(1);
  const bool eksi = kalan.starts_with('-');
  if (kalan.starts_with('-') || kalan.starts_with('+')) kalan.remove_prefix(1);
  const std::string_view us = al(kalan, rakam);
  if (us.empty() || us.size() > EN_UZUN_US || !kalan.empty()) return BILINMEZ;
  int deger = 0;
  for (const char c : us) deger = 10 * deger + (c - '0');
  return eksi ? ust - deger : ust + deger;
}

constexpr std::string_view kirp(std::string_view metin) {
  al(metin, bosluk);
  while (!metin.empty() && bosluk(metin.back())) metin.remove_suffix(1);
  return metin;
}

}  // namespace morvel::step::tarama
