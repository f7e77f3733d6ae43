// kovex kopru MODEL.kovex|FILE.step -o DIR
// Prepares a model, or a STEP file from outside, for the parts-list analysis and prints the path of the STEP written.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "base/error.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "komutlar.h"
#include "model_dosyasi.h"

namespace morvel::kovex {
namespace {

struct Secenekler {
  std::string kaynak;
  std::string klasor;
  std::string kalite;
};

bool step_dosyasi(const fs::path& yol) { return text::is_one_of(os::lower_extension(yol), {".step", ".stp"}); }

/// The STEP that the bridge writes must not replace the file that it was made from.
void ustune_yazmaz(const fs::path& kaynak, const fs::path& hedef) {
  if (fs::weakly_canonical(fs::absolute(kaynak)) == fs::weakly_canonical(fs::absolute(hedef))) {
    throw InvalidValue("Hazırlanan STEP kaynağın üstüne yazılırdı: başka bir klasör seçin ({})", os::to_text(hedef));
  }
}

int kopru(const Secenekler& secenekler) {
  const fs::path kaynak = os::to_path(secenekler.kaynak);
  const fs::path klasor = os::to_path(secenekler.klasor);
  fs::path yol;
  if (step_dosyasi(kaynak)) {
    ustune_yazmaz(kaynak, kovexbridge::hazirlik_yolu(kovexbridge::step_modeli(kaynak), klasor));
    yol = kovexbridge::step_hazirla(kaynak, klasor, is_k(), secenekler.kalite);
    // The prepared file then holds the whole as one part, which the analysis must not take for the file's parts.
    if (const std::string& eksik = kovexcore::step_oku(kaynak)->eksik; !eksik.empty())
      std::cerr << "kovex: uyarı: " << eksik << ": " << os::to_text(kaynak.filename()) << '\n';
  } else {
    const KurulanModel kurulan = model_dosyasini_kur(kaynak);
    // A model that lacks the features that failed is not prepared: the analysis would price what is left of it.
    if (!kurulan.cikti.hatasiz()) {
      hatalari_yaz(kurulan.cikti, /*uyarilar=*/false);
      std::cerr << "kovex: model kurulamadı, hazırlanmadı\n";
      return BASARISIZ;
    }
    kovexbridge::ModelBilgisi model = kovexbridge::model_bilgisi(kurulan.model);
    if (model.ad.empty()) model.ad = kurulan.ad;
    ustune_yazmaz(kaynak, kovexbridge::hazirlik_yolu(model, klasor));
    yol = kovexbridge::hazirla(model, kurulan.cikti.govde, kurulan.cikti, klasor, is_k(), secenekler.kalite).yol;
  }
  std::cout << os::to_text(yol) << std::endl;
  return BASARILI;
}

}  // namespace

Calistirici kopru_komutu(CLI::App& komut) {
  const auto secenekler = std::make_shared<Secenekler>();
  komut.add_option("KAYNAK", secenekler->kaynak, "Model dosyası (.kovex) ya da dışarıdan gelen STEP dosyası")
      ->required();
  komut.add_option("-o,--cikti", secenekler->klasor, "Hazırlanan dosyaların yazılacağı klasör")->required();
  komut.add_option("--kalite", secenekler->kalite, "Yan dosyaya yazılacak malzeme kalitesi");
  return [secenekler] { return kopru(*secenekler); };
}

}  // namespace morvel::kovex
