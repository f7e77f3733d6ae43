// Turns the record of an entity into its shape in world coordinates.
#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/records.h"

namespace morvel::dxffile {
namespace {

// Bits of group 70.
constexpr int kClosed = 1;
// The same bit as `kClosed`: the type of the record decides which meaning holds, so test it only
// on an ATTRIB.
constexpr int kInvisibleAttribute = 1;
constexpr int kSplineFrameVertex = 16;
constexpr int kMeshVertex = 64;
constexpr int kPolyfaceRecord = 128;

constexpr double kUprightTolerance = 1e-12;

int flags_of(const Record& record) { return record.integer(70).value_or(0); }

/// The unit normal of the entity's plane; none for the world's own Z axis.
std::optional<Vec3> normal_of(const Record& record) {
  // The default of 1 for group 230 makes a record without an extrusion point along world Z, which
  // ends as "none" below.
  const Vec3 extrusion{record.real(210), record.real(220), record.real(230, 1)};
  const double length = extrusion.length();
  // A zero or non-finite vector has no direction to divide out, so the entity counts as lying in
  // the world's own plane.
  if (length == 0 || !std::isfinite(length)) return std::nullopt;
  const Vec3 normal = extrusion / length;
  // The sign of z matters: (0, 0, -1) is just as upright but views the plane from behind, so it is
  // returned and the shape gets mirrored.
  if (normal.z > 0 && normal.xy().length() < kUprightTolerance) return std::nullopt;
  return normal;
}

// For shapes stored in object coordinates. `elevation` is their height along the normal, which
// shifts them in the plan once the plane is tilted.
Shape in_world(const Record& record, double elevation, Shape shape) {
  const auto map = object_to_world(record, elevation);
  return map ? mapped(std::move(shape), *map) : shape;
}

// Lines are stored in world coordinates even when they carry an extrusion, so mapping them through
// `in_world` would move them wrongly.
Shape read_line(const Record& record) {
  return Line{record.point(10), record.point(11), record.real(30), record.real(31)};
}

/// A circle's or an arc's radius. One below zero is no circle's: the drawing is damaged, not to be cut as a guess.
double radius_of(const Record& record) {
  const double radius = record.real(40);
  // The throw comes before the entity is stored. `Parser::run` passes it on under `Damage::refuse`
  // and otherwise goes on without this entity. A radius of zero passes.
  if (radius < 0) throw InvalidValue("DXF bozuk: {} yarıçapı negatif ({:g})", record.type, radius);
  return radius;
}

Shape read_circle(const Record& record) {
  return in_world(record, record.real(30), Circle{record.point(10), radius_of(record)});
}

Shape read_arc(const Record& record) {
  return in_world(record, record.real(30),
                  Arc{record.point(10), radius_of(record), record.real(50), record.real(51, 360)});
}

Shape read_ellipse(const Record& record) {
  const Ellipse ellipse{record.point(10), record.point(11), record.real(40, 1), record.real(41), record.real(42)};
  const auto normal = normal_of(record);
  // Only a ratio above 0 and up to 1 may skip the conic; any other goes through it even without a
  // normal.
  if (!normal && ellipse.ratio > 0 && ellipse.ratio <= 1) return ellipse;
  // An ellipse is stored in world coordinates; its normal only decides where the minor axis points.
  Conic conic = conic_of(ellipse);
  // The minor axis is normal × major axis, scaled by the ratio. With major axis (2, 0, 0), normal
  // (0, 0, -1) and ratio 0.5 it is (0, -1), so the parameters run clockwise as seen from above.
  if (normal) conic.v = normal->cross(record.point3(11)).xy() * ellipse.ratio;
  return conic.as_ellipse();
}

Shape read_light_polyline(const Record& record) {
  Polyline polyline{.closed = (flags_of(record) & kClosed) != 0};
  // Order carries the meaning here: each group 10 opens a vertex, and the 20 and 42 after it
  // belong to that vertex. Groups before the first 10 are passed over.
  for (const Group& group : record.groups) {
    if (group.code == 10) polyline.vertices.push_back({{group.real(), 0}});
    if (polyline.vertices.empty()) continue;
    if (group.code == 20) polyline.vertices.back().point.y = group.real();
    if (group.code == 42) polyline.vertices.back().bulge = group.real();
  }
  return in_world(record, record.real(38), std::move(polyline));
}

// Gives a polyline without vertices: `read_owned` adds them from the records that follow, and the
// parser maps a flat one to the world once it is complete. Mapping it here would miss them all.
Shape read_polyline(const Record& record) {
  const int flags = flags_of(record);
  Polyline polyline{.closed = (flags & kClosed) != 0};
  if (flags & kPolylineSpatial) polyline.kind = Polyline::Kind::spatial;
  // Comes second so that mesh wins when both bits are set.
  if (flags & kPolylineMesh) polyline.kind = Polyline::Kind::mesh;
  return polyline;
}

Shape read_spline(const Record& record) {
  return Spline{.degree = record.integer(71).value_or(3),
                .control_points = record.points(10),
                .knots = record.reals(40),
                .weights = record.reals(41),
                .fit_points = record.points(11),
                .closed = (flags_of(record) & kClosed) != 0};
}

Shape read_point(const Record& record) { return Point{record.point(10)}; }

Shape read_xline(const Record& record) { return XLine{record.point(10), record.point(11)}; }

Shape read_text(const Record& record) {
  constexpr int kAligned = 3;
  constexpr int kFit = 5;
  const int horizontal = std::clamp(record.integer(72).value_or(0), 0, kFit);
  // An ATTRIB keeps its vertical alignment in group 74, since its group 73 means something else.
  const int vertical = std::clamp(record.integer(record.type == "ATTRIB" ? 74 : 73).value_or(0), 0, 3);
  const bool stretched = horizontal == kAligned || horizontal == kFit;
  const Vec2 start = record.point(10);
  // The second point counts only when an alignment other than the default asks for it; without
  // group 11 the first point serves.
  const Vec2 anchor = (horizontal != 0 || vertical != 0) && record.find(11) ? record.point(11) : start;
  return in_world(record, record.real(30),
                  Text{.content = record.text(1),
                       .position = stretched ? (start + anchor) / 2 : anchor,
                       .height = record.real(40, 1),
                       .halign = stretched ? HAlign::center : static_cast<HAlign>(horizontal),
                       .valign = static_cast<VAlign>(vertical),
                       .rotation = record.real(50),
                       .width_factor = record.real(41, 1)});
}

Shape read_solid(const Record& record) {
  // Without a fourth corner the third is repeated, which makes a triangle.
  const Solid solid{{record.point(10), record.point(11), record.point(12), record.point(record.find(13) ? 13 : 12)}};
  return in_world(record, record.real(30), solid);
}

Shape read_insert(const Record& record) {
  const Transform turn = Transform::rotation(record.real(50));
  const Transform scale = Transform::scaling(record.real(41, 1), record.real(42, 1));
  return in_world(record, record.real(30),
                  Insert{.block = record.text(2),
                         .placement = scale.then(turn).then(Transform::translation(record.point(10))),
                         .columns = std::max(1, record.integer(70).value_or(1)),
                         .rows = std::max(1, record.integer(71).value_or(1)),
                         .column_step = turn.x_axis * record.real(44),
                         .row_step = turn.y_axis * record.real(45)});
}

Shape read_dimension(const Record& record) {
  return Dimension{.first = record.point(13),
                   .second = record.point(14),
                   .line_point = record.point(10),
                   .angle = record.real(50),
                   .block = record.text(2),
                   .text_point = record.point(11)};
}

Shape read_other(const Record& record) {
  Other other{.extent = read_extent(record)};
  for (const Group& group : record.groups) other.fields.push_back(record.decode(group));
  return other;
}

Shape read_shape(const Record& record) {
  // VERTEX and ATTRIB are absent because `read_owned` takes them. A type not listed falls through
  // to `Other`, which keeps its groups.
  static constexpr std::pair<std::string_view, Shape (*)(const Record&)> kReaders[] = {
      {"LINE", read_line},           {"ARC", read_arc},
      {"CIRCLE", read_circle},       {"LWPOLYLINE", read_light_polyline},
      {"POLYLINE", read_polyline},   {"SPLINE", read_spline},
      {"ELLIPSE", read_ellipse},     {"TEXT", read_text},
      {"POINT", read_point},         {"INSERT", read_insert},
      {"DIMENSION", read_dimension}, {"XLINE", read_xline},
      {"SOLID", read_solid},         {"TRACE", read_solid}};
  for (const auto& [type, read] : kReaders) {
    if (type == record.type) return read(record);
  }
  return read_other(record);
}

}  // namespace

std::optional<Transform> object_to_world(const Record& record, double elevation) {
  const auto normal = normal_of(record);
  if (!normal) return std::nullopt;
  // The format's "arbitrary axis" rule.
  constexpr double kNearPole = 1.0 / 64;
  // Near the pole the world's Z axis is almost parallel to the normal and their cross product
  // nearly vanishes, so the Y axis stands in.
  const bool near_pole = std::abs(normal->x) < kNearPole && std::abs(normal->y) < kNearPole;
  const Vec3 x_axis = (near_pole ? Vec3{0, 1, 0} : Vec3{0, 0, 1}).cross(*normal).normalized();
  // For the normal (0, 0, -1) the axes come out as (-1, 0) and (0, 1), so (3, 2) lands on (-3, 2)
  // and the elevation shifts nothing.
  return Transform{x_axis.xy(), normal->cross(x_axis).xy(), normal->xy() * elevation};
}

Entity read_entity(const Record& record) {
  Entity entity{.type = std::string(record.type),
                .shape = read_shape(record),
                .layer = record.find(8) ? record.text(8) : "0",
                .linetype = record.text(6),
                .color = record.integer(62),
                .true_color = record.integer(420),
                .lineweight = record.integer(370),
                .linetype_scale = record.real(48, 1)};
  for (const Group& group : record.xdata) {
    // Group 1001 names an application, and the groups up to the next 1001 are its own.
    if (group.code == 1001) {
      entity.xdata.push_back({record.decode(group).value});
    } else {
      entity.xdata.back().tags.push_back(record.decode(group));
    }
  }
  return entity;
}

// Vertices are added unmapped, because the parser maps the whole polyline at its end. An attribute
// is mapped at once by its own extrusion. Other pairings of record and owner are ignored.
void read_owned(const Record& record, Entity& owner) {
  const int flags = flags_of(record);
  if (auto* polyline = std::get_if<Polyline>(&owner.shape); polyline && record.type == "VERTEX") {
    // Neither the frame of a smoothed polyline nor the face list of a mesh is drawn.
    const bool is_face = (flags & kPolyfaceRecord) && !(flags & kMeshVertex);
    // Flags of 128 alone mark a face and are dropped; 192, which is 128 + 64, marks a corner of
    // the mesh and is kept.
    if (!is_face && !(flags & kSplineFrameVertex)) polyline->vertices.push_back({record.point(10), record.real(42)});
  } else if (auto* insert = std::get_if<Insert>(&owner.shape); insert && record.type == "ATTRIB") {
    if (!(flags & kInvisibleAttribute)) insert->attributes.push_back(std::get<Text>(read_text(record)));
  }
}

}  // namespace morvel::dxffile
