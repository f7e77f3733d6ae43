// Straight edges drawn in pieces.
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"

namespace morvel::dxffile {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

std::vector<Entity> lines(std::initializer_list<std::array<Vec2, 2>> pieces, std::string layer = "0") {
  std::vector<Entity> entities;
  for (const auto& [a, b] : pieces) entities.push_back(make_entity(Line{a, b}, layer));
  return entities;
}

std::vector<std::array<Vec2, 2>> segments(const std::vector<Entity>& entities) {
  std::vector<std::array<Vec2, 2>> result;
  for (const Entity& entity : entities) result.push_back(*ends(entity));
  return result;
}

TEST(Collinear, PiecesOfAnEdgeBecomeTheEdge) {
  // The drawing's own entities, left as they are, give what its copy does.
  const auto merged = [](std::vector<Entity> entities) {
    const std::vector<Entity> kept = merged_collinear_of(entities, 0.01, 0.001);
    std::vector<Entity> moved = merged_collinear(std::move(entities), 0.01, 0.001);
    EXPECT_EQ(segments(kept), segments(moved));
    return moved;
  };
  // Overlapping, end to end within the tolerance, and backwards: one line in the place of the first.
  EXPECT_THAT(segments(merged(lines({{{{0, 0}, {70, 0}}}, {{{50, 0}, {120, 0}}}}))),
              ElementsAre(std::array<Vec2, 2>{{{0, 0}, {120, 0}}}));
  EXPECT_THAT(segments(merged(lines({{{{0, 0}, {0, 30}}}, {{{0, 60}, {0, 30.004}}}}))),
              ElementsAre(std::array<Vec2, 2>{{{0, 0}, {0, 60}}}));
  // Two edges drawn in turns: each line in the place of its first piece.
  EXPECT_THAT(
      segments(merged(lines({{{{0, 0}, {10, 0}}}, {{{0, 5}, {10, 5}}}, {{{10, 0}, {20, 0}}}, {{{10, 5}, {20, 5}}}}))),
      ElementsAre(std::array<Vec2, 2>{{{0, 0}, {20, 0}}}, std::array<Vec2, 2>{{{0, 5}, {20, 5}}}));
  // A thousand pieces shorter than the tolerance.
  std::vector<Entity> kisa;
  for (int i = 0; i < 1000; ++i) kisa.push_back(make_entity(Line{{0.001 * i, 5}, {0.001 * (i + 1), 5}}));
  EXPECT_THAT(merged(kisa), SizeIs(1));

  // A gap, a bend of 0.002 mm, another layer and a third path at the joint keep the pieces apart.
  EXPECT_THAT(merged(lines({{{{0, 0}, {10, 0}}}, {{{10.02, 0}, {20, 0}}}})), SizeIs(2));
  EXPECT_THAT(merged(lines({{{{0, 0}, {10, 0.002}}}, {{{10, 0.002}, {20, 0}}}})), SizeIs(2));
  std::vector<Entity> katmanli = lines({{{{0, 0}, {10, 0}}}});
  katmanli.push_back(make_entity(Line{{10, 0}, {20, 0}}, "DELIK"));
  EXPECT_THAT(merged(katmanli), SizeIs(2));
  EXPECT_THAT(merged(lines({{{{0, 0}, {10, 0}}}, {{{10, 0}, {20, 0}}}, {{{10, 0}, {11, 1}}}})), SizeIs(3));
}

}  // namespace
}  // namespace morvel::dxffile
