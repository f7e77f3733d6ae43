// Profiles: their rules on single cells, the number readers, loading and recognition.
#include <nlohmann/json.hpp>

#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"

namespace morvel::profil {
namespace {

using std::nullopt;
using test::profil_yap;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Profil, ReadsLevelsInEveryNotation) {
  const char* girinti = R"({"seviye_turu": "girinti"})";
  // A level without a value means that the cell marks no item. Numeric notation trims the cell and
  // skips leading dots, refuses 3.0 and "1.2", and holds an overlong number at the largest int.
  // The root level is subtracted, so "0" under a root of 1 gives -1. Indented notation gives
  // indent / step + 1, rounded down: three spaces at step 2 give 3 / 2 + 1 = 2. A step of 0 counts
  // as 1. In "..." the last dot is the text, which leaves an indent of 2 and level 3.
  const struct {
    const char* profil;
    Cell hucre;
    std::optional<int> seviye;
  } durumlar[] = {
      {"{}", "0", 0},
      {"{}", " ..2 ", 2},
      {"{}", 3, 3},
      {"{}", 3.0, nullopt},
      {"{}", "1.2", nullopt},
      {"{}", nullopt, nullopt},
      {"{}", "99999999999999999999999", std::numeric_limits<int>::max()},
      {R"({"kok_seviyesi": "1"})", "0", -1},
      {girinti, "A", 1},
      {girinti, "..1", 3},
      {girinti, "...", 3},
      {girinti, "A\nB", nullopt},
      {R"({"seviye_turu": "girinti", "girinti_adim": 2})", "   A", 2},
      {R"({"seviye_turu": "girinti", "girinti_adim": 0})", "-A", 2},
      {R"({"seviye_turu": "duz"})", "A", 1},
      {R"({"seviye_turu": "duz"})", "  ", nullopt},
  };
  for (const auto& [profil, hucre, seviye] : durumlar) {
    EXPECT_EQ(profil_yap(profil).seviye(hucre), seviye) << profil << hucre;
  }
}

TEST(Profil, MapsUnitsAndCategoriesInAnyLetterCase) {
  const Profil profil = profil_yap(R"({"birimler": {"stk": "PC"}, "siniflama": {"hammadde_birimler": ["m2"]}})");
  EXPECT_EQ(profil.birim(" Stk "), "PC");
  // A unit that the profile does not map is still put in upper case, as are the profile's raw
  // material units, so the two can be compared directly.
  EXPECT_EQ(profil.birim("m2"), "M2");
  EXPECT_THAT(profil.hammadde_birimler, ElementsAre("M2"));
  EXPECT_EQ(profil.kategori_sinifi("SATIN ALMA"), "SATINALMA");
  EXPECT_EQ(profil.kategori_sinifi("to make"), nullopt);

  const Profil kendi = profil_yap(R"({"siniflama": {"kategori": {"URETIM": ["teil"], "MONTAJ": ["bau"]}}})");
  // "Bauteil" contains both "teil" and "bau"; URETIM has to win over MONTAJ.
  EXPECT_EQ(kendi.kategori_sinifi("Bauteil"), "URETIM");
  // "buy" gets no class, because this profile's own table does not list it.
  EXPECT_EQ(kendi.kategori_sinifi("buy"), nullopt);
}

TEST(Profil, ABadDerivationRuleFailsOnlyWhenItIsReached) {
  // The second rule's pattern is no valid expression, yet building the profile succeeds: patterns
  // here are compiled when a rule is tried.
  const Profil profil = profil_yap(R"({"hammadde_turetme": [{"desen": "PL", "kalite_deseni": "^S"}, {"desen": "("}]})");
  // The first rule matches, so the broken one is never reached. The space before "S355" must be
  // trimmed, or "^S" would fail.
  EXPECT_TRUE(profil.hammadde_kesimi_mi("PL 5", " S355"));
  // "PA6" fails the quality pattern of the first rule, so the search moves on to the broken one.
  EXPECT_THROW(profil.hammadde_kesimi_mi("PL 5", "PA6"), InvalidValue);
}

TEST(Sayi, FollowsTheNumberStyle) {
  const struct {
    Cell hucre;
    // This reader simply drops the grouping sign wherever it stands, so "2.5" is 25 in the "de"
    // style and "-3,5" is -35 in "en". Numeric cells pass unchanged, and "nan" is no number.
    std::optional<double> de, en;
  } durumlar[] = {
      {"1.234,5", 1234.5, 1.2345},
      {"2.5", 25, 2.5},
      {2.5, 2.5, 2.5},
      {"-3,5", -3.5, -35},
      {",5", 0.5, 5},
      {"12 mm", nullopt, nullopt},
      {"nan", nullopt, nullopt},
      {nullopt, nullopt, nullopt},
  };
  for (const auto& [hucre, de, en] : durumlar) {
    // Without a style, "de" applies.
    EXPECT_EQ(sayi(hucre), de) << hucre;
    EXPECT_EQ(sayi(hucre, "en"), en) << hucre;
  }
}

TEST(Sayi, ASignInASizeIsDecimalUnlessTheStyleHasItGroupThousands) {
  const struct {
    const char* metin;
    // A single sign groups thousands only if the style says so, exactly three digits follow and
    // the part before it is not zero. In "de", "1.250" is therefore 1250, while "0.750" stays 0.75
    // and "2.5" stays 2.5. With both signs present the style alone decides.
    double de, en;
  } durumlar[] = {{"2.5", 2.5, 2.5},           {"2,5", 2.5, 2.5},          {"0.75", 0.75, 0.75},  {"0.750", 0.75, 0.75},
                  {"0,750", 0.75, 0.75},       {"1.250", 1250, 1.25},      {"1,250", 1.25, 1250}, {"2.000", 2000, 2},
                  {"1.250,5", 1250.5, 1.2505}, {"1,250.5", 1.2505, 1250.5}};
  for (const auto& [metin, de, en] : durumlar) {
    EXPECT_EQ(olcu_sayisi(metin), de) << metin;
    EXPECT_EQ(olcu_sayisi(metin, "en"), en) << metin;
  }
}

TEST(Sayi, ACellRefusesAGroupingSignThatCannotGroup) {
  // No value with a reason: the sign cannot mean what the style says. No value without one: no number at all.
  const struct {
    Cell hucre;
    std::optional<double> de, en;
    // These tell whether a reason is expected beside the missing value. "4.0" is refused in "de"
    // because one digit is no group of thousands, and "0,500" in "en" because no group follows a
    // lone zero. "12.345.678" is refused in "en", where a decimal point can occur only once.
    bool de_red, en_red;
  } durumlar[] = {
      {"1.234,5", 1234.5, nullopt, false, true},
      {"1,234.5", nullopt, 1234.5, true, false},
      {"4.0", nullopt, 4, true, false},
      {"2,0", 2, nullopt, false, true},
      {"0.8095", nullopt, 0.8095, true, false},
      {"0,500", 0.5, nullopt, false, true},
      {"1.234", 1234, 1.234, false, false},
      {"12.345.678", 12345678, nullopt, false, true},
      {"1.23.456", nullopt, nullopt, true, true},
      {"2,5,0", nullopt, nullopt, true, true},
      {"-3,5", -3.5, nullopt, false, true},
      {" 17 ", 17, 17, false, false},
      {2.5, 2.5, 2.5, false, false},
      {"12 mm", nullopt, nullopt, false, false},
      {"", nullopt, nullopt, false, false},
      {"1e3", 1000, 1000, false, false},
  };
  for (const auto& [hucre, de, en, de_red, en_red] : durumlar) {
    const HucreSayisi de_okunan = hucre_sayisi(hucre, "de");
    const HucreSayisi en_okunan = hucre_sayisi(hucre, "en");
    EXPECT_EQ(de_okunan.deger, de) << hucre;
    EXPECT_EQ(en_okunan.deger, en) << hucre;
    EXPECT_EQ(!de_okunan.sorun.empty(), de_red) << hucre;
    EXPECT_EQ(!en_okunan.sorun.empty(), en_red) << hucre;
  }
  EXPECT_THAT(hucre_sayisi("2,0", "en").sorun, testing::HasSubstr("'2,0' okunmadı"));
}

using Yukleme = test::FreshData;

TEST_F(Yukleme, SkipsBadFilesAndLetsTheUserReplaceABuiltInProfile) {
  write("a.json", R"({"ad": "a"})");
  write("b.json",
        "\xEF\xBB\xBF"
        R"({"ad": "b"})");  // As an editor saves it, with a byte-order mark.
  // Each text breaks another check: syntax, an object at the top, a name, valid UTF-8, a level
  // pattern that compiles, a numeric root level, and units given as a mapping.
  const char* bozuklar[] = {"{",
                            "[1]",
                            "{}",
                            "{\"ad\": \"\xff\"}",
                            R"({"ad": "c", "seviye_deseni": "("})",
                            R"({"ad": "d", "kok_seviyesi": "x"})",
                            R"({"ad": "e", "birimler": [1]})"};
  for (std::size_t i = 0; i < std::size(bozuklar); ++i) write(fmt::format("a{}.json", i), bozuklar[i]);
  Json kullanicinin = {{"ad", "a"}, {"kok_seviyesi", 7}};
  // The saved profile shares the name "a" with a file, and has to replace it instead of standing
  // beside it.
  depo::profil_kaydet(kullanicinin);

  // The capture starts after all the writing and before the load, so one record for each bad file
  // is the exact count.
  const test::CapturedLog gunluk;
  const auto profiller = profilleri_yukle(dir.path());
  ASSERT_EQ(profiller.size(), 2u);
  EXPECT_EQ(profiller[0]->kok_seviyesi, 7);
  EXPECT_EQ(gunluk.records().size(), std::size(bozuklar));
  EXPECT_THAT(gunluk.records(), testing::Each(HasSubstr("pelmora.profil: Profil okunamadı ")));
  // Names are looked up with their case, so "A" does not find "a".
  EXPECT_ERROR(profil_bul("A", dir.path()), InvalidValue, "Profil bulunamadı: A. Mevcut: ['a', 'b']");
}

TEST_F(Yukleme, RecognisesWholeSpreadsheetHeadersAndPiecesOfPdfHeaders) {
  write("a.json", R"({"ad": "a", "excel": {"tanima": ["Stf", "Menge "], "esanlam": {"Qty": "Menge"}},
                      "pdf": {"tanima": ["Menge St"]}})");
  // Cells and recognition texts are both trimmed, and the synonym turns "Qty" into "Menge", so
  // both required headers are found.
  EXPECT_EQ(profil_tani(Row{" Stf ", nullopt, "Qty"}, "excel", dir.path())->ad, "a");
  // "Menge St" spans two cells, against their order in the row, and ends inside "Stf". For a PDF
  // such a piece is enough.
  EXPECT_EQ(profil_tani(Row{"Stf", "Menge"}, "pdf", dir.path())->ad, "a");
  EXPECT_THROW(profil_tani(Row{"Stf", "Menge"}, "csv", dir.path()), TaninmayanFormat);
  // Spreadsheet headers keep their case, so "stf" does not match. The message lists the headers
  // sorted, with 12 as text and without the 0.
  EXPECT_ERROR(profil_tani(Row{"stf", "Menge", 0, 12}, "excel", dir.path()), TaninmayanFormat,
               "Hiçbir profil bu excel dosyasını tanımadı. Bulunan başlıklar: ['12', 'Menge', 'stf']");
}

}  // namespace
}  // namespace morvel::profil
