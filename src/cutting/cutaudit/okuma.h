// Internal: the sheets and pieces of a cutting file, gathered by their tags.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "base/vec.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::cutaudit {

/// The group text and the sheet's number in that group.
using LevhaAnahtari = std::pair<std::string, int>;

/// The entities of one piece, curves flattened.
struct DenetimParcasi {
  LevhaAnahtari levha;
  std::string oid;
  std::vector<Points2> kesim_cizgileri;  ///< Of the layer PARCA, each with at least two points.
  std::vector<Points2> delik_cizgileri;  ///< The same of DELIK.
  std::vector<dxffile::Text> yazilar;    ///< Of any layer.
  bool etiketli = false;                 ///< Whether one of them is a line of its label, not a note of a bend.
  std::vector<bool> bukum_notu;          ///< For each of `yazilar`, whether it notes one bend.
  std::vector<Points2> bukum_cizgileri;  ///< Of the layer BUKUM.
};

struct KesimDosyasi {
  OrderedMap<LevhaAnahtari, Box2> levhalar;
  std::vector<DenetimParcasi> parcalar;  ///< In the order of their first entities.
};

/// Throws InvalidValue for a tag that lacks a member or has one of the wrong kind, and for a sheet without an outline.
KesimDosyasi etiketlileri_oku(const dxffile::Document& doc);
/// The same of a file's bytes, which are read as they are gathered, so that the drawing is never held whole. Throws as
/// `dxffile::parse` does where the bytes are no drawing, before any fault of a tag.
KesimDosyasi etiketlileri_oku(std::string_view bytes);

/// The corners of a text, descenders included, counter-clockwise from the lower left. A text that is aligned at its
/// bottom counts as standing on its baseline.
std::array<Vec2, 4> yazi_koseleri(const dxffile::Text& yazi);

}  // namespace morvel::cutaudit
