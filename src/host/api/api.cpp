// Reads a file, gathers what the user has stored, and has the report made.
#include "host/api/api.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>

#include "base/clock.h"
#include "base/number.h"

#include "analysis/analiz/analiz.h"
#include "base/disk_cache.h"
#include "base/log.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cutting/artik/artik.h"
#include "cutting/cutaudit/cutaudit.h"
#include "cutting/hatdenetim/hatdenetim.h"
#include "documents/fabtrack/fabtrack.h"
#include "formats/pdf/pdf.h"
#include "geometry/cutgeom/etiket.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "host/oku/oku.h"
#include "intake/agac/agac.h"
#include "intake/cizim/cizim.h"
#include "intake/kontrol/kontrol.h"
#include "intake/otomatik/otomatik.h"
#include "procurement/sertifika/sertifika.h"
#include "procurement/tedarik/degerler.h"
#include "procurement/tedarik/ihtiyac.h"
#include "procurement/tedarik/siparis.h"
#include "projects/projeler/projeler.h"
#include "projects/selvopack/selvopack.h"
#include "services/depo/depo.h"
#include "services/ilerleme/ilerleme.h"

namespace morvel::api {
namespace {

constexpr Logger kLog("api");

/// The lowest confidence at which a guessed format is used without asking the user.
constexpr double ASGARI_GUVEN = 0.65;
/// What the drawings' PDF files say, kept in the data directory for the next job that reads them, in bytes.
constexpr std::uintmax_t PDF_OKUMALARI_BAYT = std::uintmax_t{256} << 20;
/// What the outline check found in the cutting files, kept likewise, in bytes: a few hundred for each file.
constexpr std::uintmax_t HAT_DENETIMLERI_BAYT = std::uintmax_t{16} << 20;
/// What the parts' own STEP models were read as, kept likewise, in bytes: a few kilobytes for each model.
constexpr std::uintmax_t MODEL_OKUMALARI_BAYT = std::uintmax_t{64} << 20;
/// Where the parts' labels fit on the cutting drawings, kept likewise, in bytes: a few hundred for each label.
constexpr std::uintmax_t ETIKET_YERLERI_BAYT = std::uintmax_t{8} << 20;
/// What the audit found in each cutting file, kept likewise, in bytes: a few hundred for each file.
constexpr std::uintmax_t KESIM_DENETIMLERI_BAYT = std::uintmax_t{8} << 20;
/// The parts' pictures as the weld log carries them, kept likewise, in bytes: some tens of kilobytes for each.
constexpr std::uintmax_t FORM_GORSELLERI_BAYT = std::uintmax_t{64} << 20;

/// Keeps the progress state busy while it lives.
struct Mesgul {
  Mesgul() { ilerleme::sifirla(); }
  ~Mesgul() { ilerleme::bitir(); }
};

/// Gathers, while it lives, what the stores warn of on this thread.
class DepoDinleyici {
 public:
  explicit DepoDinleyici(std::vector<std::string>& uyarilar)
      : dinleyici_([this, &uyarilar](LogLevel seviye, std::string_view gunluk, std::string_view mesaj) {
          if (seviye < LogLevel::kWarning || gunluk != depo::GUNLUK_ADI || std::this_thread::get_id() != is_parcacigi_)
            return;
          // A store read by several steps would say the same each time.
          if (std::ranges::find(uyarilar, mesaj) == uyarilar.end()) uyarilar.emplace_back(mesaj);
        }) {}

 private:
  std::thread::id is_parcacigi_ = std::this_thread::get_id();
  logging::Listener dinleyici_;
};

/// Reads a spreadsheet that no profile recognises, when its layout is clear enough.
std::optional<Bom> tahminle_oku(const fs::path& yol, tablo::Kitaplar& kitaplar, const Json& ayarlar) {
  if (!text::is_one_of(os::lower_extension(yol), {".xlsx", ".xlsm", ".xls"})) return std::nullopt;
  const otomatik::DosyaTahmini tahmin = otomatik::dosya_tahmini(kitaplar, yol);
  if (tahmin.tahmin.guven < ASGARI_GUVEN) return std::nullopt;

  Bom bom = oku::tahminle_oku(yol, tahmin, /*capraz=*/true, ayarlar, &kitaplar);
  bom.uyar("BILGI", *bom.kok,
           fmt::format("Format tanınmadı, '{}' sayfasından tahmin edildi (güven %{:.0f}); kolonları kontrol edin",
                       tahmin.sayfa, tahmin.tahmin.guven * 100));
  for (const std::string& not_ : tahmin.tahmin.notlar) bom.uyar("BILGI", *bom.kok, not_);
  return bom;
}

/// A workbook is parsed once, whether its profile is recognised or its layout guessed.
Bom tani_ve_oku(const fs::path& yol, const profil::ProfilPtr& profil, const Json& ayarlar) {
  tablo::Kitaplar kitaplar;
  try {
    return oku::kitaplarla_oku(kitaplar, yol, profil, /*capraz=*/true, ayarlar);
  } catch (const profil::TaninmayanFormat&) {
    if (std::optional<Bom> bom = tahminle_oku(yol, kitaplar, ayarlar)) return std::move(*bom);
    throw;
  }
}

/// `ayarlar` are the job's settings, as it checked them.
Bom dosyayi_oku(const fs::path& yol, const profil::ProfilPtr& profil, double adet, const Json& ayarlar) {
  if (!os::exists(yol)) throw SystemError("Dosya bulunamadı: {}", os::to_text(yol));
  if (!os::is_file(yol)) throw SystemError("Normal bir dosya değil: {}", os::to_text(yol));
  Bom bom = tani_ve_oku(yol, profil, ayarlar);
  if (adet != 1) agac::etkin_miktar_hesapla(*bom.kok, adet);
  return bom;
}

std::string proje_kimligi(const Bom& bom) {
  return tedarik::proje_kimligi(bom.kok->objekt_id, os::to_text(bom.kaynak_dosya.stem()));
}

SatinalmaEk satinalma_eki(const Json& kayit) {
  const auto alan = [&](std::string_view ad) { return json::if_truthy(kayit, ad); };
  const Json& gun = json::get(kayit, "teslim_gun");  // 0 is a lead time too.
  return {.kod = alan("kod").text_or(""),
          .id = alan("id").text_or(""),
          .ad = alan("ad").text_or(""),
          .adet = alan("adet").real_or(0),
          .birim = alan("birim").text_or(""),
          .fiyat_adet = alan("fiyat_adet").real_or(0),
          .tedarikci = alan("tedarikci").text_or(""),
          .teslim_gun = gun.is_null() || gun == "" ? std::nullopt : std::optional(json::to_int(gun))};
}

maliyet::MaliyetParametreleri maliyet_parametreleri(const Json& ayarlar) {
  return {.adam_gun_maliyeti = json::real(ayarlar, "adam_gun_maliyeti"),
          .kg_gun = json::real(ayarlar, "kg_gun"),
          .para_birimi = json::text(ayarlar, "para_birimi")};
}

fiyat::TeklifParametreleri teklif_parametreleri(const Json& ayarlar) {
  return {.genel_gider_orani = json::real(ayarlar, "genel_gider_orani"),
          .kar_marji = json::real(ayarlar, "kar_marji"),
          .agirlik_esasi = fiyat::agirlik_esasi_oku(json::text(ayarlar, "hammadde_agirlik_esasi")),
          .para_birimi = json::text(ayarlar, "para_birimi"),
          .ambalaj_fiyat_kg = json::real(ayarlar, "ambalaj_fiyat_kg"),
          .nakliye_fiyat_kg = json::real(ayarlar, "nakliye_fiyat_kg")};
}

/// The raw material of one product, as the archive's dashboard sums it over projects and their quantities.
Json malzeme_karisimi(const analiz::HammaddeAnalizi& ha, double adet) {
  Json liste = selvopack::hammadde_listesi(ha);
  for (Json& satir : liste) satir["miktar"] = satir["miktar"].get<double>() / adet;
  return liste;
}

}  // namespace

AnalizSonucu Api::analiz(const fs::path& yol) {
  const Mesgul mesgul;
  // These point into the Bom that is about to be replaced.
  ha = {};
  sonuclar = {};
  sayfalar.clear();
  depo_uyarilari.clear();
  varsayilan_ayarlar.clear();
  arsiv_notu.clear();
  derlem_notu.clear();
  ayar_bulgulari.clear();
  const DepoDinleyici dinleyici(depo_uyarilari);
  try {
    if (!(adet > 0 && std::isfinite(adet))) throw InvalidValue("Adet sıfırdan büyük olmalı.");
    dosya = fs::absolute(yol).lexically_normal();
    depo::onbellegi_supur();
    pdf::keep_readings(std::make_shared<const DiskCache>(depo::veri_dizini() / "onbellek" / "pdf", PDF_OKUMALARI_BAYT));
    hatdenetim::denetimleri_sakla(
        std::make_shared<const DiskCache>(depo::veri_dizini() / "onbellek" / "hat", HAT_DENETIMLERI_BAYT));
    sheetgeom::okumalari_sakla(
        std::make_shared<const DiskCache>(depo::veri_dizini() / "onbellek" / "kati", MODEL_OKUMALARI_BAYT));
    cutgeom::etiketleri_sakla(
        std::make_shared<const DiskCache>(depo::veri_dizini() / "onbellek" / "etiket", ETIKET_YERLERI_BAYT));
    cutaudit::bulgulari_sakla(
        std::make_shared<const DiskCache>(depo::veri_dizini() / "onbellek" / "denetim", KESIM_DENETIMLERI_BAYT));
    fabtrack::gorselleri_sakla(
        std::make_shared<const DiskCache>(depo::veri_dizini() / "onbellek" / "form", FORM_GORSELLERI_BAYT));
    ayarlar = depo::ayarlar_yukle();
    depo::onbellegi_sinirla(ayarlar);
    varsayilan_ayarlar = depo::varsayilan_okunan_ayarlar();
    ayar_bulgulari = depo::ayarlari_denetle(ayarlar);
    dil = secilen_dil ? *secilen_dil : json::text(ayarlar, "dil");
    listeyi_oku();
    raporu_kur();
    return {.ok = true};
  } catch (const profil::TaninmayanFormat& hata) {
    return {.taninmadi = true, .hata = hata.what()};
  } catch (const std::exception& hata) {
    return {.hata = hata.what()};
  }
}

fs::path Api::cizim_klasoru() const { return dosya.parent_path(); }

void Api::listeyi_oku() {
  ilerleme::bildir("Dosya okunuyor");
  bom = dosyayi_oku(dosya, secilen_profil, adet, ayarlar);
  // A pipe or a device among the drawings would hold whoever reads it; none is read.
  // A link that leads out of the job's folder is named with where it leads, and read only where that is a file of
  // the user's own.
  for (const fs::path& girdi : os::list_dir(cizim_klasoru())) {
    const std::string ad = os::to_text(girdi.filename());
    if (const std::optional<cizim::DisBaglanti> baglanti = cizim::disari_baglanti(girdi, cizim_klasoru())) {
      const std::string hedef = os::to_text(baglanti->hedef);
      bom.uyar("CIZIM", *bom.kok,
               baglanti->okunmama_nedeni.empty()
                   ? fmt::format("{}: iş klasörünün dışındaki {} dosyasına bağlantı; oradan okundu", ad, hedef)
                   : fmt::format("{}: {} konumuna bağlantı ({}), okunmadı", ad, hedef, baglanti->okunmama_nedeni));
    } else if (os::is_special(girdi)) {
      bom.uyar("CIZIM", *bom.kok, fmt::format("{}: normal bir dosya değil, okunmadı", ad));
    }
  }
  profil = bom.profil;
  izleme = depo::iz_al(proje_kimligi(bom));
  for (const Json& ek : json::list(izleme, "satinal_ek")) bom.satinalma_ek.push_back(satinalma_eki(ek));
}

void Api::raporu_kur() {
  std::optional<Bom> eski;
  // Read from where it lies, as the list is: the older revision is priced and nested from its own folder's drawings.
  if (onceki) eski = dosyayi_oku(fs::absolute(*onceki).lexically_normal(), secilen_profil, adet, ayarlar);
  // The job's own model readings are weighed and unfolded by the settings that it checked, as is all the rest.
  const sheetgeom::ModelTanigi tanik = oku::model_tanigi(ayarlar);
  ha = analiz::analiz_et(bom, *profil, cizim_klasoru(), json::get(ayarlar, "hammadde_ayarlari"), tanik);
  kontrol::alttan_kglari_yenile(bom);
  Json fiyatlar = depo::fiyatlar_yukle();
  std::ranges::move(depo::fiyatlari_denetle(fiyatlar), std::back_inserter(ayar_bulgulari));
  Json stok_dosyasi = depo::stok_yukle();
  std::ranges::move(depo::stogu_denetle(stok_dosyasi), std::back_inserter(ayar_bulgulari));
  stok = artik::levha_stogu(ayarlar, stok_dosyasi);
  stok_cubuk = barfit::stok_oku(json::get(stok_dosyasi, "cubuklar"));
  // An order store edited by hand is not believed: the job goes on without its orders, and says why.
  std::vector<tedarik::SiparisKaydi> siparisler;
  try {
    siparisler = tedarik::siparis_liste(proje_kimligi(bom));
  } catch (const InvalidValue& hata) {
    ayar_bulgulari.push_back({depo::Bulgu::Seviye::kHata, hata.what()});
  }
  std::ranges::stable_sort(ayar_bulgulari, {}, &depo::Bulgu::seviye);

  rapor::Rapor rapor = rapor::rapor_kur(bom, *profil, cizim_klasoru(),
                                        {.maliyet = maliyet_parametreleri(ayarlar),
                                         .gantt = {.kisi = json::integer(ayarlar, "kisi")},
                                         .fiyatlar = fiyatlar,
                                         .teklif = teklif_parametreleri(ayarlar),
                                         .dil = dil,
                                         .ayarlar = ayarlar,
                                         .stok = stok,
                                         .karsilastirma = eski ? &*eski : nullptr,
                                         .izleme = izleme,
                                         .stok_cubuk = stok_cubuk,
                                         .ha = &ha,
                                         .siparisler = std::move(siparisler),
                                         .model_tanigi = tanik});
  sayfalar = std::move(rapor.sayfalar);
  sonuclar = std::move(rapor.sonuclar);
}

artik::KesimKaydi Api::kesildi() const {
  if (!bom.kok || sayfalar.empty()) throw InvalidValue("Kesilmiş olarak kaydedilecek bir analiz yok");
  // The trail is taken while the stock still holds what the job was nested on: once a remnant is marked used, a new
  // nesting of the same list lands on other steel.
  const sertifika::KesimIzi iz{.tarih = clock::today().iso(),
                               .levhalar = sertifika::levha_kayitlari(sonuclar.levhalar.gruplar, stok),
                               .cubuklar = sertifika::cubuk_kayitlari(sonuclar.cubuklar, stok_cubuk)};
  const std::string proje = proje_kimligi(bom);
  // The ends of bought bars keep their purchase line's certificate; the orders are read only if a job has such ends.
  std::optional<sertifika::KalemSertifikasi> kalemin;
  const auto alinan_sertifikasi = [&](const barfit::GrupNest& grup) {
    if (!kalemin) kalemin = sertifika::kalem_sertifikasi(proje, tedarik::siparis_liste(proje));
    const malzeme::Malzeme& m = grup.malzeme;
    return (*kalemin)(tedarik::cubuk_anahtari(m.tur, m.kesit, m.kalite, grup.standart_boy));
  };
  // The trail is kept first, so that a trail that cannot be written leaves the stock as it was. A cut refused before
  // it changed the stock or the remnants takes its trail back; one that failed after keeps it, since its steel is gone.
  const auto depolar = [] { return std::pair(depo::stok_yukle(), artik::liste()); };
  const auto onceki = depolar();
  sertifika::kesim_izi_kaydet(proje, iz);
  try {
    return artik::kesimi_kaydet(
        sonuclar.levhalar.gruplar, stok, proje,
        {.gruplar = sonuclar.cubuklar, .stok = stok_cubuk, .alinan_sertifikasi = alinan_sertifikasi});
  } catch (...) {
    try {
      if (depolar() == onceki) sertifika::kesim_izi_geri_al(proje, iz);
    } catch (const std::exception& hata) {
      kLog.error("Kesim izi geri alınamadı: {}", hata.what());
    }
    throw;
  }
}

/// A record that cannot be written does not undo the analysis that the user has in front of him, but he is told. The
/// archive and the corpus are two records, and each that fails is named.
std::string Api::kaydet() {
  if (!arsivle) return "";
  if (!bom.kok || sayfalar.empty()) return "Kaydedilecek bir analiz yok";
  const DepoDinleyici dinleyici(depo_uyarilari);
  const Kalem& kok = *bom.kok;
  std::vector<std::string> hatalar;
  const auto yaz_ve_bildir = [&](std::string_view kayit, const auto& yaz) {
    try {
      yaz();
    } catch (const std::exception& hata) {
      hatalar.push_back(fmt::format("Analiz {} yazılamadı: {}", kayit, hata.what()));
      kLog.error("{}", hatalar.back());
    }
  };
  yaz_ve_bildir("arşive", [&] {
    const Json kayit =
        projeler::kaydet({.objekt_id = kok.objekt_id,
                          .rev = kok.rev,
                          .ad = kok.ad,
                          .dosya = os::to_text(dosya),
                          .kalem = static_cast<int>(bom.kalemler().size()),
                          .uyari = static_cast<int>(bom.uyarilar.size()),
                          .adet = num::round_int(adet),
                          .profil = bom.profil_adi,
                          .para = json::text(ayarlar, "para_birimi"),
                          .malzeme = malzeme_karisimi(ha, adet),
                          .musteri = json::if_truthy(json::get(ayarlar, "teklif"), "musteri").text_or("")},
                         sayfalar);
    if (projeler::rakamlari_korunur(kayit)) {
      arsiv_notu = fmt::format(
          "Proje kaydı {} '{}' durumunda: rakamları korundu, bu analiz kaydın geçmişine eklendi (geçmişinde {} analiz)",
          json::text(kayit, "id"), json::text(kayit, "durum"), json::list(kayit, "gecmis").size());
    }
  });
  yaz_ve_bildir("derleme", [&] {
    const Json kayit = derlem::ekle(dosya, derlem::ozet_cikar(sayfalar, bom), bom.profil_adi,
                                    {.profil_belgesi = secilen_profil ? secilen_profil->veri() : Json(), .adet = adet});
    if (const Json* degisen = json::find(kayit, derlem::TABAN_YENILENDI)) {
      derlem_notu = fmt::format("Derlem kaydı başka koşullarla analiz edilmişti ({}): bu analiz yeni taban oldu",
                                json::as_text(*degisen));
    }
  });
  return text::join(hatalar, "; ");
}

namespace {

class DerlemAnalizcisi : public derlem::Analizci {
 public:
  DerlemAnalizcisi() {
    is_.web = true;
    is_.arsivle = false;
  }

  Sonuc analiz(const fs::path& yol, const derlem::Kosullar& kosullar) override {
    is_.adet = kosullar.adet;
    try {
      is_.secilen_profil = kosullar.profil_belgesi.is_object()
                               ? std::make_shared<const profil::Profil>(kosullar.profil_belgesi)
                               : nullptr;
    } catch (const InvalidValue& hata) {
      return {.hata = fmt::format("Kayıtlı profil okunamadı: {}", hata.what())};
    }
    const AnalizSonucu sonuc = is_.analiz(yol);
    return {.ok = sonuc.ok, .taninmadi = sonuc.taninmadi, .hata = sonuc.hata};
  }
  const std::vector<Sayfa>& sayfalar() const override { return is_.sayfalar; }
  const std::vector<Sayfa>& izlemeli_sayfalar() const override { return is_.izlemeli_sayfalar(); }
  const Bom& bom() const override { return is_.bom; }
  const analiz::HammaddeAnalizi& ha() const override { return is_.ha; }
  const profil::Profil& profil() const override { return *is_.profil; }
  const fs::path& dosya() const override { return is_.dosya; }
  const Json& ayarlar() const override { return is_.ayarlar; }

 private:
  Api is_;
};

}  // namespace

derlem::AnalizciFabrikasi derlem_fabrikasi() {
  return [] { return std::make_unique<DerlemAnalizcisi>(); };
}

}  // namespace morvel::api
