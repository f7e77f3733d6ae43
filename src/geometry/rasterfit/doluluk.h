// The search for a free place on a sheet's grid. Internal to this library.
//
// Neither side is kept as cells. A sheet row is its few free runs and a part its covered runs, so a position is free
// when every run of the part lies within a free run, and a run that does not tells how far right to look next.
#pragma once

#include <compare>
#include <optional>
#include <vector>

#include "geometry/rasterfit/izgara.h"

namespace morvel::rasterfit {

/// Where cell (0, 0) of a part lies. The lower, then the further left, is the smaller.
struct Konum {
  int satir = 0;
  int sutun = 0;

  auto operator<=>(const Konum&) const = default;
};

/// A part's cells as runs, those most likely to hit something first.
struct Maske {
  struct Serit {
    int satir = 0;
    Aralik aralik;
  };

  explicit Maske(const Izgara& izgara);

  int satir = 0;
  int sutun = 0;
  std::vector<Serit> seritler;
};

/// The cells of a sheet that are still free.
class Doluluk {
 public:
  /// Free but for a band of `kenar` cells along each edge. Throws as `boyut_denetle` does.
  Doluluk(double satir, double sutun, double kenar);

  int satir() const { return static_cast<int>(bos_.size()); }
  int sutun() const { return sutun_; }

  /// The lowest, then leftmost, position in the rows from `ilk_satir` to `son_satir` at which the mask lies on the
  /// sheet and covers only free cells.
  std::optional<Konum> serbest_konum(const Maske& maske, int ilk_satir, int son_satir) const;
  /// Takes the cells of a mask at a position that `serbest_konum` gave.
  void doldur(const Maske& maske, Konum konum);

 private:
  std::optional<int> serbest_sutun(const Maske& maske, int satir) const;

  int sutun_ = 0;
  std::vector<std::vector<Aralik>> bos_;  ///< For each row, left to right.
};

}  // namespace morvel::rasterfit
