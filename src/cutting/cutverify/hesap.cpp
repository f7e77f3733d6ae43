// The check that every leaf row of the tree is accounted for: cut, bought, an assembly, or named by a warning.
#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "cutting/cutverify/cutverify.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalem/uyari_turleri.h"

namespace morvel::cutverify {
namespace {

/// Why a reader left each part out, by its number and name: the warning that names the figure behind it.
std::unordered_map<std::string, std::string> hammaddesiz_nedenleri(const Bom& bom) {
  std::unordered_map<std::string, std::string> nedenler;
  for (const Uyari& uyari : bom.uyarilar) {
    if (uyari.tur == HAMMADDESIZ) nedenler.try_emplace(uyari.objekt_id + '\n' + uyari.ad, uyari.aciklama);
  }
  return nedenler;
}

/// Any raw-material line is bought, where nothing cuts it: by weight, by the metre or as it is.
bool hammaddesi_var(const Kalem& parca) {
  return std::ranges::any_of(parca.cocuklar, [](const Kalem* cocuk) { return cocuk->sinif == HAMMADDE; });
}

std::string satir_metni(const Kalem& parca) {
  return parca.kaynak_satir > 0 ? fmt::format(", listenin {}. satırı", parca.kaynak_satir) : "";
}

}  // namespace

std::vector<const Kalem*> yapilmayanlar(const Bom& bom) {
  std::vector<const Kalem*> parcalar;
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->seviye != 0 && kalem->sinif == URETIM && !hammaddesi_var(*kalem)) parcalar.push_back(kalem);
  }
  return parcalar;
}

Satirlar hesap_dogrula(const Bom& bom) {
  const auto nedenler = hammaddesiz_nedenleri(bom);
  Satirlar satirlar;
  for (const Kalem* kalem : yapilmayanlar(bom)) {
    // A reader that left the part out said why, with the figure behind it; that is the row's text, under the kind of
    // its warning. A part that nobody accounted for is a gap of the job's own ("HESAP").
    const auto neden = nedenler.find(kalem->objekt_id + '\n' + kalem->ad);
    if (neden != nedenler.end()) {
      satirlar.push_back(
          {.objekt_id = kalem->objekt_id, .kontrol = std::string(HAMMADDESIZ), .aciklama = neden->second});
      continue;
    }
    satirlar.push_back(
        {.objekt_id = kalem->objekt_id,
         .kontrol = "HESAP",
         .aciklama = fmt::format("üretim parçası '{}'{}: hammaddesi, kesim ebadı ya da çizimi yok; ne kesilir ne satın "
                                 "alınır (listeye hammaddesini, ağırlığını ya da çizimini ekleyin)",
                                 kalem->ad, satir_metni(*kalem))});
  }
  return satirlar;
}

Satirlar malzeme_dogrula(const analiz::HammaddeAnalizi& analiz) {
  Satirlar satirlar;
  for (const analiz::HammaddeAnalizi::OkunmayanLevha& levha : analiz.okunmayan_levhalar) {
    satirlar.push_back(
        {.objekt_id = levha.parca->objekt_id,
         .kontrol = "MALZEME",
         .aciklama = fmt::format("'{}' levha olarak çizilmiş ({}), ama hammaddesi okunmadı ('{}'); "
                                 "hiçbir levhada değil, kesilmez (okunan bir biçim: '{}')",
                                 levha.parca->ad, levha.kontur, levha.hammadde->ad, malzeme::OKUNAN_ORNEK)});
  }
  return satirlar;
}

}  // namespace morvel::cutverify
