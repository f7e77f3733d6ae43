// The program from its start to its last file: with an empty data directory and so without caches, or again in the
// data directory of a run before; and jobs that grow, each beside the job it grows from.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/vec.h"
#include "support/common/places.h"
#include "support/common/samples.h"
#include "support/liste/liste.h"

namespace morvel {
namespace {

/// The status of a run that wrote everything but whose cutting check found errors. The run is measured all the same:
/// a sample job may well hold parts that a shop would have to look at again.
constexpr int kKesimHatali = 3;

/// One run in `klasor`, with its data directory there; nullopt where it failed, which is the benchmark's error.
std::optional<int> bir_kez(benchmark::State& state, const std::vector<std::string>& argumanlar,
                           const fs::path& klasor) {
  const os::RunResult sonuc =
      os::run({os::sibling_program("morvel"), argumanlar, klasor, {{"PELMORA_VERI", os::to_text(klasor / "veri")}}});
  if (sonuc.outcome == os::Outcome::kExited && (sonuc.exit_code == 0 || sonuc.exit_code == kKesimHatali)) {
    return sonuc.exit_code;
  }
  const std::string neden = fmt::format("exit {}: {}", sonuc.exit_code, sonuc.err);
  state.SkipWithError(neden.c_str());
  return std::nullopt;
}

/// The exit status of the last run, each in an empty data directory.
int calistir(benchmark::State& state, const std::vector<std::string>& argumanlar) {
  int cikis = 0;
  for (auto _ : state) {
    const os::TempDir klasor;
    const std::optional<int> sonuc = bir_kez(state, argumanlar, klasor.path());
    if (!sonuc) return -1;
    cikis = *sonuc;
  }
  return cikis;
}

/// The same, again and again in one data directory after a first run, as a shop runs a job it has seen: the STEP
/// and drawing caches are warm.
int yeniden_calistir(benchmark::State& state, const std::vector<std::string>& argumanlar) {
  const os::TempDir klasor;
  std::optional<int> cikis = bir_kez(state, argumanlar, klasor.path());
  for (auto _ : state) {
    if (!cikis) return -1;
    cikis = bir_kez(state, argumanlar, klasor.path());
  }
  return cikis.value_or(-1);
}

/// A run whose peak memory is measured: it is started from a child of this process made for it alone, since the system
/// keeps for a process only the peak of its largest child so far.
struct Olculen {
  std::optional<int> cikis;
  double tepe_mb = 0;
};

Olculen olcerek(benchmark::State& state, const std::vector<std::string>& argumanlar, const fs::path& klasor) {
  int kanal[2];
  if (::pipe(kanal) != 0) {
    state.SkipWithError("pipe");
    return {};
  }
  const pid_t araci = ::fork();
  if (araci == 0) {
    ::close(kanal[0]);
    const os::RunResult sonuc =
        os::run({os::sibling_program("morvel"), argumanlar, klasor, {{"PELMORA_VERI", os::to_text(klasor / "veri")}}});
    rusage kullanim{};
    ::getrusage(RUSAGE_CHILDREN, &kullanim);
    const long rapor[2] = {sonuc.outcome == os::Outcome::kExited ? sonuc.exit_code : -1000, kullanim.ru_maxrss};
    [[maybe_unused]] const auto yazilan = ::write(kanal[1], rapor, sizeof rapor);
    ::_exit(0);
  }
  ::close(kanal[1]);
  long rapor[2] = {-1000, 0};
  const bool okundu = araci > 0 && ::read(kanal[0], rapor, sizeof rapor) == sizeof rapor;
  ::close(kanal[0]);
  if (araci > 0) ::waitpid(araci, nullptr, 0);
  if (!okundu || (rapor[0] != 0 && rapor[0] != kKesimHatali)) {
    state.SkipWithError(fmt::format("exit {}", rapor[0]).c_str());
    return {};
  }
  return {static_cast<int>(rapor[0]), static_cast<double>(rapor[1]) / 1024};
}

/// The data directory of the example job, for a run in `klasor`.
void ornek_verisi(const fs::path& klasor) {
  fs::copy(test::examples_dir() / "sehpa_isi/veri", klasor / "veri", fs::copy_options::recursive);
}

/// Runs a job again and again, each time in a fresh copy of the example's data directory, and counts its exit status
/// and the most memory that any run held.
void is_olc(benchmark::State& state, const std::vector<std::string>& argumanlar) {
  double tepe_mb = 0;
  int cikis = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const os::TempDir klasor;
    ornek_verisi(klasor.path());
    state.ResumeTiming();
    const Olculen olcum = olcerek(state, argumanlar, klasor.path());
    if (!olcum.cikis) return;
    cikis = *olcum.cikis;
    tepe_mb = std::max(tepe_mb, olcum.tepe_mb);
  }
  state.counters["exit"] = cikis;
  state.counters["peak_MB"] = tepe_mb;
}

void Surum(benchmark::State& state) { calistir(state, {"--version"}); }
BENCHMARK(Surum)->UseRealTime()->Unit(benchmark::kMillisecond);

std::vector<std::string> parcalayici_isi() {
  const fs::path is = os::resolve(test::sample("shredder"));
  return {"analiz", os::to_text(is / "parts-list.xlsx"), "--profil", os::to_text(is / "profile.json")};
}

void ParcalayiciIsi(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  state.counters["exit"] = calistir(state, parcalayici_isi());
}
BENCHMARK(ParcalayiciIsi)->UseRealTime()->Unit(benchmark::kMillisecond);

void ParcalayiciIsiYeniden(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  state.counters["exit"] = yeniden_calistir(state, parcalayici_isi());
}
BENCHMARK(ParcalayiciIsiYeniden)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The example job, from which the jobs below grow.
void OrnekIs(benchmark::State& state) {
  is_olc(state, {"analiz", os::to_text(test::examples_dir() / "sehpa_isi/MS-100_A.xlsx"), "-o", "out"});
}
BENCHMARK(OrnekIs)->UseRealTime()->Unit(benchmark::kMillisecond);

/// A list of bought rows under one assembly, as a shop's purchase list is: each row a part number, a name, a count and
/// a weight, and no drawing.
void SatinalmaListesi(benchmark::State& state) {
  const os::TempDir liste_klasoru;
  std::vector<Row> satirlar{{"Level", "Part No", "Description", "Qty", "Unit", "Weight kg"},
                            {0, "ROOT", "Makine", 1, "PC", std::nullopt}};
  for (int sira = 0; sira < state.range(0); ++sira) {
    satirlar.push_back({1, fmt::format("B{:06}", sira), fmt::format("Rulman 62{:02} 2RS", sira % 100), 1 + sira % 7,
                        "PC", 0.1 + (sira % 50) * 0.01});
  }
  const fs::path liste = test::liste_yaz(liste_klasoru / "liste.xlsx", std::move(satirlar));
  is_olc(state, {"analiz", os::to_text(liste), "-o", "out"});
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(SatinalmaListesi)->Arg(10'000)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The same with bolts written with their standard, as a shop's fastener list is: each row a bolt the fastener list
/// reads, sizes and groups.
void CivataListesi(benchmark::State& state) {
  const os::TempDir liste_klasoru;
  std::vector<Row> satirlar{{"Level", "Part No", "Description", "Qty", "Unit", "Weight kg"},
                            {0, "ROOT", "Makine", 1, "PC", std::nullopt}};
  for (int sira = 0; sira < state.range(0); ++sira) {
    satirlar.push_back({1, fmt::format("C{:06}", sira), fmt::format("Hex bolt ISO 4017 M8x{}", 10 + sira % 90),
                        1 + sira % 7, "PC", 0.01 + (sira % 50) * 0.001});
  }
  const fs::path liste = test::liste_yaz(liste_klasoru / "liste.xlsx", std::move(satirlar));
  is_olc(state, {"analiz", os::to_text(liste), "-o", "out"});
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(CivataListesi)->Arg(10'000)->Arg(100'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// A list whose every row is warned of, by kinds that the summary groups: rows that nothing classifies, and sheet
/// lines of grades that no table knows, all under the root, which so becomes one part with thousands of sheet lines.
void UyariliListe(benchmark::State& state) {
  const os::TempDir liste_klasoru;
  std::vector<Row> satirlar{{"Level", "Part No", "Description", "Qty", "Unit", "Weight kg"},
                            {0, "ROOT", "Makine", 1, "PC", 100.0}};
  for (int sira = 0; sira < state.range(0); ++sira) {
    const std::string no = fmt::format("U{:06}", sira);
    if (sira % 2 == 0) {
      satirlar.push_back({1, no, fmt::format("Bilinmeyen {}", sira), 1, "PC", std::nullopt});
    } else {
      satirlar.push_back({1, no, fmt::format("Sac 3 mm - XYZ{}", sira % 50), 0.1, "M2", std::nullopt});
    }
  }
  const fs::path liste = test::liste_yaz(liste_klasoru / "liste.xlsx", std::move(satirlar));
  is_olc(state, {"analiz", os::to_text(liste), "-o", "out"});
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(UyariliListe)->Arg(2'500)->Arg(10'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The example job with the outline of one plate, MS-115 (160 × 160 with corners of R15 and four holes), drawn as
/// `state.range(0)` collinear lines along its four sides, as some exporters write a contour.
void ParcaliKontur(benchmark::State& state) {
  const os::TempDir is_klasoru;
  for (const auto& girdi : fs::directory_iterator(test::examples_dir() / "sehpa_isi")) {
    if (girdi.is_regular_file()) fs::copy(girdi.path(), is_klasoru / girdi.path().filename());
  }
  const long parca = state.range(0) / 4;
  std::string dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  const auto kenar = [&](Vec2 bas, Vec2 son) {
    for (long i = 0; i < parca; ++i) {
      const Vec2 a = bas + (son - bas) * (static_cast<double>(i) / parca);
      const Vec2 b = bas + (son - bas) * (static_cast<double>(i + 1) / parca);
      dxf += fmt::format("0\nLINE\n8\nKONTUR\n10\n{:.6f}\n20\n{:.6f}\n11\n{:.6f}\n21\n{:.6f}\n", a.x, a.y, b.x, b.y);
    }
  };
  const auto yay = [&](Vec2 merkez, int bas, int son) {
    dxf += fmt::format("0\nARC\n8\nKONTUR\n10\n{}\n20\n{}\n40\n15\n50\n{}\n51\n{}\n", merkez.x, merkez.y, bas, son);
  };
  kenar({15, 0}, {145, 0});
  yay({145, 15}, 270, 0);
  kenar({160, 15}, {160, 145});
  yay({145, 145}, 0, 90);
  kenar({145, 160}, {15, 160});
  yay({15, 145}, 90, 180);
  kenar({0, 145}, {0, 15});
  yay({15, 15}, 180, 270);
  for (const Vec2 delik : {Vec2{24, 24}, Vec2{24, 136}, Vec2{136, 24}, Vec2{136, 136}}) {
    dxf += fmt::format("0\nCIRCLE\n8\nKONTUR\n10\n{}\n20\n{}\n40\n7.0\n", delik.x, delik.y);
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  os::write_file(is_klasoru / "MS-115_A_CON.dxf", dxf);
  state.counters["file_MB"] = static_cast<double>(dxf.size()) / 1e6;
  dxf.clear();
  dxf.shrink_to_fit();
  is_olc(state, {"analiz", os::to_text(is_klasoru / "MS-100_A.xlsx"), "-o", "out"});
}
BENCHMARK(ParcaliKontur)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The shredder job for one machine and for 25: 251 pieces to nest, cut and check, and 6,275.
void ParcalayiciAdet(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  std::vector<std::string> argumanlar = parcalayici_isi();
  argumanlar.insert(argumanlar.end(), {"--adet", std::to_string(state.range(0)), "-o", "out"});
  is_olc(state, argumanlar);
}
BENCHMARK(ParcalayiciAdet)->Arg(1)->Arg(25)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The bytes that the files below a folder hold.
std::uintmax_t klasor_boyu(const fs::path& klasor) {
  std::uintmax_t bayt = 0;
  for (const fs::path& dosya : os::list_files_below(klasor)) bayt += fs::file_size(dosya);
  return bayt;
}

/// Sets every file below a folder a day further back, as a job that comes back tomorrow finds what it left today.
void bir_gun_once(const fs::path& klasor) {
  for (const fs::path& dosya : os::list_files_below(klasor))
    fs::last_write_time(dosya, fs::last_write_time(dosya) - std::chrono::hours(24));
}

/// A hundred revisions of the shredder's drawings, a day apart, in one data directory whose cache may hold 64 MB: each
/// revision's pictures, bend lines and contours are new, and the cache stays within its size.
void YuzRevizyon(benchmark::State& state) {
  if (!test::has_samples()) return state.SkipWithError("MORVEL_SAMPLES is not set");
  constexpr int kSinirMb = 64;
  double en_cok_mb = 0;
  for (auto _ : state) {
    const os::TempDir klasor;
    ornek_verisi(klasor.path());
    const fs::path ayarlar = klasor / "veri" / "ayarlar.json";
    std::string metin = os::read_file(ayarlar);
    metin.insert(metin.find('{') + 1, fmt::format("\n  \"onbellek_mb\": {},", kSinirMb));
    os::write_file(ayarlar, metin);
    os::copy(os::resolve(test::sample("shredder")), klasor / "is");
    const std::vector<std::string> argumanlar = {"analiz",   os::to_text(klasor / "is" / "parts-list.xlsx"),
                                                 "--profil", os::to_text(klasor / "is" / "profile.json"),
                                                 "-o",       "out"};
    for (int revizyon = 1; revizyon <= 100; ++revizyon) {
      // A comment ahead of each drawing's outline, and after each drawing's end: every file is another revision.
      for (const fs::path& dosya : os::list_dir(klasor / "is")) {
        const std::string uzanti = os::lower_extension(dosya);
        if (uzanti == ".dxf") os::write_file(dosya, fmt::format("999\nrevizyon {}\n", revizyon) + os::read_file(dosya));
        if (uzanti == ".pdf") os::write_file(dosya, os::read_file(dosya) + fmt::format("%revizyon {}\n", revizyon));
      }
      if (!bir_kez(state, argumanlar, klasor.path())) return;
      en_cok_mb = std::max(en_cok_mb, static_cast<double>(klasor_boyu(klasor / "veri" / "onbellek")) / (1 << 20));
      bir_gun_once(klasor / "veri" / "onbellek");
    }
  }
  state.counters["cache_MB"] = en_cok_mb;
  state.counters["bound_MB"] = kSinirMb;
}
BENCHMARK(YuzRevizyon)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace morvel
