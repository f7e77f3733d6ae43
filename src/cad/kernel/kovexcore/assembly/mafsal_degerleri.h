// The value of every joint when some are driven. It works on the records alone.
#pragma once

#include "cad/kernel/kovexcore/assembly/mekanizma.h"

namespace morvel::kovexcore {

struct MafsalSonucu {
  MafsalDegerleri degerler;  ///< The stored values whenever there is an error: a motion is applied whole or not at all.
  std::vector<KurHatasi> hatalar;
  OrderedMap<std::string, MafsalBilgisi> bilgi;  ///< The valid joints.
};

/// Drives the joints that the motion state `hareket` names, a record of values by joint key, and carries their change
/// through the couplings. Invalid records, contradictions and values beyond a limit become errors; nothing is thrown.
MafsalSonucu mafsal_degerleri(std::span<const Deger> parcalar, Deger hareket = {});

}  // namespace morvel::kovexcore
