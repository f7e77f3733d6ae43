// The fixed texts of a sheet in its two languages, and the way it writes numbers.
#pragma once

#include <string>
#include <string_view>

namespace morvel::kovexdraft {

enum class Dil { tr, en };

struct Etiket {
  std::string_view tr;
  std::string_view en;

  std::string operator()(Dil dil) const { return std::string(dil == Dil::en ? en : tr); }
};

struct Etiketler {
  // The title block
  Etiket ad{"PARÇA ADI", "PART NAME"};
  Etiket no{"PARÇA NO", "PART NO"};
  Etiket malzeme{"MALZEME", "MATERIAL"};
  Etiket boya{"BOYA", "FINISH"};
  Etiket agirlik{"AĞIRLIK", "WEIGHT"};
  Etiket olcek{"ÖLÇEK", "SCALE"};
  Etiket kagit{"KÂĞIT", "PAPER"};
  Etiket sayfa{"SAYFA", "SHEET"};
  Etiket tarih{"TARİH", "DATE"};
  Etiket cizen{"ÇİZEN", "DRAWN BY"};
  Etiket izdusum{"1. açı izdüşümü (ISO E) · ölçüler mm", "First-angle projection (ISO E) · dimensions in mm"};

  // Warnings
  Etiket buyuk{"Parça çok ayrıntılı: gizli çizgiler çıkarılmadı", "Part is very detailed: hidden lines were left out"};
  Etiket hizli{"Büyük montaj: gizli çizgi ayıklanmadı; tüm kenarlar çizildi",
               "Large assembly: hidden lines not removed; all edges drawn"};
  Etiket hizli_kesit{"Büyük montaj: kesit görünüşü atlandı", "Large assembly: the section view was skipped"};
  Etiket hlr_kurtar{"Gizli çizgi hesaplanamadı; tüm kenarlar çizildi", "Hidden-line removal failed; all edges drawn"};
  Etiket kesit_yok{"Kesit görünüşü çıkarılamadı", "The section view could not be made"};

  // Captions
  Etiket acinim{"AÇINIM", "FLAT PATTERN"};
  Etiket detay{"DETAY", "DETAIL"};
  Etiket kademe{"kademe", "c'bore"};
  Etiket havsa{"havşa", "c'sink"};

  // The list sheet
  Etiket parca_listesi{"PARÇA LİSTESİ", "PARTS LIST"};
  Etiket malzeme_s{"Malzeme", "Material"};
  Etiket kesim_listesi{"KESİM LİSTESİ", "CUT LIST"};
  Etiket kaynak_listesi{"KAYNAK ÖZETİ", "WELD SUMMARY"};
  Etiket kaynak{"Kaynak", "Weld"};
  Etiket dikis{"Dikiş", "Seams"};
  Etiket sira{"Sıra", "No"};
  Etiket parca_no{"Parça no", "Part no"};
  Etiket parca_adi{"Parça adı", "Part name"};
  Etiket adet{"Adet", "Qty"};
  Etiket birim_kg{"Birim kg", "Unit kg"};
  Etiket toplam_kg{"Toplam kg", "Total kg"};
  Etiket profil{"Profil", "Profile"};
  Etiket boy{"Boy (mm)", "Length (mm)"};
  Etiket uc1{"Uç 1 (°)", "End 1 (°)"};
  Etiket uc2{"Uç 2 (°)", "End 2 (°)"};
  Etiket toplam{"TOPLAM", "TOTAL"};
  Etiket devam{"… liste bu sayfaya sığmadı; tamamı CSV dosyasında",
               "… the list does not fit this sheet; the full list is in the CSV file"};
};

/// Read as `ETIKET.agirlik(dil)`.
inline constexpr Etiketler ETIKET;

inline constexpr std::string_view MARKA = "Brevit Kovex";

/// The text, or a dash in place of an empty one.
std::string yoksa_tire(std::string_view metin);

/// Two decimals and six digits at most, with a decimal comma: "12,5".
std::string sayi(double deger);

}  // namespace morvel::kovexdraft
