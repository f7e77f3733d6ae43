// Whether closed rings are simple and keep clear of each other: what a cutting path must be before a laser follows it.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "base/vec.h"

namespace morvel::geom {

/// A place where rings are not simple. `ring` and `other` are indices of the rings; they are equal for a fault of one.
struct RingFault {
  enum class Kind {
    crossing,  ///< Two edges of one ring that are not neighbours cross or come within the clearance.
    spike,     ///< Two neighbouring edges of one ring turn back along each other: a stretch of no width.
    touching,  ///< Edges of two rings cross or come within the clearance: a stretch cut twice, or a bridge of none.
  };
  Kind kind = Kind::crossing;
  std::size_t ring = 0;
  std::size_t other = 0;
  Vec2 at;  ///< A point of the place.
};

struct RingFaults {
  std::vector<RingFault> faults;  ///< In ring order, the first fault of each pair of rings only.
  bool complete = true;           ///< False when the input was too large to compare in full.
};

/// The faults of rings given by their vertices, the closing edge implied (a repeated first vertex is allowed). Edges
/// that come within `clearance` of each other count as meeting. Two edges of one ring count only when the ring runs
/// longer than twice the clearance between them, so that the chords of a small curve are no fault.
RingFaults ring_faults(std::span<const Points2> rings, double clearance);

}  // namespace morvel::geom
