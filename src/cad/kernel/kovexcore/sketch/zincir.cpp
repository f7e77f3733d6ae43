// The pieces form a plane graph whose vertices are their merged ends. Every piece gives two half-edges, 2k as drawn and
// 2k + 1 reversed. A walk that always takes the sharpest left turn keeps one face on its left: a bounded face is traced
// counter-clockwise, and the outside of a connected group clockwise.
#include "cad/kernel/kovexcore/sketch/zincir.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

#include "base/geometry.h"
#include "base/point_grid.h"
#include "cad/kernel/kovexcore/sketch/egri.h"

namespace morvel::kovexcore {
namespace {

/// Within this distance, in mm, the inner points of two curves with the same ends make them one curve.
constexpr double AYNI_EGRI_TOLERANSI = 0.001;
/// A spline's first control leg gives no direction when it is shorter than this, in mm.
constexpr double EN_KISA_KOL = 1e-12;
/// Steps of the sampling whose first step tells which way an arc turns.
constexpr int YAY_YONU_ADIMI = 64;

bool ayni_parca(const EskizSekli& p, const EskizSekli& q) {
  const auto ayni_nokta = [](Vec2 a, Vec2 b) { return yakin(a, b, AYNI_EGRI_TOLERANSI); };
  if (p.t != q.t || (p.t == SekilTuru::yay && !ayni_nokta(p.m, q.m))) return false;
  const bool ayni_yonde = yakin(p.a, q.a) && yakin(p.b, q.b) && std::ranges::equal(p.nok, q.nok, ayni_nokta);
  return ayni_yonde ||
         (yakin(p.a, q.b) && yakin(p.b, q.a) && std::ranges::equal(p.nok, std::views::reverse(q.nok), ayni_nokta));
}

EskizSekilleri tekil_parcalar(std::span<const EskizSekli> parcalar) {
  EskizSekilleri tekiller;
  PointGrid<Vec2> baslar(UC_TOLERANSI);
  for (const EskizSekli& parca : parcalar) {
    const auto ikizi_baslar = [&](Vec2 uc) {
      return std::ranges::any_of(baslar.within_box(uc, UC_TOLERANSI),
                                 [&](std::size_t sira) { return ayni_parca(tekiller[sira], parca); });
    };
    if (ikizi_baslar(parca.a) || ikizi_baslar(parca.b)) continue;
    baslar.add(parca.a);
    tekiller.push_back(parca);
  }
  return tekiller;
}

/// The angle under which a piece leaves its start.
double cikis_yonu(const EskizSekli& parca) {
  if (parca.t == SekilTuru::cizgi) return (parca.b - parca.a).angle();
  if (parca.t == SekilTuru::spline) {
    const Bezier ilk = spline_bezier(parca.nok).at(0);
    const Vec2 kol = ilk[1] - ilk[0];
    return (std::abs(kol.x) + std::abs(kol.y) < EN_KISA_KOL ? ilk[3] - ilk[0] : kol).angle();
  }
  const Vec2 teget = (parca.a - yay_merkez(parca.a, parca.b, parca.m).merkez).perpendicular();
  const Points2 noktalar = yay_ornekle(parca.a, parca.b, parca.m, YAY_YONU_ADIMI);
  return (teget.dot(noktalar[1] - noktalar[0]) > 0 ? teget : -teget).angle();
}

/// A piece's points without its end, where the next piece starts.
Points2 parca_ornekle(const EskizSekli& parca) {
  if (parca.t == SekilTuru::cizgi) return {parca.a};
  if (parca.t == SekilTuru::spline) return spline_ornekle(parca.nok);
  Points2 noktalar = yay_ornekle(parca.a, parca.b, parca.m);
  noktalar.pop_back();
  return noktalar;
}

class Cizge {
 public:
  explicit Cizge(EskizSekilleri parcalar) : parcalar_(std::move(parcalar)) {
    koseleri_bul();
    cikmazlari_buda();
    donusleri_sirala();
  }

  /// Every face, the outsides included, in the order of their first half-edges.
  std::vector<CevrimKaydi> yuzleri_dolas() const {
    std::vector<CevrimKaydi> yuzler;
    std::vector<bool> gorulen(kose_.size());
    for (std::size_t bas = 0; bas < kose_.size(); ++bas) {
      if (!canli_[bas / 2] || gorulen[bas]) continue;
      CevrimKaydi& yuz = yuzler.emplace_back();
      for (std::size_t yarim = bas; !gorulen[yarim]; yarim = sonraki_[yarim]) {
        gorulen[yarim] = true;
        yuz.parcalar.push_back(yonlu_parca(yarim));
        std::ranges::copy(parca_ornekle(yuz.parcalar.back()), std::back_inserter(yuz.pol));
      }
    }
    return yuzler;
  }

 private:
  static std::size_t ikiz(std::size_t yarim) { return yarim ^ 1; }

  EskizSekli yonlu_parca(std::size_t yarim) const {
    return yarim % 2 == 0 ? parcalar_[yarim / 2] : ters(parcalar_[yarim / 2]);
  }

  /// An end joins the earliest vertex whose first point it meets. A piece with both ends on one vertex takes no part.
  void koseleri_bul() {
    PointGrid<Vec2> koseler(UC_TOLERANSI);
    const auto kose = [&](Vec2 uc) {
      const std::vector<std::size_t> yakinlar = koseler.within_box(uc, UC_TOLERANSI);
      return yakinlar.empty() ? koseler.add(uc) : yakinlar.front();
    };
    for (const EskizSekli& parca : parcalar_) {
      const std::size_t bas = kose(parca.a);
      const std::size_t son = kose(parca.b);
      kose_.insert(kose_.end(), {bas, son});
      canli_.push_back(bas != son);
    }
    cikislar_.resize(koseler.size());
    for (std::size_t yarim = 0; yarim < kose_.size(); ++yarim) {
      if (canli_[yarim / 2]) cikislar_[kose_[yarim]].push_back(yarim);
    }
  }

  /// Follows each dead end back until it reaches a vertex that other pieces still pass through.
  void cikmazlari_buda() {
    for (std::size_t uc = 0; uc < cikislar_.size(); ++uc) {
      for (std::size_t kose = uc; cikislar_[kose].size() == 1;) {
        const std::size_t yarim = cikislar_[kose].front();
        canli_[yarim / 2] = false;
        cikislar_[kose].clear();
        kose = kose_[ikiz(yarim)];
        std::erase(cikislar_[kose], ikiz(yarim));
      }
    }
  }

  /// A walk leaves a vertex along the first piece clockwise from the one it arrived by.
  void donusleri_sirala() {
    std::vector<double> acilar(kose_.size());
    sonraki_.resize(kose_.size());
    for (std::vector<std::size_t>& sira : cikislar_) {
      for (const std::size_t yarim : sira) acilar[yarim] = cikis_yonu(yonlu_parca(yarim));
      std::ranges::stable_sort(sira, {}, [&](std::size_t yarim) { return acilar[yarim]; });
      for (std::size_t i = 0; i < sira.size(); ++i) sonraki_[ikiz(sira[i])] = sira[(i > 0 ? i : sira.size()) - 1];
    }
  }

  EskizSekilleri parcalar_;
  std::vector<bool> canli_;                         ///< By piece: whether it takes part.
  std::vector<std::size_t> kose_;                   ///< By half-edge: the vertex it leaves.
  std::vector<std::size_t> sonraki_;                ///< By half-edge: the next one of its face.
  std::vector<std::vector<std::size_t>> cikislar_;  ///< By vertex: the half-edges that leave it.
};

}  // namespace

std::vector<CevrimKaydi> zincir_cevrimleri(std::span<const EskizSekli> acik) {
  std::vector<CevrimKaydi> yuzler = Cizge(tekil_parcalar(acik)).yuzleri_dolas();
  std::erase_if(yuzler, [](const CevrimKaydi& yuz) { return !(geom::signed_area(yuz.pol) > TOL); });
  return yuzler;
}

}  // namespace morvel::kovexcore
