// Colour tests and clustering. A sweep from left to right compares a box only with those that it has not yet passed.
#include "geometry/bendpdf/nesneler.h"

#include <algorithm>
#include <numeric>

#include "base/error.h"
#include "base/number.h"
#include "base/order.h"

namespace morvel::bendpdf {
namespace {

constexpr double SIYAH_SINIRI = 0.05;
constexpr double KIRMIZI_EN_AZ = 0.8;
constexpr double KIRMIZIDA_DIGERLERI_EN_COK = 0.35;

constexpr double ILK_ESIK_PT = 0.9;
constexpr double EN_INCE_KONTUR_PT = 0.4;
constexpr double ESIK_PAYI_PT = 0.01;  // Lets every width pass that rounds to the counted one.
constexpr std::size_t DENENEN_KALINLIK = 4;

constexpr double GORUNUS_PAYI_PT = 3;

/// Disjoint sets of the positions 0 to n - 1.
class Orman {
 public:
  explicit Orman(std::size_t n) : ebeveyn_(n) { std::iota(ebeveyn_.begin(), ebeveyn_.end(), 0); }

  std::size_t bul(std::size_t i) {
    while (ebeveyn_[i] != i) i = ebeveyn_[i] = ebeveyn_[ebeveyn_[i]];
    return i;
  }

  /// Puts the set of `i` under the root `kok`.
  void bagla(std::size_t i, std::size_t kok) {
    const std::size_t kendi = bul(i);
    if (kendi != kok) ebeveyn_[kendi] = kok;
  }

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

Kume tumu(const std::vector<SayfaNesnesi>& nesneler) {
  Kume hepsi;
  for (const SayfaNesnesi& nesne : nesneler) hepsi.push_back(&nesne);
  return hepsi;
}

std::vector<SayfaNesnesi> kopyala(const Kume& nesneler) {
  std::vector<SayfaNesnesi> kopyalar;
  for (const SayfaNesnesi* nesne : nesneler) kopyalar.push_back(*nesne);
  return kopyalar;
}

bool siyah(const SayfaNesnesi& nesne) {
  const auto renk = std::span(nesne.stroking_color).first(std::min<std::size_t>(nesne.stroking_color.size(), 3));
  return !renk.empty() && std::ranges::all_of(renk, [](double bilesen) { return std::abs(bilesen) < SIYAH_SINIRI; });
}

bool kirmizi(const SayfaNesnesi& nesne) {
  const std::vector<double>& renk = nesne.stroking_color;
  return renk.size() >= 3 && renk[0] > KIRMIZI_EN_AZ && renk[1] < KIRMIZIDA_DIGERLERI_EN_COK &&
         renk[2] < KIRMIZIDA_DIGERLERI_EN_COK;
}

std::vector<double> kontur_esikleri(const Kume& siyahlar) {
  OrderedMap<double, int> sayim;
  for (const SayfaNesnesi* nesne : siyahlar) {
    if (nesne->linewidth >= EN_INCE_KONTUR_PT) ++sayim[num::round(nesne->linewidth, 2)];
  }
  auto en_siklar = order::sorted_descending(sayim.items(), &std::pair<double, int>::second);
  en_siklar.resize(std::min(en_siklar.size(), DENENEN_KALINLIK));

  std::vector<double> esikler{ILK_ESIK_PT};
  for (const auto& [kalinlik, adet] : en_siklar) {
    if (kalinlik < ILK_ESIK_PT) esikler.push_back(kalinlik - ESIK_PAYI_PT);
  }
  order::sort_descending(esikler);
  return esikler;
}

Box2 kutu(const Kume& nesneler) {
  if (nesneler.empty()) throw InvalidValue("Boş kümenin kutusu yok");
  Box2 sonuc;
  for (const SayfaNesnesi* nesne : nesneler) sonuc.add(kutu(*nesne));
  return sonuc;
}

Kume icindekiler(const Kume& nesneler, const Box2& gorunus) {
  const Box2 sinir = gorunus.grown(GORUNUS_PAYI_PT);
  return sec(nesneler, [&](const SayfaNesnesi& nesne) { return sinir.contains(kutu(nesne)); });
}

std::vector<Kume> kumele(const Kume& nesneler, double tol) {
  const std::vector<SiraliKutu> kutular = soldan_saga(nesneler, tol);
  Orman orman(kutular.size());
  for (auto sol = kutular.begin(); sol != kutular.end(); ++sol) {
    // What the sweep meets overlaps in x already; the root of `sol` stays the root while the others join it.
    const std::size_t kok = orman.bul(sol->sira);
    for (auto sag = sol + 1; sag != kutular.end() && sag->kutu.min.x <= sol->kutu.max.x; ++sag) {
      if (sag->kutu.min.y <= sol->kutu.max.y && sol->kutu.min.y <= sag->kutu.max.y) orman.bagla(sag->sira, kok);
    }
  }
  OrderedMap<std::size_t, Kume> kumeler;
  for (std::size_t i = 0; i < nesneler.size(); ++i) kumeler[orman.bul(i)].push_back(nesneler[i]);
  return std::move(kumeler).values();
}

}  // namespace morvel::bendpdf
