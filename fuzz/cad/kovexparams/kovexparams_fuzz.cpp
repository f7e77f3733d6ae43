// Hostile expressions and variable tables. The input is read three ways: as one expression; as lines "name=value",
// one variable each; and, when it parses, as a whole model whose variables, configurations and expressions are applied.
#include <cstdint>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "base/text.h"
#include "cad/kovexparams/degisken.h"
#include "cad/kovexparams/ifade.h"
#include "cad/kovexparams/kovexparams.h"
#include "support/fuzz/fuzz.h"

namespace {

using namespace morvel;
using namespace morvel::kovexparams;

double ortam(const std::string& ad) {
  if (ad == "x") return 2;
  if (ad == "buyuk") return 1e308;
  throw DegiskenHata("tanımsız ad '" + ad + "'");
}

void ifade(std::string_view metin) {
  try {
    (void)ifade_hesapla(Json(std::string(metin)), ortam);
  } catch (const Error&) {
  }
}

void tablo(std::string_view metin) {
  std::vector<Json> tanimlar;
  for (const std::string_view satir : text::split(metin, "\n")) {
    const std::size_t esit = satir.find('=');
    if (esit == std::string_view::npos) continue;
    tanimlar.push_back({{"ad", std::string(satir.substr(0, esit))}, {"ifade", std::string(satir.substr(esit + 1))}});
  }
  try {
    (void)degiskenleri_coz(tanimlar);
  } catch (const Error&) {
  }
}

void model(std::string_view metin) {
  try {
    const std::optional<Json> model = json::try_parse(metin);
    if (!model) return;
    (void)uygula(*model);
    (void)cikti_modeli(*model);
  } catch (const Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = test::fuzz_bytes(data, size);
  ifade(bytes);
  tablo(bytes);
  model(bytes);
  return 0;
}
