// Colour tests and clustering. Boxes are gathered by a sweep from left to right over a segment tree of their heights.
#include "geometry/bendpdf/nesneler.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <tuple>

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

  void birlestir(std::size_t a, std::size_t b) {
    const std::size_t kok_a = bul(a), kok_b = bul(b);
    if (kok_a != kok_b) ebeveyn_[kok_a] = kok_b;
  }

 private:
  std::vector<std::size_t> ebeveyn_;
};

/// The grown boxes in input order. Throws for a coordinate that is not finite.
std::vector<Box2> buyuk_kutular(const Kume& nesneler, double tol) {
  std::vector<Box2> kutular;
  kutular.reserve(nesneler.size());
  for (const SayfaNesnesi* nesne : nesneler) {
    const Box2 buyuk = kutu(*nesne).grown(tol);
    if (!buyuk.min.finite() || !buyuk.max.finite()) throw InvalidValue("PDF çizgisinin koordinatı geçersiz");
    kutular.push_back(buyuk);
  }
  return kutular;
}

/// A box's heights as positions among all the heights of the page, so that two boxes meet in y exactly when their
/// ranges of positions share one.
struct YukseklikAraligi {
  std::size_t alt = 0, ust = 0;
};

std::vector<YukseklikAraligi> yukseklik_araliklari(std::span<const Box2> kutular, std::size_t& yukseklik_sayisi) {
  std::vector<double> yukseklikler;
  yukseklikler.reserve(2 * kutular.size());
  for (const Box2& kutu : kutular) yukseklikler.insert(yukseklikler.end(), {kutu.min.y, kutu.max.y});
  std::ranges::sort(yukseklikler);
  yukseklikler.erase(std::unique(yukseklikler.begin(), yukseklikler.end()), yukseklikler.end());
  const auto sira = [&](double y) {
    return static_cast<std::size_t>(std::ranges::lower_bound(yukseklikler, y) - yukseklikler.begin());
  };
  std::vector<YukseklikAraligi> araliklar;
  araliklar.reserve(kutular.size());
  for (const Box2& kutu : kutular) araliklar.push_back({sira(kutu.min.y), sira(kutu.max.y)});
  yukseklik_sayisi = yukseklikler.size();
  return araliklar;
}

/// The boxes that a sweep from left to right has entered and not yet left, held in a segment tree over the heights.
/// A box is stored at the few nodes whose ranges make up its own. The boxes stored at one node all cross that node's
/// range and all span the sweep's place, so they touch one another: one of them stands for all. A node also knows
/// when every box stored below it is already in one set, so that a box covering the node joins that set at once;
/// sets only ever merge, so this stays true until a box enters below the node. Each box thus joins its neighbours in
/// a time near the logarithm of the count, however many boxes cross one another.
class YukseklikAgaci {
 public:
  YukseklikAgaci(std::size_t yukseklik_sayisi, Orman& orman) : orman_(orman) {
    while (yaprak_ < yukseklik_sayisi) yaprak_ *= 2;
    dugumler_.resize(2 * yaprak_);
  }

  /// Joins box `i` to every box held whose heights meet `aralik`, then holds it.
  void gir(std::size_t i, YukseklikAraligi aralik) { gir(i, aralik, 1, 0, yaprak_ - 1); }
  void cik(YukseklikAraligi aralik) { cik(aralik, 1, 0, yaprak_ - 1); }

 private:
  struct Dugum {
    std::size_t burada = 0, burada_temsilci = 0;  // boxes stored at this node
    std::size_t altta = 0;                        // boxes stored at this node or below
    bool tek_kume = true;                         // whether those below are in one set, that of `alttaki_temsilci`
    std::size_t alttaki_temsilci = 0;
  };

  void gir(std::size_t i, YukseklikAraligi aralik, std::size_t d, std::size_t sol, std::size_t sag) {
    Dugum& dugum = dugumler_[d];
    if (dugum.burada > 0) orman_.birlestir(i, dugum.burada_temsilci);
    if (aralik.alt <= sol && sag <= aralik.ust) {
      topla(i, d);
      ++dugum.altta;
      if (dugum.burada++ == 0) dugum.burada_temsilci = i;
      dugum.tek_kume = true;
      dugum.alttaki_temsilci = i;
      return;
    }
    ++dugum.altta;
    dugum.tek_kume = false;
    const std::size_t orta = sol + (sag - sol) / 2;
    if (aralik.alt <= orta) gir(i, aralik, 2 * d, sol, orta);
    if (orta < aralik.ust) gir(i, aralik, 2 * d + 1, orta + 1, sag);
  }

  /// Joins box `i` to every box stored at node `d` or below it.
  void topla(std::size_t i, std::size_t d) {
    Dugum& dugum = dugumler_[d];
    if (dugum.altta == 0) return;
    if (dugum.tek_kume) {
      orman_.birlestir(i, dugum.alttaki_temsilci);
    } else {
      if (dugum.burada > 0) orman_.birlestir(i, dugum.burada_temsilci);
      if (d < yaprak_) {
        topla(i, 2 * d);
        topla(i, 2 * d + 1);
      }
      dugum.tek_kume = true;
    }
    dugum.alttaki_temsilci = i;
  }

  void cik(YukseklikAraligi aralik, std::size_t d, std::size_t sol, std::size_t sag) {
    Dugum& dugum = dugumler_[d];
    --dugum.altta;
    if (aralik.alt <= sol && sag <= aralik.ust) {
      --dugum.burada;
      return;
    }
    const std::size_t orta = sol + (sag - sol) / 2;
    if (aralik.alt <= orta) cik(aralik, 2 * d, sol, orta);
    if (orta < aralik.ust) cik(aralik, 2 * d + 1, orta + 1, sag);
  }

  Orman& orman_;
  std::size_t yaprak_ = 1;
  std::vector<Dugum> dugumler_;
};

/// Where a box enters the sweep or leaves it. At one x every box enters before any leaves, so that boxes that only
/// touch there still meet.
struct Olay {
  double x;
  bool cikis;
  std::size_t sira;
};

std::vector<Olay> olaylar(std::span<const Box2> kutular) {
  std::vector<Olay> sonuc;
  sonuc.reserve(2 * kutular.size());
  for (std::size_t i = 0; i < kutular.size(); ++i) {
    // A box turned inside out meets nothing.
    if (kutular[i].min.x > kutular[i].max.x || kutular[i].min.y > kutular[i].max.y) continue;
    sonuc.push_back({kutular[i].min.x, false, i});
    sonuc.push_back({kutular[i].max.x, true, i});
  }
  std::ranges::sort(sonuc, {}, [](const Olay& olay) { return std::tuple(olay.x, olay.cikis, olay.sira); });
  return sonuc;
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
  const std::vector<Box2> kutular = buyuk_kutular(nesneler, tol);
  std::size_t yukseklik_sayisi = 0;
  const std::vector<YukseklikAraligi> araliklar = yukseklik_araliklari(kutular, yukseklik_sayisi);
  Orman orman(kutular.size());
  YukseklikAgaci agac(yukseklik_sayisi, orman);
  for (const Olay& olay : olaylar(kutular)) {
    if (olay.cikis) {
      agac.cik(araliklar[olay.sira]);
    } else {
      agac.gir(olay.sira, araliklar[olay.sira]);
    }
  }
  OrderedMap<std::size_t, Kume> kumeler;
  for (std::size_t i = 0; i < nesneler.size(); ++i) kumeler[orman.bul(i)].push_back(nesneler[i]);
  return std::move(kumeler).values();
}

}  // namespace morvel::bendpdf
