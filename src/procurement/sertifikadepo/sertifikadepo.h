// The record of a material certificate, and the register that holds them. Deliveries only need to find a certificate;
// checking, editing and linking one is in the library sertifika.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace morvel::sertifikadepo {

/// The elements of the ladle analysis.
inline constexpr std::array<std::string_view, 5> KIMYA = {"C", "Mn", "Si", "P", "S"};
/// Yield strength, tensile strength and elongation.
inline constexpr std::array<std::string_view, 3> MEKANIK = {"akma", "cekme", "uzama"};

/// An inspection document after EN 10204.
struct SertifikaKaydi {
  std::string id = {};
  std::string no = {};   ///< As printed on the document.
  std::string tur = {};  ///< The type code, such as "3.1".
  std::string uretici = {};
  std::string tedarikci_id = {};
  std::string tedarikci = {};
  std::string kalite = {};
  std::string kalinlik = {};  ///< A thickness or a section.
  std::string dokum = {};     ///< The heat number.
  std::string parti = {};     ///< The batch number.
  std::string tarih = {};     ///< An ISO date, or empty.
  std::optional<double> miktar = {};
  std::string birim = "kg";
  std::string not_ = {};
  /// In the order of KIMYA and MEKANIK. They are only shown, and have no unit.
  std::array<std::optional<double>, KIMYA.size()> kimya = {};
  std::array<std::optional<double>, MEKANIK.size()> mekanik = {};
  std::string dosya = {};     ///< Our copy of the document, relative to the data directory; empty without one.
  std::string dosya_ad = {};  ///< The name of the file that the user attached.

  bool operator==(const SertifikaKaydi&) const = default;
};

void to_json(Json& cikti, const SertifikaKaydi& kayit);

/// The register's file, sertifikalar.json.
std::filesystem::path dosya();

/// All certificates in the order in which they were first saved.
std::vector<SertifikaKaydi> liste();
/// Replaces the register.
void yaz(std::span<const SertifikaKaydi> kayitlar);
/// The first certificate with exactly this id.
std::optional<SertifikaKaydi> bul(std::string_view sid);

/// For every place that links a certificate: throws InvalidValue unless `sid` is empty or in the register.
void baglanti_denetle(std::string_view sid);

}  // namespace morvel::sertifikadepo
