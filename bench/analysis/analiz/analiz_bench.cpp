// Sheet lines that a parts list gives without their area, each read from its part's contour drawing: the analysis
// fills every line and takes back the reader's warning about its zero.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "analysis/analiz/analiz.h"
#include "base/os/files.h"
#include "formats/dxffile/dxffile.h"
#include "support/dxf/drawings.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::analiz {
namespace {

std::string parca_no(int sira) { return fmt::format("P{:05}", sira); }

/// Parts of one sheet each under one assembly, as the reader leaves them: a line of 0 m² with its warning.
Bom sifir_alanli_urun(int parcalar) {
  test::UrunAgaci urun;
  for (int i = 0; i < parcalar; ++i) {
    Kalem& parca = urun.sac(urun.kok(), {.objekt_id = parca_no(i), .miktar = 1.0 + i % 3}, "Sac 3 mm - S235JR", 0);
    Kalem& hammadde = *parca.cocuklar[0];
    hammadde.objekt_id = "H" + parca_no(i);
    urun.bom.uyar("OKUMA", hammadde, "Miktar sıfır veya boş (0 M2)");
  }
  return std::move(urun.bom);
}

void SifirAlanliSaclar(benchmark::State& state) {
  const int parcalar = static_cast<int>(state.range(0));
  const auto profil = test::profil_yap(R"({"cizim_kaliplari": {"CON": "{objekt_id}*CON*.dxf"}})");
  const os::TempDir klasor;
  for (int i = 0; i < parcalar; ++i) {
    dxffile::save(test::plate(100 + i % 200, 50 + i % 70), klasor / (parca_no(i) + "_CON.dxf"));
  }
  Bom bom = sifir_alanli_urun(parcalar);

  for (auto _ : state) {
    const HammaddeAnalizi ha = analiz_et(bom, profil, klasor.path());
    state.counters["filled"] = static_cast<double>(ha.sac_parcalar.size());
  }
  state.counters["warnings"] = static_cast<double>(bom.uyarilar.size());
}
// One pass each: the analysis fills the lines, and the caches would answer a second.
BENCHMARK(SifirAlanliSaclar)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::analiz
