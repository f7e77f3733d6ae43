// Internal: the lines that a reader sees in a drawing: dashes joined up, and two borders of a bend zone taken for one
// bend.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/bendpdf/parcalar.h"

namespace morvel::bendpdf {

/// Straight pieces on one line.
struct Zincir {
  DuzParca cizgi;                            ///< From end to end, on the line and in the direction of the first piece.
  std::vector<std::size_t> nesne_indisleri;  ///< The positions of its pieces among the objects that were chained.
  double doluluk = 0;                        ///< The pieces' lengths by its own; overlaps count twice.

  /// Whether it is a dashed line.
  bool kesikli() const;
};

/// A line, or a curve whose points all lie on its chord, as that segment.
std::optional<DuzParca> duz_parca(const SayfaNesnesi& nesne);

/// Joins the straight objects that differ by at most `tol_acilik` degrees and lie at most `tol_bosluk` points apart on
/// one line. Every piece is in exactly one chain, and chains come in the order of their first pieces.
std::vector<Zincir> zincirle_say(const Kume& ince, double tol_acilik = 1.5, double tol_bosluk = 30.0);

/// Replaces each two lines that run side by side, at most `mesafe` apart, by the line midway between them.
/// A line pairs with the first that fits, not with the nearest.
std::vector<DuzParca> ciftleri_birlestir(std::vector<DuzParca> cizgiler, double mesafe);

}  // namespace morvel::bendpdf
