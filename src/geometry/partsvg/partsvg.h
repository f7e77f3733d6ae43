// A dimensioned picture of a sheet part, as SVG. The contours it shows come from kontur.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "geometry/partsvg/kontur.h"
#include "model/bukumkayit/bukumkayit.h"

namespace morvel::partsvg {

struct SvgIstegi {
  /// The size from the part's description, drawn as a dashed rectangle when there are no contours.
  std::optional<double> en;
  std::optional<double> boy;
  std::string baslik;
  std::string altbilgi;
  int genislik_px = 900;
  bool koyu = true;  ///< The dark theme.
  std::optional<BukumBilgisi> bukum;
};

/// The figures that a front end shows beside the picture.
struct ParcaSvgBilgisi {
  bool dxf = false;            ///< Contours were read.
  std::int64_t kontur_mm = 0;  ///< Their whole length.
  int delik = 0;               ///< The closed contours but one.
  std::optional<double> en;    ///< The shorter side to 0.1 mm; without contours, as requested.
  std::optional<double> boy;   ///< The longer side, likewise.
  int bukum = 0;
  std::string bukum_ozet;
};

struct ParcaSvg {
  std::string svg;
  ParcaSvgBilgisi bilgi;
};

/// Draws the part of a contour DXF, which may be absent or unreadable.
ParcaSvg parca_svg(const std::optional<std::filesystem::path>& dxf_dosyasi, const SvgIstegi& istek);

/// A self-contained document: contours with holes in their own colour, bend lines, overall dimensions and titles.
std::string svg_uret(std::span<const Kontur> konturlar, const SvgIstegi& istek);

}  // namespace morvel::partsvg
