// Has each document of a job written, all from the results of its one report.
#include "ciktilar.h"

#include <algorithm>
#include <future>

#include "base/log.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "cutting/cutsheet/cutsheet.h"
#include "documents/quotedoc/quotedoc.h"
#include "is_klasoru.h"
#include "projects/selvopack/selvopack.h"
#include "services/ceviri/ceviri.h"
#include "services/ilerleme/ilerleme.h"
#include "visuals/partpicture/partpicture.h"

namespace morvel::program {
namespace {

constexpr Logger kLog("pelmora");

std::string kok_adi(const api::Api& is) {
  return is.bom.kok->objekt_id.empty() ? os::to_text(is.dosya.stem()) : is.bom.kok->objekt_id;
}

Firma firma(const api::Api& is) { return antet::firma_oku(json::get(is.ayarlar, "firma")); }

/// Draws the very nesting that the report shows. A second one could differ, where the time budget ends it.
cutsheet::KesimCiktisi kesim_dosyalarini_yaz(const api::Api& is, const fs::path& klasor) {
  const rapor::LevhaSonucu& levhalar = is.sonuclar.levhalar;
  barfit::barfit_dxf(is.sonuclar.cubuklar, klasor, kok_adi(is));
  if (levhalar.gruplar.empty()) return {.kontrol = levhalar.kontrol};
  return cutsheet::cutsheet_uret(levhalar.gruplar, is.ha.sac_parcalar, *is.profil, is.cizim_klasoru(), klasor,
                                 kok_adi(is),
                                 {.ayar = levhalar.ayar,
                                  .stok = is.stok,
                                  .agirlik_esigi = analiz::agirlik_sapma_esigi(is.ha.ayar()),
                                  .bukum_k = analiz::bukum_k(is.ha.ayar()),
                                  .is_bulgulari = levhalar.hesap});
}

/// The product as the documents name it: a name that the engine made ("kasa (2 üst ürün)") in the job's language.
KokBilgisi kok_bilgisi(const api::Api& is) {
  KokBilgisi kok = antet::kok_bilgisi(*is.bom.kok);
  if (is.bom.kok->ad_turetilmis) kok.ad = ceviri::cevir(kok.ad, is.dil);
  return kok;
}

void teklifi_yaz(const api::Api& is, const fs::path& dosya) {
  quotedoc::teklif_yaz(is.sayfalar, firma(is), kok_bilgisi(is), os::to_text(is.dosya.filename()),
                       json::text(is.ayarlar, "para_birimi"), dosya,
                       quotedoc::kosullari_oku(json::get(is.ayarlar, "teklif")), is.dil);
}

void is_emirlerini_yaz(const api::Api& is, const fs::path& dosya) {
  const std::vector<gantt::Gorev>& plan = is.sonuclar.gorevler;
  os::write_atomic(dosya, workorder::workorder_html(is.sonuclar.is_emirleri, firma(is), kok_bilgisi(is),
                                                    plan.empty() ? "" : plan.front().bas_tarih.dotted(), is.dil));
}

/// A unit whose picture cannot be made goes without one. Each picture waits on outside programs, so they are made side
/// by side, and the warnings keep the units' order. Nothing else waits on them but the weld log, so they are made
/// while the other documents are written, and report no progress of their own.
fabtrack::Gorseller unite_gorselleri(const api::Api& is) {
  const cizim::Klasor klasor(is.cizim_klasoru());
  const std::vector<const Kalem*> agac = is.bom.kalemler();
  OrderedMap<std::string, const Kalem*> kalemler;
  kalemler.reserve(agac.size());
  for (const Kalem* kalem : agac) kalemler.try_emplace(kalem->objekt_id, kalem);

  std::vector<std::string> yabanci;  // The drawings that the drawing check found to name another part.
  for (const drawcheck::CizimKontrol& kontrol : is.sonuclar.cizimler) {
    if (!kontrol.id_bulundu) yabanci.push_back(kontrol.dosya);
  }

  const std::vector<fabtrack::FabtrackSatiri>& uniteler = is.sonuclar.weld_log;
  const auto sonuclar = os::map_parallel(uniteler.size(), os::worker_count(), [&](std::size_t i) {
    std::pair<partpicture::Gorsel, std::string> sonuc;
    try {
      sonuc.first = partpicture::partpicturei(*kalemler.at(uniteler[i].objekt_id), klasor, *is.profil, 0, yabanci);
    } catch (const std::exception& hata) {
      sonuc.second = hata.what();
    }
    return sonuc;
  });

  fabtrack::Gorseller gorseller;
  for (std::size_t i = 0; i < uniteler.size(); ++i) {
    const auto& [gorsel, hata] = sonuclar[i];
    if (gorsel) gorseller.set(uniteler[i].objekt_id, *gorsel);
    if (!hata.empty()) kLog.warning("Görsel üretilemedi ({}): {}", uniteler[i].objekt_id, hata);
  }
  return gorseller;
}

void kaynak_takibini_yaz(const api::Api& is, const fs::path& dosya, fabtrack::Gorseller gorseller) {
  const auto ayar = [&](std::string_view ad) { return json::if_truthy(json::get(is.ayarlar, "fabtrack"), ad); };
  fabtrack::fabtrack_yaz(is.bom, dosya, ayar("proje_no").text_or(kok_adi(is)),
                         {.ha = &is.ha,
                          .durumlar = json::find(is.izleme, "fabtrack"),
                          .firma = firma(is),
                          .belge_no = ayar("belge_no").text_or("1"),
                          .revizyon = ayar("revizyon").text_or(is.bom.kok->rev),
                          .gorseller = std::move(gorseller)});
}

void paketi_yaz(const api::Api& is, const fs::path& klasor) {
  selvopack::paket_yaz(is.bom, is.ha, is.sonuclar.operasyon, selvopack::cizim_haritasi(is.bom, is.cizim_klasoru()),
                       {.musteri = json::if_truthy(json::get(is.ayarlar, "teklif"), "musteri").text_or(""),
                        .morvel_surum = MORVEL_VERSION,
                        .kaynak_dosya = os::to_text(is.dosya)},
                       klasor);
}

/// The files at any depth below `klasor`, relative to `taban`.
std::vector<fs::path> goreli_dosyalar(const fs::path& klasor, const fs::path& taban) {
  std::vector<fs::path> dosyalar = os::list_files_below(klasor);
  for (fs::path& dosya : dosyalar) dosya = dosya.lexically_relative(taban);
  return dosyalar;
}

}  // namespace

Ciktilar ciktilari_yaz(const api::Api& is, const fs::path& klasor) {
  IsKlasoru hedef(klasor);
  const os::TempDir taslak(IsKlasoru::TASLAK_ONEKI, klasor);
  Ciktilar ciktilar{.klasor = klasor};
  // The weld log and its pictures wait on outside programs, and nothing else waits on them, so they are made while the
  // other documents are written. Should a document fail, the future waits for them as it goes, while `is` stands.
  os::Pending<void> kaynak_takibi = os::in_parallel(
      [&is, dosya = taslak / "kaynak_takip.xlsx"] { kaynak_takibini_yaz(is, dosya, unite_gorselleri(is)); });
  // The package reads only the analysis, and is written entry by entry, so it takes little memory beside the report.
  os::Pending<void> paket = os::in_parallel([&is, klasor = taslak.path()] { paketi_yaz(is, klasor); });

  cutsheet::KesimCiktisi kesim = kesim_dosyalarini_yaz(is, taslak / KESIM_KLASORU);
  ciktilar.kesim_kontrolu = std::move(kesim.kontrol);
  ciktilar.kesim_notlari = std::move(kesim.notlar);
  ilerleme::bildir("Belgeler yazılıyor");
  // The report shows the findings of the files that go to the laser, as the summary does.
  // Only the sheets that change are copied: the cutting files' own check, and those whose texts are translated.
  std::vector<Sayfa> degisen{rapor::kesim_kontrolu(ciktilar.kesim_kontrolu, is.dil)};
  for (const Sayfa& sayfa : is.izlemeli_sayfalar()) {
    if (sayfa.ad != degisen.front().ad && rapor::metinleri_cevrilir(sayfa, is.dil)) degisen.push_back(sayfa);
  }
  rapor::metinleri_cevir(degisen, is.dil, rapor::turetilmis_adlar(is.bom));
  // The quotation and the work orders read what the report reads, and are written while a long list's report is.
  // Should the report fail, its failure is the one told.
  os::Pending<void> belgeler = os::in_parallel([&is, &taslak] {
    teklifi_yaz(is, taslak / "teklif.html");
    is_emirlerini_yaz(is, taslak / "is_emirleri.html");
  });
  rapor::rapor_yaz(is.izlemeli_sayfalar(), taslak / "rapor.xlsx", degisen);
  belgeler.get();
  ilerleme::bildir("Parça görselleri");
  kaynak_takibi.get();
  paket.get();

  ciktilar.dosyalar = goreli_dosyalar(taslak.path(), taslak.path());
  ciktilar.onceki_is = hedef.yerlestir(taslak.path(), ciktilar.dosyalar, os::to_text(is.dosya.filename()));
  // A cutting folder that is a link is another's folder, whose files are none of this job's.
  const fs::path kesim_klasoru = klasor / KESIM_KLASORU;
  for (const fs::path& dosya :
       os::link_target(kesim_klasoru) ? std::vector<fs::path>() : goreli_dosyalar(kesim_klasoru, klasor)) {
    if (!std::ranges::binary_search(ciktilar.dosyalar, dosya)) ciktilar.eski_kesim_dosyalari.push_back(dosya);
  }
  return ciktilar;
}

}  // namespace morvel::program
