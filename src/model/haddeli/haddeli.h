// Rolled sections by their designations ("UPN 100", "IPE 200", "HEA 160"): the size tables of the front end's profile
// library, with what a metre of each weighs, and the sizes that tell a bar measured from its solid as one of them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace morvel::haddeli {

/// How a section's steel stands, as a bar's is told from its solid: material at the middle of its box and at two
/// opposite sides (an I or H section), or at three sides and not the middle (a channel).
enum class Bicim { diger, kanal, i };

/// One size of the tables.
struct Kesit {
  std::string ad;   ///< The designation as the table writes it.
  double kg_m = 0;  ///< The table's, of steel.
  Bicim bicim = Bicim::diger;
  double yukseklik = 0;        ///< mm: a channel's across its web, an I section's over its flanges.
  double genislik = 0;         ///< mm: across a channel's or an I section's flanges.
  double cizim_alani_mm2 = 0;  ///< Of the outline as the library draws it, with sharp corners.

  /// The rolled section's steel, roots and all, from the table's weight at steel's density.
  double alan_mm2() const;
};

/// The sections of the tables in their order; empty where the front end has installed no profile library or it cannot
/// be read, which the log names once.
std::span<const Kesit> kesitler();

/// The section of that designation, written in any spacing, case, "×" or decimal comma; none where the tables hold
/// none.
const Kesit* bul(std::string_view ad);

/// The section that a bar of that form, height, width and steel area in mm² measures as, within the sizes' rolling
/// tolerances; none where no section of the tables holds it.
const Kesit* olculen(Bicim bicim, double yukseklik, double genislik, double alan_mm2);

}  // namespace morvel::haddeli
