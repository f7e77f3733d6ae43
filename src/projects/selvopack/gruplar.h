// The proposed work-order groups of a package. Internal to the library.
#pragma once

#include <unordered_map>

#include "projects/selvopack/selvopack.h"

namespace morvel::selvopack {

/// The node of each item that has an entry.
using Kimlikler = std::unordered_map<const Kalem*, std::string>;

/// What the package knows of its items; of several sheet parts or cuts of one item the first counts.
struct Girdiler {
  Kimlikler kimlik;
  std::unordered_map<const Kalem*, const analiz::SacParca*> sac;
  std::unordered_map<const Kalem*, const analiz::ProfilKesim*> prof;
};

/// Welded groups, then the remaining made parts by sheet, bar or neither, then the final assembly.
Json oneri_gruplar(const Bom& bom, const Girdiler& g);

}  // namespace morvel::selvopack
