// Internal: what the words of a drawing page tell the view search.
#pragma once

#include <span>
#include <vector>

#include "formats/pdf/pdf.h"

namespace morvel::bendpdf {

/// The drawing scales to try (0.2 for 1:5), likeliest first: those written behind a flat-pattern heading, then the
/// common ones.
std::vector<double> olcekler(std::span<const pdf::Word> kelimeler);

/// The top left corners of the captions of the title block.
Points2 antet_sozcukleri(std::span<const pdf::Word> kelimeler);

}  // namespace morvel::bendpdf
