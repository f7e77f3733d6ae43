// The figures that follow from the analysis records.
#include "analysis/analiz/kayit.h"

#include <nlohmann/json.hpp>

#include "base/error.h"

namespace morvel::analiz {

std::optional<double> SacParca::brut_m2() const {
  if (!ebat) return std::nullopt;
  return ebat->alan_m2();
}

std::optional<double> SacParca::fire_orani() const {
  // A missing blank and one of zero area are treated alike, which also keeps the division below
  // from dividing by zero. With 0.75 m² net on a 1 m² blank the result is 0.25.
  const double brut = brut_m2().value_or(0);
  if (brut == 0 || net_m2 == 0) return std::nullopt;
  return 1 - net_m2 / brut;
}

std::optional<double> SacParca::hesap_kg() const {
  if (!kg_m2) return std::nullopt;
  return net_m2 * *kg_m2;
}

std::optional<double> SacParca::sapma() const {
  const double hesap = hesap_kg().value_or(0);
  const double bildirilen = parca->net_kg.value_or(0);
  if (hesap == 0 || bildirilen == 0) return std::nullopt;
  // 9 kg stated against 10 kg calculated gives -0.1.
  return bildirilen / hesap - 1;
}

std::optional<double> SacParca::brut_kg() const {
  const double brut = brut_m2().value_or(0);
  if (brut == 0) return std::nullopt;
  return brut * teorik_kg_m2;
}

HammaddeAnalizi::HammaddeAnalizi(const Json& ayar) : ayar_(std::make_shared<const Json>(ayar)) {}

std::span<const Json> levha_ebatlari_mm(const Json& ayar) {
  // Static because the returned span does not own its elements: a local default would be gone when
  // the caller reads it.
  static const Json kStandartEbatlar = json::parse("[[1500, 3000], [2000, 6000]]");
  const Json* ebatlar = json::find(ayar, "levha_ebatlari_mm");
  return json::as_list(ebatlar ? *ebatlar : kStandartEbatlar);
}

std::span<const Json> HammaddeAnalizi::levha_ebatlari_mm() const { return analiz::levha_ebatlari_mm(ayar()); }

const malzeme::Malzeme& HammaddeAnalizi::malzemesi(const Kalem& hammadde) const {
  // The lookup is by address, so a copy of an item with the same number is not found and ends in
  // the throw.
  if (const auto* malzeme = malzemeler.find(&hammadde)) return *malzeme;
  throw InvalidValue("Hammadde kalemi bu analizde yok: {} {}", hammadde.objekt_id, hammadde.ad);
}

}  // namespace morvel::analiz
