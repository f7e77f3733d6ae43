#include "support/dxf/drawings.h"

namespace morvel::test {

dxffile::Document outline(const Points2& corners) {
  dxffile::Document drawing;
  drawing.add_polyline(corners, true);
  return drawing;
}

dxffile::Document plate(double width, double height) { return outline(Box2{{0, 0}, {width, height}}.corners()); }

fs::path DxfFiles::save(const dxffile::Document& drawing) {
  return write(std::to_string(++saved_) + ".dxf", dxffile::serialize(drawing));
}

}  // namespace morvel::test
