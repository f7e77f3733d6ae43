// Places and dimensions the section of a bent part.
#include "cutting/cutsheet/gorunus.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "cutting/cutsheet/kesit.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::cutsheet {
namespace {

using dxffile::Document;
using dxffile::Transform;
namespace katman = cutdoc::katman;

// A shorter line gives no dependable direction to compare with the others.
constexpr double kEnKisaCizgiMm = 1e-6;
// Sine of the largest slant still taken as parallel, about 1.1 degrees.
constexpr double kParalellikSinusu = 0.02;
constexpr double kAyniBukumMm = 0.5;  // Lines nearer than this mark one bend.
constexpr double kOlcuUzakligiMm = 70;
// Room right of the view for the upright dimension, whose line stands 70 mm out, and its text.
constexpr double kSagPayMm = 140;

// The text is a tenth of the view's longer side, within limits.
constexpr double kKenarYaziOrani = 10;
constexpr double kEnKucukYaziMm = 10;
constexpr double kEnBuyukYaziMm = 30;

// In text heights.
constexpr double kOkBoyu = 0.6;
constexpr double kUzatmaTasmasi = 0.3;
constexpr double kNotUzakligi = 0.8;

constexpr std::size_t kEksenX = 0;
constexpr std::size_t kEksenY = 1;

/// The axis across the bends; no value unless they are complete, parallel and along the other axis.
std::optional<std::size_t> kesit_ekseni(std::span<const CizilenBukum> cizgiler) {
  // The functions below read angle and radius without testing them, so a single incomplete bend
  // rules out the whole view.
  const auto eksik = [](const CizilenBukum& bukum) {
    return !bukum.cizgi.aci || !bukum.cizgi.yaricap || bukum.bas.distance(bukum.son) < kEnKisaCizgiMm;
  };
  if (cizgiler.empty() || std::ranges::any_of(cizgiler, eksik)) return std::nullopt;

  const auto yonu = [](const CizilenBukum& bukum) { return (bukum.son - bukum.bas).normalized(); };
  const Vec2 yon = yonu(cizgiler.front());
  // The cross product of unit vectors is the sine between them; its absolute value lets lines
  // drawn in opposite directions count as parallel.
  const auto egik = [&](const CizilenBukum& bukum) { return std::abs(yonu(bukum).cross(yon)) > kParalellikSinusu; };
  const std::size_t eksen = std::abs(yon.x) >= std::abs(yon.y) ? kEksenY : kEksenX;
  // For a unit vector this component is the sine of the slant: a line from (0, 0) to (100, 1)
  // passes with 0.01, one to (100, 3) fails with 0.03.
  if (std::abs(yon[eksen]) > kParalellikSinusu || std::ranges::any_of(cizgiler, egik)) return std::nullopt;
  return eksen;
}

double bukum_payi(const BukumCizgisi& cizgi, double t, std::optional<double> k) {
  if (cizgi.ba.value_or(0) != 0) return *cizgi.ba;
  return num::radians(*cizgi.aci) * (*cizgi.yaricap + k.value_or(sheetgeom::otomatik_k(*cizgi.yaricap, t)) * t);
}

// Needs lines that passed kesit_ekseni. Bends keep the order of the lines and are not sorted by
// position.
std::vector<KesitBukumu> kesit_bukumleri(std::span<const CizilenBukum> cizgiler, std::size_t eksen, double t,
                                         std::optional<double> k) {
  std::vector<KesitBukumu> bukumler;
  for (const auto& [bas, son, cizgi] : cizgiler) {
    // The middle of the line evens out the slight slant that is still allowed.
    const double u = (bas[eksen] + son[eksen]) / 2;
    // One bend may be drawn as several pieces, which would otherwise be folded once each. The
    // first piece supplies the values: after one at 100, a line at 100.3 is skipped.
    if (std::ranges::any_of(bukumler, [&](const KesitBukumu& diger) { return std::abs(u - diger.u) < kAyniBukumMm; }))
      continue;
    // Only "DOWN", in any case, bends downwards; an empty or other direction counts as up.
    bukumler.push_back(
        {u, *cizgi.aci, *cizgi.yaricap, text::upper(cizgi.yon) == "DOWN" ? -1 : 1, bukum_payi(cizgi, t, k)});
  }
  return bukumler;
}

/// Takes a section to the right of its part. Across level bends it is mirrored about the diagonal, so that its longest
/// flat stands beside the same flat of the part; across upright ones it stands on the part's lower edge.
Transform gorunus_yeri(const Box2& kesit, const Box2& parca, std::size_t eksen, double bosluk) {
  const double sol = parca.max.x + bosluk;
  if (eksen == kEksenX) return Transform::translation(Vec2{sol, parca.min.y} - kesit.min);
  // Swaps the axes: section point (u, h) lands at (sol - kesit.min.y + h, u). The Y origin stays 0
  // because u is already the part's own Y coordinate.
  return {.x_axis = {0, 1}, .y_axis = {1, 0}, .origin = {sol - kesit.min.y, 0}};
}

}  // namespace

// Width goes below the box and height to its right, each `uzaklik` away. Arrows and extension
// lines scale with the text.
void olculendir(Document& doc, const Box2& kutu, double uzaklik, double yazi_yuksekligi) {
  const dxffile::DimensionStyle bicim{yazi_yuksekligi, kOkBoyu * yazi_yuksekligi, kUzatmaTasmasi * yazi_yuksekligi};
  const Vec2 sag_alt{kutu.max.x, kutu.min.y};
  doc.add(dxffile::Dimension{kutu.min, sag_alt, kutu.min - Vec2{0, uzaklik}, 0, bicim}, katman::OLCU);
  doc.add(dxffile::Dimension{sag_alt, kutu.max, sag_alt + Vec2{uzaklik, 0}, 90, bicim}, katman::OLCU);
}

// Returns the width taken up beyond the part's right edge, or 0 with the drawing untouched when no
// view can be made.
double yan_gorunus_ciz(Document& doc, std::span<const Vec2> dis, std::span<const CizilenBukum> cizgiler,
                       std::optional<double> t, std::optional<double> k, double bosluk) {
  const auto eksen = kesit_ekseni(cizgiler);
  if (!t || dis.empty() || !eksen) return 0;
  const Box2 parca = Box2::of(dis);
  const auto kesit = yan_kesit(parca.min[*eksen], parca.max[*eksen], kesit_bukumleri(cizgiler, *eksen, *t, k), *t);
  const Points2 noktalar = kesit_noktalari(kesit);
  // Checked before anything is added, since one non-finite point would spoil the box, the
  // placement and the text size. The empty test is needed too, as all_of holds for no points.
  if (kesit.empty() || !std::ranges::all_of(noktalar, &Vec2::finite)) return 0;

  const Box2 kutu = Box2::of(noktalar);
  const Transform yerine = gorunus_yeri(kutu, parca, *eksen, bosluk);
  for (const KesitParcasi& kesit_parcasi : kesit) {
    const auto sekil = std::visit([](const auto& egri) { return dxffile::Shape(egri); }, kesit_parcasi);
    doc.entities.push_back(dxffile::transformed(dxffile::make_entity(sekil, katman::YAN), yerine));
  }

  // Moving and swapping axes both keep lower corners lower, so two corners are enough; a placement
  // that turned the section would need all four.
  const Box2 gorunus{yerine(kutu.min), yerine(kutu.max)};
  // A view 250 mm long gets 25 mm text, one of 60 mm is raised to 10, and one of 400 mm is held at
  // 30.
  const double yazi_yuksekligi =
      std::clamp(std::max(gorunus.width(), gorunus.height()) / kKenarYaziOrani, kEnKucukYaziMm, kEnBuyukYaziMm);
  olculendir(doc, gorunus, kOlcuUzakligiMm, yazi_yuksekligi);
  cutdoc::yazi(doc, fmt::format("t={:g}", *t), yazi_yuksekligi,
               {gorunus.min.x, gorunus.max.y + kNotUzakligi * yazi_yuksekligi}, {.layer = katman::OLCU});
  // With a gap of 50 and a view 30 wide this is 220.
  return bosluk + gorunus.width() + kSagPayMm;
}

}  // namespace morvel::cutsheet
