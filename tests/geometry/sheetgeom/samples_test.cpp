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
};

std::vector<Referans> referanslar(const fs::path& klasor) {
  const auto satirlar = text::csv_parse(os::read_file(test::sample(klasor / "step-reference.csv")));
  std::vector<Referans> sonuc;
  for (const auto& satir : std::span(satirlar).subspan(1)) {
    sonuc.push_back({satir.at(0), num::to_real(satir.at(2)), num::parse_real(satir.at(7)).value_or(0)});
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
  // Machined and rolled stock is no plate, and the frame is a weldment. A cover bent through 180° opens only up to
  // its arch, whose two sides are parallel like a hem's; an angle with a sharp outer corner has no bend cylinder; a
  // bent bracket comes out 2 % large; a flat bar's rounded edges narrow both skins.
  olculeri_karsilastir("shredder", 0.01, {"Gears", "Shaft ", "Threaded rod", "Tube box", "1410.01"},
                       {"Coupling cover", "L profile", "Squad", "Motor mounting plate"});
}

TEST(SheetgeomSamples, BentParts) {
  SKIP_WITHOUT_SAMPLES();
  // A machined block; elliptical holes, which an edge reads as a chord; and a bend whose tangent edge a notch cuts, so
  // that its strip spans only the first piece of that edge and the outline does not close.
  olculeri_karsilastir("bent", 0.001, {}, {"GPU Spacer", "CPU Duct", "Internal"});
}

}  // namespace
}  // namespace morvel::sheetgeom
