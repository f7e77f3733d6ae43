// A hostile display-mesh package: decoded, and every section read to its end as the front end would.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "base/error.h"
#include "cad/kernel/kovexcore/mesh/paket.h"
#include "support/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvel;
  try {
    const kovexcore::CozulmusAg ag = kovexcore::ag_coz(std::as_bytes(std::span(data, size)));
    double toplam = 0;
    for (const auto& [ad, dizi] : ag.bolumler) {
      std::visit(
          [&](const auto& ogeler) {
            for (const auto oge : ogeler) toplam += static_cast<double>(oge);
          },
          dizi);
    }
    (void)toplam;
  } catch (const Error&) {
  }
  return 0;
}
