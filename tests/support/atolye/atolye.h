// A shop with two suppliers, and the report of a small project.
#pragma once

#include "procurement/tedarik/tedarik.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::tedarik {

inline const Proje PROJE{"P1", "B", "Şase"};
inline constexpr Date GUN{2025, 3, 10};

inline constexpr char RULMAN[] = "S:4711";
inline constexpr char LEVHA[] = "L:10|S235JR|1500x3000";
inline constexpr char BORU[] = "P:Boru|60x4|S235JR|6000";

inline Row alim_satiri(Cell kod, Cell ad, Cell adet, Cell kategori = "Rulman") {
  return {kod, "A", ad, kategori, "DIN 625", "Zn", adet, "", 0.1, 1.0, 2.5, 25.0, std::nullopt};
}

/// Ten bearings, a plate and four bars.
inline std::vector<IhtiyacKalemi> ornek_ihtiyac() {
  const std::vector<Sayfa> rapor = {
      {.ad = "Satınalma", .satirlar = {alim_satiri("4711", "=Rulman <6204>", 10.0)}},
      {.ad = "Nesting", .ek_satirlar = {{10.0, "S235JR", 1, "1500x3000", "standart"}}},
      {.ad = "Profil Nest", .ek_satirlar = {{"Boru", "60x4", "S235JR", "EN 10219", 6000, 4, 24.0, 5.0, 120.0, ""}}}};
  return ihtiyac_kalemleri(rapor);
}

class Atolye : public test::FreshData {
 protected:
  /// The bytes of every store.
  std::string depolar() const {
    std::string baytlar;
    for (const fs::path& dosya : os::list_files_below(data_dir.path())) baytlar += os::read_file(dosya);
    return baytlar;
  }

  const TedarikciKaydi a = tedarikci_kaydet({{"ad", "Ada Çelik"}});
  const TedarikciKaydi b = tedarikci_kaydet({{"ad", "Bor Metal"}});
};

/// Expects a refusal with that message, which leaves the stores byte for byte.
#define EXPECT_RET(cagri, mesaj)              \
  do {                                        \
    const std::string onceki = depolar();     \
    EXPECT_ERROR(cagri, InvalidValue, mesaj); \
    EXPECT_EQ(depolar(), onceki);             \
  } while (false)

}  // namespace morvel::tedarik
