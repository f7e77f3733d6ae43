// Sketch shapes to DXF entities.
#include <numbers>
#include <utility>

#include "base/number.h"
#include "base/os/files.h"
#include "cad/kernel/kovexcore/sketch/egri.h"
#include "cad/kovexdxf/kovexdxf.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::kovexdxf {
namespace {

using namespace kovexcore;
using std::numbers::pi;

// Both names are used twice in yaz, once to declare the layer and once to place an entity on it,
// so the shared constant keeps the two in step.
constexpr const char* KESIM = "KESIM";
constexpr const char* YAPI = "YAPI";

/// A DXF arc always runs counter-clockwise, so one drawn the other way starts at its end.
dxffile::Arc yay(const EskizSekli& sekil) {
  // The circle comes from all three points, but a DXF arc stores no middle point. m therefore
  // serves a second time below, to choose which of the two arcs between a and b is meant.
  const Cember cember = yay_merkez(sekil.a, sekil.b, sekil.m);
  double bas = (sekil.a - cember.merkez).angle();
  double son = (sekil.b - cember.merkez).angle();
  const double orta = (sekil.m - cember.merkez).angle();
  // Both angles are measured counter-clockwise from bas. With a at 0°, b at 90° and m at 45°, 45
  // is below 90 and the order stays; with m at 225° the ends swap, and the arc runs from 90°
  // through 225° to 0°.
  if (num::mod(orta - bas, 2 * pi) > num::mod(son - bas, 2 * pi)) std::swap(bas, son);
  return {cember.merkez, cember.yaricap, num::degrees(bas), num::degrees(son)};
}

dxffile::Ellipse elips(const EskizSekli& sekil) {
  // DXF takes the longer axis as a vector and the shorter as a ratio of at most 1. For rx = 2, ry
  // = 5 and aci = 0 the major axis is 5 long at a quarter turn, and the ratio is 0.4.
  const bool dik = sekil.ry > sekil.rx;
  const double buyuk = dik ? sekil.ry : sekil.rx;
  const double kucuk = dik ? sekil.rx : sekil.ry;
  return {.center = sekil.c,
          .major_axis = Vec2::polar(buyuk, dik ? sekil.aci + pi / 2 : sekil.aci),
          .ratio = kucuk / buyuk,
          .end_param = 2 * pi};
}

std::optional<dxffile::Shape> spline(const EskizSekli& sekil) {
  const std::vector<Bezier> parcalar = spline_bezier(sekil.nok);
  if (parcalar.empty()) return std::nullopt;
  return dxffile::bezier_chain(parcalar);
}

std::optional<dxffile::Shape> dxf_sekli(const EskizSekli& sekil) {
  switch (sekil.t) {
    case SekilTuru::cizgi:
      return dxffile::Line{sekil.a, sekil.b};
    case SekilTuru::dikdortgen:
      // a and b are opposite corners: (0,0) and (4,3) give (0,0), (4,0), (4,3), (0,3). The closed
      // flag draws the last edge, so the first corner is not repeated.
      return dxffile::Polyline{.vertices = {{sekil.a}, {{sekil.b.x, sekil.a.y}}, {sekil.b}, {{sekil.a.x, sekil.b.y}}},
                               .closed = true};
    case SekilTuru::daire:
      return dxffile::Circle{sekil.c, sekil.r};
    case SekilTuru::yay:
      return yay(sekil);
    case SekilTuru::elips:
      return elips(sekil);
    case SekilTuru::spline:
      return spline(sekil);
    case SekilTuru::nokta:
      return dxffile::Point{sekil.p};
    case SekilTuru::xline:
      return dxffile::XLine{sekil.p, Vec2::polar(1, sekil.aci)};
    case SekilTuru::bilinmeyen:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::size_t yaz(const fs::path& yol, std::span<const EskizSekli> sekiller) {
  dxffile::Document belge;
  belge.layers = {{.name = KESIM, .color = 7}, {.name = YAPI, .color = 8, .linetype = "CENTER"}};
  for (const EskizSekli& sekil : sekiller) {
    // Infinite lines and points go to the construction layer even when the shape is not marked as
    // construction, so they stay apart from the outlines on KESIM.
    const bool yapi = sekil.yapi || sekil.t == SekilTuru::xline || sekil.t == SekilTuru::nokta;
    // A shape that dxf_sekli answers with nullopt is passed over without an error and is missing
    // from the returned count.
    if (auto cizilen = dxf_sekli(sekil)) belge.add(std::move(*cizilen), yapi ? YAPI : KESIM);
  }
  // The whole text exists before the disk is touched, so a failure while serializing leaves an
  // earlier file as it was.
  const std::string metin = dxffile::serialize(belge);
  os::make_dirs(yol.parent_path());
  os::write_atomic(yol, metin);
  return belge.entities.size();
}

}  // namespace morvel::kovexdxf
