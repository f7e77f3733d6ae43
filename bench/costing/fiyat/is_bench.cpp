// A whole job of sheet parts, bars and bought parts, with three files beside each part: analysed, timed and priced.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "analysis/analiz/analiz.h"
#include "costing/fiyat/fiyat.h"
#include "costing/operasyon/operasyon.h"
#include "support/dxf/drawings.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::fiyat {
namespace {

// Prices a generated job from end to end, to show how the time grows with the number of parts. The
// product tree, the price list and the part files are all made before the clock starts, from the
// same part numbers, so that rows and file names match the parts. In the timed pass the analysis
// comes first, since the summaries, the labour costing and the final quote all read its result.
constexpr int kGruptakiParcalar = 20;

// The fixed width keeps file patterns apart: `P00001*` does not match part 10, whereas an unpadded
// `P1*` would match `P10`. This holds up to 99999.
std::string parca_no(int sira) { return fmt::format("P{:05}", sira); }
int kalinlik(int sira) { return 1 + sira % 25; }

Bom urun_yap(int parcalar) {
  test::UrunAgaci urun;
  Kalem* grup = nullptr;
  for (int i = 0; i < parcalar; ++i) {
    // Part 0 opens the first group, so `grup` is set before its first use; a new group follows
    // after each 20 parts.
    if (i % kGruptakiParcalar == 0) grup = &urun.montaj(urun.kok(), {.objekt_id = "M" + parca_no(i), .ad = "Grup"});
    urun.sac(*grup, {.objekt_id = parca_no(i), .miktar = 2, .net_kg = 1},
             fmt::format("Sac {} mm - S235JR", kalinlik(i)), 0.05, kalinlik(i) * 7.85);
    // Lengths run from 100 to 3099 and then repeat, so 8,000 parts bring 3,000 different lengths
    // to the bar cutting.
    urun.cubuk(*grup, {.objekt_id = "L" + parca_no(i), .miktar = 10}, "Lama 40x10 mm - S235JR", 100 + i % 3000, 3.14);
    urun.satinalma(*grup, {.objekt_id = "S" + parca_no(i), .ad = "Özel parça"});
  }
  // `bom` is a member of a local object, so without the move the whole tree would be copied.
  return std::move(urun.bom);
}

/// As many raw-material rows as purchase records; the rows that fit come last.
Json fiyat_listesi(int satirlar) {
  Json hammadde = Json::array();
  Json satinalma = Json::array();
  // Counting down puts thicknesses 25 to 1, the ones `kalinlik` gives, at the end: with 8,000 rows
  // a search from the top passes 7,975 others first.
  for (int i = satirlar - 1; i >= 0; --i) {
    hammadde.push_back({{"tur", "Sac"}, {"kalite", "S235JR"}, {"kalinlik", 1 + i}, {"fiyat_kg", 1.1}});
    satinalma.push_back({{"objekt_id", "S" + parca_no(i)}, {"fiyat_adet", 2.5}});
  }
  return {{"hammadde", hammadde}, {"satinalma", satinalma}};
}

void dosyalari_yaz(const fs::path& klasor, int parcalar) {
  dxffile::Document cizim = test::plate(300, 200);
  for (int i = 1; i <= 8; ++i) cizim.add(dxffile::Circle{{30.0 * i, 100}, 6});
  const std::string kontur = dxffile::serialize(cizim);
  for (int i = 0; i < parcalar; ++i) {
    // This name fits both the CON and the DXF pattern of the profile, while `_DXF.dxf` fits the
    // DXF one alone.
    os::write_file(klasor / (parca_no(i) + "_CON.dxf"), kontur);
    os::write_file(klasor / (parca_no(i) + "_DXF.dxf"), "");
    os::write_file(klasor / (parca_no(i) + ".stp"), "");
  }
}

void AnalyseAndPrice(benchmark::State& state) {
  const int parcalar = static_cast<int>(state.range(0));
  const auto profil = test::profil_yap(R"({"cizim_kaliplari": {"DRW": "{objekt_id}*.pdf", "CON": "{objekt_id}*CON*.dxf",
                                                               "DXF": "{objekt_id}*.dxf", "STP": "{objekt_id}*.stp"}})");
  const Json fiyatlar = fiyat_listesi(parcalar);
  Bom bom = urun_yap(parcalar);
  const os::TempDir klasor;
  dosyalari_yaz(klasor.path(), parcalar);

  for (auto _ : state) {
    const auto ha = analiz::analiz_et(bom, profil, klasor.path());
    benchmark::DoNotOptimize(analiz::hammadde_ozeti(bom, ha));
    benchmark::DoNotOptimize(analiz::sac_parcalari(ha));
    benchmark::DoNotOptimize(analiz::levha_ihtiyaci(ha));
    benchmark::DoNotOptimize(analiz::profil_kesim(ha));
    benchmark::DoNotOptimize(satinalma::satinalma_listesi(bom, fiyatlar));
    const auto iscilik = operasyon::operasyon_hesapla(bom, ha, profil, klasor.path(), json::empty_object());
    // The quote needs the labour total, so the operations must be costed before it.
    benchmark::DoNotOptimize(teklif_hesapla(bom, ha, fiyatlar, iscilik.toplam_tutar, {}));
  }
  state.SetComplexityN(parcalar);
}
// One pass each, since the caches would answer a second.
BENCHMARK(AnalyseAndPrice)->Arg(500)->Arg(2000)->Arg(8000)->Iterations(1)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel::fiyat
