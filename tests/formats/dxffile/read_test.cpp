/*
 * Parses small drawings written as group codes and values, and checks the entities, boxes, paths
 * and placed copies that come out against expected figures. Most tests build their text with
 * file_of, which puts each word on its own line, while those that join ends, drop repeats or place
 * blocks mostly assemble a Document in memory. Damaged, truncated and self-multiplying input is
 * tested for being refused, or for what can still be kept of it. The tests at the end compare real
 * drawings with reference sizes and are skipped when the samples are absent.
 */
#include <array>
#include <bit>
#include <cstdint>
#include <numbers>

#include "base/encoding.h"
#include "base/geometry.h"
#include "base/number.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::dxffile {
namespace {

using test::IsNear;
using testing::ElementsAre;

/// A file whose sections are given with a blank for each line end.
std::string file_of(std::string_view entities, std::string_view blocks = "", std::string_view header = "") {
  // Each blank becomes a line end, so a value given to this helper cannot itself contain a blank.
  const auto words = text::words(fmt::format(
      "0 SECTION 2 HEADER {} 0 ENDSEC 0 SECTION 2 BLOCKS {} 0 ENDSEC 0 SECTION 2 ENTITIES {} 0 ENDSEC 0 EOF", header,
      blocks, entities));
  // The damage tests cut off the text "0\r\nEOF", so they depend on this line ending.
  return text::join(words, "\r\n");
}

// Throws if the groups yield no entity, so a test cannot go on with nothing.
Entity entity_of(std::string_view groups) { return parse(file_of(groups)).entities.at(0); }

TEST(Read, ListsModelSpaceInOrder) {
  // The circle is marked with 67 as paper space and must not be listed. The group between 102 {X
  // and 102 } holds a false start point that must be passed over, and the polyline's vertex with
  // flag 16 belongs to a spline frame, not to the path.
  const Document document = parse(file_of(
      "0 LINE 8 CUT 6 DASHED 102 {X 10 99 102 } 10 1 20 2 30 0 11 4 21 6 31 12 1001 QVT 1000 a 1070 7 1001 B 1000 b "
      "0 CIRCLE 67 1 40 5 999 comment "
      "0 POLYLINE 70 1 0 VERTEX 10 0 20 0 0 VERTEX 10 9 20 9 70 16 0 VERTEX 10 5 20 0 42 1 0 SEQEND "
      "0 WIPEOUT 90 3",
      "", "9 $INSUNITS 70 1"));
  ASSERT_EQ(document.entities.size(), 3u);
  const Entity& line = document.entities[0];
  EXPECT_EQ(line.layer, "CUT");
  EXPECT_EQ(line.linetype, "DASHED");
  // The line runs from (1, 2, 0) to (4, 6, 12), and the root of 9 + 16 + 144 is 13. Leaving out
  // the height would give 5.
  EXPECT_EQ(line.as<Line>()->length(), 13);
  // The data of one application ends at the next 1001, so the tag of B must not appear here.
  EXPECT_THAT(*line.find_xdata("QVT"), ElementsAre(Tag{1000, "a"}, Tag{1070, "7"}));
  EXPECT_EQ(document.entities[1].as<Polyline>()->vertices.size(), 2u);
  EXPECT_EQ(document.entities[2].type, "WIPEOUT");
  EXPECT_EQ(document.entities[2].layer, "0");
  // A kind that has no shape of its own here keeps its raw groups.
  EXPECT_THAT(document.entities[2].as<Other>()->fields, ElementsAre(Tag{90, "3"}));
  EXPECT_EQ(document.header_integer("$INSUNITS"), 1);
}

TEST(Read, AThreeDimensionalPolylineSaysWhetherItStandsAtOneHeight) {
  const auto duz = [](std::string_view yukseklikler) {
    // Flag 9 is 1 for closed plus 8 for a three-dimensional polyline.
    std::string kayit = "0 POLYLINE 70 9";
    for (int i = 0; const std::string& z : text::words(yukseklikler)) {
      // The index gives the corners (0, 0), (100, 0), (0, 50) and (100, 50), so only the heights
      // differ between the calls.
      kayit += fmt::format(" 0 VERTEX 10 {} 20 {} 30 {} 70 32", i % 2 * 100, i / 2 * 50, z);
      ++i;
    }
    const Entity varlik = entity_of(kayit + " 0 SEQEND");
    EXPECT_TRUE(varlik.as<Polyline>()->closed);
    EXPECT_EQ(varlik.as<Polyline>()->vertices.size(), 4u);
    EXPECT_EQ(varlik.as<Polyline>()->kind, Polyline::Kind::spatial);
    return varlik.as<Polyline>()->level;
  };
  EXPECT_TRUE(duz("12.5 12.5 12.5 12.5"));
  EXPECT_TRUE(duz("0 0 0 0"));
  // One vertex that is 0.5 higher is enough to make the polyline not level.
  EXPECT_FALSE(duz("12.5 12.5 12.5 13"));
}

TEST(Read, TheHeaderNamesTheUnitOrNone) {
  // A missing unit and the code 0 both count as millimetres. Code 21 is the US survey foot,
  // 1200/3937 of a metre.
  const std::pair<const char*, double> cases[] = {{"", 1},
                                                  {"9 $INSUNITS 70 0", 1},
                                                  {"9 $INSUNITS 70 4", 1},
                                                  {"9 $INSUNITS 70 1", 25.4},
                                                  {"9 $INSUNITS 70 6", 1000},
                                                  {"9 $INSUNITS 70 9", 0.0254},
                                                  {"9 $INSUNITS 70 21", 1200.0 / 3937 * 1000}};
  for (const auto& [header, mm] : cases) {
    EXPECT_DOUBLE_EQ(drawing_unit(parse(file_of("", "", header))).millimetres, mm) << header;
  }
  // A code outside the known ones or one that is no number is refused, not taken as millimetres,
  // because a wrong scale would otherwise go unnoticed.
  for (const char* header : {"9 $INSUNITS 70 25", "9 $INSUNITS 70 -1", "9 $INSUNITS 70 x"}) {
    EXPECT_THROW(drawing_unit(parse(file_of("", "", header))), InvalidValue) << header;
  }
}

TEST(Read, DecodesLayerNamesByVersionAndCodePage) {
  // In the code page 1254, the byte DE is Ş and DD is İ. The \U+ escapes are decoded where four
  // hex digits follow, and \U+zz stays as written. From AC1021 on the text is UTF-8, so the code
  // page in the header must be ignored.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "B\xDCK\xDCM", "BÜKÜM"},
      {"9 $ACADVER 1 AC1015 9 $DWGCODEPAGE 3 ANSI_1254", "A\xDE\xDD", "AŞİ"},
      {"9 $ACADVER 1 AC1009", "\\U+00D6L\\U+00C7\\U+00DC\\U+zz", "ÖLÇÜ\\U+zz"},
      {"9 $ACADVER 1 AC1021 9 $DWGCODEPAGE 3 ANSI_1254", "ÖLÇÜ", "ÖLÇÜ"}};
  for (const auto& [header, stored, name] : cases) {
    EXPECT_EQ(parse(text::replace(file_of("0 POINT 8 @", "", header), "@", stored)).entities.at(0).layer, name);
  }
}

TEST(Read, BoxesAreExactAndInWorldCoordinates) {
  // Disc has its base point at its circle's centre, so it lands centred on the place of insertion.
  // Outer asks for it as DISC, which must be found whatever the case, and Loop contains a
  // reference to itself.
  const char* blocks =
      "0 BLOCK 2 Disc 10 1 20 0 0 CIRCLE 10 1 20 0 40 1 0 ENDBLK "
      "0 BLOCK 2 Outer 0 INSERT 2 DISC 10 10 20 0 0 ENDBLK "
      "0 BLOCK 2 Loop 0 POINT 10 1 20 2 0 INSERT 2 Loop 0 ENDBLK";
  // The Outer case: the disc at (10, 0) is scaled by 2 and 3 to a centre of (20, 0) with half
  // sizes 2 and 3, turned by 90° to (0, 20) with half sizes 3 and 2, then moved by 100 in x, which
  // gives 97 to 103 and 18 to 22. Loop's inner reference and the missing block add nothing, nor
  // does the hatch's seed point at (50, 50).
  const std::pair<const char*, Box2> cases[] = {
      {"0 ARC 10 0 20 0 40 2 50 270 51 90", {{0, -2}, {2, 2}}},
      {"0 ARC 10 5 20 0 40 2 50 270 51 90 230 -1", {{-7, -2}, {-5, 2}}},
      {"0 CIRCLE 10 0 20 0 30 10 40 5 210 0.6 230 0.8", {{2, -5}, {10, 5}}},
      {"0 LWPOLYLINE 10 0 20 0 42 1 10 10 20 0", {{0, -5}, {10, 0}}},
      {"0 LWPOLYLINE 10 0 20 0 42 1 10 10 20 0 230 -1", {{-10, -5}, {0, 0}}},
      {"0 POLYLINE 230 -1 0 VERTEX 10 0 20 0 42 -1 0 VERTEX 10 10 20 0 0 SEQEND", {{-10, 0}, {0, 5}}},
      {"0 ELLIPSE 11 4 21 0 40 0.5 41 0 42 3.141592653589793", {{-4, 0}, {4, 2}}},
      {"0 ELLIPSE 11 4 21 0 40 0.5 41 0 42 3.141592653589793 230 -1", {{-4, -2}, {4, 0}}},
      // The curve through the middle control point's pull peaks at half its height.
      {"0 SPLINE 71 2 10 0 20 0 10 5 20 8 10 10 20 0 0 XLINE 10 99 11 1", {{0, 0}, {10, 4}}},
      {"0 INSERT 2 Outer 10 100 20 0 41 2 42 3 50 90", {{97, 18}, {103, 22}}},
      {"0 INSERT 2 Disc 10 5 20 0 70 3 44 10 230 -1", {{-26, -1}, {-4, 1}}},
      {"0 INSERT 2 Loop 0 INSERT 2 Missing", {{1, 2}, {1, 2}}},
      {"0 HATCH 10 0 20 0 92 2 72 0 10 3 20 3 10 5 20 9 75 0 10 50 20 50", {{3, 3}, {5, 9}}}};
  for (const auto& [entities, expected] : cases) {
    const Box2 box = bounding_box(parse(file_of(entities, blocks))).value();
    EXPECT_THAT(box.min, IsNear(expected.min, 1e-9)) << entities;
    EXPECT_THAT(box.max, IsNear(expected.max, 1e-9)) << entities;
  }
  // An endless line has no extent, so a drawing of nothing else has no box.
  EXPECT_FALSE(bounding_box(parse(file_of("0 XLINE 11 1"))));
}

// A long drawing is bounded in pieces side by side, and to the bit as one entity after another, however its extremes
// fall among the pieces: in the first, within one, at the end.
TEST(Read, ALongDrawingHasTheBoxOfAllItsEntities) {
  Document document;
  // The ordinary lines reach x = 7 at most and stay between y = 0.25 and 10.25, so the three
  // extremes placed below decide the other sides.
  for (int i = 0; i < 30'000; ++i) document.add(Line{{i % 7 + 1.0, 0.5}, {1, 0.25 + i % 11}});
  document.entities[12'000].shape = Line{{-2, 2}, {1, 2}};
  document.entities[25'000].shape = Line{{0, 3}, {1, 1e300}};
  document.add(Arc{{3, 0}, 0.5, 180, 360});
  // Comparing bits is stricter than comparing numbers, for which 0.0 and -0.0 are equal.
  const auto bits = [](const Box2& box) { return std::bit_cast<std::array<std::uint64_t, 4>>(box); };
  const Box2 box = bounding_box(document).value();
  // The least x comes from entity 12,000, the greatest y from entity 25,000, and the least y from
  // the arc added last, which dips to -0.5 between its ends.
  EXPECT_EQ(bits(box), bits(Box2{{-2, -0.5}, {7, 1e300}}));
  Box2 one_by_one;
  for (const Entity& entity : document.entities) one_by_one.add(bounding_box(document, std::span(&entity, 1)).value());
  EXPECT_EQ(bits(box), bits(one_by_one));
}

TEST(Read, ReferencesThatMultiplyAreRefused) {
  // The grid alone asks for 30,000 × 30,000 = 900 million copies, and each holds nine further
  // references to its own block. A plain self-reference is passed over when a box is taken, but
  // one that multiplies like this is refused.
  const Document document = parse(file_of("0 INSERT 2 A 70 30000 71 30000", "0 BLOCK 2 A 0 INSERT 2 A 70 9 0 ENDBLK"));
  EXPECT_THROW(bounding_box(document), InvalidValue);
  EXPECT_THROW(explode(document, document.entities[0]), InvalidValue);
}

TEST(Flatten, CirclesOfEveryKindStayWithinTheToleranceAndClose) {
  // All are the circle of radius 100 around the origin: circle, arc from 30° to 390°, ellipse of
  // ratio 1, two half-turn bulges and a rational spline. The ellipse's end parameter is a hair
  // short of a full turn, yet its path must close.
  const char* circles[] = {
      "0 CIRCLE 40 100", "0 ARC 40 100 50 30 51 390", "0 ELLIPSE 11 0 21 100 40 1 42 6.283185307",
      "0 LWPOLYLINE 70 1 10 100 20 0 42 -1 10 -100 20 0 42 -1",
      "0 SPLINE 71 2 40 0 40 0 40 0 40 1 40 1 40 2 40 2 40 3 40 3 40 3 41 1 41 .5 41 1 41 .5 41 1 41 .5 41 1 "
      "10 0 20 -100 10 173.20508075688772 20 -100 10 86.60254037844386 20 50 10 0 20 200 "
      "10 -86.60254037844386 20 50 10 -173.20508075688772 20 -100 10 0 20 -100"};
  for (const char* circle : circles) {
    const Points2 path = flatten(entity_of(circle), 0.1);
    // Compared exactly, as a closed path must return to the very same point.
    EXPECT_EQ(path.front(), path.back()) << circle;
    EXPECT_NEAR(geom::length(path), 200 * std::numbers::pi, 0.3) << circle;
    // The middle of a chord lies nearest the centre, so more than 99.9 means that no chord sags by
    // over 0.1.
    EXPECT_GT(geom::boundary_distance({0, 0}, path), 99.9) << circle;
    for (const Vec2 point : path) EXPECT_NEAR(point.length(), 100, 1e-9) << circle;
    // Even with a tolerance larger than the circle itself, at least 16 chords remain and the
    // circle keeps its shape.
    EXPECT_GE(flatten(entity_of(circle), 1000).size(), 17u) << circle;
    // At most 4096 chords, and the four points where x or y turns round.
    EXPECT_LE(flatten(entity_of(circle), 0).size(), 4101u) << circle;
  }
}

TEST(Flatten, APathHasTheBoxOfItsCurve) {
  // The leftmost point of an arc from 100° to 260°, of an ellipse turned by 30°, of a bulge of a half turn from the
  // top of a circle, and the top of a quadratic spline (0, 0), (5, 20), (20, 5), whose y is 40 t - 35 t², highest at
  // t = 4/7: chords from their starts miss these by up to their sag.
  const double turned = std::sqrt(std::pow(40 * std::cos(std::numbers::pi / 6), 2) + std::pow(10 * 0.5, 2));
  // For the turned ellipse, half the width is the root of (40 cos 30°)² + (10 sin 30°)² = 1200 +
  // 25, which is 35.
  const struct {
    Entity entity;
    Box2 box;
  } cases[] = {
      {{.type = "ARC", .shape = Arc{{0, 0}, 15, 100, 260}}, {{-15, -14.772116295}, {-2.604722665, 14.772116295}}},
      {{.type = "ELLIPSE", .shape = Ellipse{{0, 0}, Vec2::polar(40, std::numbers::pi / 6), 0.25, 0, 0}},
       {{-turned, -std::hypot(20, 10 * std::cos(std::numbers::pi / 6))},
        {turned, std::hypot(20, 10 * std::cos(std::numbers::pi / 6))}}},
      {{.type = "LWPOLYLINE", .shape = Polyline{.vertices = {{{3, 9}, 1}, {{3, -7}, 0}}}}, {{-5, -7}, {3, 9}}},
      {{.type = "SPLINE", .shape = Spline{.degree = 2, .control_points = {{0, 0}, {5, 20}, {20, 5}}}},
       {{0, 0}, {20, 80.0 / 7}}},
  };
  for (const auto& [entity, box] : cases) {
    // The tolerance for the path is 0.1 but the box must agree to 1e-9, which holds only if the
    // turning points themselves are on the path. The spline's top, for example, is 40 · 4/7 - 35 ·
    // 16/49 = 80/7.
    const Box2 path = Box2::of(flatten(entity, 0.1));
    EXPECT_NEAR(path.min.x, box.min.x, 1e-9) << entity.type;
    EXPECT_NEAR(path.min.y, box.min.y, 1e-9) << entity.type;
    EXPECT_NEAR(path.max.x, box.max.x, 1e-9) << entity.type;
    EXPECT_NEAR(path.max.y, box.max.y, 1e-9) << entity.type;
  }
}

TEST(Flatten, KeepsDirectionAndAddsNothingToStraightPieces) {
  // The normal of -1 mirrors x, so the start at (2, 0) becomes (-2, 0). The start angle still
  // comes first.
  EXPECT_THAT(*ends(entity_of("0 ARC 40 2 50 0 51 90 230 -1")), ElementsAre(Vec2{-2, 0}, Vec2{0, 2}));
  // A closed polyline repeats its first point at the end, and straight sides get no points in
  // between.
  EXPECT_THAT(flatten(entity_of("0 LWPOLYLINE 70 1 10 0 20 0 10 9 20 0 10 9 20 4"), 0.1),
              ElementsAre(Vec2{0, 0}, Vec2{9, 0}, Vec2{9, 4}, Vec2{0, 0}));
  // Text, a mesh, a degree too high for two points, knots that run backwards and two equal fit
  // points have no path. They give an empty one and do not throw.
  for (const char* pathless : {"0 TEXT 1 a", "0 POLYLINE 70 64 0 VERTEX 70 192 0 SEQEND", "0 SPLINE 71 9 10 0 10 1",
                               "0 SPLINE 71 1 40 1 40 0 10 0 10 1", "0 SPLINE 11 1 11 1"}) {
    EXPECT_TRUE(flatten(entity_of(pathless), 0.1).empty()) << pathless;
  }
}

TEST(Flatten, ASplineOfFitPointsPassesThroughThem) {
  Spline spline{.closed = true};
  // Twelve points 30° apart on a circle of radius 50, so the distance from the origin shows how
  // far the curve strays between them.
  for (int i = 0; i < 12; ++i) spline.fit_points.push_back(Vec2::polar(50, i * std::numbers::pi / 6));
  for (const Vec2 point : flatten(make_entity(spline), 0.01)) EXPECT_NEAR(point.length(), 50, 0.02);

  spline.closed = false;
  const Points2 path = flatten(make_entity(spline), 0.01);
  // The fit points must be among the path's own points exactly, not just near it.
  EXPECT_THAT(path, testing::IsSupersetOf(spline.fit_points));
  EXPECT_EQ(path.back(), spline.fit_points.back());
}

TEST(DrawnOnce, TheRepeatIsLeftOutWhicheverComesFirst) {
  // A plate with a rounded corner: its outline as one polyline, a side and the corner's arc drawn again beside it.
  Document cizim;
  // This side and the arc come before the outline that contains them, so keeping whatever is drawn
  // first would keep the wrong ones.
  cizim.add(Line{{0, 0}, {100, 0}});
  cizim.add(Arc{{90, 40}, 10, 0, 90});
  Entity& dis = cizim.add_polyline(Points2{{0, 0}, {100, 0}, {100, 40}, {90, 50}, {0, 50}}, true);
  // A bulge is the tangent of a quarter of the arc's angle, so tan(π/8) is the quarter turn from
  // (100, 40) to (90, 50), the same curve as the arc added above. It is set before the next entity
  // is added, since growing the list may move its elements.
  std::get<Polyline>(dis.shape).vertices[2].bulge = std::tan(std::numbers::pi / 8);
  cizim.add(Circle{{20, 20}, 5});
  cizim.add(Circle{{20, 20}, 5});
  // The pointers refer to the lambda's own copy of the entities and are dead once it returns, so
  // it hands back the type names instead.
  const auto turleri = [](std::vector<Entity> varliklar) {
    std::vector<const Entity*> isaretler;
    for (const Entity& varlik : varliklar) isaretler.push_back(&varlik);
    std::vector<std::string> turler;
    for (const Entity* kalan : drawn_once(isaretler)) turler.push_back(kalan->type);
    return turler;
  };
  EXPECT_THAT(turleri(cizim.entities), ElementsAre("LWPOLYLINE", "CIRCLE"));
  // In reverse the outline comes before its repeats. The result must hold the same two shapes, in
  // the new order.
  std::ranges::reverse(cizim.entities);
  EXPECT_THAT(turleri(cizim.entities), ElementsAre("CIRCLE", "LWPOLYLINE"));
}

TEST(JoinEnds, EndsThatMeetBecomeOnePointOnTheCurveOrTheFirstLine) {
  // A slot whose arc ends 4 um from its lines, a corner whose lines miss by 6 um, one 20 um apart, and a polyline.
  Document cizim;
  cizim.add(Line{{0, 0}, {20, 0}});
  cizim.add(Arc{{20, 5}, 5, -90, 90});
  cizim.add(Line{{20.004, 10}, {0, 10.006}});
  cizim.add_polyline(Points2{{0.003, 10}, {-5, 5}, {0.02, 0}}, false);
  // The pointers are taken only after the last entity is added, because growing the vector could
  // move the entities away from under them.
  std::vector<Entity*> yollar;
  for (Entity& varlik : cizim.entities) yollar.push_back(&varlik);
  join_ends(yollar, 0.01);

  const Vec2 arc_start = ends(cizim.entities[1])->at(0);
  const Vec2 arc_end = ends(cizim.entities[1])->at(1);
  // The line gives way to the arc: moving the arc's end would change its curve. The point is read
  // from the arc, not written as a number, because it is computed from the angle and must match
  // exactly.
  EXPECT_EQ(std::get<Line>(cizim.entities[0].shape).end, arc_start);
  EXPECT_EQ(std::get<Line>(cizim.entities[2].shape).start, arc_end);
  EXPECT_EQ(std::get<Line>(cizim.entities[2].shape).end, (Vec2{0, 10.006}));
  const auto& kose = std::get<Polyline>(cizim.entities[3].shape).vertices;
  // The polyline's end was 3 um off in x and 6 um in y, about 6.7 um in all, so it is within the
  // tolerance and moves to the end of the line that came earlier.
  EXPECT_EQ(kose.front().point, (Vec2{0, 10.006}));
  EXPECT_EQ(kose.back().point, (Vec2{0.02, 0}));  // Beyond the tolerance: a gap that is cut as drawn.
  EXPECT_EQ(std::get<Line>(cizim.entities[0].shape).start, (Vec2{0, 0}));

  // A piece of 8 um between joins of 3 and 4 um: the ends 11 um apart meet through it, and it shrinks to their point.
  Document kisa;
  kisa.add(Line{{0, 0}, {100, 0}});
  kisa.add(Line{{100.003, 0}, {100.003, 0.008}});
  kisa.add(Line{{100, 0.011}, {100, 50}});
  std::vector<Entity*> kisadakiler;
  for (Entity& varlik : kisa.entities) kisadakiler.push_back(&varlik);
  join_ends(kisadakiler, 0.01);
  EXPECT_EQ(std::get<Line>(kisa.entities[1].shape).start, (Vec2{100, 0}));
  // Both ends land on one point, so the short piece is left in the list with no length.
  EXPECT_EQ(std::get<Line>(kisa.entities[1].shape).end, (Vec2{100, 0}));
  // This end moved by 11 um, more than the tolerance of 10, because it is linked through the short
  // piece and not directly to the first line.
  EXPECT_EQ(std::get<Line>(kisa.entities[2].shape).start, (Vec2{100, 0}));

  // Two arcs that end 8 um apart and a line that ends 1 um from the second: it goes to the nearer, not the first.
  Document iki_yay;
  // This arc starts at (0, 0) and the next one ends at (0.008, 0). The line at 0.007 is within 10
  // um of both, 7 from the first and 1 from the second.
  iki_yay.add(Arc{{-5, 0}, 5, 0, 90});
  iki_yay.add(Arc{{5.008, 0}, 5, 90, 180});
  iki_yay.add(Line{{0.007, 0}, {0.007, -20}});
  std::vector<Entity*> yaylar;
  for (Entity& varlik : iki_yay.entities) yaylar.push_back(&varlik);
  join_ends(yaylar, 0.01);
  EXPECT_EQ(std::get<Line>(iki_yay.entities[2].shape).start, ends(iki_yay.entities[1])->at(1));
}

TEST(PlacedModelSpace, NestedBlocksArePlacedAndLayerZeroTakesTheReferences) {
  Document cizim;
  Block ic{.name = "IC"};
  // No layer is given, so the circle is on layer 0 and takes the layer of the reference that
  // places it.
  ic.entities.push_back(make_entity(Circle{{0, 0}, 5}));
  ic.entities.push_back(make_entity(Line{{0, 0}, {1, 0}}, "KENDI"));
  Block dis{.name = "DIS", .base_point = {1, 1}};
  // This reference is on layer 0 itself, so the circle's layer has to be passed down from one
  // level further up.
  dis.entities.push_back(make_entity(Insert{.block = "IC", .placement = Transform::translation({10, 0})}, "0"));
  cizim.blocks.emplace("IC", std::move(ic));
  cizim.blocks.emplace("DIS", std::move(dis));
  cizim.add(Line{{0, 0}, {0, 1}});
  // Blocks that nothing refers to do not matter: the model space holds only a line so far.
  EXPECT_TRUE(placed_as_drawn(cizim));
  cizim.add(Insert{.block = "DIS", .placement = Transform::translation({100, 0})}, "OLCU");
  cizim.add(Line{{0, 0}, {0, 2}}, "SON");
  EXPECT_FALSE(placed_as_drawn(cizim));
  const std::vector<Entity> yerlesik = placed_model_space(cizim);
  ASSERT_EQ(yerlesik.size(), 4u);
  // From the centre 0, the inner reference adds 10, the base point (1, 1) is taken off and the
  // outer reference adds 100: x = 10 - 1 + 100 = 109 and y = -1.
  EXPECT_EQ(yerlesik[1].as<Circle>()->center, (Vec2{109, -1}));
  EXPECT_EQ(yerlesik[1].layer, "OLCU");
  // A layer other than 0 stays, whatever the references are on.
  EXPECT_EQ(yerlesik[2].layer, "KENDI");
  EXPECT_EQ(yerlesik[3].layer, "SON");

  Block kendi{.name = "KENDI"};
  // A block that places itself would never end. Placing refuses it, whereas taking a box passes
  // over such a reference.
  kendi.entities.push_back(make_entity(Insert{.block = "KENDI"}));
  cizim.blocks.emplace("KENDI", std::move(kendi));
  cizim.add(Insert{.block = "KENDI"});
  EXPECT_THROW(placed_model_space(cizim), InvalidValue);
}

/// Ten levels of blocks that each place the one below ten times, or one grid of a million cells, are a kilobyte that
/// asks for billions of circles: they are refused by the memory their copies take, as they are placed.
std::string blocks_that_multiply() {
  std::string blocks = "0 BLOCK 2 B0 0 CIRCLE 10 0 20 0 40 1 0 ENDBLK";
  for (int level = 1; level <= 10; ++level) {
    blocks += fmt::format(" 0 BLOCK 2 B{}", level);
    // Ten references to the level below multiply the circles by ten at each level, so B10 stands
    // for 10 to the power of 10.
    for (int copy = 0; copy < 10; ++copy) blocks += fmt::format(" 0 INSERT 2 B{} 10 {} 20 0", level - 1, copy * 3);
    blocks += " 0 ENDBLK";
  }
  return blocks;
}

TEST(PlacedModelSpace, BlocksThatMultiplyAreRefusedAsTheirCopiesArePlaced) {
  // The first drawing multiplies by nesting, the second by one grid of 1000 × 1000 cells, so
  // neither way may get round the limit.
  for (const char* references : {"0 INSERT 2 B10", "0 INSERT 2 B0 70 1000 71 1000 44 3 45 3"}) {
    EXPECT_ERROR(
        placed_model_space(parse(file_of(references, blocks_that_multiply()))), InvalidValue,
        testing::HasSubstr("DXF blokları çok fazla öğe içeriyor: yerleştirdikleri kopyalar 256 MiB sınırını aşıyor"))
        << references;
  }
  // Four levels give 10,000 circles and are placed, so the limit is on the memory that the copies
  // need and not on nesting as such.
  EXPECT_EQ(placed_model_space(parse(file_of("0 INSERT 2 B4", blocks_that_multiply()))).size(), 10'000u);
}

TEST(Explode, UnevenScaleTurnsBulgesIntoEllipticalArcs) {
  // The bulge of 1 is the upper half of a unit circle from (1, 0) to (-1, 0). Scaled by -1 and 3
  // and moved by 10, it runs from (9, 0) over a top at y = 3 to (11, 0).
  const Document document = parse(file_of("0 INSERT 2 D 10 10 20 0 41 -1 42 3",
                                          "0 BLOCK 2 D 0 LWPOLYLINE 70 1 10 1 20 0 42 1 10 -1 20 0 0 ENDBLK"));
  const auto parts = explode(document, document.entities[0]);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].type, "ELLIPSE");
  EXPECT_EQ(parts[1].type, "LINE");
  const Points2 path = flatten(parts[0], 0.001);
  EXPECT_THAT(path.front(), IsNear(Vec2{9, 0}, 1e-9));
  EXPECT_THAT(Box2::of(path).max, IsNear(Vec2{11, 3}, 1e-3));
}

TEST(Read, DamageIsRefusedOrPassedOver) {
  const std::string whole = file_of("0 POINT 10 1 0 POINT 10 2 0 POINT 10 333");
  // The cases are a coordinate that is no number, a stray line after the last value, a file that
  // ends within the last point's value, and a missing end mark. The first and third lose the
  // damaged point and keep 2, the others keep all 3.
  const std::pair<std::string, std::size_t> cases[] = {{text::replace(whole, "333", "nan"), 2},
                                                       {text::replace(whole, "333", "333\r\nstray"), 3},
                                                       {whole.substr(0, whole.find("333") + 1), 2},
                                                       {text::remove_suffix(whole, "0\r\nEOF"), 3}};
  for (const auto& [bytes, kept] : cases) {
    EXPECT_THROW(parse(bytes), InvalidValue);
    EXPECT_EQ(parse(bytes, Damage::tolerate).entities.size(), kept);
  }
  // Tolerance needs something to keep: an empty file is refused even then, and so is the plain
  // letter below.
  EXPECT_THROW(parse("", Damage::tolerate), InvalidValue);
  for (const char* kind : {"CIRCLE", "ARC"}) {
    EXPECT_ERROR(parse(file_of(fmt::format("0 {} 10 0 20 0 40 -5", kind))), InvalidValue,
                 testing::HasSubstr(fmt::format("DXF bozuk: {} yarıçapı negatif (-5)", kind)));
  }
  EXPECT_THROW(parse("a letter\nto the shop\n", Damage::tolerate), InvalidValue);
}

// Read in runs, a drawing's model space is handed over as a whole reading holds it, in file order, in runs of at most
// the number asked: a polyline with all its vertices, mapped from its plane. The blocks and the header stay in the
// drawing.
TEST(Read, InRunsTheModelSpaceIsHandedOverAsItIsRead) {
  std::string entities;
  for (int i = 0; i < 7; ++i) {
    entities += fmt::format("0 LINE 10 {} 20 0 11 {} 21 1 ", i, i + 1);
    // The normal of -1 mirrors the polylines, so a run handed over before that mapping would give
    // other paths than the whole reading.
    entities +=
        fmt::format("0 POLYLINE 230 -1 0 VERTEX 10 {} 20 0 0 VERTEX 10 {} 20 5 0 VERTEX 10 0 20 5 0 SEQEND ", i, i + 1);
  }
  const std::string bytes = file_of(entities, "0 BLOCK 2 B 0 POINT 10 1 20 1 0 ENDBLK", "9 $INSUNITS 70 1");
  const Document whole = parse(bytes);
  // The drawing has 14 entities. The run lengths cover one at a time, a last run that is shorter
  // (3), all in exactly one run, and a limit that is never reached.
  for (const std::size_t run : {1, 2, 3, 14, 100}) {
    std::vector<Entity> handed;
    std::size_t longest = 0;
    const Document rest = parse_in_runs(bytes, run, [&](std::vector<Entity>& read) {
      // The length is taken before the entities are moved out of the run.
      longest = std::max(longest, read.size());
      std::ranges::move(read, std::back_inserter(handed));
    });
    EXPECT_TRUE(rest.entities.empty());
    EXPECT_NE(rest.find_block("B"), nullptr);
    EXPECT_EQ(rest.header_integer("$INSUNITS"), 1);
    EXPECT_LE(longest, run);
    ASSERT_EQ(handed.size(), whole.entities.size()) << run;
    for (std::size_t i = 0; i < handed.size(); ++i) {
      EXPECT_EQ(handed[i].type, whole.entities[i].type);
      // Shapes are compared by their paths, which covers the vertices and the mapping of the
      // polylines at once.
      EXPECT_EQ(flatten(handed[i], 0.1), flatten(whole.entities[i], 0.1)) << run << " " << i;
    }
  }
  // A missing end mark is refused here just as in a whole reading.
  EXPECT_THROW(parse_in_runs(text::remove_suffix(bytes, "0\r\nEOF"), 3, [](std::vector<Entity>&) {}), InvalidValue);
}

using SharedRead = test::FreshData;

TEST_F(SharedRead, ReadsAgainOnlyWhenTheFileChanges) {
  // A file that does not exist gives an empty result and no exception, and the file written next
  // under the same name must still be found.
  EXPECT_FALSE(read_shared(dir / "a.dxf"));
  const auto first = read_shared(write("a.dxf", file_of("0 POINT")));
  // Both reads must give the very same shared drawing, which shows that the unchanged file was not
  // parsed again.
  EXPECT_EQ(read_shared(dir / "a.dxf"), first);
  EXPECT_EQ(read_shared(write("a.dxf", file_of("0 POINT 0 POINT")))->entities.size(), 2u);
}

TEST(Samples, BoxesAgreeWithTheReference) {
  SKIP_WITHOUT_SAMPLES();
  const auto rows = text::csv_parse(os::read_file(test::sample("shredder/dxf-reference.csv")));
  // One heading row and 58 drawings. A shortened table would otherwise pass with fewer checks.
  ASSERT_EQ(rows.size(), 59u);
  for (const auto& row : std::span(rows).subspan(1)) {
    const Vec2 size = bounding_box(read(test::sample("shredder") / row[0])).value().size();
    // The shorter side is compared with one column and the longer with the next, so it does not
    // matter which way round a part is drawn.
    EXPECT_NEAR(std::min(size.x, size.y), num::to_real(row[3]), 0.05) << row[0];
    EXPECT_NEAR(std::max(size.x, size.y), num::to_real(row[4]), 0.05) << row[0];
  }
}

TEST(Samples, CutOffFilesGiveAnErrorOrWhatIsLeft) {
  SKIP_WITHOUT_SAMPLES();
  for (const auto& file : test::sample_files("shredder", ".dxf")) {
    const std::string bytes = os::read_file(file);
    const std::size_t all = parse(bytes).entities.size();
    // Cuts each file at about 41 places. It stops 10 bytes before the end, because a cut inside
    // the closing lines could still leave a file that reads as whole.
    for (std::size_t length = 100; length + 10 < bytes.size(); length += bytes.size() / 41) {
      const std::string cut = bytes.substr(0, length);
      EXPECT_THROW(parse(cut), InvalidValue);
      try {
        // What is kept of a cut file can never be more than the whole file holds.
        EXPECT_LE(parse(cut, Damage::tolerate).entities.size(), all);
      } catch (const InvalidValue&) {
        // A tolerant reading may give up only if the cut came before the entities. Once that
        // section has begun, it must return what it has.
        EXPECT_FALSE(text::contains(cut, "ENTITIES"));
      }
    }
  }
}

}  // namespace
}  // namespace morvel::dxffile
