// The check that every leaf row of the tree is accounted for: cut, bought, an assembly, or named by a warning.
#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "cutting/cutverify/cutverify.h"
#include "model/kalem/uyari_turleri.h"

namespace morvel::cutverify {
namespace {

/// The parts that a warning of the reader names as made of nothing that is cut or bought.
std::unordered_set<std::string> hammaddesiz_adlananlar(const Bom& bom) {
  std::unordered_set<std::string> adlanan;
  for (const Uyari& uyari : bom.uyarilar) {
    if (uyari.tur == HAMMADDESIZ) adlanan.insert(uyari.objekt_id + '\n' + uyari.ad);
  }
  return adlanan;
}

/// Any raw-material line is bought, where nothing cuts it: by weight, by the metre or as it is.
bool hammaddesi_var(const Kalem& parca) {
  return std::ranges::any_of(parca.cocuklar, [](const Kalem* cocuk) { return cocuk->sinif == HAMMADDE; });
}

std::string satir_metni(const Kalem& parca) {
  return parca.kaynak_satir > 0 ? fmt::format(", listenin {}. satırı", parca.kaynak_satir) : "";
}

}  // namespace

Satirlar hesap_dogrula(const Bom& bom) {
  const auto adlanan = hammaddesiz_adlananlar(bom);
  Satirlar satirlar;
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->seviye == 0 || kalem->sinif != URETIM || hammaddesi_var(*kalem)) continue;
    if (adlanan.contains(kalem->objekt_id + '\n' + kalem->ad)) continue;
    satirlar.push_back(
        {.objekt_id = kalem->objekt_id,
         .kontrol = "HESAP",
         .aciklama = fmt::format("üretim parçası '{}'{}: hammaddesi, kesim ebadı ya da çizimi yok; ne kesilir ne satın "
                                 "alınır (listeye hammaddesini, ağırlığını ya da çizimini ekleyin)",
                                 kalem->ad, satir_metni(*kalem))});
  }
  return satirlar;
}

}  // namespace morvel::cutverify
