// How far the edges of a face stand off its surface, for the surfaces that the faces reader measures no figures of.
#pragma once

#include <optional>
#include <span>

#include "geometry/sheetgeom/brep.h"
#include "geometry/sheetgeom/spline.h"

namespace morvel::sheetgeom {

/// The farthest that a point of the loops stands off the face's surface, a cone, a torus or a B-spline surface,
/// rational or not; no value for a surface of another kind or one whose records do not read. Each point is measured
/// only until it comes within the file's tolerance, so a figure at or below it says no more than that. A B-spline
/// surface whose reading noted nothing is left in `okunan`, where given: read again, it would be the same.
std::optional<double> yuzeyden_sapma(const Okuyucu& ok, VarlikNo yuzey, std::span<const Halka> halkalar,
                                     std::optional<SplineYuzeyi>* okunan = nullptr);

}  // namespace morvel::sheetgeom
