// A STEP file as a parts list: the reading of its parts (stepparca) wired to the profile it is read with and to the
// shop's raw-material settings, by which the analysis weighs what it reads.
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "host/oku/okuyucu.h"
#include "okuyucu/stepparca/stepparca.h"
#include "services/depo/depo.h"

namespace morvel::oku {
namespace {

/// The raw-material settings that the analysis of this file will run with: the shop's over the profile's.
Json hammadde_ayari(const profil::Profil& profil) {
  Json ayar = json::if_present(profil.veri(), "hammadde_ayarlari").object();
  const Json dukkan = json::get(depo::ayarlar_yukle(), "hammadde_ayarlari");
  if (json::truthy(dukkan)) ayar.update(json::as_object(dukkan));
  return ayar;
}

}  // namespace

Okuma step_dosyasi_oku(const Istek& istek) {
  const profil::ProfilPtr profil = istek.profil ? istek.profil : profil::profil_bul("genel");
  OkumaSonucu okuma =
      stepparca::parcalari_oku(istek.yol, {.profil = profil.get(), .hammadde_ayari = hammadde_ayari(*profil)});
  return {.profil = profil,
          .kalemler = std::move(okuma.kalemler),
          .notlar = std::move(okuma.notlar),
          .uyarilar = std::move(okuma.uyarilar)};
}

}  // namespace morvel::oku
