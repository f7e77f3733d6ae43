#include "geometry/dxf/dxf.h"

#include "base/text.h"
#include "support/dxf/drawings.h"

namespace morvel::dxf {
namespace {

using namespace dxffile;
using DxfEbat = test::DxfFiles;

TEST_F(DxfEbat, IsTheBoxOfTheOutlineFromEitherSide) {
  for (const double yon : {1.0, -1.0}) {
    Document cizim;
    cizim.add(Polyline{{{{50 * yon, 0}}, {{200 * yon, 0}, yon}, {{200 * yon, 100}}, {{50 * yon, 100}, yon}}, true});
    cizim.add(Line{{120, 0}, {120, 100}}, "BUKUM");
    cizim.add(Text{"S235", {60, 40}, 10});
    const auto dosya = write(
        yon > 0 ? "on.dxf" : "arka.dxf",
        text::replace(serialize(cizim), "AcDbPolyline\n", yon > 0 ? "AcDbPolyline\n" : "AcDbPolyline\n230\n-1\n"));
    EXPECT_EQ(dxf_ebat(dosya), (Ebat{100, 250, dosya.filename().string()}));
    EXPECT_EQ(dxf_ebat(dosya)->alan_m2(), 0.025);
  }
}

TEST_F(DxfEbat, RoundsAndFollowsTheFile) {
  Document cizim = test::plate(99.96, 12.25);
  EXPECT_EQ(dxf_ebat(write("a.dxf", serialize(cizim))), (Ebat{12.2, 100, "a.dxf"}));
  // A ring beside the outline would make a drawing of two parts, which is not cut; the plate grows instead.
  cizim = test::plate(105, 205);
  EXPECT_EQ(dxf_ebat(write("a.dxf", serialize(cizim))), (Ebat{105, 205, "a.dxf"}));
  // An edit of the same size whose time was put back, as `cp -p` leaves it, is another drawing all the same.
  const fs::path dosya = write("b.dxf", serialize(test::plate(100, 50)));
  EXPECT_EQ(dxf_ebat(dosya), (Ebat{50, 100, "b.dxf"}));
  test::rewrite_keeping_time(dosya, serialize(test::plate(100, 59)));
  EXPECT_EQ(dxf_ebat(dosya), (Ebat{59, 100, "b.dxf"}));
}

TEST_F(DxfEbat, IsTheBoxOfWhatIsCutAndNotOfTheNotes) {
  Document cizim = test::plate(1100, 2850);
  cizim.add(Text{"TÜM KENARLAR ÇAPAKSIZ OLACAK", {1120, 2870}, 40});
  cizim.add(Dimension{{0, 0}, {1100, 0}, {0, -80}});
  cizim.add(Line{{0, -80}, {1100, -80}}, "OLCU");
  cizim.add(Line{{550, 0}, {550, 2850}}, "BUKUM");
  cizim.blocks["ANTET"] = {"ANTET", {}, {make_entity(Line{{0, 0}, {400, 120}})}};
  cizim.add(Insert{.block = "ANTET", .placement = Transform::translation({1200, -200})});
  const auto dosya = save(cizim);
  EXPECT_EQ(dxf_ebat(dosya), (Ebat{1100, 2850, dosya.filename().string()}));

  // A drawing that puts its outline on a layer named as for notes is still cut along it, but not along its text.
  Document notlu;
  notlu.add_polyline(Box2{{0, 0}, {990, 990}}.corners(), true, "IV_OUTER_PROFILE");
  notlu.add(Text{"S235JR", {1000, 1000}, 50}, "IV_OUTER_PROFILE");
  const auto notlu_dosya = save(notlu);
  EXPECT_EQ(dxf_ebat(notlu_dosya), (Ebat{990, 990, notlu_dosya.filename().string()}));
}

TEST_F(DxfEbat, HasNoValueWithoutAnArea) {
  for (const auto& dosya : {save({}), save(test::plate(100, 0)), write("not.dxf", "text"), dir / "yok.dxf"}) {
    EXPECT_FALSE(dxf_ebat(dosya)) << dosya;
  }
}

}  // namespace
}  // namespace morvel::dxf
