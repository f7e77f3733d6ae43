// Contour DXFs for tests.
#pragma once

#include "formats/dxffile/dxffile.h"
#include "support/common/fixtures.h"

namespace morvel::test {

/// A drawing of one closed polyline on layer "0".
dxffile::Document outline(const Points2& corners);
/// The same for the rectangle from the origin to (width, height).
dxffile::Document plate(double width, double height);
/// A plate of 100 × 60 as a designer may draw it: its outline again as four lines, its hole of radius 8 at (25, 30)
/// twice, and its hexagonal hole of radius 10 at (70, 30) as a polyline and again as six lines. Cut once, it has two
/// holes and an area of 6000 - 64π - 150√3 mm².
dxffile::Document drawn_twice();

class DxfFiles : public FreshData {
 protected:
  /// Saves under a name of its own in `dir`, so that no cache can take it for an earlier drawing.
  fs::path save(const dxffile::Document& drawing);

 private:
  int saved_ = 0;
};

}  // namespace morvel::test
