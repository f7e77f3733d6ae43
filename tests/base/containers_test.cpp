// Ordered containers, caches and tie-breaking.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/cache.h"
#include "base/clock.h"
#include "base/file_stamp.h"
#include "base/order.h"
#include "base/ordered_map.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(OrderedMap, OverwritingKeepsThePlaceAndErasingGivesItUp) {
  OrderedMap<std::string, int> counts{{"S355", 1}, {"S235", 2}, {"DC01", 3}};
  counts.set("S355", 9);
  counts["S235"] += 5;
  EXPECT_THAT(counts.values(), ElementsAre(9, 7, 3));

  EXPECT_TRUE(counts.erase("S355"));
  EXPECT_FALSE(counts.erase("S355"));
  counts["S355"];
  EXPECT_THAT(counts.keys(), ElementsAre("S235", "DC01", "S355"));
  EXPECT_EQ(counts.value_or("1.4301", -1), -1);
  EXPECT_ERROR(counts.at("1.4301"), InvalidValue, HasSubstr("1.4301"));
}

TEST(OrderedMap, ReferencesSurviveGrowthAndMovesAndCopiesAreIndependent) {
  OrderedMap<std::string, int> first;
  int& held = first["a"];
  for (int i = 0; i < 1000; ++i) first[std::to_string(i)] = i;
  first.reserve(5000);  // Keeps the entries, their order and their places.
  EXPECT_EQ(&first.at("a"), &held);
  EXPECT_EQ(first.keys()[1], "0");
  EXPECT_EQ(first.at("999"), 999);
  auto moved = std::make_unique<OrderedMap<std::string, int>>(std::move(first));
  held = 7;
  OrderedMap<std::string, int> copy;
  copy = *moved;
  held = 8;
  EXPECT_EQ(moved->at("a"), 8);
  moved.reset();
  EXPECT_EQ(copy.at("a"), 7);
  EXPECT_EQ(copy.at("999"), 999);
}

TEST(OrderedMap, CompositeKeysCompareByValue) {
  using Key = std::tuple<std::optional<double>, std::string, fs::path, std::vector<Vec2>>;
  OrderedMap<Key, int> groups;
  ++groups[{0.0, "S235", "a/b", {{1, 2}}}];
  ++groups[{-0.0, "S235", "a/b", {{1, 2}}}];
  ++groups[{std::nullopt, "S235", "a/b", {{1, 2}}}];
  EXPECT_THAT(groups.values(), ElementsAre(2, 1));
}

TEST(Cache, DropsByUseOrByAge) {
  for (const Eviction eviction : {Eviction::kLeastRecentlyUsed, Eviction::kFirstInFirstOut}) {
    Cache<std::string, int> cache(2, eviction);
    cache.put("old", 1);
    cache.put("new", 2);
    cache.find("old");
    cache.put("third", 3);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.find("old").has_value(), eviction == Eviction::kLeastRecentlyUsed);
    EXPECT_EQ(cache.find("new").has_value(), eviction == Eviction::kFirstInFirstOut);
  }
}

TEST(Cache, RemembersNoValueButNotAFailure) {
  Cache<int, std::optional<int>> cache(8);
  EXPECT_ERROR(cache.get_or_compute(1, []() -> int { throw InvalidValue("bozuk"); }), InvalidValue, "bozuk");
  EXPECT_EQ(cache.get_or_compute(1, [] { return std::nullopt; }), std::nullopt);
  EXPECT_EQ(cache.get_or_compute(1, [] { return 5; }), std::nullopt);
  EXPECT_EQ(cache.get_or_compute(2, [&] { return cache.get_or_compute(3, [] { return 5; }); }), 5);
}

// Run under ThreadSanitizer, this is where a lost lock shows.
TEST(Cache, ThreadsThatShareItEachGetTheValueOfTheirKey) {
  Cache<int, std::shared_ptr<const int>> cache(4);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&cache, thread] {
      for (int round = 0; round < 2000; ++round) {
        const int key = (round + thread) % 7;
        const auto value = cache.get_or_compute(key, [key] { return std::make_shared<const int>(key * key); });
        ASSERT_EQ(*value, key * key);
        if (round % 100 == 0) cache.erase(key);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_LE(cache.size(), 4);
}

TEST(FileStamp, FollowsSizeAndModificationTime) {
  const os::TempDir dir;
  const fs::path file = dir / "part.dxf";
  EXPECT_EQ(FileStamp::of(file), std::nullopt);
  EXPECT_ERROR(FileStamp::require(file), SystemError, HasSubstr("part.dxf"));

  os::write_file(file, "abc");
  const FileStamp before = FileStamp::require(file);
  EXPECT_EQ(before.size, 3);
  EXPECT_NEAR(before.modified_ns / 1e9, clock::unix_seconds(), 3600);
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(2));
  EXPECT_EQ(before.modified_ns - FileStamp::require(file).modified_ns, 2'000'000'000);
}

TEST(ContentKey, IsTheFileAndWhatItHolds) {
  const os::TempDir dir;
  const fs::path file = dir / "part.dxf";
  EXPECT_EQ(ContentKey::of(file), std::nullopt);
  EXPECT_THROW(ContentKey::require(file), SystemError);
  os::write_file(file, "abc");
  const ContentKey before = ContentKey::require(file);
  EXPECT_EQ(before, (ContentKey{file, content_digest_of("abc")}));
  const auto time = fs::last_write_time(file);
  os::write_file(file, "abd");
  fs::last_write_time(file, time);
  EXPECT_NE(ContentKey::of(file), before);

  // Read in pieces: a file of several, whose last is short, digests as its bytes do.
  std::string bytes(2'500'000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  os::write_file(file, bytes);
  EXPECT_EQ(content_digest(file), content_digest_of(bytes));
  os::write_file(file, "");
  EXPECT_EQ(content_digest(file), content_digest_of(""));
}

// A run asks for a drawing's digest once for each cache of what it says, and the digest of a file that has settled is
// kept: the file is read again whenever the system's record of it changes, even where only its change time does.
TEST(ContentKey, ASettledFileIsDigestedAgainOnceItChanges) {
  const os::TempDir dir;
  const fs::path file = dir / "part.dxf";
  os::write_file(file, "abc");
  // As if it had been written a minute before it was read.
  const clock::Override later({.unix_seconds = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() + 60;
  }});
  EXPECT_EQ(content_digest(file), content_digest_of("abc"));
  EXPECT_EQ(content_digest(file), content_digest_of("abc"));
  // A reader that takes the bytes and their digest in one read shares the digest that is kept.
  const auto read = [&] {
    const ContentRead content = read_content(file);
    EXPECT_EQ(content.digest, content_digest_of(content.bytes));
    return content.bytes;
  };
  EXPECT_EQ(read(), "abc");

  // Past the tick of the file system's clock on which it was written, its bytes change in place, size and time kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  test::rewrite_keeping_time(file, "abd");
  EXPECT_EQ(read(), "abd");
  EXPECT_EQ(content_digest(file), content_digest_of("abd"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  test::rewrite_keeping_time(file, "abf");
  EXPECT_EQ(content_digest(file), content_digest_of("abf"));
  EXPECT_EQ(read(), "abf");

  // Another file of the same size and time takes its place.
  const fs::path other = dir / "other.dxf";
  os::write_file(other, "abe");
  fs::last_write_time(other, fs::last_write_time(file));
  fs::rename(other, file);
  EXPECT_EQ(content_digest(file), content_digest_of("abe"));
}

TEST(Order, TheFirstOfEqualsComesFirst) {
  struct Cut {
    int length;
    char name;
  };
  const std::vector<Cut> cuts{{2, 'a'}, {5, 'b'}, {2, 'c'}, {5, 'd'}};
  const auto names = [](const std::vector<Cut>& list) { return order::distinct(list, &Cut::name); };
  EXPECT_THAT(names(order::sorted(cuts, &Cut::length)), ElementsAre('a', 'c', 'b', 'd'));
  EXPECT_THAT(names(order::sorted_descending(cuts, &Cut::length)), ElementsAre('b', 'd', 'a', 'c'));
  EXPECT_EQ(order::first_min(cuts, &Cut::length)->name, 'a');
  EXPECT_EQ(order::first_max(cuts, &Cut::length)->name, 'b');
  EXPECT_THAT(names(order::group_by(cuts, &Cut::length).at(5)), ElementsAre('b', 'd'));
  EXPECT_THAT(order::distinct(cuts, &Cut::length), ElementsAre(2, 5));
  EXPECT_EQ(order::sum(cuts, &Cut::length), 14);

  // Sorting large elements by their addresses keeps the same order, and leaves them where they are until moved once.
  const std::vector<const Cut*> addresses = order::sorted_addresses(cuts, &Cut::length);
  EXPECT_THAT(addresses, ElementsAre(&cuts[0], &cuts[2], &cuts[1], &cuts[3]));
  std::vector<Cut> moved = cuts;
  order::sort_large(moved, &Cut::length);
  EXPECT_THAT(names(moved), ElementsAre('a', 'c', 'b', 'd'));

  const std::vector<double> none;
  EXPECT_EQ(order::first_max(none), nullptr);
}

}  // namespace
}  // namespace morvel
