/*
 * Checks the SVG text of a part and the figures returned beside it. parca_svg is given a drawing
 * file, or falls back on the sizes in its options when there is none. svg_uret is called directly
 * with bend data, so its labels are tested without any file.
 */
#include "geometry/partsvg/partsvg.h"

#include "base/text.h"
#include "formats/xml/xml.h"
#include "support/common/expect.h"
#include "support/dxf/drawings.h"

namespace morvel::partsvg {
namespace {

using testing::HasSubstr;
using ParcaResmi = test::DxfFiles;

TEST_F(ParcaResmi, ShowsTheOutlineItsHolesAndItsSize) {
  auto cizim = test::plate(1000, 500);
  cizim.add_polyline(Box2{{10, 10}, {20, 20}}.corners(), true);
  cizim.add_polyline(Box2{{100, 50}, {900, 450}}.corners(), true);
  const auto [svg, bilgi] = parca_svg(save(cizim), {.baslik = R"(<&"'>)"});

  // The view leaves 140 on every side: 1000 + 280 by 500 + 280. SVG's y axis points down, so the
  // drawing's y is negated and the top lies at -500 - 140 = -640. The height follows from the
  // width: 900 * 780 / 1280 = 548.4, cut to 548.
  EXPECT_THAT(svg, HasSubstr(R"(viewBox="-140.00 -640.00 1280.00 780.00" width="900" height="548")"));
  EXPECT_THAT(svg, HasSubstr(R"(d="M0.00 -0.00 L1000.00 -0.00 L1000.00 -500.00 L0.00 -500.00 L0.00 -0.00 Z")"));
  EXPECT_THAT(svg, AllOf(HasSubstr(">1000 mm<"), HasSubstr(">500 mm<"), HasSubstr(">&lt;&amp;&quot;&#x27;&gt;<")));
  EXPECT_EQ(text::count(svg, "#F59E0B"), 1u);  // The window is too large to be coloured as a hole.
  EXPECT_NO_THROW(xml::parse(svg));
  // All contours count towards the length: 3000 + 40 + 2400 = 5440. The shorter side is given as
  // en, although the plate is 1000 wide.
  EXPECT_EQ(std::tuple(bilgi.dxf, bilgi.kontur_mm, bilgi.delik, bilgi.en, bilgi.boy),
            std::tuple(true, 5440, 2, 500, 1000));
}

TEST_F(ParcaResmi, FallsBackOnTheSizeOfTheDescription) {
  EXPECT_THAT(parca_svg({}, {}).svg,
              AllOf(HasSubstr(R"(164.00 114.00" width="900" height="625")"), HasSubstr("DXF yok")));
  const auto [svg, bilgi] = parca_svg(dir / "yok.dxf", {.en = 200, .boy = 600, .koyu = false});
  // The longer side is laid across, so boy becomes the width.
  EXPECT_THAT(svg, AllOf(HasSubstr(R"(width="600.00" height="200.00")"), HasSubstr("background:#FFFFFF")));
  EXPECT_FALSE(bilgi.dxf);
  EXPECT_EQ(bilgi.en, 200);
}

TEST(SvgUret, LabelsBendsUprightWithWhatIsKnown) {
  const BukumNotu yukari{2, 90, "UP"};
  // Equal notes label the bend, while differing ones leave only its number. A line drawn from
  // right to left is turned by 0°, not 180°, so that its text stays upright.
  const std::pair<BukumBilgisi, const char*> cases[] = {
      {{.cizgiler = {{0, 0, 100, 0}}, .notlar = {yukari, yukari}}, "rotate(-0.0 50.00 -0.00)\">B1 90° UP R2<"},
      {{.cizgiler = {{100, 0, 0, 0}}, .notlar = {yukari, {1, 45}}}, "rotate(0.0 50.00 -0.00)\">B1<"},
      {{.cizgiler = {{}, {.y2 = 50, .aci = 22.5}}}, "rotate(90.0 0.00 -25.00)\">B2 22.5°<"},
      {{.kesin = true}, ">BÜKÜM: 1 büküm · çizgi konumu yok (çizgi konumu çizimde)<"}};
  // Taken by value, so that var can be set on a copy of the constant case.
  for (auto [bukum, beklenen] : cases) {
    EXPECT_THAT(svg_uret({}, {.bukum = bukum}), Not(HasSubstr("#F472B6")));
    bukum.var = true;
    EXPECT_THAT(svg_uret({}, {.bukum = bukum}), HasSubstr(beklenen));
  }
}

}  // namespace
}  // namespace morvel::partsvg
