// The line work of one view: segments, circles and polylines on the view plane, in model mm.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <optional>
#include <span>
#include <vector>

#include "cad/drawing/kovexdraft/views/bakis.h"

namespace morvel::kovexdraft {

enum class ParcaTuru { cizgi, daire, pol };

struct GorunusParcasi {
  ParcaTuru t = ParcaTuru::cizgi;
  Points2 nok;                ///< cizgi: its two ends. pol: two or more points along the curve.
  Vec2 c;                     ///< daire, and the pol of a circular arc: the centre
  double r = 0;               ///< and the radius.
  std::optional<double> aci;  ///< Only the pol of a circular arc has it: the sweep in radians.

  static GorunusParcasi cizgi(Vec2 a, Vec2 b) { return {.t = ParcaTuru::cizgi, .nok = {a, b}}; }
  static GorunusParcasi daire(Vec2 c, double r) { return {.t = ParcaTuru::daire, .c = c, .r = r}; }
};

using GorunusParcalari = std::vector<GorunusParcasi>;

struct GorunusSonucu {
  GorunusParcalari gorunen;  ///< Visible sharp edges, then visible outlines of curved faces.
  GorunusParcalari teget;    ///< Visible edges between faces that meet tangentially.
  GorunusParcalari gizli;    ///< Hidden sharp edges, then hidden outlines.
  Box2 kutu{{}, {}};         ///< Around all three; zero when they are empty.
};

/// The view of a body with its hidden lines removed or, with `gizli`, set apart. A crash or time-out of the worker is a
/// KovexHata.
GorunusSonucu gorunus(const TopoDS_Shape& govde, Gorunus ad, bool gizli = true);
GorunusSonucu gorunus(const TopoDS_Shape& govde, const Bakis& yon, bool gizli = true);

/// A standard view, and whether its hidden lines are set apart.
struct GorunusIstegi {
  Gorunus ad;
  bool gizli = true;
};

/// Several standard views at once, in the order asked, as `gorunus` gives each.
std::vector<GorunusSonucu> gorunusler(const TopoDS_Shape& govde, std::span<const GorunusIstegi> istekler);

/// Points along an edge, as close as a drawing needs them and with its extremes among them; none if it cannot be
/// sampled.
Points3 kenar_noktalari(const TopoDS_Edge& kenar);

}  // namespace morvel::kovexdraft
