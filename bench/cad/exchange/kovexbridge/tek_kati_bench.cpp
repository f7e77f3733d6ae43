// A lone solid that is no sheet part, prepared by the bridge from its STEP file, against the kernel's own reading and
// transfer of that file: a heatsink of many fins, as the slowest such files are.
#include <benchmark/benchmark.h>
#include <BRepAlgoAPI_Fuse.hxx>
#include <STEPControl_Reader.hxx>

#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexbridge {
namespace {

constexpr int KANAT = 24;

/// A base of 80 × 80 × 5 carrying `KANAT` fins of 1.5 × 80 × 30, fused into one solid.
TopoDS_Shape sogutucu() {
  TopoDS_Shape govde = test::kutu_kati({80, 80, 5}, {0, 0, 0});
  for (int i = 0; i < KANAT; ++i) {
    const double x = 1 + (80 - 2 - 1.5) * static_cast<double>(i) / (KANAT - 1);
    govde = BRepAlgoAPI_Fuse(govde, test::kutu_kati({1.5, 80, 30}, {x, 0, 5})).Shape();
  }
  return kovexbase::katilar(govde).at(0);
}

/// The heatsink's STEP file, written once.
const std::filesystem::path& sogutucu_dosyasi() {
  static const os::TempDir dizin;
  static const std::filesystem::path dosya = [] {
    const std::filesystem::path yol = dizin / "sogutucu.step";
    const std::vector<kovexcore::MontajKatisi> katilar{{"Sogutucu", sogutucu()}};
    kovexcore::step_montaj_yaz(katilar, yol, "Sogutucu");
    return yol;
  }();
  return dosya;
}

void LoneSolid_Heatsink(benchmark::State& durum) {
  const std::filesystem::path& dosya = sogutucu_dosyasi();
  const os::TempDir cikti;
  for (auto _ : durum) benchmark::DoNotOptimize(step_hazirla(dosya, cikti.path(), test::ATOLYE_K));
}
BENCHMARK(LoneSolid_Heatsink)->Unit(benchmark::kMillisecond);

void LoneSolid_KernelRead(benchmark::State& durum) {
  const std::filesystem::path& dosya = sogutucu_dosyasi();
  for (auto _ : durum) {
    STEPControl_Reader okuyucu;
    if (okuyucu.ReadFile(os::to_text(dosya).c_str()) != IFSelect_RetDone) durum.SkipWithError("not read");
    okuyucu.TransferRoots();
    benchmark::DoNotOptimize(okuyucu.OneShape());
  }
}
BENCHMARK(LoneSolid_KernelRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexbridge
