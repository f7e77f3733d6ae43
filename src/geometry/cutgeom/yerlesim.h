// The one rule that takes a point of a part's drawing to the sheet on which nesting placed the part.
#pragma once

#include "base/vec.h"
#include "formats/dxffile/entity.h"
#include "geometry/cutgeom/parca.h"

namespace morvel::cutgeom {

/// Maps drawing points to sheet points. A turned part is given a quarter turn counter-clockwise.
struct NoktaDonusumu {
  Box2 kutu;   ///< The part's box in its drawing.
  Vec2 konum;  ///< The lower left corner of that box on the sheet.
  bool dondu = false;

  Vec2 operator()(Vec2 nokta) const {
    const Vec2 kutuda = nokta - kutu.min;
    return konum + (dondu ? Vec2{kutu.height() - kutuda.y, kutuda.x} : kutuda);
  }
};

/// The mapping for single points of a part placed at (x, y).
inline NoktaDonusumu yerlesim_noktasi(const ParcaGeometri& parca, double x, double y, bool dondu) {
  return {parca.kutu, {x, y}, dondu};
}

/// The same mapping for whole entities.
inline dxffile::Transform matris(const ParcaGeometri& parca, double x, double y, bool dondu) {
  const Vec2 baslangic = yerlesim_noktasi(parca, x, y, dondu)({0, 0});
  if (!dondu) return dxffile::Transform::translation(baslangic);
  return {.x_axis = {0, 1}, .y_axis = {-1, 0}, .origin = baslangic};
}

}  // namespace morvel::cutgeom
