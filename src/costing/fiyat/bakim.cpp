// Upkeep of the price list: rows proposed for a new parts list, and the prices that the user typed.
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "costing/fiyat/liste.h"
#include "costing/fiyat/satir.h"
#include "model/kalite/kalite.h"

namespace morvel::fiyat {
namespace {

using malzeme::Malzeme;

Json kopya(std::span<const Json> satirlar) { return Json::array_t(satirlar.begin(), satirlar.end()); }

Json duz_satir(const Malzeme& m, const Json& kalinlik, double fiyat_kg) {
  return {{"tur", m.tur}, {"kalite", m.kalite}, {"kalinlik", kalinlik}, {"fiyat_kg", fiyat_kg}};
}

// Proposals

/// Type, grade (as `kalite::kalite_kimligi`, so that one grade written two ways is covered once) and thickness. Without
/// a thickness it covers every material of that type and grade.
using Kapsam = std::tuple<std::string, std::string, std::optional<double>>;

/// No value for a row that names no material exactly.
std::optional<Kapsam> kapsami(const Json& satir) {
  const Json& tur = json::get(satir, "tur");
  const Json& kalite = json::get(satir, "kalite");
  const Json& kalinlik = json::get(satir, "kalinlik");
  if (!tur.is_string() || !kalite.is_string() || !(kalinlik.is_null() || kalinlik.is_number())) return std::nullopt;
  return Kapsam{json::as_text(tur), kalite::kalite_kimligi(json::as_text(kalite)), json::try_real(kalinlik)};
}

Json hammadde_onerisi(const Bom& bom, const analiz::HammaddeAnalizi& ha, const Json& fiyatlar) {
  Json satirlar = kopya(hammadde_satirlari(fiyatlar));
  OrderedSet<Kapsam> kapsananlar;
  for (const Json& satir : satirlar) {
    if (const auto kapsam = kapsami(satir)) kapsananlar.insert(*kapsam);
  }
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->sinif != HAMMADDE) continue;
    const Malzeme& m = ha.malzemesi(*kalem);
    const std::string kimlik = kalite::kalite_kimligi(m.kalite);
    if (!kapsananlar.contains({m.tur, kimlik, std::nullopt}) && kapsananlar.insert({m.tur, kimlik, m.kalinlik})) {
      satirlar.push_back(duz_satir(m, json::or_null(m.kalinlik), 0));
    }
  }
  return satirlar;
}

Json satinalma_onerisi(const Bom& bom, const Json& fiyatlar) {
  Json satirlar = kopya(json::if_present(fiyatlar, "satinalma").list());
  const satinalma::FiyatDizini dizin(fiyatlar);
  for (const SatinalmaGrubu& grup : satinalma_gruplari(bom)) {
    const Kalem& kalem = *grup.kalemler.front();
    if (!dizin.fiyat_kaydi(kalem).empty()) continue;
    satirlar.push_back({{"objekt_id", kalem.objekt_id},
                        {"ad", kalem.ad},
                        {"fiyat_adet", 0.0},
                        {"tedarikci", ""},
                        {"teslim_gun", nullptr}});
  }
  return satirlar;
}

// Typed prices

/// One line of the quotation window.
struct Girdi {
  Malzeme m;
  Json kalinlik;  ///< As it was typed, which is how a new row stores it.
  std::optional<double> fiyat_kg;
  std::optional<double> fiyat_m;
};

std::optional<double> yazilan_fiyat(const Json& satir, std::string_view anahtar) {
  const std::string metin = json::if_not_null(satir, anahtar).text_or("");
  if (text::is_blank(metin)) return std::nullopt;
  const auto fiyat = num::parse_finite(text::replace(metin, ",", "."));
  if (!fiyat) throw InvalidValue("Fiyat sayı olarak okunamadı: {}", text::quoted(metin));
  return fiyat;
}

Girdi girdi_oku(const Json& satir) {
  Girdi girdi{.m = {.tur = json::if_truthy(satir, "tur").text_or(""),
                    .kesit = json::if_truthy(satir, "kesit").text_or(""),
                    .kalite = json::if_truthy(satir, "kalite").text_or("")},
              .kalinlik = nullptr,
              .fiyat_kg = yazilan_fiyat(satir, "fiyat_kg"),
              .fiyat_m = yazilan_fiyat(satir, "fiyat_m")};
  if (!kalinliksiz(satir)) {
    girdi.kalinlik = json::get(satir, "kalinlik");
    // One that is no number is still a thickness, and equals no other.
    girdi.m.kalinlik = json::try_real(girdi.kalinlik).value_or(std::numeric_limits<double>::quiet_NaN());
  }
  return girdi;
}

bool ayni_kalite(const Json& satir, const Malzeme& m) {
  return m.kalite.empty() ? kalitesiz(satir) : kalitesi(satir, m.kalite);
}

void profil_fiyatini_yaz(Json& satirlar, const Girdi& girdi, const Json& onceki) {
  const Malzeme& m = girdi.m;
  const bool degisti = (girdi.fiyat_kg && *girdi.fiyat_kg != hammadde_fiyat(onceki, m).fiyat) ||
                       (girdi.fiyat_m && *girdi.fiyat_m != hammadde_fiyat_m(onceki, m).fiyat);
  if (!degisti) return;

  Json* hedef = order::first_where(
      satirlar, [&](const Json& satir) { return ayni_kalite(satir, m) && kesit_satiri_mi(satir, m); });
  if (!hedef) {
    hedef = &satirlar.emplace_back(Json{{"tur", m.tur},
                                        {"kalite", m.kalite},
                                        {"kalinlik", nullptr},
                                        {"kesit", m.kesit},
                                        {"fiyat_kg", 0.0},
                                        {"fiyat_m", 0.0}});
  }
  if (girdi.fiyat_kg) (*hedef)["fiyat_kg"] = *girdi.fiyat_kg;
  if (girdi.fiyat_m) (*hedef)["fiyat_m"] = *girdi.fiyat_m;
}

/// Whether a plain row is the material's own, and not a more general one that it only falls back on.
bool kendi_satiri_mi(const Json& satir, const Malzeme& m) {
  if (!duz_satiri_mi(satir, m)) return false;
  if (!m.kalinlik) return kalitesi(satir, m.kalite) && kalinliksiz(satir);
  return ayni_kalite(satir, m) && kalinlik_esit(json::get(satir, "kalinlik"), m.kalinlik);
}

void kilo_fiyatini_yaz(Json& satirlar, const Girdi& girdi, const Json& onceki) {
  const Malzeme& m = girdi.m;
  if (!girdi.fiyat_kg || *girdi.fiyat_kg == hammadde_fiyat(onceki, m).fiyat) return;

  Json* hedef = order::first_where(satirlar, [&](const Json& satir) { return kendi_satiri_mi(satir, m); });
  if (!hedef) {
    satirlar.push_back(duz_satir(m, girdi.kalinlik, *girdi.fiyat_kg));
    return;
  }
  // The lookup never reads a row with a thickness whose grade is missing; one that names the grade keeps its spelling.
  if (!json::get(*hedef, "kalite").is_string()) (*hedef)["kalite"] = m.kalite;
  (*hedef)["fiyat_kg"] = *girdi.fiyat_kg;
}

}  // namespace

Json fiyat_listesi_onerisi(const Bom& bom, const analiz::HammaddeAnalizi& ha, const Json& fiyatlar) {
  return {{"hammadde", hammadde_onerisi(bom, ha, fiyatlar)}, {"satinalma", satinalma_onerisi(bom, fiyatlar)}};
}

Json fiyat_uygula(const Json& fiyatlar, const Json& satirlar) {
  Json hammadde = kopya(hammadde_satirlari(fiyatlar));
  for (const Json& satir : json::as_list(satirlar)) {
    const Girdi girdi = girdi_oku(json::as_object(satir));
    if (profil_mi(girdi.m)) {
      profil_fiyatini_yaz(hammadde, girdi, fiyatlar);
    } else {
      kilo_fiyatini_yaz(hammadde, girdi, fiyatlar);
    }
  }
  Json sonuc = fiyatlar;
  sonuc["hammadde"] = std::move(hammadde);
  return sonuc;
}

}  // namespace morvel::fiyat
