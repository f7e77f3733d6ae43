// Views of drawings, and the picture that an item gets.
#include "visuals/partpicture/partpicture.h"

#include <nlohmann/json.hpp>

#include "base/encoding.h"
#include "base/json.h"
#include "formats/image/image.h"
#include "intake/profil/profil.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/pdf/pdf_builder.h"
#include "support/stepfile/stepfile.h"
#include "visuals/partpicture/gorunus.h"
#include "visuals/partpicture/onbellek.h"

namespace morvel::partpicture {
namespace {

using image::Image;

// The bounds of what cizim_sayfasi draws, with y growing downwards. Tests compare them exactly, so
// a change to those outlines must be made here too.
const Box2 ON_GORUNUS{{60, 60}, {360, 260}};
const Box2 IZOMETRIK{{500, 80}, {640, 230}};

/// A sheet with a frame, a title block full of lines, a front view and, if asked, a cube seen isometrically.
test::PdfBuilder cizim_sayfasi(bool izometrikli, double kalem = 0.5) {
  test::PdfBuilder sayfa;
  const test::Pen kalin{.width = kalem};
  // Joins consecutive points, so an outline closes only if its first point is repeated at the end.
  // Fewer than two points draw nothing.
  const auto cizgiler = [&](const Points2& noktalar) {
    for (std::size_t i = 1; i < noktalar.size(); ++i) sayfa.line(noktalar[i - 1], noktalar[i], kalin);
  };
  cizgiler({{10, 10}, {832, 10}, {832, 585}, {10, 585}, {10, 10}});
  // Thirteen long lines, y = 520 to 580, form a dense group that must not be taken for a view.
  for (double y = 520; y < 585; y += 5) cizgiler({{450, y}, {820, y}});
  cizgiler({{60, 60}, {360, 60}, {360, 160}, {260, 160}, {260, 260}, {60, 260}, {60, 60}});
  // The red mark starts inside the front view and ends at y = 300, below its lower edge at 260. A
  // search that counted coloured lines would return too tall a box.
  sayfa.line({100, 150}, {100, 300}, {.width = 2, .colour = {1, 0, 0}});
  if (!izometrikli) return sayfa;
  cizgiler({{570, 160}, {570, 200}, {570, 230}, {500, 190}, {500, 120}, {570, 80}, {640, 120}, {640, 190}, {570, 230}});
  cizgiler({{500, 120}, {570, 160}, {640, 120}});
  // It starts 5 to the right of the cube's edge at x = 640; if it were joined to the view, the box
  // would reach 700.
  cizgiler({{645, 190}, {700, 190}});  // A leader, which is no part of the view.
  return sayfa;
}

class ParcaGorseli : public test::FreshData {
 protected:
  // The folder is listed anew on each call, so a test can add files between two calls and see
  // their effect.
  Gorsel gorsel(const Kalem& kalem, int derinlik = 0) const {
    return partpicturei(kalem, cizim::Klasor(dir.path()), profil_, derinlik);
  }
  // Every model holds the same cube under the same product name, so only the file name can decide
  // which item it belongs to.
  fs::path model(const fs::path& ad) const { return test::step_yaz({"K", test::kutu({9, 9, 9})}, dir / ad); }
  const profil::Profil& profil() const { return profil_; }

 private:
  profil::Profil profil_{json::parse(R"({"ad": "t", "cizim_kaliplari": {"DRW": "cizim {cizim_no}.pdf"}})")};
};

TEST_F(ParcaGorseli, ViewsAreFoundInThickAndInThinDrawings) {
  for (const double kalem : {0.5, 0.18}) {
    const fs::path pdf = cizim_sayfasi(true, kalem).new_page().save(dir / "a.pdf");
    EXPECT_EQ(pdf_izometrik_kutu(pdf), IZOMETRIK);
    // Page numbers start at 0 and negative ones count from the end, so -2 is the drawing in this
    // file of two pages. Below, 1 is the blank page, while 2 and -3 lie outside the file.
    EXPECT_EQ(pdf_ana_gorunus_kutu(pdf, -2), ON_GORUNUS);
    for (const int sayfa_no : {1, 2, -3}) EXPECT_FALSE(pdf_ana_gorunus_kutu(pdf, sayfa_no));
  }
  EXPECT_FALSE(pdf_izometrik_kutu(cizim_sayfasi(false).save(dir / "a.pdf"))) << "the replaced file is searched afresh";
  EXPECT_FALSE(pdf_ana_gorunus_kutu(write("bozuk.pdf", "%PDF")));
}

TEST_F(ParcaGorseli, ADrawingEditedWithItsSizeAndTimeKeptIsSearchedAndDrawnAfresh) {
  // The drawing without its isometric view, made as long by a comment after its end, and its time put back, as
  // `cp -p` leaves an edited file.
  const fs::path pdf = cizim_sayfasi(true).save(dir / "a.pdf");
  std::string duz = os::read_file(cizim_sayfasi(false).save(dir / "b.pdf"));
  // The subtraction in the next step is unsigned and would wrap around if the plain drawing were
  // not at least two bytes shorter.
  ASSERT_LT(duz.size() + 2, os::read_file(pdf).size());
  // The 2 stands for the "%" and the line break. If the files had 5000 and 4000 bytes, 998 times
  // "x" would bring the second to 4000 + 1 + 998 + 1 = 5000.
  duz += "%" + std::string(os::read_file(pdf).size() - duz.size() - 2, 'x') + "\n";
  EXPECT_EQ(pdf_izometrik_kutu(pdf), IZOMETRIK);
  // The cache path must be taken before the rewrite, as it depends on the file's content.
  const fs::path resim = onbellek(pdf, "pdfiso");
  test::rewrite_keeping_time(pdf, duz);
  EXPECT_FALSE(pdf_izometrik_kutu(pdf));
  EXPECT_NE(onbellek(pdf, "pdfiso"), resim);
}

TEST_F(ParcaGorseli, AnIsometricViewIsWholeFromItsTopToItsFoot) {
  // A tall box seen isometrically: its top and its foot are oblique, its edges between them upright.
  test::PdfBuilder sayfa = cizim_sayfasi(false);
  const auto cizgi = [&](Vec2 a, Vec2 b) { sayfa.line(a, b, {.width = 0.5}); };
  // The oblique edges form two groups, y 80 to 160 and y 300 to 340. Only the upright edges bridge
  // the 140 between them, so a search by oblique lines alone would find just one end of the box.
  for (const auto& [a, b] : std::initializer_list<std::pair<Vec2, Vec2>>{{{500, 120}, {570, 80}},
                                                                         {{570, 80}, {640, 120}},
                                                                         {{640, 120}, {570, 160}},
                                                                         {{570, 160}, {500, 120}},
                                                                         {{500, 120}, {500, 300}},
                                                                         {{570, 160}, {570, 340}},
                                                                         {{640, 120}, {640, 300}},
                                                                         {{500, 300}, {570, 340}},
                                                                         {{570, 340}, {640, 300}},
                                                                         {{570, 80}, {570, 260}}}) {
    cizgi(a, b);
  }
  EXPECT_EQ(pdf_izometrik_kutu(sayfa.save(dir / "kutu.pdf")), (Box2{{500, 80}, {640, 340}}));
}

TEST_F(ParcaGorseli, CropIsTrimmedFramedAndFreeOfColouredMarks) {
  const fs::path pdf = cizim_sayfasi(false).save(dir / "a.pdf");
  // The target is x.jpg, so a step that wrote a PNG under the same stem would destroy this
  // neighbour.
  const fs::path komsu = write("x.png", "another file");
  const Image resim = Image::load(pdf_izometrik_png(pdf, {.hedef = dir / "x.jpg", .ana_gorunus = true}).value());
  EXPECT_EQ(os::read_file(komsu), "another file");
  EXPECT_EQ(resim.width(), 640 + 16);
  // The view of 300 x 200 is scaled to 640 wide, which gives about 427 plus 8 of margin on each
  // side. Had the red mark stretched the crop to y = 300, the height would be 640 * 240 / 300 + 16
  // = 528.
  EXPECT_NEAR(resim.height(), 640.0 * 2 / 3 + 16, 2);

  EXPECT_FALSE(pdf_izometrik_png(pdf));
  // That nothing was found is kept as well, as a .yok file in the place where the picture would
  // be.
  EXPECT_TRUE(os::exists(onbellek(pdf, "pdfiso").replace_extension(".yok")));
  const test::ScopedEnv programsiz("PATH", "");
  EXPECT_FALSE(pdf_izometrik_png(pdf, {.hedef = dir / "x.jpg"}));
}

TEST_F(ParcaGorseli, IsometricViewThenModelThenMainView) {
  const Kalem kalem{.objekt_id = "4711", .rev = "A", .cizim_no = "Z9"};
  EXPECT_FALSE(gorsel(kalem));
  const fs::path duz = cizim_sayfasi(false).save(dir / "4711_A_9DRW.pdf");
  cizim_sayfasi(true).save(dir / "4711_A_10DRW.pdf");
  // The 9 sorts before the 10 as a number; as text, 10DRW would come first and its isometric view
  // would win.
  EXPECT_EQ(gorsel(kalem), onbellek(duz, "pdfana"));
  const fs::path stp = model("4711_x.step");
  EXPECT_EQ(gorsel(kalem), onbellek(stp, "stpiso"));
  const fs::path profilinki = cizim_sayfasi(true).save(dir / "cizim Z9.pdf");
  // The isometric view in the profile's drawing now goes ahead of both the model and the main view
  // of 4711_A_9DRW.pdf.
  EXPECT_EQ(gorsel(kalem), onbellek(profilinki, "pdfiso"));
}

TEST_F(ParcaGorseli, ADrawingOfAnotherPartGivesNoPicture) {
  const Kalem kalem{.objekt_id = "4711", .cizim_no = "Z9"};
  const fs::path cizim = cizim_sayfasi(true).save(dir / "cizim Z9.pdf");
  const std::vector<std::string> yabanci{"cizim Z9.pdf"};
  // The drawing fits the profile's pattern and has an isometric view, so only its name in yabanci
  // keeps it out.
  EXPECT_FALSE(partpicturei(kalem, cizim::Klasor(dir.path()), profil(), 0, yabanci));
  const fs::path stp = model("4711_x.step");
  EXPECT_EQ(partpicturei(kalem, cizim::Klasor(dir.path()), profil(), 0, yabanci), onbellek(stp, "stpiso"));
  EXPECT_EQ(gorsel(kalem), onbellek(cizim, "pdfiso"));
}

TEST_F(ParcaGorseli, PartNumbersAreNoWildcards) {
  model("A1.stp");
  // Read as wildcards, both "A?" and "A[1]" would match A1.stp.
  EXPECT_FALSE(gorsel({.objekt_id = "A?"}));
  EXPECT_FALSE(gorsel({.objekt_id = "A[1]"}));
  const fs::path kendi = model("A[1].stp");
  EXPECT_EQ(gorsel({.objekt_id = "A[1]"}), onbellek(kendi, "stpiso"));
}

TEST_F(ParcaGorseli, AssemblyGetsACollageOfItsManufacturedParts) {
  Bom bom;
  Kalem& grup = bom.ekle({.objekt_id = "G"});
  // CIVATA has a model too, so only its class can keep it out of the collage.
  for (const auto& [no, sinif] : {std::pair{"CIVATA", SATINALMA}, {"A", URETIM}, {"B", URETIM}, {"C", MONTAJ}}) {
    bom.ekle(grup, {.objekt_id = no, .sinif = sinif});
    model(std::string(no) + ".stp");
  }
  // One level down, a group gets no collage of its own.
  EXPECT_FALSE(gorsel(grup, 1));
  const fs::path yol = gorsel(grup).value();
  const Image kolaj = Image::load(yol);
  EXPECT_TRUE(kolaj.cropped({0, 230, 320, 212}).ink_bounds()) << "the third picture";
  EXPECT_TRUE(kolaj.cropped({0, 444, 320, 16}).ink_bounds()) << "its label";
  // Cells are 320 x 230 in two columns. Three parts leave the fourth cell blank; the bought part
  // would have filled it.
  EXPECT_FALSE(kolaj.cropped({320, 230, 320, 230}).ink_bounds());

  // A repeated part counts again and fills the fourth cell, which gives another cache path. The
  // fifth part added after it changes nothing, as four pictures are the limit.
  bom.ekle(grup, {.objekt_id = "A"});
  const Gorsel dortlu = gorsel(grup);
  EXPECT_NE(dortlu, yol);
  bom.ekle(grup, {.objekt_id = "B"});
  EXPECT_EQ(gorsel(grup), dortlu);
}

TEST_F(ParcaGorseli, ThumbnailIsASmallJpeg) {
  Image(720, 360).save(dir / "genis.png");
  const std::string uri = kucuk_data_uri(dir / "genis.png");
  ASSERT_THAT(uri, testing::StartsWith("data:image/jpeg;base64,/9j/"));
  // The text after the comma is the encoded image. 720 x 360 shrinks to a quarter, 180 x 90, so
  // the proportions are kept.
  EXPECT_EQ(Image::decode(text::base64_decode(uri.substr(uri.find(',') + 1))).bounds(), (image::Rect{0, 0, 180, 90}));
}

}  // namespace
}  // namespace morvel::partpicture
