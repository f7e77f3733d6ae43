// Which parts of a STEP file the kernel is asked for, and what its answer makes of them.
#include "okuyucu/stepparca/tanik.h"

#include <fmt/core.h>

#include "base/error.h"
#include "base/log.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/siniflayici/siniflayici.h"
#include "intake/step/urun_sekli.h"
#include "okuyucu/stepparca/hasar.h"
#include "okuyucu/stepparca/kopru.h"
#include "okuyucu/stepparca/parca.h"
#include "okuyucu/stepparca/stepparca.h"

namespace morvel::stepparca {
namespace {

constexpr Logger kLog("stepparca");

}  // namespace

Okunan geometriler(const fs::path& step, std::optional<double> k) {
  sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(step, k);
  Okunan sonuc{.hasarlar = std::move(okunan.hasarlar)};
  for (auto& [ad, geometri] : okunan.katilar) sonuc.katilar.try_emplace(anahtar(ad), std::move(geometri));
  for (auto& [ad, kefilsiz] : okunan.kefilsiz) sonuc.kefilsiz.try_emplace(anahtar(ad), std::move(kefilsiz));
  return sonuc;
}

Okunan urun_geometrileri(const fs::path& step, std::optional<double> k) {
  sheetgeom::UrunKatilari okunan = sheetgeom::urun_katilari_oku(step, k);
  Okunan sonuc{.katilar = std::move(okunan.okuma.katilar),
               .kefilsiz = std::move(okunan.okuma.kefilsiz),
               .hasarlar = std::move(okunan.okuma.hasarlar)};
  // A solid that no product holds is in no part, and would go uncut and unweighed without a word.
  for (const std::string& kati : okunan.sahipsizler)
    sonuc.hasarlar.push_back(fmt::format("{}: {}", kati, step::SAHIPSIZ_KATI));
  return sonuc;
}

std::vector<std::string> tanik_nedenleri(Tanimlar& dosya, const Kalem& parca, bool tek_parca) {
  const sheetgeom::Kefilsiz* kefilsiz = dosya.kefilsiz(parca, tek_parca);
  if (const auto* geometri = dosya.geometri(parca, tek_parca)) return sheetgeom::yuzler_yetmez(*geometri, kefilsiz);
  std::vector<std::string> nedenler;
  if (kefilsiz) nedenler.push_back(kefilsiz->neden);
  nedenler.emplace_back("katısı bulunamadı");
  return nedenler;
}

void ParcaOkuyucu::taniklari_bul(std::span<const Kalem> kalemler) {
  std::set<const sheetgeom::Kefilsiz*> eslenen;
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    const Kalem& parca = kalemler[i];
    const bool yaprak = yaprak_mi(kalemler, i) && (parca.seviye > 0 || tek_parca_);
    if (!yaprak || adiyla_satinalinir(parca) || dosya_.bilgi(parca, tek_parca_)) continue;
    // Nothing is cut or weighed for a part whose shape holds no solid, and the run has not done its job.
    if (const std::string* neden = dosya_.katisiz_nedeni(parca, tek_parca_);
        neden && !dosya_.geometri(parca, tek_parca_)) {
      kayiplar_.try_emplace(parca_adi(parca), *neden);
      continue;
    }
    // A product that the structure gives no solid is no more than a name, unless its faces were found.
    if (!dosya_.geometri(parca, tek_parca_) && parca.kategori != "Make") continue;
    // Where the file's records are damaged, the kernel may read a part as something else: an 8 mm flange 472 mm
    // tall. Damage that only the faces show, as an edge off its surface, the kernel is asked about, and its import
    // takes the part only where it holds together within the file's own tolerance.
    const sheetgeom::Kefilsiz* kefilsiz = dosya_.kefilsiz(parca, tek_parca_);
    eslenen.insert(kefilsiz);
    if (kefilsiz && kefilsiz->hasar && !dosya_.yuzler.hasarlar.empty()) {
      kayiplar_.try_emplace(parca_adi(parca), kefilsiz->neden);
      continue;
    }
    std::vector<std::string> nedenler = tanik_nedenleri(dosya_, parca, tek_parca_);
    if (!nedenler.empty()) taniklar_.try_emplace(parca_adi(parca), std::move(nedenler));
  }
  for (Uyari& uyari : yuz_hasari_uyarilari(dosya_.yuzler, eslenen, asil_)) uyar(std::move(uyari));
  if (taniklar_.empty()) return;
  kLog.info("{}: {} parça geometri çekirdeğine soruluyor", os::to_text(asil_), taniklar_.size());
  KopruHatasi hata{.metin = dosya_.kopru_hatasi.value_or("")};
  if (dosya_.kopru_hatasi) {
    cekirdek_hatasi_ = hata.metin;
  } else if (const auto hazir = kopruden_gecir(dosya_.step, dosya_.bukum_k, hata)) {
    std::vector<std::string> okunmadi;
    cekirdek_ = Tanimlar{.yan = yan_bilgi_oku(*hazir, okunmadi), .step = *hazir};
    try {
      cekirdek_->yuzler = geometriler(*hazir, dosya_.bukum_k);
    } catch (const Error& neden) {
      // Then only its side file tells. A fault outside the error family is the engine's own, and fails the job.
      kLog.warning("{}: çekirdeğin hazırladığı dosyanın yüzleri okunamadı, yalnız yan bilgisi alındı ({})",
                   os::to_text(asil_), neden.what());
    }
  } else {
    cekirdek_hatasi_ = hata.metin;
  }
}

void ParcaOkuyucu::tanikla_yaz(Kalem& parca, std::vector<Kalem>& alt, std::span<const std::string> nedenler) {
  const std::string ad = parca_adi(parca);
  const std::string neden = text::join(nedenler, "; ");
  const Json* bilgi = cekirdek_ ? cekirdek_->bilgi(parca, tek_parca_) : nullptr;
  const auto* geometri = cekirdek_ ? cekirdek_->geometri(parca, tek_parca_) : nullptr;
  if (bilgi) {
    yan_bilgiyle_yaz(parca, alt, *bilgi, *cekirdek_->yan, izlenen_hat(parca));
  } else if (geometri && *geometri && !cekirdek_->kefilsiz(parca, tek_parca_)) {
    yuzlerle_yaz(parca, alt, **geometri, cekirdek_->step);
  } else {
    // A file whose records hold together may be written in a form that neither reader takes; it is not damaged.
    const sheetgeom::Kefilsiz* kefilsiz = dosya_.kefilsiz(parca, tek_parca_);
    kayip(parca,
          neden + "; " +
              (cekirdek_ ? "geometri çekirdeği de bu parçayı vermedi"
                         : "geometri çekirdeği de okuyamadı: " + cekirdek_hatasi_),
          !dosya_.yuzler.hasarlar.empty() || (kefilsiz && kefilsiz->hasar));
    return;
  }
  const std::string not_ = "yüzlerinden okunamadı (" + neden + "), geometri çekirdeğiyle okundu";
  parca.notlar = parca.notlar.empty() ? not_ : parca.notlar + "; " + not_;
  uyar({.tur = std::string(CEKIRDEKLE),
        .objekt_id = parca.objekt_id,
        .ad = parca.ad,
        .aciklama = fmt::format("{}: {}", ad, not_)});
}

void ParcaOkuyucu::kayip(const Kalem& parca, std::string_view neden, bool hasar) {
  const std::string dosya = os::to_text(asil_.filename());
  uyar({.tur = std::string(BOZUK_DOSYA),
        .objekt_id = parca.objekt_id,
        .ad = parca.ad,
        .aciklama = hasar ? fmt::format("{} ({}): {} parçası okunamadı ({}); kesime alınmadı", BOZUK_STEP, dosya,
                                        parca_adi(parca), neden)
                          : fmt::format("{} ({}): {} parçası okunamadı ({}); dosyada bozuk kayıt yok, kesime "
                                        "alınmadı",
                                        OKUNAMAYAN_STEP, dosya, parca_adi(parca), neden)});
}

const sheetgeom::SacGeometri* ParcaOkuyucu::izlenen_hat(const Kalem& parca) {
  const sheetgeom::Kefilsiz* kefilsiz = dosya_.kefilsiz(parca, tek_parca_);
  const auto* geometri = dosya_.geometri(parca, tek_parca_);
  if (!kefilsiz || !kefilsiz->yalniz_hacim || !geometri || !*geometri) return nullptr;
  return &**geometri;
}

}  // namespace morvel::stepparca
