// From a request for a fastener to its standard number, names and dimensions, and the catalogue of what can be asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cad/kernel/kovexcore/holes/standart_tablolari.h"

namespace morvel::kovexcore {

/// One fastener of the catalogue. Lengths are in mm.
struct StandartParca {
  const StandartTuru* tur = nullptr;
  std::string boyut;
  std::optional<double> boy;  ///< Absent for nuts and washers.
  std::string standart;
  std::string ad;            ///< The designation: "ISO 4017 M10×50".
  std::string ic;            ///< The long name, as a parts list has it: "Altı köşe başlı cıvata ISO 4017 M10x50".
  double d = 0;              ///< The nominal diameter.
  std::vector<double> olcu;  ///< In the order of the kind's `alan`.
  double hatve = 0;
  bool ince = false;
  std::string dis;  ///< The thread: "M10", or "M10×1.25" for a fine one.

  /// The dimension of that name, such as "k". Throws InvalidValue if the kind has none.
  double alan(std::string_view alan_adi) const;

  /// The thickness of a washer of any kind. Throws InvalidValue for other parts.
  double pul_kalinligi() const;
};

void to_json(Json& json, const StandartParca& parca);

/// Resolves a request, which may be a whole feature record. Throws KovexHata for what the standards do not offer.
///   tip       a kind of STD_TUR
///   boyut     a metric size
///   boy       the length, for bolts, screws and studs
///   ince      a fine thread, with
///   hatve     its pitch where the size has several
///   standart  "ISO 4017" (the default) or "ISO 4014", for hexagon bolts
StandartParca standart_coz(Deger oz);

/// The whole catalogue for the front end's forms: "kategoriler", "turler" and "boy_dizisi". It offers exactly what
/// `standart_coz` accepts.
Json standart_katalog();

}  // namespace morvel::kovexcore
