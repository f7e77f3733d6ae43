// The flat-pattern DXF, read back.
#include "formats/dxffile/dxffile.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::sheetgeom {
namespace {

using DxfYaz = test::FreshData;

TEST_F(DxfYaz, BendLinesCarryTheirData) {
  SacGeometri sac{.poli = Box2{{0, 0}, {100, 50}}.corners(), .delikler = {Box2{{5, 5}, {9, 9}}.corners()}};
  // With no bend lines set, both names must still be in the file, so they cannot depend on a bend
  // being written.
  EXPECT_THAT(os::read_file(dxf_yaz(sac, dir / "yeni/duz.dxf")),
              testing::AllOf(testing::HasSubstr("QVT"), testing::HasSubstr("BUKUM")));

  sac.bukum_cizgileri = {{{20, 0}, {20, 50}, 90, 2}, {{40, 0}, {40, 50}, 22.5, 0.8}, {{60, 0}, {60, 50}, 135, 3}};
  // Entries pair with the bend lines by index. The second is empty and the third bend has none,
  // and both must come out alike, with only aci and r.
  sac.bukum_ek = {{BukumYonu::yukari, 4.712}, {}};
  const dxffile::Document belge = dxffile::read(dxf_yaz(sac, dir / "yeni/duz.dxf"));
  std::vector<std::string> varliklar;
  for (const dxffile::Entity& varlik : belge.entities) {
    // The outline and the hole carry no such data, so the pointer is null for them and a dash
    // stands in.
    const auto* veri = varlik.find_xdata("QVT");
    varliklar.push_back(fmt::format("{} {} {}", varlik.type, varlik.layer, veri ? veri->at(0).value : "-"));
  }
  // ElementsAre also fixes the order: outline, hole, then bends as listed.
  EXPECT_THAT(varliklar,
              testing::ElementsAre("LWPOLYLINE 0 -", "LWPOLYLINE 0 -", "LINE BUKUM aci=90;r=2;yon=UP;ba=4.712",
                                   "LINE BUKUM aci=22.5;r=0.8", "LINE BUKUM aci=135;r=3"));
  EXPECT_EQ(belge.entities.back().as<dxffile::Line>()->end, (Vec2{60, 50}));
}

}  // namespace
}  // namespace morvel::sheetgeom
