// Projecting mesh edges, and thinning them out on a grid of whole numbers.
#include "cad/drawing/kovexdraft/views/hizli.h"

#include <algorithm>
#include <cstdint>

#include "base/number.h"

namespace morvel::kovexdraft {
namespace {

// Turns packed 3D segment ends into line pieces of one view, thinned for a given scale.
// `hizli_kenarlar` projects them, and its result feeds both `hizli_kutu` and `hizli_sec`. The
// latter snaps the ends to a grid whose step is fixed at scale `s`, so that equal segments compare
// exactly as integers, then scales the survivors back.
constexpr double EN_KUCUK_OLCEK = 1e-12;

using IzgaraNoktasi = std::pair<std::int64_t, std::int64_t>;
/// The smaller end comes first, so a segment equals its reverse.
using IzgaraDogrusu = std::pair<IzgaraNoktasi, IzgaraNoktasi>;

Vec2 vec2(const IzgaraNoktasi& nokta) { return {static_cast<double>(nokta.first), static_cast<double>(nokta.second)}; }

/// Sorted and without repeats.
std::vector<IzgaraDogrusu> izgaraya_oturt(std::span<const Dogru> ham, double s) {
  const auto oturt = [carpan = s / HIZLI_ADIM_MM](Vec2 nokta) {
    return IzgaraNoktasi(num::round_int64(nokta.x * carpan), num::round_int64(nokta.y * carpan));
  };
  std::vector<IzgaraDogrusu> dogrular;
  for (const Dogru& dogru : ham) {
    // Measured before rounding, so a short segment goes even if its ends would land on different
    // grid points.
    if (dogru.a.distance(dogru.b) * s < HIZLI_KISA_MM) continue;
    const IzgaraNoktasi a = oturt(dogru.a);
    const IzgaraNoktasi b = oturt(dogru.b);
    if (a != b) dogrular.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::ranges::sort(dogrular);
  // `unique` drops only neighbouring repeats, hence the sort before it.
  dogrular.erase(std::unique(dogrular.begin(), dogrular.end()), dogrular.end());
  return dogrular;
}

// Keeps the `azami` longest. Equal lengths are decided by the coordinates, so the choice doesn't
// depend on input order.
void uzunlari_birak(std::vector<IzgaraDogrusu>& dogrular, std::size_t azami) {
  if (dogrular.size() <= azami) return;
  const auto uzundan_kisaya = [](const IzgaraDogrusu& dogru) {
    return std::pair(-vec2(dogru.first).distance(vec2(dogru.second)), dogru);
  };
  std::ranges::nth_element(dogrular, dogrular.begin() + static_cast<std::ptrdiff_t>(azami), {}, uzundan_kisaya);
  dogrular.resize(azami);
  // `nth_element` leaves the kept ones in no particular order.
  std::ranges::sort(dogrular);
}

}  // namespace

std::vector<Dogru> hizli_kenarlar(std::span<const double> kenar, Gorunus ad) {
  // The isometric `n` and `x` have lengths √3 and √2; unnormalized, u would come out √2 times and
  // v √6 times too large.
  const Bakis yon{bakis(ad).n.normalized(), bakis(ad).x.normalized()};
  const auto uc = [&](std::size_t i) { return yon.uv({kenar[i], kenar[i + 1], kenar[i + 2]}); };
  std::vector<Dogru> ham;
  ham.reserve(kenar.size() / 6);
  // Six numbers make a segment; an incomplete tail is ignored, so 14 numbers give two.
  for (std::size_t i = 0; i + 6 <= kenar.size(); i += 6) ham.push_back({uc(i), uc(i + 3)});
  return ham;
}

Box2 hizli_kutu(std::span<const Dogru> ham) {
  if (ham.empty()) return {{}, {}};
  Box2 sinir;
  for (const Dogru& dogru : ham) {
    sinir.add(dogru.a);
    sinir.add(dogru.b);
  }
  return sinir;
}

GorunusParcalari hizli_sec(std::span<const Dogru> ham, double s, std::size_t azami) {
  if (s <= EN_KUCUK_OLCEK) return {};
  std::vector<IzgaraDogrusu> dogrular = izgaraya_oturt(ham, s);
  uzunlari_birak(dogrular, azami);

  // One grid step in model units: at `s` = 0.5 it is twice `HIZLI_ADIM_MM`.
  const double adim = HIZLI_ADIM_MM / s;
  GorunusParcalari parcalar;
  parcalar.reserve(dogrular.size());
  for (const auto& [a, b] : dogrular) parcalar.push_back(GorunusParcasi::cizgi(vec2(a) * adim, vec2(b) * adim));
  return parcalar;
}

}  // namespace morvel::kovexdraft
