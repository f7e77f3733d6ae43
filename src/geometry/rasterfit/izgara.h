// Polygons as grids of square cells. Rows run along y and columns along x.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/vec.h"

namespace morvel::rasterfit {

/// What should become a grid is not finite, or far too large for its pitch.
class IzgaraHatasi : public InvalidValue {
 public:
  using InvalidValue::InvalidValue;
  std::string_view kind() const noexcept override { return "IzgaraHatasi"; }
};

/// Enough for a sheet of 2000 × 6000 mm at a pitch of 0.5 mm.
inline constexpr double kAzamiHucre = 50e6;
inline constexpr double kAzamiKenarHucresi = 100e3;

/// Throws IzgaraHatasi unless a grid of that size is allowed. Sizes stay reals until they have passed here.
void boyut_denetle(double satir, double sutun);

/// The columns from `bas` up to but without `son`.
struct Aralik {
  int bas = 0;
  int son = 0;

  int boy() const { return son - bas; }
};

/// A grid of cells that are covered or not.
class Izgara {
 public:
  Izgara() = default;
  /// Throws as `boyut_denetle` does.
  Izgara(double satir, double sutun, bool dolu = false);

  int satir() const { return satir_; }
  int sutun() const { return sutun_; }
  bool dolu(int satir, int sutun) const { return hucreler_[sira(satir, sutun)] != 0; }
  /// The runs of covered cells in one row, left to right.
  std::vector<Aralik> araliklar(int satir) const;

  /// Sets cells of one row; those outside the grid are passed over.
  void boya(int satir, Aralik aralik, bool dolu = true);

  bool operator==(const Izgara&) const = default;

 private:
  std::size_t sira(int satir, int sutun) const { return static_cast<std::size_t>(satir) * sutun_ + sutun; }

  int satir_ = 0;
  int sutun_ = 0;
  std::vector<std::uint8_t> hucreler_;
};

/// A grid laid on the plane.
struct Raster {
  Izgara maske;
  Vec2 kose;         ///< The lower left corner of cell (0, 0).
  double hucre = 0;  ///< The pitch, in mm.
};

/// The columns (x) and rows (y) that a box of that size takes; at least one of each.
Vec2 hucre_sayisi(Vec2 olcu, double hucre);

/// Sets the cells that the polygon covers by the even-odd rule, and those that its edges pass through.
/// Throws IzgaraHatasi for a vertex that is not finite or far off the grid.
void cokgen_boya(Raster& raster, std::span<const Vec2> poli, bool dolu);

/// The polygon on the smallest grid that starts at the corner of its box; never without a covered cell.
/// Throws IzgaraHatasi for an empty, non-finite or far too large polygon and a pitch that is not positive.
Raster cokgen_raster(std::span<const Vec2> poli, double hucre);

/// With each covered cell spread over a disc of radius `hucre` cells, on a grid that is as much larger on every side.
Izgara genislet(const Izgara& maske, int hucre);

}  // namespace morvel::rasterfit
