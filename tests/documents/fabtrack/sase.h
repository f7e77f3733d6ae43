// The product that the weld log's tests track.
#pragma once

#include "support/common/fixtures.h"
#include "support/urun/urun.h"

namespace morvel::fabtrack {

/// Two frames of 100 kg, each with two legs of 30 kg in it, and three covers of 5.5 kg: 216.5 kg on three rows.
class Sase : public test::FreshData {
 protected:
  test::UrunAgaci urun;
  Kalem& sase = urun.montaj(urun.kok(), {.objekt_id = "G1", .ad = "Şase", .miktar = 2, .net_kg = 100});
  Kalem& ayak = urun.montaj(sase, {.objekt_id = "G2", .ad = "Ayak", .miktar = 2, .net_kg = 30});
  Kalem& kapak = urun.parca(urun.kok(), {.objekt_id = "P1", .ad = "Kapak", .miktar = 3, .net_kg = 5.5});
};

}  // namespace morvel::fabtrack
