// Bend lines read off the flat-pattern view of a part's drawing PDF.
//
// The view is a cluster of thick black strokes whose box is the part's outline at some drawing scale. Laying the
// outline onto it tells how it is turned and mirrored; the thin lines that cross it are the bends, and go back the same
// way.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvel::bendpdf {

/// How the outline lies on the view that fits it best.
struct Hizalama {
  double olcek = 0;     ///< Length on paper by true length: 0.2 for 1:5.
  std::string donusum;  ///< "0" or "90", then "x" and "y" for the mirrorings.
  double uyum = 0;      ///< The median distance from the outline to the view's strokes, in points.

  bool operator==(const Hizalama&) const = default;
};

/// A view that fits well enough to have been searched for lines.
struct Gorunus {
  bool guvenilir = false;        ///< The lines are all the thin black ones there are, and as many as expected.
  std::array<double, 4> kutu{};  ///< Left, top, width and height in points; for an oblique view, once set upright.
  double esik = 0;               ///< The stroke width in points from which a stroke was taken for outline.
  int siyah_aday = 0;            ///< How many black lines could have been bends.
  int kirmizi_aday = 0;
  std::optional<double> donme_derece;  ///< By how much an oblique view is turned, clockwise.
  bool kenardan = false;               ///< It was found by one long edge, not by its box.

  bool operator==(const Gorunus&) const = default;
};

struct PdfBukumSonucu {
  std::vector<std::array<double, 4>> cizgiler;  ///< Centre lines as x1, y1, x2, y2 in the outline's millimetres.
  std::string not_;                             ///< Why there are none.
  std::optional<Hizalama> hizalama;
  std::optional<Gorunus> gorunus;

  bool operator==(const PdfBukumSonucu&) const = default;
};

struct Secenekler {
  int sayfa_no = 0;  ///< From 0. Only results of the first page are kept on disk.
  int beklenen = 0;  ///< The number of bends; 0 when it is not known.
};

/// The bend lines in the frame of the contour DXF. Every result is kept in the data directory until one of the two
/// files changes. Throws when the page cannot be read, or its strokes have absurd coordinates.
PdfBukumSonucu pdf_bukum_cizgileri(const std::filesystem::path& drw_pdf, const std::filesystem::path& con_dxf,
                                   const Secenekler& secenekler = {});

/// The same for a part of which only the size is known: the outline is the rectangle from the origin to (en, boy).
PdfBukumSonucu pdf_bukum_cizgileri_ebat(const std::filesystem::path& drw_pdf, double en, double boy,
                                        const Secenekler& secenekler = {});

}  // namespace morvel::bendpdf
