// Versions, revisions and the where-used index of a part library.
#include "cad/kovexvault/kovexvault.h"

#include "base/digest.h"
#include "base/text.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::kovexvault {
namespace {

using testing::ElementsAre;
using Kutuphane = test::FreshData;

TEST_F(Kutuphane, AChangedTextBecomesTheNextVersion) {
  // The record holds the time of saving, so the clock has to stand still for its text to be
  // compared.
  const test::FixedClock saat;
  const std::string ilk = R"({"rev": "B", "ad": "ğ"})";
  // The slash is dropped from the folder name, so "12/34" and "1234" share one history. `boyut`
  // counts bytes: 23 characters, one of them two bytes long, make 24.
  EXPECT_EQ(sakla(dir.path(), "12/34", ilk, "ölçü")->n, 1);
  EXPECT_EQ(os::read_file(dir / ".surumler/1234/v0001.json"),
            R"({"tarih": "2025-03-10T09:30:00", "not": "ölçü", "boyut": 24, "ozet": ")" + digest::sha1(ilk) +
                R"(", "rev": "B", "durum": ""})");

  // Only the newest version is compared. The same text again adds nothing, but after version 2 it
  // differs from the newest and becomes version 3.
  EXPECT_FALSE(sakla(dir.path(), "1234", ilk));
  // The text need not be JSON, and all line ends are stored as a single line feed.
  EXPECT_EQ(sakla(dir.path(), "1234", "not\r\nJSON\r")->n, 2);
  EXPECT_EQ(sakla(dir.path(), "1234", ilk)->n, 3);
  EXPECT_EQ(oku(dir.path(), "1234", 2), "not\nJSON\n");
  EXPECT_FALSE(oku(dir.path(), "1234", 4));
}

TEST_F(Kutuphane, OnlyTheNewestThirtyAreKept) {
  for (int i = 1; i <= 35; ++i) sakla(dir.path(), "P", std::to_string(i));
  const std::vector<SurumKaydi> surumler = liste(dir.path(), "P");
  ASSERT_EQ(surumler.size(), 30);
  EXPECT_EQ(surumler.front().n, 35);
  EXPECT_EQ(surumler.back().n, 6);
  // Each version is two files, its text and its record, and both must go when versions 1 to 5 are
  // dropped.
  EXPECT_EQ(os::list_dir(dizin(dir.path(), "P")).size(), 60);
}

TEST_F(Kutuphane, AVersionWithADamagedRecordIsHiddenButNeverOverwritten) {
  sakla(dir.path(), "P", "bir");
  sakla(dir.path(), "P", "iki");
  write(".surumler/P/v0002.json", "{");
  // Version 2 disappears from the list and takes no note, but its number stays in use. If the next
  // number came from the list, "üç" would become version 2 and replace "iki".
  EXPECT_EQ(liste(dir.path(), "P").size(), 1);
  EXPECT_FALSE(not_yaz(dir.path(), "P", 2, "x"));
  EXPECT_EQ(sakla(dir.path(), "P", "üç")->n, 3);
  EXPECT_EQ(oku(dir.path(), "P", 2), "iki");
}

TEST_F(Kutuphane, ANoteIsCutAndTheRestOfItsRecordStays) {
  const fs::path yol = write(".surumler/P/v0007.json", R"({"kim": "Ayşe", "boyut": 3})");
  // The limit is 300 characters and not bytes. Each "ş" takes two bytes, so a cut by bytes would
  // keep only half of them.
  EXPECT_TRUE(not_yaz(dir.path(), "P", 7, text::repeat("ş", 301)));
  EXPECT_EQ(os::read_file(yol), R"({"kim": "Ayşe", "boyut": 3, "not": ")" + text::repeat("ş", 300) + "\"}");
  const Json kayit = liste(dir.path(), "P").at(0);
  EXPECT_EQ(kayit.at("kim"), "Ayşe");
  // The record has no `n`, so the number must come from the file name v0007.
  EXPECT_EQ(kayit.at("n"), 7);
}

TEST_F(Kutuphane, NoPartNumberLeavesTheVersionFolder) {
  // Outer blanks go before leading dots do, which is why ". A" keeps a blank. A number with
  // nothing usable left, such as "../..", falls back to "Parca", so the path stays one level below
  // `.surumler`.
  for (const auto& [no, ad] : {std::pair{"  A:B.  ", "AB"}, {"../..", "Parca"}, {"..\\x", "x"}, {". A", " A"}}) {
    EXPECT_EQ(dizin(dir.path(), no), dir / ".surumler" / ad);
  }
}

TEST_F(Kutuphane, WhereUsedListsEachDirectUserOnce) {
  // Z9 names part 7 as a number and as text, which is one use, and its reference to itself is left
  // out of the index. A hole is not a part, so its "C" does not count.
  write("A.kovex", R"({"no": "Z9", "ad": "Şase", "ozellikler": [{"tur": "parca", "no": 7}, {"tur": "parca", "no": "7"},
      {"tur": "parca", "no": "B"}, {"tur": "parca", "no": "Z9"}, {"tur": "delik", "no": "C"}, {"tur": "parca"}, 3]})");
  // Without a `no` the assembly goes by its file name, B. The damaged file is passed over, and D,
  // which exists only as a stored version, is not searched.
  write("B.kovex", R"({"ozellikler": [{"tur": "parca", "no": "7"}, {"tur": "parca", "no": " C"}]})");
  write("bozuk.kovex", "{");
  sakla(dir.path(), "D", R"({"ozellikler": [{"tur": "parca", "no": "7"}]})");

  EXPECT_THAT(nerede_kullaniliyor(dir.path(), "7"), ElementsAre(KullananMontaj{"B", ""}, KullananMontaj{"Z9", "Şase"}));
  EXPECT_THAT(kullanim_dizini(dir.path()), ElementsAre(testing::Key(" C"), testing::Key("7"), testing::Key("B")));
  EXPECT_TRUE(nerede_kullaniliyor(dir / "yok", "7").empty());
}

TEST(Revizyon, LettersCountLikeSpreadsheetColumns) {
  // Z carries like a 9: AZ becomes BA. Text without a letter from A to Z counts as A and so gives
  // B, and other characters are dropped, so "rev c" is read as REVC.
  for (const auto& [rev, sonraki] :
       {std::pair{"A", "B"}, {"Z", "AA"}, {"AZ", "BA"}, {"ZZ", "AAA"}, {"", "B"}, {"ı-12", "B"}, {"rev c", "REVD"}}) {
    EXPECT_EQ(rev_artir(rev), sonraki) << rev;
  }
}

TEST(Revizyon, OnlyARealChangeOfAPartThatStaysApprovedCounts) {
  const std::string mevcut = R"({"durum": "onayli", "rev": "A", "oz": [{"a": 1, "b": 2}]})";
  const Json degismis = json::parse(R"({"durum": "onayli", "rev": "A", "oz": [{"a": 1, "b": 3}]})");
  EXPECT_TRUE(onayli_degisiyor(mevcut, degismis));
  // Key order, 2 against 2.0, the `kovex` field and a missing `rev` do not count as changes.
  EXPECT_FALSE(onayli_degisiyor(mevcut, json::parse(R"({"oz": [{"b": 2.0, "a": 1}], "kovex": 2, "durum": "onayli"})")));
  // Changing the status is itself the way out of approval, so it is not reported, whatever else
  // differs.
  EXPECT_FALSE(onayli_degisiyor(mevcut, {{"durum", "eski"}}));
  EXPECT_FALSE(onayli_degisiyor(R"({"durum": "taslak"})", degismis));
  EXPECT_FALSE(onayli_degisiyor("", degismis));
}

}  // namespace
}  // namespace morvel::kovexvault
