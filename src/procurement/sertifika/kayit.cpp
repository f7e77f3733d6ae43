// Checking what the user entered, saving it in the register and searching there.
#include <algorithm>

#include "base/json_records.h"
#include "base/order.h"
#include "base/random.h"
#include "procurement/sertifika/ekler.h"
#include "procurement/sertifika/sertifika.h"
#include "procurement/tedarik/degerler.h"
#include "procurement/tedarik/tedarikci.h"
#include "services/depo/depo.h"

namespace morvel::sertifika {
namespace {

// Stripped from the entered type in `temiz` and put back for display by `tur_adi`, so a record
// holds only the bare "3.1".
constexpr std::string_view STANDART = "EN 10204";

// `ara` reads these through one lambda that folds case, so a member added here has to be a text
// field.
constexpr std::array ARANAN_ALANLAR = {&SertifikaKaydi::no,        &SertifikaKaydi::tur,    &SertifikaKaydi::uretici,
                                       &SertifikaKaydi::tedarikci, &SertifikaKaydi::kalite, &SertifikaKaydi::kalinlik,
                                       &SertifikaKaydi::dokum,     &SertifikaKaydi::parti,  &SertifikaKaydi::not_,
                                       &SertifikaKaydi::dosya_ad};

// The entry holds measurements by name and the record by position: value i of the result belongs
// to name i of `adlar`.
template <std::size_t N>
std::array<std::optional<double>, N> olcumler(const std::array<std::string_view, N>& adlar, json::Field girilen) {
  std::array<std::optional<double>, N> degerler;
  for (std::size_t i = 0; i < N; ++i) degerler[i] = tedarik::sayi(girilen.object(), adlar[i]);
  return degerler;
}

/// The entry laid over the stored record, checked. The attachment is never taken from the entry.
SertifikaKaydi temiz(const Json& giris, const SertifikaKaydi& eski) {
  // Laying the entry over the stored record lets a field that the entry omits keep its value,
  // while one sent empty clears it. The update is shallow: a "kimya" object in the entry replaces
  // the stored group whole, not element by element.
  Json alanlar = eski;
  alanlar.update(json::as_object(giris));
  const auto metin = [&](std::string_view alan) { return text::trim(json::text_or_empty(alanlar, alan)); };

  SertifikaKaydi kayit = eski;
  // Only the blank record from `kaydin_yeri` gets a new id. An edited one keeps its own, as
  // plates, purchase lines and remnants refer to certificates by id.
  if (kayit.id.empty()) kayit.id = random_hex();
  kayit.no = metin("no");
  if (kayit.no.empty()) throw InvalidValue("Sertifika numarası zorunludur");
  // "EN 10204 3.1" loses the standard, then the blank that it leaves, and is checked as "3.1".
  kayit.tur = text::trim(text::replace(metin("tur"), STANDART, ""));
  if (!order::contains(TURLER, kayit.tur)) throw InvalidValue("Sertifika türü EN 10204 2.1 / 2.2 / 3.1 / 3.2 olmalı");
  kayit.birim = json::flag(alanlar, "birim") ? text::lower(metin("birim")) : "kg";
  if (!order::contains(BIRIMLER, kayit.birim)) throw InvalidValue("Miktar birimi kg ya da adet olmalı");
  // A missing amount stays missing in the record and counts as 0 only for the check below, which
  // lets 0 itself pass.
  kayit.miktar = tedarik::sayi(alanlar, "miktar");
  if (kayit.miktar.value_or(0) < 0) throw InvalidValue("Miktar negatif olamaz");

  kayit.tedarikci_id = json::text_or_empty(alanlar, "tedarikci_id");
  kayit.tedarikci = metin("tedarikci");
  // With a supplier id the name comes from the supplier's record and overrides what was typed. The
  // stored id counts too, so an entry that sends only a new name does not change the name unless
  // it also empties the id.
  if (!kayit.tedarikci_id.empty()) {
    const auto tedarikci = tedarik::tedarikci_bul(kayit.tedarikci_id);
    if (!tedarikci) throw InvalidValue("Tedarikçi kaydı bulunamadı");
    kayit.tedarikci = tedarikci->ad;
  }

  kayit.uretici = metin("uretici");
  kayit.kalite = metin("kalite");
  kayit.kalinlik = metin("kalinlik");
  kayit.dokum = metin("dokum");
  kayit.parti = metin("parti");
  kayit.tarih = tedarik::tarih(to_cell(json::get(alanlar, "tarih")), "Sertifika tarihi");
  // The note is kept as typed, without the trimming that `metin` does.
  kayit.not_ = json::text_or_empty(alanlar, "not");
  kayit.kimya = olcumler(sertifikadepo::KIMYA, json::if_truthy(alanlar, "kimya"));
  kayit.mekanik = olcumler(sertifikadepo::MEKANIK, json::if_truthy(alanlar, "mekanik"));
  return kayit;
}

/// Equal for two records of the same document.
std::pair<std::string, std::string> anahtar(const SertifikaKaydi& kayit) {
  // The heat number is part of the key, so one certificate number may be registered once for each
  // heat. "ab-1 " and "AB-1" give the same key.
  return {text::casefold(text::trim(kayit.no)), text::casefold(text::trim(kayit.dokum))};
}

// `yeni` may already stand in `kayitlar`, as it does in `kaydet`; the comparison of ids keeps it
// from clashing with itself. Two records without a heat number clash when their certificate
// numbers match.
void tekrari_reddet(std::span<const SertifikaKaydi> kayitlar, const SertifikaKaydi& yeni) {
  const auto aranan = anahtar(yeni);
  for (const SertifikaKaydi& kayit : kayitlar) {
    if (kayit.id == yeni.id || anahtar(kayit) != aranan) continue;
    throw InvalidValue("Bu sertifika no ve döküm no zaten kayıtlı: {} / {}", yeni.no,
                       yeni.dokum.empty() ? "-" : yeni.dokum);
  }
}

/// The record that is being edited, or for an empty id a blank one at the end.
SertifikaKaydi& kaydin_yeri(std::vector<SertifikaKaydi>& kayitlar, std::string_view sid) {
  // The reference points into the vector, so the caller must not add or remove records while using
  // it.
  if (sid.empty()) return kayitlar.emplace_back();
  const auto yer = std::ranges::find(kayitlar, sid, &SertifikaKaydi::id);
  if (yer == kayitlar.end()) throw InvalidValue("Sertifika bulunamadı");
  return *yer;
}

}  // namespace

std::optional<std::string> tur_adi(std::string_view tur) {
  return order::contains(TURLER, tur) ? std::optional(fmt::format("{} {}", STANDART, tur)) : std::nullopt;
}

// The checks change only the list in memory, so an entry that they refuse leaves the register and
// the attachments as they were.
SertifikaKaydi kaydet(const Json& giris, const std::filesystem::path& ek, bool dosya_kaldir) {
  // Taken before the list is read and held to the end, so that a writer under the same lock cannot
  // save a change that this list would then overwrite.
  const os::FileLock kilit = depo::kilit(sertifikadepo::dosya());
  std::vector<SertifikaKaydi> kayitlar = liste();
  SertifikaKaydi& kayit = kaydin_yeri(kayitlar, json::text_or_empty(giris, "id"));
  // A copy, because the next line overwrites the record in place and `dosya_sil` needs the former
  // attachment's name at the end.
  const SertifikaKaydi eski = kayit;
  kayit = temiz(giris, eski);
  tekrari_reddet(kayitlar, kayit);

  // Cleared before the copying, so a call that both removes the old attachment and brings a new
  // one ends with the new one.
  if (dosya_kaldir) kayit.dosya = kayit.dosya_ad = "";
  if (ek.empty()) {
    sertifikadepo::yaz(kayitlar);
  } else {
    // `kayit` refers into `kayitlar`, so the name that the copying puts there is part of the list
    // that the callback writes.
    dosya_kopyala(kayit, ek, [&] { sertifikadepo::yaz(kayitlar); });
  }
  // Last, because a failed write before it must leave the old record with its file. Where the
  // attachment has not changed, both records name the same copy and it stays.
  dosya_sil(eski, kayit);
  return kayit;
}

std::vector<SertifikaKaydi> ara(std::string_view sorgu) {
  const std::string aranan = text::casefold(text::trim(sorgu));
  std::vector<SertifikaKaydi> kayitlar = liste();
  // The query has to occur as one piece within a single field; its words are not looked up
  // separately. The records left keep their order.
  std::erase_if(kayitlar, [&](const SertifikaKaydi& kayit) {
    return std::ranges::none_of(ARANAN_ALANLAR,
                                [&](auto alan) { return text::contains(text::casefold(kayit.*alan), aranan); });
  });
  return kayitlar;
}

}  // namespace morvel::sertifika
