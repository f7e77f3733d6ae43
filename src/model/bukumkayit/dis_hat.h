// Internal: the closed paths of a contour drawing told apart as one part's outline, its holes, rings outside its
// material and the outlines of other parts.
#pragma once

#include <vector>

#include "formats/dxffile/entity.h"
#include "model/bukumkayit/pafta.h"

namespace morvel::bukumkayit {

/// A contour is one part: the largest closed path, with the paths inside its material as holes. A ring wholly outside
/// that material (inside a hole, or in an opening of the outline within its convex hull), such as a ring drawn twice
/// or a stray, is taken out of `varliklar` and named. A drawing of further outlines wholly beside the first is a
/// drawing of several parts: it is emptied and refused, naming each outline with its holes. A ring that lies partly
/// in the material is left for the outline's check. The note is joined to that of `pafta`, whose paths are dropped
/// where entities go.
void parcayi_ayikla(std::vector<dxffile::Entity>& varliklar, Pafta& pafta);

}  // namespace morvel::bukumkayit
