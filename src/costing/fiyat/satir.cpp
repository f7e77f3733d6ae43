// The tests on one row of the price list.
#include "costing/fiyat/satir.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "model/kalite/kalite.h"

namespace morvel::fiyat {
namespace {

constexpr double kKalinlikToleransiMm = 1e-6;

/// Empty for a plain row.
std::string_view kesiti(const Json& satir) {
  // A missing, null or numeric section reads as empty, which makes the row a plain one. The view
  // points into the row and must not outlive it.
  const Json& kesit = json::get(satir, "kesit");
  return kesit.is_string() ? std::string_view(json::as_text(kesit)) : std::string_view();
}

}  // namespace

std::span<const Json> hammadde_satirlari(const Json& fiyatlar) {
  const auto satirlar = json::if_present(json::as_object(fiyatlar), "hammadde").list();
  // Checks every row before one is matched, so a malformed last row throws even if the first would
  // have fitted. The span returned points into `fiyatlar`.
  for (const Json& satir : satirlar) json::as_object(satir);
  return satirlar;
}

bool metni(const Json& satir, std::string_view anahtar, std::string_view metin) {
  const Json& deger = json::get(satir, anahtar);
  return deger.is_string() && json::as_text(deger) == metin;
}

bool kalitesi(const Json& satir, std::string_view kalite) {
  const Json& deger = json::get(satir, "kalite");
  return deger.is_string() && kalite::ayni_kalite(json::as_text(deger), kalite);
}

bool kalinliksiz(const Json& satir) { return json::get(satir, "kalinlik").is_null() || metni(satir, "kalinlik", ""); }

bool kalinlik_esit(const Json& satirdaki, std::optional<double> kalinlik) {
  if (!kalinlik) return false;
  const std::optional<double> okunan = json::try_real(satirdaki);
  // Thicknesses of 2 and 2.0000005 are equal. A NaN, which girdi_oku stores for a typed thickness
  // that is no number, fails the comparison and so matches no row.
  return okunan && std::abs(*okunan - *kalinlik) < kKalinlikToleransiMm;
}

bool duz_satiri_mi(const Json& satir, const malzeme::Malzeme& m) {
  return metni(satir, "tur", m.tur) && kesiti(satir).empty();
}

bool kesit_satiri_mi(const Json& satir, const malzeme::Malzeme& m) {
  // The type must match exactly, the section only after norm. The test for an empty section keeps
  // plain rows from matching a material without one.
  return metni(satir, "tur", m.tur) && !kesiti(satir).empty() && malzeme::norm(kesiti(satir)) == malzeme::norm(m.kesit);
}

}  // namespace morvel::fiyat
