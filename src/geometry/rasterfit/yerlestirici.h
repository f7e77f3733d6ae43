// Places parts on a sheet by their true outline, so that they reach into each other's recesses. Holes count as filled.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/vec.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::rasterfit {

/// A part to place. Without an outline it is its box.
struct SekilParca {
  KutuParca kutu;
  std::shared_ptr<const Points2> poli = {};
};

/// Pieces in the order in which they are tried. A part that is needed three times occurs three times.
using Parcalar = std::vector<const SekilParca*>;

struct YerlesimAyari {
  double kenar = 0;   ///< The margin of the sheet, in mm.
  double bosluk = 0;  ///< Each part is grown by half of it, rounded up to whole cells.
  double hucre = 5;   ///< The grid pitch, in mm.
  bool dondurme = true;
  std::optional<double> bitis = {};  ///< On the monotonic clock. No piece is begun after it.
};

/// Fills one sheet after another, and rasterises each outline only once for all of them.
class Yerlestirici {
 public:
  /// Throws IzgaraHatasi unless the pitch is positive and the lengths are finite.
  explicit Yerlestirici(const YerlesimAyari& ayar);
  ~Yerlestirici();

  /// Puts each piece on the lowest, then leftmost, free position of the empty sheet, turned only where that is better,
  /// and gives back those that found none or were not tried in time.
  /// Throws IzgaraHatasi for a sheet too large for the grid and for an outline that is not finite.
  Parcalar levhaya_yerlestir(Levha& levha, std::span<const SekilParca* const> parcalar);

  /// Whether there is a deadline and it has passed.
  bool sure_doldu() const;

 private:
  class Kaliplar;

  YerlesimAyari ayar_;
  double pay_hucresi_;  ///< What each part is grown by.
  std::unique_ptr<Kaliplar> kaliplar_;
};

}  // namespace morvel::rasterfit
