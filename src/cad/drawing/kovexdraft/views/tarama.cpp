// Lines of the family y = x − k, clipped to each polygon.
#include "cad/drawing/kovexdraft/views/tarama.h"

#include <numbers>

#include "base/number.h"
#include "cad/kernel/kovexbase/sabitler.h"

namespace morvel::kovexdraft {

std::vector<Points2> tarama(std::span<const geos::Geometry> alanlar, double adim) {
  const double k_adimi = adim * std::numbers::sqrt2;
  std::vector<Points2> cizgiler;
  for (const geos::Geometry& alan : alanlar) {
    const Box2 sinir = alan.bounds();
    const double sol = sinir.min.x - 1;
    const double sag = sinir.max.x + 1;
    // Line 0 passes through the upper left corner; the family runs on past the lower right one.
    const int son = num::trunc_int((sinir.width() + sinir.height()) / k_adimi) + 2;
    for (int i = -1; i <= son; ++i) {
      const double k = (sinir.min.x - sinir.max.y) + i * k_adimi;
      const geos::Geometry dogru = geos::Geometry::segment({sol, sol - k}, {sag, sag - k});
      for (const geos::Geometry& parca : alan.intersection(dogru).parts()) {
        if (parca.kind() != geos::Kind::kLine || parca.length() <= kovexbase::TOL) continue;
        const Points2 noktalar = parca.points();
        cizgiler.push_back({noktalar.front(), noktalar.back()});
      }
    }
  }
  return cizgiler;
}

}  // namespace morvel::kovexdraft
