// Contour drawings that are drawing sheets, as real ones come.
#include "model/bukumkayit/kontur_cizimi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/os/files.h"
#include "base/text.h"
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

/// A value no part can have, a circle at 1e308 or a reference scaled 1e300, refuses its drawing by its name, so that
/// the cutting check names the part and its drawing rather than a setting that the infinite figures would blame.
TEST(KonturCizimi, ADrawingBeyondAnyPartIsRefusedByName) {
  const os::TempDir dir;
  const auto yaz = [&](const char* ad, const char* varliklar, const char* bloklar = "") {
    const auto kelimeler = text::words(fmt::format(
        "0 SECTION 2 BLOCKS {} 0 ENDSEC 0 SECTION 2 ENTITIES 0 LINE 10 0 20 0 11 100 21 0 {} 0 ENDSEC 0 EOF", bloklar,
        varliklar));
    os::write_file(dir / ad, text::join(kelimeler, "\r\n"));
    return dir / ad;
  };
  const std::pair<fs::path, const char*> durumlar[] = {
      {yaz("uzak.dxf", "0 CIRCLE 10 1e308 20 0 40 5"), "uzak.dxf: çizim 1e+308 mm'ye uzanıyor"},
      {yaz("olcekli.dxf", "0 INSERT 2 B 41 1e300 42 1e300", "0 BLOCK 2 B 0 CIRCLE 10 3 20 0 40 1 0 ENDBLK"),
       "DXF bozuk: B bloğu sonlu olmayan bir ölçekle yerleştirilmiş"},
      {yaz("buyuk.dxf", "0 INSERT 2 B 41 1e100 42 1e100", "0 BLOCK 2 B 0 CIRCLE 10 3 20 0 40 1 0 ENDBLK"),
       "buyuk.dxf: çizim -1e+100 mm'ye uzanıyor, hiçbir parça 1000 km'yi aşmaz"}};
  for (const auto& [dosya, metin] : durumlar) {
    const auto notu = pafta_notu(dosya);
    ASSERT_TRUE(notu) << dosya;
    EXPECT_TRUE(notu->reddedildi);
    EXPECT_THAT(notu->metin, testing::HasSubstr(metin));
    EXPECT_THAT(kontur_cizimi(dosya)->entities, testing::IsEmpty());
  }
  EXPECT_FALSE(pafta_notu(yaz("yakin.dxf", "0 CIRCLE 10 1e6 20 0 40 5")));
}

}  // namespace
}  // namespace morvel::bukumkayit
