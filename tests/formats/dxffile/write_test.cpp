#include <set>

#include "base/os/files.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"

namespace morvel::dxffile {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::Pointwise;

MATCHER(IsSamePoint, "") { return std::get<0>(arg).distance(std::get<1>(arg)) < 1e-9; }

Document curves() {
  Document document;
  document.add(Line{{0, 0}, {100, 0.1}});
  document.add(Arc{{20, 20}, 10, 300, 45});
  document.add(Ellipse{{50, 20}, {3, 9}, 0.5, 1, 4});
  document.add(Polyline{{{{70, 10}, 0.5}, {{90, 10}}, {{90, 30}}}, true});
  document.add(Spline{.degree = 2, .control_points = {{0, 40}, {0, 60}, {20, 60}}, .weights = {1, 0.7, 1}});
  document.add(Spline{.fit_points = {{30, 40}, {40, 60}, {50, 45}, {70, 50}}});
  return document;
}

TEST(Write, CurvesComeBackAsTheyWere) {
  const Document written = curves();
  const Document read = parse(serialize(written));
  ASSERT_EQ(read.entities.size(), written.entities.size());
  for (std::size_t i = 0; i < read.entities.size(); ++i) {
    EXPECT_EQ(read.entities[i].type, written.entities[i].type);
    EXPECT_THAT(flatten(read.entities[i], 0.1), Pointwise(IsSamePoint(), flatten(written.entities[i], 0.1)));
  }
  EXPECT_EQ(read.header_integer("$INSUNITS"), 4);
}

TEST(Write, ACopyIsTheMovedCurve) {
  const Document source = curves();
  const Transform turn = Transform::rotation(90).then(Transform::translation({500, 7}));
  for (const Transform& transform : {turn, Transform::scaling(-1, 1).then(turn)}) {
    for (const Entity& entity : source.entities) {
      Points2 expected = flatten(entity, 0.1);
      for (Vec2& point : expected) point = transform(point);
      Document target;
      EXPECT_THAT(flatten(*target.add_copy(source, entity, transform), 0.1), Pointwise(IsSamePoint(), expected))
          << entity.type;
    }
  }
}

TEST(Write, ACopyBringsItsLinetypeButNoForeignData) {
  Document source{.linetypes = {{"Zigzag", "", {3, -1}}}};
  Entity& circle = source.add(Circle{{0, 0}, 5}, "HOLES").set_xdata("OTHER", {{1005, "2F"}});
  circle.linetype = "ZIGZAG";
  circle.color = 3;
  Document target;
  target.add_copy(source, circle, {});
  EXPECT_FALSE(target.add_copy(source, make_entity(Insert{"B"}), {}));

  const Document read = parse(serialize(target));
  EXPECT_TRUE(read.entities.at(0).xdata.empty());
  EXPECT_EQ(read.entities[0].color, 3);
  EXPECT_THAT(read.linetypes.back().pattern, ElementsAre(3, -1));
  EXPECT_EQ(read.layers.back().name, "HOLES");
}

TEST(Write, NoTextCanForgeGroups) {
  Document document;
  document.add(Text{"Ş\n  0\nLINE", {1, 2}, 5, HAlign::center, VAlign::middle, 30}, "A\rB")
      .set_xdata("APP", {{1000, "x\ny"}});
  const Document read = parse(serialize(document));
  ASSERT_EQ(read.entities.size(), 1u);
  const Text& text = *read.entities[0].as<Text>();
  EXPECT_EQ(text.content, "Ş   0 LINE");
  EXPECT_EQ(std::tuple(text.position, text.halign, text.valign, text.rotation),
            std::tuple(Vec2{1, 2}, HAlign::center, VAlign::middle, 30));
  EXPECT_EQ(read.entities[0].layer, "A B");
  EXPECT_THAT(*read.entities[0].find_xdata("APP"), ElementsAre(Tag{1000, "x y"}));
}

// Laser and CAD programs read the groups as CAD programs write them: each code right-aligned in three places, handles
// in upper-case hexadecimal, numbers in their shortest form, and texts with no control character.
TEST(Write, GroupsAreLaidOutAsCadProgramsWriteThem) {
  Document document;
  for (int i = 0; i < 20; ++i) document.add(Point{{0, 0}});
  document.add(Line{{-0.0, 1e-5}, {12.5, 3}}, "KONTUR").set_xdata("APP", {{1000, "é\tx"}, {1070, "-7"}});
  const std::vector<std::string> lines = text::split(serialize(document), "\n");
  bool letter = false;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] != "  5" && lines[i] != "330") continue;
    EXPECT_EQ(lines[i + 1], text::upper(lines[i + 1]));
    letter |= lines[i + 1].find_first_of("ABCDEF") != std::string::npos;
  }
  EXPECT_TRUE(letter);
  const auto line = std::ranges::find(lines, "LINE");
  ASSERT_GT(lines.end() - line, 30);
  const std::vector<std::string> expected{"100", "AcDbEntity", "  8",  "KONTUR", "100",  "AcDbLine", " 10",  "0.0",
                                          " 20", "1e-05",      " 30",  "0.0",    " 11",  "12.5",     " 21",  "3.0",
                                          " 31", "0.0",        "1001", "APP",    "1000", "é x",      "1070", "-7"};
  EXPECT_EQ(std::vector(line + 5, line + 5 + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST(Write, RefusesNumbersThatNoProgramCouldRead) {
  Document document;
  document.add(Point{{kInfinity, 0}});
  EXPECT_THROW(serialize(document), InvalidValue);
}

// A long drawing is written in pieces side by side: its entities come back in order, each record with a handle of its
// own, one after another, and the header names the first free one; a bad number deep in it is refused all the same.
TEST(Write, ALongDrawingKeepsItsOrderAndItsHandles) {
  Document document;
  for (int i = 0; i < 10'000; ++i) document.add(Line{{0, 1.0 * i}, {10, 1.0 * i}}, i % 2 ? "A" : "B");
  const std::string bytes = serialize(document);
  const Document read = parse(bytes);
  ASSERT_EQ(read.entities.size(), document.entities.size());
  for (std::size_t i = 0; i < read.entities.size(); ++i) {
    ASSERT_EQ(read.entities[i].as<Line>()->start.y, 1.0 * i);
    ASSERT_EQ(read.entities[i].layer, document.entities[i].layer);
  }
  const std::vector<std::string> lines = text::split(bytes, "\n");
  std::vector<unsigned long> handles;
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] == "LINE" && text::trim(lines[i + 1]) == "5") handles.push_back(std::stoul(lines[i + 2], nullptr, 16));
  }
  ASSERT_EQ(handles.size(), document.entities.size());
  for (std::size_t i = 1; i < handles.size(); ++i) ASSERT_EQ(handles[i], handles[i - 1] + 1);
  std::set<unsigned long> records;  // Every record's own, which no other may take.
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    const std::string code = text::trim(lines[i + 2]);
    if (text::trim(lines[i]) == "0" && (code == "5" || code == "105")) {
      EXPECT_TRUE(records.insert(std::stoul(lines[i + 3], nullptr, 16)).second) << lines[i + 1] << " " << lines[i + 3];
    }
  }
  const auto seed = std::ranges::find(lines, "$HANDSEED");
  ASSERT_NE(seed, lines.end());
  EXPECT_GT(std::stoul(*(seed + 2), nullptr, 16), handles.back());

  document.entities[7'000].shape = Point{{kInfinity, 0}};
  document.entities[7'000].type = "POINT";
  EXPECT_THROW(serialize(document), InvalidValue);
}

/// Draws `count` entities from the `from`-th on: lines on a layer and a linetype that only they name, texts with the
/// extended data of an application that only they name.
void draw(Document& document, int from, int count) {
  for (int i = from; i < from + count; ++i) {
    if (i % 3 == 0) {
      document.add(Text{"P" + std::to_string(i), {1.0 * i, 2}, 5}, "NOTES").set_xdata("APP", {{1000, "x"}});
    } else {
      document.add(Line{{0, 1.0 * i}, {10, 1.5 * i}}, "CUT").linetype = "DASHED";
    }
  }
}

Document drawing_with_tables() {
  Document document{.layers = {{"CUT", 1}, {"NOTES", 3, "CENTER"}}, .linetypes = {{"Zigzag", "", {3, -1}}}};
  document.header["$ANGDIR"] = {{70, "0"}};
  return document;
}

// A drawing saved and let go, then drawn into and saved again, even again and again, is the file of the whole
// drawing: the entities of the file come first with their handles, those drawn since follow theirs. Short drawings
// and those written in pieces side by side, before and after.
TEST(SavedDrawing, DrawnIntoAgainItsFileIsTheWholeDrawings) {
  const os::TempDir folder;
  const fs::path file = folder / "a.dxf";
  for (const auto& [first, more] : {std::pair{3, 2}, {1, 4}, {5, 0}, {10'000, 5'000}, {9'000, 3}}) {
    Document whole = drawing_with_tables();
    draw(whole, 0, first);
    Document drawn = whole;
    SavedDrawing saved = save_and_let_go(drawn, file);
    EXPECT_TRUE(drawn.entities.empty());
    EXPECT_EQ(os::read_file(file), serialize(whole)) << first;
    EXPECT_TRUE(saved.document.entities.empty());

    for (const int round : {1, 2}) {
      draw(whole, first + (round - 1) * more, more);
      draw(saved.document, first + (round - 1) * more, more);
      whole.zoom_to_extents();
      saved.document.view = whole.view;
      save_again(saved);
      ASSERT_EQ(os::read_file(file), serialize(whole)) << first << " + " << more << ", round " << round;
      EXPECT_TRUE(saved.document.entities.empty());
    }
  }
}

TEST(SavedDrawing, RefusesWhatTheFileCannotTake) {
  const os::TempDir folder;
  Document drawn = drawing_with_tables();
  draw(drawn, 0, 10);
  const Document kept = drawn;
  // A save that fails leaves the drawing as it was.
  EXPECT_THROW(save_and_let_go(drawn, folder / "missing" / "a.dxf"), SystemError);
  EXPECT_EQ(drawn.entities.size(), kept.entities.size());

  const fs::path file = folder / "a.dxf";
  SavedDrawing saved = save_and_let_go(drawn, file);
  const std::string bytes = os::read_file(file);
  // A layer that the file has no entry for would move the handle of every entity after the tables.
  saved.document.add(Line{{0, 0}, {1, 1}}, "NEW");
  EXPECT_THROW(save_again(saved), InvalidValue);
  EXPECT_EQ(os::read_file(file), bytes);

  saved.document.entities.back().layer = "CUT";
  os::write_file(file, bytes + "\n");
  EXPECT_THROW(save_again(saved), InvalidValue);
  fs::remove(file);
  EXPECT_THROW(save_again(saved), SystemError);
}

TEST(Write, ADimensionShowsTheDistanceAlongItsAngle) {
  Document document;
  document.add(Dimension{{0, 0}, {30, 80.5}, {100, 0}, 90, {.text_height = 10, .extension = 3, .length_factor = 2}});
  const Document read = parse(serialize(document));
  EXPECT_EQ(explode(read, read.entities.at(0)).back().as<Text>()->content, "161");
  EXPECT_THAT(bounding_box(read)->max, IsNear(Vec2{103, 80.5}, 1e-9));
  EXPECT_THAT(*read.entities[0].find_xdata("ACAD"), testing::Contains(Tag{1040, "10.0"}));
}

TEST(MeasureText, CapitalsAreAsHighAsTheText) {
  const TextSize size = measure_text("100", 7.29);
  EXPECT_NEAR(size.width, 3 * 6.362, 0.001);
  EXPECT_NEAR(size.descender, 0.285 * 7.29, 1e-9);
  EXPECT_EQ(measure_text("%%c8", 1).width, measure_text("Ø8", 1).width);
}

}  // namespace
}  // namespace morvel::dxffile
