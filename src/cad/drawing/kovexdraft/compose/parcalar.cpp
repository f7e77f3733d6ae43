// Grouping bodies, and lining balloons up so that they do not touch.
#include "cad/drawing/kovexdraft/compose/parcalar.h"

#include <algorithm>

#include "base/order.h"
#include "base/text.h"

namespace morvel::kovexdraft {
namespace {

constexpr std::size_t AZAMI_BALON = 80;
/// In paper mm, between the view and a balloon, and at least between the centres of two balloons.
constexpr double BALON_ARALIGI = 9;

constexpr std::size_t X = 0;
constexpr std::size_t Y = 1;

struct Balon {
  int no = 0;
  Vec2 nokta;  ///< On the part.
};

/// Puts the balloons on the line through `hat` along that axis, each level with its part unless the one before pushes
/// it on.
void sirala(Pafta& pafta, std::vector<Balon> balonlar, Vec2 hat, std::size_t eksen) {
  order::sort(balonlar, [&](const Balon& balon) { return balon.nokta[eksen]; });
  hat[eksen] = -kInfinity;
  for (const Balon& balon : balonlar) {
    hat[eksen] = std::max(balon.nokta[eksen], hat[eksen] + BALON_ARALIGI);
    pafta.balon(balon.nokta, hat, balon.no);
  }
}

}  // namespace

std::vector<ParcaSatiri> parca_grupla(std::span<const ParcaGovdesi> govdeler, std::string_view malzeme) {
  const auto kimlik = [](const ParcaGovdesi& govde) { return std::pair(text::trim(govde.ad), text::trim(govde.ic)); };
  std::vector<ParcaSatiri> satirlar;
  for (const auto& [anahtar, esler] : order::group_by(govdeler, kimlik)) {
    const ParcaGovdesi& ilk = esler.front();
    ParcaSatiri satir{.ad = ilk.ad,
                      .ic = ilk.ic,
                      .adet = static_cast<int>(esler.size()),
                      .kg = order::sum(esler, &ParcaGovdesi::kg),
                      .malzeme = ilk.malzeme.empty() ? std::string(malzeme) : ilk.malzeme};
    for (const ParcaGovdesi& govde : esler) {
      if (govde.merkez) satir.merkezler.push_back(*govde.merkez);
    }
    satirlar.push_back(std::move(satir));
  }
  return satirlar;
}

std::vector<int> balonlar(Pafta& pafta, std::span<const ParcaSatiri> parcalar, const GorunusYeri& yer, Gorunus ad) {
  const Vec2 sag_alt{yer.x0 + yer.w, yer.y0};
  std::vector<int> numaralar;
  std::vector<Balon> sagdakiler;
  std::vector<Balon> alttakiler;
  for (std::size_t i = 0; i < std::min(parcalar.size(), AZAMI_BALON); ++i) {
    if (parcalar[i].merkezler.empty()) continue;
    const Balon balon{static_cast<int>(i) + 1, yer.esleme()(bakis(ad).uv(parcalar[i].merkezler.front()))};
    (sag_alt.x - balon.nokta.x <= balon.nokta.y - sag_alt.y ? sagdakiler : alttakiler).push_back(balon);
    numaralar.push_back(balon.no);
  }

  const Vec2 kose = sag_alt + Vec2{1, -1} * (BALON_ARALIGI + BALON_R);
  sirala(pafta, std::move(sagdakiler), kose, Y);
  sirala(pafta, std::move(alttakiler), kose, X);
  return numaralar;
}

}  // namespace morvel::kovexdraft
