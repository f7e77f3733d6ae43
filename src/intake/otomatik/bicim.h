// Detectors for how a list writes levels and numbers, and for its root. Internal to the library.
#pragma once

#include "intake/otomatik/baslik.h"

namespace morvel::otomatik {

using Ornekler = std::vector<std::string>;

struct SeviyeBicimi {
  SeviyeYazimi yazim = SeviyeYazimi::sayisal;
  int girinti_adim = 1;
  int kok_seviyesi = 0;

  bool operator==(const SeviyeBicimi&) const = default;
};

/// From the cells of the level column or, when those do not tell, from the indentation of the part numbers.
SeviyeBicimi seviye_bicimi(Ornekler seviyeler, const Ornekler& numaralar);

/// "de" when more samples have a decimal comma than a decimal point, else "en".
std::string sayi_bicimi(const Ornekler& ornekler);

/// The root's fields from labelled cells in the rows above the header. A value stands beside or below its label.
MetinEslemi kok_bul(MetinSatirlari ust_satirlar);

}  // namespace morvel::otomatik
