// Character classes and small scanning steps shared by the table builder and the parameter readers.
#pragma once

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
