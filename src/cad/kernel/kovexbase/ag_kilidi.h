// The lock over triangulations.
#pragma once

#include <mutex>

namespace morvel::kovexbase {

/// Meshing writes into faces that bodies, caches and threads share. Hold this while meshing a shape and while reading
/// its triangulation.
std::recursive_mutex& ag_kilidi();

}  // namespace morvel::kovexbase
