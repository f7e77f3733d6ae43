// A new feature or job is one row here.
#include "cad/kernel/kovexcore/build/ozellikler.h"

#include <algorithm>

#include "cad/kernel/kovexcore/holes/delik.h"
#include "cad/kernel/kovexcore/holes/standart.h"
#include "cad/kernel/kovexcore/solid/coklu.h"
#include "cad/kernel/kovexcore/solid/dondurme.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/stepio/stepio.h"

namespace morvel::kovexcore {
namespace {

struct OzellikKaydi {
  std::string_view tur;
  Ozellik ozellik;
};

constexpr OzellikKaydi OZELLIKLER[] = {
    {"ekstruzyon", ekstruzyon}, {"dondurme", dondurme}, {"delik", delik}, {"standart", standart}, {"step", step},
};

}  // namespace

Ozellik ozellik_bul(std::string_view tur) {
  const auto kayit = std::ranges::find(OZELLIKLER, tur, &OzellikKaydi::tur);
  return kayit == std::end(OZELLIKLER) ? nullptr : kayit->ozellik;
}

IsTablosu isci_isleri() {
  return {
      {"coklu", coklu_iscide},
  };
}

}  // namespace morvel::kovexcore
