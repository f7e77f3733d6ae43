// B-spline curves and surfaces, rational or not: read from their records, evaluated by de Boor's algorithm, and the
// nearest of their points to a point found.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/vec.h"
#include "geometry/sheetgeom/brep.h"

namespace morvel::sheetgeom {

/// A B-spline curve with more control points than its degree, and knots enough for them. A rational one has a positive
/// weight for each control point.
struct SplineEgrisi {
  std::size_t derece = 0;
  Points3 kontrol;
  std::vector<double> dugumler;    ///< Each knot as often as its multiplicity.
  std::vector<double> agirliklar;  ///< Empty for a curve that is not rational.

  double bas() const { return dugumler[derece]; }
  double son() const { return dugumler[kontrol.size()]; }
  Vec3 nokta(double t) const;
};

/// A B-spline surface: `u_sayisi` rows of `v_sayisi` control points, as the file writes them.
struct SplineYuzeyi {
  std::size_t u_derece = 0;
  std::size_t v_derece = 0;
  std::size_t u_sayisi = 0;
  std::size_t v_sayisi = 0;
  Points3 kontrol;  ///< Row after row: every v of the first u, then of the next.
  std::vector<double> u_dugumler;
  std::vector<double> v_dugumler;
  std::vector<double> agirliklar;  ///< As `kontrol`; empty for a surface that is not rational.

  Vec3 nokta(double u, double v) const;
  /// Where the surface is a curve swept straight, as a prism's wall written as a spline: of degree 1 across two rows
  /// (or columns) whose control points differ by one vector, within `pay_mm`, and whose weights are alike. That
  /// vector; else no value.
  std::optional<Vec3> oteleme(double pay_mm) const;
};

/// The curve of a B_SPLINE_CURVE_WITH_KNOTS, or of a complex instance of B_SPLINE_CURVE, B_SPLINE_CURVE_WITH_KNOTS and
/// maybe RATIONAL_B_SPLINE_CURVE; no value when it is no valid one.
std::optional<SplineEgrisi> spline_egrisi(const Okuyucu& ok, const step::Varlik& egri);

/// The same for a B_SPLINE_SURFACE_WITH_KNOTS, or a complex instance of B_SPLINE_SURFACE, B_SPLINE_SURFACE_WITH_KNOTS
/// and maybe RATIONAL_B_SPLINE_SURFACE.
std::optional<SplineYuzeyi> spline_yuzeyi(const Okuyucu& ok, const step::Varlik& yuzey);

/// How far a point stands off a curve. The search ends as soon as it comes within `yeter`, so a distance at or below
/// it says only that the point is that near.
double uzaklik(const SplineEgrisi& egri, Vec3 p, double yeter);

/// The nearest point of a curve to a point found: its distance and its parameter, searched as uzaklik searches.
struct EgriNoktasi {
  double uzaklik = 0;
  double t = 0;
};
EgriNoktasi en_yakin(const SplineEgrisi& egri, Vec3 p, double yeter);

/// The nearest points of one surface to one point after another, by Newton's steps on the distance: begun from where
/// the last point's ended, as the points of an edge follow each other, else from where the nearest control point pulls
/// most, else from the nearest points of a coarse grid of the surface, made when first needed.
class SplineYakini {
 public:
  explicit SplineYakini(const SplineYuzeyi& yuzey);

  /// As uzaklik for a curve.
  double uzaklik(Vec3 p, double yeter);

 private:
  double inis(Vec3 p, double& u, double& v, double yeter) const;
  void izgara_kur();

  const SplineYuzeyi& yuzey_;
  std::vector<double> us_;
  std::vector<double> vs_;
  Points3 izgara_;                                ///< The surface at us_ × vs_, row after row.
  std::optional<std::pair<double, double>> son_;  ///< Where the last point's search ended, and the one's before it.
  std::optional<std::pair<double, double>> onceki_;
};

}  // namespace morvel::sheetgeom
