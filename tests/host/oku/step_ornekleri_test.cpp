// Real STEP files through the intake, each held to the kernel: every solid is in a row that weighs it, or in a bought
// row that the job's weight says it leaves out.
#include <gmock/gmock.h>

#include <algorithm>
#include <span>

#include "base/encoding.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "host/oku/oku.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::oku {
namespace {

/// The kernel's figures of a sample, as its folder's step-reference.csv gives them.
struct Referans {
  std::string dosya;
  double hacim_mm3;
};

std::vector<Referans> referanslar(const fs::path& klasor) {
  const auto satirlar = text::csv_parse(os::read_file(test::sample(klasor / "step-reference.csv")));
  std::vector<Referans> sonuc;
  for (const auto& satir : std::span(satirlar).subspan(1)) sonuc.push_back({satir.at(0), num::to_real(satir.at(2))});
  return sonuc;
}

/// A part of the tree: no item below it but its raw material.
bool parca_mi(const Kalem& kalem) {
  if (kalem.sinif != URETIM && kalem.sinif != SATINALMA) return false;
  return std::ranges::all_of(kalem.cocuklar,
                             [](const Kalem* alt) { return alt->sinif == HAMMADDE || alt->sinif == ALT_HAMMADDE; });
}

/// What the parts of a job weigh, and how many bought ones weigh nothing known.
struct Tartim {
  double kg = 0;
  std::size_t disarida = 0;
  std::vector<std::string> agirliksiz_uretim;
};

Tartim tart(const Bom& bom) {
  Tartim tartim;
  for (const Kalem* kalem : bom.kalemler()) {
    if (!parca_mi(*kalem)) continue;
    if (const std::optional<double> kg = kalem->toplam_kg()) {
      tartim.kg += *kg;
    } else if (kalem->sinif == SATINALMA) {
      ++tartim.disarida;
    } else {
      tartim.agirliksiz_uretim.push_back(kalem->ad);
    }
  }
  return tartim;
}

/// A blank is shorter than its bent solid by its bends' allowances, and keeps the steel that chamfers and countersinks
/// take off after cutting: so far may a job's weight stray from its solids'.
constexpr double SAC_PAYI = 0.05;
/// And by this much, in kg, for parts of a few grams.
constexpr double KUCUK_PAY_KG = 0.002;

void katilariyla_tart(const fs::path& klasor) {
  for (const Referans& referans : referanslar(klasor)) {
    const fs::path dosya = test::sample(klasor / referans.dosya);
    const Bom bom = oku::oku(dosya);
    const Tartim tartim = tart(bom);
    const double kati_kg = referans.hacim_mm3 * 7.85e-6;
    EXPECT_THAT(tartim.agirliksiz_uretim, testing::IsEmpty()) << referans.dosya;
    EXPECT_EQ(tartim.disarida, agirliksiz_satinalmalar(*bom.kok)) << referans.dosya;
    if (tartim.disarida > 0) {
      EXPECT_LE(tartim.kg, kati_kg * (1 + SAC_PAYI) + KUCUK_PAY_KG) << referans.dosya;
    } else {
      EXPECT_NEAR(tartim.kg, kati_kg, kati_kg * SAC_PAYI + KUCUK_PAY_KG) << referans.dosya;
    }
  }
}

using StepOrnekleri = test::FreshData;

TEST_F(StepOrnekleri, EverySolidOfTheShreddersPartsIsWeighedOrSaidToBeLeftOut) {
  SKIP_WITHOUT_SAMPLES();
  katilariyla_tart("shredder");
}

TEST_F(StepOrnekleri, EverySolidOfTheChassisAndTheCaseIsWeighedOrSaidToBeLeftOut) {
  SKIP_WITHOUT_SAMPLES();
  katilariyla_tart("bent");
  katilariyla_tart("case");
}

TEST_F(StepOrnekleri, EverySolidOfTheAssembliesIsWeighedOrSaidToBeLeftOut) {
  SKIP_WITHOUT_SAMPLES();
  katilariyla_tart("assemblies");
  katilariyla_tart("hinges");
}

}  // namespace
}  // namespace morvel::oku
