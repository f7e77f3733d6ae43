// Small questions about kernel shapes, and the plainest ways to make new ones.
// A null TopoDS_Shape stands for "no body" throughout the CAD component; it has no sub-shapes and a void box.
#pragma once

#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <climits>
#include <cstddef>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <span>
#include <vector>

namespace morvel::kovexbase {

using Sekiller = std::vector<TopoDS_Shape>;

/// Hash and equality for maps keyed by shape identity: same geometry and placement, whatever the orientation.
struct SekilOzeti {
  std::size_t operator()(const TopoDS_Shape& sekil) const { return static_cast<std::size_t>(sekil.HashCode(INT_MAX)); }
};
struct AyniSekil {
  bool operator()(const TopoDS_Shape& a, const TopoDS_Shape& b) const { return a.IsSame(b); }
};

/// The relative precision to which the kernel integrates a body's volume and the area of its faces. A weight is
/// quoted to a gram and a price to a cent, so the figure must hold well under 1e-4 of itself; the kernel's integration
/// with no precision stated takes a fixed number of points per face, and on faces bounded by spline curves it is off
/// by as much as a percent.
inline constexpr double OLCU_DUYARLIGI = 1e-6;

/// A body's volume, centre of mass and inertia, integrated to `OLCU_DUYARLIGI`: what any weight is taken from.
GProp_GProps hacim_ozellikleri(const TopoDS_Shape& sekil);

/// The area of a body's faces, their centre and inertia, integrated to `OLCU_DUYARLIGI`.
GProp_GProps yuzey_ozellikleri(const TopoDS_Shape& sekil);

/// The volume in mm³, negative for a solid that is turned inside out.
double isaretli_hacim(const TopoDS_Shape& sekil);

/// The volume in mm³, never negative.
double hacim(const TopoDS_Shape& sekil);

/// The area of all faces in mm².
double yuzey_alani(const TopoDS_Shape& sekil);

/// Whether the shape exists and passes the kernel's validity analysis.
bool gecerli(const TopoDS_Shape& sekil);

/// The kernel's quick box: never too small, and read from the triangulation where there is one and `ucgenden` is set.
Bnd_Box kutu(const TopoDS_Shape& sekil, bool ucgenden = true);

/// The tight box of the exact geometry, without tolerances. Much dearer than `kutu`.
Bnd_Box eniyi_kutu(const TopoDS_Shape& sekil);

/// The length of a box's diagonal. The box must not be void.
double kosegen(const Bnd_Box& kutu);

/// The sub-shapes of one kind in the kernel's walking order. One that has several parents is listed each time.
Sekiller alt_sekiller(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur);
Sekiller katilar(const TopoDS_Shape& sekil);
std::vector<TopoDS_Face> yuzler(const TopoDS_Shape& sekil);

/// The direct sub-shapes, such as the members of a compound.
Sekiller cocuklar(const TopoDS_Shape& sekil);

/// Whether the shape holds a sub-shape of that kind, or is one.
bool icerir(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur);

/// Booleans give a compound even for one solid, so count solids rather than test a shape's type.
std::size_t kati_sayisi(const TopoDS_Shape& sekil);
std::size_t yuz_sayisi(const TopoDS_Shape& sekil);

/// Each edge once, in the order in which the kernel's walk first meets it.
std::vector<TopoDS_Edge> tekil_kenarlar(const TopoDS_Shape& govde);

/// The point at the middle of an edge's parameter range. Models refer to edges by it, so that a reference survives
/// changes to earlier features.
gp_Pnt kenar_ortasi(const TopoDS_Edge& kenar);

/// A new compound of the pieces, in order.
TopoDS_Compound kap(std::span<const TopoDS_Shape> parcalar);

/// A transformed copy that shares no geometry with the original.
TopoDS_Shape donustur(const TopoDS_Shape& sekil, const gp_Trsf& donusum);

/// The linear deflection, in mm, with which a body of this size is meshed for display.
double ag_sapmasi(const TopoDS_Shape& govde, bool ucgenden = true);

}  // namespace morvel::kovexbase
