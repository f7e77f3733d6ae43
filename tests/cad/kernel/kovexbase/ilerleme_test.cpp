// The progress state and its scopes.
#include "cad/kernel/kovexbase/ilerleme.h"

#include <cmath>

#include "support/common/expect.h"

namespace morvel::kovexbase {
namespace {

// The first call comes with no scope open, so its state is dropped. The inner scope's end leaves
// the state in place, and the ratio 0.123456 is kept to four decimals as 0.1235.
TEST(Ilerleme, IsShownOnlyUntilTheOutermostScopeEnds) {
  ilerleme_ayarla(Asama::kurma, 0.5, "görünmez");
  EXPECT_EQ(ilerleme_al(), AsamaDurumu());
  {
    const IlerlemeKapsami dis;
    {
      const IlerlemeKapsami ic;
      ilerleme_ayarla(Asama::ag, 0.123456, "Ağ");
    }
    EXPECT_EQ(ilerleme_al(), (AsamaDurumu{Asama::ag, 0.1235, "Ağ"}));
  }
  EXPECT_EQ(ilerleme_al(), AsamaDurumu());
}

TEST(Ilerleme, TheRatioStaysBetweenZeroAndOne) {
  const IlerlemeKapsami kapsam;
  // NaN is listed apart from the range cases because it fails ordered comparisons, so a plain
  // clamp could let it through; it must read as 0.
  for (const auto& [verilen, gosterilen] : {std::pair{1.5, 1.0}, {-0.2, 0.0}, {NAN, 0.0}}) {
    ilerleme_ayarla(Asama::okuma, verilen);
    EXPECT_EQ(ilerleme_al().oran, gosterilen);
  }
}

TEST(Ilerleme, StagesGoByName) {
  EXPECT_EQ(asama_oku("aktarim"), Asama::aktarim);
  EXPECT_EQ(asama_adi(Asama::kurma), "kurma");
  EXPECT_ERROR(asama_oku("çizim"), InvalidValue, "Bilinmeyen ilerleme aşaması: çizim");
}

}  // namespace
}  // namespace morvel::kovexbase
