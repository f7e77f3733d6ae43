// From what the user typed into a hole feature to exact diameters, depths and threads.
#pragma once

#include <optional>
#include <string>

#include "cad/kernel/kovexcore/model/delik_kayitlari.h"

namespace morvel::kovexcore {

/// A copy of a hole record in which the "cap", "ustCap" and "ustDerinlik" that the user left open are filled from the
/// tables of its size. The copy holds the chosen kind under "_tip" and the canonical size under "_boyut"; its "tip"
/// names only the shape of the tool, so tapped and clearance holes become "duz". A record that already has "_tip" comes
/// back as it is.
Json delik_coz(Deger oz);

/// The kind that a record's "tip" or "_tip" names; plain when absent. Throws KovexHata for an unknown one.
DelikTipi delik_tipi(Deger ad);

/// The thread of a tapped hole. Lengths are in mm.
struct DisBilgisi {
  std::string boyut;
  double hatve = 0;
  std::optional<double> derinlik;  ///< Absent for a thread that runs through.
  double cap = 0;                  ///< The tap drill.
};

/// The thread of a resolved record, or nothing unless it is tapped. `derinlik` is absent for a through hole.
/// Throws KovexHata for a thread that the hole cannot hold.
std::optional<DisBilgisi> delik_dis_bilgisi(Deger cozulmus, double cap, std::optional<double> derinlik);

}  // namespace morvel::kovexcore
