// The syntax tree of an expression. Private to kovexparams.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::kovexparams {

/// Only what can be evaluated keeps its operands. Other well-formed constructs remain as a bare node, so that the
/// user is told what is not allowed instead of being told that the text makes no sense.
struct Dugum {
  enum class Tur {
    sayi,
    ad,
    arti,  ///< Prefix sign.
    eksi,  ///< Prefix sign.
    topla,
    cikar,
    carp,
    bol,
    kalan,
    us,
    cagri,          ///< A plain name called with plain arguments.
    izinsiz_cagri,  ///< Any other call.
    sayi_olmayan,   ///< A literal that is no real number.
    oznitelik,
    izinsiz,
  };

  Tur tur = Tur::izinsiz;
  double deger = 0;
  std::string ad = {};
  std::vector<Dugum> altlar = {};
};

/// The tree of `metin`; no value unless the text is exactly one expression.
std::optional<Dugum> ayristir(std::string_view metin);

}  // namespace morvel::kovexparams
