// A STEP file from outside, prepared as a model is: every solid a body named after its product.
#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "intake/step/okuma.h"
#include "intake/step/step.h"

namespace morvel::kovexbridge {

ModelBilgisi step_modeli(const std::filesystem::path& dosya) {
  const std::string ad = temiz_ad(os::to_text(dosya.stem()));
  // Numbered as the analysis numbers the file when it reads it without the bridge.
  return {.no = ad, .ad = ad, .kaynak = "STEP", .kok_no = step::dosya_adindan(ad, step::parca_no(ad)).no};
}

std::filesystem::path step_hazirla(const std::filesystem::path& dosya, const std::filesystem::path& klasor,
                                   std::optional<double> bukum_k, std::string_view kalite) {
  const std::shared_ptr<const kovexcore::StepIcerigi> icerik = kovexcore::step_oku(dosya);
  kovexcore::YanSonuclar cikti;
  for (const kovexcore::AdliKati& parca : icerik->parcalar) {
    cikti.govdeler.push_back({.ic = parca.ad, .sekil = parca.kati, .ornek = parca.ornek, .no = parca.no});
  }
  ModelBilgisi model = step_modeli(dosya);
  // Named as the analysis names the file when it reads it without the bridge: an assembly by its product's name
  // ("Karışık montaj"), not by its file's, and a file of one part by that part's, as a file in millimetres is.
  if (const std::vector<Kalem> kalemler = step::step_oku(dosya).kalemler; !kalemler.empty()) {
    if (std::string ad = temiz_ad(kalemler.front().ad); !ad.empty()) model.ad = std::move(ad);
  }
  model.belirsizlik_mm = step::birimler(*step::varliklar_oku(dosya)).belirsizlik_mm;
  return hazirla(model, icerik->sekil, cikti, klasor, bukum_k, kalite).yol;
}

}  // namespace morvel::kovexbridge
