// Arithmetic expressions in a model's number fields, such as "genislik*2+10". A text is parsed and walked, never run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"

namespace morvel::kovexparams {

/// A problem in a variable, an expression or a field path. The message is complete in itself.
class DegiskenHata : public Error {
 public:
  using Error::Error;
  std::string_view kind() const noexcept override { return "DegiskenHata"; }
};

/// The longest expression, in code points.
inline constexpr std::size_t IFADE_UZUNLUK = 500;

/// Gives the value of a variable named in normal form, or throws. It may evaluate further expressions.
using Ortam = std::function<double(const std::string& ad)>;

/// The finite value of a number or of an expression text: + - * / % ^, parentheses, variables, `pi` and the functions
/// sin, cos, tan (in degrees), sqrt, abs, min, max and round. Anything else is a DegiskenHata whose message starts
/// with `baglam`. Errors of `ortam` pass unchanged.
double ifade_hesapla(const Json& metin, const Ortam& ortam, std::string_view baglam = "İfade");

/// Whether `ad` is a function or a constant, and so cannot name a variable.
bool ayrilmis(std::string_view ad);

/// The form in which names are compared: NFKC, neither trimmed nor folded.
std::string ad_normal(std::string_view ad);

}  // namespace morvel::kovexparams
