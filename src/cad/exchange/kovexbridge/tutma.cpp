// Whether a flat pattern drawn from the model's records is its solid's blank: a record leaves out what a feature cut
// from a sketch off the sheet's faces, or by a turn, but the solid holds what was cut.
#include <fmt/format.h>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <numbers>

#include "cad/exchange/kovexbridge/hazirlik.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "geometry/cutgeom/parca.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::kovexbridge {
namespace {

int sayi(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur) {
  TopTools_IndexedMapOfShape harita;
  TopExp::MapShapes(sekil, tur, harita);
  return harita.Extent();
}

}  // namespace

int acikliklar(const TopoDS_Shape& kati) {
  // Euler and Poincaré: V − E + F − (L − F) = 2 (S − G), with L the loops of all faces, S the shells and G the
  // openings through the solid.
  TopTools_IndexedMapOfShape yuzler;
  TopExp::MapShapes(kati, TopAbs_FACE, yuzler);
  int halka = 0;
  for (int i = 1; i <= yuzler.Extent(); ++i) {
    for (TopExp_Explorer tel(yuzler(i), TopAbs_WIRE); tel.More(); tel.Next()) ++halka;
  }
  const int f = yuzler.Extent();
  const int euler = sayi(kati, TopAbs_VERTEX) - sayi(kati, TopAbs_EDGE) + 2 * f - halka;
  return std::max(0, (2 * sayi(kati, TopAbs_SHELL) - euler) / 2);
}

std::string kati_tutmuyor(const TopoDS_Shape& kati, const AcinimDosyasi& dosya, double kalinlik, double k) {
  const std::shared_ptr<const cutgeom::ParcaGeometri> acinim = cutgeom::parca_geometri(dosya.yol);
  if (!acinim || acinim->zarf) return "açınımın dış hattı kapanmıyor";
  const int aciklik = acikliklar(kati);
  if (std::ssize(acinim->delikler) != aciklik) {
    return fmt::format("açınımda {} delik, katıda {} açıklık", acinim->delikler.size(), aciklik);
  }
  // A record's bends take the allowance of its own K, which may lie anywhere from the inner skin to the outer; the
  // solid holds the steel of its mid-thickness arcs, of at most half a turn each.
  const double bukum_farki = std::abs(k - 0.5) * kalinlik * std::numbers::pi * kalinlik * dosya.bukum_boyu;
  const double hacim = kovexbase::hacim(kati);
  if (sheetgeom::celigi_tutar(acinim->net_alan(), kalinlik, hacim, bukum_farki, dosya.bukum > 0)) return "";
  return fmt::format("açınım {} cm³, katı {} cm³", sheetgeom::cm3_metni(acinim->net_alan() * kalinlik),
                     sheetgeom::cm3_metni(hacim));
}

}  // namespace morvel::kovexbridge
