// One move or uniform scaling of all that a build has made so far: the body and every record that holds geometry, so
// that holes, fasteners, frame members, welds and sheets stay where their solids are and keep what they are.
#pragma once

#include <BRepBuilderAPI_Transform.hxx>
#include <functional>
#include <gp_Trsf.hxx>

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// A rigid motion, with at most a uniform scaling, as it acts on the plain values of records.
class Donusum {
 public:
  explicit Donusum(const gp_Trsf& trsf);

  const gp_Trsf& trsf() const { return trsf_; }
  double olcek() const { return olcek_; }

  Vec3 nokta(const Vec3& nokta) const;
  /// Turned only, so a unit direction stays one.
  Vec3 yon(const Vec3& yon) const;
  /// Turned and scaled, as the axes of a frame in which lengths are kept.
  Vec3 vektor(const Vec3& vektor) const;
  double boy(double uzunluk) const { return uzunluk * olcek_; }
  Duzlem duzlem(const Duzlem& duzlem) const;
  Eksenler eksenler(const Eksenler& eksenler) const;

  /// A shape in its own plane's coordinates, scaled about that plane's origin.
  EskizSekli sekil(EskizSekli sekil) const;

 private:
  gp_Trsf trsf_;
  double olcek_;
};

/// Where a shape of the build goes. For a solid of the body, the body's own image of it, so that a record and the
/// solid it names remain the same shape.
using SekilGoruntusu = std::function<TopoDS_Shape(const TopoDS_Shape&)>;

/// The image of a shape under a copying transformation of the body: the copy's own shape for a part of the body, else a
/// copy of its own, as for a tool, a surface or a member before it was fused.
SekilGoruntusu kopya_goruntusu(const BRepBuilderAPI_Transform& kopya, const gp_Trsf& donusum);

/// A placement written to six or seven decimals scales by 1 only to as many places, which would split the copies of a
/// part into parts of their own and give its sheet a thickness of 1.5000002: such a scale is taken as none.
void olcek_payini_at(gp_Trsf& donusum);

/// Throws KovexHata, naming them, where the records hold what a scaling by `olcek` other than 1 would leave under a
/// name that no longer fits: fasteners and threads of a standard size, and frame sections from a catalogue.
void olceklenebilir_mi(const YanSonuclar& kayitlar, double olcek);

/// Moves every record of the build that holds geometry: bodies, tools and surfaces through `goruntu`; holes, the seats
/// that fasteners find, threads, sheets with their regions, flat patterns and cuts, frames with their members and
/// welds by `donusum`.
void kayitlari_donustur(Baglam& o, const Donusum& donusum, const SekilGoruntusu& goruntu);

}  // namespace morvel::kovexcore
