// Checking a size field against its range.
#include "cad/kernel/kovexcore/frame/aralik.h"

#include <nlohmann/json.hpp>

namespace morvel::kovexcore {

// Reads an optional size and checks it against its field's limits; the fallback is returned
// without a range check.
double aralik(Deger deger, const OlcuAlani& alan, double varsayilan) {
  if (deger.ham().is_null() || deger == "") return varsayilan;
  const std::optional<double> sayi = json::try_real(deger.ham());
  if (!sayi) throw KovexHata("{} sayı olmalı", alan.ad);
  // For limits 0 and 100 with `alt_dahil` false, 0 is refused and 100 accepted.
  const bool icinde = (alan.alt_dahil ? *sayi >= alan.alt : *sayi > alan.alt) && *sayi <= alan.ust;
  if (!icinde) {
    throw KovexHata("{} {:g}{} ile {:g} arasında olmalı", alan.ad, alan.alt, alan.alt_dahil ? "" : " (hariç)",
                    alan.ust);
  }
  return *sayi;
}

}  // namespace morvel::kovexcore
