// The sources that have no headers to recognise a customer by: native CAD files and drawing packages.
#include <nlohmann/json.hpp>

#include "host/oku/okuyucu.h"
#include "okuyucu/drawpack/drawpack.h"
#include "okuyucu/nativecad/nativecad.h"

namespace morvel::oku {
namespace {

Okuma profilli(OkumaSonucu sonuc, const Istek& istek) {
  return {istek.profil ? istek.profil : profil::profil_bul("genel"), std::move(sonuc.kalemler), std::move(sonuc.notlar),
          std::move(sonuc.uyarilar)};
}

}  // namespace

Okuma cad_dosyasi_oku(const Istek& istek) { return profilli(nativecad::nativecad_oku(istek.yol), istek); }

bool cizim_paketi_mi(const Istek& istek) { return !istek.profil && drawpack::paket_mi(istek.yol); }

Okuma cizim_paketi_oku(const Istek& istek) {
  return profilli(drawpack::paket_oku(istek.yol, istek.hammadde_ayari(*profil::profil_bul("genel"))), istek);
}

}  // namespace morvel::oku
