// A hostile reply of the language model: its JSON object found, its features checked and its frames expanded, as
// happens before anything is built.
#include <cstdint>

#include "base/error.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "support/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvel;
  const std::string_view metin = test::fuzz_bytes(data, size);
  try {
    (void)kovexassist::ilk_nesne(metin);
    (void)kovexassist::hazirla(kovexassist::json_ayikla(metin));
  } catch (const Error&) {
  }
  return 0;
}
