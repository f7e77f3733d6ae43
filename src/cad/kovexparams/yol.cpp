// Reading and writing a feature's fields by path.
#include "cad/kovexparams/yol.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"

namespace morvel::kovexparams {
namespace {

/// Whole numbers from this size on fit no integer and stay reals.
constexpr double TAMSAYI_SINIRI = 0x1p63;

/// What `adimlar` lead to from `kok`; `Deger` is Json or const Json.
template <class Deger>
Deger& izle(Deger& kok, std::span<const std::string> adimlar, std::string_view yol) {
  Deger* deger = &kok;
  for (const std::string& adim : adimlar) {
    if (deger->is_array()) {
      const auto sira = num::parse_int(adim);
      deger = sira && *sira >= 0 && std::cmp_less(*sira, deger->size()) ? &deger->at(*sira) : nullptr;
    } else {
      deger = json::find(*deger, adim);
    }
    if (!deger) throw YolHatasi(yol);
  }
  return *deger;
}

}  // namespace

bool yol_gecerli(std::string_view yol) {
  static const Regex YOL_DESENI(R"(\w++(?:\.\w++)*+)");
  return static_cast<bool>(YOL_DESENI.full_match(yol));
}

const Json& yol_oku(const Json& oz, std::string_view yol) { return izle(oz, text::split(yol, "."), yol); }

Json yol_yaz(Json& oz, std::string_view yol, double deger) {
  const std::vector<std::string> adimlar = text::split(yol, ".");
  const std::string& son = adimlar.back();
  Json& ust = izle(oz, std::span(adimlar).first(adimlar.size() - 1), yol);
  Json& alan = ust.is_object() ? ust[son] : izle(ust, {&son, 1}, yol);

  const bool adet = son == "adet" || son == "adet2";
  const bool tamsayi = adet || (alan.is_number_integer() && num::is_whole(deger));
  alan = tamsayi && std::abs(deger) < TAMSAYI_SINIRI ? Json(num::round_int64(deger)) : Json(deger);
  return alan;
}

}  // namespace morvel::kovexparams
