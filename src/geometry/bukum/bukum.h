// Bend detection: whether a sheet part is bent, how sure that is, and where its bend lines lie.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/vec.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/bukumkayit/bukumkayit.h"

namespace morvel::bukum {

/// Takes the lines from the first source that has any: the contour DXF, then the flat-pattern view of the drawing PDF.
/// The drawing's notes confirm them and lend their values, and the lines are extended to the outline. Files that are
/// missing or unreadable contribute nothing. `ebat` (width, length) stands in for the outline when there is no DXF.
BukumBilgisi bukum_tespit(const std::optional<std::filesystem::path>& dxf_dosyasi,
                          const std::optional<std::filesystem::path>& drw_pdf, std::optional<Vec2> ebat = std::nullopt);

/// How far the box of a STEP flat pattern may stray from a DXF's and still be its outline, in mm.
inline constexpr double AKTARIM_PAYI_MM = 1.5;

/// Gives `bukum` the bend lines of the STEP solid whose flat pattern, turned or mirrored, is the DXF's outline; their
/// boxes may differ by `tol_mm`. When no flat pattern fits, a label says so. When a file cannot be read or the model
/// has no bent sheet, `bukum` comes back as it was. The model is read as sheetgeom::model_katilari reads it, at the
/// job's K factor `k` (none for sheetgeom::otomatik_k), with `tanik` as the kernel's witness.
[[nodiscard]] BukumBilgisi step_bukum_aktar(const std::filesystem::path& dxf_dosyasi,
                                            const std::filesystem::path& stp_dosyasi, BukumBilgisi bukum, double tol_mm,
                                            std::optional<double> k, const sheetgeom::ModelTanigi& tanik = {});

struct DxfBukumu {
  std::vector<BukumCizgisi> cizgiler;  ///< In drawing order.
  std::optional<Box2> kutu;            ///< Of the contour layer.
};

/// The lines on bend layers, and the construction lines long enough to be bends. Without a `kontur_katmani`, the
/// contour layer is the one with most entities. Empty for a file that cannot be read.
DxfBukumu dxf_bukum(const std::filesystem::path& dosya, const std::string& kontur_katmani = {});

struct PdfBukumu {
  std::vector<BukumNotu> notlar;
  bool kelime = false;  ///< The text has a word such as "bend" or "Abwicklung".
};

/// What the text on the first two pages of a drawing says of bends.
PdfBukumu pdf_bukum(const std::optional<std::filesystem::path>& dosya);

/// Moves the ends of each line to its outermost crossings with the contours. A line beside the part stays.
void cizgileri_uzat(std::span<BukumCizgisi> cizgiler, const std::optional<std::filesystem::path>& dxf_dosyasi);

}  // namespace morvel::bukum
