// The operations on vectors and boxes that are not worth inlining.
#include "base/vec.h"

#include "base/error.h"
#include "base/hash.h"

namespace morvel {
namespace {

// Holds one template each for the unit vector and the bounding box, which the plane and space
// types share through thin members. A vector of length zero throws instead of yielding NaN.
template <class Vec>
Vec unit(Vec vector) {
  const double length = vector.length();
  if (length == 0) throw DivisionByZero();
  return vector / length;
}

template <class Box, class Vec>
Box box_of(std::span<const Vec> points) {
  // Starts out empty, so a span without points returns a box whose empty() is true.
  Box box;
  for (const Vec& point : points) box.add(point);
  return box;
}

}  // namespace

Vec2 Vec2::normalized() const { return unit(*this); }
Vec3 Vec3::normalized() const { return unit(*this); }

Vec2 Vec2::rotated(double radians) const {
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  // A quarter turn takes (1, 0) to about (0, 1).
  return {x * cosine - y * sine, x * sine + y * cosine};
}

std::size_t Vec2::hash() const { return hash_of(x, y); }
std::size_t Vec3::hash() const { return hash_of(x, y, z); }

Box2 Box2::of(std::span<const Vec2> points) { return box_of<Box2>(points); }
Box3 Box3::of(std::span<const Vec3> points) { return box_of<Box3>(points); }

}  // namespace morvel
