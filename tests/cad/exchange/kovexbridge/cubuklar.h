// Bars, tubes and plates straight from the kernel, for the recognisers of the bridge.
#pragma once

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <gp_Quaternion.hxx>

#include "cad/kernel/kovexbase/sekil.h"
#include "support/cad/cad.h"

namespace morvel::test {

/// A prism of the polygon, `boy` long along z.
inline TopoDS_Shape cubuk(const Points2& kesit, double boy) {
  BRepBuilderAPI_MakePolygon cokgen;
  for (const Vec2 nokta : kesit) cokgen.Add(gp_Pnt(nokta.x, nokta.y, 0));
  cokgen.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(cokgen.Wire()).Face(), gp_Vec(0, 0, boy)).Shape();
}

inline TopoDS_Shape silindir(double cap, double boy, Vec3 taban = {}) {
  return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(taban.x, taban.y, taban.z), gp::DZ()), cap / 2, boy).Shape();
}

/// The one solid that remains.
inline TopoDS_Shape fark(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  return kovexbase::katilar(BRepAlgoAPI_Cut(a, b).Shape()).at(0);
}

inline TopoDS_Shape boru(double cap, double et, double boy) {
  return fark(silindir(cap, boy), silindir(cap - 2 * et, boy + 2, {0, 0, -1}));
}

/// The shape turned about a slanted axis and moved away, as a copy of a part lies in an assembly.
inline TopoDS_Shape yatir(const TopoDS_Shape& sekil, double derece = 37, Vec3 kayma = {120, -40, 75}) {
  gp_Trsf donme;
  donme.SetRotation(gp_Ax1(gp::Origin(), gp_Dir(1, 2, 3)), derece * M_PI / 180);
  gp_Trsf oteleme;
  oteleme.SetTranslation(gp_Vec(kayma.x, kayma.y, kayma.z));
  return kovexbase::donustur(sekil, oteleme * donme);
}

/// The mirror image of the shape in the plane through `nokta` across `normal`.
inline TopoDS_Shape yansit(const TopoDS_Shape& sekil, Vec3 normal = {1, 0, 0}, Vec3 nokta = {}) {
  gp_Trsf ayna;
  ayna.SetMirror(gp_Ax2(gp_Pnt(nokta.x, nokta.y, nokta.z), gp_Dir(normal.x, normal.y, normal.z)));
  return kovexbase::donustur(sekil, ayna);
}

/// An angle bracket, legs 80 and 50 mm of 5 mm sheet, 60 mm wide, with a Ø9 hole in the long leg 15 mm from one
/// edge: its mirror image is the bracket of the other hand.
inline TopoDS_Shape braket() {
  const TopoDS_Shape kol = cubuk({{0, 0}, {80, 0}, {80, 5}, {5, 5}, {5, 50}, {0, 50}}, 60);
  const TopoDS_Shape delik = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, -1, 15), gp::DY()), 4.5, 7).Shape();
  return fark(kol, delik);
}

/// A strip of 0.8 mm sheet 490 long: a flange 39 wide, bent through 90° about an inner radius of 24.2 mm, ending in
/// the bend, as an exporter writes a sheet part split where its bend meets the next wall. Its section is open, with an
/// empty middle, and of one wall throughout unless the flange is made thicker, as an extrusion's may be.
inline TopoDS_Shape bukumde_biten_sac(double flans_kalinligi = 0.8) {
  const TopoDS_Shape ceyrek = BRepAlgoAPI_Common(boru(50, 0.8, 490), kutu_kati({25, 25, 490}, {-25, -25, 0})).Shape();
  const TopoDS_Shape flans = kutu_kati({39, flans_kalinligi, 490}, {0, -25, 0});
  ShapeUpgrade_UnifySameDomain birlesik(BRepAlgoAPI_Fuse(kovexbase::katilar(ceyrek).at(0), flans).Shape());
  birlesik.Build();
  return kovexbase::katilar(birlesik.Shape()).at(0);
}

}  // namespace morvel::test
