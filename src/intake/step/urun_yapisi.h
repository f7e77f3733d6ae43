// The product structure of a STEP file as a graph: product definitions and how often each is used in another.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "intake/step/varliklar.h"

namespace morvel::step {

/// A PRODUCT_DEFINITION that leads to a product.
struct Tanim {
  std::string urun_adi;  ///< Its product's id, by which a file names it where it gives the product no other name.
  /// Its product's name, where the file gives one beside an id of other words: the file then tells the part's number,
  /// the id as it is written, from its name. Beside an empty id, the name is all the product is known by, and
  /// numbers it as written.
  std::string urun_ismi;
  std::string ornek_adi;  ///< What the last relation that uses it calls it; may be empty.
  bool katili = false;    ///< Its shape holds a solid or a surface model (urun_sekilleri).
  OrderedMap<VarlikNo, int> cocuklar;

  /// What the product is known by: its id, else its name.
  const std::string& kimlik() const { return urun_adi.empty() ? urun_ismi : urun_adi; }
};

/// Everything is in the order of the file. Records that do not link up are left out.
struct UrunYapisi {
  OrderedMap<VarlikNo, std::string> urunler;  ///< Each product's id.
  OrderedMap<VarlikNo, Tanim> tanimlar;
  std::size_t iliski_sayisi = 0;  ///< Distinct pairs of parent and child.
  std::vector<VarlikNo> kokler;   ///< The parents that are nobody's child.
};

UrunYapisi urun_yapisi(const VarlikTablosu& tablo);

}  // namespace morvel::step
