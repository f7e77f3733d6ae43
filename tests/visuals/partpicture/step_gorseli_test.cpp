// Faces and pictures from STEP models.
#include "base/build.h"
#include "base/cache_file.h"
#include "formats/image/image.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/stepfile/stepfile.h"
#include "visuals/partpicture/onbellek.h"
#include "visuals/partpicture/partpicture.h"
#include "visuals/partpicture/step_yuzleri.h"

namespace morvel::partpicture {
namespace {

using image::Image;
using image::Rgb;
using test::IsNear;
using StepGorseli = test::FreshData;

Box3 kapsam(const std::vector<YuzCokgeni>& yuzler) {
  Box3 kutu;
  for (const YuzCokgeni& yuz : yuzler) kutu.add(Box3::of(yuz.noktalar));
  return kutu;
}

/// A solid of one face with a triangular hole, held by representation #1. Neither of its loops is marked as outer.
std::string ucgen_kati() {
  std::string metin =
      "#1=ADVANCED_BREP_SHAPE_REPRESENTATION('\xFF',(#2));#2=MANIFOLD_SOLID_BREP('',#3);#3=CLOSED_SHELL('',(#4));"
      "#4=ADVANCED_FACE('',(#5,#6),#9,.T.);#5=FACE_BOUND('',#7,.T.);#6=FACE_BOUND('',#8,.T.);"
      "#7=EDGE_LOOP('',(#400,#401,#402));#8=EDGE_LOOP('',(#403,#404,#405));";
  const Vec2 koseler[] = {{1, 1}, {2, 1}, {1, 2}, {0, 0}, {10, 0}, {0, 5}};
  for (int i = 0; i < 6; ++i) {
    metin += fmt::format(
        "#10{0}=CARTESIAN_POINT('',({2},{3},0.));#20{0}=VERTEX_POINT('',#10{0});#30{0}=EDGE_CURVE('',#20{0},#20{1},#9,."
        "T.);"
        "#40{0}=ORIENTED_EDGE('',*,*,#30{0},.T.);",
        i, i / 3 * 3 + (i + 1) % 3, koseler[i].x, koseler[i].y);
  }
  return metin;
}

std::string bag(int no, int ebeveyn, int cocuk) {
  return fmt::format("#{}=SHAPE_REPRESENTATION_RELATIONSHIP('','',#{},#{});", no, ebeveyn, cocuk);
}

TEST_F(StepGorseli, EveryPlacementGivesItsFaces) {
  const test::Urun kutu{"K", test::kutu({10, 20, 30})};
  const test::Urun grup{"G", {}, {kutu, kutu.konumda({100, 0, 0})}};
  const auto yuzler = step_yuzler(test::step_yaz({"T", {}, {grup.konumda({0, 7, 0})}}, dir / "t.stp"));
  EXPECT_EQ(yuzler.size(), 12U);
  EXPECT_EQ(kapsam(yuzler), (Box3{{0, 7, 0}, {110, 27, 30}}));
}

TEST_F(StepGorseli, PlacementCarriesOneFrameOntoAnother) {
  const auto yuzler = step_yuzler(
      write("t.stp", ucgen_kati() +
                         "#20=SHAPE_REPRESENTATION('',());#21=(REPRESENTATION_RELATIONSHIP('',$,#1,#20)\n"
                         "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#22));"
                         "#22=ITEM_DEFINED_TRANSFORMATION('','',#23,#24);#23=A('',#104,#27,#26);#24=A('',#105,#25,#27);"
                         "#25=D('',(1.,0.,0.));#26=D('',(0.,1.,0.));#27=D('',(0.,0.,1.));"));
  ASSERT_EQ(yuzler.size(), 1U);
  EXPECT_THAT(yuzler[0].noktalar, testing::ElementsAre(IsNear(Vec3{0, -5, 0}, 1e-9), IsNear(Vec3{0, 5, 0}, 1e-9),
                                                       IsNear(Vec3{0, -5, 5}, 1e-9)));
  EXPECT_THAT(yuzler[0].normal, IsNear(Vec3{1, 0, 0}, 1e-9));
}

TEST_F(StepGorseli, EverySolidIsDrawnAlsoOneWithVoids) {
  // The triangle's solid gets a cavity, and beside it stands a plain solid of the same face placed 50 higher.
  std::string metin = ucgen_kati();
  const std::string tek = "(#2));#2=MANIFOLD_SOLID_BREP('',#3);";
  ASSERT_NE(metin.find(tek), std::string::npos);
  metin.replace(
      metin.find(tek), tek.size(),
      "(#2));#2=BREP_WITH_VOIDS('',#3,(#50));#50=ORIENTED_CLOSED_SHELL('',*,#51,.F.);#51=CLOSED_SHELL('',(#4));");
  metin +=
      "#60=ADVANCED_BREP_SHAPE_REPRESENTATION('',(#61));#61=MANIFOLD_SOLID_BREP('',#3);"
      "#70=SHAPE_REPRESENTATION('',());" +
      bag(71, 70, 1) +
      "#72=(REPRESENTATION_RELATIONSHIP('',$,#60,#70)\n"
      "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#73));"
      "#73=ITEM_DEFINED_TRANSFORMATION('','',#74,#75);#74=A('',#76,#27,#26);#75=A('',#77,#27,#26);"
      "#76=CARTESIAN_POINT('',(0.,0.,0.));#77=CARTESIAN_POINT('',(0.,0.,50.));"
      "#26=D('',(1.,0.,0.));#27=D('',(0.,0.,1.));";
  const auto yuzler = step_yuzler(write("bosluklu.stp", metin));
  // The cavity's faces lie inside the outer shell: one face for each solid.
  ASSERT_EQ(yuzler.size(), 2U);
  EXPECT_EQ(kapsam(yuzler), (Box3{{0, 0, 0}, {10, 5, 50}}));
  EXPECT_TRUE(step_izometrik_png(dir / "bosluklu.stp"));
}

TEST_F(StepGorseli, CyclesAndMultiplyingLinksEnd) {
  const std::string temsil = ucgen_kati() + "#1000=SHAPE_REPRESENTATION('',());";
  EXPECT_EQ(step_yuzler(write("dongu.stp", temsil + bag(30, 1, 1000) + bag(31, 1000, 1))).size(), 1U);

  std::string cogalan = temsil;
  for (int i = 0; i < 120; ++i) cogalan += bag(2000 + i, 1000 + i / 10, 1001 + i / 10);
  EXPECT_THROW(step_yuzler(write("cogalan.stp", cogalan)), InvalidValue);
  EXPECT_FALSE(step_izometrik_png(dir / "cogalan.stp"));
  EXPECT_FALSE(step_izometrik_png(write("bos.stp", "#1=PRODUCT('A');")));
}

TEST_F(StepGorseli, CubeShowsItsThreeNearFaces) {
  const Image resim =
      Image::load(step_izometrik_png(test::step_yaz({"K", test::kutu({5, 5, 5})}, dir / "k.stp")).value());
  EXPECT_EQ(resim.bounds(), (image::Rect{0, 0, 640, 460}));
  const image::Rect murekkep = resim.ink_bounds().value();
  EXPECT_NEAR(murekkep.height, 412, 5);  // The filter spreads the outline a little.
  EXPECT_NEAR(murekkep.x + murekkep.width / 2.0, 320, 1);

  // Three edges leave the near corner in the middle of the picture, and each pair spans a rhombus.
  const Vec2 sol{-178, -103}, sag{178, -103}, asagi{0, 206};
  const std::tuple<Vec2, Vec2, Rgb> yuzler[] = {
      {sol, sag, {167, 184, 210}}, {sol, asagi, {129, 141, 159}}, {sag, asagi, {148, 162, 184}}};
  for (const auto& [u, v, renk] : yuzler) {
    for (const Vec2 pay : {Vec2{0.1, 0.1}, {0.1, 0.9}, {0.9, 0.1}, {0.9, 0.9}, {0.5, 0.5}}) {
      const Vec2 p = Vec2{320, 230} + u * pay.x + v * pay.y;
      EXPECT_EQ(resim.pixel(static_cast<int>(p.x), static_cast<int>(p.y)), renk) << p.x << ", " << p.y;
    }
  }
}

TEST_F(StepGorseli, PictureIsKeptUntilItsSourceChanges) {
  const fs::path stp = write("u.stp", ucgen_kati());
  const fs::path ilk = step_izometrik_png(stp).value();
  // Damaged, it is drawn again; kept whole, it is served.
  os::write_file(ilk, "not drawn again");
  EXPECT_NE(os::read_file(step_izometrik_png(stp).value()), "not drawn again");
  cache_file::keep(ilk, os::to_text(ilk.filename()), "not drawn again");
  {
    // The data directory outlives updates, and another build may draw the picture otherwise.
    const OtherBuild baska("başka");
    EXPECT_NE(os::read_file(step_izometrik_png(stp).value()), "not drawn again");
  }
  fs::create_symlink(stp, dir / "link.stp");
  EXPECT_EQ(os::read_file(step_izometrik_png(dir / "link.stp").value()), "not drawn again");
  EXPECT_NE(step_izometrik_png(write("u.stp", ucgen_kati() + " ")).value(), ilk);
  // Also when the edit keeps the size and the time is put back, as `cp -p` leaves it.
  const fs::path ikinci = step_izometrik_png(stp).value();
  test::rewrite_keeping_time(stp, ucgen_kati() + "\n");
  EXPECT_NE(step_izometrik_png(stp).value(), ikinci);
}

}  // namespace
}  // namespace morvel::partpicture
