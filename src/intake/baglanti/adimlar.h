// The steps of the fastener parser. Internal to the library.
#pragma once

#include "intake/baglanti/baglanti.h"

namespace morvel::baglanti {

struct TurTip {
  std::string tur;
  std::string tip;
};

/// By the general rules, then the profile's; failing both, DIGER with the words before the standard as sub-type.
TurTip tur_tip(std::string_view ad, const profil::Profil& profil);

/// The size in a free-form description: "M12x40", "ø8,4mm" or "8,4x16x1,6"; empty when there is none.
std::string olcu_bul(std::string_view ad);

struct DisCapBoy {
  std::string dis = {};
  std::optional<double> cap = {};
  std::optional<double> boy = {};
};

/// The thread, diameter and length that a size stands for on a fastener of the kind `tur`.
DisCapBoy dis_cap_boy(std::string_view olcu, std::string_view standart, std::string_view tur,
                      const profil::Profil& profil);

}  // namespace morvel::baglanti
