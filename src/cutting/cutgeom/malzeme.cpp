// Exact tests against a part's material, and its shrunken grid.
#include "cutting/cutgeom/malzeme.h"

#include <algorithm>
#include <cmath>

#include "base/geometry.h"
#include "base/number.h"

namespace morvel::cutgeom {
namespace {

using rasterfit::Aralik;
using rasterfit::Izgara;

// Gives a rectangle shorter than this still five positions along each side.
constexpr int kAsgariOrnekAdimi = 4;

// Samples all four sides at steps set by the longer one. A box of 10.5 by 3 gets 10 steps, so 11
// positions per side, 1.05 apart on the long sides and 0.3 on the short ones.
bool kenarlari_malzemede(const Box2& kutu, std::span<const Vec2> dis, std::span<const Points2> delikler) {
  const int adim_sayisi = std::max(num::trunc_int(std::max(kutu.width(), kutu.height())), kAsgariOrnekAdimi);
  for (int adim = 0; adim <= adim_sayisi; ++adim) {
    const auto [x, y] = kutu.min + kutu.size() * (static_cast<double>(adim) / adim_sayisi);
    for (const Vec2 ornek : {Vec2{x, kutu.min.y}, Vec2{x, kutu.max.y}, Vec2{kutu.min.x, y}, Vec2{kutu.max.x, y}}) {
      if (!nokta_malzemede(ornek, dis, delikler)) return false;
    }
  }
  return true;
}

/// Keeps the cells that have `hucre` covered cells on every side, diagonals included.
Izgara daralt(const Izgara& maske, int hucre) {
  Izgara dar(maske.satir(), maske.sutun());
  // Rows closer than hucre to the top or bottom stay empty. If the grid has no more than twice
  // hucre rows, nothing is painted at all.
  for (int satir = hucre; satir < maske.satir() - hucre; ++satir) dar.boya(satir, {0, maske.sutun()});
  for (int satir = 0; satir < maske.satir(); ++satir) {
    const auto cevresini_sil = [&](Aralik bosluk) {
      // Near the borders this names rows and columns outside the grid, so boya has to accept them.
      for (int dy = -hucre; dy <= hucre; ++dy) dar.boya(satir + dy, {bosluk.bas - hucre, bosluk.son + hucre}, false);
    };
    // Walks the gaps between covered runs and clears each one widened by hucre. With hucre 1, ten
    // columns and one run {2, 7}, the gaps {0, 2} and {7, 10} clear up to 3 and from 6, leaving
    // columns 3 to 5. A run starting at column 0 still yields the gap {0, 0}, whose widening
    // clears the first hucre columns.
    int bosluk_basi = 0;
    for (const Aralik dolu : maske.araliklar(satir)) {
      cevresini_sil({bosluk_basi, dolu.bas});
      bosluk_basi = dolu.son;
    }
    cevresini_sil({bosluk_basi, maske.sutun()});
  }
  return dar;
}

}  // namespace

bool nokta_malzemede(Vec2 nokta, std::span<const Vec2> dis, std::span<const Points2> delikler) {
  return geom::inside(nokta, dis) &&
         std::ranges::none_of(delikler, [&](const Points2& delik) { return geom::inside(nokta, delik); });
}

bool dikdortgen_malzemede(const Box2& dikdortgen, std::span<const Vec2> dis, std::span<const Points2> delikler) {
  // A small hole or a narrow notch can slip between the samples, but then it has a vertex in the rectangle.
  const auto delik_giriyor = [&](const Points2& delik) {
    return std::ranges::any_of(delik, [&](Vec2 kose) { return dikdortgen.contains(kose); });
  };
  const auto tam_icinde = [&](Vec2 kose) {
    const auto& [min, max] = dikdortgen;
    // Strict comparisons let an outline corner lie on the rectangle's edge.
    return min.x < kose.x && kose.x < max.x && min.y < kose.y && kose.y < max.y;
  };
  // A rectangle lying wholly within a hole contains none of its vertices; the edge samples refuse
  // it.
  return std::ranges::none_of(delikler, delik_giriyor) && std::ranges::none_of(dis, tam_icinde) &&
         kenarlari_malzemede(dikdortgen, dis, delikler);
}

rasterfit::Raster malzeme_maskesi(std::span<const Vec2> dis, std::span<const Points2> delikler, double cozunurluk,
                                  double pay_mm) {
  const Box2 kutu = Box2::of(dis);
  // The two extra cells leave a margin around the outline, matching the origin that is moved out
  // by one cell below.
  const double satir = std::ceil(kutu.height() / cozunurluk) + 2;
  const double sutun = std::ceil(kutu.width() / cozunurluk) + 2;
  rasterfit::Raster raster{Izgara(satir, sutun), kutu.grown(cozunurluk).min, cozunurluk};
  // The outline is filled before the holes are cleared; the other way round, it would cover them
  // again.
  cokgen_boya(raster, dis, true);
  for (const Points2& delik : delikler) {
    if (delik.size() >= 3) cokgen_boya(raster, delik, false);
  }
  // Rounds up to whole cells, at least one: 2.5 mm at a resolution of 2 takes 2 cells. The cap at
  // the row count already empties the mask, and keeps a huge margin within int for the cast.
  const double pay = std::min(std::max(1.0, std::ceil(pay_mm / cozunurluk)), satir);
  raster.maske = daralt(raster.maske, static_cast<int>(pay));
  return raster;
}

}  // namespace morvel::cutgeom
