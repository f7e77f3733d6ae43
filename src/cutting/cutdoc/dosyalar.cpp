// Hands out file names and saves drawings under them.
#include "cutting/cutdoc/dosyalar.h"

#include <algorithm>

#include "base/error.h"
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

namespace {

/// Measures what was drawn into the drawing since the file's box was measured, and opens it on all that the file
/// draws, as `sigdir` does on a whole drawing: where a text cannot be measured, the view stays, then and after.
void olcup_sigdir(KaydedilenDosya& dosya, dxffile::Document& doc) {
  if (!dosya.olculdu) return;
  std::optional<Box2> yeni;
  try {
    yeni = dxffile::bounding_box(doc);
  } catch (const Error&) {
    dosya.olculdu = false;
    return;
  }
  if (yeni) {
    Box2 kutu = dosya.kapsam.value_or(Box2{});
    kutu.add(*yeni);
    dosya.kapsam = kutu;
  }
  if (dosya.kapsam) sigdir(doc, *dosya.kapsam);
}

}  // namespace

KaydedilenDosya kaydet_ve_birak(dxffile::Document& doc, const fs::path& klasor, std::string_view ad) {
  KaydedilenDosya dosya{.olculdu = true};
  olcup_sigdir(dosya, doc);
  dosya.cizim = dxffile::save_and_let_go(doc, klasor / os::to_path(ad));
  return dosya;
}

fs::path yeniden_kaydet(KaydedilenDosya& dosya) {
  olcup_sigdir(dosya, dosya.cizim.document);
  dxffile::save_again(dosya.cizim);
  return dosya.cizim.file;
}

}  // namespace morvel::cutdoc
