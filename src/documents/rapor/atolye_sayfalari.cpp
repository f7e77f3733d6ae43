// The sheets of what the shop buys and makes, and of its work orders and weld log.
#include "documents/rapor/sayfalar.h"

namespace morvel::rapor {

// Builds the purchasing, fastener, production, drawing check, work order and weld log sheets, each
// as a `Sayfa` returned by value. The functions only pair headings with rows worked out elsewhere,
// so heading order and cell order must change together. Format keys are column numbers counted
// from 1. In the workbook an extra table without rows vanishes together with its title and
// headings. The name in `ad` becomes the worksheet's name and is also what `rapor_yaz` looks for
// when it swaps in a replacement sheet.
Sayfa satinalma_sayfasi(std::span<const satinalma::SatinalmaSatiri> satirlar) {
  return {.ad = "Satınalma",
          .basliklar = basliklari(satinalma::BASLIKLAR),
          .satirlar = satirlari(satirlar, &satinalma::SatinalmaSatiri::satir),
          .bicimler = bicimleri(satinalma::BICIMLER),
          .ek_baslik = "Kategori özeti",
          .ek_basliklar = {"Kategori", "Kalem", "Toplam adet", "Toplam kg", "Tutar", "Fiyatsız kalem",
                           "En uzun teslim (gün)"},
          .ek_satirlar = satinalma::kategori_ozeti(satirlar),
          .ek2_baslik = "Tedarikçi özeti",
          .ek2_basliklar = {"Tedarikçi", "Kalem", "Toplam adet", "Tutar", "En uzun teslim (gün)", "Kalemler"},
          .ek2_satirlar = satinalma::tedarikci_ozeti(satirlar)};
}

// Formats 13 and 14 are the total count and total kg, so a column put in before them means raising
// both keys. The second table has its own columns and takes none of these formats.
Sayfa civata_sayfasi(const baglanti::CivataListesi& liste) {
  return {.ad = "Cıvata Listesi",
          .basliklar = {"Tür", "Tip", "Standart", "Ölçü", "Diş", "Çap mm", "Boy mm", "Sınıf / sertlik", "Kaplama",
                        "Kaplama kodu", "ObjektId", "Rev", "Toplam adet", "Toplam kg", "BOM açıklaması", "Norm",
                        "Kullanım yerleri"},
          .satirlar = satirlari(liste.satirlar, &baglanti::CivataSatiri::hucreler),
          .bicimler = {{13, "0.###"}, {14, "0.00"}},
          .ek_baslik = "Çap bazında set kontrolü",
          .ek_basliklar = {"Diş", "Cıvata", "Somun", "Pul", "Diğer", "Not"},
          .ek_satirlar = satirlari(liste.ozet, &baglanti::DisOzeti::hucreler)};
}

// Takes the rows by value and moves them on, so a caller that still needs its list must pass a
// copy. `URETIM_DRW` in hesap.cpp finds the "DRW" cell by index 10 counted from 0, which is the
// 11th heading here; moving that column means changing the constant too.
Sayfa uretim_sayfasi(std::vector<Row> satirlar) {
  return {.ad = "Üretim Parçaları",
          .basliklar = {"ObjektId", "Rev", "Ad", "Tür", "Etkin adet", "Birim kg", "Toplam kg", "Kaplama", "Hammadde",
                        "Belgeler", "DRW", "DXF", "STP", "Kullanım yeri"},
          .satirlar = std::move(satirlar),
          .bicimler = {{5, "0.###"}, {6, "0.###"}, {7, "0.0"}}};
}

Sayfa cizim_kontrol_sayfasi(std::span<const drawcheck::CizimKontrol> kontroller) {
  return {.ad = "Çizim Kontrol",
          .basliklar = {"ObjektId", "Çizim dosyası", "Parça no çizimde", "BOM rev", "Çizim rev", "Rev uyumu",
                        "BOM kalitesi", "Kalite çizimde", "Sayfa", "Genel tolerans", "Kaynak toleransı", "Yüzey",
                        "Kaynak notu"},
          .satirlar = drawcheck::cizim_tablosu(kontroller)};
}

// The summary is computed here from the same rows as the main table, so the two agree, including
// any mark for an unreadable drawing set on the rows beforehand.
Sayfa is_emri_sayfasi(std::span<const workorder::WorkorderSatiri> satirlar) {
  return {.ad = "İş Emirleri",
          .basliklar = basliklari(workorder::BASLIKLAR),
          .satirlar = satirlari(satirlar, &workorder::WorkorderSatiri::satir),
          .bicimler = bicimleri(workorder::BICIMLER),
          .ek_baslik = "İş emri özeti",
          .ek_basliklar = basliklari(workorder::OZET_BASLIKLAR),
          .ek_satirlar = satirlari(workorder::workorder_ozeti(satirlar), &workorder::WorkorderOzetSatiri::satir)};
}

Sayfa weld_log_sayfasi(std::span<const fabtrack::FabtrackSatiri> satirlar) {
  return {.ad = "Weld Log",
          .basliklar = basliklari(fabtrack::BASLIKLAR),
          .satirlar = satirlari(satirlar, &fabtrack::FabtrackSatiri::satir),
          .bicimler = bicimleri(fabtrack::BICIMLER)};
}

}  // namespace morvel::rapor
