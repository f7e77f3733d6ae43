// The build against the kernel's bare work, and the sketch scans on a contour of many pieces.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <numbers>

#include "cad/kernel/kovexcore/sketch/cevrim.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

// Compares a full model build of a plate with 200 holes, cut by an extrusion or by a hole feature,
// with one bare kernel cut, and separately times the scans that chain sketch lines. The plate's
// size, the hole radius and the centres are shared, so a change to them reaches the build and the
// bare cut alike and keeps the two comparable.
constexpr Vec3 PLAKA = {420, 220, 10};
constexpr double DELIK_YARICAPI = 4;

Points2 delik_merkezleri() {
  Points2 merkezler;
  for (int sutun = 1; sutun <= 20; ++sutun) {
    for (int satir = 1; satir <= 10; ++satir) merkezler.push_back({20.0 * sutun, 20.0 * satir});
  }
  return merkezler;
}

/// `kesim` holds the members of the feature that cuts the circles out.
void PlateWith200Holes(benchmark::State& durum, std::string_view kesim) {
  Json daireler;
  for (const Vec2 merkez : delik_merkezleri()) daireler.push_back(EskizSekli::daire(merkez, DELIK_YARICAPI));
  // `kesim` is pasted inside the braces of feature `k`, so it must be bare JSON members without
  // braces or a trailing comma. Parsing is done before the loop and is not timed.
  const Json model = json::parse(fmt::format(
      R"({{"ozellikler": [{}, {{"id": "e", "tur": "eskiz", "sekiller": {}}},
                          {{"id": "k", "eskiz": "e", {}}}]}})",
      test::blok(PLAKA.x, PLAKA.y, PLAKA.z), json::write(daireler), kesim));
  for (auto _ : durum) {
    if (!kur(model).hatalar.empty()) durum.SkipWithError("the model does not build");
  }
}
BENCHMARK_CAPTURE(PlateWith200Holes, Extrusion, R"("tur": "ekstruzyon", "islem": "kes", "boydan": true)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlateWith200Holes, HoleFeature, R"("tur": "delik", "tip": "gecis")")->Unit(benchmark::kMillisecond);

void PlateWith200Holes_BareBoolean(benchmark::State& durum) {
  // The plate's diagonal plus 1, here about 475, so each cylinder runs from -475 to 475 and passes
  // well beyond the faces of a plate 10 thick.
  const double erim = PLAKA.length() + 1;
  TopTools_ListOfShape govde, araclar;
  govde.Append(test::kutu_kati(PLAKA));
  for (const Vec2 merkez : delik_merkezleri()) {
    araclar.Append(BRepPrimAPI_MakeCylinder(gp_Ax2({merkez.x, merkez.y, -erim}, gp::DZ()), DELIK_YARICAPI, 2 * erim));
  }
  for (auto _ : durum) {
    BRepAlgoAPI_Cut kesme;
    kesme.SetArguments(govde);
    kesme.SetTools(araclar);
    // The inputs are reused by each iteration and must come out of the cut unchanged.
    kesme.SetNonDestructive(true);
    kesme.Build();
  }
}
BENCHMARK(PlateWith200Holes_BareBoolean)->Unit(benchmark::kMillisecond);

void ChainLinesIntoALoop(benchmark::State& durum) {
  const auto adet = durum.range(0);
  // The last line ends at `kose(adet)`, whose angle of 2π is rounded, so it misses `kose(0)` by a
  // tiny fraction of a millimetre: the loop closes only if ends are matched within a tolerance.
  const auto kose = [&](std::int64_t sira) { return Vec2::polar(1000, 2 * std::numbers::pi * sira / adet); };
  EskizSekilleri cizgiler;
  for (std::int64_t sira = 0; sira < adet; ++sira) cizgiler.push_back(EskizSekli::cizgi(kose(sira), kose(sira + 1)));
  for (auto _ : durum) {
    benchmark::DoNotOptimize(cevrimler(cizgiler));
    benchmark::DoNotOptimize(acik_uclar(cizgiler));
  }
}
BENCHMARK(ChainLinesIntoALoop)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexcore
