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

  /// Takes the free segment with the end nearest to `nokta`, nearer than the tolerance, and gives its other end. The
  /// chords of a small round are shorter than the tolerance, so the first end within reach may be a chord further on.
  std::optional<Vec2> devam(Vec2 nokta) {
    const std::optional<std::size_t> uc = uclar_.nearest(nokta, tol_);
    if (!uc || uclar_[*uc].distance(nokta) >= tol_) return std::nullopt;
    al(*uc / 2);
    return uclar_[*uc ^ 1];
  }

  /// Whether a free end lies nearer to `nokta` than `uzaklik`.
  bool daha_yakini_var(Vec2 nokta, double uzaklik) const {
    const std::optional<std::size_t> uc = uclar_.nearest(nokta, uzaklik);
    return uc && uclar_[*uc].distance(nokta) < uzaklik;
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
      // The chain closes where its start is nearer than any free end, which a small round beside it may be.
      const double basa = sonraki->distance(zincir.front());
      if (basa < tol && !serbestler.daha_yakini_var(*sonraki, basa)) break;
      zincir.push_back(*sonraki);
    }
    if (zincir.size() >= 3) zincirler.push_back(std::move(zincir));
  }
  return zincirler;
}

}  // namespace morvel::sheetgeom
