// Three witnesses of a sheet part's outline, its contour drawing, its own solid's flat pattern and the list's own
// figures, and the decision between them where the two outlines are of different sizes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/dxf/dxf.h"

namespace morvel::analiz {

/// An outline that could be cut: a contour drawing or the flat pattern of the part's own solid.
struct Tanik {
  dxf::Ebat ebat;
  std::optional<double> alan_mm2;  ///< The outline less its holes; none where it does not close or cannot be read.
};

/// What the list says of one piece. A figure that the list does not give is 0.
struct ListeRakamlari {
  double alan_m2 = 0;
  double kg = 0;
  double kg_m2 = 0;          ///< What a square metre of the part's sheet weighs; 0 without a thickness.
  double agirlik_esigi = 0;  ///< The share by which the analysis lets a weight stray.

  /// Whether there is an area, or a weight that can be turned into one.
  bool var() const { return alan_m2 > 0 || (kg > 0 && kg_m2 > 0); }
  /// Whether the list tells of a piece of this area: by its area, or by its weight at the sheet's thickness and grade.
  bool tutar(double alan_mm2) const;
  /// The figures as a warning quotes them: "0.070641 m², 1.1091 kg".
  std::string metin() const;
};

/// Whether a listed area tells of this one, allowing for the list's rounding and the share by which the analysis lets
/// a listed area stray (kAlanToleransi).
bool alan_tutar(double liste_m2, double alan_mm2);

/// The area of a contour drawing's outline less its holes; none where the outline does not close or cannot be read.
std::optional<double> kontur_alani(const std::filesystem::path& dxf);

/// Which outline a part is cut from where its contour and its solid are of different sizes.
enum class Hukum {
  kati,     ///< The solid is the part's own; the contour is another part's drawing.
  kontur,   ///< The list's figures side with the contour, and the solid is the odd one.
  hicbiri,  ///< The list's figures side with neither, and nobody vouches for an outline.
};

/// Two that agree win. Where the list gives no figure, or one that both outlines match, or an outline cannot be
/// measured, the solid is the part's own, as it always was where a contour of another size was found.
Hukum tart(const ListeRakamlari& liste, const Tanik& kontur, const Tanik& kati);

/// What the warning says of the decision. `tur` is the kind of the contour file, "CON" or "DXF".
std::string hukum_metni(Hukum hukum, std::string_view tur, const Tanik& kontur, const Tanik& kati,
                        const ListeRakamlari& liste);

/// For `Hukum::hicbiri`: the three figures, as the cutting check names them.
std::string celiski_metni(std::string_view tur, const Tanik& kontur, const Tanik& kati, const ListeRakamlari& liste);

}  // namespace morvel::analiz
