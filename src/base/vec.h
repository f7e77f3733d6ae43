// Points and directions in the plane and in space, and their axis-parallel boxes.
#pragma once

#include <cmath>
#include <compare>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace morvel {

/// A point or direction in the plane. Comparison is exact, x first.
struct Vec2 {
  double x = 0;
  double y = 0;

  /// The vector of that length at `radians` from the X axis.
  static Vec2 polar(double length, double radians) { return {length * std::cos(radians), length * std::sin(radians)}; }

  constexpr double operator[](std::size_t axis) const { return axis == 0 ? x : y; }
  constexpr double& operator[](std::size_t axis) { return axis == 0 ? x : y; }

  constexpr double dot(Vec2 other) const { return x * other.x + y * other.y; }
  /// Positive when `other` lies counter-clockwise of this vector.
  constexpr double cross(Vec2 other) const { return x * other.y - y * other.x; }
  double length() const { return std::hypot(x, y); }
  double distance(Vec2 other) const { return std::hypot(x - other.x, y - other.y); }
  /// Radians from the X axis, -π to π.
  double angle() const { return std::atan2(y, x); }
  bool finite() const { return std::isfinite(x) && std::isfinite(y); }

  /// The unit vector; a zero vector is a division by zero.
  Vec2 normalized() const;
  /// A quarter turn counter-clockwise.
  constexpr Vec2 perpendicular() const { return {-y, x}; }
  /// Turned counter-clockwise about the origin.
  Vec2 rotated(double radians) const;

  std::size_t hash() const;
  auto operator<=>(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, double factor) { return {a.x * factor, a.y * factor}; }
constexpr Vec2 operator*(double factor, Vec2 a) { return a * factor; }
constexpr Vec2 operator/(Vec2 a, double divisor) { return {a.x / divisor, a.y / divisor}; }
constexpr Vec2& operator+=(Vec2& a, Vec2 b) { return a = a + b; }
constexpr Vec2& operator-=(Vec2& a, Vec2 b) { return a = a - b; }
constexpr Vec2& operator*=(Vec2& a, double factor) { return a = a * factor; }

/// A point or direction in space. Comparison is exact, x first.
struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;

  constexpr double operator[](std::size_t axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr double& operator[](std::size_t axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr Vec2 xy() const { return {x, y}; }

  constexpr double dot(Vec3 other) const { return x * other.x + y * other.y + z * other.z; }
  constexpr Vec3 cross(Vec3 other) const {
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
  }
  double length() const { return std::sqrt(dot(*this)); }
  double distance(Vec3 other) const { return Vec3{x - other.x, y - other.y, z - other.z}.length(); }
  bool finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  /// The unit vector; a zero vector is a division by zero.
  Vec3 normalized() const;

  std::size_t hash() const;
  auto operator<=>(const Vec3&) const = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, double factor) { return {a.x * factor, a.y * factor, a.z * factor}; }
constexpr Vec3 operator*(double factor, Vec3 a) { return a * factor; }
constexpr Vec3 operator/(Vec3 a, double divisor) { return {a.x / divisor, a.y / divisor, a.z / divisor}; }
constexpr Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
constexpr Vec3& operator-=(Vec3& a, Vec3 b) { return a = a - b; }
constexpr Vec3& operator*=(Vec3& a, double factor) { return a = a * factor; }

/// The vertices of a polyline or a polygon; a polygon's closing edge is implied.
using Points2 = std::vector<Vec2>;
using Points3 = std::vector<Vec3>;

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// An axis-parallel rectangle, edges included: `Box2{{x0, y0}, {x1, y1}}`. The default box is empty and grows by `add`.
struct Box2 {
  Vec2 min{kInfinity, kInfinity};
  Vec2 max{-kInfinity, -kInfinity};

  static Box2 of(std::span<const Vec2> points);

  constexpr void add(Vec2 point) { add(Box2{point, point}); }
  constexpr void add(const Box2& other) {
    if (other.min.x < min.x) min.x = other.min.x;
    if (other.min.y < min.y) min.y = other.min.y;
    if (other.max.x > max.x) max.x = other.max.x;
    if (other.max.y > max.y) max.y = other.max.y;
  }

  /// True without any point. The measures below mean nothing for an empty box.
  constexpr bool empty() const { return min.x > max.x || min.y > max.y; }
  constexpr double width() const { return max.x - min.x; }
  constexpr double height() const { return max.y - min.y; }
  constexpr double area() const { return width() * height(); }
  constexpr Vec2 size() const { return max - min; }
  constexpr Vec2 center() const { return (min + max) / 2; }

  /// Larger by `margin` on every side.
  constexpr Box2 grown(double margin) const { return {min - Vec2{margin, margin}, max + Vec2{margin, margin}}; }
  constexpr Box2 moved(Vec2 offset) const { return {min + offset, max + offset}; }
  /// Counter-clockwise from `min`.
  Points2 corners() const { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

  constexpr bool contains(Vec2 p) const { return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y; }
  constexpr bool contains(const Box2& other) const { return contains(other.min) && contains(other.max); }
  /// Touching counts.
  constexpr bool intersects(const Box2& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
  }

  bool operator==(const Box2&) const = default;
};

/// The same in space.
struct Box3 {
  Vec3 min{kInfinity, kInfinity, kInfinity};
  Vec3 max{-kInfinity, -kInfinity, -kInfinity};

  static Box3 of(std::span<const Vec3> points);

  constexpr void add(Vec3 point) { add(Box3{point, point}); }
  constexpr void add(const Box3& other) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (other.min[axis] < min[axis]) min[axis] = other.min[axis];
      if (other.max[axis] > max[axis]) max[axis] = other.max[axis];
    }
  }

  constexpr bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  constexpr Vec3 size() const { return max - min; }
  constexpr Vec3 center() const { return (min + max) / 2; }
  double diagonal() const { return size().length(); }

  constexpr Box3 grown(double margin) const {
    return {min - Vec3{margin, margin, margin}, max + Vec3{margin, margin, margin}};
  }

  constexpr bool contains(Vec3 point) const { return intersects({point, point}); }
  /// Touching counts.
  constexpr bool intersects(const Box3& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }

  bool operator==(const Box3&) const = default;
};

}  // namespace morvel
