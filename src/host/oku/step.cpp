// A STEP file as a parts list: the reading of its parts (stepparca) wired to the profile it is read with and to the
// job's settings, by which the analysis weighs and unfolds what it reads.
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "host/oku/okuyucu.h"
#include "okuyucu/stepparca/stepparca.h"

namespace morvel::oku {

Okuma step_dosyasi_oku(const Istek& istek) {
  const profil::ProfilPtr profil = istek.profil ? istek.profil : profil::profil_bul("genel");
  OkumaSonucu okuma = stepparca::parcalari_oku(
      istek.yol, {.profil = profil.get(), .hammadde_ayari = istek.hammadde_ayari(*profil), .bukum_k = istek.bukum_k()});
  return {.profil = profil,
          .kalemler = std::move(okuma.kalemler),
          .notlar = std::move(okuma.notlar),
          .uyarilar = std::move(okuma.uyarilar)};
}

}  // namespace morvel::oku
