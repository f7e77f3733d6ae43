// The drawing settings from JSON.
#include "cad/drawing/kovexdraft/compose/ayar.h"

#include "base/order.h"

namespace morvel::kovexdraft {

ResimAyari ayar_oku(const Json& ayar) {
  const Json& kagit_adi = json::get(ayar, "kagit");
  const KagitBoyu* kagit = order::first_where(KAGIT, [&](const KagitBoyu& boy) { return kagit_adi == boy.ad; });
  // Compares with false itself, so a missing value, null or even 0 leaves the feature on. "kesit"
  // is read by another rule, as it is off by default.
  const auto acik = [&](std::string_view anahtar) { return json::get(ayar, anahtar) != Json(false); };
  const auto metin = [&](std::string_view anahtar) { return json::if_truthy(ayar, anahtar).text_or(""); };
  // Source of the fallbacks for paper and section depth, which keeps them in step with the struct.
  // The sheet's number and count are not read here and stay at 1, for the caller to set.
  const ResimAyari varsayilan;
  return {.kagit = kagit ? kagit->kagit : varsayilan.kagit,
          .dil = json::get(ayar, "dil") == "en" ? Dil::en : Dil::tr,
          .gizli = acik("gizli"),
          .otomatik = acik("otomatik"),
          .kesit = json::flag(ayar, "kesit"),
          .kesit_oran = json::try_real(json::get(ayar, "kesit_oran")).value_or(varsayilan.kesit_oran),
          .sagalt = json::get(ayar, "sagalt") == "acinim" ? SagAlt::acinim : SagAlt::izo,
          .balon = acik("balon"),
          .malzeme = metin("malzeme"),
          .boya = metin("boya"),
          .cizen = metin("cizen")};
}

}  // namespace morvel::kovexdraft
