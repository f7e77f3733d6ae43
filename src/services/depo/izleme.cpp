// The working marks of each project: lines checked, ordered or to be bought, weld-log fields and manual purchase lines.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "base/clock.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "services/depo/depo.h"

namespace morvel::depo {
namespace {

// Keeps one record per project key in izleme.json and applies changes to it one at a time.
// iz_kaydet reads the whole file, hands the project's record to degisikligi_uygula, which picks a
// handler by the kind of change, then stamps the time and writes everything back. iz_al rebuilds a
// record over the blank one, and iz_kaydet returns its result. Both paths take field names and
// types from bos_kayit.
constexpr std::string_view ELLE_ON_EKI = "ELLE-";

fs::path izleme_dosyasi() { return veri_dizini() / "izleme.json"; }

const Json& bos_kayit() {
  static const Json kayit = json::parse(R"({"kontrol": [], "siparis": {}, "siparis_tarih": {}, "fabtrack": {},
                                            "satinal": [], "satinal_ek": [], "guncelleme": ""})");
  return kayit;
}

/// A field of the stored record, created when it is missing or null.
Json& alan(Json& kayit, std::string_view ad) {
  // The blank record supplies both the default and the expected type, so `ad` has to be one of its
  // keys.
  const Json& bos = json::at(bos_kayit(), ad);
  Json& deger = json::set_default(kayit, ad, bos);
  if (deger.is_null()) deger = bos;
  // Throwing here ends the change before yaz_json runs, so the file keeps the odd value.
  if (deger.type() != bos.type()) throw InvalidValue("İzleme kaydında geçersiz alan: {}", ad);
  return deger;
}

// Going through a set makes a repeated mark harmless and leaves the list sorted: ["b", "a"] marked
// with "c" becomes ["a", "b", "c"].
void isaretle(Json& liste, const std::string& kimlik, bool isaretli) {
  const auto eskiler = json::to_texts(liste);
  std::set<std::string> kimlikler(eskiler.begin(), eskiler.end());
  if (isaretli) {
    kimlikler.insert(kimlik);
  } else {
    kimlikler.erase(kimlik);
  }
  liste = kimlikler;
}

// A falsy value removes the mark and its date together, so no date outlives its mark.
void siparisi_degistir(Json& kayit, const std::string& kimlik, const Json& deger) {
  if (!json::truthy(deger)) {
    alan(kayit, "siparis").erase(kimlik);
    alan(kayit, "siparis_tarih").erase(kimlik);
    return;
  }
  const Json isaret = json::to_text(deger);
  // A new id starts as null here, which differs from any text, so a first mark gets a date.
  // Storing "5" over "5" keeps the old date, "6" over "5" takes today's.
  const bool degisti = std::exchange(alan(kayit, "siparis")[kimlik], isaret) != isaret;
  Json& tarihler = alan(kayit, "siparis_tarih");
  if (degisti) tarihler[kimlik] = clock::today().iso();
}

void fabtrack_degistir(Json& satirlar, const std::string& kimlik, const Json& deger) {
  Json satir = json::if_truthy(satirlar, kimlik).object();
  if (json::truthy(deger)) satir.update(json::as_object(deger));
  satirlar[kimlik] = std::move(satir);
}

// One above the highest number in use: ELLE-2 and ELLE-7 give ELLE-8, and gaps are not filled. Ids
// of another form are passed over.
std::string yeni_elle_kimligi(const Json& satirlar) {
  std::uint64_t en_buyuk = 0;
  for (const Json& satir : satirlar) {
    const std::string id = json::to_text(json::get(satir, "id"));
    const std::string sira = text::remove_prefix(id, ELLE_ON_EKI);
    if (!id.starts_with(ELLE_ON_EKI) || !text::all_digits(sira)) continue;
    en_buyuk = std::max(en_buyuk, static_cast<std::uint64_t>(num::parse_int64(sira).value_or(0)));
  }
  return fmt::format("{}{}", ELLE_ON_EKI, en_buyuk + 1);
}

// `kimlik` only selects what to delete; an added or changed line is found by the id inside
// `deger`.
void elle_satiri_degistir(Json& kayitli, const std::string& kimlik, const Json& deger) {
  auto& satirlar = kayitli.get_ref<Json::array_t&>();
  if (!json::truthy(deger)) {
    std::erase_if(satirlar, [&](const Json& satir) { return json::get(satir, "id") == kimlik; });
    return;
  }
  Json yeni = json::as_object(deger);
  if (!json::flag(yeni, "id")) yeni["id"] = yeni_elle_kimligi(kayitli);
  const auto ayni_satir = [&](const Json& satir) { return json::equal(json::get(satir, "id"), yeni["id"]); };
  if (const auto eski = std::ranges::find_if(satirlar, ayni_satir); eski != satirlar.end()) {
    // Merges, so fields that the new value does not name keep what they held.
    eski->update(yeni);
  } else {
    satirlar.push_back(std::move(yeni));
  }
}

void degisikligi_uygula(Json& kayit, std::string_view tur, const std::string& kimlik, const Json& deger) {
  if (tur == "kontrol" || tur == "satinal") return isaretle(alan(kayit, tur), kimlik, json::truthy(deger));
  if (tur == "siparis") return siparisi_degistir(kayit, kimlik, deger);
  if (tur == "fabtrack") return fabtrack_degistir(alan(kayit, tur), kimlik, deger);
  if (tur == "satinal_ek") return elle_satiri_degistir(alan(kayit, tur), kimlik, deger);
  if (tur == "temizle") kayit["kontrol"] = Json::array();
}

}  // namespace

Json iz_al(std::string_view anahtar) {
  const Json projeler = oku_json(izleme_dosyasi(), json::empty_object());
  const Json& kayitli = json::get(projeler, anahtar);
  Json kayit = bos_kayit();
  for (auto& [ad, deger] : kayit.items()) {
    // A field that is missing, null or of another type reads as blank here, whereas alan throws on
    // a wrong type when writing.
    if (const Json& bulunan = json::get(kayitli, ad); bulunan.type() == deger.type()) deger = bulunan;
  }
  return kayit;
}

Json iz_kaydet(std::string_view anahtar, std::string_view tur, const std::string& kimlik, const Json& deger) {
  const fs::path yol = izleme_dosyasi();
  return degistir(yol, [&] {
    // Read inside degistir, so that a change saved by another writer just before is not
    // overwritten with older data. yaz_json enters degistir again for the same path, so that call
    // has to nest.
    Json projeler = oku_json(yol, json::empty_object());
    Json& kayit = json::set_default(projeler, anahtar, {{"kontrol", Json::array()}, {"siparis", Json::object()}});
    if (!kayit.is_object() && !kayit.is_null()) throw InvalidValue("İzleme kaydı geçersiz: {}", anahtar);
    degisikligi_uygula(kayit, tur, kimlik, deger);
    kayit["guncelleme"] = clock::now().iso();
    yaz_json(yol, projeler);
    return iz_al(anahtar);
  });
}

}  // namespace morvel::depo
