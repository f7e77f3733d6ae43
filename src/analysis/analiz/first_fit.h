// A quick count of the bars that a list of lengths takes.
#pragma once

#include <vector>

namespace morvel::analiz {

/// First-fit decreasing: each length, longest first, goes onto the first bar with room for it. The first cut of a bar
/// costs no kerf. A length beyond `stok` takes a bar to itself.
int first_fit(std::vector<double> boylar, double stok, double kerf);

}  // namespace morvel::analiz
