// The certificates that the user has assigned to the plates and lines of each project.
#include "procurement/sertifika/atamalar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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
Json ata(std::string_view proje, std::string_view tur, const std::string& anahtar, Json atama) {
  const os::FileLock kilit = atama_kilidi();
  Json belge = atamalar();
  Json& kayit = nesne(nesne(belge, "projeler"), proje, {{"levha", Json::object()}, {"kalem", Json::object()}});
  if (atama.is_null()) {
    nesne(kayit, tur).erase(anahtar);
  } else {
    nesne(kayit, tur)[anahtar] = std::move(atama);
  }
  atama_yaz(belge);
  return kayit;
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
  return ata(proje, "levha", levha->anahtar, {{"sertifika_id", sid}, {"iz", parmak_izi(*levha)}});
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
