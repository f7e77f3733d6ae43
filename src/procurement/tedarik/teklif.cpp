// Storing and removing the quotes of a request, with its supplier list and its selection kept in step.
#include "base/json_records.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "procurement/tedarik/kayit_deposu.h"
#include "procurement/tedarik/talep.h"
#include "procurement/tedarik/tedarikci.h"

namespace morvel::tedarik {
namespace {

/// No unit of anything a shop buys costs a million in any currency it quotes in; a price beyond is a typing slip.
constexpr double AZAMI_BIRIM_FIYAT = 1e6;

/// No value for a line that the supplier did not price.
std::optional<TeklifSatiri> girilen_satir(const Json& giris, std::string_view anahtar, std::string_view talep_parasi) {
  // A price that yields no number is treated like 0, that is, as a line not priced.
  const double fiyat = sayi(giris, "fiyat").value_or(0);
  // Comes before the other checks, so a wrong lead time on an unpriced line is dropped with the
  // line and raises no error.
  if (fiyat <= 0) return std::nullopt;
  // The limit itself is still accepted: 1000000 passes, 1000001 is refused.
  if (fiyat > AZAMI_BIRIM_FIYAT) throw InvalidValue("Birim fiyat piyasa dışı: {} ({})", num::general(fiyat), anahtar);
  const auto termin = termin_oku(to_cell(json::get(giris, "termin")));
  // Tested before rounding, so -0.4 is refused instead of turning into 0 days. Zero is allowed.
  if (termin && *termin < 0) throw InvalidValue("Termin negatif olamaz: {}", anahtar);
  // A currency left blank becomes that of the request, so the stored price names its own. Lead
  // times are stored as whole days.
  return TeklifSatiri{.fiyat = fiyat,
                      .para = para(to_cell(json::get(giris, "para")), talep_parasi),
                      .termin = termin ? std::optional(num::round_int(*termin)) : std::nullopt,
                      .not_ = text::trim(json::text_or_empty(giris, "not"))};
}

/// Drops the supplier from the selection wherever it has no price any more.
void fiyatsiz_secimleri_kaldir(TeklifTalebi& talep, std::string_view tedarikci_id) {
  for (const auto& [anahtar, secilen] : talep.secim.items()) {
    // Looks the price up in the request as it is now, so callers must change teklifler first; with
    // the old quote still in place, no choice would be dropped. Choices of other suppliers stay.
    if (secilen == tedarikci_id && !talep.teklif_satiri(secilen, anahtar)) talep.secim.erase(anahtar);
  }
}

}  // namespace

void to_json(Json& cikti, const TeklifOkuma& okuma) {
  // The quantities read from the workbook are left out; they serve teklif_ice_al alone.
  cikti = {{"talep_no", okuma.talep_no},
           {"tedarikci", okuma.tedarikci},
           {"satirlar", json::to_object(okuma.satirlar)},
           {"uyarilar", okuma.uyarilar}};
}

void to_json(Json& cikti, const TeklifKayitSonucu& sonuc) {
  cikti = {{"talep", sonuc.talep}, {"bilinmeyen", sonuc.bilinmeyen}};
  // An import without warnings gives an empty list, while a typed quote has no such member at all.
  if (sonuc.uyarilar) cikti["uyarilar"] = *sonuc.uyarilar;
}

TeklifKayitSonucu teklif_kaydet(std::string_view tid, std::string_view tedarikci_id, const Json& satirlar,
                                std::string_view kaynak, Bugun bugun, std::string_view dosya) {
  // Held until the request is saved at the end, so two quotes stored at once cannot overwrite each
  // other.
  const os::FileLock kilit = talep_kilidi();
  TeklifTalebi talep = talep_getir(tid);
  // Throws for a supplier who is not in the register, before anything in the request changes.
  const TedarikciKaydi tedarikci = tedarikci_getir(tedarikci_id);

  const OrderedSet<std::string> anahtarlar = talep.anahtarlar();
  GelenTeklif teklif{.tarih = bugun.gun().iso(), .kaynak = std::string(kaynak), .dosya = std::string(dosya)};
  std::vector<std::string> bilinmeyen;
  const Json& girisler = json::truthy(satirlar) ? json::as_object(satirlar) : json::empty_object();
  for (const auto& [anahtar, giris] : girisler.items()) {
    if (!anahtarlar.contains(anahtar)) {
      // An unknown key does not stop the others; it is handed back so that the caller can report
      // it.
      bilinmeyen.push_back(anahtar);
    } else if (auto satir = girilen_satir(giris, anahtar, talep.para)) {
      teklif.satirlar.set(anahtar, std::move(*satir));
    }
  }
  // Also reached when every key was unknown. Without this, an empty quote would wipe out the
  // supplier's earlier prices.
  if (teklif.satirlar.empty()) throw InvalidValue("Teklifte fiyatı girilmiş kalem yok");

  // The quote is replaced whole and not merged. If A was 10 and B was 20 and the new one has just
  // A at 12, B no longer has a price, and a choice of this supplier for B is dropped two steps
  // below.
  talep.teklifler.set(tedarikci.id, std::move(teklif));
  // A supplier who quotes without having been asked joins the list of those asked.
  if (!order::contains(talep.tedarikciler, tedarikci.id)) talep.tedarikciler.push_back(tedarikci.id);
  fiyatsiz_secimleri_kaldir(talep, tedarikci.id);
  return {.talep = talep_kaydet(std::move(talep)), .bilinmeyen = std::move(bilinmeyen)};
}

TeklifKayitSonucu teklif_ice_al(std::string_view tid, std::string_view tedarikci_id, const fs::path& yol, Bugun bugun) {
  // Read without the lock, for the comparisons below; teklif_kaydet takes the lock and reads the
  // request again before changing it.
  const TeklifTalebi talep = talep_getir(tid);
  const std::string& no = talep.no;
  TeklifOkuma okuma = teklif_excel_oku(yol);
  // A workbook that carries no request number is accepted; only a differing number is refused.
  if (!okuma.talep_no.empty() && okuma.talep_no != no)
    throw InvalidValue("Dosya başka bir talebe ait: {} (seçili talep {})", okuma.talep_no, no);
  // A workbook written to one supplier and stored under another would replace that one's own prices.
  if (const auto tedarikci = tedarikci_bul(tedarikci_id);
      tedarikci && !okuma.tedarikci.empty() &&
      text::casefold(okuma.tedarikci) != text::casefold(text::trim(tedarikci->ad)))
    throw InvalidValue("Dosya başka bir tedarikçiye ait: {} (seçili tedarikçi {})", okuma.tedarikci, tedarikci->ad);
  for (const IhtiyacKalemi& kalem : talep.kalemler) {
    const auto yazilan = okuma.miktarlar.find(kalem.anahtar);
    // A quantity that differs by more than ESIK leads to a warning and not to a refusal; the price
    // is stored for the quantity of the request.
    if (yazilan && std::abs(*yazilan - kalem.miktar) > ESIK)
      okuma.uyarilar.push_back(
          fmt::format("{}: dosyada miktar {} yazılmış, talep {} {}; fiyat talebin miktarı için alındı",
                      kalem.ad.empty() ? kalem.anahtar : kalem.ad, num::general(*yazilan), num::general(kalem.miktar),
                      kalem.birim));
  }

  // Goes through the same JSON entry as typed prices, so the limits on price and lead time hold
  // for imports too. Just the file's name is stored, without its folder.
  TeklifKayitSonucu sonuc =
      teklif_kaydet(tid, tedarikci_id, json::to_object(okuma.satirlar), "excel", bugun, os::to_text(yol.filename()));
  if (!sonuc.bilinmeyen.empty())
    okuma.uyarilar.push_back(fmt::format("Talepte olmayan {} kalem yok sayıldı", sonuc.bilinmeyen.size()));
  // Set even when the list is empty, which marks the result as that of an import.
  sonuc.uyarilar = std::move(okuma.uyarilar);
  return sonuc;
}

TeklifTalebi teklif_sil(std::string_view tid, std::string_view tedarikci_id) {
  const os::FileLock kilit = talep_kilidi();
  TeklifTalebi talep = talep_getir(tid);
  // Once the quote is gone, no line has a price from this supplier, so the next call drops every
  // choice of it. The supplier stays in the list of those asked.
  talep.teklifler.erase(tedarikci_id);
  fiyatsiz_secimleri_kaldir(talep, tedarikci_id);
  return talep_kaydet(std::move(talep));
}

}  // namespace morvel::tedarik
