// The table of labels, and the way back from a text that a supplier returns.
#include "procurement/tedarik/etiketler.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "base/text.h"

namespace morvel::tedarik {
namespace {

using enum Etiket;

// One row of the table that serves both directions: `Etiketler` goes from the label to a text,
// `etiket_coz` from either text back to the label.
struct Metin {
  Etiket etiket;
  ceviri::IkiDilli metin;
};

// Workbooks that are out with suppliers are read back by these texts, so changing one breaks their import.
constexpr Metin METINLER[] = {
    {kBaslik, {"TEKLİF TALEBİ (RFQ)", "REQUEST FOR QUOTATION (RFQ)"}},
    {kTalepNo, {"Talep no", "RFQ no"}},
    {kProje, {"Proje", "Project"}},
    {kTarih, {"Tarih", "Date"}},
    {kSon, {"Son teklif tarihi", "Quotation due date"}},
    {kTedarikci, {"Tedarikçi", "Supplier"}},
    {kPara, {"Para birimi (varsayılan)", "Currency (default)"}},
    {kNu, {"#", "#"}},
    {kKod, {"Parça no / kod", "Part no / code"}},
    {kAd, {"Ad", "Name"}},
    {kAciklama, {"Açıklama", "Description"}},
    {kMiktar, {"Miktar", "Quantity"}},
    {kBirim, {"Birim", "Unit"}},
    {kFiyat, {"Birim fiyat", "Unit price"}},
    {kPb, {"Para birimi", "Currency"}},
    {kTermin, {"Termin (gün)", "Lead time (days)"}},
    {kNot, {"Not", "Note"}},
    {kAnahtar, {"Anahtar (değiştirmeyin)", "Key (do not change)"}},
    {kYonerge,
     {"Lütfen sarı sütunları (birim fiyat, para birimi, termin, not) doldurup dosyayı aynı biçimde geri gönderin. "
      "Anahtar sütununa dokunmayın.",
      "Please fill in the yellow columns (unit price, currency, lead time, note) and return the file in the same "
      "format. Do not touch the key column."}},
    {kSayfa, {"Teklif Talebi", "RFQ"}},
    {kSipBaslik, {"SATINALMA SİPARİŞİ", "PURCHASE ORDER"}},
    {kSipNo, {"Sipariş no", "Order no"}},
    {kSipTarih, {"Sipariş tarihi", "Order date"}},
    {kTeslim, {"Söz verilen teslim", "Promised delivery"}},
    {kDurum, {"Durum", "Status"}},
    {kTutar, {"Tutar", "Amount"}},
    {kToplam, {"Toplam", "Total"}},
    {kTeslimAlinan, {"Teslim alınan", "Received"}},
    {kTeslimTarih, {"Son teslim tarihi", "Last receipt date"}},
    {kSipSayfa, {"Sipariş", "Order"}},
    {kTalepRef, {"Teklif talebi", "RFQ"}},
    {kYetkili, {"yetkili", "authorized"}},
    {kOnay, {"onay", "approval"}},
    {kTeslimAdresi, {"Teslim adresi", "Delivery address"}},
    {kKosul, {"Fiyatlar KDV hariçtir.", "Prices exclude VAT."}},
};

// The form in which texts are compared. The index keys and the text looked up must both pass
// through it, or a label that differs only in case would not be found.
std::string yalin(std::string_view metin) { return text::casefold(text::trim_view(metin)); }

}  // namespace

std::string_view Etiketler::operator[](Etiket etiket) const {
  // The search result is used without a test for the end, so each member of `Etiket` needs a row
  // in METINLER. Add the row together with the enumerator.
  return std::ranges::find(METINLER, etiket, &Metin::etiket)->metin[dil_];
}

std::optional<Etiket> etiket_coz(std::string_view metin) {
  // The index is built on the first call and kept for the later ones. The language initialises
  // such a local once, even when threads call at the same time.
  static const auto dizin = [] {
    std::unordered_map<std::string, Etiket> etiketler;
    // A later row overwrites an earlier one with the same folded text. kSayfa and kTalepRef share
    // both of theirs, "teklif talebi" and "rfq", so these read back as kTalepRef. Moving rows can
    // therefore change what a text resolves to.
    for (const auto& [etiket, yazi] : METINLER) etiketler[yalin(yazi.tr)] = etiketler[yalin(yazi.en)] = etiket;
    return etiketler;
  }();
  // The whole text has to match. A label with further words after it finds nothing and gives no
  // value.
  const auto bulunan = dizin.find(yalin(metin));
  return bulunan == dizin.end() ? std::nullopt : std::optional(bulunan->second);
}

}  // namespace morvel::tedarik
