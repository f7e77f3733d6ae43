// Damage to a STEP file, as the warnings that fail a run.
#include "okuyucu/stepparca/hasar.h"

#include <fmt/core.h>

#include "base/os/files.h"
#include "intake/step/okuma.h"
#include "model/kalem/uyari_turleri.h"
#include "okuyucu/stepparca/parca.h"

namespace morvel::stepparca {

Uyari bozuk_dosya_uyarisi(const fs::path& step, std::span<const Kalem> kalemler, std::string_view hata) {
  std::size_t parcalar = 0;
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    if (yaprak_mi(kalemler, i) && kalemler[i].seviye > 0) ++parcalar;
  }
  return {.tur = std::string(BOZUK_DOSYA),
          .objekt_id = "",
          .ad = os::to_text(step.filename()),
          .aciklama = fmt::format("STEP dosyası bozuk ({}): {} parçanın geometrisi okunamadı, hiçbiri kesime "
                                  "alınmadı ({})",
                                  os::to_text(step.filename()), parcalar, hata)};
}

std::optional<Uyari> asil_dosyanin_hasari(const fs::path& asil, std::optional<double> k, bool yuzleri_okundu,
                                          std::string_view sonra) {
  std::vector<std::string> nedenler = sheetgeom::kayit_hasarlari(asil);
  // The faces need no axis of a surface or a curve, but the kernel builds each along its own, and the bridge refuses a
  // file with one that points nowhere: where the bridge was asked, that is damage too.
  for (step::DosyaHasari& yon : step::yonsuz_yonler(*step::varliklar_oku(asil)))
    nedenler.push_back(std::move(yon.metin));
  if (!yuzleri_okundu) {
    const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(asil, k);
    std::ranges::copy(okunan.hasarlar, std::back_inserter(nedenler));
    for (const auto& [ad, kefilsiz] : okunan.kefilsiz) {
      if (kefilsiz.hasar) nedenler.push_back(fmt::format("{}: {}", ad.empty() ? "adsız katı" : ad, kefilsiz.neden));
    }
  }
  std::set<std::string> gorulen;
  std::erase_if(nedenler, [&](const std::string& neden) { return !gorulen.insert(neden).second; });
  if (nedenler.empty()) return std::nullopt;
  const std::string ad = os::to_text(asil.filename());
  return Uyari{.tur = std::string(BOZUK_DOSYA),
               .objekt_id = "",
               .ad = ad,
               .aciklama = fmt::format("STEP dosyası bozuk ({}): {} bozuk yer, örneğin {}; {}", ad, nedenler.size(),
                                       nedenler.front(), sonra)};
}

std::vector<Uyari> yuz_hasari_uyarilari(const Okunan& yuzler, const std::set<const sheetgeom::Kefilsiz*>& eslenen,
                                        const fs::path& asil) {
  std::vector<Uyari> sonuc;
  // Damage under a solid that no part is known by costs some part its geometry all the same.
  for (const auto& [ad, kefilsiz] : yuzler.kefilsiz) {
    if (!kefilsiz.hasar || eslenen.contains(&kefilsiz)) continue;
    const std::string etiket = yuzler.etiket(ad);
    sonuc.push_back({.tur = std::string(BOZUK_DOSYA),
                     .ad = os::to_text(asil.filename()),
                     .aciklama = fmt::format("STEP dosyası bozuk ({}): {} katısı okunamadı ({}); kesime alınmadı",
                                             os::to_text(asil.filename()),
                                             etiket.empty() ? "adsız" : "'" + etiket + "'", kefilsiz.neden)});
  }
  if (const std::vector<std::string>& hasarlar = yuzler.hasarlar; !hasarlar.empty()) {
    sonuc.push_back(
        {.tur = std::string(BOZUK_DOSYA),
         .ad = os::to_text(asil.filename()),
         .aciklama = fmt::format("STEP dosyası bozuk ({}): {} bozuk kayıt, örneğin {}; dosyanın yapısı eksik "
                                 "olabilir",
                                 os::to_text(asil.filename()), hasarlar.size(), hasarlar.front())});
  }
  return sonuc;
}

}  // namespace morvel::stepparca
