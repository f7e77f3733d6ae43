// Reading loosely typed numbers, dates and currencies.
#include "procurement/tedarik/degerler.h"

#include <array>
#include <cmath>
#include <limits>

#include "base/clock.h"
#include "base/json_records.h"
#include "base/number.h"
#include "base/text.h"
#include "base/typed_number.h"

namespace morvel::tedarik {
namespace {

/// A time of day may follow a date; only this much is read.
constexpr std::size_t TARIH_UZUNLUGU = 10;
// The formats are tried in this order. In the two local ones the day comes before the month, so
// "01/05/2024" is 1 May.
constexpr std::array<std::string_view, 3> TARIH_BICIMLERI = {"%Y-%m-%d", "%d.%m.%Y", "%d/%m/%Y"};

// The left side is compared with text that `para` has already put in capitals, so a new spelling
// must be entered in capitals too: "tl" becomes "TL" and then "TRY".
constexpr std::pair<std::string_view, std::string_view> PARA_YAZIMLARI[] = {
    {"TL", "TRY"}, {"€", "EUR"}, {"EURO", "EUR"}, {"$", "USD"}, {"£", "GBP"}};

InvalidValue anlasilmayan_sayi(const Cell& deger) { return InvalidValue("Sayı anlaşılamadı: {}", deger.to_text()); }

}  // namespace

std::optional<double> sayi(const Cell& deger) {
  std::optional<double> okunan = deger.number();
  if (!okunan) {
    // Only a cell without a number of its own gets here. Blank text ends as no value, so a caller
    // can tell "not given" from 0.
    const std::string metin = text::trim(deger.text_or_empty());
    if (metin.empty()) return std::nullopt;
    okunan = num::parse_typed(metin);
  }
  if (!okunan || !std::isfinite(*okunan)) throw anlasilmayan_sayi(deger);
  return okunan;
}

std::optional<double> sayi(const Json& kayit, std::string_view alan) { return sayi(to_cell(json::get(kayit, alan))); }

std::optional<double> termin_oku(const Cell& deger) {
  const auto gun = sayi(deger);
  // The limit is tested while the value is still a double, because converting a larger one to int
  // would be undefined. 2147483647 passes and 2147483648 is refused.
  if (gun && std::abs(*gun) > std::numeric_limits<int>::max()) throw anlasilmayan_sayi(deger);
  return gun;
}

std::string tarih(const Cell& deger, std::string_view ad) {
  // Trimming comes before the cut, so leading blanks do not use up the ten characters: "
  // 2024-05-01 14:30" leaves "2024-05-01".
  const std::string metin = text::left(text::trim(deger.text_or_empty()), TARIH_UZUNLUGU);
  if (metin.empty()) return {};
  for (const std::string_view bicim : TARIH_BICIMLERI) {
    if (const auto gun = Date::parse(metin, bicim)) return gun->iso();
  }
  throw InvalidValue("{} anlaşılamadı: {}", ad, deger.to_text());
}

std::string para(const Cell& deger, std::string_view varsayilan) {
  const std::string kod = deger.truthy() ? text::upper(text::trim(deger.to_text())) : "";
  for (const auto& [yazim, dogrusu] : PARA_YAZIMLARI) {
    if (kod == yazim) return std::string(dogrusu);
  }
  // A code that the table lacks is returned as typed, apart from the capitals and the trimmed
  // blanks.
  return kod.empty() ? std::string(varsayilan) : kod;
}

Bugun::Bugun() : gun_(clock::today()) {}

Bugun::Bugun(std::string_view metin)
    : gun_(metin.empty() ? clock::today() : Date::from_iso(text::left(metin, TARIH_UZUNLUGU))) {}

std::string proje_kimligi(std::string_view objekt_id, std::string_view dosya_govdesi) {
  return text::trim(objekt_id.empty() ? dosya_govdesi : objekt_id);
}

void to_json(Json& cikti, const Proje& proje) { cikti = {{"id", proje.id}, {"rev", proje.rev}, {"ad", proje.ad}}; }

Proje proje_oku(const Json& kayit) {
  // The values are matched to the members of `Proje` by position, so their order here must follow
  // the struct.
  return {json::text_or_empty(kayit, "id"), json::text_or_empty(kayit, "rev"), json::text_or_empty(kayit, "ad")};
}

std::string proje_metni(const Proje& proje) {
  // The word "rev" is added only when there is a revision. Without one the text is "P1 Frame".
  return text::join_non_empty({proje.id, proje.rev.empty() ? "" : "rev " + proje.rev, proje.ad}, " ");
}

}  // namespace morvel::tedarik
