// Segment chaining. The free ends lie in a grid, so that an end is compared with its neighbours only.
#include "geometry/sheetgeom/zincir.h"

#include <optional>

#include "base/point_grid.h"

namespace morvel::sheetgeom {
namespace {

constexpr double EN_KISA_SEGMENT_MM = 1e-6;

/// The segments that no chain has taken yet. Segment i has the ends 2i and 2i + 1.
class SerbestSegmentler {
 public:
  SerbestSegmentler(std::span<const Segment> segmentler, double tol) : tol_(tol), uclar_(tol) {
    for (const auto& [bas, son] : segmentler) {
      if (!bas.finite() || !son.finite() || bas.distance(son) <= EN_KISA_SEGMENT_MM) continue;
      uclar_.add(bas);
      uclar_.add(son);
    }
    alindi_.resize(uclar_.size() / 2);
  }

  /// Takes the last free segment.
  std::optional<Segment> sonuncuyu_al() {
    while (!alindi_.empty() && alindi_.back()) alindi_.pop_back();
    if (alindi_.empty()) return std::nullopt;
    const std::size_t segment = alindi_.size() - 1;
    al(segment);
    return Segment{uclar_[2 * segment], uclar_[2 * segment + 1]};
  }

  /// Takes the first free segment that touches `nokta` and gives its other end.
  std::optional<Vec2> devam(Vec2 nokta) {
    for (const std::size_t uc : uclar_.within(nokta, tol_)) {
      if (uclar_[uc].distance(nokta) >= tol_) continue;
      al(uc / 2);
      return uclar_[uc ^ 1];
    }
    return std::nullopt;
  }

 private:
  void al(std::size_t segment) {
    alindi_[segment] = true;
    uclar_.remove(2 * segment);
    uclar_.remove(2 * segment + 1);
  }

  double tol_;
  PointGrid<Vec2> uclar_;
  std::vector<bool> alindi_;
};

}  // namespace

std::vector<Points2> zincirle(std::span<const Segment> segmentler, double tol) {
  SerbestSegmentler serbestler(segmentler, tol);
  std::vector<Points2> zincirler;
  while (const std::optional<Segment> ilk = serbestler.sonuncuyu_al()) {
    Points2 zincir{ilk->bas, ilk->son};
    while (const std::optional<Vec2> sonraki = serbestler.devam(zincir.back())) {
      if (sonraki->distance(zincir.front()) < tol) break;
      zincir.push_back(*sonraki);
    }
    if (zincir.size() >= 3) zincirler.push_back(std::move(zincir));
  }
  return zincirler;
}

}  // namespace morvel::sheetgeom
