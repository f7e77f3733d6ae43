// Readiness and traceability of a large project, from reading the stores to the results.
#include <benchmark/benchmark.h>

#include "base/os/files.h"
#include "procurement/sertifika/sertifika.h"
#include "procurement/tedarik/tedarik.h"
#include "support/common/fixtures.h"

namespace morvel::sertifika {
namespace {

// Builds a project of 500 orders in memory, writes it to the stores once, and then times reading
// the orders back and working out two percentages from them. The needs are not stored: they stay
// in memory and go to both calculations. Each percentage is kept as a counter, so a run shows its
// results beside its time.
constexpr int SIPARIS_SAYISI = 500;
constexpr int SIPARIS_BASINA_KALEM = 10;

/// Stores the orders, each partly delivered with a certificate of its own, and gives the lines that they cover.
std::vector<tedarik::IhtiyacKalemi> proje_kur() {
  std::vector<tedarik::IhtiyacKalemi> ihtiyac;
  std::vector<tedarik::SiparisKaydi> siparisler;
  std::vector<SertifikaKaydi> sertifikalar;
  for (int no = 0; no < SIPARIS_SAYISI; ++no) {
    const std::string id = fmt::format("{:08x}", no);
    sertifikalar.push_back({.id = id, .no = id, .tur = "3.1"});
    siparisler.push_back(
        {.id = id, .no = id, .proje = {"P1"}, .durum = tedarik::SiparisDurumu::kKismi, .teslim_tarihi = "2025-03-01"});
    for (int sira = 0; sira < SIPARIS_BASINA_KALEM; ++sira) {
      const std::string anahtar = fmt::format("S:{}", ihtiyac.size());
      ihtiyac.push_back({.anahtar = anahtar, .ad = "Rulman 6204", .miktar = 10});
      siparisler.back().kalemler.push_back(
          {.anahtar = anahtar, .miktar = 10, .teslim_alinan = 4, .teslimler = {{"2025-02-01", 4, id}}});
    }
  }
  sertifikadepo::yaz(sertifikalar);
  tedarik::siparis_yaz({{"sayac", SIPARIS_SAYISI}, {"siparisler", siparisler}});
  return ihtiyac;
}

void HazirlikVeIzlenebilirlik(benchmark::State& durum) {
  const os::TempDir veri;
  // Must stand before the stores are written and outlive the loop that reads them.
  const test::ScopedEnv degisken("PELMORA_VERI", os::to_text(veri.path()));
  const auto ihtiyac = proje_kur();
  for (auto _ : durum) {
    // Read inside the loop, so that loading the orders is part of the measured time.
    const auto siparisler = tedarik::siparis_liste("P1");
    durum.counters["ready_percent"] = tedarik::proje_hazirlik(ihtiyac, siparisler).hazir_yuzde;
    durum.counters["certified_percent"] = izlenebilirlik("P1", {}, {}, ihtiyac, {}, siparisler).kapsam;
  }
}
BENCHMARK(HazirlikVeIzlenebilirlik)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::sertifika
