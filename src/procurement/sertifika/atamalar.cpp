// The certificates that the user has assigned to the plates and lines of each project.
#include "procurement/sertifika/atamalar.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "base/json_records.h"
#include "base/number.h"
#include "base/text.h"

#include "procurement/sertifika/sertifika.h"
#include "procurement/sertifikadepo/uygunluk.h"
#include "procurement/tedarik/siparis.h"
#include "services/depo/depo.h"

namespace morvel::sertifika {
namespace {

/// The object under `anahtar`, made when it is missing.
Json& nesne(Json& ust, std::string_view anahtar, const Json& bos = json::empty_object()) {
  Json& deger = json::set_default(ust, anahtar, bos);
  if (deger.is_null()) deger = bos;
  if (!deger.is_object()) throw InvalidValue("Sertifika atamalarında geçersiz alan: {}", anahtar);
  return deger;
}

/// Stores `atama` in one of the project's two maps, or for null removes the key. Gives the project's entry.
/// `denetle` sees the document as it would be written, and may refuse it.
Json ata(std::string_view proje, std::string_view tur, const std::string& anahtar, Json atama,
         const std::function<void(const Json&)>& denetle = {}) {
  const os::FileLock kilit = atama_kilidi();
  Json belge = atamalar();
  Json& kayit = nesne(nesne(belge, "projeler"), proje, {{"levha", Json::object()}, {"kalem", Json::object()}});
  if (atama.is_null()) {
    nesne(kayit, tur).erase(anahtar);
  } else {
    nesne(kayit, tur)[anahtar] = std::move(atama);
  }
  if (denetle) denetle(belge);
  atama_yaz(belge);
  return kayit;
}

/// The nominal mass of an assigned plate, from its key ("10|S235JR|2") and its fingerprint ("1500x3000|…"); 0 where
/// either does not tell.
double atanan_levha_kg(std::string_view anahtar, const Json& atama) {
  const auto kalinlik = text::split_first(anahtar, "|");
  const auto kalite = kalinlik ? text::split_last(kalinlik->second, "|") : std::nullopt;
  const std::string iz = json::text_or_empty(atama, "iz");
  const auto ebat = text::split_first(iz.substr(0, iz.find('|')), "x");
  if (!kalite || !ebat) return 0;
  const auto sayi = [](std::string_view metin) { return num::parse_finite(metin).value_or(0); };
  return sertifikadepo::levha_kg(sayi(ebat->first), sayi(ebat->second), sayi(kalinlik->first), kalite->first);
}

/// The plates that the certificate is assigned to, in every project. A plate is weighed apart from the stock and the
/// remnants: it may be one of those sheets, which its certificate then covers once.
double atanan_kg(const Json& belge, std::string_view sid) {
  double kg = 0;
  for (const Json& proje : json::get(belge, "projeler")) {
    for (const auto& [anahtar, atama] : json::get(proje, "levha").items()) {
      if (json::text_or_empty(atama, "sertifika_id") == sid) kg += atanan_levha_kg(anahtar, atama);
    }
  }
  return kg;
}

}  // namespace

std::filesystem::path atama_dosyasi() { return depo::veri_dizini() / "sertifika_atamalari.json"; }

Json atamalar() { return depo::oku_json(atama_dosyasi(), {{"projeler", Json::object()}}); }

void atama_yaz(const Json& belge) { depo::yaz_json(atama_dosyasi(), belge); }

os::FileLock atama_kilidi() { return depo::kilit(atama_dosyasi()); }

Json proje_atamalari(std::string_view proje, std::string_view tur) {
  const Json belge = atamalar();
  return json::if_truthy(json::get(json::get(belge, "projeler"), proje), tur).object();
}

bool atama_var(std::string_view proje) {
  return !proje_atamalari(proje, "levha").empty() || !proje_atamalari(proje, "kalem").empty();
}

Json levha_ata(std::string_view proje, std::span<const LevhaKaydi> levhalar, std::string_view anahtar,
               std::string_view sid) {
  if (sid.empty()) return ata(proje, "levha", std::string(anahtar), nullptr);
  sertifikadepo::baglanti_denetle(sid);
  const auto levha = std::ranges::find(levhalar, anahtar, &LevhaKaydi::anahtar);
  if (levha == levhalar.end()) throw InvalidValue("Levha bu analizde yok");
  sertifikadepo::malzemeye_uyar(sid, {.ne = "levha",
                                      .kalite = levha->kalite,
                                      .kalinlik = levha->kalinlik,
                                      .bicim = sertifikadepo::BagliMalzeme::Bicim::kSac});
  return ata(proje, "levha", levha->anahtar, {{"sertifika_id", sid}, {"iz", parmak_izi(*levha)}},
             [&](const Json& belge) { sertifikadepo::kutleye_sigar(sid, atanan_kg(belge, sid), "levhayı"); });
}

Json kalem_ata(std::string_view proje, std::string_view anahtar, std::string_view sid) {
  sertifikadepo::baglanti_denetle(sid);
  if (!sid.empty()) {
    // The key alone tells the line's steel: requirement keys are a stored format.
    const auto malzeme = tedarik::kalem_malzemesi(anahtar, {}, "proje kalemi");
    if (!malzeme) throw InvalidValue("Kalem anahtarı bir ihtiyaç kalemine ait değil: {}", anahtar);
    sertifikadepo::malzemeye_uyar(sid, *malzeme);
  }
  return ata(proje, "kalem", std::string(anahtar), sid.empty() ? Json() : Json(sid));
}

}  // namespace morvel::sertifika
