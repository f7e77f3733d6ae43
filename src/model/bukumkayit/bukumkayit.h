// What is known of a sheet part's bends: the lines, the drawing's notes, and the sources that said so.
// Which DXF layers hold bends and which hold the cut is in katman.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/vec.h"

namespace morvel {

/// Where a bend line was found.
enum class CizgiKaynagi {
  katman,      ///< On a bend layer of the contour DXF.
  geometri,    ///< A construction line of the contour DXF that crosses the part: a possible bend only.
  pdf_vektor,  ///< In the flat-pattern view of the drawing PDF.
  step,        ///< In the flat pattern of the STEP model.
};

/// One straight bend line in the millimetres of the contour DXF; without one, in the rectangle of the part's size.
struct BukumCizgisi {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  CizgiKaynagi kaynak = CizgiKaynagi::katman;
  std::optional<double> aci;      ///< Degrees.
  std::optional<double> yaricap;  ///< Inner radius.
  std::string yon;                ///< "UP", "DOWN", empty, or whatever else a DXF says.
  std::optional<double> ba;       ///< Bend allowance.

  Vec2 bas() const { return {x1, y1}; }
  Vec2 son() const { return {x2, y2}; }
  double uzunluk() const { return bas().distance(son()); }

  bool operator==(const BukumCizgisi&) const = default;
};

/// A note of the drawing, such as "R2 90° UP".
struct BukumNotu {
  double r = 0;  ///< Inner radius in mm; 0 when the note states none.
  double aci = 0;
  std::string yon;  ///< "UP", "DOWN" or empty.

  bool operator==(const BukumNotu&) const = default;
};

/// The bend result of one sheet part.
struct BukumBilgisi {
  bool var = false;    ///< The part is bent.
  bool kesin = false;  ///< A definite source says so, not DXF geometry or an estimate alone.
  std::vector<BukumCizgisi> cizgiler;
  std::vector<BukumNotu> notlar;
  std::vector<std::string> kaynaklar;  ///< Labels of the sources (see `bukumkayit`), in the order they answered.
  int tahmini_sayi = 0;                ///< The count to go by when there are neither lines nor notes.

  /// The number of bends.
  int sayi() const;
  /// One line for people: "2 büküm · R2 90° UP, R2 90° DOWN". Empty for a flat part.
  std::string ozet() const;
  /// The note that all notes agree on; null when there is none or they differ.
  const BukumNotu* ortak_not() const;

  bool operator==(const BukumBilgisi&) const = default;
};

}  // namespace morvel

namespace morvel::bukumkayit {

// The labels of BukumBilgisi::kaynaklar.
inline constexpr char kDxfKatman[] = "dxf-katman";
inline constexpr char kDxfGeometri[] = "dxf-geometri";
inline constexpr char kPdfVektor[] = "pdf-vektor";
inline constexpr char kPdfVektorBelirsiz[] = "pdf-vektor-belirsiz";
inline constexpr char kPdfVektorEbat[] = "pdf-vektor-ebat";
inline constexpr char kPdfVektorYok[] = "pdf-vektor-yok";
inline constexpr char kPdfNot[] = "pdf-not";
inline constexpr char kPdfKelime[] = "pdf-kelime";
inline constexpr char kStepGeometri[] = "step-geometri";
// These two only begin a label; figures follow.
inline constexpr char kStepAcinim[] = "step-acinim (uyum ";
inline constexpr char kStepUyumsuz[] = "step-uyumsuz: STEP açınımı ";

/// "katman", "geometri", "pdf-vektor" or "step".
std::string_view kaynak_adi(CizgiKaynagi kaynak);

}  // namespace morvel::bukumkayit
