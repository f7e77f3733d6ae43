// The strokes of a drawing page, told by their colour and gathered into views. Lengths are points, y grows downward.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/vec.h"
#include "formats/pdf/pdf.h"

namespace morvel::bendpdf {

using SayfaNesnesi = pdf::PageObject;

/// Some objects of a page, which must outlive it.
using Kume = std::vector<const SayfaNesnesi*>;

/// All of `nesneler`.
Kume tumu(const std::vector<SayfaNesnesi>& nesneler);
/// The objects themselves, for keeping beyond the life of their page.
std::vector<SayfaNesnesi> kopyala(const Kume& nesneler);

/// The objects that pass a test, in order.
template <class Sinama>
Kume sec(const Kume& nesneler, Sinama uygun) {
  Kume secilenler;
  std::ranges::copy_if(nesneler, std::back_inserter(secilenler),
                       [&](const SayfaNesnesi* nesne) { return uygun(*nesne); });
  return secilenler;
}

/// Whether the stroke is black, judged by the first three components of its colour.
bool siyah(const SayfaNesnesi& nesne);
/// Whether it is red, judged the same way. A grey level is never red.
bool kirmizi(const SayfaNesnesi& nesne);

/// The stroke widths from which a black stroke may be an outline, to be tried in turn: 0.9, then just below each of the
/// commonest thinner widths, thickest first.
std::vector<double> kontur_esikleri(const Kume& siyahlar);

inline Box2 kutu(const SayfaNesnesi& nesne) { return {{nesne.x0, nesne.top}, {nesne.x1, nesne.bottom}}; }
/// The box of all the objects. Throws InvalidValue when there is none.
Box2 kutu(const Kume& nesneler);

/// The objects that lie in a view's box, or reach at most 3 points beyond it.
Kume icindekiler(const Kume& nesneler, const Box2& gorunus);

/// Groups the objects whose boxes, each grown by `tol`, touch directly or through others. Groups come in the order of
/// their first objects and keep the order of `nesneler`. Throws InvalidValue for a coordinate that is not finite.
std::vector<Kume> kumele(const Kume& nesneler, double tol = 12.0);

}  // namespace morvel::bendpdf
