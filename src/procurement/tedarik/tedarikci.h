// The register of the shop's suppliers and subcontractors.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "services/ceviri/dil.h"

namespace morvel::tedarik {

struct Kategori {
  std::string_view anahtar;
  ceviri::IkiDilli ad;
};

/// What a supplier can supply: four kinds of goods, which requirement lines have too, and four of subcontracted work.
inline constexpr std::array<Kategori, 8> KATEGORILER = {{
    {"sac", {"Sac / levha", "Sheet / plate"}},
    {"profil", {"Profil / boru", "Profile / tube"}},
    {"baglanti", {"Bağlantı elemanı", "Fasteners"}},
    {"satinalma", {"Satınalma parçası", "Purchased parts"}},
    {"fason_lazer", {"Fason: lazer / kesim", "Subcontract: laser / cutting"}},
    {"fason_bukum", {"Fason: büküm", "Subcontract: bending"}},
    {"fason_kaplama", {"Fason: kaplama / boya", "Subcontract: coating / paint"}},
    {"fason_diger", {"Fason: diğer", "Subcontract: other"}},
}};

struct TedarikciKaydi {
  std::string id = {};
  std::string ad = {};                        ///< Unique, whatever the letter case.
  std::vector<std::string> kategoriler = {};  ///< Keys of KATEGORILER.
  std::string kisi = {};                      ///< The contact person.
  std::string eposta = {};
  std::string telefon = {};
  std::string not_ = {};

  bool operator==(const TedarikciKaydi&) const = default;
};

void to_json(Json& cikti, const TedarikciKaydi& kayit);

/// All suppliers in the order in which they were first saved.
std::vector<TedarikciKaydi> tedarikci_liste();
std::optional<TedarikciKaydi> tedarikci_bul(std::string_view tid);

/// Adds the supplier, or replaces the one with its `id`; a missing field is empty and an unknown category is dropped.
/// Refuses a blank or taken name and a malformed e-mail address.
TedarikciKaydi tedarikci_kaydet(const Json& giris);
/// False when there is none. Requests, orders and certificates keep naming the id.
bool tedarikci_sil(std::string_view tid);

}  // namespace morvel::tedarik
