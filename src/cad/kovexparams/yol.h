// Paths to the number fields of a feature: "mesafe", "konum.0", "sekiller.2.r".
#pragma once

#include <string_view>

#include "base/error.h"
#include "base/json.h"

namespace morvel::kovexparams {

/// A step of a path cannot be followed.
class YolHatasi : public InvalidValue {
 public:
  explicit YolHatasi(std::string_view yol) : InvalidValue("'{}' alanı bu özellikte yok", yol) {}
};

/// Whether `yol` is one or more words joined by single full stops.
bool yol_gecerli(std::string_view yol);

/// The value at the path. Throws YolHatasi.
const Json& yol_oku(const Json& oz, std::string_view yol);

/// Stores the number at the path and returns it as stored: copy counts become integers, and so does a whole number
/// that replaces an integer. Only the last key may be new. Throws YolHatasi and leaves `oz` unchanged otherwise.
Json yol_yaz(Json& oz, std::string_view yol, double deger);

}  // namespace morvel::kovexparams
