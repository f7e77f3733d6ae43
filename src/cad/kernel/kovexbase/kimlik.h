// The ids by which the records of a model refer to each other.
#pragma once

#include <cstddef>

#include "base/cell.h"
#include "base/ordered_map.h"

namespace morvel::kovexbase {

/// A record's "id": usually a text, but any JSON scalar, compared as stored (1 is not "1"). None when it has none.
using Kimlik = Cell;

struct KimlikOzeti {
  std::size_t operator()(const Kimlik& kimlik) const;
};

/// A map by id that keeps the order in which ids were first stored.
template <class Icerik>
using KimlikTablosu = OrderedMap<Kimlik, Icerik, KimlikOzeti>;

}  // namespace morvel::kovexbase
