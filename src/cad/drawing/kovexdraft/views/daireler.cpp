// Arcs are gathered by their rounded circle, and equal circles are found through a grid.
#include "cad/drawing/kovexdraft/views/daireler.h"

#include <algorithm>
#include <numbers>

#include "base/number.h"
#include "base/ordered_map.h"
#include "base/point_grid.h"

namespace morvel::kovexdraft {
namespace {

/// Arcs that lack no more than this of a whole turn are a circle.
constexpr double TUR_TOLERANSI_RAD = 0.001;
constexpr double AYNI_DAIRE_MM = 0.001;
/// Wider, since an arc's centre has been rounded to this.
constexpr double AYNI_YAY_MM = 0.01;

struct DaireOzeti {
  std::size_t operator()(const Daire& daire) const { return hash_of(daire.c, daire.r); }
};

/// For each circle that carries arcs, the sum of their sweeps.
OrderedMap<Daire, double, DaireOzeti> yay_toplamlari(std::span<const GorunusParcasi> parcalar) {
  OrderedMap<Daire, double, DaireOzeti> toplamlar;
  for (const GorunusParcasi& parca : parcalar) {
    if (!parca.aci) continue;
    toplamlar[{{num::round(parca.c.x, 2), num::round(parca.c.y, 2)}, num::round(parca.r, 3)}] += *parca.aci;
  }
  return toplamlar;
}

/// Circles, of which two are the same when both centre and radius differ by less than the tolerance.
class DaireKumesi {
 public:
  explicit DaireKumesi(double tolerans) : tolerans_(tolerans), merkezler_(tolerans) {}

  void ekle(const Daire& daire) {
    merkezler_.add(daire.c);
    daireler_.push_back(daire);
  }

  bool icerir(const Daire& daire) const {
    return std::ranges::any_of(merkezler_.within(daire.c, tolerans_), [&](std::size_t i) {
      return daireler_[i].c.distance(daire.c) < tolerans_ && std::abs(daireler_[i].r - daire.r) < tolerans_;
    });
  }

  const std::vector<Daire>& daireler() const { return daireler_; }

 private:
  double tolerans_;
  PointGrid<Vec2> merkezler_;
  std::vector<Daire> daireler_;
};

}  // namespace

std::vector<Daire> tam_daireler(std::span<const GorunusParcasi> parcalar) {
  DaireKumesi tamlar(AYNI_DAIRE_MM);
  const auto yeniyse_ekle = [&](const Daire& daire) {
    if (!tamlar.icerir(daire)) tamlar.ekle(daire);
  };
  for (const GorunusParcasi& parca : parcalar) {
    if (parca.t == ParcaTuru::daire) yeniyse_ekle({parca.c, parca.r});
  }
  for (const auto& [daire, toplam] : yay_toplamlari(parcalar)) {
    if (toplam >= 2 * std::numbers::pi - TUR_TOLERANSI_RAD) yeniyse_ekle(daire);
  }
  return tamlar.daireler();
}

std::vector<Daire> eksik_daireler(std::span<const GorunusParcasi> parcalar, std::span<const Daire> tamlar) {
  DaireKumesi bilinenler(AYNI_YAY_MM);
  for (const Daire& daire : tamlar) bilinenler.ekle(daire);
  std::vector<Daire> eksikler;
  for (const auto& [daire, toplam] : yay_toplamlari(parcalar)) {
    if (!bilinenler.icerir(daire)) eksikler.push_back(daire);
  }
  return eksikler;
}

}  // namespace morvel::kovexdraft
