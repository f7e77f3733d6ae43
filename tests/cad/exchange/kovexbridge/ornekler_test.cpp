// Real assemblies from outside through the bridge: every solid reaches the prepared STEP, and the bars are told.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::kovexbridge {
namespace {

// What a test needs after the bridge has run. The counts come from the prepared STEP and not from
// the source, so a solid lost or renamed on the way shows in them.
struct Hazir {
  std::filesystem::path step;
  Json yan;
  std::map<std::string, int> adetler;  ///< Solids of the prepared STEP by part name.
};

// The source is read before and the prepared file after, and the two are compared by number of
// solids and total volume. These are EXPECTs, so a mismatch fails the test but the result is still
// returned.
Hazir hazirla_ve_oku(const os::TempDir& dizin, const std::filesystem::path& kaynak) {
  const auto once = kovexcore::step_oku(kaynak, {.acik = false});
  Hazir h{.step = step_hazirla(kaynak, dizin.path(), test::ATOLYE_K)};
  // replace_extension changes the path in place, so it works on a copy and h.step still names the
  // STEP. Only the last extension goes: "a.b.step" gives "a.b.morvel.json".
  h.yan = json::parse(os::read_file(std::filesystem::path(h.step).replace_extension(".morvel.json")));
  const auto sonra = kovexcore::step_oku(h.step, {.acik = false});
  EXPECT_EQ(kovexbase::kati_sayisi(sonra->sekil), kovexbase::kati_sayisi(once->sekil));
  // The tolerance is relative to the source: 10 mm³ in 1,000,000 mm³.
  EXPECT_NEAR(kovexbase::hacim(sonra->sekil), kovexbase::hacim(once->sekil), 1e-5 * kovexbase::hacim(once->sekil));
  for (const kovexcore::AdliKati& kati : sonra->parcalar) ++h.adetler[kati.ad];
  return h;
}

TEST(KopruOrnekleri, TheShreddersFrameKeepsItsSolidsAndItsTubes) {
  SKIP_WITHOUT_SAMPLES();
  const os::TempDir dizin;
  const Hazir h = hazirla_ve_oku(dizin, test::sample("shredder/SHRPRO-V1 1410.01-A Frame.step"));
  int borular = 0;
  for (const auto& [ad, adet] : h.adetler) {
    const Json* parca = json::find(h.yan["parcalar"], ad);
    // Adds the number of solids, not one per name: a tube placed four times counts four. The has
    // check comes first because indexing a const JSON object by a missing key is undefined.
    if (parca && json::has(*parca, "profil") && (*parca)["profil"]["tur"] == "Kutu profil") borular += adet;
  }
  EXPECT_EQ(borular, 17);
  EXPECT_EQ(h.yan["parcalar"]["SHRPRO-V1-P04"]["profil"]["kesit"], "80x40x3");
}

TEST(KopruOrnekleri, TheInjectionMachineKeepsItsSolidsAndItsRoundTubes) {
  SKIP_WITHOUT_SAMPLES();
  const os::TempDir dizin;
  const Hazir h = hazirla_ve_oku(dizin, test::sample("assemblies/Injection V2.0 CAD.step"));
  int solid = 0;
  for (const auto& [ad, adet] : h.adetler) solid += adet;
  EXPECT_EQ(solid, 50);
  const sheetgeom::Katilar bilgiler = sheetgeom::katilar(h.step, test::ATOLYE_K);
  for (const char* boru : {"Tube 34x26", "Tube 26x2"}) {
    const auto* bilgi = bilgiler.find(boru);
    // The pointer is null for an unknown name, and the value it points to may be empty too. ASSERT
    // stops here because the next line dereferences both.
    ASSERT_TRUE(bilgi && *bilgi) << boru;
    EXPECT_EQ((*bilgi)->tur, sheetgeom::KatiTuru::boru) << boru;
  }
  EXPECT_EQ(h.yan["parcalar"]["Angle 30x30x3"]["profil"]["ad"], "Köşebent 30x30x3 mm");
  for (const char* blok : {"Relais", "draadsok", "Rex"}) {
    const Json* parca = json::find(h.yan["parcalar"], blok);
    EXPECT_TRUE(parca && json::has(*parca, "sac_degil")) << blok;
  }
}

}  // namespace
}  // namespace morvel::kovexbridge
