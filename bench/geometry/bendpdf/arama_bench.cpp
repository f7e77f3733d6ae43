// The view search on a crowded drawing page.
#include <benchmark/benchmark.h>

#include <random>

#include "geometry/bendpdf/arama.h"

namespace morvel::bendpdf {
namespace {

void ciz(pdf::Page& sayfa, Vec2 bas, Vec2 son, double kalinlik) {
  const Box2 kutu = Box2::of(Points2{bas, son});
  sayfa.lines.push_back(
      {pdf::ObjectType::kLine, kutu.min.x, kutu.min.y, kutu.max.x, kutu.max.y, {bas, son}, kalinlik, {0}});
}

/// A flat pattern with one bend among 20,000 short strokes, every second one thick. They lie beside the view, or else
/// all over it too, so that no box fits and the edge match must find it.
void YirmiBinCizgideArama(benchmark::State& durum) {
  const partsvg::Kontur kontur{
      {{0, 0}, {400, 0}, {400, 70}, {290, 70}, {290, 200}, {50, 200}, {50, 150}, {0, 150}, {0, 0}}, true};
  const Yerlesim yerlesim{DONUSUMLER[0], {{0, 0}, {400, 200}}, {{50, 50}, {617, 333}}, PT_MM / 2};
  pdf::Page sayfa{.width = 2384, .height = 1684};
  for (std::size_t i = 1; i < kontur.noktalar.size(); ++i)
    ciz(sayfa, yerlesim(kontur.noktalar[i - 1]), yerlesim(kontur.noktalar[i]), 1);
  ciz(sayfa, yerlesim({120, 0}), yerlesim({120, 200}), 0.25);

  std::mt19937 zar(1);
  std::uniform_real_distribution<double> x(durum.range(0) ? 0 : 700, 2300), y(0, 1600), aci(0, 6.28);
  for (int i = 0; i < 20'000; ++i) {
    const Vec2 bas{x(zar), y(zar)};
    ciz(sayfa, bas, bas + Vec2::polar(10, aci(zar)), i % 2 ? 1 : 0.25);
  }
  for (auto _ : durum) durum.counters["cizgi"] = static_cast<double>(hesapla(sayfa, {&kontur, 1}).cizgiler.size());
}
BENCHMARK(YirmiBinCizgideArama)->ArgName("ustunde")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::bendpdf
