// The corpus: its records, summaries and their differences, and the batch check over a stand-in analysis.
#include "projects/derlem/derlem.h"

#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/urun/urun.h"

namespace morvel::derlem {
namespace {

using namespace testing;

// Checks the corpus from its pure functions up to the batch run that uses them. farklar and
// ozet_cikar are tested on values built in place. The Toplu tests add files with ekle, run
// toplu_kontrol with a fake analyser and read the records back with yukle. A record keeps the
// accepted summary in taban, the latest one in son and the outcome in durum. The first successful
// check of a file fills an empty baseline, so most of these tests run one check before they change
// the file and run another.
TEST(Farklar, NumbersWithinTheirToleranceAndMapsInAnyOrderAreEqual) {
  // A move from 200 to 201 items is tolerated, one from 120 to 124 is not. A number and a text
  // differ even when both print as 12. A value that a filled baseline lacks is shown as None, but
  // an empty baseline reports nothing.
  const struct {
    const char *taban, *son;
    std::vector<std::string> satirlar;
  } kOrnekler[] = {
      {R"({"kalem": 120})", R"({"kalem": 124})", {"kalem: 120 → 124"}},
      {R"({"kalem": 200})", R"({"kalem": 201})", {}},
      {R"({"kok_kg": 100})", R"({"kok_kg": 100.6})", {"kok_kg: 100 → 100.6"}},
      {R"({"fabtrack_kg": 12})", R"({"fabtrack_kg": 12.0})", {}},
      {R"({"kalem": 1})", R"({"kalem": 1, "kok_kg": 12.5})", {"kok_kg: None → 12.5"}},
      {R"({"seviye1_kg": 12})", R"({"seviye1_kg": "12"})", {"seviye1_kg: 12 → 12"}},
      {R"({"sinif": {"HAMMADDE": 3, "URETIM": 12}})", R"({"sinif": {"URETIM": 12, "HAMMADDE": 3}})", {}},
      {R"({"sinif": {"HAMMADDE": 3, "URETIM": 12}})",
       R"({"sinif": {"HAMMADDE": 3, "URETIM": 13}})",
       {"sinif: {'HAMMADDE': 3, 'URETIM': 12} → {'HAMMADDE': 3, 'URETIM': 13}"}},
      {R"({"kesim_hata": 0, "kalem": 10})",
       R"({"kesim_hata": 1, "kalem": 11})",
       {"kalem: 10 → 11", "kesim_hata: 0 → 1"}},
      {R"({})", R"({"kalem": 3})", {}},
  };
  // Prints the newer summary on failure, which tells the examples apart.
  for (const auto& ornek : kOrnekler)
    EXPECT_EQ(farklar(json::parse(ornek.taban), json::parse(ornek.son)), ornek.satirlar) << ornek.son;
}

TEST(OzetCikar, ReadsTheSummaryInEitherLanguageAndCountsTheChecks) {
  test::UrunAgaci urun;
  urun.parca(urun.kok(), {.objekt_id = "P"});
  urun.bom.uyar("KG", urun.kok(), "a");
  // Puts the weight into the eleventh column, behind ten blank cells.
  const auto weld = [](Cell kg) {
    Row satir(10, "");
    satir.push_back(std::move(kg));
    return satir;
  };
  // The sheet names and labels mix both languages on purpose. The one-cell row and the empty row
  // check that short rows are tolerated.
  const std::vector<Sayfa> sayfalar{
      {.ad = "Summary",
       .satirlar = {{"Level-1 total", 5}, {"Seviye-1 kalemler toplam kg (kök adedi dahil)", 7}, {"x"}}},
      {.ad = "Kesim Kontrol", .satirlar = {{"HATA"}, {"HATA"}, {"UYARI"}, {}, {"hata"}}},
      {.ad = "Weld Log", .satirlar = {weld(2.25), weld(0), weld("")}}};
  const Json ozet = ozet_cikar(sayfalar, urun.bom);
  EXPECT_EQ(ozet["seviye1_kg"], 7);
  // Only the exact capitals count, so "hata" is left out.
  EXPECT_EQ(ozet["kesim_hata"], 2);
  EXPECT_EQ(ozet["kesim_uyari"], 1);
  // Every weld row is a unit, even with a zero or blank weight.
  EXPECT_EQ(ozet["fabtrack_unite"], 3);
  // 2.25 lies exactly halfway and is rounded to the even digit, 2.2 and not 2.3.
  EXPECT_EQ(ozet["fabtrack_kg"], 2.2);
  EXPECT_EQ(ozet["sinif"], Json({{"MONTAJ", 1}, {"URETIM", 1}}));
  EXPECT_EQ(ozet["uyari_tur"], Json({{"KG", 1}}));
}

/// Analyses nothing: each file's list holds as many items as its text says.
class SahteAnalizci : public Analizci {
 public:
  // The callback runs during each analysis and may be empty. The vector is borrowed, may be null
  // and must outlive the analyser.
  SahteAnalizci(std::function<void()> sirasinda, std::vector<Kosullar>* verilenler)
      : sirasinda_(std::move(sirasinda)), verilenler_(verilenler) {}

  // The callback comes first, so one that throws leaves neither recorded conditions nor a new
  // tree. The text "bozuk" stands for a failed analysis without a message; other text must begin
  // with a number, or std::stoi throws.
  Sonuc analiz(const fs::path& yol, const Kosullar& kosullar) override {
    if (sirasinda_) sirasinda_();
    if (verilenler_) verilenler_->push_back(kosullar);
    const std::string metin = os::read_file(yol);
    if (metin == "bozuk") return {.hata = ""};
    // Starts from a new tree, so a second analysis does not add to the parts of the first. The
    // text "2" gives three items, because the root counts too.
    urun_ = test::UrunAgaci();
    for (int i = 0; i < std::stoi(metin); ++i) urun_.parca(urun_.kok(), {.objekt_id = "P" + std::to_string(i)});
    sayfalar_ = {{.ad = "BOM Ağacı", .satirlar = {{"K"}}}};
    for (int i = 1; i < 10; ++i) sayfalar_.push_back({.ad = "Sayfa " + std::to_string(i)});
    dosya_ = yol;
    return {.ok = true};
  }
  const std::vector<Sayfa>& sayfalar() const override { return sayfalar_; }
  const std::vector<Sayfa>& izlemeli_sayfalar() const override { return sayfalar_; }
  const Bom& bom() const override { return urun_.bom; }
  const analiz::HammaddeAnalizi& ha() const override { return ha_; }
  // There is no profile to return a reference to, so asking for one throws.
  const profil::Profil& profil() const override { throw InvalidValue("no profile"); }
  const fs::path& dosya() const override { return dosya_; }
  const Json& ayarlar() const override { return ayarlar_; }

 private:
  std::function<void()> sirasinda_;
  std::vector<Kosullar>* verilenler_;
  test::UrunAgaci urun_;
  std::vector<Sayfa> sayfalar_;
  analiz::HammaddeAnalizi ha_;
  fs::path dosya_;
  Json ayarlar_ = Json::object();
};

class Toplu : public test::FreshData {
 protected:
  // The factory copies the callback and the pointer, and builds a new analyser at each call.
  AnalizciFabrikasi fabrika(std::function<void()> sirasinda = {}, std::vector<Kosullar>* verilenler = nullptr) const {
    return [sirasinda, verilenler] { return std::make_unique<SahteAnalizci>(sirasinda, verilenler); };
  }
};

TEST_F(Toplu, AListIsCheckedAgainAsItWasAnalysedAndOnlyWhereItIs) {
  // A missing file is refused before a record is made, so the corpus stays empty.
  EXPECT_ERROR(ekle(dir / "yok.xlsx"), SystemError, HasSubstr("Dosya bulunamadı: "));
  EXPECT_TRUE(yukle()["kayitlar"].empty());

  const fs::path ozel = write("ozel.xlsx", "2"), duz = write("duz.xlsx", "2");
  const Json profil = {{"ad", "Müşteri"}, {"seviye_kolonu", "Seviye"}};
  ekle(ozel, nullptr, "Müşteri", {.profil_belgesi = profil, .adet = 3});
  ekle(duz);
  toplu_kontrol(fabrika());
  // The baseline of a full check.
  Json derlem = yukle();
  // Adds a count that the fake analyser's summary does not contain, written straight into the
  // stored file. The next check must not report it as a difference.
  derlem["kayitlar"][anahtar(duz)]["taban"]["cutsheet_hata"] = 0;
  os::write_file(depo::veri_dizini() / "derlem.json", derlem.dump());

  std::vector<Kosullar> verilenler;
  const std::vector<DerlemSatiri> satirlar = toplu_kontrol(fabrika({}, &verilenler));
  // Guards the indexing below. The conditions arrive in the order in which the files were added.
  ASSERT_EQ(verilenler.size(), 2u);
  EXPECT_EQ(std::tie(verilenler[0].profil_belgesi, verilenler[0].adet), std::tuple(profil, 3.0));
  // A file added without conditions is analysed with no profile and a quantity of 1.
  EXPECT_EQ(std::tie(verilenler[1].profil_belgesi, verilenler[1].adet), std::tuple(Json(), 1.0));
  // A plain check against a baseline of a full one differs in nothing that both looked at.
  EXPECT_THAT(satirlar, Each(Field(&DerlemSatiri::seviye, "OK")));
  EXPECT_FALSE(yukle()["kayitlar"][anahtar(duz)].contains("profil_belgesi"));
}

TEST_F(Toplu, AFileAddedWithoutSummaryTakesItsFirstCheckAsBaseline) {
  const fs::path liste = write("a.xlsx", "2");
  // The "." in the path must not lead to a second record for the same file.
  const Json ilk = ekle(dir / "." / "a.xlsx");
  EXPECT_TRUE(ilk["taban"].is_null());
  EXPECT_EQ(ilk["son_kontrol"], "");

  std::vector<DerlemSatiri> satirlar = toplu_kontrol(fabrika());
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_EQ(satirlar[0].seviye, "OK");
  EXPECT_EQ(satirlar[0].metin, "3 kalem, 0 weld log ünitesi");  // The root and two parts.
  EXPECT_EQ(yukle()["kayitlar"][anahtar(liste)]["taban"]["kalem"], 3);
  EXPECT_EQ(yukle()["kayitlar"].size(), 1u);  // One record, however the path was written.

  // Four parts and the root make 5 items against the baseline's 3. The class counts change with
  // them, so one file yields two rows.
  write("a.xlsx", "4");
  satirlar = toplu_kontrol(fabrika());
  ASSERT_EQ(satirlar.size(), 2u);
  EXPECT_EQ(std::tie(satirlar[0].seviye, satirlar[0].metin), std::tuple("DEĞİŞTİ", "kalem: 3 → 5"));
  EXPECT_EQ(satirlar[1].metin, "sinif: {'MONTAJ': 1, 'URETIM': 2} → {'MONTAJ': 1, 'URETIM': 4}");
  EXPECT_EQ(yukle()["kayitlar"][anahtar(liste)]["durum"], "DEĞİŞTİ");
}

TEST_F(Toplu, ABaselineConfirmedDuringTheCheckStays) {
  const fs::path liste = write("a.xlsx", "2");
  ekle(liste);
  toplu_kontrol(fabrika());
  write("a.xlsx", "6");
  toplu_kontrol(fabrika());  // The latest summary now differs from the baseline.
  // The callback confirms the latest summary, 7 items, while the check is still running. If the
  // check then wrote back the record it had loaded at its start, the old baseline of 3 would
  // return.
  toplu_kontrol(fabrika([] { taban_guncelle(); }));
  EXPECT_EQ(yukle()["kayitlar"][anahtar(liste)]["taban"]["kalem"], 7);
}

TEST_F(Toplu, AFailedAnalysisKeepsTheSummaries) {
  const fs::path liste = write("a.xlsx", "1");
  ekle(liste);
  toplu_kontrol(fabrika());
  write("a.xlsx", "bozuk");
  const std::vector<DerlemSatiri> satirlar = toplu_kontrol(fabrika());
  // The analyser's error text is empty, so the row carries a general message instead.
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_EQ(std::tie(satirlar[0].seviye, satirlar[0].tur, satirlar[0].metin),
            std::tuple("HATA", "OKUMA", "analiz başarısız"));
  // The last good summary, one part and the root, survives the failure.
  EXPECT_EQ(yukle()["kayitlar"][anahtar(liste)]["son"]["kalem"], 2);
}

TEST_F(Toplu, ACorpusOfAnotherShapeIsSetAsideBeforeItIsReplaced) {
  const fs::path dosya = depo::veri_dizini() / "derlem.json";
  // The file is valid JSON, but its records form a list where an object is expected. It reads as
  // an empty corpus.
  os::write_file(dosya, R"({"kayitlar": ["a.xlsx"]})");
  EXPECT_EQ(yukle(), Json({{"kayitlar", Json::object()}}));
  // Removing an unknown file still stores the corpus, and the old content must by then lie
  // unchanged in the .bozuk copy.
  sil("a.xlsx");
  EXPECT_EQ(os::read_file(depo::veri_dizini() / "derlem.json.bozuk"), R"({"kayitlar": ["a.xlsx"]})");
  EXPECT_EQ(yukle(), Json({{"kayitlar", Json::object()}}));
}

TEST_F(Toplu, ACrashKeepsItsWholeMessage) {
  const fs::path liste = write("a.xlsx", "1");
  ekle(liste);
  toplu_kontrol(fabrika());
  // The distinct ending after 450 characters would be lost if the message were cut.
  const std::string mesaj = std::string(450, 'x') + " sonu";
  const std::vector<DerlemSatiri> satirlar = toplu_kontrol(fabrika([&] { throw InvalidValue(mesaj); }));
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_EQ(satirlar[0].tur, "ÇÖKME");
  // Further text may follow the separator, so only the beginning is compared.
  EXPECT_TRUE(satirlar[0].metin.starts_with(mesaj + " | ")) << satirlar[0].metin;
  const Json kayit = yukle()["kayitlar"][anahtar(liste)];
  EXPECT_EQ(kayit["durum"], "HATA");
  // A crash, like a failed reading, changes the status but keeps the last summary.
  EXPECT_EQ(kayit["son"]["kalem"], 2);
}

}  // namespace
}  // namespace morvel::derlem
