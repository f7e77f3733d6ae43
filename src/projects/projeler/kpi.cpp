// The key figures of an analysis, found in its report sheets by the labels of their rows in either language.
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "projects/projeler/projeler.h"

namespace morvel::projeler {
namespace {

/// The value cell of a quotation row.
constexpr std::size_t TEKLIF_DEGER_SUTUNU = 4;

const Sayfa* sayfa_bul(std::span<const Sayfa> sayfalar, std::string_view tr, std::string_view en) {
  return sayfa::bul(sayfalar, {tr, en});
}

/// The second cell of each row by its first, which a later row of the same label replaces.
OrderedMap<std::string, Cell> etiketler(std::span<const Sayfa> sayfalar, std::string_view tr, std::string_view en) {
  OrderedMap<std::string, Cell> harita;
  const Sayfa* sayfa = sayfa_bul(sayfalar, tr, en);
  if (!sayfa) return harita;
  for (const Row& satir : sayfa->satirlar) {
    if (satir.size() >= 2) harita.set(satir[0].text_or_empty(), satir[1]);
  }
  return harita;
}

/// The Turkish label wins wherever it stands.
std::optional<double> bul(const OrderedMap<std::string, Cell>& harita, std::string_view tr, std::string_view en) {
  for (const std::string_view onek : {tr, en}) {
    for (const auto& [etiket, deger] : harita) {
      if (etiket.starts_with(onek)) return sayi(deger);
    }
  }
  return std::nullopt;
}

/// Labels are upper-cased without Turkish rules, so "Teklif fiyatı / adet" does not read as "TEKLİF FİYATI".
std::optional<double> teklif_satiri(const Sayfa* sayfa, std::string_view onek) {
  if (!sayfa) return std::nullopt;
  for (const Row& satir : sayfa->satirlar) {
    if (satir.empty() || !text::upper(satir[0].text_or_empty()).starts_with(onek)) continue;
    if (satir.size() <= TEKLIF_DEGER_SUTUNU)
      throw InvalidValue("'{}' satırında değer sütunu yok", satir[0].text_or_empty());
    return sayi(satir[TEKLIF_DEGER_SUTUNU]);
  }
  return std::nullopt;
}

std::optional<double> teklif_degeri(const Sayfa* sayfa, std::string_view tr, std::string_view en) {
  const std::optional<double> deger = teklif_satiri(sayfa, tr);
  return deger && *deger != 0 ? deger : teklif_satiri(sayfa, en);
}

}  // namespace

std::optional<double> sayi(const Cell& deger) {
  if (deger.is_number()) return deger.number();
  const std::string* metin = deger.if_text();
  return metin ? num::parse_real(*metin) : std::nullopt;
}

ProjeKpi kpi_cikar(std::span<const Sayfa> sayfalar) {
  const auto ozet = etiketler(sayfalar, "Özet", "Summary");
  const auto maliyet = etiketler(sayfalar, "Maliyet", "Cost");
  const Sayfa* teklif = sayfa_bul(sayfalar, "Teklif", "Quotation");
  return {.net_kg = bul(ozet, "Kök net ağırlık", "Root net weight"),
          .ham_kg = bul(ozet, "Hammadde + satınalma", "Raw material + purchased"),
          .uretim_kg = bul(maliyet, "Üretim ağırlığı", "Production weight"),
          .adam_gun = bul(maliyet, "Gereken adam-gün", "Required man-days"),
          .teklif = teklif_degeri(teklif, "TEKLİF FİYATI", "QUOTATION PRICE"),
          .maliyet = teklif_degeri(teklif, "TOPLAM MALİYET", "TOTAL COST")};
}

}  // namespace morvel::projeler
