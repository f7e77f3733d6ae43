// Placing the jointed components for a motion state without building any geometry: fast enough to animate.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cad/kernel/kovexcore/model/kayitlar.h"
#include "cad/kernel/kovexcore/model/montaj_kayitlari.h"

namespace morvel::kovexcore {

struct YerlesimAyari {
  std::optional<Json> hareket;           ///< Joint values in place of the model's "hareket".
  KimlikTablosu<YerlesimListesi> taban;  ///< Where a build put the components, in place of their "m".
  std::optional<std::string> konfig;     ///< In place of the model's "aktifKonfig".
};

struct YerlesimSonucu {
  KimlikTablosu<YerlesimListesi> yerlesim;  ///< Only of the components that a joint placed.
  MafsalDegerleri mafsal;
  std::vector<KurHatasi> hatalar;  ///< Those of the joint values, then those of components that could not be placed.

  bool ok() const { return hatalar.empty(); }
};

/// Applies the model's variables and places its components in order, each following its parent's motion.
/// Throws for a component whose own "m" is needed and is no placement.
YerlesimSonucu yerlesim_coz(const Json& model, const YerlesimAyari& ayar = {});

}  // namespace morvel::kovexcore
