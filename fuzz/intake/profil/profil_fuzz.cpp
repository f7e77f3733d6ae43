// A hostile customer profile document: loaded from a folder as the engine loads the user's own, then asked about
// the cells and names that a parts list brings.
#include <cstdint>
#include <string>
#include <vector>

#include "base/cell.h"
#include "base/error.h"
#include "base/json.h"
#include "base/os/files.h"
#include "intake/profil/profil.h"
#include "support/fuzz/fuzz.h"

namespace {

using namespace morvel;

void sor(const profil::Profil& profil) {
  const std::vector<Cell> hucreler = {Cell("..2"), Cell("3"), Cell(3.0), Cell(-1), Cell("  stk "), Cell(), Cell("ß")};
  for (const Cell& hucre : hucreler) {
    (void)profil.seviye(hucre);
    (void)profil.birim(hucre);
    (void)profil::sayi(hucre, "de");
    (void)profil::sayi(hucre, "en");
  }
  for (const char* ad : {"", "SAC 2 mm DIN 933", "Kaynaklı Grup", "Blech 1.250x2,5"}) {
    (void)profil.kategori_sinifi(ad);
    (void)profil.hammadde_kesimi_mi(ad, "S235JR");
    (void)profil.satinalma_mi(ad, "vz.");
    (void)profil.montaj_mi(ad);
    (void)profil::olcu_sayisi(ad);
  }
  for (const auto& kural : profil.hammadde_turetme) {
    try {
      (void)*kural;
    } catch (const Error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dosya = test::fuzz_file(test::fuzz_bytes(data, size), "musteri.json");
  try {
    for (const profil::ProfilPtr& profil : profil::profilleri_yukle(dosya.parent_path(), false)) sor(*profil);
  } catch (const Error&) {
  }
  return 0;
}
