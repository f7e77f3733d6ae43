// Sketches through DXF files and back, and drawings of other programs as sketches.
#include "cad/kovexdxf/kovexdxf.h"

#include <numbers>

#include "base/encoding.h"
#include "base/geometry.h"
#include "base/number.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/sketch/egri.h"
#include "cad/kovexbox/kovexbox.h"
#include "formats/dxffile/dxffile.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::kovexdxf {
namespace {

using namespace kovexcore;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Builds a body from two features, where the extrusion finds its sketch by the id "e". The volume
// divided by `mesafe` is the enclosed area, so a contour that fails to close or a hole that is not
// subtracted shows up in the number.
double ekstruzyon_hacmi(const EskizSekilleri& sekiller, double mesafe) {
  const Json eskiz = {{"id", "e"}, {"tur", "eskiz"}, {"sekiller", sekiller}};
  const Json ekstruzyon = {{"id", "x"}, {"tur", "ekstruzyon"}, {"eskiz", "e"}, {"mesafe", mesafe}};
  return hacim(test::govde_kur(json::write(eskiz) + "," + json::write(ekstruzyon)));
}

class EskizDxf : public test::FreshData {
 protected:
  /// Reads a file whose groups are given with blanks in place of line ends.
  DxfEskizSonucu gruplari_oku(std::string_view ogeler, std::string_view bloklar = "", int birim = 4) const {
    // Tests name only the groups they care about. Groups left out, such as the start point of a
    // LINE, are expected to read as 0. Unit 4 is millimetres.
    const std::string gruplar = fmt::format(
        "0 SECTION 2 HEADER 9 $INSUNITS 70 {} 0 ENDSEC 0 SECTION 2 BLOCKS {} 0 ENDSEC 0 SECTION 2 ENTITIES {} 0 ENDSEC "
        "0 EOF",
        birim, bloklar, ogeler);
    // Every blank becomes a line end, so a value in `ogeler` or `bloklar` can be neither empty nor
    // contain a blank.
    return oku(write("a.dxf", text::join(text::words(gruplar), "\n")));
  }

  /// Blocks B1 to B<adet>, each with `icerik` and `tekrar` references to the next.
  static std::string ic_ice_bloklar(int adet, std::string_view icerik, int tekrar) {
    std::string bloklar;
    for (int i = 1; i <= adet; ++i) {
      // The last block gets no reference, so the chain ends there and never names a block that is
      // not defined.
      const std::string basvurular = text::repeat(fmt::format("0 INSERT 2 B{} ", i + 1), i < adet ? tekrar : 0);
      bloklar += fmt::format("0 BLOCK 2 B{} {} {} 0 ENDBLK ", i, icerik, basvurular);
    }
    return bloklar;
  }

  // No test here creates the folder `yeni`, so `yaz` is also expected to cope with a path whose
  // folder is not there yet.
  const fs::path yol = dir / "yeni/eskiz.dxf";
};

TEST_F(EskizDxf, AHollowSectionKeepsItsAreaThroughAFile) {
  const Json kesit = kovexbox::aileler().at(0).profiller.at(5).sekiller;
  EXPECT_EQ(yaz(yol, sekilleri_oku(kesit)), 16);
  // An area of 420.823 mm² over 1000 mm gives 420 823 mm³. The margin of 42 is one part in ten
  // thousand, which a lost corner arc would exceed.
  EXPECT_NEAR(ekstruzyon_hacmi(oku(yol).sekiller, 1000), 420'823, 42);
}

TEST_F(EskizDxf, EveryKindOfShapeIsWrittenAsATrueCurveOnItsLayer) {
  const Json kayitlar = json::parse(R"([{"t": "cizgi", "a": [0, 0], "b": [1, 2], "yapi": true},
      {"t": "yay", "a": [10, 0], "m": [6, -8], "b": [-10, 0]}, {"t": "daire", "c": [1, 1], "r": 2},
      {"t": "elips", "c": [0, 0], "rx": 5, "ry": 10}, {"t": "nokta", "p": [3, 40]}, {"t": "xline", "p": [99, 99]},
      {"t": "dikdortgen", "a": [0, 0], "b": [4, 3]}, {"t": "spline", "nok": [[0, 0], [10, 5], [20, 0]]},
      {"t": "spline", "nok": [[0, 0]]}, {"t": "yazi"}])");
  const EskizSekilleri yazilan = sekilleri_oku(kayitlar);
  // Ten records go in and eight come out: the spline with a single point and the unknown kind
  // "yazi" give nothing to write. Construction lines, points and endless lines go to YAPI, the
  // rest to KESIM.
  EXPECT_EQ(yaz(yol, yazilan), 8);
  EXPECT_EQ(text::join(dxffile::read(yol).entities, " ",
                       [](const dxffile::Entity& oge) { return oge.type + ":" + oge.layer; }),
            "LINE:YAPI ARC:KESIM CIRCLE:KESIM ELLIPSE:KESIM POINT:YAPI XLINE:YAPI LWPOLYLINE:KESIM SPLINE:KESIM");

  DxfEskizSonucu okunan = oku(yol);
  // Five shapes come back one to one, the rectangle returns as four lines and the spline as one
  // curve, which makes ten. The XLINE is only counted as skipped.
  ASSERT_EQ(okunan.sekiller.size(), 10);
  const EskizSekli egri = okunan.sekiller.back();
  EXPECT_EQ(egri.b, (Vec2{20, 0}));
  // The points read back need not be the ones written, so they are measured against a dense
  // sampling of the written curve. The end point is appended so that this sampling reaches the end
  // of the curve.
  Points2 asil = spline_ornekle(yazilan[7].nok, 500);
  asil.push_back(egri.b);
  for (const Vec2 nokta : egri.nok) EXPECT_LT(geom::boundary_distance(nokta, asil), 1e-4);

  // Keeps the first five shapes and one side of the rectangle to shorten the text compared below.
  // `kutu` was computed while reading, so it still covers the spline, which reaches x = 20. DXF
  // arcs run counterclockwise, hence the swapped ends and new middle point of the arc, and an
  // ellipse is stored by its longer axis, hence rx 10 with a quarter turn.
  okunan.sekiller.resize(6);
  EXPECT_EQ(
      json::write(okunan),
      R"({"sekiller": [{"t": "cizgi", "a": [0.0, 0.0], "b": [1.0, 2.0]}, )"
      R"({"t": "yay", "a": [-10.0, 0.0], "b": [10.0, 0.0], "m": [-0.0, -10.0]}, {"t": "daire", "c": [1.0, 1.0], "r": 2.0}, )"
      R"({"t": "elips", "c": [0.0, 0.0], "rx": 10.0, "ry": 5.0, "aci": 1.570796327}, {"t": "nokta", "p": [3.0, 40.0]}, )"
      R"({"t": "cizgi", "a": [0.0, 0.0], "b": [4.0, 0.0]}], )"
      R"("kutu": [-10.0, -10.0, 20.0, 40.0], "atlanan": {"XLINE": 1}, "olcek": 1.0})");
}

// Unit 5 is the centimetre, so every length grows tenfold. The block line from 0 to 1 is doubled
// by the reference and moved by 10, giving 10 to 12 cm, or 100 to 120 mm.
TEST_F(EskizDxf, UnitsBlocksAndMirroredArcsEndInMillimetresOfTheWorld) {
  const DxfEskizSonucu sonuc = gruplari_oku(
      "0 INSERT 2 B 10 10 41 2 42 2  0 ARC 10 10 40 1 50 0 51 180 230 -1 "
      "0 LWPOLYLINE 70 1 10 0 20 0 42 -1 10 2 20 0  0 ELLIPSE 11 2 40 0.5 41 0 42 3.141592653589793",
      "0 BLOCK 2 B 0 LINE 11 1 0 ENDBLK", /*birim=*/5);
  ASSERT_EQ(sonuc.sekiller.size(), 5);
  EXPECT_EQ(sonuc.sekiller[0], EskizSekli::cizgi({100, 0}, {120, 0}));
  // An extrusion direction of -1 in z mirrors x: the centre at 10 cm lands at -100 mm and the
  // start angle 0 at -110. The arc still passes over the top, so it runs clockwise in the world.
  EXPECT_EQ(sonuc.sekiller[1], EskizSekli::yay({-110, 0}, {-90, 0}, {-100, 10}));
  // A bulge of -1 is a clockwise half circle, here from (0, 0) to (20, 0) through (10, 10). The
  // closed flag then adds the line back to the start.
  EXPECT_EQ(sonuc.sekiller[2].m, (Vec2{10, 10}));
  EXPECT_EQ(sonuc.sekiller[3], EskizSekli::cizgi({20, 0}, {0, 0}));
  EXPECT_EQ(sonuc.sekiller[4].a, (Vec2{20, 0}));
  EXPECT_EQ(sonuc.sekiller[4].b, (Vec2{-20, 0}));
}

// The first arc runs from 359.5 to 0.5 degrees across zero, a sweep of one degree that rises only
// 0.04 mm above its chord, yet it must not be dropped or turned into the 359 degrees the other
// way. Its middle is therefore at angle 0.
TEST_F(EskizDxf, AShallowArcIsKeptAndWhatGivesNoShapeIsCounted) {
  const DxfEskizSonucu sonuc = gruplari_oku(
      "0 ARC 40 1000 50 359.5 51 0.5  0 ARC 40 1000 50 0 51 0.00001  0 LINE  0 CIRCLE 40 0  0 TEXT 1 a  0 LINE 11 1 67 "
      "1 "
      "0 POLYLINE 70 8 0 VERTEX 0 VERTEX 10 1 0 SEQEND  0 INSERT 2 YOK  0 SPLINE 71 3");
  ASSERT_EQ(sonuc.sekiller.size(), 1);
  EXPECT_EQ(sonuc.sekiller[0].m, (Vec2{1000, 0}));
  // A line without length, a circle of radius 0 and a line in paper space (group 67) vanish
  // without being counted. The tiny arc, the text, the 3D polyline, the reference to an unknown
  // block and the spline without points are counted, in the order first met.
  EXPECT_THAT(sonuc.atlanan,
              ElementsAre(Pair("ARC", 1), Pair("TEXT", 1), Pair("POLYLINE", 1), Pair("INSERT", 1), Pair("SPLINE", 1)));
  EXPECT_ERROR(oku(write("çöp.dxf", "çöp")), KovexHata, "DXF okunamadı: çöp.dxf");
  EXPECT_FALSE(gruplari_oku("").kutu);
}

TEST_F(EskizDxf, LimitsEndTheReadingAndLeaveAMark) {
  // Blocks may nest eight deep. B1 to B8 give one point each, and the reference to B9 is refused
  // and counted once.
  const DxfEskizSonucu derin = gruplari_oku("0 INSERT 2 B1", ic_ice_bloklar(9, "0 POINT", 1));
  EXPECT_EQ(derin.sekiller.size(), 8);
  EXPECT_THAT(derin.atlanan, ElementsAre(Pair("INSERT", 1)));

  // Fifty references on each of seven levels would mean about 8·10^11 points. Reading stops at the
  // shape limit, and the LINE that follows is counted as skipped because there is no room left for
  // it.
  const DxfEskizSonucu cok = gruplari_oku("0 INSERT 2 B1 0 LINE 11 1", ic_ice_bloklar(8, "0 POINT", 50));
  EXPECT_EQ(cok.sekiller.size(), AZAMI_SEKIL);
  EXPECT_THAT(cok.atlanan, ElementsAre(Pair("INSERT", 1), Pair("LINE", 1)));

  // Texts give no shapes, so the shape limit alone would never end this expansion. A bound on the
  // work done has to stop it, after which the LINE outside the blocks is still read.
  const DxfEskizSonucu yazilar = gruplari_oku("0 INSERT 2 B1 0 LINE 11 1", ic_ice_bloklar(8, "0 TEXT 1 a", 50));
  EXPECT_EQ(yazilar.sekiller.size(), 1);
  EXPECT_EQ(yazilar.atlanan.value_or("INSERT", 0), 1);
}

TEST(EskizDxfOrnekleri, RealContoursExtrudeToTheirAreaTimesThickness) {
  SKIP_WITHOUT_SAMPLES();
  const auto satirlar = text::csv_parse(os::read_file(test::sample("shredder/dxf-reference.csv")));
  // The first row holds the headings. Column 0 is the path of the drawing, 1 the thickness and 5
  // the area.
  for (const auto& satir : std::span(satirlar).subspan(1)) {
    SCOPED_TRACE(satir.at(0));
    const DxfEskizSonucu eskiz = oku(test::sample("shredder") / os::to_path(satir.at(0)));
    const auto alan = num::parse_real(satir.at(5));
    // A row without an area is skipped only after its drawing has been read, so every listed file
    // must at least open without an error.
    if (!alan) continue;
    const double kalinlik = num::parse_real(satir.at(1)).value_or(1);
    // The margin is 0.5 mm² plus 0.2 percent, so an area of 10 000 mm² may be off by 20.5.
    EXPECT_NEAR(ekstruzyon_hacmi(eskiz.sekiller, kalinlik) / kalinlik, *alan, 0.5 + 0.002 * *alan);
  }
}

}  // namespace
}  // namespace morvel::kovexdxf
