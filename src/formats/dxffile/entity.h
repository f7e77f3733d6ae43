// The entities of a DXF drawing, as seen from above: world x and y, angles in degrees.
// The reader resolves object coordinate systems, so no user has to think about an extrusion.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/vec.h"

namespace morvel::dxffile {

/// A group as it stands in the file, its value decoded to UTF-8.
struct Tag {
  int code = 0;
  std::string value;

  bool operator==(const Tag&) const = default;
};

/// An affine map of the plane, given by the images of the unit vectors and of the origin.
struct Transform {
  Vec2 x_axis{1, 0};
  Vec2 y_axis{0, 1};
  Vec2 origin{0, 0};

  static Transform translation(Vec2 offset) { return {.origin = offset}; }
  static Transform scaling(double x, double y) { return {.x_axis = {x, 0}, .y_axis = {0, y}}; }
  /// Counter-clockwise about the origin; exact for quarter turns.
  static Transform rotation(double degrees);

  Vec2 direction(Vec2 vector) const { return x_axis * vector.x + y_axis * vector.y; }
  Vec2 operator()(Vec2 point) const { return direction(point) + origin; }
  /// This map followed by `next`.
  Transform then(const Transform& next) const { return {next.direction(x_axis), next.direction(y_axis), next(origin)}; }
};

struct Line {
  Vec2 start;
  Vec2 end;
  double start_z = 0;
  double end_z = 0;

  /// The length in space.
  double length() const;
};

struct Circle {
  Vec2 center;
  double radius = 0;
};

/// Covers the angles from `start_angle` counter-clockwise to `end_angle`.
struct Arc {
  Vec2 center;
  double radius = 0;
  double start_angle = 0;
  double end_angle = 0;
  bool reversed = false;  ///< Mirrored: its path runs from `end_angle` back to `start_angle`.
};

/// Covers the parameters (radians from the major axis) from `start_param` counter-clockwise to
/// `end_param`; equal parameters mean the whole ellipse.
struct Ellipse {
  Vec2 center;
  Vec2 major_axis;   ///< From the centre to an end of the major axis.
  double ratio = 1;  ///< Minor radius over major radius.
  double start_param = 0;
  double end_param = 0;
  bool reversed = false;  ///< Mirrored: its path runs from `end_param` back to `start_param`.
};

/// LWPOLYLINE, and POLYLINE with its vertices.
struct Polyline {
  enum class Kind { planar, spatial, mesh };
  struct Vertex {
    Vec2 point;
    double bulge = 0;  ///< Tangent of a quarter of the arc to the next vertex; 0 is straight.
  };

  std::vector<Vertex> vertices;
  bool closed = false;
  Kind kind = Kind::planar;  ///< A mesh has a box but no path.
  /// Of a spatial polyline: its vertices all stand at one height, so that it lies in a plane parallel to the plan.
  bool level = false;
};

/// A B-spline. Without control points it is the cubic curve through its fit points.
struct Spline {
  int degree = 3;
  Points2 control_points;
  std::vector<double> knots;
  std::vector<double> weights;  ///< One per control point, or none.
  Points2 fit_points;
  bool closed = false;
};

struct Point {
  Vec2 location;
};

/// An infinite line.
struct XLine {
  Vec2 point;
  Vec2 direction;
};

/// Group 72. A text stretched between two points is read as centred between them.
enum class HAlign { left = 0, center = 1, right = 2, middle = 4 };
/// Group 73.
enum class VAlign { baseline = 0, bottom = 1, middle = 2, top = 3 };

/// A single line of text.
struct Text {
  std::string content;
  Vec2 position;      ///< The point that the alignment refers to.
  double height = 1;  ///< Of the capitals.
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::baseline;
  double rotation = 0;
  double width_factor = 1;
};

/// SOLID and TRACE: a filled area with its corners in file order (the last two are crossed).
struct Solid {
  std::array<Vec2, 4> corners;
};

/// A block reference, possibly repeated in a grid.
struct Insert {
  std::string block;
  Transform placement;  ///< From block coordinates, taken relative to the base point.
  int columns = 1;
  int rows = 1;
  Vec2 column_step;
  Vec2 row_step;
  std::vector<Text> attributes;  ///< The visible ones, in world coordinates. They are not written.
};

/// The dimension variables that a dimension sets for itself.
struct DimensionStyle {
  double text_height = 2.5;  ///< DIMTXT
  double arrow_size = 2.5;   ///< DIMASZ
  double extension = 1.25;   ///< DIMEXE: how far extension lines pass the dimension line.
  double length_factor = 1;  ///< DIMLFAC
};

/// A linear dimension. Of other kinds of dimension only `block` means anything.
struct Dimension {
  Vec2 first;
  Vec2 second;
  Vec2 line_point;   ///< Any point of the dimension line.
  double angle = 0;  ///< Direction in which the distance is measured.
  DimensionStyle style;
  std::string block;  ///< Holds its picture; set by `Document::add`.
  Vec2 text_point;    ///< Middle of its text; set by `Document::add`.
};

/// Any other type. It can be listed and measured, but neither copied nor written.
struct Other {
  std::vector<Tag> fields;  ///< Its groups, in file order.
  Points2 extent;           ///< Points that span what it draws, where that is known.
};

using Shape =
    std::variant<Line, Circle, Arc, Ellipse, Polyline, Spline, Point, XLine, Text, Solid, Insert, Dimension, Other>;

/// The extended data of one application.
struct XData {
  std::string application;
  std::vector<Tag> tags;
};

struct Entity {
  /// As in the file: "LINE", "LWPOLYLINE", "POLYLINE", "HATCH"... It names the shape, except that a
  /// circle or an arc in a tilted plane has the shape of an ellipse.
  std::string type;
  Shape shape;
  std::string layer = "0";
  std::string linetype;  ///< Its own; empty when it has none.
  std::optional<int> color;
  std::optional<int> true_color;
  std::optional<int> lineweight;  ///< In 1/100 mm.
  double linetype_scale = 1;
  std::vector<XData> xdata;

  /// Its shape if that is a `T`, else null: `if (const auto* line = entity.as<Line>())`.
  template <class T>
  const T* as() const {
    return std::get_if<T>(&shape);
  }

  /// The application's groups in stored order; null when it has none.
  const std::vector<Tag>* find_xdata(std::string_view application) const;
  /// Replaces the application's groups. Saving registers the application.
  Entity& set_xdata(std::string_view application, std::vector<Tag> tags);
};

/// An entity of the type that belongs to the shape.
Entity make_entity(Shape shape, std::string layer = "0");

}  // namespace morvel::dxffile
