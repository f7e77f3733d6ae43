// The two ways to a language model: a service on loopback, and a stand-in for the local tool. No test leaves this
// machine, and the key is a made-up one.
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "base/text.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/server/server.h"

namespace morvel::kovexassist {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Drives yz_cagir along both of its ways and compares requests, answers and error texts exactly.
// With a key in the environment it posts to an HTTP service, played here by a local server that
// records each request and sends a prepared reply. With an empty key it starts a command-line tool
// found through PATH, played by a shell script that notes its arguments, input and folder. Both
// ways return the same fields: text, token counts, cost and which way was taken. The last test
// feeds tool output straight to the parser.
constexpr char kAnahtar[] = "sk-deneme-gizli";

const Json kMesajlar = {{{"role", "user"}, {"content", "TARİF: plaka"}}};

class Hizmetli : public testing::Test {
 protected:
  Json cagir() { return yz_cagir("Sistem ğ", kMesajlar, {.adres = sunucu.url("/v1/messages")}); }

  test::ScopedEnv anahtar{"ANTHROPIC_API_KEY", kAnahtar};
  // Unset, so a model chosen in the tester's own environment cannot change the expected request.
  test::ScopedEnv model{"PELMORA_YZ_MODEL", std::nullopt};
  // Prices in dollars per million tokens, input first and output second.
  test::ScopedEnv fiyat_ayari{"PELMORA_YZ_FIYAT", "3, 15"};
  // A test sets the status and body before calling cagir; the handler reads them anew for each
  // request.
  int durum = 200;
  std::string yanit_govdesi = R"({"content": [{"type": "text", "text": "ilk "}, {"type": "tool_use"},
      {"type": "text", "text": "ikinci"}], "usage": {"input_tokens": 1000, "cache_creation_input_tokens": 200,
      "cache_read_input_tokens": 34, "output_tokens": 567, "cache_tier": null}})";
  httplib::Headers basliklar;
  std::string govde;
  // Declared last and so destroyed first: the handler writes to the members above, which must
  // outlive the server.
  test::Server sunucu{[this](const httplib::Request& istek, httplib::Response& yanit) {
    basliklar = istek.headers;
    govde = istek.body;
    yanit.status = durum;
    yanit.set_content(yanit_govdesi, "application/json");
  }};
};

TEST_F(Hizmetli, SendsTheRequestAsTheServiceExpectsAndReadsTextUsageAndCost) {
  const Json yanit = cagir();
  // Only text blocks are joined. Input tokens are 1000 + 200 + 34 = 1234, cached ones included,
  // and the cost is (1234 * 3 + 567 * 15) / 1,000,000 = 0.012207, rounded to 0.01221. The null
  // among the usage figures must do no harm.
  EXPECT_EQ(yanit, Json({{"metin", "ilk ikinci"},
                         {"girdi_token", 1234},
                         {"cikti_token", 567},
                         {"maliyet_usd", 0.01221},
                         {"arka", "api"}}));
  // Compared as raw text, which also fixes the order of the keys and the escaping of letters
  // beyond ASCII.
  EXPECT_EQ(govde,
            R"({"model": "claude-sonnet-5-5", "max_tokens": 16000, "system": "Sistem \u011f", "messages": [{"role": )"
            R"("user", "content": "TAR\u0130F: plaka"}]})");
  std::vector<std::string> adlar;
  for (const auto& [ad, deger] : basliklar) {
    // Headers that the HTTP library adds by itself are left out, so that the rest can be checked
    // as a complete list.
    if (!text::is_one_of(
            ad, {"Host", "Connection", "Content-Length", "REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"})) {
      adlar.push_back(text::lower(ad) + ": " + deger);
    }
  }
  EXPECT_THAT(adlar, testing::UnorderedElementsAre("content-type: application/json", "x-api-key: sk-deneme-gizli",
                                                   "anthropic-version: 2023-06-01"));
}

TEST_F(Hizmetli, AnErrorStatusQuotesTheServiceButNeverTheKey) {
  durum = 401;
  // A message of 300 letters is cut to 200 in the error.
  yanit_govdesi = Json({{"error", {{"message", std::string(300, 'x')}}}}).dump();
  EXPECT_ERROR(cagir(), YzHata, "Yapay zekâ hizmeti hata verdi (kod 401). " + std::string(200, 'x'));
  // The service repeats the key in its message, and the error must show *** in its place.
  yanit_govdesi = Json({{"error", {{"message", std::string("Geçersiz anahtar: ") + kAnahtar}}}}).dump();
  EXPECT_ERROR(cagir(), YzHata, "Yapay zekâ hizmeti hata verdi (kod 401). Geçersiz anahtar: ***");

  // A body that is not JSON has no message to quote, so the status code stands alone.
  yanit_govdesi = "<html>";
  durum = 503;
  EXPECT_ERROR(cagir(), YzHata, "Yapay zekâ hizmeti hata verdi (kod 503).");

  // A redirect is not followed: it is one more answer that is no success.
  durum = 302;
  yanit_govdesi = "";
  EXPECT_ERROR(cagir(), YzHata, "Yapay zekâ hizmeti hata verdi (kod 302).");
}

TEST_F(Hizmetli, NoServiceOrAMalformedPriceIsNoFailureOfTheCost) {
  // A malformed price costs only the cost field, which becomes null; the answer itself still
  // arrives.
  for (const char* bozuk : {"3", "3,15,1", "3;15", "üç,on"}) {
    const test::ScopedEnv ayar("PELMORA_YZ_FIYAT", bozuk);
    EXPECT_TRUE(cagir().at("maliyet_usd").is_null()) << bozuk;
  }
  yanit_govdesi = "{}";
  EXPECT_EQ(cagir().at("metin"), "");

  // Everything from the last colon on is replaced, which keeps the host but points to port 1,
  // where no service is expected.
  const std::string kapali = sunucu.url("/").replace(sunucu.url("/").rfind(':'), std::string::npos, ":1/v1/messages");
  EXPECT_ERROR(yz_cagir("s", kMesajlar, {.adres = kapali}), YzHata,
               "Yapay zekâ hizmetine ulaşılamadı (ağ bağlantısını ya da zaman aşımını kontrol edin)");
}

/// A home and a search path of their own, without a key, and a stand-in tool that prints what a script says.
class Yerel : public test::FreshData {
 protected:
  // PATH holds only the bin folder, so scripts passed in must keep to shell built-ins or full
  // paths such as /bin/cat.
  void arac_yaz(const std::string& govde) {
    const fs::path arac = write("bin/claude", "#!/bin/sh\n" + govde);
    fs::permissions(arac, fs::perms::owner_all);
  }

  // An empty key counts as none, which sends the call to the tool.
  test::ScopedEnv anahtar{"ANTHROPIC_API_KEY", ""};
  test::ScopedEnv model{"PELMORA_YZ_MODEL", std::nullopt};
  test::ScopedEnv ev{"HOME", os::to_text(dir.path())};
  test::ScopedEnv yol{"PATH", os::to_text(dir / "bin")};
};

TEST_F(Yerel, HandsTheToolItsArgumentsAndTheConversationAndReadsItsResult) {
  // This has to come before the script is written, while no tool can be found.
  EXPECT_ERROR(yz_cagir("s", kMesajlar), YzHata,
               "Bu bilgisayarda 'claude' komut satırı aracı bulunamadı (ANTHROPIC_API_KEY de tanımlı değil)");

  // The stand-in writes its arguments, one a line, and its input beside itself, then answers.
  arac_yaz(
      "for a in \"$@\"; do printf '%s|\\n' \"$a\"; done > \"$HOME/args\"\npwd > \"$HOME/pwd\"\n/bin/cat > "
      "\"$HOME/in\"\n"
      "echo '[{\"type\":\"system\"},{\"type\":\"result\",\"result\":\"tamam\",\"total_cost_usd\":0.02,"
      "\"usage\":{\"input_tokens\":5,\"cache_read_input_tokens\":2,\"output_tokens\":3}},{\"type\":\"x\"}]'\n"
      "exit 3\n");
  const Json mesajlar = {{{"role", "user"}, {"content", "a"}},
                         {{"role", "assistant"}, {"content", "b"}},
                         {{"role", "user"}, {"content", "c"}}};
  // The script exits with 3, yet its result is accepted: a readable result outweighs the exit
  // status. Of the list, only the entry of type result counts.
  const Json yanit = yz_cagir("sistem metni", mesajlar);
  EXPECT_EQ(
      yanit,
      Json(
          {{"metin", "tamam"}, {"girdi_token", 7}, {"cikti_token", 3}, {"maliyet_usd", 0.02}, {"arka", "claude-cli"}}));
  // The bar ends each argument, so the line with nothing else shows that --tools is followed by an
  // empty one.
  EXPECT_EQ(os::read_file(dir / "args"),
            "-p|\n--output-format|\njson|\n--tools|\n|\n--system-prompt|\nsistem metni|\n--no-session-persistence|\n"
            "--disable-slash-commands|\n");
  // Several messages are joined under headings with a closing instruction, while a single user
  // message, as further down, is passed bare.
  EXPECT_EQ(os::read_file(dir / "in"),
            "KULLANICI:\na\n\nSENİN ÖNCEKİ YANITIN:\nb\n\nKULLANICI:\nc\n\nŞimdi son kullanıcı iletisine göre TAM "
            "modeli yeniden yaz.");
  EXPECT_THAT(os::read_file(dir / "pwd"), HasSubstr("kovexyz_"));
  // The tool runs in a temporary folder of its own, which must be gone once the call returns.
  EXPECT_FALSE(os::exists(text::trim(os::read_file(dir / "pwd"))));

  const test::ScopedEnv secilen("PELMORA_YZ_MODEL", "deneme-model");
  yz_cagir("s", kMesajlar);
  EXPECT_THAT(os::read_file(dir / "args"), testing::EndsWith("--disable-slash-commands|\n--model|\ndeneme-model|\n"));
  EXPECT_EQ(os::read_file(dir / "in"), "TARİF: plaka");

  // An instruction longer than one argument may be does not start the tool.
  EXPECT_ERROR(yz_cagir(std::string(1 << 20, 's'), kMesajlar), YzHata,
               testing::StartsWith("'claude' aracı çalıştırılamadı: "));
}

TEST(CliCiktisi, ReadsResultsAndTellsEachFault) {
  EXPECT_EQ(cli_cikti_coz("[{\"type\": \"system\"}]").at("metin"), "");
  // A result that names no cost gives null, not zero.
  EXPECT_TRUE(cli_cikti_coz("{\"result\": \"x\"}", 1).at("maliyet_usd").is_null());

  // The number and null are valid JSON of the wrong shape, and are told apart from output that
  // cannot be read at all. The hint to log in is found whatever the case of its letters.
  const std::pair<std::string, std::string> hatalar[] = {
      {"", "'claude' aracının çıktısı okunamadı"},
      {"7", "'claude' aracının çıktısı beklenen biçimde değil"},
      {"null", "'claude' aracının çıktısı beklenen biçimde değil"},
      {"{\"is_error\": true, \"result\": \"Please run /LOGIN\"}",
       "'claude' aracında oturum açık değil: terminalde `claude` yazıp /login ile giriş yapın (ya da "
       "ANTHROPIC_API_KEY tanımlayın)"},
      {"{\"is_error\": true, \"result\": \"" + std::string(250, 'e') + "\"}",
       "'claude' aracı hata verdi: " + std::string(200, 'e')},
  };
  for (const auto& [cikti, mesaj] : hatalar) EXPECT_ERROR(cli_cikti_coz(cikti, 0), YzHata, mesaj) << cikti;
  // The third argument is trimmed and cut to 200 letters before it joins the message.
  EXPECT_ERROR(cli_cikti_coz("", 0, "  " + std::string(300, 'h') + "\n"), YzHata,
               "'claude' aracının çıktısı okunamadı: " + std::string(200, 'h'));
  EXPECT_EQ(mesajlari_metne(Json::array()), "\n\nŞimdi son kullanıcı iletisine göre TAM modeli yeniden yaz.");
}

}  // namespace
}  // namespace morvel::kovexassist
