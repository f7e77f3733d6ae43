// The second half of a report: one function for each sheet. Internal to the library.
// Other documents find sheets by name and read their rows by position, so both stay as they are.
#pragma once

#include <functional>

#include "documents/rapor/hesap.h"

namespace morvel::rapor {

// hammadde_sayfalari.cpp
Sayfa agac_sayfasi(const Bom& bom);
Sayfa hammadde_ozet_sayfasi(const Bom& bom, const analiz::HammaddeAnalizi& ha);
Sayfa sac_sayfasi(const analiz::HammaddeAnalizi& ha);
Sayfa levha_ihtiyaci_sayfasi(const analiz::HammaddeAnalizi& ha);
Sayfa profil_kesim_sayfasi(const analiz::HammaddeAnalizi& ha);
Sayfa hammadde_ayrinti_sayfasi(const Bom& bom, const analiz::HammaddeAnalizi& ha);

// kesim_sayfalari.cpp
Sayfa nesting_sayfasi(const LevhaSonucu& sonuc, std::span<const StokLevhaKaydi> stok);
Sayfa kesim_kontrol_sayfasi(const cutverify::Satirlar& kontrol);
Sayfa profil_nest_sayfasi(std::span<const barfit::GrupNest> cubuklar);

// atolye_sayfalari.cpp
Sayfa satinalma_sayfasi(std::span<const satinalma::SatinalmaSatiri> satirlar);
Sayfa civata_sayfasi(const baglanti::CivataListesi& liste);
Sayfa uretim_sayfasi(std::vector<Row> satirlar);
Sayfa cizim_kontrol_sayfasi(std::span<const drawcheck::CizimKontrol> kontroller);
Sayfa is_emri_sayfasi(std::span<const workorder::WorkorderSatiri> satirlar);
Sayfa weld_log_sayfasi(std::span<const fabtrack::FabtrackSatiri> satirlar);

// maliyet_sayfalari.cpp
Sayfa operasyon_sayfasi(const Sonuclar& s);
Sayfa maliyet_sayfasi(const Sonuclar& s);
Sayfa teklif_sayfasi(const Sonuclar& s);
Sayfa gantt_sayfasi(std::span<const gantt::Gorev> gorevler, const RaporSecenekleri& secenekler);

// ozet_sayfalari.cpp
/// Counts the rows of the other sheets, which still have their Turkish names.
Sayfa ozet_sayfasi(const Bom& bom, std::span<const Sayfa> sayfalar);
Sayfa uyari_sayfasi(const Bom& bom);
/// What changed from `eski` to `yeni`, with the drawings to check again. `etki` are label and value rows of what the
/// change does to the price and the sheets, shown after the summary.
Sayfa revizyon_sayfasi(Bom& eski, Bom& yeni, std::vector<Row> etki = {});

/// Copies of another library's constant headings and number formats.
inline std::vector<std::string> basliklari(std::span<const std::string_view> tablo) {
  return {tablo.begin(), tablo.end()};
}
inline Bicimler bicimleri(std::span<const std::pair<int, std::string_view>> tablo) {
  return {tablo.begin(), tablo.end()};
}

/// The rows that `hucreler` makes of typed records.
template <class Kayitlar, class Hucreler>
std::vector<Row> satirlari(const Kayitlar& kayitlar, Hucreler hucreler) {
  std::vector<Row> satirlar;
  satirlar.reserve(kayitlar.size());
  for (const auto& kayit : kayitlar) satirlar.push_back(std::invoke(hucreler, kayit));
  return satirlar;
}

}  // namespace morvel::rapor
