// Requests for quotation in teklifler.json: making, editing and removing them.
#include "procurement/tedarik/talep.h"
#include "procurement/tedarik/tedarikci.h"

#include "base/json_records.h"
#include "base/order.h"
#include "base/random.h"
#include "procurement/tedarik/kayit_deposu.h"
#include "services/depo/depo.h"

namespace morvel::tedarik {
namespace {

// Turns stored JSON into requests and back, and creates, edits and removes them. Reading is
// lenient about missing values, while creating and editing check the finished request before it is
// saved. An edit works on a copy read under the file's lock and writes that copy back, so an
// exception on the way leaves the store as it was. The lookup of a supplier's price for a line
// also decides which selections are accepted.
constexpr std::string_view SON_TARIH = "Son teklif tarihi";

constexpr char DOSYA[] = "teklifler.json";

// Made anew for each operation; this code keeps no request in memory between calls.
KayitDeposu talep_deposu() { return {dosya(DOSYA), "talepler"}; }

// A missing price becomes 0, which teklif_satiri treats as no offer. The lead time is tested for
// null and not for truth, so that a stored 0 days stays distinct from an unknown one.
TeklifSatiri teklif_satiri_oku(const Json& kayit) {
  return {.fiyat = json::if_truthy(kayit, "fiyat").real_or(0),
          .para = json::text_or_empty(kayit, "para"),
          .termin = json::if_not_null(kayit, "termin").integer(),
          .not_ = json::text_or_empty(kayit, "not")};
}

GelenTeklif teklif_oku(const Json& kayit) {
  return {.tarih = json::text_or_empty(kayit, "tarih"),
          .kaynak = json::text_or_empty(kayit, "kaynak"),
          .dosya = json::text_or_empty(kayit, "dosya"),
          .satirlar = json::read_members(json::if_truthy(kayit, "satirlar").object(), teklif_satiri_oku)};
}

// Stored lines pass through kalem_temiz just as new ones do in talep_olustur, so both have the
// same form in memory. A rate that is not truthy reads as 0 and such a selection as an empty id.
TeklifTalebi talep_oku(const Json& kayit) {
  const auto metin = [&](std::string_view alan) { return json::text_or_empty(kayit, alan); };
  const auto nesne = [&](std::string_view alan) -> const Json& { return json::if_truthy(kayit, alan).object(); };
  return {.id = metin("id"),
          .no = metin("no"),
          .proje = proje_oku(nesne("proje")),
          .tarih = metin("tarih"),
          .son_tarih = metin("son_tarih"),
          .notlar = metin("notlar"),
          .para = json::if_truthy(kayit, "para").text_or(VARSAYILAN_PARA),
          .hedef_para = metin("hedef_para"),
          .kurlar = json::read_members(nesne("kurlar"),
                                       [](const Json& kur) { return json::truthy(kur) ? json::to_real(kur) : 0; }),
          .tedarikciler = json::read_each(json::if_truthy(kayit, "tedarikciler").list(), json::to_text),
          .kalemler = json::read_each(json::list(kayit, "kalemler"), kalem_temiz),
          .teklifler = json::read_members(nesne("teklifler"), teklif_oku),
          .secim = json::read_members(nesne("secim"),
                                      [](const Json& id) { return json::truthy(id) ? json::to_text(id) : ""; })};
}

void kurlari_degistir(Kurlar& kurlar, const Json& yeniler) {
  for (const auto& [birim, deger] : yeniler.items()) {
    // A value that yields no number counts as 0 and so removes the rate. With EUR 35 and USD 32
    // stored, giving USD 0 and GBP 40 leaves EUR 35 and GBP 40.
    if (const double kur = sayi(to_cell(deger)).value_or(0); kur > 0) {
      // The code goes through para() here and in the removal below, so both address a rate by the
      // same form of its key.
      kurlar.set(para(birim), kur);
    } else {
      kurlar.erase(para(birim));
    }
  }
}

// Builds the new selection from nothing, so a line that istenen does not name ends up without a
// choice. One bad entry throws, and the caller's selection is then still the old one.
Secim secim_temizle(const TeklifTalebi& talep, const Json& istenen) {
  const OrderedSet<std::string> anahtarlar = talep.anahtarlar();
  Secim secim;
  for (const auto& [anahtar, deger] : istenen.items()) {
    // An empty or null supplier means no choice for the line. This test comes first, so such an
    // entry is skipped even when its key is unknown.
    if (!json::truthy(deger)) continue;
    if (!anahtarlar.contains(anahtar)) throw InvalidValue("Kalem bu talepte yok: {}", anahtar);
    const std::string tedarikci_id = json::to_text(deger);
    talep.secilen_satir(tedarikci_id, anahtar);  // Refuses a supplier who has no price for the line.
    secim.set(anahtar, tedarikci_id);
  }
  return secim;
}

}  // namespace

OrderedSet<std::string> TeklifTalebi::anahtarlar() const {
  OrderedSet<std::string> sonuc;
  // Repeated keys collapse into one; talep_olustur relies on this to detect duplicates.
  for (const IhtiyacKalemi& kalem : kalemler) sonuc.insert(kalem.anahtar);
  return sonuc;
}

// Gives null in three cases: the supplier has no quote, the quote lacks the line, or its price is
// 0. The pointer leads into teklifler, so it must not be used after that map changes.
const TeklifSatiri* TeklifTalebi::teklif_satiri(std::string_view tedarikci_id, std::string_view anahtar) const {
  const GelenTeklif* teklif = teklifler.find(tedarikci_id);
  const TeklifSatiri* satir = teklif ? teklif->satirlar.find(anahtar) : nullptr;
  return satir && satir->fiyat != 0 ? satir : nullptr;
}

// Returns a reference into teklifler, with the same limit on its life as the pointer of
// teklif_satiri.
const TeklifSatiri& TeklifTalebi::secilen_satir(std::string_view tedarikci_id, std::string_view anahtar) const {
  if (const TeklifSatiri* satir = teklif_satiri(tedarikci_id, anahtar)) return *satir;
  throw InvalidValue("Seçilen tedarikçinin bu kalem için fiyatı yok: {}", anahtar);
}

void to_json(Json& cikti, const TeklifSatiri& satir) {
  cikti = {{"fiyat", satir.fiyat}, {"para", satir.para}, {"termin", json::or_null(satir.termin)}, {"not", satir.not_}};
}

void to_json(Json& cikti, const GelenTeklif& teklif) {
  cikti = {{"tarih", teklif.tarih},
           {"kaynak", teklif.kaynak},
           {"dosya", teklif.dosya},
           {"satirlar", json::to_object(teklif.satirlar)}};
}

void to_json(Json& cikti, const TeklifTalebi& talep) {
  Json kalemler = talep.kalemler;
  // The reference price is taken out of each line of this JSON copy, so it reaches neither the
  // stored request nor any other output made here; the request in memory keeps it.
  for (Json& kalem : kalemler) kalem.erase("ref_fiyat");
  cikti = {{"id", talep.id},
           {"no", talep.no},
           {"proje", talep.proje},
           {"tarih", talep.tarih},
           {"son_tarih", talep.son_tarih},
           {"notlar", talep.notlar},
           {"para", talep.para},
           {"hedef_para", talep.hedef_para},
           {"kurlar", json::to_object(talep.kurlar)},
           {"tedarikciler", talep.tedarikciler},
           {"kalemler", std::move(kalemler)},
           {"teklifler", json::to_object(talep.teklifler)},
           {"secim", json::to_object(talep.secim)}};
}

std::vector<TeklifTalebi> talep_liste(std::optional<std::string_view> proje) {
  return talep_deposu().listele(proje, talep_oku);
}

std::optional<TeklifTalebi> talep_bul(std::string_view tid) { return talep_deposu().bul(tid, talep_oku); }

TeklifTalebi talep_getir(std::string_view tid) {
  if (auto talep = talep_bul(tid)) return std::move(*talep);
  throw InvalidValue("Teklif talebi bulunamadı");
}

// One lock covers the whole file, not a single request. Code that changes a request must take it
// before talep_getir and hold it until talep_kaydet, or a change saved in between would be
// overwritten.
os::FileLock talep_kilidi() { return depo::kilit(dosya(DOSYA)); }

// Hands the request back after saving, so that callers can store and return it in one step.
TeklifTalebi talep_kaydet(TeklifTalebi talep) {
  talep_deposu().kaydet(talep);
  return talep;
}

namespace {

/// A request cannot be due before it was made, nor go to a supplier that the register does not hold.
void talebi_denetle(const TeklifTalebi& talep) {
  // ISO texts compare in the order of time. The day of the request itself is allowed, and an empty
  // due date is not checked.
  if (!talep.son_tarih.empty() && talep.son_tarih < talep.tarih)
    throw InvalidValue("Son teklif tarihi ({}) talep tarihinden ({}) önce olamaz", talep.son_tarih, talep.tarih);
  for (const std::string& tid : talep.tedarikciler) {
    if (!tedarikci_bul(tid)) throw InvalidValue("Tedarikçi bulunamadı: {}", tid);
  }
}

}  // namespace

TeklifTalebi talep_olustur(const Proje& proje, const Json& kalemler, const TalepSecenekleri& secenekler) {
  TeklifTalebi talep{.id = random_hex(),
                     .proje = proje,
                     .tarih = secenekler.bugun.gun().iso(),
                     .notlar = secenekler.notlar,
                     .para = para(secenekler.para, VARSAYILAN_PARA),
                     .tedarikciler = secenekler.tedarikciler,
                     .kalemler = json::read_each(elle_kalemler(kalemler), kalem_temiz)};
  if (talep.kalemler.empty()) throw InvalidValue("Teklif talebi için en az bir kalem seçin");
  // Three lines with the keys A, B and A give a set of 2, and 2 < 3 refuses them. Quotes and
  // selections are kept by key, so two lines with one key could not be told apart.
  if (talep.anahtarlar().size() < talep.kalemler.size()) throw InvalidValue("Aynı kalem birden fazla seçilmiş");
  talep.son_tarih = tarih(secenekler.son_tarih, SON_TARIH);
  // Comparison starts out in the request's own currency; talep_guncelle can change it later.
  talep.hedef_para = talep.para;
  talebi_denetle(talep);

  KayitDeposu depo = talep_deposu();
  // The number is asked for after the checks, so a refused request never gets this far.
  talep.no = depo.yeni_no("RFQ-");
  depo.kaydet(talep);
  return talep;
}

TeklifTalebi talep_guncelle(std::string_view tid, const Json& alanlar) {
  // Taken before the read, so that the request edited below is the latest one and stays so until
  // it is saved.
  const os::FileLock kilit = talep_kilidi();
  TeklifTalebi talep = talep_getir(tid);
  if (const Json* gun = json::find(alanlar, "son_tarih")) talep.son_tarih = tarih(to_cell(*gun), SON_TARIH);
  if (json::has(alanlar, "notlar")) talep.notlar = json::text_or_empty(alanlar, "notlar");
  // Replaces the list and drops repeated ids. Quotes and choices of a supplier who is left out are
  // not touched.
  if (json::has(alanlar, "tedarikciler"))
    talep.tedarikciler = order::distinct(json::if_truthy(alanlar, "tedarikciler").list(), json::to_text);
  // The request's own currency serves as the fallback for the target.
  if (const Json* hedef = json::find(alanlar, "hedef_para")) talep.hedef_para = para(to_cell(*hedef), talep.para);
  // Needs no test for presence, since an empty object changes no rate. The selection below does
  // need one, because an empty object there clears every choice.
  kurlari_degistir(talep.kurlar, json::if_truthy(alanlar, "kurlar").object());
  if (json::has(alanlar, "secim")) talep.secim = secim_temizle(talep, json::if_truthy(alanlar, "secim").object());
  // Checks the request as it stands after the merge, since a new due date has to fit the stored
  // request date.
  talebi_denetle(talep);
  return talep_kaydet(std::move(talep));
}

bool talep_sil(std::string_view tid) { return talep_deposu().sil(tid); }

}  // namespace morvel::tedarik
