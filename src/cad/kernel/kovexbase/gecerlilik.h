// Validity analysis and face counts that are not repeated. Most features leave most solids of a body as they were.
#pragma once

#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <unordered_map>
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

/// Remembers the face count of each member of a compound that it has counted, so that an assembly that grows by one
/// component is not walked whole each time. Not for several threads.
class YuzSayaci {
 public:
  /// `yuz_sayisi`: a face met twice in the shape counts twice.
  std::size_t say(const TopoDS_Shape& sekil);

 private:
  std::unordered_map<TopoDS_Shape, std::size_t, SekilOzeti, AyniSekil> sayilar_;
};

}  // namespace morvel::kovexbase
