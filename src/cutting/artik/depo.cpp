// The remnant store. Records are kept as they were read, so that what a user added by hand survives a save.
#include "services/depo/depo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <utility>

#include "base/clock.h"
#include "base/random.h"
#include "base/text.h"
#include "cutting/artik/artik.h"

namespace morvel::artik {
namespace {

std::filesystem::path dosya() { return depo::veri_dizini() / "artiklar.json"; }

/// Runs a change of the store with its lock held from the read to the write, so that no change overwrites another.
template <class Degisiklik>
decltype(auto) degistir(Degisiklik&& degisiklik) {
  return depo::degistir(dosya(), std::forward<Degisiklik>(degisiklik));
}

// Checks that each entry is an object before handing out the list, so that a change never starts
// on a malformed store.
Json oku() {
  const Json belge = depo::oku_json(dosya(), {{"artiklar", Json::array()}});
  for (const Json& kayit : json::list(belge, "artiklar")) json::as_object(kayit);
  return json::at(belge, "artiklar");
}

void kaydet(const Json& kayitlar) { depo::yaz_json(dosya(), {{"artiklar", kayitlar}}); }

// A measure that is missing counts as 0, which `temiz` then refuses.
double olcu(const Json& artik, std::string_view ad) { return json::if_truthy(artik, ad).real_or(0); }

std::string kirpilmis_metin(const Json& artik, std::string_view ad) {
  const json::Field alan = json::if_truthy(artik, ad);
  return alan ? text::trim(json::as_text(*alan)) : "";
}

/// A new record of what `artik` states.
Json temiz(const Json& artik) {
  const double en = olcu(json::as_object(artik), "en");
  const double boy = olcu(artik, "boy");
  const double kalinlik = olcu(artik, "kalinlik");
  for (const double deger : {en, boy, kalinlik}) {
    // NaN passes the first test, because every comparison with it is false; `isfinite` is what
    // stops it, and infinity too.
    if (deger <= 0 || !std::isfinite(deger)) throw InvalidValue("Artık için kalınlık, en ve boy zorunludur");
  }
  // Only these keys are carried over. `kaynak_artik_id` is not among them, so `toplu_ekle` has to
  // read it from the item itself. A given id is kept, and `adet` is 1 whatever the item says, as a
  // record is one sheet.
  return {{"id", json::if_truthy(artik, "id").value_or(random_hex())},
          {"etiket", kirpilmis_metin(artik, "etiket")},
          {"kalinlik", kalinlik},
          {"kalite", kirpilmis_metin(artik, "kalite")},
          {"en", en},
          {"boy", boy},
          {"adet", 1},
          {"kullanildi", json::flag(artik, "kullanildi")},
          {"tarih", json::if_truthy(artik, "tarih").value_or(clock::today().iso())},
          {"kaynak", json::if_truthy(artik, "kaynak").value_or("")},
          {"sertifika_id", json::if_truthy(artik, "sertifika_id").value_or("")}};
}

// The reference points into `kayitlar` and holds only until the next append, so callers copy the
// record.
const Json& sona_ekle(Json& kayitlar, Json kayit) {
  // Numbered by its place in the list: with 4 records stored, the next unlabelled one becomes
  // "Artık 5". The label is for people; records are found by id.
  if (!json::flag(kayit, "etiket")) kayit["etiket"] = fmt::format("Artık {}", kayitlar.size() + 1);
  return kayitlar.emplace_back(std::move(kayit));
}

// Expects a candidate that has been through `temiz`, so that trimmed text is what gets compared.
// Used records do not count: a remnant of the same size and source can be stored again once the
// earlier one is used up.
bool stokta_var(const Json& kayitlar, const Json& aday) {
  constexpr std::array kAyirtEden{"kaynak", "kalinlik", "kalite", "en", "boy"};
  return std::any_of(kayitlar.begin(), kayitlar.end(), [&](const Json& kayit) {
    const auto ayni = [&](const char* ad) { return json::equal(json::get(kayit, ad), json::get(aday, ad)); };
    return !json::flag(kayit, "kullanildi") && std::ranges::all_of(kAyirtEden, ayni);
  });
}

bool kimligi(const Json& kayit, const Json& artik_id) { return json::equal(json::get(kayit, "id"), artik_id); }

/// A remnant found on a sheet that was itself a stored remnant is what the cut left of that one, which is used up: one
/// piece of steel is one remnant, however often its job is nested and its remnant saved.
void yerini_al(Json& kayitlar, const Json& kaynak_artik_id, std::string_view kaynak) {
  // The id is empty for a remnant of a sheet that was not itself a remnant, and then there is
  // nothing to replace.
  if (!json::truthy(kaynak_artik_id)) return;
  for (Json& kayit : kayitlar) {
    // A record already marked used keeps the `kullanan` it has.
    if (!kimligi(kayit, kaynak_artik_id) || json::flag(kayit, "kullanildi")) continue;
    kayit["kullanildi"] = true;
    if (!kaynak.empty()) kayit["kullanan"] = kaynak;
  }
}

bool alani_yaz(const Json& artik_id, const char* ad, const Json& deger) {
  return degistir([&] {
    Json kayitlar = oku();
    bool bulundu = false;
    for (Json& kayit : kayitlar) {
      if (!kimligi(kayit, artik_id)) continue;
      kayit[ad] = deger;
      bulundu = true;
    }
    // Without a match nothing has changed, and the file is not written.
    if (bulundu) kaydet(kayitlar);
    return bulundu;
  });
}

// The id goes along as `artik_id`, by which a nested sheet can be traced back to its record.
StokLevhaKaydi stok_kaydi(const Json& kayit) {
  const std::string id = json::text(kayit, "id");
  return {.etiket = json::if_truthy(kayit, "etiket").text_or("Artık " + id),
          .kalinlik = to_cell(json::at(kayit, "kalinlik")),
          .kalite = json::if_truthy(kayit, "kalite").text_or(""),
          .en = to_cell(json::at(kayit, "en")),
          .boy = to_cell(json::at(kayit, "boy")),
          .adet = Cell(1),
          .artik_id = id,
          .sertifika_id = json::if_truthy(kayit, "sertifika_id").text_or("")};
}

}  // namespace

Json liste() {
  const depo::OkumaKilidi kilit(dosya());  // A save that sets a damaged file aside leaves none for a moment.
  return oku();
}

Json ekle(const Json& artik) {
  return degistir([&] {
    Json kayitlar = oku();
    Json kayit = sona_ekle(kayitlar, temiz(artik));
    kaydet(kayitlar);
    return kayit;
  });
}

// Works on a copy in memory and writes once at the end. An invalid item makes `temiz` throw before
// that, so the items ahead of it are not stored either.
Json toplu_ekle(const Json& artiklar, std::string_view kaynak) {
  return degistir([&] {
    Json kayitlar = oku();
    Json eklenenler = Json::array();
    for (const Json& artik : json::as_list(artiklar)) {
      Json aday = temiz(artik);
      // Has to come before the stock check, which compares `kaynak` too.
      if (!kaynak.empty()) aday["kaynak"] = kaynak;
      // The list already holds what this call has added, so two equal items in one call are stored
      // once.
      if (stokta_var(kayitlar, aday)) continue;
      yerini_al(kayitlar, json::get(artik, "kaynak_artik_id"), kaynak);
      eklenenler.push_back(sona_ekle(kayitlar, std::move(aday)));
    }
    kaydet(kayitlar);
    return eklenenler;
  });
}

bool sil(const Json& artik_id) {
  return degistir([&] {
    Json kayitlar = oku();
    // `std::erase_if` needs the vector inside the JSON value.
    const bool bulundu = std::erase_if(kayitlar.get_ref<Json::array_t&>(),
                                       [&](const Json& kayit) { return kimligi(kayit, artik_id); }) > 0;
    kaydet(kayitlar);
    return bulundu;
  });
}

bool kullanildi_isaretle(const Json& artik_id, bool deger) { return alani_yaz(artik_id, "kullanildi", deger); }

Json is_icin_ayir(std::span<const std::string> artik_idler, std::string_view is) {
  return degistir([&] {
    Json kayitlar = oku();
    Json onceki = Json::array();
    // The first pass only checks and copies, and the marking waits for the second. An id given
    // twice therefore passes, where marking at once would make its second turn look like use by
    // another job.
    for (const std::string& artik_id : artik_idler) {
      const auto kayit = std::ranges::find_if(kayitlar, [&](const Json& k) { return kimligi(k, artik_id); });
      if (kayit == kayitlar.end())
        throw InvalidValue("Artık levha {} iş planlandıktan sonra silindi; işi yeniden analiz edin", artik_id);
      if (json::flag(*kayit, "kullanildi")) {
        const std::string kullanan = json::if_truthy(*kayit, "kullanan").text_or("");
        throw InvalidValue("{} (artık levha) iş planlandıktan sonra {}; işi yeniden analiz edin",
                           stok_kaydi(*kayit).etiket,
                           kullanan.empty() ? "kullanıldı olarak işaretlendi" : kullanan + " işinde kullanıldı");
      }
      onceki.push_back(*kayit);
    }
    for (Json& kayit : kayitlar) {
      if (std::ranges::none_of(artik_idler, [&](const std::string& id) { return kimligi(kayit, id); })) continue;
      kayit["kullanildi"] = true;
      kayit["kullanan"] = is;
    }
    // A job cut from no remnants leaves the file alone.
    if (!artik_idler.empty()) kaydet(kayitlar);
    return onceki;
  });
}

void geri_ver(const Json& onceki, const Json& eklenenler) {
  if (json::as_list(onceki).empty() && json::as_list(eklenenler).empty()) return;
  degistir([&] {
    Json kayitlar = oku();
    // Takes out the added records by id, so that records stored by others in the meantime stay.
    std::erase_if(kayitlar.get_ref<Json::array_t&>(), [&](const Json& kayit) {
      return std::ranges::any_of(eklenenler, [&](const Json& yeni) { return kimligi(kayit, json::get(yeni, "id")); });
    });
    for (Json& kayit : kayitlar) {
      for (const Json& eski : onceki) {
        // Replaces the whole record in its place, which also drops the `kullanan` set since and
        // keeps the order of the list. A record deleted in the meantime is not brought back.
        if (kimligi(kayit, json::get(eski, "id"))) kayit = eski;
      }
    }
    kaydet(kayitlar);
  });
}

bool sertifika_bagla(const Json& artik_id, std::string_view sertifika_id) {
  // An empty id is stored as it is, and `stok_kaydi` reads it as no certificate.
  return alani_yaz(artik_id, "sertifika_id", sertifika_id);
}

std::vector<StokLevhaKaydi> stok_kayitlari() {
  std::vector<StokLevhaKaydi> stok;
  for (const Json& kayit : liste()) {
    // Used remnants stay in the store as a record but are never offered for nesting.
    if (!json::flag(kayit, "kullanildi")) stok.push_back(stok_kaydi(kayit));
  }
  return stok;
}

std::vector<StokLevhaKaydi> levha_stogu(const Json& ayar) { return levha_stogu(ayar, depo::stok_yukle()); }

std::vector<StokLevhaKaydi> levha_stogu(const Json& ayar, const Json& stok_dosyasi) {
  std::vector<StokLevhaKaydi> stok = nestkayit::stok_oku(json::get(stok_dosyasi, "levhalar"));
  if (json::flag(depo::ayar_blogu("nesting_ayarlari", json::get(ayar, "nesting_ayarlari")), "artik_once")) {
    // Appended after the stock file's rows, so the positions of those rows in the result do not
    // depend on the setting.
    std::ranges::move(stok_kayitlari(), std::back_inserter(stok));
  }
  return stok;
}

}  // namespace morvel::artik
