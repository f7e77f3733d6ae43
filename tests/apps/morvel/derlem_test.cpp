// The command "morvel derlem": the corpus of analysed lists, checked again in batch.
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"

namespace morvel {
namespace {

using namespace testing;

class DerlemKomutu : public test::FreshData {
 protected:
  // True-shape nesting ends by its time budget, so its results need not repeat.
  DerlemKomutu() { os::write_file(data_dir / "ayarlar.json", R"({"nesting_ayarlari": {"sekil": false}})"); }

  os::RunResult derlem(std::vector<std::string> secenekler = {}) const {
    secenekler.insert(secenekler.begin(), "derlem");
    return os::run({os::sibling_program("morvel"), secenekler}, {.time_limit_s = 300});
  }

  fs::path liste_yaz(double plaka_kg, const fs::path& klasor = {}) const {
    if (!klasor.empty()) os::make_dirs(dir / klasor);
    return test::liste_yaz(dir / klasor / "sase.xlsx",
                           {{"Level", "Part No", "Description", "Qty", "Unit", "Material", "Weight"},
                            {1, "G1", "Frame", 1, "pcs", "", 40},
                            {2, "P1", "PL 8x500x1000", 2, "pcs", "S235JR", plaka_kg},
                            {2, "B1", "Bolt ISO 4017 M12x40", 8, "pcs", "8.8", 0.05}});
  }
};

TEST_F(DerlemKomutu, AChangeShowsUntilItIsTakenAsTheBaseline) {
  const fs::path liste = liste_yaz(31.4);
  os::RunResult sonuc = derlem({"--ekle", os::to_text(liste)});
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.out << sonuc.err;
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("eklendi: " + os::to_text(liste)), HasSubstr("[1/1] " + os::to_text(liste)),
                               HasSubstr("ÖZET: 1 OK\n")));

  liste_yaz(35);
  sonuc = derlem();
  EXPECT_EQ(sonuc.exit_code, 0);
  EXPECT_THAT(sonuc.out, HasSubstr("  DEĞİŞTİ  " + os::to_text(liste) + ": TABAN — "));
  EXPECT_TRUE(Regex("\nÖZET: [0-9]+ DEĞİŞTİ\n").contains(sonuc.out)) << sonuc.out;

  EXPECT_THAT(derlem({"--taban"}).out, HasSubstr("taban güncellendi: 1"));
  EXPECT_THAT(derlem().out, HasSubstr("ÖZET: 1 OK\n"));

  // A list that is gone is not checked, and the check does not pass.
  os::remove(liste);
  sonuc = derlem();
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("EKSİK    " + os::to_text(liste) + ": DOSYA — dosya artık yok"),
                               HasSubstr("ÖZET: 1 EKSİK\n")));

  write("sase.xlsx", "bozuk");
  sonuc = derlem();
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.out,
              AllOf(HasSubstr("  HATA     " + os::to_text(liste) + ": OKUMA — "), HasSubstr("ÖZET: 1 HATA\n")));
}

/// Lists of one name in different folders are different lists, and each finding names its own.
TEST_F(DerlemKomutu, ListsOfOneNameAreToldApartByTheirPaths) {
  const fs::path ilk = liste_yaz(31.4, "a");
  const fs::path ikinci = liste_yaz(31.4, "b");
  ASSERT_EQ(derlem({"--ekle", os::to_text(ilk), os::to_text(ikinci)}).exit_code, 0);
  write("b/sase.xlsx", "bozuk");
  const os::RunResult sonuc = derlem();
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("  HATA     " + os::to_text(ikinci) + ": OKUMA — "),
                               Not(HasSubstr(os::to_text(ilk) + ":")), HasSubstr("ÖZET: 1 OK, 1 HATA\n")));
}

/// The user's own change of the quantity is no change of the engine's results: the new analysis is the baseline.
TEST_F(DerlemKomutu, AListAnalysedForAnotherQuantityIsComparedWithABaselineOfThatQuantity) {
  const fs::path liste = liste_yaz(31.4);
  const auto analiz = [&](std::string_view adet) {
    return os::run({os::sibling_program("morvel"),
                    {"analiz", os::to_text(liste), "-o", os::to_text(dir / "out"), "--adet", std::string(adet)}},
                   {.time_limit_s = 300});
  };
  ASSERT_EQ(analiz("2").exit_code, 0);
  EXPECT_THAT(derlem().out, HasSubstr("ÖZET: 1 OK\n"));
  const os::RunResult bes = analiz("5");
  ASSERT_EQ(bes.exit_code, 0) << bes.err;
  EXPECT_THAT(bes.out, HasSubstr("Derlem kaydı başka koşullarla analiz edilmişti (adet 2 → 5): bu analiz yeni taban"));
  const os::RunResult sonuc = derlem();
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.out;
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("ÖZET: 1 OK\n"), Not(HasSubstr("DEĞİŞTİ"))));
  // The same quantity again is compared with it, and says nothing.
  EXPECT_THAT(analiz("5").out, Not(HasSubstr("yeni taban")));
}

TEST_F(DerlemKomutu, ARecordThatIsNotAnObjectIsAFindingThatNamesTheCorpus) {
  const fs::path liste = liste_yaz(31.4);
  os::write_file(data_dir / "derlem.json",
                 fmt::format(R"({{"kayitlar": {{"/yok/a.xlsx": 5, "{}": {{"taban": null}}}}}})", os::to_text(liste)));
  const os::RunResult sonuc = derlem();
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("  HATA     /yok/a.xlsx: KAYIT — kayıt bozuk, okunamadı; " +
                                         os::to_text(data_dir / "derlem.json")),
                               HasSubstr("ÖZET: 1 HATA, 1 OK\n")));
  EXPECT_THAT(sonuc.err, Not(HasSubstr("json")));
}

TEST_F(DerlemKomutu, AnEmptyCorpusPrintsAnEmptySummary) {
  const os::RunResult sonuc = derlem({"--tam"});
  EXPECT_EQ(sonuc.exit_code, 0);
  EXPECT_EQ(sonuc.out, "ÖZET: havuzda liste yok\n");
  EXPECT_EQ(derlem({"--ekle"}).out, "ÖZET: havuzda liste yok\n");  // The option may name no file.
  EXPECT_EQ(derlem({"--yok"}).exit_code, 2);
}

}  // namespace
}  // namespace morvel
