// Packing and unpacking zip archives.
#include "formats/zip/zip.h"

#include "support/common/expect.h"

namespace morvel::zip {
namespace {

const std::vector<Entry> kEntries{{"z/ölçü.txt", std::string(100'000, 'x')}, {"[a].xml", "<a/>"}, {"empty", ""}};

TEST(Zip, KeepsOrderAndContentAndDeflates) {
  const std::string bytes = pack(kEntries);
  EXPECT_LT(bytes.size(), 1000);
  Archive archive(bytes, 200'000);
  EXPECT_THAT(archive.names(), testing::ElementsAre("z/ölçü.txt", "[a].xml", "empty"));
  for (const Entry& entry : kEntries) EXPECT_EQ(archive.read(entry.name), entry.bytes);
  EXPECT_FALSE(archive.contains("b"));
  EXPECT_THROW(archive.read("b"), InvalidValue);
}

TEST(Zip, TheLimitCoversAllReadsTogether) {
  Archive archive(pack(kEntries), 150'000);
  archive.read(kEntries[0].name);
  EXPECT_ERROR(archive.read(kEntries[0].name), InvalidValue, testing::HasSubstr("çok büyük"));
}

TEST(Zip, AChangedByteIsAnErrorOrHarmless) {
  const std::string bytes = pack(kEntries);
  int errors = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    damaged[i] ^= 0x55;
    try {
      EXPECT_TRUE(Archive(damaged, 200'000).read("[a].xml") == "<a/>") << i;
    } catch (const InvalidValue&) {
      ++errors;
    }
  }
  EXPECT_GT(errors, 0);
}

TEST(Zip, RefusesANameTwice) { EXPECT_THROW(pack(std::vector<Entry>{{"a", "1"}, {"a", "2"}}), InvalidValue); }

}  // namespace
}  // namespace morvel::zip
