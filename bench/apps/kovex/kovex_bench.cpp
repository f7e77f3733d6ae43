// "kovex kopru" on a STEP file from outside that places one part many times, as a machine of many equal parts does;
// and the analysis of a model of many copies of one part, by its "kovex kur" STEP and by its bridge.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <optional>

#include "base/file_stamp.h"
#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "support/common/places.h"

namespace morvel {
namespace {

/// The bridge builds every placed solid; a run beyond this counts as one that did not end.
constexpr double kKopruSuresiS = 3600;

/// The text of an AP214 file: the plate of the examples as the part, placed `adet` times on a grid of 250 mm.
/// The part is the file that `kovex kur` writes, whose first records are its product definition (#5), its shape
/// representation (#10) with its placement (#11), and their contexts (#8, #9 and the geometric one).
std::string yerlesimler(const std::string& parca, std::int64_t adet) {
  const std::size_t bas = parca.find("DATA;") + 5;
  const std::size_t son = parca.find("ENDSEC;", bas);
  const std::string veri = parca.substr(bas, son - bas);
  const Match baglam = Regex(R"(#10 = ADVANCED_BREP_SHAPE_REPRESENTATION\('',\([^)]*\),(#\d+)\))").search(veri);
  std::int64_t no = 0;
  for (const Match& kayit : Regex(R"(#(\d+) =)").find_all(veri)) no = std::max<std::int64_t>(no, std::stoll(kayit[1]));
  std::string ek;
  const auto kayit = [&](std::string metin) {
    ek += fmt::format("#{} = {};\n", ++no, metin);
    return no;
  };
  const auto dz = kayit("DIRECTION('',(0.,0.,1.))"), dx = kayit("DIRECTION('',(1.,0.,0.))");
  const auto eksen =
      kayit(fmt::format("AXIS2_PLACEMENT_3D('',#{},#{},#{})", kayit("CARTESIAN_POINT('',(0.,0.,0.))"), dz, dx));
  const auto urun = kayit("PRODUCT('ASM','ASM','',(#8))");
  const auto tanim = kayit(fmt::format("PRODUCT_DEFINITION('design','',#{},#9)",
                                       kayit(fmt::format("PRODUCT_DEFINITION_FORMATION('','',#{})", urun))));
  const auto tanim_sekli = kayit(fmt::format("PRODUCT_DEFINITION_SHAPE('','',#{})", tanim));
  const auto gosterim = ++no;
  std::string eksenler = fmt::format("#{}", eksen);
  for (std::int64_t i = 0; i < adet; ++i) {
    const auto nokta = kayit(fmt::format("CARTESIAN_POINT('',({}.,{}.,0.))", i % 100 * 250, i / 100 * 250));
    const auto yer = kayit(fmt::format("AXIS2_PLACEMENT_3D('',#{},#{},#{})", nokta, dz, dx));
    eksenler += fmt::format(",#{}", yer);
    const auto kullanim = kayit(fmt::format("NEXT_ASSEMBLY_USAGE_OCCURRENCE('{}','','',#{},#5,$)", i + 1, tanim));
    const auto sekli = kayit(fmt::format("PRODUCT_DEFINITION_SHAPE('','',#{})", kullanim));
    const auto donusum = kayit(fmt::format("ITEM_DEFINED_TRANSFORMATION('','',#11,#{})", yer));
    const auto iliski = kayit(
        fmt::format("( REPRESENTATION_RELATIONSHIP('','',#10,#{}) REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#{}) "
                    "SHAPE_REPRESENTATION_RELATIONSHIP() )",
                    gosterim, donusum));
    kayit(fmt::format("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(#{},#{})", iliski, sekli));
  }
  ek += fmt::format("#{} = SHAPE_REPRESENTATION('',({}),{});\n", gosterim, eksenler, baglam[1]);
  kayit(fmt::format("SHAPE_DEFINITION_REPRESENTATION(#{},#{})", tanim_sekli, gosterim));
  return parca.substr(0, son) + ek + parca.substr(son);
}

void KopruYerlesimler(benchmark::State& state) {
  const os::TempDir klasor;
  const fs::path parca = klasor / "plaka.step";
  const os::RunResult kur =
      os::run({os::sibling_program("kovex"),
               {"kur", os::to_text(test::examples_dir() / "plaka.kovex"), "-o", os::to_text(parca)}},
              {.time_limit_s = 120});
  if (!kur.succeeded()) return state.SkipWithError(kur.err.c_str());
  const fs::path montaj = klasor / "yerlesimler.step";
  os::write_file(montaj, yerlesimler(os::read_file(parca), state.range(0)));
  for (auto _ : state) {
    const os::RunResult sonuc = os::run({os::sibling_program("kovex"),
                                         {"kopru", os::to_text(montaj), "-o", os::to_text(klasor / "hazir")},
                                         {},
                                         {{"PELMORA_VERI", os::to_text(klasor / "veri")}}},
                                        {.time_limit_s = kKopruSuresiS, .max_output_bytes = 1 << 20});
    if (!sonuc.succeeded()) return state.SkipWithError(fmt::format("exit {}: {}", sonuc.exit_code, sonuc.err).c_str());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(KopruYerlesimler)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond)
    ->Complexity();

/// An assembly that places the example plate `adet` times on a grid of 250 mm, beside the plate's model.
fs::path kopyalar(const fs::path& klasor, std::int64_t adet) {
  os::write_file(klasor / "plaka.kovex", os::read_file(test::examples_dir() / "plaka.kovex"));
  std::string ozellikler;
  for (std::int64_t i = 0; i < adet; ++i) {
    ozellikler +=
        fmt::format(R"({}{{"id": "p{}", "tur": "parca", "no": "plaka", "m": [1, 0, 0, {}, 0, 1, 0, {}, 0, 0, 1, 0]}})",
                    i == 0 ? "" : ",", i, i % 100 * 250, i / 100 * 250);
  }
  const fs::path model = klasor / "MT-1.kovex";
  os::write_file(model, fmt::format(R"({{"ad": "Kopyalar", "no": "MT-1", "ozellikler": [{}]}})", ozellikler));
  return model;
}

/// The analysis of a STEP file that `hazirla` prepares of the assembly, with the file's size as `step_MB`.
template <class Hazirla>
void kopyalarin_analizi(benchmark::State& state, Hazirla&& hazirla) {
  const os::TempDir klasor;
  const std::optional<fs::path> step = hazirla(klasor.path(), kopyalar(klasor.path(), state.range(0)));
  if (!step) return state.SkipWithError("the model was not prepared");
  state.counters["step_MB"] = static_cast<double>(FileStamp::require(*step).size) / 1e6;
  for (auto _ : state) {
    const os::RunResult sonuc = os::run({os::sibling_program("morvel"),
                                         {"analiz", os::to_text(*step), "-o", os::to_text(klasor / "cikti")},
                                         {},
                                         {{"PELMORA_VERI", os::to_text(klasor / "veri")}}},
                                        {.time_limit_s = kKopruSuresiS, .max_output_bytes = 1 << 20});
    if (!sonuc.succeeded()) return state.SkipWithError(fmt::format("exit {}: {}", sonuc.exit_code, sonuc.err).c_str());
  }
}

void KurKopyalari(benchmark::State& state) {
  kopyalarin_analizi(state, [](const fs::path& klasor, const fs::path& model) -> std::optional<fs::path> {
    const fs::path step = klasor / "MT-1.step";
    const os::RunResult kur =
        os::run({os::sibling_program("kovex"), {"kur", os::to_text(model), "-o", os::to_text(step)}},
                {.time_limit_s = kKopruSuresiS, .max_output_bytes = 1 << 20});
    if (!kur.succeeded()) return std::nullopt;
    return step;
  });
}
BENCHMARK(KurKopyalari)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void KopruKopyalari(benchmark::State& state) {
  kopyalarin_analizi(state, [](const fs::path& klasor, const fs::path& model) -> std::optional<fs::path> {
    const os::RunResult kopru =
        os::run({os::sibling_program("kovex"), {"kopru", os::to_text(model), "-o", os::to_text(klasor / "hazir")}},
                {.time_limit_s = kKopruSuresiS, .max_output_bytes = 1 << 20});
    if (!kopru.succeeded()) return std::nullopt;
    return os::to_path(std::string(text::trim(kopru.out)));
  });
}
BENCHMARK(KopruKopyalari)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace morvel
