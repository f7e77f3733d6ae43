// Extends or shortens bend lines so that they run from one side of the outline to the other.
#include <algorithm>
#include <cmath>

#include "geometry/bukum/bukum.h"
#include "geometry/partsvg/kontur.h"

namespace morvel::bukum {
namespace {

constexpr double kEnKisaCizgiMm = 1e-6;
constexpr double kParalel = 1e-9;
constexpr double kKenarUcuPayi = 1e-9;  // Of an edge's length, so that a crossing at a vertex is never missed.

/// Where the infinite line through the bend line crosses contour edges: 0 is its start and 1 its end.
std::vector<double> kesisimler(const BukumCizgisi& cizgi, std::span<const partsvg::Kontur> konturlar) {
  const Vec2 yon = cizgi.son() - cizgi.bas();
  std::vector<double> yerler;
  for (const partsvg::Kontur& kontur : konturlar) {
    const Points2& noktalar = kontur.noktalar;
    for (std::size_t i = 0; i + (kontur.kapali ? 0 : 1) < noktalar.size(); ++i) {
      const Vec2 kenar = noktalar[(i + 1) % noktalar.size()] - noktalar[i];
      const double payda = yon.cross(kenar);
      if (std::abs(payda) < kParalel) continue;
      const Vec2 fark = noktalar[i] - cizgi.bas();
      const double kenarda = fark.cross(yon) / payda;
      if (kenarda >= -kKenarUcuPayi && kenarda <= 1 + kKenarUcuPayi) yerler.push_back(fark.cross(kenar) / payda);
    }
  }
  return yerler;
}

void uzat(BukumCizgisi& cizgi, std::span<const partsvg::Kontur> konturlar) {
  if (cizgi.uzunluk() < kEnKisaCizgiMm) return;
  const auto yerler = kesisimler(cizgi, konturlar);
  if (yerler.size() < 2) return;
  const auto [ilk, son] = std::ranges::minmax(yerler);
  if (ilk > 0.5 || son < 0.5) return;  // Its middle is not over the part.
  const Vec2 yon = cizgi.son() - cizgi.bas();
  const Vec2 yeni_bas = cizgi.bas() + yon * ilk;
  const Vec2 yeni_son = cizgi.bas() + yon * son;
  std::tie(cizgi.x1, cizgi.y1, cizgi.x2, cizgi.y2) = std::tuple{yeni_bas.x, yeni_bas.y, yeni_son.x, yeni_son.y};
}

}  // namespace

void cizgileri_uzat(std::span<BukumCizgisi> cizgiler, const std::optional<std::filesystem::path>& dxf_dosyasi) {
  if (cizgiler.empty() || !dxf_dosyasi) return;
  const auto konturlar = partsvg::dxf_konturlari(*dxf_dosyasi);
  for (BukumCizgisi& cizgi : cizgiler) uzat(cizgi, *konturlar);
}

}  // namespace morvel::bukum
