// The placement pool: numbers the placements met during one operation and reads each matrix from the kernel once.
#pragma once

#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "base/vec.h"

namespace morvel::kovexbase {

/// A 3 × 4 placement matrix row by row, with the translation in the last column.
using Matris = std::array<double, 12>;

inline constexpr Matris BIRIM_MATRIS = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

/// The matrix of a kernel transformation, its scale included.
Matris matris_oku(const gp_Trsf& donusum);

/// Whether a transformation neither scales nor mirrors.
bool rijit(const gp_Trsf& donusum);

/// The same geometry and orientation without a placement: what all placed copies of a shape have in common.
TopoDS_Shape konumsuz(const TopoDS_Shape& sekil);

/// Ids are dense, start with 0 for the identity and mean nothing outside their pool. Not for several threads.
class KonumHavuzu {
 public:
  /// The placement's id, given on first sight. Placements built differently get different ids even if they move alike.
  std::size_t kimlik(const TopLoc_Location& konum);

  const Matris& matris(std::size_t kimlik) const { return matrisler_.at(kimlik); }

  /// Whether the placement neither scales nor mirrors, so that results found in a shape's own frame can be carried.
  bool rijit(std::size_t kimlik) const { return rijit_.at(kimlik); }

  /// A point moved by the placement.
  Vec3 nokta(std::size_t kimlik, const Vec3& nokta) const;

  /// All matrices in id order.
  const std::vector<Matris>& dizi() const { return matrisler_; }

 private:
  struct KonumOzeti {
    std::size_t operator()(const TopLoc_Location& konum) const;
  };

  std::vector<Matris> matrisler_{BIRIM_MATRIS};
  std::vector<bool> rijit_{true};
  std::unordered_map<TopLoc_Location, std::size_t, KonumOzeti> tablo_;
};

}  // namespace morvel::kovexbase
