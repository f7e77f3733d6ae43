// Purchase orders to and from siparisler.json.
#include <algorithm>

#include <cmath>

#include "base/json_records.h"
#include "base/number.h"
#include "base/order.h"
#include "procurement/tedarik/ihtiyac.h"
#include "procurement/tedarik/kayit_deposu.h"
#include "procurement/tedarik/siparis.h"
#include "services/depo/depo.h"

namespace morvel::tedarik {
namespace {

// Converts purchase orders between their records and JSON, and opens the store that holds them.
// Reading is where the data is checked: quantities and prices must make sense, the received sum is
// worked out anew, and the state is then derived from the lines. Members that the records do not
// know travel in `diger` and are written back. Code that changes an order reads it with
// `siparis_getir` and saves it with `siparis_kaydet`, holding `siparis_kilidi` over both.
constexpr char DOSYA[] = "siparisler.json";

void digerlerini_ekle(Json& cikti, const Json& diger) {
  // A record made in memory has a null `diger`, on which `update` would throw. Members of `diger`
  // replace those of the same name in `cikti`.
  if (diger.is_object()) cikti.update(diger);
}

TeslimGirisi teslim_oku(const Json& kayit) {
  return {.tarih = json::text_or_empty(kayit, "tarih"),
          .miktar = json::real(kayit, "miktar"),
          .sertifika_id = json::text_or_empty(kayit, "sertifika_id"),
          .diger = json::other_members(kayit, {"tarih", "miktar", "sertifika_id"})};
}

// Reads the line without judging its figures. The names given to `other_members` must cover all
// the fields read here: one left out would also land in `diger`, and `digerlerini_ekle` would then
// write its old value over a changed one.
SiparisKalemi siparis_kalemi_ham(const Json& kayit) {
  return {.anahtar = json::text(kayit, "anahtar"),
          .ad = json::text_or_empty(kayit, "ad"),
          .kod = json::text_or_empty(kayit, "kod"),
          .spec = json::text_or_empty(kayit, "spec"),
          .miktar = json::real(kayit, "miktar"),
          .birim = json::if_truthy(kayit, "birim").text_or(VARSAYILAN_BIRIM),
          .fiyat = json::if_truthy(kayit, "fiyat").real_or(0),
          .teslim_alinan = json::if_truthy(kayit, "teslim_alinan").real_or(0),
          .teslimler = json::read_each(json::list(kayit, "teslimler"), teslim_oku),
          .meta = json::if_truthy(kayit, "meta").object(),
          .diger = json::other_members(kayit, {"anahtar", "ad", "kod", "spec", "miktar", "birim", "fiyat",
                                               "teslim_alinan", "teslimler", "meta"})};
}

/// A figure that no call of ours stores: the file was edited by hand, and the order is not to be believed.
[[noreturn]] void elle_degismis(const Json& siparis, const SiparisKalemi& kalem, std::string_view ne, double deger) {
  throw InvalidValue("siparisler.json: {} siparişinin {} kalemi {} {} olamaz (dosya elle değiştirilmiş); düzeltin",
                     json::text_or_empty(siparis, "no"), kalem.anahtar, ne, num::general(deger));
}

/// The line as its entries have it: the received quantity is always their sum, whatever the file says.
SiparisKalemi siparis_kalemi_oku(const Json& siparis, const Json& kayit) {
  SiparisKalemi kalem = siparis_kalemi_ham(kayit);
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too; `isfinite` adds infinity.
  if (!(kalem.miktar > 0) || !std::isfinite(kalem.miktar)) elle_degismis(siparis, kalem, "miktarı", kalem.miktar);
  // Unlike the quantity, a price may be 0, which is how a line without a price is kept.
  if (!(kalem.fiyat >= 0) || !std::isfinite(kalem.fiyat)) elle_degismis(siparis, kalem, "fiyatı", kalem.fiyat);
  for (const TeslimGirisi& teslim : kalem.teslimler) {
    if (!(teslim.miktar > 0) || !std::isfinite(teslim.miktar))
      elle_degismis(siparis, kalem, "teslim miktarı", teslim.miktar);
  }
  // Entries of 4 and 6 give 10 even where the file says 3.
  kalem.teslim_alinan = num::round(order::sum(kalem.teslimler, &TeslimGirisi::miktar), MIKTAR_BASAMAGI);
  return kalem;
}

}  // namespace

SiparisDurumu durum_oku(std::string_view anahtar) {
  const auto bulunan = std::ranges::find(SIPARIS_DURUMLARI, anahtar);
  if (bulunan == SIPARIS_DURUMLARI.end()) throw InvalidValue("Durum geçersiz: {}", anahtar);
  // The position in the array is the value of the enumeration: "kismi" is at 2, which is `kKismi`.
  // The two must therefore stay in the same order.
  return static_cast<SiparisDurumu>(bulunan - SIPARIS_DURUMLARI.begin());
}

SiparisKaydi siparis_oku(const Json& kayit) {
  const auto metin = [&](std::string_view alan) { return json::text_or_empty(kayit, alan); };
  SiparisKaydi siparis{.id = metin("id"),
                       .no = metin("no"),
                       .proje = proje_oku(json::get(kayit, "proje")),
                       .tedarikci_id = metin("tedarikci_id"),
                       .tedarikci_ad = metin("tedarikci_ad"),
                       .talep_id = metin("talep_id"),
                       .durum = durum_oku(metin("durum")),
                       .para = metin("para"),
                       .tarih = metin("tarih"),
                       .teslim_tarihi = metin("teslim_tarihi"),
                       .notlar = metin("notlar"),
                       .kalemler = json::read_each(json::list(kayit, "kalemler"),
                                                   [&](const Json& kalem) { return siparis_kalemi_oku(kayit, kalem); }),
                       .olusturma = metin("olusturma"),
                       .verildi_tarih = metin("verildi_tarih"),
                       .diger = json::other_members(
                           kayit, {"id", "no", "proje", "tedarikci_id", "tedarikci_ad", "talep_id", "durum", "para",
                                   "tarih", "teslim_tarihi", "notlar", "kalemler", "olusturma", "verildi_tarih"})};
  // Needs the lines with their fresh sums, so it comes last. An order stored as "verildi" whose
  // lines are all fully received is read as `kTeslim`.
  durum_yeniden(siparis);
  return siparis;
}

void to_json(Json& cikti, const TeslimGirisi& teslim) {
  cikti = {{"tarih", teslim.tarih}, {"miktar", teslim.miktar}};
  // Left out when empty; `teslim_oku` reads a missing member back as empty, so nothing is lost.
  if (!teslim.sertifika_id.empty()) cikti["sertifika_id"] = teslim.sertifika_id;
  digerlerini_ekle(cikti, teslim.diger);
}

void to_json(Json& cikti, const SiparisKalemi& kalem) {
  cikti = {{"anahtar", kalem.anahtar},
           {"ad", kalem.ad},
           {"kod", kalem.kod},
           {"spec", kalem.spec},
           {"miktar", kalem.miktar},
           {"birim", kalem.birim},
           {"fiyat", kalem.fiyat},
           {"teslim_alinan", kalem.teslim_alinan},
           {"teslimler", kalem.teslimler},
           {"meta", kalem.meta}};
  digerlerini_ekle(cikti, kalem.diger);
}

void to_json(Json& cikti, const SiparisKaydi& siparis) {
  cikti = {{"id", siparis.id},
           {"no", siparis.no},
           {"proje", siparis.proje},
           {"tedarikci_id", siparis.tedarikci_id},
           {"tedarikci_ad", siparis.tedarikci_ad},
           {"talep_id", siparis.talep_id},
           {"durum", SIPARIS_DURUMLARI[static_cast<std::size_t>(siparis.durum)]},
           {"para", siparis.para},
           {"tarih", siparis.tarih},
           {"teslim_tarihi", siparis.teslim_tarihi},
           {"notlar", siparis.notlar},
           {"kalemler", siparis.kalemler},
           {"olusturma", siparis.olusturma}};
  // Absent for an order that was never placed or went back to a draft.
  if (!siparis.verildi_tarih.empty()) cikti["verildi_tarih"] = siparis.verildi_tarih;
  digerlerini_ekle(cikti, siparis.diger);
}

// The functions below that only read ask for `kOkuma`; `siparis_kaydet` takes the default use.
KayitDeposu siparis_deposu(KayitDeposu::Kullanim kullanim) { return {dosya(DOSYA), "siparisler", kullanim}; }

// Names the same file as the store does, which is what makes the lock guard it.
os::FileLock siparis_kilidi() { return depo::kilit(dosya(DOSYA)); }

Json siparis_dosyasi() { return siparis_deposu(KayitDeposu::Kullanim::kOkuma).belge(); }

void siparis_yaz(const Json& belge) { depo::yaz_json(dosya(DOSYA), json::as_object(belge)); }

std::vector<SiparisKaydi> siparis_liste(std::optional<std::string_view> proje) {
  return siparis_deposu(KayitDeposu::Kullanim::kOkuma).listele(proje, siparis_oku);
}

std::optional<SiparisKaydi> siparis_bul(std::string_view sid) {
  return siparis_deposu(KayitDeposu::Kullanim::kOkuma).bul(sid, siparis_oku);
}

// For callers that cannot go on without the order: they get a record or an exception and need no
// test of their own.
SiparisKaydi siparis_getir(std::string_view sid) {
  if (auto siparis = siparis_bul(sid)) return std::move(*siparis);
  throw InvalidValue("Sipariş bulunamadı");
}

// Saves the whole record, not just what changed. A caller that read the order before taking the
// lock could therefore overwrite another's change.
SiparisKaydi siparis_kaydet(SiparisKaydi siparis) {
  siparis_deposu().kaydet(siparis);
  return siparis;
}

}  // namespace morvel::tedarik
