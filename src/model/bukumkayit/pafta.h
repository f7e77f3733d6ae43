// Internal: a drawing sheet among contour DXFs, told by its frame and its title block.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/dxffile/entity.h"
#include "model/bukumkayit/katman.h"

namespace morvel::bukumkayit {

struct Pafta {
  std::string not_;         ///< What was done, for the user; empty when the drawing is no sheet.
  bool reddedildi = false;  ///< The sheet holds no single part, and nothing of it is to be cut.
  /// What is cut of the entities, where they were left as they were.
  std::optional<KesimYollari> yollar;
};

/// A drawing sheet is a frame of a paper size of the A series (or inside one by its margins) around all that is
/// drawn, with texts in it, its title block, and other closed paths. A sheet that holds one part (an outline with
/// what lies inside it) is reduced to that part's entities in `varliklar`; one that holds several views, or none, is
/// emptied and refused.
Pafta paftayi_ayikla(std::vector<dxffile::Entity>& varliklar);

}  // namespace morvel::bukumkayit
