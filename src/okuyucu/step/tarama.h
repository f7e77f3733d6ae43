// Character classes and small scanning steps shared by the table builder and the parameter readers.
#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "okuyucu/step/varliklar.h"

namespace morvel::step::tarama {

constexpr bool rakam(char c) { return c >= '0' && c <= '9'; }
constexpr bool buyuk_harf(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool bosluk(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
  const std::string_view rakamlar = al(metin, rakam);
  // Every record names others, so the digits of a number that cannot overflow are added up in place.
  constexpr std::size_t TASMAYAN_BASAMAK = std::numeric_limits<VarlikNo>::digits10;
  if (!rakamlar.empty() && rakamlar.size() <= TASMAYAN_BASAMAK) {
    VarlikNo toplam = 0;
    for (const char c : rakamlar) toplam = 10 * toplam + static_cast<VarlikNo>(c - '0');
    return toplam;
  }
  VarlikNo no = 0;
  if (std::from_chars(rakamlar.data(), rakamlar.data() + rakamlar.size(), no).ec != std::errc{}) return std::nullopt;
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
