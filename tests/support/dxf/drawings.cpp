/*
 * Builds small contour drawings in memory and saves them for tests that read DXF files. The
 * drawings start from one closed polyline, over which the duplicate case lays further entities.
 * Saving serializes a drawing into the fixture's own folder.
 */
#include "support/dxf/drawings.h"

#include <numbers>

namespace morvel::test {

dxffile::Document outline(const Points2& corners) {
  dxffile::Document drawing;
  drawing.add_polyline(corners, true);
  return drawing;
}

dxffile::Document plate(double width, double height) { return outline(Box2{{0, 0}, {width, height}}.corners()); }

dxffile::Document drawn_twice() {
  const Points2 corners = Box2{{0, 0}, {100, 60}}.corners();
  dxffile::Document drawing = outline(corners);
  for (std::size_t i = 0; i < 4; ++i) drawing.add(dxffile::Line{corners[i], corners[(i + 1) % 4]});
  drawing.add(dxffile::Circle{{25, 30}, 8});
  drawing.add(dxffile::Circle{{25, 30}, 8});
  Points2 hexagon;
  // Corners lie 60° apart, from (80, 30) on. The lines below reuse these points, so they match the
  // polyline exactly.
  for (int i = 0; i < 6; ++i) hexagon.push_back(Vec2{70, 30} + Vec2::polar(10, i * std::numbers::pi / 3));
  drawing.add_polyline(hexagon, true);
  for (std::size_t i = 0; i < 6; ++i) drawing.add(dxffile::Line{hexagon[i], hexagon[(i + 1) % 6]});
  return drawing;
}

fs::path DxfFiles::save(const dxffile::Document& drawing) {
  return write(std::to_string(++saved_) + ".dxf", dxffile::serialize(drawing));
}

}  // namespace morvel::test
