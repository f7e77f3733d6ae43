// The sheets of the item tree and of the raw material.
#include "analysis/analiz/analiz.h"
#include "documents/rapor/satirlar.h"
#include "documents/rapor/sayfalar.h"

namespace morvel::rapor {

// Builds the item tree sheet and the raw material sheets: summary, sheet metal parts, plate need,
// bar cutting and the detail by part. The tree comes from the parts list alone, three sheets from
// the analysis alone, and the summary and the detail from both, so those two need an analysis made
// from the same list. Nothing is calculated here; each function sets headings over rows by
// position. Format keys count columns from 1, so inserting a column shifts the keys after it.
// "0.###" shows up to three decimals and "0.0" one: 12.3456 appears as 12.346 or 12.3, while the
// cell keeps its full value.
Sayfa agac_sayfasi(const Bom& bom) {
  return {.ad = "BOM Ağacı",
          .basliklar = {"Ad", "Seviye", "Pos", "ObjektId", "Rev", "Sınıf", "Miktar", "Birim", "Etkin miktar",
                        "Birim kg", "Toplam kg", "Norm", "Kaplama", "Belgeler", "Not"},
          .satirlar = bom_agaci(bom),
          .bicimler = {{7, "0.###"}, {9, "0.###"}, {10, "0.###"}, {11, "0.0"}}};
}

// The keys 7, 8 and 9 fall on total quantity, total kg and kg per unit; the part and item counts
// after them carry no format.
Sayfa hammadde_ozet_sayfasi(const Bom& bom, const analiz::HammaddeAnalizi& ha) {
  return {.ad = "Hammadde Özet",
          .basliklar = {"Tür", "Kalınlık / Kesit", "Kalite", "Norm", "Malzeme normu", "Birim", "Toplam miktar",
                        "Toplam kg", "kg/birim", "Farklı parça", "Kalem sayısı", "Kalite notu", "BOM açıklaması"},
          .satirlar = analiz::hammadde_ozeti(bom, ha),
          .bicimler = {{7, "0.###"}, {8, "0.0"}, {9, "0.###"}}};
}

// Thickness and the two DXF dimensions, columns 4, 7 and 8, have no format and appear as the rows
// give them. From column 9 on, each figure up to 17 has its own key.
Sayfa sac_sayfasi(const analiz::HammaddeAnalizi& ha) {
  return {.ad = "Sac Parçaları",
          .basliklar = {"ObjektId",
                        "Rev",
                        "Parça",
                        "Kalınlık mm",
                        "Kalite",
                        "Adet",
                        "En mm (DXF)",
                        "Boy mm (DXF)",
                        "Brüt m²/adet",
                        "Net m²/adet (BOM)",
                        "Fire %",
                        "Parça net kg",
                        "Hesap kg (m²×kg/m²)",
                        "Sapma %",
                        "Brüt kg/adet",
                        "Toplam brüt m²",
                        "Toplam net m²",
                        "CON.dxf",
                        "Büküm",
                        "Kullanım yeri"},
          .satirlar = analiz::sac_parcalari(ha),
          .bicimler = {{6, "0.###"},
                       {9, "0.###"},
                       {10, "0.###"},
                       {11, "0.0"},
                       {12, "0.###"},
                       {13, "0.00"},
                       {14, "0.0"},
                       {15, "0.00"},
                       {16, "0.###"},
                       {17, "0.###"}}};
}

// The headings depend on the analysis, so the column count is not fixed here, but the format keys
// are. `levha_basliklari` and `levha_ihtiyaci` must therefore agree with each other and keep the
// figures in columns 3 and 5 to 8.
Sayfa levha_ihtiyaci_sayfasi(const analiz::HammaddeAnalizi& ha) {
  return {.ad = "Levha İhtiyacı",
          .basliklar = analiz::levha_basliklari(ha),
          .satirlar = analiz::levha_ihtiyaci(ha),
          .bicimler = {{3, "0.###"}, {5, "0.###"}, {6, "0.###"}, {7, "0.###"}, {8, "0.0"}}};
}

// Format "0" on column 7 shows the cut length in whole millimetres, so 1234.6 reads 1235; the cell
// itself is not rounded.
Sayfa profil_kesim_sayfasi(const analiz::HammaddeAnalizi& ha) {
  return {.ad = "Profil Kesim",
          .basliklar = {"Tür", "Kesit", "Kalite", "Norm", "ObjektId", "Parça", "Kesim boyu mm", "Adet", "Toplam m",
                        "kg/m", "Toplam kg", "Standart boy adedi", "Kullanım yeri / Not"},
          .satirlar = analiz::profil_kesim(ha),
          .bicimler = {{7, "0"}, {8, "0.###"}, {9, "0.###"}, {10, "0.###"}, {11, "0.0"}}};
}

// Column 10 is the unit's text between two figures, which is why the keys jump from 9 to 11.
Sayfa hammadde_ayrinti_sayfasi(const Bom& bom, const analiz::HammaddeAnalizi& ha) {
  return {.ad = "Hammadde Ayrıntı",
          .basliklar = {"Tür", "Kalınlık / Kesit", "Kalite", "Hammadde", "Malzeme normu", "Parça ObjektId", "Parça",
                        "Parça etkin adet", "Birim miktar", "Birim", "kg/birim", "Hesap kg/parça", "Parça net kg",
                        "Sapma %", "Etkin miktar", "Toplam kg"},
          .satirlar = hammadde_ayrinti(bom, ha),
          .bicimler = {{8, "0.###"},
                       {9, "0.###"},
                       {11, "0.###"},
                       {12, "0.00"},
                       {13, "0.###"},
                       {14, "0.0"},
                       {15, "0.###"},
                       {16, "0.0"}}};
}

}  // namespace morvel::rapor
