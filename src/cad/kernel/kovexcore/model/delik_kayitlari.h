// What the hole feature tells drawings and the front end about its holes. Lengths are in mm.
#pragma once

#include <optional>
#include <string>

#include "cad/kernel/kovexbase/kimlik.h"
#include "cad/kernel/kovexcore/sketch/duzlem.h"

namespace morvel::kovexcore {

/// Hole records hold positions to this many decimals, and directions to this many.
inline constexpr int DELIK_KONUM_BASAMAGI = 4;
inline constexpr int DELIK_YON_BASAMAGI = 6;

/// Plain, counterbored, countersunk, tapped, clearance.
enum class DelikTipi { duz, kademe, havsa, disli, gecis };

/// One hole. It starts at `c` and runs against `n`.
struct DelikBilgisi {
  Vec3 c;
  Vec3 n;
  Vec3 x;  ///< The X direction of the hole's plane.
  double cap = 0;
  DelikTipi tip = DelikTipi::duz;
  std::optional<std::string> boyut;  ///< The thread size, such as "M8".
  std::optional<double> derinlik;    ///< Absent for a through hole.
  std::optional<double> kalinlik;    ///< The wall at the hole, where it can be measured.
  double ust_derinlik = 0;           ///< The depth of a counterbore.
  double ust_cap = 0;                ///< The diameter of a counterbore or countersink at the plane; else 0.
  std::optional<double> havsa_aci;   ///< The included angle of a countersink, in degrees.
};

/// One hole as a later fastener of the same build finds it, unrounded.
struct DelikYeri {
  Duzlem dz;
  Vec2 konum;
  double cap = 0;
  DelikTipi tip = DelikTipi::duz;
  double ust_derinlik = 0;
};

/// One tapped hole, for thread callouts.
struct DisliDelikKaydi {
  Kimlik id;  ///< The hole feature.
  std::string boyut;
  double hatve = 0;
  std::optional<double> derinlik;  ///< Absent for a thread that runs through.
  double cap = 0;
  Vec3 c;
  Vec3 n;
  Vec3 x;
};

}  // namespace morvel::kovexcore
