// Checking suppliers and keeping them in tedarikciler.json.
#include "procurement/tedarik/tedarikci.h"

#include "base/json_records.h"
#include "base/order.h"
#include "base/random.h"
#include "base/regex.h"
#include "procurement/tedarik/kayit_deposu.h"
#include "services/depo/depo.h"

namespace morvel::tedarik {
namespace {

// Keeps the supplier register as one JSON document that is read whole and written whole. The same
// reader cleans stored records and user input, so both come out trimmed and with known categories.
// Saving and removing hold the file's lock from the read to the write, while lookups just read the
// list and hand out copies.
constexpr char DOSYA[] = "tedarikciler.json";
constexpr char LISTE[] = "tedarikciler";

// The returned test holds a view of tid and not a copy, so the text must outlive it.
auto kimligi(std::string_view tid) {
  return [tid](const TedarikciKaydi& kayit) { return kayit.id == tid; };
}

std::vector<std::string> bilinen_kategoriler(std::span<const Json> verilen) {
  OrderedSet<std::string> kategoriler;
  for (const Json& aday : verilen) {
    // A category counts only if it equals a key of KATEGORILER exactly. Others are dropped without
    // an error, and repeats collapse in the set.
    const auto* kategori = order::first_where(KATEGORILER, [&](const Kategori& k) { return aday == k.anahtar; });
    if (kategori) kategoriler.insert(kategori->anahtar);
  }
  return kategoriler.values();
}

TedarikciKaydi kaydi_oku(const Json& kayit) {
  const auto metin = [&](std::string_view alan) { return text::trim(json::text_or_empty(kayit, alan)); };
  // The id is taken as it stands, while the text fields are trimmed.
  return {.id = json::text_or_empty(json::as_object(kayit), "id"),
          .ad = metin("ad"),
          .kategoriler = bilinen_kategoriler(json::if_truthy(kayit, "kategoriler").list()),
          .kisi = metin("kisi"),
          .eposta = metin("eposta"),
          .telefon = metin("telefon"),
          .not_ = metin("not")};
}

void tedarikci_yaz(const std::vector<TedarikciKaydi>& kayitlar) { depo::yaz_json(dosya(DOSYA), {{LISTE, kayitlar}}); }

}  // namespace

void to_json(Json& cikti, const TedarikciKaydi& kayit) {
  cikti = {{"id", kayit.id},     {"ad", kayit.ad},         {"kategoriler", kayit.kategoriler},
           {"kisi", kayit.kisi}, {"eposta", kayit.eposta}, {"telefon", kayit.telefon},
           {"not", kayit.not_}};
}

std::vector<TedarikciKaydi> tedarikci_liste() {
  // The second argument is the document to use when there is none yet: an empty list.
  const Json belge = depo::oku_json(dosya(DOSYA), {{LISTE, Json::array()}});
  return json::read_each(json::list(belge, LISTE), kaydi_oku);
}

std::optional<TedarikciKaydi> tedarikci_bul(std::string_view tid) {
  const auto kayitlar = tedarikci_liste();
  const auto* kayit = order::first_where(kayitlar, kimligi(tid));
  // Copies the record, because the list it was found in ends with this function.
  return kayit ? std::optional(*kayit) : std::nullopt;
}

TedarikciKaydi tedarikci_getir(std::string_view tid) {
  if (auto kayit = tedarikci_bul(tid)) return std::move(*kayit);
  throw InvalidValue("Tedarikçi bulunamadı");
}

TedarikciKaydi tedarikci_kaydet(const Json& giris) {
  // Asks for a single @ with text before it and a dot inside the part after it, and no white
  // space. It is built once and reused.
  static const Regex EPOSTA(R"([^@\s]+@[^@\s]+\.[^@\s]+)");
  TedarikciKaydi yeni = kaydi_oku(giris);
  if (yeni.ad.empty()) throw InvalidValue("Tedarikçi adı boş olamaz");
  if (!yeni.eposta.empty() && !EPOSTA.full_match(yeni.eposta)) throw InvalidValue("E-posta geçersiz: {}", yeni.eposta);
  // Input without an id is a new supplier. An id that is given but not in the list is kept, and
  // the record is appended under it.
  if (yeni.id.empty()) yeni.id = random_hex();

  // Covers the name check as well as the write; otherwise two simultaneous saves could both find
  // the same name free.
  const os::FileLock kilit = depo::kilit(dosya(DOSYA));
  auto kayitlar = tedarikci_liste();
  const std::string ad = text::casefold(yeni.ad);
  for (const TedarikciKaydi& diger : kayitlar) {
    // The supplier's own record is passed over, so it can be saved again under its name or with
    // other letter case.
    if (diger.id != yeni.id && text::casefold(diger.ad) == ad)
      throw InvalidValue("'{}' adlı tedarikçi zaten var", yeni.ad);
  }
  // Replacing in place keeps the supplier's position in the list.
  if (TedarikciKaydi* eski = order::first_where(kayitlar, kimligi(yeni.id))) {
    *eski = yeni;
  } else {
    kayitlar.push_back(yeni);
  }
  tedarikci_yaz(kayitlar);
  return yeni;
}

bool tedarikci_sil(std::string_view tid) {
  const os::FileLock kilit = depo::kilit(dosya(DOSYA));
  auto kayitlar = tedarikci_liste();
  // Nothing matched, so the file is not written.
  if (std::erase_if(kayitlar, kimligi(tid)) == 0) return false;
  tedarikci_yaz(kayitlar);
  return true;
}

}  // namespace morvel::tedarik
