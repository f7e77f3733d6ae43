// How far the annotation entities reach that have no shape of their own.
#include <algorithm>

#include "base/regex.h"
#include "base/text.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/records.h"

namespace morvel::dxffile {
namespace {

constexpr double kLinePitch = 5.0 / 3;  // Of a multi-line text, in text heights.

std::vector<std::string> plain_lines(const Record& record) {
  static const Regex formatting(R"(\\[ACFHQTWcfp][^;]{0,200};|\\[KLOklo]|[{}])");
  std::string content;
  for (const Group& group : record.groups) {
    if (group.code == 1 || group.code == 3) content += record.decode(group).value;
  }
  return text::split(formatting.replace(content, ""), "\\P");
}

/// The lines as written; wrapping at the column width is not followed.
Points2 multiline_text_extent(const Record& record) {
  const auto lines = plain_lines(record);
  const double height = record.real(40, 1);
  Vec2 size{0, height * (1 + kLinePitch * static_cast<double>(lines.size() - 1))};
  for (const auto& line : lines) size.x = std::max(size.x, measure_text(line, height).width);
  if (const double column = record.real(41); column > 0) size.x = std::min(size.x, column);

  // The attachment points are numbered like a telephone's keys, from the top left.
  const int attachment = std::clamp(record.integer(71).value_or(1), 1, 9) - 1;
  const int key_column = attachment % 3;
  const int key_row = attachment / 3;
  const Vec2 corner{-size.x * key_column / 2, -size.y * (2 - key_row) / 2};
  const Transform turn = Transform::rotation(record.find(11) ? angle_of(record.point(11)) : record.real(50));
  Points2 corners = Box2{corner, corner + size}.corners();
  for (Vec2& point : corners) point = turn(point) + record.point(10);
  return corners;
}

/// The vertices of a hatch's boundaries. Its curved edges follow outlines that are drawn anyway.
Points2 hatch_extent(const Record& record) {
  constexpr int kPolylineBoundary = 2;
  constexpr int kLineEdge = 1;
  constexpr int kSplineEdge = 4;
  Points2 points;
  bool is_polyline = false;
  bool has_vertices = false;
  for (const Group& group : record.groups) {
    if (group.code == 75) break;  // The pattern and its seed points follow.
    if (group.code == 92) has_vertices = is_polyline = group.integer() & kPolylineBoundary;
    if (group.code == 72 && !is_polyline) has_vertices = group.integer() == kLineEdge || group.integer() == kSplineEdge;
    if (!has_vertices) continue;
    if (group.code == 10 || group.code == 11) points.push_back({group.real(), 0});
    if ((group.code == 20 || group.code == 21) && !points.empty()) points.back().y = group.real();
  }
  if (const auto map = object_to_world(record, record.real(30))) {
    for (Vec2& point : points) point = (*map)(point);
  }
  return points;
}

}  // namespace

Points2 read_extent(const Record& record) {
  if (record.type == "MTEXT") return multiline_text_extent(record);
  if (record.type == "HATCH") return hatch_extent(record);
  if (record.type == "LEADER") return record.points(10);
  if (record.type == "MLINE") return record.points(11);
  if (record.type == "3DFACE") return {record.point(10), record.point(11), record.point(12), record.point(13)};
  return {};
}

}  // namespace morvel::dxffile
