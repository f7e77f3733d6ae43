// Taking and publishing stage timings.
#include "cad/kernel/kovexcore/mesh/ag_olcumu.h"

#include <mutex>

#include "base/number.h"
#include "base/os/system.h"

namespace morvel::kovexcore {
namespace {

constexpr double MIB_BASINA_BAYT = 1024 * 1024;

// `kilit` guards `olcum`, which the publishing call writes and any reader copies out.
struct Pano {
  std::mutex kilit;
  AgOlcumu olcum;
};

Pano& pano() {
  static Pano tek;
  return tek;
}

double bellek_tepe_mb() { return num::round(static_cast<double>(os::peak_memory()) / MIB_BASINA_BAYT, 1); }

}  // namespace

AgOlcumu son_ag_olcumu() {
  const std::lock_guard kilit(pano().kilit);
  return pano().olcum;
}

void AsamaSaati::an(std::string_view ad) {
  const double gecen = saat_.seconds();
  // `toplam` still holds the previous mark, so the difference is this stage alone: marks at 2 s
  // and 5 s give 2 and 3.
  olcum_.sure[ad] += gecen - olcum_.toplam;
  olcum_.toplam = gecen;
  olcum_.bellek[ad] = bellek_tepe_mb();
}

void AsamaSaati::yayimla(bool isabet) {
  olcum_.isabet = isabet;
  // The lock covers just the copy, so a reader never waits for a running stage.
  const std::lock_guard kilit(pano().kilit);
  pano().olcum = olcum_;
}

}  // namespace morvel::kovexcore
