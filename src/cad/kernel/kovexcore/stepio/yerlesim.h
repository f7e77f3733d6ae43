// The placements of a file's assemblies, read from its records, so that the kernel reads each product's place in an
// assembly only once: a machine that places one part ten thousand times is read as one placement of it, and the other
// placements are made from the records. Private to the STEP import.
#pragma once

#include <gp_Trsf.hxx>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "intake/step/varliklar.h"

namespace morvel::kovexcore {

/// One product placed in an assembly.
struct Yerlesim {
  step::VarlikNo kullanim = 0;  ///< Its usage record.
  step::VarlikNo alt = 0;       ///< The definition of the product placed.
  gp_Trsf yer;                  ///< From the product's coordinates into the assembly's, in mm.
};

struct YerlesimPlani {
  /// The file as the kernel is to read it: each product placed once in each assembly that holds it, by the first
  /// usage of it there, which carries the label of kullanim_etiketi as its description.
  std::string metin;
  /// The placements of each assembly, by the number of its definition, in the order of the file.
  std::unordered_map<step::VarlikNo, std::vector<Yerlesim>> montajlar;
  /// The assembly of every usage.
  std::unordered_map<step::VarlikNo, step::VarlikNo> ust;
};

/// The description that a kept usage carries in the file for the kernel, and which the kernel names its placement by.
std::string kullanim_etiketi(step::VarlikNo kullanim);

/// The usage that a placement is labelled with; no value for any other name.
std::optional<step::VarlikNo> etiketli_kullanim(std::string_view ad);

/// No value where no assembly places one product twice, or where a placement is not written as an assembly usage with
/// one shape relation that moves one axis placement onto another, within one unit of length: the kernel reads such a
/// file itself.
std::optional<YerlesimPlani> yerlesim_plani(std::string_view metin);

}  // namespace morvel::kovexcore
