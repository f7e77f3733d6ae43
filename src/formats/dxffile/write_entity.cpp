// Writes entities, all of them in the world's XY plane: cutting programs often ignore an extrusion.
#include <numbers>

#include "base/error.h"
#include "base/number.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/output.h"

namespace morvel::dxffile {
namespace {

// Bits of group 70 of a SPLINE.
constexpr int kSplineClosed = 1;
constexpr int kSplineRational = 4;
constexpr int kSplinePlanar = 8;

int count_of(const auto& items) { return static_cast<int>(items.size()); }

// Visitor for one entity: std::visit picks the overload for its shape. The argument supplies the
// geometry, while entity_ supplies the layer, colour and other properties that begin() writes
// ahead of it. Group order within each overload matters, because a DXF group belongs to the
// subclass marker before it.
class EntityWriter {
 public:
  EntityWriter(Output& out, const Entity& entity, Handle owner) : out_(out), entity_(entity), owner_(owner) {}

  void operator()(const Line& line) {
    begin("LINE").subclass("AcDbLine").point(10, line.start, line.start_z).point(11, line.end, line.end_z);
  }

  void operator()(const Circle& circle) {
    begin("CIRCLE").subclass("AcDbCircle").point(10, circle.center).real(40, circle.radius);
  }

  void operator()(const Arc& arc) {
    const double start = num::mod(arc.start_angle, 360);
    double end = num::mod(arc.end_angle, 360);
    // Modulo 360 the two ends of a full turn coincide, so an arc from 0 to 360 would be left with
    // no extent. The sweep is taken from the arc as given, and the end is set a whole turn past
    // the start: 0 and 360 again.
    if (std::abs(conic_of(arc).sweep) == 360) end = start + 360;
    begin("ARC").subclass("AcDbCircle").point(10, arc.center).real(40, arc.radius);
    out_.subclass("AcDbArc").real(50, start).real(51, end);
  }

  void operator()(const Ellipse& ellipse) {
    constexpr double kSmallestRatio = 1e-6;  // CAD programs refuse a file with a flatter ellipse.
    const bool whole = std::abs(conic_of(ellipse).sweep) == 360;
    begin("ELLIPSE").subclass("AcDbEllipse").point(10, ellipse.center).point(11, ellipse.major_axis);
    out_.real(40, std::max(ellipse.ratio, kSmallestRatio));
    // A whole ellipse gets exactly 0 and 2π whatever its own parameters are, so that it closes
    // without a rounding gap.
    out_.real(41, whole ? 0 : ellipse.start_param).real(42, whole ? 2 * std::numbers::pi : ellipse.end_param);
  }

  void operator()(const Polyline& polyline) {
    // An LWPOLYLINE holds a flat chain of vertices and has no place for a mesh. Refusing before
    // begin() keeps a half-written record out of the output.
    if (polyline.kind == Polyline::Kind::mesh) refuse();
    begin("LWPOLYLINE").subclass("AcDbPolyline").integer(90, count_of(polyline.vertices)).integer(70, polyline.closed);
    for (const auto& vertex : polyline.vertices) {
      out_.point2(10, vertex.point);
      // A bulge belongs to the vertex whose group 10 came just before it, so the two must stay
      // together. Leaving it out means a straight segment.
      if (vertex.bulge != 0) out_.real(42, vertex.bulge);
    }
  }

  /// Always by control points: every program would draw its own curve through fit points.
  void operator()(const Spline& given) {
    const auto spline = with_control_points(given);
    if (!spline) refuse();
    // A closed spline with weights gives 8 | 1 | 4 = 13, an open one without weights just 8.
    const int flags =
        kSplinePlanar | (spline->closed ? kSplineClosed : 0) | (spline->weights.empty() ? 0 : kSplineRational);
    // Group 210 is the plane's normal, here (0, 0, 1).
    begin("SPLINE").subclass("AcDbSpline").point(210, {}, 1).integer(70, flags).integer(71, spline->degree);
    // The counts announce the lists that follow and must match them. Group 74 counts fit points,
    // of which none are written.
    out_.integer(72, count_of(spline->knots)).integer(73, count_of(spline->control_points)).integer(74, 0);
    for (const double knot : spline->knots) out_.real(40, knot);
    for (const double weight : spline->weights) out_.real(41, weight);
    for (const Vec2 point : spline->control_points) out_.point(10, point);
  }

  void operator()(const Point& point) { begin("POINT").subclass("AcDbPoint").point(10, point.location); }

  void operator()(const XLine& line) {
    // A zero vector has no direction to normalize.
    if (line.direction == Vec2{}) refuse();
    begin("XLINE").subclass("AcDbXline").point(10, line.point).point(11, line.direction.normalized());
  }

  void operator()(const Text& text) {
    const bool aligned = text.halign != HAlign::left || text.valign != VAlign::baseline;
    // Some viewers draw from the first point whatever the alignment, so it has to be right too.
    begin("TEXT").subclass("AcDbText").point(10, aligned ? baseline_start(text) : text.position);
    out_.real(40, text.height).text(1, text.content);
    if (text.rotation != 0) out_.real(50, text.rotation);
    if (text.width_factor != 1) out_.real(41, text.width_factor);
    // Aligned text is placed by its second point, so the given position goes to group 11 and group
    // 10 holds the computed start. The enum values are written as they are, so renumbering HAlign
    // or VAlign would change the file.
    if (aligned) out_.integer(72, static_cast<int>(text.halign)).point(11, text.position);
    // TEXT carries this marker twice: the vertical alignment, group 73, belongs to the second one,
    // which is written even when there is no alignment to follow.
    out_.subclass("AcDbText");
    if (aligned) out_.integer(73, static_cast<int>(text.valign));
  }

  void operator()(const Solid& solid) {
    begin("SOLID").subclass("AcDbTrace");
    // The corners take consecutive codes: 10 for the first, 11 for the second and so on.
    int code = 10;
    for (const Vec2 corner : solid.corners) out_.point(code++, corner);
  }

  void operator()(const Insert& insert) {
    const Transform& placement = insert.placement;
    const double rotation = angle_of(placement.x_axis);
    const Vec2 along = unit_vector(rotation);
    const bool is_grid = insert.columns > 1 || insert.rows > 1;
    begin("INSERT").subclass(is_grid ? "AcDbMInsertBlock" : "AcDbBlockReference");
    out_.text(2, insert.block).point(10, placement.origin);
    // The x scale is a length and so never negative; a mirrored block shows in the sign of the y
    // scale. With x axis (0, 2) and y axis (3, 0) the rotation is 90, along is (0, 1), and the
    // scales are 2 and 0 * 0 - 1 * 3 = -3.
    out_.real(41, placement.x_axis.length()).real(42, along.cross(placement.y_axis)).real(50, rotation);
    if (!is_grid) return;
    out_.integer(70, insert.columns).integer(71, insert.rows);
    // Spacings are measured along the rotated axes, not the world's. At rotation 90 a column step
    // of (0, 5) gives 5, and a row step of (-4, 0) gives 4.
    out_.real(44, along.dot(insert.column_step)).real(45, along.cross(insert.row_step));
  }

  void operator()(const Dimension& dimension) {
    constexpr int kLinearWithOwnBlock = 32;
    constexpr int kMiddleCenter = 5;
    // Group 2 names the block that holds the dimension's drawn picture.
    begin("DIMENSION").subclass("AcDbDimension").text(2, dimension.block).text(3, "Standard");
    out_.point(10, dimension.line_point).point(11, dimension.text_point);
    // The text "<>" stands for the measured value.
    out_.integer(70, kLinearWithOwnBlock).integer(71, kMiddleCenter).text(1, "<>");
    out_.subclass("AcDbAlignedDimension").point(13, dimension.first).point(14, dimension.second);
    out_.real(50, dimension.angle).subclass("AcDbRotatedDimension");
    // An entity with "ACAD" data of its own gets it from write_entity, and a second section for
    // the same application must not be added here. The overrides are extended data, so they come
    // after the last ordinary group.
    if (!entity_.find_xdata("ACAD")) write_overrides(dimension.style);
  }

  void operator()(const Other&) { refuse(); }

 private:
  // Being noreturn, it lets callers go on to use what they have just tested, such as the optional
  // spline.
  [[noreturn]] void refuse() const { throw InvalidValue("DXF yazılamadı: {} öğesi yazılamıyor", entity_.type); }

  // Starts a record under a fresh handle and writes the properties common to all shapes. Those at
  // their default are left out: an empty line type, an unset colour, a scale of 1. Returns the
  // output so that the caller can chain its own groups.
  Output& begin(std::string_view type) {
    out_.record(type, out_.new_handle(), owner_).subclass("AcDbEntity").text(8, entity_.layer);
    if (!entity_.linetype.empty()) out_.text(6, entity_.linetype);
    if (entity_.color) out_.integer(62, *entity_.color);
    if (entity_.lineweight) out_.integer(370, *entity_.lineweight);
    if (entity_.linetype_scale != 1) out_.real(48, entity_.linetype_scale);
    if (entity_.true_color) out_.integer(420, *entity_.true_color);
    return out_;
  }

  /// Each variable is named by its group code in a dimension style.
  void write_overrides(const DimensionStyle& style) {
    out_.text(1001, "ACAD").text(1000, "DSTYLE").text(1002, "{");
    for (const auto& [variable, value] : {std::pair{140, style.text_height},
                                          {41, style.arrow_size},
                                          {44, style.extension},
                                          {144, style.length_factor}}) {
      // Each override is a pair: the variable's code as an integer, then its value as a real.
      out_.integer(1070, variable).real(1040, value);
    }
    out_.text(1002, "}");
  }

  Output& out_;
  // Held by reference, so the entity must outlive the writer; write_entity uses the writer only as
  // a temporary.
  const Entity& entity_;
  Handle owner_;
};

}  // namespace

void write_entity(Output& out, const Entity& entity, Handle owner) {
  // CAD programs refuse a whole file over a polyline without vertices.
  if (const auto* polyline = entity.as<Polyline>(); polyline && polyline->vertices.empty()) return;
  // The shape goes first because extended data closes a record. Group 1001 then opens the section
  // of each application.
  std::visit(EntityWriter(out, entity, owner), entity.shape);
  for (const XData& data : entity.xdata) {
    out.text(1001, data.application);
    for (const Tag& tag : data.tags) out.text(tag.code, tag.value);
  }
}

}  // namespace morvel::dxffile
