// Entities under affine maps, and polylines and block references taken apart.
#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/references.h"

namespace morvel::dxffile {
namespace {

constexpr double kSimilarityTolerance = 1e-9;
// For bulges that an uneven map turns into elliptical arcs, which a polyline cannot hold.
constexpr double kBulgeChordTolerance = 0.001;

class Mapper {
 public:
  explicit Mapper(const Transform& transform) : map_(transform) {}

  Shape operator()(Line line) const {
    line.start = map_(line.start);
    line.end = map_(line.end);
    return line;
  }

  Shape operator()(const Circle& circle) const {
    if (!is_similarity(map_)) return conic_of(circle).mapped(map_).as_ellipse();
    return Circle{map_(circle.center), circle.radius * map_.x_axis.length()};
  }

  Shape operator()(const Arc& arc) const {
    if (!is_similarity(map_)) return conic_of(arc).mapped(map_).as_ellipse();
    const double turn = angle_of(map_.x_axis);
    const Vec2 center = map_(arc.center);
    const double radius = arc.radius * map_.x_axis.length();
    if (mirrors()) {
      return Arc{center, radius, turn - arc.end_angle, turn - arc.start_angle, !arc.reversed};
    }
    return Arc{center, radius, turn + arc.start_angle, turn + arc.end_angle, arc.reversed};
  }

  Shape operator()(const Ellipse& ellipse) const {
    if (mirrors() || !is_similarity(map_)) return conic_of(ellipse).mapped(map_).as_ellipse();
    Ellipse result = ellipse;
    result.center = map_(ellipse.center);
    result.major_axis = map_.direction(ellipse.major_axis);
    return result;
  }

  Shape operator()(Polyline polyline) const {
    if (!is_similarity(map_) && has_bulges(polyline)) {
      auto points = flatten(polyline, kBulgeChordTolerance);
      if (polyline.closed && points.size() > 1) points.pop_back();
      polyline.vertices.clear();
      for (const Vec2 point : points) polyline.vertices.push_back({point});
    }
    for (auto& vertex : polyline.vertices) {
      vertex = {map_(vertex.point), mirrors() ? -vertex.bulge : vertex.bulge};
    }
    return polyline;
  }

  Shape operator()(Spline spline) const {
    map_all(spline.control_points);
    map_all(spline.fit_points);
    return spline;
  }

  Shape operator()(const Point& point) const { return Point{map_(point.location)}; }

  Shape operator()(const XLine& line) const { return XLine{map_(line.point), map_.direction(line.direction)}; }

  Shape operator()(Text text) const {
    const Vec2 along = map_.direction(unit_vector(text.rotation));
    const double rise = map_.direction(unit_vector(text.rotation + 90)).length();
    text.position = map_(text.position);
    text.rotation = angle_of(along);
    text.height *= rise;
    if (rise > 0) text.width_factor *= along.length() / rise;
    // A mirror image is not kept; it becomes the readable text that covers the same place.
    if (mirrors()) {
      text.rotation = angle_of(-along);
      if (text.halign == HAlign::left) {
        text.halign = HAlign::right;
      } else if (text.halign == HAlign::right) {
        text.halign = HAlign::left;
      }
    }
    return text;
  }

  Shape operator()(Solid solid) const {
    map_all(solid.corners);
    return solid;
  }

  Shape operator()(Insert insert) const {
    insert.placement = insert.placement.then(map_);
    insert.column_step = map_.direction(insert.column_step);
    insert.row_step = map_.direction(insert.row_step);
    for (Text& text : insert.attributes) text = std::get<Text>((*this)(text));
    return insert;
  }

  /// A dimension's picture stays where it was drawn, so the moved one is a reference to it.
  Shape operator()(const Dimension& dimension) const { return Insert{.block = dimension.block, .placement = map_}; }

  Shape operator()(Other other) const {
    map_all(other.extent);
    return other;
  }

  static bool has_bulges(const Polyline& polyline) {
    return std::ranges::any_of(polyline.vertices, [](auto& vertex) { return vertex.bulge != 0; });
  }

 private:
  bool mirrors() const { return map_.x_axis.cross(map_.y_axis) < 0; }

  void map_all(std::span<Vec2> points) const {
    for (Vec2& point : points) point = map_(point);
  }

  const Transform& map_;
};

// However deep real drawings nest their blocks, and however many entities they place, they stay below these.
constexpr int kMostNesting = 32;
constexpr std::size_t kMostPlaced = 4'000'000;
/// What the copies that blocks place may take in memory, beside the drawing as it was read: four times what a
/// drawing of a million lines of its own takes, so that ten levels of blocks of ten copies each are refused in
/// megabytes, not gigabytes.
constexpr std::size_t kMostPlacedBytes = std::size_t{256} << 20;

/// What a placed copy holds in memory, near enough to bound it: the entity and what its texts and lists hold.
std::size_t footprint(const Entity& entity) {
  std::size_t bytes = sizeof(Entity) + entity.type.capacity() + entity.layer.capacity() + entity.linetype.capacity();
  for (const XData& data : entity.xdata) bytes += sizeof(XData) + data.tags.size() * sizeof(Tag);
  if (const auto* polyline = entity.as<Polyline>()) bytes += polyline->vertices.size() * sizeof(Polyline::Vertex);
  if (const auto* text = entity.as<Text>()) bytes += text->content.capacity();
  if (const auto* other = entity.as<Other>()) bytes += other->fields.size() * sizeof(Tag);
  if (const auto* insert = entity.as<Insert>())
    bytes += insert->block.capacity() + insert->attributes.size() * sizeof(Text);
  if (const auto* spline = entity.as<Spline>()) {
    bytes += (spline->control_points.size() + spline->fit_points.size()) * sizeof(Vec2) +
             (spline->knots.size() + spline->weights.size()) * sizeof(double);
  }
  return bytes;
}

/// Adds what `entity` holds to what the copies of blocks take, and refuses them beyond their limit.
void charge_copy(const Entity& entity, std::size_t& copied_bytes) {
  copied_bytes += footprint(entity);
  if (copied_bytes > kMostPlacedBytes) {
    throw InvalidValue("DXF blokları çok fazla öğe içeriyor: yerleştirdikleri kopyalar {} MiB sınırını aşıyor",
                       kMostPlacedBytes >> 20);
  }
}

/// A piece of `whole`, drawn with its layer, colour and linetype.
Entity piece_of(const Entity& whole, Shape shape) {
  Entity piece = make_entity(std::move(shape), whole.layer);
  piece.linetype = whole.linetype;
  piece.color = whole.color;
  piece.true_color = whole.true_color;
  piece.lineweight = whole.lineweight;
  piece.linetype_scale = whole.linetype_scale;
  return piece;
}

std::vector<Entity> segments_of(const Entity& entity, const Polyline& polyline) {
  std::vector<Entity> segments;
  if (polyline.kind == Polyline::Kind::mesh) return segments;
  for_each_segment(polyline, [&](const Polyline::Vertex& from, Vec2 to) {
    const auto arc = bulge_arc(from, to);
    segments.push_back(piece_of(entity, arc ? Shape{*arc} : Shape{Line{from.point, to}}));
  });
  return segments;
}

void append_placed(const Entity& entity, const Transform& placement, std::vector<Entity>& parts) {
  const auto* polyline = entity.as<Polyline>();
  if (!polyline || is_similarity(placement) || !Mapper::has_bulges(*polyline)) {
    parts.push_back(transformed(entity, placement));
    return;
  }
  // Segment by segment, the bulges become true elliptical arcs.
  for (Entity& segment : segments_of(entity, *polyline)) {
    parts.push_back(transformed(std::move(segment), placement));
  }
}

}  // namespace

Transform Transform::rotation(double degrees) { return {unit_vector(degrees), unit_vector(degrees + 90)}; }

bool is_similarity(const Transform& transform) {
  const double x_squared = transform.x_axis.dot(transform.x_axis);
  const double y_squared = transform.y_axis.dot(transform.y_axis);
  const double allowed = kSimilarityTolerance * x_squared;
  return std::abs(x_squared - y_squared) <= allowed && std::abs(transform.x_axis.dot(transform.y_axis)) <= allowed;
}

Shape mapped(Shape shape, const Transform& transform) { return std::visit(Mapper(transform), std::move(shape)); }

Entity transformed(Entity entity, const Transform& transform) {
  entity.shape = mapped(std::move(entity.shape), transform);
  if (entity.as<Ellipse>()) entity.type = "ELLIPSE";
  return entity;
}

std::vector<Entity> explode(const Document& document, const Entity& entity) {
  if (const auto* polyline = entity.as<Polyline>()) return segments_of(entity, *polyline);
  const auto reference = reference_of(entity.shape);
  if (!reference) return {};
  const Block* block = document.find_block(reference->block);
  if (!block) throw InvalidValue("DXF bloğu bulunamadı: " + reference->block);

  std::vector<Entity> parts;
  ExpansionBudget budget;
  std::size_t copied_bytes = 0;
  for_each_placement(*reference, *block, budget, [&](const Transform& placement) {
    for (const Entity& member : block->entities) {
      const std::size_t before = parts.size();
      append_placed(member, placement, parts);
      for (std::size_t part = before; part < parts.size(); ++part) charge_copy(parts[part], copied_bytes);
    }
  });
  return parts;
}

bool placed_as_drawn(const Document& document) {
  return document.entities.size() <= kMostPlaced &&
         std::ranges::none_of(document.entities, [](const Entity& entity) { return entity.as<Insert>(); });
}

std::vector<Entity> placed_model_space(const Document& document) {
  struct Waiting {
    Entity entity;
    int depth;
  };
  std::vector<Entity> placed;
  placed.reserve(std::min(document.entities.size(), kMostPlaced + 1));
  // An entity of the model space is copied once, to its place; the members of a block wait in the order of the
  // block, so the result keeps the order of the drawing.
  std::vector<Waiting> waiting;
  std::size_t later = document.entities.size();
  std::size_t copied_bytes = 0;
  const auto within_limit = [&] {
    if (placed.size() + waiting.size() + later > kMostPlaced) throw InvalidValue("DXF blokları çok fazla öğe içeriyor");
  };
  for (const Entity& entity : document.entities) {
    --later;
    if (!entity.as<Insert>()) {
      placed.push_back(entity);
      within_limit();
      continue;
    }
    waiting.push_back({entity, 0});
    while (!waiting.empty()) {
      Waiting next = std::move(waiting.back());
      waiting.pop_back();
      if (!next.entity.as<Insert>()) {
        placed.push_back(std::move(next.entity));
      } else if (next.depth >= kMostNesting) {
        throw InvalidValue("DXF blokları iç içe çok derin");
      } else {
        std::vector<Entity> members = explode(document, next.entity);
        for (auto member = members.rbegin(); member != members.rend(); ++member) {
          if (member->layer == "0") member->layer = next.entity.layer;
          charge_copy(*member, copied_bytes);
          waiting.push_back({std::move(*member), next.depth + 1});
        }
      }
      within_limit();
    }
  }
  return placed;
}

}  // namespace morvel::dxffile
