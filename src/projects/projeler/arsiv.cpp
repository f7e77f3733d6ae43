// The archive file: recording an analysis, editing and removing a record.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/clock.h"
#include "base/digest.h"
#include "base/os/files.h"
#include "base/text.h"
#include "projects/projeler/projeler.h"
#include "services/depo/depo.h"

namespace morvel::projeler {
namespace {

// Reads, writes and depo::degistir all get the path from here, so they speak of the same file.
fs::path dosya() { return depo::veri_dizini() / "projeler.json"; }

/// The list is the whole archive, and a broken file is set aside before it is replaced.
void yaz(const Json& liste) { depo::yaz_json(dosya(), liste); }

// ISO text sorts by time as it stands, which the queries rely on when they compare `guncelleme`
// and cut a day or month from the front.
std::string zaman() { return clock::now().iso(); }

// A bare file name has no parent, so "liste.xlsx" gives "." and not an empty folder.
std::string klasoru(std::string_view yol) {
  const fs::path ust = os::to_path(yol).parent_path();
  return ust.empty() ? "." : os::to_text(ust);
}

// A missing figure is stored as null and not left out, so that a refresh overwrites the old number
// instead of keeping it.
Json sayi_ya_da_null(std::optional<double> deger) { return deger ? Json(*deger) : Json(); }

/// The fields that each recording writes anew, in the order of a new record.
Json taze_alanlar(const AnalizBilgisi& bilgi, std::span<const Sayfa> sayfalar, const std::string& pid,
                  const std::string& simdi) {
  const ProjeKpi kpi = kpi_cikar(sayfalar);
  Json alanlar = {{"id", pid},
                  {"objekt_id", bilgi.objekt_id},
                  {"rev", bilgi.rev},
                  {"ad", bilgi.ad},
                  {"dosya", bilgi.dosya},
                  {"klasor", klasoru(bilgi.dosya)},
                  {"kalem", bilgi.kalem},
                  {"uyari", bilgi.uyari},
                  {"adet", bilgi.adet},
                  {"profil", bilgi.profil},
                  {"para", bilgi.para},
                  {"guncelleme", simdi},
                  {"net_kg", sayi_ya_da_null(kpi.net_kg)},
                  {"ham_kg", sayi_ya_da_null(kpi.ham_kg)},
                  {"uretim_kg", sayi_ya_da_null(kpi.uretim_kg)},
                  {"adam_gun", sayi_ya_da_null(kpi.adam_gun)},
                  {"teklif", sayi_ya_da_null(kpi.teklif)},
                  {"maliyet", sayi_ya_da_null(kpi.maliyet)}};
  // Left out when null, so a refresh that brings no material list keeps the one already in the
  // record.
  if (!bilgi.malzeme.is_null()) alanlar["malzeme"] = bilgi.malzeme;
  return alanlar;
}

/// What a later analysis of a record whose figures stand leaves in its history: its own figures and when it ran, but
/// not what names the record.
Json gecmis_girdisi(Json alanlar) {
  // What stays is the counts, profile, currency, time and the six key figures.
  for (const char* anahtar : {"id", "objekt_id", "rev", "ad", "dosya", "klasor", "malzeme"}) alanlar.erase(anahtar);
  return alanlar;
}

/// The first record of the id. A record without one is an error, as the file was not written by us.
Json* kaydi_bul(Json& liste, std::string_view pid) {
  for (Json& kayit : liste) {
    if (json::text(kayit, "id") == pid) return &kayit;
  }
  return nullptr;
}

}  // namespace

// The path goes in as text, so the same file opened by another spelling of its path gets another
// id and thus a record of its own.
std::string proje_id(std::string_view objekt_id, std::string_view rev, std::string_view dosya) {
  return digest::sha1(fmt::format("{}|{}|{}", objekt_id, rev, dosya)).substr(0, 12);
}

// Valid JSON whose root is not a list is read as an empty archive too.
Json yukle() {
  std::optional<Json> liste = depo::okunabilen_json(dosya());
  return liste && liste->is_array() ? std::move(*liste) : Json::array();
}

Json kaydet(const AnalizBilgisi& bilgi, std::span<const Sayfa> sayfalar) {
  if (bilgi.dosya.empty()) throw InvalidValue("Proje kaydı için dosya gerekli.");
  const std::string pid = proje_id(bilgi.objekt_id, bilgi.rev, bilgi.dosya);
  const std::string simdi = zaman();
  // Built before the archive is touched: kpi_cikar throws on a quotation row that is too short,
  // and the file then stays as it was.
  Json alanlar = taze_alanlar(bilgi, sayfalar, pid, simdi);
  // Reading, changing and writing stay in one callback, so the list written is the one just read
  // with this single change.
  return depo::degistir(dosya(), [&] {
    Json liste = yukle();
    Json* kayit = kaydi_bul(liste, pid);
    if (kayit && rakamlari_korunur(*kayit)) {
      // The record's own `guncelleme` is left alone, so it does not move up in the table; the time
      // of the new analysis stands in the history entry.
      json::set_default(*kayit, "gecmis", Json::array()).push_back(gecmis_girdisi(std::move(alanlar)));
    } else if (kayit) {
      // Only the keys in `alanlar` are overwritten. `tarih`, `musteri`, `durum`, `gercek`,
      // `notlar` and an existing `gecmis` are not among them and survive.
      for (auto& [anahtar, deger] : alanlar.items()) (*kayit)[anahtar] = std::move(deger);
    } else {
      alanlar["tarih"] = simdi;
      alanlar["musteri"] = bilgi.musteri;
      alanlar["durum"] = DURUMLAR[0];
      alanlar["gercek"] = Json::object();
      alanlar["notlar"] = "";
      liste.push_back(std::move(alanlar));
      // Taken after the push, as growing the list can move its elements.
      kayit = &liste.back();
    }
    const Json sonuc = *kayit;
    yaz(liste);
    return sonuc;
  });
}

bool rakamlari_korunur(const Json& kayit) {
  const Json& durum = json::get(kayit, "durum");
  if (!durum.is_string()) return false;
  // The order of DURUMLAR decides: "teklif" is at 1, so "kazanildi" at 2 is protected while
  // "teklif" itself is not. An unknown state gives the end, which would compare as later than all,
  // so it is ruled out first.
  const auto sira = std::ranges::find(DURUMLAR, durum.get<std::string>());
  return sira != DURUMLAR.end() && sira > std::ranges::find(DURUMLAR, "teklif");
}

std::optional<Json> guncelle(std::string_view pid, const Json& alanlar) {
  return depo::degistir(dosya(), [&]() -> std::optional<Json> {
    Json liste = yukle();
    Json* kayit = kaydi_bul(liste, pid);
    // An unknown id returns before anything is written.
    if (!kayit) return std::nullopt;
    // Other keys in `alanlar` are ignored, so the id and the key figures cannot be changed this
    // way. `gercek` is replaced whole, not merged.
    for (const char* anahtar : {"musteri", "durum", "notlar", "gercek"}) {
      if (const Json* deger = json::find(alanlar, anahtar)) (*kayit)[anahtar] = *deger;
    }
    // Checked on the merged record, so a bad state that was already stored is put right even when
    // the edit does not mention it.
    const Json& durum = json::get(*kayit, "durum");
    if (!durum.is_string() || std::ranges::find(DURUMLAR, durum.get<std::string>()) == DURUMLAR.end())
      (*kayit)["durum"] = DURUMLAR[0];
    (*kayit)["guncelleme"] = zaman();
    const Json sonuc = *kayit;
    yaz(liste);
    return sonuc;
  });
}

// Builds a new list of the records that stay, so if several carry the id they all go, whereas an
// edit changes only the first.
void sil(std::string_view pid) {
  depo::degistir(dosya(), [&] {
    Json liste = yukle();
    Json kalan = Json::array();
    for (Json& kayit : liste) {
      if (json::text(kayit, "id") != pid) kalan.push_back(std::move(kayit));
    }
    yaz(kalan);
  });
}

}  // namespace morvel::projeler
