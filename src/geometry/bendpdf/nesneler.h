// The strokes of a drawing page, told by their colour and gathered into views. Lengths are points, y grows downward.
#pragma once

#include <vector>

#include "base/vec.h"
#include "formats/pdf/pdf.h"

namespace morvel::bendpdf {

using SayfaNesnesi = pdf::PageObject;

/// Some objects of a page, which must outlive it.
using Kume = std::vector<const SayfaNesnesi*>;

/// Whether the stroke is black, judged by the first three components of its colour.
bool siyah(const SayfaNesnesi& nesne);

inline Box2 kutu(const SayfaNesnesi& nesne) { return {{nesne.x0, nesne.top}, {nesne.x1, nesne.bottom}}; }
/// The box of all the objects. Throws InvalidValue when there is none.
Box2 kutu(const Kume& nesneler);

/// Groups the objects whose boxes, each grown by `tol`, touch directly or through others. Groups come in the order of
/// their first objects and keep the order of `nesneler`. Throws InvalidValue for a coordinate that is not finite.
std::vector<Kume> kumele(const Kume& nesneler, double tol = 12.0);

}  // namespace morvel::bendpdf
