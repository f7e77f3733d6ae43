// The profile catalogue: the sections that a frame may name, from the front end's library file and the computed box
// and tube families. A computed section replaces a library one of the same name but keeps its place.
#include <mutex>
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "cad/kovexbox/kovexbox.h"

namespace morvel::kovexassist {
namespace {

/// How many similar names an unknown profile's message offers.
constexpr std::size_t BENZER_SAYISI = 12;
/// Names that share this many leading key characters count as similar.
constexpr std::size_t BENZER_ONEK = 4;

struct Onbellek {
  std::mutex kilit;
  std::optional<Json> katalog;
};

Onbellek& onbellek() {
  static Onbellek tek;
  return tek;
}

void aileleri_ekle(const Json& aileler, Json& katalog) {
  for (const Json& aile : json::as_list(aileler)) {
    for (const Json& profil : json::as_list(json::at(aile, "profiller"))) {
      const Json& ad = json::at(profil, "ad");
      Json kayit = {{"ad", ad}, {"kg_m", json::at(profil, "kg_m")}, {"sekiller", json::at(profil, "sekiller")}};
      katalog[profil_anahtar(ad)] = std::move(kayit);
    }
  }
}

Json katalog_yukle() {
  const Json kutuphane = json::parse(os::read_file(os::resource("arayuz/kovex_profiller.json")));
  Json katalog = Json::object();
  aileleri_ekle(json::at(kutuphane, "aileler"), katalog);
  aileleri_ekle(Json(kovexbox::aileler()), katalog);
  return katalog;
}

std::string adin_bicimi(const Json& ad) {
  return ad.is_string() ? text::quoted(ad.get<std::string>()) : json::repr(ad);
}

}  // namespace

std::string profil_anahtar(const Json& ad) {
  static const Regex BOSLUK(R"([\s_]+)");
  const std::string bitisik = BOSLUK.replace(json::to_text(ad), "");
  return text::translate(text::upper(bitisik), {{"×", "X"}, {",", "."}});
}

const Json& profiller() {
  Onbellek& tek = onbellek();
  const std::scoped_lock kilit(tek.kilit);
  if (!tek.katalog) tek.katalog = katalog_yukle();
  return *tek.katalog;
}

std::vector<std::string> profil_adlari() {
  std::vector<std::string> adlar;
  for (const Json& kayit : profiller()) adlar.push_back(json::to_text(kayit.at("ad")));
  return adlar;
}

Json profil_ac(const Json& profil) {
  if (profil.is_object() && json::if_truthy(profil, "sekiller")) return profil;

  const Json ad = profil.is_object() ? json::if_present(profil, "ad").value_or(nullptr) : profil;
  const std::string anahtar = ad.is_null() ? std::string() : profil_anahtar(ad);
  const Json& katalog = profiller();
  if (const Json* kayit = json::find(katalog, anahtar)) return *kayit;

  std::vector<std::string> benzerler;
  const std::string onek = text::left(anahtar, BENZER_ONEK);
  for (const auto& [kendi_anahtari, kayit] : katalog.items()) {
    if (onek.empty() || benzerler.size() == BENZER_SAYISI) break;
    if (kendi_anahtari.starts_with(onek)) benzerler.push_back(json::to_text(kayit.at("ad")));
  }
  std::string mesaj = "Profil kütüphanede yok: " + adin_bicimi(ad);
  if (!benzerler.empty()) mesaj += ". Benzerleri: " + text::join(benzerler, ", ");
  throw YzHata(mesaj);
}

}  // namespace morvel::kovexassist
