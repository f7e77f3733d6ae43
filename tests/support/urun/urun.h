// A classified item tree, put together by hand, for the tests of everything that comes after the intake.
#pragma once

#include <optional>
#include <string>

#include "model/kalem/kalem.h"

namespace morvel::test {

/// Each call adds an item below `ust`, with its position, class and effective quantity, and gives it back:
///
///     UrunAgaci urun;
///     Kalem& sase = urun.montaj(urun.kok(), {.objekt_id = "M1", .ad = "Şase", .miktar = 2});
///     urun.sac(sase, {.objekt_id = "P1", .miktar = 5, .ebat_mm = {{500, 1000}}}, "Sac 4 mm - S235JR", 0.45);
class UrunAgaci {
 public:
  /// The root is the assembly "K", named "Ürün".
  explicit UrunAgaci(double kok_adedi = 1);

  Kalem& kok() { return *bom.kok; }

  Kalem& montaj(Kalem& ust, Kalem kalem) { return ekle(ust, std::move(kalem), MONTAJ); }
  Kalem& parca(Kalem& ust, Kalem kalem) { return ekle(ust, std::move(kalem), URETIM); }
  Kalem& satinalma(Kalem& ust, Kalem kalem) { return ekle(ust, std::move(kalem), SATINALMA); }
  Kalem& hammadde(Kalem& ust, Kalem kalem) { return ekle(ust, std::move(kalem), HAMMADDE); }

  /// A made part with one sheet line, or one bar line, of this description. Gives the part.
  Kalem& sac(Kalem& ust, Kalem kalem, std::string malzeme, double m2, std::optional<double> kg_m2 = {});
  Kalem& cubuk(Kalem& ust, Kalem kalem, std::string malzeme, double boy_mm, std::optional<double> kg_m = {});

  Bom bom;

 private:
  Kalem& ekle(Kalem& ust, Kalem kalem, const char* sinif);
};

}  // namespace morvel::test
