// Hands out file names and saves drawings under them.
#include "cutting/cutdoc/dosyalar.h"

#include <algorithm>

#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/text.h"
#include "cutting/cutdoc/cutdoc.h"

namespace morvel::cutdoc {

std::string DosyaAdlari::ayir(const std::string& ad) {
  const std::size_t uzanti = std::min(ad.rfind('.'), ad.size());
  std::string aday = ad;
  for (int sira = 2; !ayrilanlar_.insert(text::casefold(aday)).second; ++sira) {
    aday = os::fit_name(fmt::format("{}_{}", ad.substr(0, uzanti), sira), ad.substr(uzanti));
  }
  return aday;
}

std::vector<std::optional<std::string>> kesim_dosyalari(std::span<const GrupSonucu> sonuclar, std::string_view kok_ad) {
  DosyaAdlari adlar;
  std::vector<std::optional<std::string>> dosyalar;
  for (const GrupSonucu& grup : sonuclar) {
    auto& dosya = dosyalar.emplace_back();
    if (grup.levhalar.empty() && grup.sigmayan.empty() && grup.dxfsiz_adlar.empty()) continue;
    dosya = adlar.ayir(kesim_dosyasi(kok_ad, grup.kalinlik, grup.kalite));
  }
  return dosyalar;
}

std::string birlesik_dosyasi(std::string_view kok_ad) { return os::fit_name(dosya_koku(kok_ad), "_Kesim_Listesi.dxf"); }

fs::path kaydet(dxffile::Document& doc, const fs::path& klasor, std::string_view ad) {
  const fs::path yol = klasor / os::to_path(ad);
  sigdir(doc);
  dxffile::save(doc, yol);
  return yol;
}

}  // namespace morvel::cutdoc
