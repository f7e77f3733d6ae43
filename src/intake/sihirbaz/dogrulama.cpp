// The trial read that lets the user judge a draft profile before saving it.
#include "base/number.h"
#include "base/text.h"
#include "intake/sihirbaz/sihirbaz.h"

namespace morvel::sihirbaz {
namespace {

// A draft profile is compiled and handed to the caller's reader, and the parts list that comes
// back is reduced to counts per level and class, the first rows and the first problems. An
// exception from the reader becomes a result holding its text, while a draft that does not compile
// throws to the caller.
constexpr std::size_t AZAMI_SORUN_SAYISI = 30;
constexpr int MIKTAR_BASAMAGI = 3;

OrnekSatir ornek_satir(const Kalem& kalem) {
  // Level 2 indents by eight spaces. A negative level is held at 0, as the unsigned cast would
  // make it a huge count.
  return {.ad = text::repeat("    ", static_cast<std::size_t>(std::max(kalem.seviye, 0))) + kalem.ad,
          .seviye = kalem.seviye,
          .objekt_id = kalem.objekt_id,
          .miktar = num::round(kalem.miktar, MIKTAR_BASAMAGI),
          .birim = kalem.birim,
          .net_kg = kalem.net_kg,
          .sinif = sinif_adi(kalem.sinif)};
}

Dogrulama ozetle(const Bom& bom, std::size_t satir) {
  const std::vector<const Kalem*> kalemler = bom.kalemler();
  Dogrulama ozet{.ok = true, .kalem = kalemler.size(), .uyari_sayisi = bom.uyarilar.size()};
  if (bom.kok) ozet.kok = {bom.kok->objekt_id, bom.kok->ad};
  for (const Kalem* kalem : kalemler) {
    ++ozet.seviyeler[kalem->seviye];
    ++ozet.siniflar[sinif_adi(kalem->sinif)];
    if (ozet.agac.size() < satir) ozet.agac.push_back(ornek_satir(*kalem));
  }
  for (const Uyari& uyari : bom.uyarilar) {
    // Only the warnings kept count towards this limit.
    if (ozet.sorunlar.size() == AZAMI_SORUN_SAYISI) break;
    if (text::is_one_of(uyari.tur, {"OKUMA", "YAPI", "BIRIM", "KAYNAK"})) ozet.sorunlar.push_back(uyari);
  }
  return ozet;
}

}  // namespace

Dogrulama dogrula(const std::filesystem::path& yol, const Json& profil_veri, const Okuyucu& oku, std::size_t satir) {
  const auto taslak = std::make_shared<const profil::Profil>(profil_veri);
  Bom bom;
  try {
    bom = oku(yol, taslak, /*capraz=*/false);
  } catch (const std::exception& hata) {
    return {.hata = hata.what()};
  }
  return ozetle(bom, satir);
}

}  // namespace morvel::sihirbaz
