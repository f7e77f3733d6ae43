// The tokens of an expression text. Private to kovexparams.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::kovexparams {

struct Sozcuk {
  enum class Tur {
    sayi,
    sanal_sayi,  ///< An imaginary literal such as 2j.
    yazi,        ///< A quoted text.
    ad,
    isaret,  ///< An operator, a bracket or a reserved word.
    satir_sonu,
    son,
  };

  Tur tur = Tur::son;
  std::string metin;  ///< The sign as written, or the name in normal form.
  double deger = 0;
};

/// The tokens of `metin`, closed by one of kind `son`; no value when a token is malformed.
std::optional<std::vector<Sozcuk>> sozcuklere_ayir(std::string_view metin);

}  // namespace morvel::kovexparams
