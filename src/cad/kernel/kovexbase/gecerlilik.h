// Validity analysis that is not repeated. Most features leave most solids of a body as they were.
#pragma once

#include <TopoDS_Shape.hxx>
#include <unordered_set>

#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::kovexbase {

/// Remembers the solids that it has found valid, and keeps them alive. Not for several threads.
class GecerlilikBellegi {
 public:
  /// The answer of `gecerli`, for the price of analysing only the solids not met before in any rigid placement.
  bool gecerli(const TopoDS_Shape& sekil);

 private:
  std::unordered_set<TopoDS_Shape, SekilOzeti, AyniSekil> gecerliler_;
};

}  // namespace morvel::kovexbase
