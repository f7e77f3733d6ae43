// Byte strings kept on disk between programs.
#include "base/disk_cache.h"

#include <chrono>

#include "base/os/files.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using testing::ElementsAre;
using testing::Optional;
using DiskCacheTest = test::FreshData;

/// Puts the entry's time of last use `seconds` into the past.
void age(const fs::path& folder, std::string_view bytes, int seconds) {
  for (const fs::path& file : os::list_dir(folder)) {
    if (!os::read_file(file).ends_with(bytes)) continue;
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }
}

TEST_F(DiskCacheTest, AnEntryIsWholeOrNoneAndOutlivesItsWriter) {
  const std::string bytes = std::string("a\0b\n", 4) + std::string(5'000, 'x');
  DiskCache(dir / "c", 1 << 20).put("key", bytes);
  const DiskCache later(dir / "c", 1 << 20);
  EXPECT_THAT(later.find("key"), Optional(bytes));
  EXPECT_EQ(later.find("other key"), std::nullopt);

  // A byte changed on the disk, the size kept, is no entry.
  const fs::path entry = os::list_dir(dir / "c").front();
  std::string held = os::read_file(entry);
  held.back() = 'y';
  os::write_file(entry, held);
  EXPECT_EQ(later.find("key"), std::nullopt);

  // A folder that cannot be made holds nothing, and fails nobody.
  os::write_file(dir / "file", "");
  const DiskCache nowhere(dir / "file" / "c", 1 << 20);
  nowhere.put("key", bytes);
  EXPECT_EQ(nowhere.find("key"), std::nullopt);
}

TEST_F(DiskCacheTest, TheEntriesUsedLeastRecentlyGoPastItsSize) {
  const DiskCache cache(dir.path(), 2'500);
  cache.put("a", std::string(1'000, 'a'));
  cache.put("b", std::string(1'000, 'b'));
  age(dir.path(), "a", 20);
  age(dir.path(), "b", 10);
  ASSERT_TRUE(cache.find("a"));  // Now the last one used.
  cache.put("c", std::string(1'000, 'c'));
  EXPECT_TRUE(cache.find("a"));
  EXPECT_EQ(cache.find("b"), std::nullopt);
  EXPECT_TRUE(cache.find("c"));
}

}  // namespace
}  // namespace morvel
