// A STEP file from outside, prepared as a model is: every solid a body named after its product.
#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"

namespace morvel::kovexbridge {
namespace {

/// The part of the name before its first blank, "~" or "_"; the whole name when that part is empty.
std::string kok_numarasi(const std::string& ad) {
  std::size_t yer = 0;
  while (yer < ad.size()) {
    const std::size_t bas = yer;
    const char32_t harf = text::next_code_point(ad, yer);
    if (harf == U'~' || harf == U'_' || text::is_space(harf)) return bas == 0 ? ad : ad.substr(0, bas);
  }
  return ad;
}

}  // namespace

ModelBilgisi step_modeli(const std::filesystem::path& dosya) {
  const std::string ad = temiz_ad(os::to_text(dosya.stem()));
  return {.no = ad, .ad = ad, .kaynak = "STEP", .kok_no = kok_numarasi(ad)};
}

std::filesystem::path step_hazirla(const std::filesystem::path& dosya, const std::filesystem::path& klasor,
                                   std::string_view kalite) {
  const std::shared_ptr<const kovexcore::StepIcerigi> icerik = kovexcore::step_oku(dosya);
  kovexcore::YanSonuclar cikti;
  for (const kovexcore::AdliKati& parca : icerik->parcalar) {
    cikti.govdeler.push_back({.ic = parca.ad, .sekil = parca.kati, .ornek = parca.ornek});
  }
  return hazirla(step_modeli(dosya), icerik->sekil, cikti, klasor, kalite).yol;
}

}  // namespace morvel::kovexbridge
