// Four orders by size, and as many seeded shuffles as are asked for.
#include "cutting/nesting/siralama.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/order.h"

namespace morvel::nesting {
namespace {

using Olcut = double (*)(const KutuParca&);
constexpr std::array<Olcut, 4> kTemelOlcutler{
    [](const KutuParca& parca) { return parca.en * parca.boy; },
    [](const KutuParca& parca) { return std::max(parca.en, parca.boy); },
    [](const KutuParca& parca) { return std::min(parca.en, parca.boy); },
    [](const KutuParca& parca) { return parca.en + parca.boy; },
};

constexpr std::uint32_t kIlkTohum = 1000;
constexpr double kAsgariCarpan = 0.6;

/// The Mersenne Twister's seeding by array, for a key of one word, as a seed sequence. std::mt19937 has only the
/// seeding by a single number, which gives another sequence and so other nests.
struct DiziTohumu {
  using result_type = std::uint32_t;
  std::uint32_t anahtar = 0;

  void generate(std::uint32_t* ilk, std::uint32_t* son) const {
    const std::span<std::uint32_t> durum(ilk, son);
    const auto boy = static_cast<std::uint32_t>(durum.size());
    const auto oncekinden = [&](std::uint32_t i) { return durum[i - 1] ^ (durum[i - 1] >> 30); };
    durum[0] = 19650218;
    for (std::uint32_t i = 1; i < boy; ++i) durum[i] = 1812433253U * oncekinden(i) + i;

    std::uint32_t i = 1;
    const auto karistir = [&](std::uint32_t carpan, std::uint32_t ek) {
      durum[i] = (durum[i] ^ (oncekinden(i) * carpan)) + ek;
      if (++i < boy) return;
      durum[0] = durum.back();
      i = 1;
    };
    for (std::uint32_t adim = 0; adim < boy; ++adim) karistir(1664525, anahtar);
    for (std::uint32_t adim = 1; adim < boy; ++adim) karistir(1566083941, 0 - i);
    durum[0] = 0x80000000;
  }
};

/// Each size is taken once, in list order.
template <class Buyukluk>
Parcalar buyukten_kucuge(const Parcalar& parcalar, Buyukluk buyukluk) {
  using Olculmus = std::pair<double, const SekilParca*>;
  std::vector<Olculmus> olculmusler;
  for (const SekilParca* parca : parcalar) olculmusler.emplace_back(buyukluk(parca->kutu), parca);
  order::sort_descending(olculmusler, &Olculmus::first);
  Parcalar sirali(parcalar.size());
  std::ranges::transform(olculmusler, sirali.begin(), &Olculmus::second);
  return sirali;
}

}  // namespace

Karistirici::Karistirici(std::uint32_t tohum) {
  DiziTohumu dizi{tohum};
  uretec_.seed(dizi);
}

double Karistirici::carpan() {
  // 27 and 26 bits make the 53 of a real in [0, 1).
  const std::uint64_t ust = uretec_() >> 5;
  const std::uint64_t alt = uretec_() >> 6;
  return kAsgariCarpan + (1.0 - kAsgariCarpan) * (static_cast<double>(ust << 26 | alt) / 0x1p53);
}

Parcalar deneme_sirasi(const Parcalar& parcalar, int deneme) {
  if (deneme < std::ssize(kTemelOlcutler)) return buyukten_kucuge(parcalar, kTemelOlcutler[deneme]);
  Karistirici karistirici(kIlkTohum + deneme);
  return buyukten_kucuge(parcalar, [&](const KutuParca& parca) { return parca.en * parca.boy * karistirici.carpan(); });
}

}  // namespace morvel::nesting
