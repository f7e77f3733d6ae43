// Internal: the custom properties that a designer gave a part or an assembly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "okuyucu/nativecad/bolumler.h"

namespace morvel::nativecad {

/// A property that is missing, or still holds its template's placeholder, is empty.
struct Ozellik {
  std::string tanim;
  std::string malzeme;
  std::optional<double> kg;  ///< As the CAD program worked it out, where the file holds that; else as the text says.
  std::string rev;

  /// Whether it says nothing of what the item is.
  bool bos() const { return kg.value_or(0) == 0 && malzeme.empty() && tanim.empty(); }
};

/// By their English or Turkish names, from the file's own properties and those of the configuration numbered
/// `konfig_no`, or of the first where the file keeps none for that one. A property document that is not XML is passed
/// over.
Ozellik ozellik_oku(const Bolumler& bolumler, std::string_view konfig_no = {});

/// The first number of a weight text, in kg: "12,5 kg", "850 g", "2 lb", "1.250,5"; none where a word that is no unit
/// of mass follows it.
std::optional<double> sayi(std::string_view metin);

}  // namespace morvel::nativecad
