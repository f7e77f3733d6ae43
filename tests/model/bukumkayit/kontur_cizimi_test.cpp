// Contour drawings that are drawing sheets, as real ones come.
#include "model/bukumkayit/kontur_cizimi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/common/samples.h"

namespace morvel::bukumkayit {
namespace {

TEST(Samples, TheHingesDrawingSheetsAreRefusedByName) {
  SKIP_WITHOUT_SAMPLES();
  for (const char* ad :
       {"13_5_hinge_l_assy_1.dxf", "13_5_hinge_l_assy_2.dxf", "13_5_hinge_r_assy_1.dxf", "13_5_hinge_r_assy_2.dxf"}) {
    const auto notu = pafta_notu(test::sample("hinges") / ad);
    ASSERT_TRUE(notu) << ad;
    EXPECT_TRUE(notu->reddedildi) << ad;
    EXPECT_THAT(notu->metin, testing::StartsWith("çizim paftası (A")) << ad;
    EXPECT_THAT(kontur_cizimi(test::sample("hinges") / ad)->entities, testing::IsEmpty()) << ad;
  }
}

}  // namespace
}  // namespace morvel::bukumkayit
