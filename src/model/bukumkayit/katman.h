// Which entities of a contour DXF are cut, which mark bends, and which only explain.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/vec.h"
#include "formats/dxffile/entity.h"

namespace morvel::bukumkayit {

/// Both patterns are searched anywhere in a layer name, in any letter case.
inline constexpr std::string_view BUKUM_KATMAN = "(IV_BEND|BEND|BIEG|KANT|FOLD|BUKUM|BÜKÜM)";
inline constexpr std::string_view KONTUR_DISI_KATMAN =
    "(IV_FEATURE_PROFILES|FEATURE|PROFILE|HIDDEN|CENT(?:ER|RE)|AXIS|AXES|ACHSE|MITTEL|EKSEN|DIM|ÖLÇÜ|OLCU|TEXT|YAZI|"
    "TITLE|FRAME|BORDER)";

enum class KatmanTuru { kontur, bukum, kontur_disi };

/// Ends of paths nearer than this meet: the laser cannot tell them apart, and a wider gap it cuts as drawn.
inline constexpr double UC_PAYI_MM = 0.01;

/// A name that matches both patterns is a bend layer.
KatmanTuru katman_turu(std::string_view ad);

/// Some exports put a piece of the outline on a construction layer. These are such pieces: short unbranched chains on
/// non-contour layers whose two free ends both touch ends of contour entities.
std::unordered_set<const dxffile::Entity*> kontur_disi_ama_baglanti(std::span<const dxffile::Entity> varliklar);

/// A chain of open paths that closes nothing.
struct AcikZincir {
  Vec2 yer;  ///< One of its free ends.
  std::string_view katman;
  /// On a layer that holds closed paths, where a free end of it lies near another free end, of it or of another such
  /// chain, within a tenth of the length of the shorter of the two chains: it was meant to close, and is a contour
  /// with a gap, not a stroke or a leader line. The gap in mm, at `yer`.
  std::optional<double> aralik_mm;
};

/// What a laser cuts of a contour drawing: the paths on contour layers, with the pieces above, less the open paths
/// beside a part that closes.
struct KesimYollari {
  /// In drawing order, curves only: no fill, hatch, text or reference is cut. Where no path closes, or a chain that
  /// was meant to close has a gap, every path on a contour layer.
  std::vector<const dxffile::Entity*> kesilen;
  /// Open paths that close nothing with the others while other paths close, such as leader lines, engraved strokes
  /// or strays beside the outline: a laser cuts closed paths, so they are not cut.
  std::vector<const dxffile::Entity*> acik;
  /// The chains of open paths, in the order of their first paths: those that `acik` makes, or those among
  /// `kesilen` where a gap keeps them all.
  std::vector<AcikZincir> acik_zincirler;
  int kapali = 0;  ///< Closed paths. None means that the outline does not close.
  int delme = 0;   ///< Pierces: one for each closed path and each open chain that is cut.
};

/// The paths that are cut. A path that only runs along paths before it is cut once, so it is left out.
KesimYollari kesim_yollari(std::span<const dxffile::Entity> varliklar);

/// `kesim_yollari(varliklar).kesilen`.
std::vector<const dxffile::Entity*> kontur_varliklari(std::span<const dxffile::Entity> varliklar);

}  // namespace morvel::bukumkayit
