// The flat pattern of a perforated tray, and the build and motion sweep of a large assembly.
#include <benchmark/benchmark.h>

#include "cad/kernel/kovexcore/build/hareket_tara.h"
#include "cad/kernel/kovexcore/sheet/acinim.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexcore {
namespace {

using namespace test;

// Times the unfolding of a tray with 500 holes, then the build and the motion sweep of stacked
// cubes. The tray is built once before its loop, so only collecting the cuts and flattening the
// sheet are measured. Both assembly benchmarks take their model and part library from `KupYigini`,
// which has to live as long as the builds that read its folder. The loops also check their
// results, so a run that loses holes, flanges or collisions fails instead of looking fast.
void TrayWith500Holes_FlatPattern(benchmark::State& durum) {
  const KurCiktisi tepsi =
      kur_ozellikler(dizi({eskiz("e", cizgiler({{0, 60}, {0, 0}, {560, 0}, {560, 60}})),
                           kayit("s", "sac", R"("eskiz": "e", "kalinlik": 2, "mesafe": 460)"),
                           kayit("f1", "flans", R"("sac": "s", "kenar": 1, "yan": 0, "yon": -1, "boy": 60)"),
                           kayit("f2", "flans", R"("sac": "s", "kenar": 1, "yan": 1, "yon": -1, "boy": 60)"),
                           kayit("f3", "flans", R"("sac": "s", "kenar": 0, "boy": 15)"),
                           kayit("f4", "flans", R"("sac": "s", "kenar": 2, "boy": 15)")}));
  const Json delik = json::parse(kayit("d", "delik", R"("cap": 8, "konum": [40, 40], "duzlem": {"n": [0, -1, 0]})"));
  const Json desen = json::parse(
      kayit("p", "desen", R"("kaynak": "d", "adet": 25, "adet2": 20, "aralik": 20, "aralik2": 20, "yon2": [0, 0, 1])"));
  for (auto _ : durum) {
    // The cuts are added to this collection, so it starts empty in each iteration. The hole goes
    // in before the pattern that names it as its source.
    Kesimler kesimler;
    sac_kesim_topla(delik, {}, kesimler);
    sac_kesim_topla(desen, {}, kesimler);
    const AcinimOzeti ozet = sac_acinim(tepsi.sacveri.at("s"), butun_kesimler(kesimler)).ozet.value();
    // The pattern's 25 × 20 places include the original hole, so the sum is 500 and not 501.
    if (ozet.kesim != 500 || ozet.flans != 4) durum.SkipWithError("holes or flanges are missing");
  }
}
BENCHMARK(TrayWith500Holes_FlatPattern)->Unit(benchmark::kMillisecond);

/// Cubes that touch in rows of twenty; the last one slides over the first row.
struct KupYigini {
  explicit KupYigini(std::int64_t adet) {
    os::write_file(kutuphane / "KUP.kovex", R"({"ozellikler": [)" + blok(10, 10, 10) + "]}");
    for (std::int64_t sira = 0; sira < adet; ++sira) {
      // Three rows of four numbers, with the shift at the end of each row: cube 23 lands at x =
      // 30, y = 10.
      const Json yerlesim = {1, 0, 0, sira % 20 * 10, 0, 1, 0, sira / 20 * 10, 0, 0, 1, 0};
      model["ozellikler"].push_back({{"id", sira}, {"tur", "parca"}, {"no", "KUP"}, {"m", yerlesim}});
    }
    // `back()` needs at least one cube. The slide is offset by 9 against a cube height of 10,
    // which leaves an overlap of 1 with the first row, and its travel of 190 spans that row's
    // twenty positions.
    model["ozellikler"].back()["iliskiler"] = json::parse(R"([{"t": "kizak", "kimlik": "k", "enaz": 0, "encok": 190,
      "a": {"p": [0, 0, 0], "d": [1, 0, 0]}, "b": {"p": [0, 0, 9], "d": [1, 0, 0]}}])");
  }

  const os::TempDir kutuphane;
  Json model;
};

void Assembly_Build(benchmark::State& durum) {
  const KupYigini montaj(durum.range(0));
  for (auto _ : durum) {
    // `KUP.kovex` lies in the folder of this path; nothing is written at `ice` itself.
    if (!kur(montaj.model, {.kaynak = montaj.kutuphane / "ice"}).hatasiz()) durum.SkipWithError("it does not build");
  }
}
BENCHMARK(Assembly_Build)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void AssemblyOf200_SweepOf24Steps(benchmark::State& durum) {
  // The worker would answer a repeat from its memory, and its time would not count as ours.
  const ScopedEnv iscisiz("PELMORA_ISCI", "0");
  const KupYigini montaj(200);
  for (auto _ : durum) {
    const TaramaSonucu sonuc = hareket_tara(montaj.model, "k", {.kaynak = montaj.kutuphane / "ice"});
    // 24 steps have 25 positions, both ends counted, and the sliding cube must collide at each of
    // them.
    if (sonuc.carpisan.size() != 25) durum.SkipWithError("collisions are missing");
  }
}
BENCHMARK(AssemblyOf200_SweepOf24Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexcore
