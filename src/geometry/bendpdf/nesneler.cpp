// Colour tests and clustering. A sweep from left to right compares a box only with those that it has not yet passed.
#include "geometry/bendpdf/nesneler.h"

#include <algorithm>
#include <numeric>

#include "base/error.h"
#include "base/order.h"

namespace morvel::bendpdf {
namespace {

constexpr double SIYAH_SINIRI = 0.05;

/// Disjoint sets of the positions 0 to n - 1.
class Orman {
 public:
  explicit Orman(std::size_t n) : ebeveyn_(n) { std::iota(ebeveyn_.begin(), ebeveyn_.end(), 0); }

  std::size_t bul(std::size_t i) {
    while (ebeveyn_[i] != i) i = ebeveyn_[i] = ebeveyn_[ebeveyn_[i]];
    return i;
  }

  void birlestir(std::size_t a, std::size_t b) { ebeveyn_[bul(a)] = bul(b); }

 private:
  std::vector<std::size_t> ebeveyn_;
};

struct SiraliKutu {
  Box2 kutu;
  std::size_t sira;
};

std::vector<SiraliKutu> soldan_saga(const Kume& nesneler, double tol) {
  std::vector<SiraliKutu> kutular;
  for (const SayfaNesnesi* nesne : nesneler) {
    const Box2 buyuk = kutu(*nesne).grown(tol);
    if (!buyuk.min.finite() || !buyuk.max.finite()) throw InvalidValue("PDF çizgisinin koordinatı geçersiz");
    kutular.push_back({buyuk, kutular.size()});
  }
  order::sort(kutular, [](const SiraliKutu& oge) { return oge.kutu.min.x; });
  return kutular;
}

}  // namespace

bool siyah(const SayfaNesnesi& nesne) {
  const auto renk = std::span(nesne.stroking_color).first(std::min<std::size_t>(nesne.stroking_color.size(), 3));
  return !renk.empty() && std::ranges::all_of(renk, [](double bilesen) { return std::abs(bilesen) < SIYAH_SINIRI; });
}

Box2 kutu(const Kume& nesneler) {
  if (nesneler.empty()) throw InvalidValue("Boş kümenin kutusu yok");
  Box2 sonuc;
  for (const SayfaNesnesi* nesne : nesneler) sonuc.add(kutu(*nesne));
  return sonuc;
}

std::vector<Kume> kumele(const Kume& nesneler, double tol) {
  const std::vector<SiraliKutu> kutular = soldan_saga(nesneler, tol);
  Orman orman(kutular.size());
  for (auto sol = kutular.begin(); sol != kutular.end(); ++sol) {
    for (auto sag = sol + 1; sag != kutular.end() && sag->kutu.min.x <= sol->kutu.max.x; ++sag) {
      if (sol->kutu.intersects(sag->kutu)) orman.birlestir(sag->sira, sol->sira);
    }
  }
  OrderedMap<std::size_t, Kume> kumeler;
  for (std::size_t i = 0; i < nesneler.size(); ++i) kumeler[orman.bul(i)].push_back(nesneler[i]);
  return std::move(kumeler).values();
}

}  // namespace morvel::bendpdf
