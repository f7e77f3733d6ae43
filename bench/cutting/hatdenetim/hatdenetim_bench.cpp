// The outline check of a big nest: thousands of placed plates, each with an outline of lines and arcs and its holes.
#include <benchmark/benchmark.h>

#include "cutting/cutdoc/cutdoc.h"
#include "cutting/hatdenetim/hatdenetim.h"

namespace morvel::hatdenetim {
namespace {

/// `parca` pieces on sheets of 3000 × 1500: plates of 140 × 90 with rounded corners and 12 holes each.
dxffile::Document yuva(int parca) {
  dxffile::Document doc = cutdoc::yeni_doc();
  for (int i = 0; i < parca; ++i) {
    const int levha = i / 300;
    const Vec2 koke{10.0 + (i % 20) * 148, 10.0 + (i / 20 % 15) * 98 - levha * 1600.0};
    const auto kimlik = cutdoc::KesimEtiketi::parca("3 S235JR", levha + 1, i % 300, "P" + std::to_string(i % 40));
    const auto ekle = [&](dxffile::Shape sekil, const char* katman) {
      cutdoc::damgala(doc.add(std::move(sekil), katman), kimlik);
    };
    const double r = 8;
    ekle(dxffile::Line{koke + Vec2{r, 0}, koke + Vec2{140 - r, 0}}, "PARCA");
    ekle(dxffile::Arc{koke + Vec2{140 - r, r}, r, 270, 360}, "PARCA");
    ekle(dxffile::Line{koke + Vec2{140, r}, koke + Vec2{140, 90 - r}}, "PARCA");
    ekle(dxffile::Arc{koke + Vec2{140 - r, 90 - r}, r, 0, 90}, "PARCA");
    ekle(dxffile::Line{koke + Vec2{140 - r, 90}, koke + Vec2{r, 90}}, "PARCA");
    ekle(dxffile::Arc{koke + Vec2{r, 90 - r}, r, 90, 180}, "PARCA");
    ekle(dxffile::Line{koke + Vec2{0, 90 - r}, koke + Vec2{0, r}}, "PARCA");
    ekle(dxffile::Arc{koke + Vec2{r, r}, r, 180, 270}, "PARCA");
    for (int k = 0; k < 12; ++k)
      ekle(dxffile::Circle{koke + Vec2{20.0 + (k % 6) * 20, 30.0 + (k / 6) * 30}, 4}, "DELIK");
  }
  return doc;
}

void BuyukYuva(benchmark::State& state) {
  const dxffile::Document doc = yuva(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(dosya_denetle(doc));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuyukYuva)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::hatdenetim
