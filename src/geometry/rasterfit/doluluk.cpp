// Finds and takes free places on a sheet, run by run.
#include "geometry/rasterfit/doluluk.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <tuple>

#include "base/order.h"

namespace morvel::rasterfit {
namespace {

constexpr int kYerYok = std::numeric_limits<int>::max();

/// The smallest shift from `kayma` on that puts the run within a free one.
int ilk_uyan_kayma(const std::vector<Aralik>& boslar, Aralik serit, int kayma) {
  for (const Aralik bos : boslar) {
    const int aday = std::max(kayma, bos.bas - serit.bas);
    if (aday + serit.son <= bos.son) return aday;
  }
  return kYerYok;
}

}  // namespace

Maske::Maske(const Izgara& izgara) : satir(izgara.satir()), sutun(izgara.sutun()) {
  for (int no = 0; no < satir; ++no) {
    for (const Aralik aralik : izgara.araliklar(no)) seritler.push_back({no, aralik});
  }
  // Neighbouring rows meet the same obstacles, so the rows are probed coarse to fine: every 64th, every 32nd and so on.
  // Ahead of them goes the longest run, which alone rules out most rows of a well-filled sheet.
  order::sort_descending(seritler, [](const Serit& serit) {
    return std::tuple(std::countr_zero(static_cast<unsigned>(serit.satir)), serit.aralik.boy());
  });
  const auto en_uzun = std::ranges::max_element(seritler, {}, [](const Serit& serit) { return serit.aralik.boy(); });
  if (en_uzun != seritler.end()) std::rotate(seritler.begin(), en_uzun, en_uzun + 1);
}

Doluluk::Doluluk(double satir, double sutun, double kenar) {
  boyut_denetle(satir, sutun);
  sutun_ = static_cast<int>(sutun);
  bos_.resize(static_cast<std::size_t>(satir));
  if (!(2 * kenar < std::min(satir, sutun))) return;
  const int bant = static_cast<int>(kenar);
  std::fill(bos_.begin() + bant, bos_.end() - bant, std::vector{Aralik{bant, sutun_ - bant}});
}

std::optional<int> Doluluk::serbest_sutun(const Maske& maske, int satir) const {
  int sutun = 0;
  for (auto serit = maske.seritler.begin(); serit != maske.seritler.end();) {
    const int uyan = ilk_uyan_kayma(bos_[satir + serit->satir], serit->aralik, sutun);
    if (uyan > sutun_ - maske.sutun) return std::nullopt;
    // After a move to the right, the runs that had fitted must fit anew.
    serit = uyan == sutun || serit == maske.seritler.begin() ? serit + 1 : maske.seritler.begin();
    sutun = uyan;
  }
  return sutun;
}

std::optional<Konum> Doluluk::serbest_konum(const Maske& maske, int ilk_satir, int son_satir) const {
  son_satir = std::min(son_satir, satir() - maske.satir);
  for (int no = ilk_satir; no <= son_satir; ++no) {
    if (const auto sutun = serbest_sutun(maske, no)) return Konum{no, *sutun};
  }
  return std::nullopt;
}

void Doluluk::doldur(const Maske& maske, Konum konum) {
  for (const Maske::Serit& serit : maske.seritler) {
    const Aralik alinan{konum.sutun + serit.aralik.bas, konum.sutun + serit.aralik.son};
    std::vector<Aralik>& boslar = bos_[konum.satir + serit.satir];
    auto bos = std::ranges::lower_bound(boslar, alinan.son, {}, &Aralik::son);
    const Aralik sol{bos->bas, alinan.bas};
    bos->bas = alinan.son;
    if (bos->boy() == 0) bos = boslar.erase(bos);
    if (sol.boy() > 0) boslar.insert(bos, sol);
  }
}

}  // namespace morvel::rasterfit
