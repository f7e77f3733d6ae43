// Looking things up in a drawing, and drawing into it.
#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::dxffile {
namespace {

// In the order of `Shape`.
constexpr std::array<std::string_view, std::variant_size_v<Shape>> kTypeNames{
    "LINE",  "CIRCLE", "ARC",   "ELLIPSE", "LWPOLYLINE", "SPLINE", "POINT",
    "XLINE", "TEXT",   "SOLID", "INSERT",  "DIMENSION",  ""};

constexpr double kTextGap = 0.25;            // Between a dimension line and its text, in text heights.
constexpr double kArrowHalfWidth = 1.0 / 6;  // In arrow lengths.

/// The extension lines, the dimension line, its arrows and the measured value. Sets where that value stands.
std::vector<Shape> draw(Dimension& dimension) {
  const DimensionStyle& style = dimension.style;
  // The text reads from below or from the right, whichever way the dimension was given.
  const double given = angle_of(unit_vector(dimension.angle));
  // Directions over 90 and up to 270 turn by half a circle: 180 becomes 0, 135 becomes -45 and 270
  // becomes 90, while 90 itself stays.
  const double reading = given > 90 && given <= 270 ? given - 180 : given;
  const Vec2 along = unit_vector(reading);
  // Drops a point square onto the dimension line, which runs through `line_point`; this needs
  // `along` to have length 1.
  const auto foot_of = [&](Vec2 point) {
    return dimension.line_point + along * along.dot(point - dimension.line_point);
  };
  const Vec2 first_foot = foot_of(dimension.first);
  const Vec2 second_foot = foot_of(dimension.second);
  const Vec2 middle = (first_foot + second_foot) / 2;

  std::vector<Shape> shapes{Line{first_foot, second_foot}};
  for (const auto& [point, foot] : {std::pair{dimension.first, first_foot}, {dimension.second, second_foot}}) {
    // A point already on the dimension line gives no direction for an extension line, so it gets
    // none.
    if (foot != point) shapes.emplace_back(Line{point, foot + (foot - point).normalized() * style.extension});
    // Both feet coincide when the measured distance is zero, and then an arrow has no way to
    // point.
    if (foot == middle) continue;
    const Vec2 arrow = (middle - foot).normalized() * style.arrow_size;
    const Vec2 barb = arrow.perpendicular() * kArrowHalfWidth;
    // The repeated last corner makes the four-cornered solid a triangle with its tip at the foot.
    shapes.emplace_back(Solid{{foot, foot + arrow + barb, foot + arrow - barb, foot + arrow - barb}});
  }
  // Still a point of the same line, so the feet would come out the same if worked out again.
  dimension.line_point = second_foot;
  // The text is centred on this point: at height 2.5 it lies 1.875 from the line, half the height
  // plus a gap of 0.625.
  dimension.text_point = middle + along.perpendicular() * (style.text_height * (0.5 + kTextGap));
  // The value is the distance between the feet, not the points: (0, 0) and (30, 40) at angle 0
  // measure 30, before the length factor.
  shapes.emplace_back(Text{.content = num::fixed_trimmed(first_foot.distance(second_foot) * style.length_factor, 2),
                           .position = dimension.text_point,
                           .height = style.text_height,
                           .halign = HAlign::center,
                           .valign = VAlign::middle,
                           .rotation = reading});
  return shapes;
}

// Must run while the dimension can still be changed, since it fills in the block name and, through
// `draw`, the line and text points.
void add_picture(Document& document, Dimension& dimension, const std::string& layer) {
  // Counting from the number of blocks usually hits a free name at once; the loop covers the rest.
  // With "*D2" as the only block, "*D2" is tried first, then "*D3" is taken.
  std::size_t number = document.blocks.size();
  do {
    dimension.block = "*D" + std::to_string(++number);
  } while (document.blocks.contains(dimension.block));
  Block& block = document.blocks[dimension.block];
  block.name = dimension.block;
  for (Shape& shape : draw(dimension)) block.entities.push_back(make_entity(std::move(shape), layer));
}

// Empty polylines and splines without a usable control point form are turned down too.
bool stands_alone(const Entity& entity) {
  if (const auto* polyline = entity.as<Polyline>()) {
    return polyline->kind != Polyline::Kind::mesh && !polyline->vertices.empty();
  }
  if (const auto* spline = entity.as<Spline>()) return with_control_points(*spline).has_value();
  return !entity.as<Insert>() && !entity.as<Dimension>() && !entity.as<Other>();
}

// The result points into `linetypes`, so it holds only until that list changes.
const Linetype* find_linetype(const Document& document, std::string_view name) {
  const auto found = std::ranges::find(document.linetypes, text::upper(name),
                                       [](const Linetype& linetype) { return text::upper(linetype.name); });
  return found == document.linetypes.end() ? nullptr : &*found;
}

}  // namespace

// Height counts: from (0, 0, 0) to (3, 4, 12) is 13, where the plan shows 5.
double Line::length() const { return Vec3{start.x, start.y, start_z}.distance({end.x, end.y, end_z}); }

const std::vector<Tag>* Entity::find_xdata(std::string_view application) const {
  const auto found = std::ranges::find(xdata, application, &XData::application);
  return found == xdata.end() ? nullptr : &found->tags;
}

// Erasing first keeps one entry per application; a replaced entry moves to the end.
Entity& Entity::set_xdata(std::string_view application, std::vector<Tag> tags) {
  std::erase_if(xdata, [&](const XData& data) { return data.application == application; });
  xdata.push_back({std::string(application), std::move(tags)});
  return *this;
}

// The type name comes from the shape's place in the variant, so `kTypeNames` must follow any
// change to the order of `Shape`.
Entity make_entity(Shape shape, std::string layer) {
  std::string type(kTypeNames[shape.index()]);
  return {.type = std::move(type), .shape = std::move(shape), .layer = std::move(layer)};
}

std::optional<int> Document::header_integer(std::string_view name) const {
  const auto found = header.find(name);
  if (found == header.end() || found->second.empty()) return std::nullopt;
  return num::parse_int(found->second.front().value);
}

// Works only while the keys of `blocks` are in upper case, as the "*D" names of `add_picture` are.
const Block* Document::find_block(std::string_view name) const {
  const auto found = blocks.find(text::upper(name));
  return found == blocks.end() ? nullptr : &found->second;
}

Entity& Document::add(Shape shape, std::string layer) {
  // The picture comes before the move below, so that the stored entity carries the block name and
  // points set here, and `layer` is still intact.
  if (auto* dimension = std::get_if<Dimension>(&shape)) add_picture(*this, *dimension, layer);
  return entities.emplace_back(make_entity(std::move(shape), std::move(layer)));
}

Entity& Document::add_polyline(std::span<const Vec2> points, bool closed, std::string layer) {
  Polyline polyline{.closed = closed};
  for (const Vec2 point : points) polyline.vertices.push_back({point});
  return add(std::move(polyline), std::move(layer));
}

// A linetype already defined here under the same name wins, even if its pattern differs from the
// source's. If neither drawing defines it, the copy keeps the bare name.
Entity* Document::add_copy(const Document& source, const Entity& entity, const Transform& transform) {
  if (!stands_alone(entity)) return nullptr;
  Entity copy = transformed(entity, transform);
  copy.xdata.clear();
  if (!copy.linetype.empty() && !find_linetype(*this, copy.linetype)) {
    if (const Linetype* linetype = find_linetype(source, copy.linetype)) linetypes.push_back(*linetype);
  }
  return &entities.emplace_back(std::move(copy));
}

void Document::zoom_to_extents(double factor) {
  // Without a box the earlier view stays.
  if (const auto box = bounding_box(*this)) zoom_to(*box, factor);
}

void Document::zoom_to(const Box2& box, double factor) {
  // Half the enlarged size to each side of the centre: a box of 200 by 100 at factor 1.05 gives a
  // view of 210 by 105.
  const Vec2 reach = box.size() * (factor / 2);
  view = Box2{box.center() - reach, box.center() + reach};
}

}  // namespace morvel::dxffile
