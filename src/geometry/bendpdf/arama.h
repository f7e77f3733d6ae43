// Internal: the search of one page for a part's flat-pattern view and its bend lines.
#pragma once

#include "formats/pdf/pdf.h"
#include "geometry/bendpdf/bendpdf.h"
#include "geometry/bendpdf/yerlesim.h"

namespace morvel::bendpdf {

/// The lines of the best fitting view that has any; failing that, how far the search came. `konturlar` must not be
/// empty, and `beklenen` is 0 when the number of bends is not known.
PdfBukumSonucu hesapla(const pdf::Page& sayfa, Konturlar konturlar, int beklenen = 0);

}  // namespace morvel::bendpdf
