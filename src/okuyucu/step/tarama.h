// Character classes and small scanning steps shared by the table builder and the parameter readers.
#pragma once

#include <charconv>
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
  VarlikNo no = 0;
  if (std::from_chars(rakamlar.data(), rakamlar.data() + rakamlar.size(), no).ec != std::errc{}) return std::nullopt;
  return no;
}

constexpr std::string_view kirp(std::string_view metin) {
  al(metin, bosluk);
  while (!metin.empty() && bosluk(metin.back())) metin.remove_suffix(1);
  return metin;
}

}  // namespace morvel::step::tarama
