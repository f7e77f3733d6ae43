// Real parts from other people's CAD programs, against the wall and the volume that the kernel measured.
#include "support/common/samples.h"

#include "base/encoding.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/expect.h"

namespace morvel::sheetgeom {
namespace {

struct Referans {
  std::string dosya;
  double hacim;
  double cidar;
  int katilar;
  double orta_kenar;  ///< The middle side of the box.
};

std::vector<Referans> referanslar(const fs::path& klasor) {
  const auto satirlar = text::csv_parse(os::read_file(test::sample(klasor / "step-reference.csv")));
  std::vector<Referans> sonuc;
  for (const auto& satir : std::span(satirlar).subspan(1)) {
    sonuc.push_back({satir.at(0), num::to_real(satir.at(2)), num::parse_real(satir.at(7)).value_or(0),
                     static_cast<int>(num::to_real(satir.at(1))), num::to_real(satir.at(5))});
  }
  return sonuc;
}

/// Expects the kernel's wall everywhere but in `haric`, and with the neutral axis at mid-thickness its volume, but for
/// the files of `haric` and `yalniz_cidar`.
void olculeri_karsilastir(const fs::path& klasor, double tolerans, std::initializer_list<std::string_view> haric,
                          std::initializer_list<std::string_view> yalniz_cidar = {}) {
  for (const Referans& referans : referanslar(klasor)) {
    if (text::contains_any(referans.dosya, haric)) continue;
    const std::optional<SacGeometri> sac = katilar(test::sample(klasor / referans.dosya), 0.5).values().at(0);
    ASSERT_TRUE(sac) << referans.dosya;
    EXPECT_EQ(sac->kalinlik, referans.cidar) << referans.dosya;
    if (text::contains_any(referans.dosya, yalniz_cidar)) continue;
    EXPECT_NEAR(sac->alan_mm2 * sac->kalinlik / referans.hacim, 1, tolerans) << referans.dosya;
  }
}

TEST(SheetgeomSamples, FlatPlates) {
  SKIP_WITHOUT_SAMPLES();
  // Machined and rolled stock is no plate, and the frame is a weldment. An angle's square outer corner holds 2 % more
  // steel than its flat pattern. A bent bracket comes out 2 % large. A plate whose rounded edges narrow both skins is
  // cut as its shadow.
  olculeri_karsilastir("shredder", 0.01, {"Gears", "Shaft ", "Threaded rod", "Tube box", "1410.01"},
                       {"Squad", "L profile"});
}

TEST(SheetgeomSamples, ThinPartsWeighTheirSteel) {
  SKIP_WITHOUT_SAMPLES();
  // With the neutral axis at mid-thickness a flat pattern holds the solid's steel; where the unfolding fails, the
  // volume gives the weight.
  constexpr double ORTA_K = 0.5;
  for (const char* klasor : {"bent", "shredder"}) {
    for (const Referans& referans : referanslar(klasor)) {
      const bool ince = referans.katilar == 1 && referans.cidar > 0 && 5 * referans.cidar <= referans.orta_kenar;
      if (!ince) continue;
      const std::optional<SacGeometri> sac =
          katilar(test::sample(fs::path(klasor) / referans.dosya), ORTA_K).values().at(0);
      ASSERT_TRUE(sac) << referans.dosya;
      EXPECT_NEAR(sac->kg() / (referans.hacim * YOGUNLUK), 1, 0.03) << referans.dosya;
      EXPECT_GE(sac->alan_mm2, 0) << referans.dosya;
    }
  }
}

TEST(SheetgeomSamples, BentParts) {
  SKIP_WITHOUT_SAMPLES();
  // A machined block, and a part whose elliptical and spline edges are sampled: 0.15 % large.
  olculeri_karsilastir("bent", 0.001, {}, {"GPU Spacer", "Internal"});
}

}  // namespace
}  // namespace morvel::sheetgeom
