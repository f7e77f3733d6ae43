// Contour drawings that are drawing sheets, as real ones come.
#include "model/bukumkayit/kontur_cizimi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/os/files.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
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

/// The one reading of a contour keeps one part: a ring in a hole is left out with its repeat, and a second outline
/// beside the first empties the drawing.
TEST(KonturCizimi, KeepsOnePartAndNamesWhatLiesOutsideIt) {
  const os::TempDir dir;
  dxffile::Document cizim;
  cizim.add_polyline(Box2{{0, 0}, {100, 60}}.corners(), true);
  cizim.add(dxffile::Circle{{30, 30}, 15});
  cizim.add(dxffile::Circle{{30, 30}, 4});
  cizim.add(dxffile::Circle{{30.02, 30}, 4});
  cizim.add(dxffile::Circle{{75, 30}, 5});
  dxffile::save(cizim, dir / "halkali.dxf");
  const auto notu = pafta_notu(dir / "halkali.dxf");
  ASSERT_TRUE(notu);
  EXPECT_FALSE(notu->reddedildi);
  EXPECT_THAT(notu->metin, testing::StartsWith("malzemenin dışında kalan 2 halka kesilmedi"));
  EXPECT_EQ(kontur_cizimi(dir / "halkali.dxf")->entities.size(), 3);

  cizim.add_polyline(Box2{{120, 0}, {180, 60}}.corners(), true);
  dxffile::save(cizim, dir / "iki.dxf");
  const auto ikisi = pafta_notu(dir / "iki.dxf");
  ASSERT_TRUE(ikisi);
  EXPECT_TRUE(ikisi->reddedildi);
  EXPECT_THAT(ikisi->metin, testing::StartsWith("çizimde 2 ayrı dış hat var (100.0 × 60.0 mm, 2 delik; 60.0 × 60.0 mm, "
                                                "0 delik)"));
  EXPECT_THAT(kontur_cizimi(dir / "iki.dxf")->entities, testing::IsEmpty());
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
