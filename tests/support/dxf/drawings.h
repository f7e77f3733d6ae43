// Contour DXFs for tests.
#pragma once

#include "formats/dxffile/dxffile.h"
#include "support/common/fixtures.h"

namespace morvel::test {

/// A drawing of one closed polyline on layer "0".
dxffile::Document outline(const Points2& corners);
/// The same for the rectangle from the origin to (width, height).
dxffile::Document plate(double width, double height);

class DxfFiles : public FreshData {
 protected:
  /// Saves under a name of its own in `dir`, so that no cache can take it for an earlier drawing.
  fs::path save(const dxffile::Document& drawing);

 private:
  int saved_ = 0;
};

}  // namespace morvel::test
