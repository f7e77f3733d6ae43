// The outer polygon of a contour DXF, ring chaining and the convex hull.
#include "geometry/rasterfit/cokgen.h"

#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "base/point_grid.h"
#include "geometry/partsvg/kontur.h"

namespace morvel::rasterfit {
namespace {

// Chords lie inside the curve and take from the gap to the next part, so they are fine and never thinned.
constexpr double kHassasiyetMm = 0.1;
// An outline spans at least this share of the drawing's width and height.
constexpr double kKapsamaOrani = 0.98;

/// The pieces that no chain has taken yet, found by their ends. Piece i has the ends 2i and 2i + 1.
class SerbestParcalar {
 public:
  SerbestParcalar(std::span<const Points2> parcalar, double tol)
      : parcalar_(parcalar), tol_(tol), uclar_(tol > 0 ? tol : 1), alindi_(parcalar.size()) {
    for (std::size_t parca = 0; parca < parcalar.size(); ++parca) {
      const bool bos = parcalar[parca].empty();
      uclar_.add(bos ? Vec2{} : parcalar[parca].front());
      uclar_.add(bos ? Vec2{} : parcalar[parca].back());
      if (bos) al(parca);
    }
  }

  /// False when the piece was already taken.
  bool al(std::size_t parca) {
    if (alindi_[parca]) return false;
    alindi_[parca] = true;
    uclar_.remove(2 * parca);
    uclar_.remove(2 * parca + 1);
    return true;
  }

  /// Appends the first piece that meets the chain's tail; false when none does.
  bool uzat(Points2& zincir) {
    for (const std::size_t uc : uclar_.within(zincir.back(), tol_)) {
      if (uclar_[uc].distance(zincir.back()) >= tol_) continue;
      const Points2& parca = parcalar_[uc / 2];
      if (uc % 2 == 0) {
        zincir.insert(zincir.end(), parca.begin() + 1, parca.end());
      } else {
        zincir.insert(zincir.end(), parca.rbegin() + 1, parca.rend());
      }
      return al(uc / 2);
    }
    return false;
  }

 private:
  std::span<const Points2> parcalar_;
  double tol_;
  PointGrid<Vec2> uclar_;
  std::vector<bool> alindi_;
};

}  // namespace

std::vector<Points2> zincirle(std::span<const Points2> parcalar, double tol) {
  SerbestParcalar serbest(parcalar, tol);
  std::vector<Points2> halkalar;
  for (std::size_t ilk = 0; ilk < parcalar.size(); ++ilk) {
    if (!serbest.al(ilk)) continue;
    Points2 zincir = parcalar[ilk];
    do {
      if (zincir.size() > 3 && zincir.front().distance(zincir.back()) < tol) {
        zincir.pop_back();
        halkalar.push_back(std::move(zincir));
        break;
      }
    } while (serbest.uzat(zincir));
  }
  return halkalar;
}

Points2 dis_bukey_zarf(std::span<const Vec2> noktalar) {
  Points2 yuvarlanmis;
  for (const Vec2 nokta : noktalar) yuvarlanmis.push_back({num::round(nokta.x, 2), num::round(nokta.y, 2)});
  return geom::convex_hull(yuvarlanmis);
}

std::optional<DisCokgen> dis_cokgen_bilgi(const std::filesystem::path& dxf_yolu) {
  const auto konturlar = partsvg::dxf_konturlari(dxf_yolu, kHassasiyetMm);
  if (konturlar->empty()) return std::nullopt;
  const Vec2 gereken = partsvg::bbox(*konturlar).size() * kKapsamaOrani;
  const auto kapsar = [&](const Points2& cokgen) {
    const Box2 kutu = Box2::of(cokgen);
    return kutu.width() >= gereken.x && kutu.height() >= gereken.y;
  };
  const auto alan = [](const Points2& cokgen) { return geom::area(cokgen); };

  const auto kapalilar = partsvg::kapali_cokgenler(*konturlar);
  if (const Points2* en_buyuk = order::first_max(kapalilar, alan); en_buyuk && kapsar(*en_buyuk)) {
    return DisCokgen{*en_buyuk};
  }
  auto halkalar = zincirle(partsvg::acik_parcalar(*konturlar));
  std::erase_if(halkalar, std::not_fn(kapsar));
  if (const Points2* en_buyuk = order::first_max(halkalar, alan)) return DisCokgen{*en_buyuk};

  Points2 tum;
  for (const auto& kontur : *konturlar) tum.insert(tum.end(), kontur.noktalar.begin(), kontur.noktalar.end());
  return DisCokgen{dis_bukey_zarf(tum), true};
}

std::optional<Points2> dis_cokgen(const std::filesystem::path& dxf_yolu) {
  auto bilgi = dis_cokgen_bilgi(dxf_yolu);
  if (!bilgi) return std::nullopt;
  return std::move(bilgi->cokgen);
}

}  // namespace morvel::rasterfit
