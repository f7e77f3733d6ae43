// Packing and unpacking zip archives.
#include "formats/zip/zip.h"

#include "support/common/expect.h"

namespace morvel::zip {
namespace {

const std::vector<Entry> kEntries{{"z/ölçü.txt", std::string(100'000, 'x')}, {"[a].xml", "<a/>"}, {"empty", ""}};

/// Packed from entries deflated beforehand, each handed over in pieces of three bytes.
std::string pack_deflated(std::span<const Entry> entries) {
  std::vector<DeflatedEntry> deflated;
  for (const Entry& entry : entries) {
    EntryDeflater deflater(entry.name, 2);
    for (std::size_t at = 0; at < entry.bytes.size(); at += 3)
      deflater.add(std::string_view(entry.bytes).substr(at, 3));
    deflated.push_back(std::move(deflater).finish());
  }
  std::string bytes;
  pack(deflated, [&](std::string_view piece) { bytes += piece; });
  return bytes;
}

using Packer = std::string (*)(std::span<const Entry>);

class Packed : public testing::TestWithParam<Packer> {};

INSTANTIATE_TEST_SUITE_P(Zip, Packed, testing::Values<Packer>(&pack, &pack_deflated));

TEST_P(Packed, KeepsOrderAndContentAndDeflates) {
  const std::string bytes = GetParam()(kEntries);
  EXPECT_LT(bytes.size(), 1000);
  Archive archive(bytes, 200'000);
  EXPECT_THAT(archive.names(), testing::ElementsAre("z/ölçü.txt", "[a].xml", "empty"));
  for (const Entry& entry : kEntries) EXPECT_EQ(archive.read(entry.name), entry.bytes);
  EXPECT_FALSE(archive.contains("b"));
  EXPECT_THROW(archive.read("b"), InvalidValue);
}

// A reader may take an entry's size from either header rather than from the end of its deflated bytes.
TEST_P(Packed, BothHeadersOfAnEntryGiveItsSizesAndPlace) {
  const std::string bytes = GetParam()(kEntries);
  const auto number = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
  };
  const std::size_t end = bytes.size() - 22;  // The archive has no comment.
  ASSERT_EQ(number(end, 4), 0x06054b50);
  std::size_t local = 0;
  std::size_t central = number(end + 16, 4);
  for (const Entry& entry : kEntries) {
    ASSERT_EQ(number(local, 4), 0x04034b50) << entry.name;
    ASSERT_EQ(number(central, 4), 0x02014b50) << entry.name;
    EXPECT_EQ(number(central + 24, 4), entry.bytes.size()) << entry.name;
    EXPECT_EQ(number(central + 42, 4), local) << entry.name;
    const bool sizes_follow = (number(local + 6, 2) & 8) != 0;
    if (!sizes_follow) {
      EXPECT_EQ(number(local + 22, 4), entry.bytes.size()) << entry.name;
      EXPECT_EQ(number(local + 18, 4), number(central + 20, 4)) << entry.name;
    }
    local += 30 + number(local + 26, 2) + number(local + 28, 2) + number(central + 20, 4) + (sizes_follow ? 16 : 0);
    central += 46 + number(central + 28, 2) + number(central + 30, 2) + number(central + 32, 2);
  }
}

TEST_P(Packed, RefusesANameTwice) {
  EXPECT_THROW(GetParam()(std::vector<Entry>{{"a", "1"}, {"a", "2"}}), InvalidValue);
}

// An entry is deflated in pieces side by side: one of several pieces, of bytes that do not repeat, reads back whole,
// and the archive is the same byte for byte however the entry was handed over.
TEST(Zip, AnEntryOfManyPiecesReadsBackWholeAndAlikeHoweverItCame) {
  std::string bytes;
  std::uint32_t state = 12345;
  for (int i = 0; i < 3'500'000; ++i) {
    state = state * 1103515245 + 12345;
    bytes += static_cast<char>('a' + (state >> 16) % 7);
  }
  const auto packed = [&](std::size_t step) {
    EntryDeflater deflater("sheet.xml", 2);
    for (std::size_t at = 0; at < bytes.size(); at += step) deflater.add(std::string_view(bytes).substr(at, step));
    const DeflatedEntry entry = std::move(deflater).finish();
    std::string archive;
    pack(std::span(&entry, 1), [&](std::string_view piece) { archive += piece; });
    return archive;
  };
  const std::string whole = packed(bytes.size());
  EXPECT_EQ(Archive(whole, bytes.size()).read("sheet.xml"), bytes);
  EXPECT_LT(whole.size(), bytes.size() / 2);
  EXPECT_EQ(packed(77'777), whole);
  EXPECT_EQ(packed(1 << 20), whole);
}

TEST(Zip, TheLimitCoversAllReadsTogether) {
  Archive archive(pack(kEntries), 150'000);
  archive.read(kEntries[0].name);
  EXPECT_ERROR(archive.read(kEntries[0].name), InvalidValue,
               testing::HasSubstr("çok büyük: 150000 bayt sınırını aşıyor (z/ölçü.txt)"));
}

/// Where readers of an archive could take different entries for one name, none is taken: the sheet that one program
/// shows is not to be priced from another's.
TEST_P(Packed, RefusesWhatOtherReadersWouldReadOtherwise) {
  const std::vector<Entry> entries{{"xl/sheet1.xml", "<one/>"}, {"xl/sheetZ.xml", "<two/>"}};
  const auto rename = [&](std::string_view to, bool central_only) {
    std::string bytes = GetParam()(entries);
    for (std::size_t at = bytes.find("sheetZ"); at != bytes.npos; at = bytes.find("sheetZ", at + 1)) {
      if (!central_only || at > bytes.rfind("PK\x01\x02")) bytes.replace(at, 6, to);
    }
    return bytes;
  };
  struct Case {
    std::string bytes;
    std::string error;
  };
  const std::vector<Case> cases{
      {rename("sheet1", false), "xl/sheet1.xml adlı girdi iki kez var"},
      {rename("SHEET1", false), "xl/SHEET1.xml adlı girdi iki kez var"},
      {rename("sheetQ", true), "merkez dizini girdilerin yerel başlıklarıyla uyuşmuyor"},
  };
  for (const auto& [bytes, error] : cases)
    EXPECT_ERROR(Archive(bytes, 1 << 20), InvalidValue, testing::HasSubstr(error));
  EXPECT_EQ(Archive(GetParam()(entries), 1 << 20).read("xl/sheetz.xml"), "<two/>");
}

TEST_P(Packed, AChangedByteIsAnErrorOrHarmless) {
  const std::string bytes = GetParam()(kEntries);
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

}  // namespace
}  // namespace morvel::zip
