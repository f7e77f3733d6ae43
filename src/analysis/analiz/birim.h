// A contour drawing's unit held against the drawing's own evidence: the list's area or weight, the part's model, and
// the largest sheet that the shop buys.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "formats/dxffile/dxffile.h"
#include "geometry/dxf/dxf.h"

namespace morvel::analiz {

/// What reads a contour's size: its area and box in millimetres as its header's unit gives them.
struct KonturOkumasi {
  dxffile::DrawingUnit birim;
  double alan_mm2 = 0;
  dxf::Ebat ebat;
};

/// Why the contour cannot be cut as its header reads it, naming both readings and the unit that fits; empty where it
/// can. Where the list or the model gives an area (`tutar` says whether they tell of one, `taniklar` quotes them), a
/// reading whose area they do not tell of while another unit's (mm, in, cm, ft, m) they do is refused. Where nothing
/// gives one, a reading under which the part fits none of `levhalar` (each [en, boy] in mm) while a smaller unit's
/// fits is refused, millimetres named first.
std::string birim_celiskisi(const KonturOkumasi& okuma, const std::function<bool(double alan_mm2)>& tutar, bool tanikli,
                            const std::string& taniklar, std::span<const std::pair<double, double>> levhalar);

}  // namespace morvel::analiz
