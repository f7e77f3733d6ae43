// Sets joined two at a time.
#include "base/disjoint_sets.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(DisjointSets, ASetIsNamedByItsSmallestMemberWhateverTheOrderOfItsJoins) {
  for (const bool backwards : {false, true}) {
    DisjointSets sets(8);
    // {1, 3, 5, 7} by a chain from either end, and {2, 6}, each pair given either way round; 0 and 4 alone.
    const std::pair<std::size_t, std::size_t> joins[] = {{7, 5}, {3, 5}, {3, 1}, {2, 6}};
    for (std::size_t k = 0; k < std::size(joins); ++k) {
      const auto [a, b] = joins[backwards ? std::size(joins) - 1 - k : k];
      sets.join(a, b);
    }
    for (const std::size_t odd : {1, 3, 5, 7}) EXPECT_EQ(sets.root(odd), 1u) << backwards;
    EXPECT_EQ(sets.root(6), 2u);
    EXPECT_EQ(sets.root(0), 0u);
    EXPECT_EQ(sets.root(4), 4u);
  }
}

}  // namespace
}  // namespace morvel
