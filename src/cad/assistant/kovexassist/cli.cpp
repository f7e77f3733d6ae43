// The local command-line tool, for a machine without a key: it runs headless with its tools switched off, in an
// empty folder of its own, and signs in by itself. The conversation travels on its standard input.
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cad/assistant/kovexassist/ic.h"
#include "cad/assistant/kovexassist/kovexassist.h"

namespace morvel::kovexassist {
namespace {

/// How much of the tool's error output or error text a message quotes, in characters.
constexpr std::size_t ALINTI_UZUNLUGU = 200;

// The system prompt travels as an argument. "--model" is added only for a name that is not empty,
// leaving the choice to the tool otherwise.
std::vector<std::string> argumanlar(const std::string& sistem, const std::optional<std::string>& model) {
  std::vector<std::string> liste = {"-p",
                                    "--output-format",
                                    "json",
                                    "--tools",
                                    "",  // no tools at all
                                    "--system-prompt",
                                    sistem,
                                    "--no-session-persistence",
                                    "--disable-slash-commands"};
  if (model && !model->empty()) liste.insert(liste.end(), {"--model", *model});
  return liste;
}

/// The last result record of a list of events, or the one record.
Json sonuc_kaydi(Json cikti) {
  if (!cikti.is_array()) return cikti;
  // Searched from the end, so that of several result records the latest counts.
  for (auto olay = cikti.rbegin(); olay != cikti.rend(); ++olay) {
    if (olay->is_object() && json::get(*olay, "type") == "result") return std::move(*olay);
  }
  return Json::object();
}

// A missing, null or otherwise falsy field reads as an empty text.
std::string metin_alani(const Json& kayit, std::string_view ad) {
  const Json* deger = json::find(kayit, ad);
  return deger && json::truthy(*deger) ? json::to_text(*deger) : std::string();
}

}  // namespace

// The fixed place in the home folder wins over a program found by search. No value when neither
// has one.
std::optional<fs::path> claude_yolu() {
  const fs::path sabit = os::home_dir() / ".local" / "node" / "bin" / "claude";
  if (os::is_file(sabit)) return sabit;
  return os::find_program("claude");
}

std::string mesajlari_metne(const Json& mesajlar) {
  // A first request goes in bare, without a speaker's heading.
  if (mesajlar.is_array() && mesajlar.size() == 1) return json::to_text(json::get(mesajlar[0], "content"));
  // Standard input holds one text, so a longer conversation is flattened into it: three messages
  // become user, earlier reply, user, each under its heading, then a closing instruction. Any role
  // but "user" is headed as the model's own reply.
  std::vector<std::string> parcalar;
  for (const Json& mesaj : json::as_list(mesajlar)) {
    const bool kullanici = json::get(mesaj, "role") == "user";
    parcalar.push_back((kullanici ? "KULLANICI:\n" : "SENİN ÖNCEKİ YANITIN:\n") +
                       json::to_text(json::get(mesaj, "content")));
  }
  return text::join(parcalar, "\n\n") + "\n\nŞimdi son kullanıcı iletisine göre TAM modeli yeniden yaz.";
}

// Judges the run by what it printed. The exit code is left unnamed and unread, so a record that
// reports an error is explained by its own text.
Json cli_cikti_coz(std::string_view cikti, int /*kod*/, std::string_view hata_ciktisi) {
  std::optional<Json> okunan = json::try_parse(cikti);
  if (!okunan) {
    // The error output is consulted only when standard output is not JSON.
    const std::string hata = text::trim(hata_ciktisi);
    throw YzHata(hata.empty() ? std::string("'claude' aracının çıktısı okunamadı")
                              : "'claude' aracının çıktısı okunamadı: " + text::left(hata, ALINTI_UZUNLUGU));
  }
  const Json kayit = sonuc_kaydi(std::move(*okunan));
  // A bare number or string is valid JSON but no record, and ends here.
  if (!kayit.is_object()) throw YzHata("'claude' aracının çıktısı beklenen biçimde değil");

  if (json::truthy(json::get(kayit, "is_error"))) {
    const std::string hata = metin_alani(kayit, "result");
    // Folded so that "Login" and "Not logged in" are both found by the lower-case words below.
    const std::string kucuk = text::casefold(hata);
    if (text::contains(kucuk, "login") || text::contains(kucuk, "logged in")) {
      throw YzHata(
          "'claude' aracında oturum açık değil: terminalde `claude` yazıp /login ile giriş yapın (ya da "
          "ANTHROPIC_API_KEY tanımlayın)");
    }
    throw YzHata("'claude' aracı hata verdi: " + text::left(hata, ALINTI_UZUNLUGU));
  }
  const auto [girdi, cikti_token] = tokenler(json::if_not_null(kayit, "usage").object());
  // These are the keys that tarif_et and kullanimi_ekle read from a reply. A missing cost is
  // passed on as null, not as 0.
  return {{"metin", metin_alani(kayit, "result")},
          {"girdi_token", girdi},
          {"cikti_token", cikti_token},
          {"maliyet_usd", json::if_present(kayit, "total_cost_usd").value_or(nullptr)},
          {"arka", "claude-cli"}};
}

Json cli_ile(const std::string& sistem, const Json& mesajlar, const std::optional<std::string>& model) {
  const auto arac = claude_yolu();
  if (!arac)
    throw YzHata("Bu bilgisayarda 'claude' komut satırı aracı bulunamadı (ANTHROPIC_API_KEY de tanımlı değil)");

  const std::string girdi = mesajlari_metne(mesajlar);
  // Has to outlive the run below, which uses it as its working folder.
  const os::TempDir klasor("kovexyz_");
  const os::RunResult sonuc =
      os::run({.program = *arac, .arguments = argumanlar(sistem, model), .working_dir = klasor.path()},
              {.input = girdi, .time_limit_s = ZAMAN_ASIMI});
  switch (sonuc.outcome) {
    case os::Outcome::kTimedOut:
      // The seconds are written out here, so a change of ZAMAN_ASIMI has to be repeated in this
      // text.
      throw YzHata("Yapay zekâ zamanında yanıt vermedi (180 sn)");
    case os::Outcome::kNotStarted:
      throw YzHata("'claude' aracı çalıştırılamadı: " + sonuc.err);
    case os::Outcome::kExited:
    // A crashed tool may still have printed its record, so its output is decoded like that of a
    // normal exit.
    case os::Outcome::kCrashed:
      break;
  }
  return cli_cikti_coz(sonuc.out, sonuc.exit_code, sonuc.err);
}

}  // namespace morvel::kovexassist
