// Finds the price of a material in the price list, from the most specific row to the most general.
#include <nlohmann/json.hpp>
#include <vector>

#include "base/order.h"
#include "costing/fiyat/liste.h"
#include "costing/fiyat/satir.h"
#include "model/kalite/kalite.h"

namespace morvel::fiyat {
namespace {

using malzeme::Malzeme;

/// A row without a grade is the shop's steel price: it serves a steel of any kind, and a material without a grade,
/// but never a stainless, aluminium or copper grade, nor one of no family we know, which stay unpriced until their
/// own row is written.
bool kalitesiz_uyar(const Json& satir, const Malzeme& m) {
  return kalitesiz(satir) && kalite::kalite_bilgisi(m.kalite, std::nullopt, json::null()).celik();
}

/// One degree of matching, with the label that the quotation shows for it.
struct Kademe {
  const char* kaynak;
  bool (*uyar)(const Json& satir, const Malzeme& m);
};

constexpr Kademe kKesitKademeleri[] = {
    {"tür+kesit+kalite",
     [](const Json& satir, const Malzeme& m) { return !m.kalite.empty() && kalitesi(satir, m.kalite); }},
    {"tür+kesit", kalitesiz_uyar},
};

constexpr Kademe kDuzKademeler[] = {
    {"tür+kalite+kalınlık",
     [](const Json& satir, const Malzeme& m) {
       return kalitesi(satir, m.kalite) && kalinlik_esit(json::get(satir, "kalinlik"), m.kalinlik);
     }},
    {"tür+kalite", [](const Json& satir, const Malzeme& m) { return kalitesi(satir, m.kalite) && kalinliksiz(satir); }},
    {"tür", [](const Json& satir, const Malzeme& m) { return kalitesiz_uyar(satir, m) && kalinliksiz(satir); }},
};

/// The first positive price under `anahtar` among the section rows of a profile.
std::optional<BulunanFiyat> kesit_fiyati(std::span<const Json> satirlar, const Malzeme& m, std::string_view anahtar) {
  if (!profil_mi(m)) return std::nullopt;
  std::vector<const Json*> adaylar;
  for (const Json& satir : satirlar) {
    if (kesit_satiri_mi(satir, m)) adaylar.push_back(&satir);
  }
  for (const Kademe& kademe : kKesitKademeleri) {
    for (const Json* satir : adaylar) {
      if (!kademe.uyar(*satir, m)) continue;
      if (const double fiyat = fiyat_oku(*satir, anahtar); fiyat > 0) return BulunanFiyat{fiyat, kademe.kaynak};
    }
  }
  return std::nullopt;
}

}  // namespace

bool profil_mi(const Malzeme& m) { return m.tur != "Sac" && !m.kalinlik && !m.kesit.empty(); }

BulunanFiyat hammadde_fiyat(const Json& fiyatlar, const Malzeme& m) {
  const auto satirlar = hammadde_satirlari(fiyatlar);
  if (auto fiyat = kesit_fiyati(satirlar, m, "fiyat_kg")) return *std::move(fiyat);
  for (const Kademe& kademe : kDuzKademeler) {
    const Json* satir =
        order::first_where(satirlar, [&](const Json& aday) { return duz_satiri_mi(aday, m) && kademe.uyar(aday, m); });
    if (satir) return {fiyat_oku(*satir, "fiyat_kg"), kademe.kaynak};
  }
  return {};
}

BulunanFiyat hammadde_fiyat_m(const Json& fiyatlar, const Malzeme& m) {
  return kesit_fiyati(hammadde_satirlari(fiyatlar), m, "fiyat_m").value_or(BulunanFiyat{});
}

std::optional<double> satinalma_fiyat(const satinalma::FiyatDizini& fiyatlar, const Kalem& kalem) {
  const Json& kayit = fiyatlar.fiyat_kaydi(kalem);
  if (kayit.empty()) return std::nullopt;
  return fiyat_oku(kayit, "fiyat_adet");
}

}  // namespace morvel::fiyat
