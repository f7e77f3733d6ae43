// One call of the language model: the hosted service when a key is set, else the local tool. The key goes into one
// request header and nowhere else; nothing here logs.
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cad/assistant/kovexassist/ic.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "formats/http/http.h"

namespace morvel::kovexassist {
namespace {

constexpr int AZAMI_TOKEN = 16000;
/// How much of the service's own message an error quotes, in characters.
constexpr std::size_t MESAJ_UZUNLUGU = 200;
constexpr double MILYON = 1e6;
constexpr int MALIYET_BASAMAGI = 5;

std::optional<std::string> dolu_ortam(std::string_view ad) {
  auto deger = os::env(ad);
  if (deger && deger->empty()) deger.reset();
  return deger;
}

/// What the service says in an error body, or nothing. A service that quotes the key back does not get it shown.
std::string hizmet_mesaji(http::Response& yanit, const std::string& anahtar) {
  try {
    const Json govde = json::parse(yanit.read_all());
    const Json& hata = json::get(govde, "error");
    const Json* mesaj = json::find(hata, "message");
    if (!mesaj || !mesaj->is_string()) return {};
    return anahtar.empty() ? mesaj->get<std::string>() : text::replace(mesaj->get<std::string>(), anahtar, "***");
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

std::int64_t sayac(const Json& kayit, std::string_view ad) {
  const Json* deger = json::find(kayit, ad);
  return deger && !deger->is_null() ? json::to_int64(*deger) : 0;
}

std::pair<std::int64_t, std::int64_t> tokenler(const Json& kullanim) {
  return {sayac(kullanim, "input_tokens") + sayac(kullanim, "cache_creation_input_tokens") +
              sayac(kullanim, "cache_read_input_tokens"),
          sayac(kullanim, "output_tokens")};
}

std::optional<std::pair<double, double>> fiyat() {
  const auto ayar = os::env("PELMORA_YZ_FIYAT");
  if (!ayar) return std::nullopt;
  const std::vector<std::string> parcalar = text::split(*ayar, ",");
  if (parcalar.size() != 2) return std::nullopt;
  const auto girdi = num::parse_finite(parcalar[0]);
  const auto cikti = num::parse_finite(parcalar[1]);
  if (!girdi || !cikti) return std::nullopt;
  return std::pair(*girdi, *cikti);
}

Json api_ile(const std::string& sistem, const Json& mesajlar, const std::string& model, const Hizmet& hizmet) {
  const std::string anahtar = os::env("ANTHROPIC_API_KEY").value_or("");
  const Json govde = {{"model", model}, {"max_tokens", AZAMI_TOKEN}, {"system", sistem}, {"messages", mesajlar}};
  const http::Request istek{
      .url = hizmet.adres,
      .headers = {{"content-type", "application/json"}, {"x-api-key", anahtar}, {"anthropic-version", "2023-06-01"}},
      .body = json::write(govde, {.ascii = true}),
      .wait_limit_s = ZAMAN_ASIMI,
      .ca_file = hizmet.ca_file};
  Json cevap;
  try {
    http::Response yanit = http::send(istek);
    if (!yanit.ok()) {
      const std::string mesaj = text::left(hizmet_mesaji(yanit, anahtar), MESAJ_UZUNLUGU);
      throw YzHata(text::trim(fmt::format("Yapay zekâ hizmeti hata verdi (kod {}). {}", yanit.status(), mesaj)));
    }
    const std::string metin = yanit.read_all();
    cevap = json::parse(metin);   // A success that is not JSON is no network fault, and reaches the caller as it is.
  } catch (const SystemError&) {  // Also the network's failures: no connection, a bad certificate, a silence.
    throw YzHata("Yapay zekâ hizmetine ulaşılamadı (ağ bağlantısını ya da zaman aşımını kontrol edin)");
  }

  std::string metin;
  for (const Json& blok : json::if_present(cevap, "content").list()) {
    if (json::get(blok, "type") == "text") metin += json::if_not_null(blok, "text").text_or("");
  }
  const auto [girdi, cikti] = tokenler(json::if_not_null(cevap, "usage").object());
  Json maliyet = nullptr;
  if (const auto fiyatlar = fiyat()) {
    const double usd = (static_cast<double>(girdi) * fiyatlar->first + static_cast<double>(cikti) * fiyatlar->second);
    maliyet = num::round(usd / MILYON, MALIYET_BASAMAGI);
  }
  return {{"metin", metin}, {"girdi_token", girdi}, {"cikti_token", cikti}, {"maliyet_usd", maliyet}, {"arka", "api"}};
}

Json yz_cagir(const std::string& sistem, const Json& mesajlar, const Hizmet& hizmet) {
  const auto model = dolu_ortam("PELMORA_YZ_MODEL");
  if (dolu_ortam("ANTHROPIC_API_KEY")) {
    return api_ile(sistem, mesajlar, model.value_or(std::string(VARSAYILAN_MODEL)), hizmet);
  }
  return cli_ile(sistem, mesajlar, model);
}

}  // namespace morvel::kovexassist
