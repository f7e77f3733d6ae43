// Fills in what the intake would have worked out.
#include "support/urun/urun.h"

#include <utility>

namespace morvel::test {

// The root has no parent to multiply by, so its own quantity also serves as its effective one, and
// every quantity further down scales from it.
UrunAgaci::UrunAgaci(double kok_adedi) {
  bom.kok = &bom.ekle(
      {.objekt_id = "K", .ad = "Ürün", .miktar = kok_adedi, .birim = "PC", .etkin_miktar = kok_adedi, .sinif = MONTAJ});
}

Kalem& UrunAgaci::sac(Kalem& ust, Kalem kalem, std::string malzeme, double m2, std::optional<double> kg_m2) {
  Kalem& yeni = parca(ust, std::move(kalem));
  hammadde(yeni, {.objekt_id = "H", .ad = std::move(malzeme), .miktar = m2, .birim = "M2", .net_kg = kg_m2});
  return yeni;
}

// The length comes in millimetres and is stored in metres: 1500 gives 1.5 M for one part.
Kalem& UrunAgaci::cubuk(Kalem& ust, Kalem kalem, std::string malzeme, double boy_mm, std::optional<double> kg_m) {
  Kalem& yeni = parca(ust, std::move(kalem));
  hammadde(yeni, {.objekt_id = "H", .ad = std::move(malzeme), .miktar = boy_mm / 1000, .birim = "M", .net_kg = kg_m});
  return yeni;
}

// The position is taken from the number of children before the item joins them, so siblings count
// from 1. Effective quantities multiply down the tree: 5 parts in an assembly needed twice give
// 10. Changing `miktar` on the returned item does not update them.
Kalem& UrunAgaci::ekle(Kalem& ust, Kalem kalem, const char* sinif) {
  kalem.pos = std::to_string(ust.cocuklar.size() + 1);
  kalem.sinif = sinif;
  kalem.etkin_miktar = kalem.miktar * ust.etkin_miktar;
  if (kalem.birim.empty()) kalem.birim = "PC";
  return bom.ekle(ust, std::move(kalem));
}

}  // namespace morvel::test
