// The price list, the stock and the customer profiles that the user has made.
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "base/text.h"
#include "services/depo/depo.h"

namespace morvel::depo {
namespace {

// Stores the price list, the stock and one file per customer profile under the data folder. Prices
// and stock are read over tables of empty lists, so a list that the file lacks comes back empty.
// Profiles are saved under a name that guvenli_ad has cleaned, and deleted by the name as given.
fs::path profil_dosyasi(std::string_view ad) {
  return kullanici_profil_dizini() / os::to_path(std::string(ad) + ".json");
}

// Makes a name fit for a file: " Yeni Profil/2 " becomes "yeni_profil_2".
std::string guvenli_ad(std::string_view ad) {
  std::u32string harfler = text::code_points(text::lower(text::trim(ad)));
  for (char32_t& harf : harfler) {
    if (!text::is_alnum(harf) && harf != '-') harf = '_';
  }
  return text::to_utf8(harfler);
}

}  // namespace

const Json& VARSAYILAN_FIYATLAR() {
  static const Json tablo = {{"hammadde", Json::array()}, {"satinalma", Json::array()}};
  return tablo;
}

fs::path fiyat_dosyasi() { return veri_dizini() / "fiyatlar.json"; }

Json fiyatlar_yukle() { return oku_json(fiyat_dosyasi(), VARSAYILAN_FIYATLAR()); }

Json fiyatlar_kaydet(const Json& fiyatlar) {
  yaz_json(fiyat_dosyasi(), json::as_object(fiyatlar));
  return fiyatlar;
}

fs::path stok_dosyasi() { return veri_dizini() / "stok.json"; }

const Json& VARSAYILAN_STOK() {
  static const Json tablo = {{"levhalar", Json::array()}, {"cubuklar", Json::array()}};
  return tablo;
}

Json stok_yukle() { return oku_json(stok_dosyasi(), VARSAYILAN_STOK()); }

Json stok_kaydet(const Json& stok) {
  yaz_json(stok_dosyasi(), json::as_object(stok));
  return stok;
}

fs::path kullanici_profil_dizini() { return veri_dizini() / "profiller"; }

fs::path profil_kaydet(Json& profil) {
  const std::string ad = guvenli_ad(json::as_text(json::at(profil, "ad")));
  // Tested after trimming, so a name of blanks alone is refused too.
  if (ad.empty()) throw InvalidValue("Profil adı boş olamaz");
  // The caller's profile is changed as well, so that the name inside the file matches the file's
  // own.
  profil["ad"] = ad;
  const fs::path yol = profil_dosyasi(ad);
  yaz_json(yol, profil);
  return yol;
}

bool profil_sil(std::string_view ad) {
  // A separator or a drive would lead out of the folder, and a NUL would cut off the suffix.
  if (ad.find_first_of("/\\:") != ad.npos || ad.find('\0') != ad.npos) return false;
  const fs::path yol = profil_dosyasi(ad);
  return os::exists(yol) && os::remove(yol);
}

}  // namespace morvel::depo
