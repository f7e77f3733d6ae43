// Planar union, clipping, buffering and polygonising: a value type over the GEOS library.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/vec.h"

struct GEOSGeom_t;

namespace morvel::geos {

enum class Kind { kPoint, kLine, kPolygon, kMultiPoint, kMultiLine, kMultiPolygon, kCollection };

/// An immutable planar shape, cheap to copy and used by one thread at a time. What the library refuses (a ring of two
/// points, the union of invalid polygons) is an invalid-value error.
class Geometry {
 public:
  /// An empty collection.
  Geometry();
  static Geometry point(Vec2 position);
  static Geometry line(std::span<const Vec2> points);
  static Geometry segment(Vec2 from, Vec2 to);
  /// Rings that do not end on their first point are closed.
  static Geometry polygon(std::span<const Vec2> shell, std::span<const Points2> holes = {});
  static Geometry collection(std::span<const Geometry> members);

  Kind kind() const;
  bool empty() const;
  bool valid() const;
  double area() const;
  double length() const;
  Box2 bounds() const;

  /// The members of a multi-part shape or collection; a simple shape is its own only part, an empty one has none.
  std::vector<Geometry> parts() const;
  /// The vertices of a point or a line.
  Points2 points() const;
  /// The rings of a polygon, each ending on its first point again.
  Points2 exterior() const;
  std::vector<Points2> interiors() const;
  /// A point that is certainly inside, which the centroid need not be.
  Vec2 point_on_surface() const;

  /// Grown by `distance` with round corners. A distance of 0 repairs a self-touching polygon.
  Geometry buffer(double distance, int segments_per_quarter = 16) const;
  /// With every coordinate snapped to a multiple of `grid`.
  Geometry with_precision(double grid) const;
  Geometry intersection(const Geometry& other) const;
  Geometry difference(const Geometry& other) const;
  /// The union of the own parts; lines are split wherever they cross.
  Geometry unary_union() const;
  /// The regions that the lines enclose. The lines must meet only at their ends, as after `unary_union`.
  std::vector<Geometry> polygonize() const;

  double distance(const Geometry& other) const;
  bool intersects(const Geometry& other) const;
  bool contains(const Geometry& other) const;

 private:
  explicit Geometry(GEOSGeom_t* owned);
  explicit Geometry(std::shared_ptr<const GEOSGeom_t> shared) : shape_(std::move(shared)) {}

  std::shared_ptr<const GEOSGeom_t> shape_;
};

/// The union of all the shapes.
Geometry unary_union(std::span<const Geometry> shapes);

}  // namespace morvel::geos
