// The bounding box of entities, found without flattening them but for splines, whose turns their paths hold.
#include <algorithm>
#include <vector>

#include "base/os/thread.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/references.h"

namespace morvel::dxffile {
namespace {

// Deeper references are left out, which also ends a block that contains itself.
constexpr int kMaxBlockDepth = 16;
// A drawing of more entities than this is bounded in pieces of this many side by side.
constexpr std::size_t kEntitiesInPiece = 8192;

class BoxBuilder {
 public:
  explicit BoxBuilder(const Document& document) : document_(document) {}

  void add(const Entity& entity, const Transform& map = {}, int depth = 0) {
    std::visit([&](const auto& shape) { add_shape(shape, map); }, entity.shape);
    if (const auto reference = reference_of(entity.shape)) add_block(*reference, map, depth);
  }

  std::optional<Box2> box() const {
    if (box_.empty()) return std::nullopt;
    return box_;
  }

 private:
  void add_block(const Insert& reference, const Transform& map, int depth) {
    const Block* block = document_.find_block(reference.block);
    if (!block || depth == kMaxBlockDepth) return;
    for_each_placement(reference, *block, budget_, [&](const Transform& placement) {
      const Transform to_world = placement.then(map);
      for (const Entity& member : block->entities) add(member, to_world, depth + 1);
    });
  }

  void add_points(std::span<const Vec2> points, const Transform& map) {
    for (const Vec2 point : points) box_.add(map(point));
  }

  void add_conic(const Conic& conic, const Transform& map) { add_points(conic.mapped(map).extreme_points(), {}); }

  void add_shape(const Line& line, const Transform& map) { add_points(std::array{line.start, line.end}, map); }
  void add_shape(const Circle& circle, const Transform& map) { add_conic(conic_of(circle), map); }
  void add_shape(const Arc& arc, const Transform& map) { add_conic(conic_of(arc), map); }
  void add_shape(const Ellipse& shape, const Transform& map) { add_conic(conic_of(shape), map); }
  void add_shape(const Point& point, const Transform& map) { box_.add(map(point.location)); }
  void add_shape(const Text& text, const Transform& map) { add_points(text_corners(text), map); }
  void add_shape(const Solid& solid, const Transform& map) { add_points(solid.corners, map); }
  void add_shape(const Other& other, const Transform& map) { add_points(other.extent, map); }
  void add_shape(const XLine&, const Transform&) {}
  void add_shape(const Dimension&, const Transform&) {}

  void add_shape(const Insert& insert, const Transform& map) {
    for (const Text& attribute : insert.attributes) add_shape(attribute, map);
  }

  void add_shape(const Polyline& polyline, const Transform& map) {
    for (const auto& vertex : polyline.vertices) box_.add(map(vertex.point));
    for_each_segment(polyline, [&](const Polyline::Vertex& from, Vec2 to) {
      if (const auto arc = bulge_arc(from, to)) add_conic(conic_of(*arc), map);
    });
  }

  /// A map of the plane moves a spline as it moves its control points. The path has the box of the curve, where the
  /// control points only bound it.
  void add_shape(const Spline& spline, const Transform& map) {
    auto curve = with_control_points(spline);
    if (!curve) {
      add_points(spline.control_points, map);
      return;
    }
    for (Vec2& point : curve->control_points) point = map(point);
    curve->fit_points.clear();
    add_points(flatten(*curve, kInfinity), {});
  }

  const Document& document_;
  ExpansionBudget budget_;
  Box2 box_;
};

}  // namespace

std::optional<Box2> bounding_box(const Document& document, std::span<const Entity> entities) {
  // A long drawing without blocks, whose entities are bounded each by itself, is bounded in pieces side by side. Each
  // side of a box is the first extreme met, so the boxes of the pieces, joined in order, are the box of the whole.
  const std::size_t pieces = (entities.size() + kEntitiesInPiece - 1) / kEntitiesInPiece;
  if (pieces < 2 || !document.blocks.empty()) {
    BoxBuilder builder(document);
    for (const Entity& entity : entities) builder.add(entity);
    return builder.box();
  }
  const std::vector<Box2> boxes = os::map_parallel(pieces, os::worker_count(), [&](std::size_t piece) {
    BoxBuilder builder(document);
    for (const Entity& entity : entities.subspan(piece * kEntitiesInPiece)
                                    .first(std::min(kEntitiesInPiece, entities.size() - piece * kEntitiesInPiece))) {
      builder.add(entity);
    }
    return builder.box().value_or(Box2{});
  });
  Box2 box;
  for (const Box2& part : boxes) box.add(part);
  if (box.empty()) return std::nullopt;
  return box;
}

std::optional<Box2> bounding_box(const Document& document, std::span<const Entity* const> entities) {
  BoxBuilder builder(document);
  for (const Entity* entity : entities) builder.add(*entity);
  return builder.box();
}

std::optional<Box2> bounding_box(const Document& document) { return bounding_box(document, document.entities); }

}  // namespace morvel::dxffile
