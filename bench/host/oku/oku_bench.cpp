// A large unknown workbook through recognition, the intake and the bolt list, with a full drawing folder beside it.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "base/os/files.h"
#include "base/os/system.h"
#include "host/oku/oku.h"
#include "intake/baglanti/baglanti.h"
#include "intake/otomatik/otomatik.h"
#include "support/liste/liste.h"

namespace morvel {
namespace {

constexpr int DOSYA_SAYISI = 5000;

/// Branches of 20 rows: five nested groups, then plates, bolts, and galvanised parts that are looked up in the folder.
Row satir(int sira) {
  const int yer = sira % 20;
  const std::string no = fmt::format("P{:06}", sira);
  if (yer < 5) return {yer + 1, no, "Grup " + no, 2, "pcs"};
  if (yer < 10) return {6, no, fmt::format("PL {}x{}x300", yer, 100 + sira % 700), 3, "pcs", "S355JR"};
  if (yer < 15) return {6, no, fmt::format("Sechskantschraube ISO 4017 M12 x {} 8.8", 20 + sira % 90), 8, "pcs"};
  return {6, no, "Kapak " + no, 1, "pcs", "verzinkt", 0.4, no};
}

void BuyukListe(benchmark::State& state) {
  const os::TempDir klasor;
  std::vector<Row> satirlar = {{"Level", "Part No", "Description", "Qty", "Unit", "Material", "Weight", "Drawing"}};
  for (int sira = 0; sira < state.range(0); ++sira) satirlar.push_back(satir(sira));
  const fs::path dosya = test::liste_yaz(klasor / "liste.xlsx", std::move(satirlar));
  for (int sira = 0; sira < DOSYA_SAYISI; ++sira) os::write_file(klasor / fmt::format("P{:06}_CON.dxf", 4 * sira), "");

  for (auto _ : state) {
    Bom bom = oku::tahminle_oku(dosya, otomatik::dosya_tahmini(dosya));
    state.counters["fasteners"] = static_cast<double>(baglanti::civata_listesi(bom, *bom.profil).satirlar.size());
    state.counters["items"] = static_cast<double>(bom.kalemler().size());
  }
  state.counters["peak_MB"] = static_cast<double>(os::peak_memory()) / 1e6;
}
BENCHMARK(BuyukListe)->Arg(5'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel
