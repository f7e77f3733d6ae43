// First-fit decreasing in O(n log n): a tree of maxima finds the first bar with enough left.
#include "analysis/analiz/first_fit.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>

namespace morvel::analiz {
namespace {

/// What is left of each bar, as the leaves of a binary tree in which every node holds the largest value below it.
/// Node 1 is the root, and the children of node i are 2i and 2i + 1.
class Kalanlar {
 public:
  explicit Kalanlar(std::size_t en_cok_cubuk)
      : ilk_yaprak_(std::bit_ceil(en_cok_cubuk)),
        dugumler_(2 * ilk_yaprak_, -std::numeric_limits<double>::infinity()) {}

  std::optional<std::size_t> ilk_yeten(double gereken) const {
    if (!(gereken <= dugumler_[1])) return std::nullopt;
    std::size_t dugum = 1;
    while (dugum < ilk_yaprak_) dugum = gereken <= dugumler_[2 * dugum] ? 2 * dugum : 2 * dugum + 1;
    return dugum - ilk_yaprak_;
  }

  double kalan(std::size_t cubuk) const { return dugumler_[ilk_yaprak_ + cubuk]; }

  void ayarla(std::size_t cubuk, double kalan) {
    std::size_t dugum = ilk_yaprak_ + cubuk;
    dugumler_[dugum] = kalan;
    while (dugum /= 2) dugumler_[dugum] = std::max(dugumler_[2 * dugum], dugumler_[2 * dugum + 1]);
  }

 private:
  std::size_t ilk_yaprak_;
  std::vector<double> dugumler_;
};

}  // namespace

int first_fit(std::vector<double> boylar, double stok, double kerf) {
  std::ranges::stable_sort(boylar, std::greater{});
  Kalanlar kalanlar(boylar.size());
  int cubuk_sayisi = 0;
  for (const double boy : boylar) {
    if (const auto cubuk = kalanlar.ilk_yeten(boy + kerf)) {
      kalanlar.ayarla(*cubuk, kalanlar.kalan(*cubuk) - boy - kerf);
    } else {
      kalanlar.ayarla(cubuk_sayisi++, stok - boy);
    }
  }
  return cubuk_sayisi;
}

}  // namespace morvel::analiz
