// The report's steps. Their order is also that of the warnings.
#include "documents/rapor/hesap.h"

#include <algorithm>
#include <future>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "base/error.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "cutting/cutverify/cutverify.h"
#include "cutting/nesting/nesting.h"
#include "documents/rapor/satirlar.h"
#include "intake/cizim/cizim.h"
#include "services/depo/depo.h"
#include "services/ilerleme/ilerleme.h"

namespace morvel::rapor {
namespace {

/// A block of the user's settings over its defaults. It may be absent, but a null in its place is an error.
Json ayar_blogu(const Json& ayarlar, std::string_view blok) {
  return depo::ayar_blogu(blok, json::if_present(ayarlar, blok).object());
}

std::vector<GrupSonucu> yerlestir(const Girdi& g, const NestingAyari& ayar) {
  return nesting::nesting_hesapla(g.ha, g.secenekler.stok, nestkayit::levha_ebatlari_oku(g.ha.levha_ebatlari_mm()),
                                  ayar);
}

/// Nests once more by box, to show what true shape gained; no value where the job does not compare the two.
std::optional<std::vector<GrupSonucu>> kutuyla_yerlestir(const Girdi& g, const LevhaSonucu& sonuc) {
  const bool konturlu = std::ranges::any_of(
      g.ha.sac_parcalar, [](const analiz::SacParca& sac) { return sac.dxf_yolu && !sac.dxf_yolu->empty(); });
  if (!sonuc.ayar.sekil || !sonuc.ayar.karsilastir || !konturlu) return std::nullopt;

  NestingAyari kutu = sonuc.ayar;
  kutu.sekil = false;
  try {
    return yerlestir(g, kutu);
  } catch (const Error&) {
    // The comparison only informs, and what stops it must not cost the report; a fault of the engine's own, which the
    // job's own nesting would meet as well, fails it.
    return std::nullopt;
  }
}

void kesim_hatalarini_uyar(const Girdi& g, const cutverify::Satirlar& kontrol) {
  std::unordered_map<std::string_view, const Kalem*> parcalar;
  for (const analiz::SacParca& sac : g.ha.sac_parcalar) parcalar.emplace(sac.parca->objekt_id, sac.parca);

  for (const cutverify::KontrolSatiri& satir : kontrol) {
    if (satir.seviye != cutverify::Seviye::kHata) continue;
    std::string ileti = satir.kontrol + ": " + satir.aciklama;
    if (satir.levha) ileti += fmt::format(" (levha {})", *satir.levha);
    const auto parca = parcalar.find(satir.objekt_id);
    g.bom.uyar("KESIM", parca == parcalar.end() ? *g.bom.kok : *parca->second, std::move(ileti));
  }
}

void nesting_notlarini_uyar(Bom& bom, std::span<const GrupSonucu> gruplar) {
  for (const GrupSonucu& grup : gruplar) {
    for (const std::string& not_ : grup.uyarilar) bom.uyar("NESTING", *bom.kok, not_);
  }
  for (const GrupSonucu& grup : gruplar) {
    for (const KutuParca& parca : grup.sigmayan) {
      bom.uyar("NESTING", *bom.kok,
               fmt::format("{}: {} ({:.0f}x{:.0f}) hiçbir levhaya sığmıyor", grup.grup_etiketi(), parca.objekt_id,
                           parca.en, parca.boy));
    }
  }
}

LevhaSonucu levhalari_hesapla(const Girdi& g) {
  LevhaSonucu sonuc;
  sonuc.ayar = nestkayit::ayar_oku(ayar_blogu(g.secenekler.ayarlar, "nesting_ayarlari"));
  sonuc.gruplar = yerlestir(g, sonuc.ayar);
  if (const auto kutuyla = kutuyla_yerlestir(g, sonuc)) {
    sonuc.karsilastirma = nesting::karsilastirma_satirlari(sonuc.gruplar, *kutuyla);
    sonuc.gruplar = nesting::iyi_planlar(std::move(sonuc.gruplar), *kutuyla, g.secenekler.stok);
  }
  sonuc.kontrol = cutverify::kesim_kontrol_hizli(sonuc.gruplar, g.ha.sac_parcalar, sonuc.ayar, g.secenekler.stok,
                                                 analiz::agirlik_sapma_esigi(g.ha.ayar()));
  sonuc.hesap = cutverify::hesap_dogrula(g.bom);
  std::ranges::move(cutverify::malzeme_dogrula(g.ha), std::back_inserter(sonuc.hesap));
  sonuc.kontrol.insert(sonuc.kontrol.end(), sonuc.hesap.begin(), sonuc.hesap.end());
  cutverify::sirala(sonuc.kontrol);
  kesim_hatalarini_uyar(g, sonuc.kontrol);
  nesting_notlarini_uyar(g.bom, sonuc.gruplar);
  return sonuc;
}

/// The sheets whose loading into the laser is charged, by group. Made-to-order ones are not among them.
std::vector<operasyon::LevhaGrubu> yuklenen_levhalar(std::span<const GrupSonucu> gruplar) {
  std::vector<operasyon::LevhaGrubu> levhalar;
  for (const GrupSonucu& grup : gruplar)
    levhalar.push_back({grup.kalinlik, grup.kalite, grup.standart_adet() + grup.stok_adet()});
  return levhalar;
}

workorder::CizimHaritasi cizim_haritasi(const Girdi& g) {
  if (!g.cizim_klasoru || g.cizim_klasoru->empty()) return {};
  const cizim::Klasor klasor(g.cizim_klasoru);
  workorder::CizimHaritasi harita;
  for (const Kalem* k : g.bom.kalemler()) {
    if (text::is_one_of(k->sinif, {URETIM, MONTAJ}))
      harita[k->objekt_id] = cizim::cizim_dosyalari(*k, klasor, g.profil);
  }
  return harita;
}

/// The production list's column of the drawing PDF.
constexpr std::size_t URETIM_DRW = 10;

/// A drawing that the check found there but could not read is still cited where the floor looks for a part's
/// drawing, marked as unreadable, so that nobody works from it unwarned. The check has read each drawing once.
void okunamayanlari_isaretle(Sonuclar& s) {
  for (const drawcheck::CizimKontrol& kontrol : s.cizimler) {
    if (kontrol.okunamadi.empty()) continue;
    const auto onun = [&](std::string_view objekt_id, std::string_view girdi) {
      return objekt_id == kontrol.objekt_id && !girdi.empty() && cizim::dosya_adi(girdi) == kontrol.dosya;
    };
    for (workorder::WorkorderSatiri& satir : s.is_emirleri)
      if (onun(satir.objekt_id, satir.belge)) satir.belge_okunamadi = true;
    for (Row& satir : s.uretim) {
      if (URETIM_DRW >= satir.size() || !satir[URETIM_DRW].if_text()) continue;
      const std::string girdi = *satir[URETIM_DRW].if_text();
      if (onun(cell_at(satir, 0).text_or_empty(), girdi)) satir[URETIM_DRW] = workorder::belge_metni(girdi, true);
    }
  }
}

/// The labour is worked out both ways, and the one that the settings quote is the one that every sheet, the plan and
/// the quotation state.
Iscilik iscilik_hesapla(const Girdi& g, const Json& operasyon_ayari, const operasyon::OperasyonSonucu& operasyon) {
  const maliyet::IsEmegi agirlikla = maliyet::agirlikla_emek(g.bom, g.secenekler.maliyet);
  return {.kg_gun = agirlikla.toplam.tutar,
          .operasyon = operasyon.toplam_tutar,
          .operasyon_bazli = json::get(operasyon_ayari, "yontem") == "operasyon"};
}

/// The cost tables and the plan, by the labour that the settings quote.
std::pair<maliyet::MaliyetTablolari, std::vector<gantt::Gorev>> maliyet_ve_plan(
    const Girdi& g, const Json& operasyon_ayari, const operasyon::OperasyonSonucu& operasyon, const Iscilik& iscilik) {
  const maliyet::MaliyetParametreleri& mp = g.secenekler.maliyet;
  if (iscilik.operasyon_bazli) {
    const maliyet::IsEmegi emek = operasyon::is_emegi(g.bom, g.ha, operasyon, operasyon_ayari);
    return {maliyet::maliyet_hesapla(g.bom, mp, emek), gantt::gantt_planla(g.bom, mp, g.secenekler.gantt, &emek)};
  }
  return {maliyet::maliyet_hesapla(g.bom, mp), gantt::gantt_planla(g.bom, mp, g.secenekler.gantt)};
}

void teklifi_hesapla(const Girdi& g, std::span<const SatinalmaGrubu> satinalmalar, Sonuclar& s) {
  const RaporSecenekleri& secenekler = g.secenekler;
  fiyat::TeklifParametreleri parametreler =
      secenekler.teklif.value_or(fiyat::TeklifParametreleri{.para_birimi = secenekler.maliyet.para_birimi});
  if (s.iscilik.operasyon_bazli) parametreler.iscilik_notu = fiyat::OPERASYON_ISCILIGI;
  const Json& fiyatlar = json::truthy(secenekler.fiyatlar) ? secenekler.fiyatlar : depo::VARSAYILAN_FIYATLAR();
  const Kalem& kok = *g.bom.kok;

  s.teklif = fiyat::teklif_hesapla(g.bom, satinalmalar, g.ha, fiyatlar, s.iscilik.teklifteki(), parametreler);
  for (const Kalem* parca : cutverify::yapilmayanlar(g.bom)) {
    // A STEP part of no number of its own is numbered by its name.
    s.teklif.yapilmayanlar.push_back(
        parca->objekt_id == parca->ad ? parca->ad : text::join_non_empty({parca->objekt_id, parca->ad}, " "));
  }
  s.teklif_tablosu = fiyat::teklif_tablosu(s.teklif, parametreler, kok.etkin_miktar);

  // The warning names the type as the price file must hold it, which an English report writes in English.
  for (const fiyat::HammaddeTutari& hammadde : s.teklif.hammadde) {
    if (hammadde.kaynak != fiyat::FIYAT_YOK) continue;
    g.bom.uyar("FIYAT", kok,
               fmt::format("Hammadde fiyatı yok: {} (fiyat dosyasında \"tur\": {})", hammadde.ad(),
                           json::write(Json(hammadde.tur))));
  }
  for (const std::string& ad : s.teklif.agirliksiz_hammadde) {
    g.bom.uyar("FIYAT", kok,
               fmt::format("Hammaddenin ağırlığı yok: {} kg fiyatıyla fiyatlanıyor ama listede ağırlığı yok, teklife 0 "
                           "girdi (listeye ağırlığını yazın ya da fiyat dosyasına \"fiyat_m\" girin)",
                           ad));
  }
  for (const std::string& satir : s.teklif.baska_parcanin_fiyati) g.bom.uyar("FIYAT", kok, satir);
  for (const std::string& satir : s.teklif.iki_fiyatli) g.bom.uyar("FIYAT", kok, satir);
  if (const std::size_t fiyatsiz = s.teklif.fiyatsiz_satinalma.size())
    g.bom.uyar("FIYAT", kok, fmt::format("{} satınalma kaleminin fiyatı yok", fiyatsiz));
}

}  // namespace

Sonuclar hesapla(const Girdi& g) {
  const RaporSecenekleri& secenekler = g.secenekler;
  const Json operasyon_ayari = ayar_blogu(secenekler.ayarlar, "operasyon_ayarlari");

  Sonuclar s;
  s.cubuklar = barfit::barfit_hesapla(g.ha, secenekler.stok_cubuk);
  // The classes and quantities are settled: the purchase groups hold for the whole chain.
  const std::vector<SatinalmaGrubu> satinalmalar = satinalma_gruplari(g.bom);
  // The purchase list, the weld log's rows, the work orders and the costs only read the item tree, which the steps
  // between do not change but for adding warnings; a long list's are made beside those steps. Each is taken where it
  // stands in the chain, or before the failure of a later step, so that a failure is still that of the first step to
  // fail.
  os::Pending<std::vector<satinalma::SatinalmaSatiri>> satinalma =
      os::in_parallel([&] { return satinalma::satinalma_listesi(g.bom, satinalmalar, secenekler.fiyatlar); });
  try {
    os::Pending<std::vector<fabtrack::FabtrackSatiri>> weld_log = os::in_parallel(
        [&] { return fabtrack::fabtrack_satirlari(g.bom, &g.ha, json::get(secenekler.izleme, "fabtrack")); });
    s.civatalar = baglanti::civata_listesi(g.bom, satinalmalar, g.profil);
    s.uretim = uretim_listesi(g.bom, g.profil, g.cizim_klasoru);
    ilerleme::bildir("Levha nesting");
    s.levhalar = levhalari_hesapla(g);

    ilerleme::bildir("Operasyon süreleri");
    s.operasyon = operasyon::operasyon_hesapla(g.bom, g.ha, g.profil, g.cizim_klasoru, operasyon_ayari,
                                               yuklenen_levhalar(s.levhalar.gruplar));
    for (const std::string& uyari : s.operasyon.uyarilar) g.bom.uyar("BILGI", *g.bom.kok, uyari);
    s.operasyon_ozeti = operasyon::operasyon_ozeti(s.operasyon, operasyon_ayari, secenekler.maliyet.para_birimi);
    os::Pending<std::vector<workorder::WorkorderSatiri>> is_emirleri = os::in_parallel(
        [&] { return workorder::is_emirleri(g.bom, g.ha, s.operasyon, cizim_haritasi(g), s.levhalar.ayar); });
    s.iscilik = iscilik_hesapla(g, operasyon_ayari, s.operasyon);
    // The costs and the plan read the tree too, and the quotation needs only the labour's sum.
    os::Pending<std::pair<maliyet::MaliyetTablolari, std::vector<gantt::Gorev>>> maliyet =
        os::in_parallel([&] { return maliyet_ve_plan(g, operasyon_ayari, s.operasyon, s.iscilik); });
    try {
      s.is_emirleri = is_emirleri.get();

      ilerleme::bildir("Weld Log ve çizim kontrolü");
      s.weld_log = weld_log.get();
      s.cizimler = drawcheck::cizim_kontrol(g.bom, g.ha, g.profil, g.cizim_klasoru);
      okunamayanlari_isaretle(s);

      teklifi_hesapla(g, satinalmalar, s);
    } catch (...) {
      maliyet.get();
      throw;
    }
    std::tie(s.maliyet, s.gorevler) = maliyet.get();
  } catch (...) {
    satinalma.get();
    throw;
  }
  s.satinalma = satinalma.get();
  return s;
}

}  // namespace morvel::rapor
