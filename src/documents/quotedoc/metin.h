// The fixed wording of the quotation, in Turkish and English.
#pragma once

#include <array>
#include <string_view>

namespace morvel::quotedoc {

// Holds the wording of the quotation as pairs of Turkish and English text in one compile-time
// constant. The texts are the default initialisers of the members, and code reaches them through
// that constant, taking one half of a pair once the language is known. The pairs are views of
// string literals, so they own nothing and can be copied into other constant tables. Some entries
// are not complete phrases: they are filled in or joined to other text where they are printed.
struct Metin {
  std::string_view tr;
  std::string_view en;
};

struct Metinler {
  // Heading and product
  Metin teklif{"TEKLİF", "QUOTATION"};
  Metin teklif_no{"Teklif no", "Quotation no"};
  Metin tarih{"Tarih", "Date"};
  Metin gecerlilik{"Geçerlilik", "Validity"};
  Metin gun{"gün", "days"};
  Metin musteri{"Müşteri", "Customer"};
  Metin hazirlayan{"Hazırlayan", "Prepared by"};
  Metin kaynak{"Kaynak BOM", "Source BOM"};
  Metin urun{"Ürün bilgisi", "Product"};
  Metin parca_no{"Parça no", "Part no"};
  Metin rev{"Revizyon", "Revision"};
  Metin aciklama{"Açıklama", "Description"};
  Metin adet{"Adet", "Quantity"};
  Metin net_kg{"Net ağırlık (kg)", "Net weight (kg)"};
  Metin ham_kg{"Hammadde + satınalma (kg)", "Raw material + purchased (kg)"};
  // Follows a label and a comma when the order has several products, as in "Net weight (kg),
  // each".
  Metin tek_urun{"1 adet", "each"};
  // A format pattern that takes the quantity, giving "for 5". It is parsed only at run time, so a
  // mistake in either half does not stop the build.
  Metin tum_urunler{"{} adet", "for {}"};

  // Price and cost
  Metin fiyat_baslik{"Teklif fiyatı", "Quotation price"};
  Metin birim_fiyat{"Birim fiyat", "Unit price"};
  Metin kdv{"Fiyatlara KDV dahil değildir.", "Prices exclude VAT."};
  Metin dagilim{"Maliyet dağılımı", "Cost breakdown"};
  Metin kalem{"Kalem", "Item"};
  Metin tutar{"Tutar", "Amount"};
  Metin pay{"Pay", "Share"};
  Metin hammadde{"Hammadde", "Raw material"};
  Metin satinalma{"Satınalma (ticari parçalar)", "Purchased parts"};
  Metin iscilik{"İşçilik", "Labour"};
  Metin ambalaj{"Ambalaj", "Packaging"};
  Metin nakliye{"Nakliye", "Freight"};
  Metin genel_gider{"Genel gider", "Overhead"};
  Metin kar{"Kâr", "Margin"};
  Metin toplam_maliyet{"Toplam maliyet", "Total cost"};

  // Raw material and purchases
  Metin ham_ihtiyac{"Hammadde ihtiyacı", "Raw material requirement"};
  Metin tur{"Tür", "Type"};
  Metin olcu{"Kalınlık / Kesit", "Thickness / Section"};
  Metin kalite{"Kalite", "Grade"};
  // English has "Quantity" for this and for `adet`, while Turkish tells an amount from a count of
  // pieces, so the two stay separate.
  Metin miktar{"Miktar", "Quantity"};
  Metin birim{"Birim", "Unit"};
  Metin kg{"kg", "kg"};
  Metin satin_kat{"Satınalma kalemleri (kategori)", "Purchased items (by category)"};
  Metin kategori{"Kategori", "Category"};
  // Heads a column of counts. Turkish uses the same word as for `kalem`, but English needs the
  // plural.
  Metin kalem_sayisi{"Kalem", "Items"};

  // Plan
  Metin uretim{"Üretim planı", "Production plan"};
  Metin uretim_kg{"Üretim ağırlığı (kg)", "Production weight (kg)"};
  Metin adam_gun{"Gereken adam-gün", "Required man-days"};
  Metin kisi{"Kişi (paralel hat)", "Workers (parallel lanes)"};
  Metin baslangic{"Başlangıç", "Start"};
  Metin bitis{"Bitiş", "Finish"};
  Metin sure{"Toplam iş günü", "Total working days"};

  // Terms and closing
  Metin kosullar{"Koşullar", "Terms"};
  Metin teslim{"Teslim süresi", "Delivery"};
  Metin odeme{"Ödeme", "Payment"};
  Metin notlar{"Notlar", "Notes"};
  Metin imza{"Yetkili imza", "Authorised signature"};
  Metin kabul{"Müşteri onayı", "Customer approval"};
  Metin altbilgi{"Bu teklif Brevit Morvel ile hazırlanmıştır.", "Prepared with Brevit Morvel."};
  Metin fiyatsiz{"Fiyatı girilmemiş kalem", "Unpriced items"};
  // Stands where the shop's name would be, in the heading and in the footer.
  Metin firma_yok{"Firma adı ayarlanmadı", "The shop's name is not set"};
  // The words in brackets are keys of the settings file, so they stay the same in both languages.
  Metin firma_ekle{"Teklif atölyenin adını taşımıyor: ayarlar.json'a firma bloğunu (ad, adres, iletisim) ekleyin",
                   "The quotation does not bear the shop's name: add the block firma (ad, adres, iletisim) to "
                   "ayarlar.json"};
  // The count and the names of the parts follow after a colon, so the text has no full stop.
  Metin yapilmayan{"Teklif eksik: ne kesilen ne satın alınan, fiyata girmeyen parça",
                   "Quotation incomplete: parts neither cut nor bought, left out of the price"};
  Metin gecerli_kadar{"Son geçerlilik tarihi", "Valid until"};
  Metin yazdir{"Yazdır", "Print"};
};

// Being inline, it is one object for all the sources that include this header.
inline constexpr Metinler METIN;

}  // namespace morvel::quotedoc
