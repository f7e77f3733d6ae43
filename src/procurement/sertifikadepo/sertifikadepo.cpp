// Certificates to and from their store.
#include "procurement/sertifikadepo/sertifikadepo.h"

#include "base/json_records.h"
#include "base/order.h"
#include "services/depo/depo.h"

namespace morvel::sertifikadepo {
namespace {

// Converts certificate records to and from JSON and keeps them as one list in a single file.
// Nothing is cached here: liste reads the file on each call, and bul and baglanti_denetle go
// through it. A change therefore means reading the list, altering it and handing all of it to yaz.
constexpr char LISTE[] = "sertifikalar";

// Names and values are paired by index, and the shared N makes a length mismatch a compile error.
// A missing value is written as null, so every name is present: {"C": 0.18, "Mn": null, ...}.
template <std::size_t N>
Json olcum_nesnesi(const std::array<std::string_view, N>& adlar, const std::array<std::optional<double>, N>& degerler) {
  Json nesne;
  for (std::size_t i = 0; i < N; ++i) nesne[std::string(adlar[i])] = json::or_null(degerler[i]);
  return nesne;
}

// The reverse of olcum_nesnesi: a null gives no value rather than 0, so "not measured" stays
// distinct from a measured zero.
template <std::size_t N>
std::array<std::optional<double>, N> olcumleri_oku(const std::array<std::string_view, N>& adlar, const Json& nesne) {
  std::array<std::optional<double>, N> degerler;
  for (std::size_t i = 0; i < N; ++i) degerler[i] = json::if_not_null(nesne, adlar[i]).real();
  return degerler;
}

SertifikaKaydi kaydi_oku(const Json& kayit) {
  const auto metin = [&](std::string_view alan) { return json::text_or_empty(json::as_object(kayit), alan); };
  // An absent miktar stays without a value, which kutleye_sigar takes as no limit; a 0 there would
  // refuse any positive mass. An absent birim reads as "kg".
  return {.id = metin("id"),
          .no = metin("no"),
          .tur = metin("tur"),
          .uretici = metin("uretici"),
          .tedarikci_id = metin("tedarikci_id"),
          .tedarikci = metin("tedarikci"),
          .kalite = metin("kalite"),
          .kalinlik = metin("kalinlik"),
          .dokum = metin("dokum"),
          .parti = metin("parti"),
          .tarih = metin("tarih"),
          .miktar = json::if_not_null(kayit, "miktar").real(),
          .birim = json::if_truthy(kayit, "birim").text_or("kg"),
          .not_ = metin("not"),
          .kimya = olcumleri_oku(KIMYA, json::get(kayit, "kimya")),
          .mekanik = olcumleri_oku(MEKANIK, json::get(kayit, "mekanik")),
          .dosya = metin("dosya"),
          .dosya_ad = metin("dosya_ad")};
}

}  // namespace

// The keys must match those in kaydi_oku. A field added to only one of the two is lost when the
// register is next read and written back. The member not_ has its underscore because "not" is a
// reserved word in C++; the key has none.
void to_json(Json& cikti, const SertifikaKaydi& kayit) {
  cikti = {{"id", kayit.id},
           {"no", kayit.no},
           {"tur", kayit.tur},
           {"uretici", kayit.uretici},
           {"tedarikci_id", kayit.tedarikci_id},
           {"tedarikci", kayit.tedarikci},
           {"kalite", kayit.kalite},
           {"kalinlik", kayit.kalinlik},
           {"dokum", kayit.dokum},
           {"parti", kayit.parti},
           {"tarih", kayit.tarih},
           {"miktar", json::or_null(kayit.miktar)},
           {"birim", kayit.birim},
           {"not", kayit.not_},
           {"kimya", olcum_nesnesi(KIMYA, kayit.kimya)},
           {"mekanik", olcum_nesnesi(MEKANIK, kayit.mekanik)},
           {"dosya", kayit.dosya},
           {"dosya_ad", kayit.dosya_ad}};
}

std::filesystem::path dosya() { return depo::veri_dizini() / "sertifikalar.json"; }

std::vector<SertifikaKaydi> liste() {
  const Json belge = depo::oku_json(dosya(), {{LISTE, Json::array()}});
  return json::read_each(json::list(belge, LISTE), kaydi_oku);
}

// Takes the full register, not just the changed records: whatever is missing from kayitlar is gone
// from the file.
void yaz(std::span<const SertifikaKaydi> kayitlar) { depo::yaz_json(dosya(), {{LISTE, kayitlar}}); }

std::optional<SertifikaKaydi> bul(std::string_view sid) {
  const auto kayitlar = liste();
  const auto* kayit = order::first_where(kayitlar, [&](const SertifikaKaydi& aday) { return aday.id == sid; });
  // The pointer leads into the local list, so the record is copied out before that list is
  // destroyed.
  return kayit ? std::optional(*kayit) : std::nullopt;
}

void baglanti_denetle(std::string_view sid) {
  // The empty id is tested first, so unlinking passes without reading the register.
  if (!sid.empty() && !bul(sid)) throw InvalidValue("Sertifika bulunamadı");
}

}  // namespace morvel::sertifikadepo
