// Internal: the bend centre lines inside a view on which the outline has been placed.
#pragma once

#include "geometry/bendpdf/adaylar.h"
#include "geometry/bendpdf/bendpdf.h"
#include "geometry/bendpdf/yerlesim.h"

namespace morvel::bendpdf {

/// A candidate with the placement of the outline that fits it best.
struct DegerlendirilenAday {
  double hata;  ///< Points.
  Yerlesim yerlesim;
  const GorunusAdayi* gorunus;

  /// Whether the outline lies near enough to the strokes for lines to be carried over.
  bool hizali() const;
};

/// The strokes of a page by colour, turned as the view is.
struct RenkliNesneler {
  Kume siyah;
  Kume kirmizi;
  Kume diger;
};

/// The lines that cross the view, longest first; with `beklenen` above 0, at most that many. Thin black lines are
/// trusted, with dashed and coloured ones that join two edges. Lines that touch only one edge, and red ones, fill up.
/// A view that is not `hizali` is not searched, and the result says so.
PdfBukumSonucu gorunusten_cizgiler(const DegerlendirilenAday& aday, const RenkliNesneler& nesneler, int beklenen);

}  // namespace morvel::bendpdf
