// The candidate members of a welded frame along one axis, and the part of the solid that each candidate's prism is cut
// from. Internal to the library.
#pragma once

#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <gp_XYZ.hxx>
#include <vector>

#include "cad/exchange/kovexbridge/iskelet_kesit.h"

namespace morvel::kovexbridge::iskelet {

/// A member in the frame of its axis: the box of its section, and its ridges' extent along Z.
struct Aday {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double alt = 0, ust = 0;          ///< To the long points of its end cuts.
  double tam_alt = 0, tam_ust = 0;  ///< Between the short points, where its section is whole.
  double a1 = 0, a2 = 0;
  gp_XYZ alt_kesim, ust_kesim;  ///< Its end cuts, each the plane z = X x + Y y + Z.
  std::vector<Sirt> sirtlar;
};

/// The candidate's prism, between the long points of its end cuts.
Bnd_Box prizma_kutusu(const Aday& aday);

/// The solid, or a piece of it that holds the same steel in the candidate's prism; `icinde` where that piece lies
/// within the prism, and is the member.
struct Tutan {
  const TopoDS_Shape* kati = nullptr;
  bool icinde = false;
};

/// What a candidate's prism is cut from. Where many candidates end at the same heights, as a row of pins standing on
/// a housing does, the solid is cut once to the layer between those heights, which falls apart into the pins; a prism
/// that meets one piece of the layer alone holds the steel of that piece that it holds of the solid, since the prism
/// lies within the layer, and the kernel meets a pin far sooner than the whole solid. Elsewhere, and where the layer
/// is the whole solid, the prism is cut from the solid. Holds the solid and the candidates by reference.
class Katmanlar {
 public:
  Katmanlar(const TopoDS_Shape& govde, const std::vector<Aday>& adaylar, double tol);

  /// What the candidate's prism is cut from; the layer is cut the first time that one of its candidates asks.
  Tutan tutan(std::size_t i);

  /// Whether the candidate's prism is cut from a piece of a layer, and costs little.
  bool katmanda(std::size_t i) const;

 private:
  struct Parca {
    TopoDS_Shape kati;
    Bnd_Box kutu;
  };
  struct Grup {
    double alt = 0;
    double ust = 0;
    std::size_t sayi = 0;
    bool kesildi = false;
    std::vector<Parca> parcalar;
  };

  void kes(Grup& grup);

  const TopoDS_Shape* govde_;
  const std::vector<Aday>* adaylar_;
  double tol_;
  Bnd_Box kutu_;
  std::vector<std::size_t> grup_;
  std::vector<Grup> gruplar_;
};

}  // namespace morvel::kovexbridge::iskelet
