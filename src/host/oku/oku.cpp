// Picks the reader for a file, and takes what it read through the steps of the intake.
#include "host/oku/oku.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/os/files.h"
#include "base/text.h"
#include "host/oku/okuyucu.h"
#include "intake/agac/agac.h"
#include "intake/kontrol/kontrol.h"
#include "intake/otomatik/otomatik.h"
#include "intake/siniflayici/siniflayici.h"
#include "intake/turetme/turetme.h"
#include "services/depo/depo.h"

namespace morvel::oku {
namespace {

struct Okuyucu {
  std::string_view uzanti;  ///< In lower case.
  Okuma (*oku)(const Istek&);
  bool (*uygun)(const Istek&) = nullptr;  ///< For a reader that takes only some files of its extension.
};

/// The first row that fits a file reads it.
constexpr Okuyucu OKUYUCULAR[] = {
    {".xlsx", excel_oku},
    {".xlsm", excel_oku},
    {".xls", excel_oku},
    {".pdf", cizim_paketi_oku, cizim_paketi_mi},
    {".pdf", pdf_oku},
    {".step", step_dosyasi_oku},
    {".stp", step_dosyasi_oku},
    {".sldasm", cad_dosyasi_oku},
    {".sldprt", cad_dosyasi_oku},
};

const Okuyucu& okuyucu_sec(const Istek& istek) {
  const std::string uzanti = os::lower_extension(istek.yol);
  for (const Okuyucu& okuyucu : OKUYUCULAR) {
    if (okuyucu.uzanti == uzanti && (!okuyucu.uygun || okuyucu.uygun(istek))) return okuyucu;
  }
  std::vector<std::string_view> uzantilar;
  for (const Okuyucu& okuyucu : OKUYUCULAR)
    if (std::ranges::find(uzantilar, okuyucu.uzanti) == uzantilar.end()) uzantilar.push_back(okuyucu.uzanti);
  throw InvalidValue(
      "Desteklenmeyen dosya türü: {}; parça listesi bir Excel çalışma kitabı (.xlsx, .xlsm, .xls), PDF, STEP ya da CAD "
      "montaj dosyası olmalı: {}",
      os::to_text(istek.yol.extension()), text::join(uzantilar, ", "));
}

/// Many lists begin with the first-level items and name their assembly only in the title, or not at all.
Okuma koklu(Okuma okuma, const fs::path& yol) {
  if (okuma.kalemler.empty() || okuma.kalemler.front().seviye == 0) return okuma;
  const profil::MetinEslemi& tanim = okuma.profil->kok_tanim;
  const auto ya_da_dosya_adi = [&](std::string_view alan) {
    const std::string deger = tanim.value_or(alan, "");
    return deger.empty() ? os::to_text(yol.stem()) : deger;
  };
  okuma.kalemler.insert(okuma.kalemler.begin(), {.objekt_id = ya_da_dosya_adi("objekt_id"),
                                                 .rev = tanim.value_or("rev", ""),
                                                 .ad = ya_da_dosya_adi("ad"),
                                                 .birim = "PC",
                                                 .cizim_no = tanim.value_or("cizim_no", "")});
  return okuma;
}

/// The lines that set a reading against that of the same list in the other format.
std::vector<std::string> kaynak_farklari(const Okuma& okuma, const fs::path& yol, const Json& ayarlar) {
  const auto kardes = kontrol::capraz_dosya(yol);
  if (!kardes) return {};
  const std::string kardes_adi = os::to_text(kardes->filename());
  const profil::Profil& profil = *okuma.profil;
  const bool ayni_profil_okur =
      os::lower_extension(*kardes) == ".pdf" ? !profil.pdf.kolonlar.empty() : !profil.excel.kolonlar.empty();
  try {
    const Istek istek{*kardes, ayni_profil_okur ? okuma.profil : nullptr, ayarlar};
    const Okuma diger = koklu(okuyucu_sec(istek).oku(istek), *kardes);
    return kontrol::kalemleri_karsilastir(okuma.kalemler, diger.kalemler, os::to_text(yol.filename()), kardes_adi);
  } catch (const Error& hata) {
    // The other file may be damaged or of a layout not known; a fault of the engine's own fails the job.
    return {fmt::format("{} okunamadı, karşılaştırılmadı: {}", kardes_adi, hata.what())};
  }
}

Bom agaca_diz(Okuma okuma, const fs::path& yol) {
  Bom bom;
  bom.kaynak_dosya = yol;
  bom.profil = okuma.profil;
  bom.profil_adi = okuma.profil->ad;
  bom.uyarilar = std::move(okuma.uyarilar);

  std::vector<Kalem*> kalemler;
  for (Kalem& kalem : okuma.kalemler) kalemler.push_back(&bom.ekle(std::move(kalem)));
  bom.kok = &agac::agac_kur(kalemler);
  for (std::string& not_ : okuma.notlar) bom.uyar("BILGI", *bom.kok, std::move(not_));
  return bom;
}

Bom isle(Okuma okuma, const Istek& istek, bool capraz) {
  const fs::path& yol = istek.yol;
  okuma = koklu(std::move(okuma), yol);
  // The two files are compared as they were read, before items are derived and weights completed.
  const auto farklar = capraz ? kaynak_farklari(okuma, yol, istek.ayarlar) : std::vector<std::string>();

  Bom bom = agaca_diz(std::move(okuma), yol);
  const Json hammadde_ayari = istek.hammadde_ayari(*bom.profil);
  turetme::hammadde_turet(bom, *bom.profil, hammadde_ayari);
  agac::etkin_miktar_hesapla(*bom.kok);
  siniflayici::sinifla(bom, *bom.profil, yol.has_parent_path() ? yol.parent_path() : ".");
  kontrol::yapisal_kontrol(bom);
  kontrol::agirlik_kontrol(bom);
  kontrol::hammadde_kontrol(bom);
  kontrol::kg_tamamla(bom, *bom.profil, hammadde_ayari);
  for (const std::string& fark : farklar) bom.uyar("KAYNAK", *bom.kok, fark);
  return bom;
}

}  // namespace

Json Istek::hammadde_ayari(const profil::Profil& okunan) const {
  return okunan.hammadde_ayari(json::get(ayarlar, "hammadde_ayarlari"));
}

std::optional<double> Istek::bukum_k() const { return sheetgeom::ayar_k(json::get(ayarlar, "hammadde_ayarlari")); }

Bom oku(const fs::path& yol, profil::ProfilPtr profil, bool capraz, const Json& ayarlar) {
  const Istek istek{yol, std::move(profil), ayarlar};
  return isle(okuyucu_sec(istek).oku(istek), istek, capraz);
}

Bom oku(const fs::path& yol, profil::ProfilPtr profil, bool capraz) {
  return oku(yol, std::move(profil), capraz, depo::ayarlar_yukle());
}

Bom kitaplarla_oku(tablo::Kitaplar& kitaplar, const fs::path& yol, profil::ProfilPtr profil, bool capraz,
                   const Json& ayarlar) {
  const Istek istek{yol, std::move(profil), ayarlar, &kitaplar};
  return isle(okuyucu_sec(istek).oku(istek), istek, capraz);
}

Bom tahminle_oku(const fs::path& yol, const otomatik::DosyaTahmini& tahmin, bool capraz, const Json& ayarlar,
                 tablo::Kitaplar* kitaplar) {
  otomatik::Tahmin secilen = tahmin.tahmin;
  Json taslak = otomatik::profil_taslagi(secilen);
  // A list may go on under the same header on further sheets, which are read too; a sheet that only lends its
  // columns is told from it by its name.
  if (tahmin.bag) taslak["excel"]["sayfa"] = tahmin.sayfa;
  const Istek istek{yol, std::make_shared<const profil::Profil>(taslak), ayarlar, kitaplar};
  return isle(tahmin.bag ? bagli_excel_oku(istek, *tahmin.bag) : excel_oku(istek), istek, capraz);
}

Bom tahminle_oku(const fs::path& yol, const otomatik::DosyaTahmini& tahmin, bool capraz) {
  return tahminle_oku(yol, tahmin, capraz, depo::ayarlar_yukle());
}

}  // namespace morvel::oku
