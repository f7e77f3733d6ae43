// A lone solid that is no sheet part, prepared by the bridge from its STEP file, against the kernel's own reading and
// transfer of that file: a heatsink of many fins and a connector of many pins, as the slowest such files are.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp.hxx>
#include <TopoDS_Vertex.hxx>

#include <filesystem>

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

constexpr int PIN_SIRASI = 11;

/// A housing of 12 × 33 × 8 with its upright edges rounded to R1, carrying three rows of `PIN_SIRASI` pins of 3 mm
/// standing on it.
TopoDS_Shape konnektor(double pin_capi) {
  const TopoDS_Shape kutu = test::kutu_kati({12, 33, 8}, {0, 0, 0});
  BRepFilletAPI_MakeFillet yuvarla(kutu);
  for (const TopoDS_Edge& kenar : kovexbase::tekil_kenarlar(kutu)) {
    TopoDS_Vertex a, b;
    TopExp::Vertices(kenar, a, b);
    if (std::abs(BRep_Tool::Pnt(a).Z() - BRep_Tool::Pnt(b).Z()) > 1) yuvarla.Add(1, kenar);
  }
  TopoDS_Shape govde = yuvarla.Shape();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < PIN_SIRASI; ++j) {
      const gp_Ax2 eksen(gp_Pnt(3 + 3.0 * i, 2 + 2.9 * j, 8), gp::DZ());
      govde = BRepAlgoAPI_Fuse(govde, BRepPrimAPI_MakeCylinder(eksen, pin_capi / 2, 3).Shape()).Shape();
    }
  }
  return kovexbase::katilar(govde).at(0);
}

/// Pins of Ø0.6, each under the least volume of a bar, and of Ø1, each a bar of its own.
TopoDS_Shape ince_pinli() { return konnektor(0.6); }
TopoDS_Shape kalin_pinli() { return konnektor(1.0); }

/// The solid's STEP file in the directory, written once for each name.
std::filesystem::path dosya(const char* ad, TopoDS_Shape (*kati)()) {
  static const os::TempDir dizin;
  const std::filesystem::path yol = dizin / fmt::format("{}.step", ad);
  if (!std::filesystem::exists(yol)) {
    const std::vector<kovexcore::MontajKatisi> katilar{{ad, kati()}};
    kovexcore::step_montaj_yaz(katilar, yol, ad);
  }
  return yol;
}

void hazirla(benchmark::State& durum, const std::filesystem::path& yol) {
  const os::TempDir cikti;
  for (auto _ : durum) benchmark::DoNotOptimize(step_hazirla(yol, cikti.path(), test::ATOLYE_K));
}

void oku(benchmark::State& durum, const std::filesystem::path& yol) {
  for (auto _ : durum) {
    STEPControl_Reader okuyucu;
    if (okuyucu.ReadFile(os::to_text(yol).c_str()) != IFSelect_RetDone) durum.SkipWithError("not read");
    okuyucu.TransferRoots();
    benchmark::DoNotOptimize(okuyucu.OneShape());
  }
}

void LoneSolid_Heatsink(benchmark::State& durum) { hazirla(durum, dosya("Sogutucu", sogutucu)); }
BENCHMARK(LoneSolid_Heatsink)->Unit(benchmark::kMillisecond);

void LoneSolid_KernelRead(benchmark::State& durum) { oku(durum, dosya("Sogutucu", sogutucu)); }
BENCHMARK(LoneSolid_KernelRead)->Unit(benchmark::kMillisecond);

void LoneSolid_Connector(benchmark::State& durum) { hazirla(durum, dosya("Konnektor", ince_pinli)); }
BENCHMARK(LoneSolid_Connector)->Unit(benchmark::kMillisecond);

void LoneSolid_ConnectorKernelRead(benchmark::State& durum) { oku(durum, dosya("Konnektor", ince_pinli)); }
BENCHMARK(LoneSolid_ConnectorKernelRead)->Unit(benchmark::kMillisecond);

void LoneSolid_ConnectorOfBarPins(benchmark::State& durum) { hazirla(durum, dosya("KalinPinli", kalin_pinli)); }
BENCHMARK(LoneSolid_ConnectorOfBarPins)->Unit(benchmark::kMillisecond);

void LoneSolid_ConnectorOfBarPinsKernelRead(benchmark::State& durum) { oku(durum, dosya("KalinPinli", kalin_pinli)); }
BENCHMARK(LoneSolid_ConnectorOfBarPinsKernelRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::kovexbridge
