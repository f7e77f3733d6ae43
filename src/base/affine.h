// Affine maps of space: placements, rotations and scalings.
#pragma once

#include <optional>

#include "base/vec.h"

namespace morvel {

/// An affine map, given by the images of the unit vectors and of the origin. The default is the identity.
struct Affine3 {
  Vec3 x_axis{1, 0, 0};
  Vec3 y_axis{0, 1, 0};
  Vec3 z_axis{0, 0, 1};
  Vec3 origin{0, 0, 0};

  constexpr Vec3 direction(Vec3 vector) const { return x_axis * vector.x + y_axis * vector.y + z_axis * vector.z; }
  constexpr Vec3 operator()(Vec3 point) const { return direction(point) + origin; }

  /// This map followed by `next`.
  constexpr Affine3 then(const Affine3& next) const {
    return {next.direction(x_axis), next.direction(y_axis), next.direction(z_axis), next(origin)};
  }

  /// The factor by which it changes volumes; negative for a mirror.
  constexpr double determinant() const { return x_axis.dot(y_axis.cross(z_axis)); }

  /// No value for a map that flattens space.
  constexpr std::optional<Affine3> inverse() const {
    const double volume = determinant();
    if (volume == 0) return std::nullopt;
    // The rows of the inverse are the reciprocal axes, so what is left to do is the same transposing as below.
    return Affine3{y_axis.cross(z_axis) / volume, z_axis.cross(x_axis) / volume, x_axis.cross(y_axis) / volume, origin}
        .rigid_inverse();
  }

  /// The inverse of a map whose axes are perpendicular unit vectors. It is no inverse of any other.
  constexpr Affine3 rigid_inverse() const {
    Affine3 inverse{{x_axis.x, y_axis.x, z_axis.x}, {x_axis.y, y_axis.y, z_axis.y}, {x_axis.z, y_axis.z, z_axis.z}};
    inverse.origin = -inverse.direction(origin);
    return inverse;
  }
};

}  // namespace morvel
