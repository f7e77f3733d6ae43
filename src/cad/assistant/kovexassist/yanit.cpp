// The reply: the JSON object taken out of free text, and the model made of it. The reply is a stranger's text, so it
// is parsed with the foundation's depth limit and never changed in place.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/regex.h"
#include "base/text.h"
#include "cad/assistant/kovexassist/kovexassist.h"

namespace morvel::kovexassist {
namespace {

/// An object, or nothing for text that is no JSON, is nested too deeply, or holds another value.
std::optional<Json> nesne(std::string_view metin) {
  std::optional<Json> deger = json::try_parse(metin);
  if (!deger || !deger->is_object()) return std::nullopt;
  return deger;
}

/// For each position, where the block closes that a brace opened just before it would close there, or npos: the text
/// is read from that position, outside any string, one level deep. Strings are skipped with their escapes, and a
/// nested block is jumped over to where it closes. Filled from the end, since each answer needs only later ones: one
/// pass, however many braces are left open.
std::vector<std::size_t> blok_sonlari(std::string_view metin) {
  constexpr std::size_t yok = std::string_view::npos;
  const std::size_t n = metin.size();
  std::vector<std::size_t> disarida(n + 1, yok);
  // The same, read from inside a string at the next position, and at the one after it.
  std::size_t dizide = yok;
  std::size_t dizide_sonraki = yok;
  for (std::size_t i = n; i-- > 0;) {
    const char c = metin[i];
    const std::size_t sonraki = disarida[i + 1];
    if (c == '"') {
      disarida[i] = dizide;
    } else if (c == '}') {
      disarida[i] = i;
    } else if (c == '{') {
      disarida[i] = sonraki == yok ? yok : disarida[sonraki + 1];
    } else {
      disarida[i] = sonraki;
    }
    const std::size_t icinde = c == '\\' ? dizide_sonraki : c == '"' ? sonraki : dizide;
    dizide_sonraki = dizide;
    dizide = icinde;
  }
  return disarida;
}

std::string izinli_liste(const std::set<std::string>& izinli) { return text::join(izinli, ", "); }

/// The text of a value as the messages quote it; an absent one reads None.
std::string metni(const Json* deger) { return deger ? json::to_text(*deger) : "None"; }

}  // namespace

std::optional<Json> ilk_nesne(std::string_view metin) {
  const std::vector<std::size_t> sonlar = blok_sonlari(metin);
  for (std::size_t bas = metin.find('{'); bas != std::string_view::npos; bas = metin.find('{', bas + 1)) {
    const std::size_t son = sonlar[bas + 1];
    if (son == std::string_view::npos) continue;
    if (auto bulunan = nesne(metin.substr(bas, son - bas + 1))) return bulunan;
  }
  return std::nullopt;
}

Json json_ayikla(std::string_view metin) {
  static const Regex CIT(R"(```(?:json|JSON)?\s*\n?(.*?)```)", Regex::kDotAll);
  const std::string_view yanit = text::trim_view(metin);
  std::vector<std::string> adaylar = CIT.find_texts(yanit, 1);
  for (std::string& aday : adaylar) aday = text::trim(aday);
  adaylar.emplace_back(yanit);

  for (const std::string& aday : adaylar) {
    if (auto bulunan = nesne(aday)) return std::move(*bulunan);
    if (auto bulunan = ilk_nesne(aday)) return std::move(*bulunan);
  }
  throw YzHata("Yanıtta geçerli bir model (JSON) bulunamadı");
}

Hazirlik hazirla(const Json& yanit, const std::set<std::string>& izinli_turler) {
  const Json* liste = json::find(yanit, "ozellikler");
  if (!liste || !liste->is_array() || liste->empty()) {
    return {Json::object(), {"Yanıtta 'ozellikler' listesi yok ya da boş"}};
  }
  std::set<std::string> izinli(TEMEL_TURLER.begin(), TEMEL_TURLER.end());
  izinli.insert(izinli_turler.begin(), izinli_turler.end());

  Hazirlik hazirlik;
  std::set<std::string> gorulen;
  Json ozellikler = Json::array();
  int sira = 0;
  for (const Json& oge : *liste) {
    ++sira;
    if (!oge.is_object()) {
      hazirlik.hatalar.push_back(fmt::format("{}. öğe bir nesne değil", sira));
      continue;
    }
    Json ozellik = oge;
    const Json* id = json::find(ozellik, "id");
    const std::string id_metni = metni(id);
    if (!id || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      hazirlik.hatalar.push_back(fmt::format("{}. özelliğin 'id'si yok", sira));
    } else if (!gorulen.insert(id_metni).second) {
      hazirlik.hatalar.push_back(fmt::format("'{}' kimliği birden çok kez kullanılmış", id_metni));
    }

    const Json* tur = json::find(ozellik, "tur");
    if (!tur || !tur->is_string() || !izinli.contains(tur->get<std::string>())) {
      hazirlik.hatalar.push_back(fmt::format("{}: desteklenmeyen özellik türü {} (izinli: {})", id_metni,
                                             tur ? json::repr(*tur) : "None", izinli_liste(izinli)));
    } else if (*tur == "iskelet") {
      try {
        ozellik["profil"] = profil_ac(json::if_present(ozellik, "profil").value_or(nullptr));
      } catch (const YzHata& hata) {
        hazirlik.hatalar.push_back(fmt::format("{}: {}", id_metni, hata.what()));
      }
    }
    ozellikler.push_back(std::move(ozellik));
  }

  const Json* ad = json::find(yanit, "ad");
  hazirlik.model = {{"ad", ad && json::truthy(*ad) ? text::trim(json::to_text(*ad)) : ""},
                    {"ozellikler", std::move(ozellikler)}};
  return hazirlik;
}

}  // namespace morvel::kovexassist
