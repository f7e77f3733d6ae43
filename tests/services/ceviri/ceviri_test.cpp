// Report headings and our sentences in English.
#include "services/ceviri/ceviri.h"

#include <fmt/args.h>
#include <gtest/gtest.h>

#include <set>

#include "base/regex.h"
#include "base/text.h"

namespace morvel::ceviri {
namespace {

TEST(Ceviri, TranslatesWholeHeadingsAndSheetCountColumns) {
  const std::pair<const char*, const char*> ornekler[] = {{"Özet", "Summary"},
                                                          {"Levha 1500x3000 adet", "Plate 1500x3000 count"},
                                                          {"Levha adet", "Plate  count"},
                                                          {"levha 1500x3000 adet", "levha 1500x3000 adet"},
                                                          {"Özet ", "Özet "}};
  for (const auto& [turkce, ingilizce] : ornekler) {
    EXPECT_EQ(cevir(turkce, "en"), ingilizce);
    EXPECT_EQ(cevir(turkce, "tr"), turkce);
    EXPECT_EQ(cevir(turkce, "EN"), turkce);
  }
}

TEST(Ceviri, TranslatesASentenceWithItsValuesAndWritesItsFiguresInTheEnglishForm) {
  const std::pair<const char*, const char*> ornekler[] = {
      {"2 levhada 17 parça, doluluk %33,0", "17 parts on 2 sheets, 33.0% full"},
      {"2 satınalma ve 1 hammadde kaleminin ağırlığı bilinmiyor, dahil değil",
       "the weight of 2 bought items and 1 raw-material line is not known and not included"},
      {"toplam ağırlık × para/kg; 1 hammadde kaleminin ağırlığı bilinmiyor, dahil değil",
       "total weight × money/kg; the weight of 1 raw-material line is not known and not included"},
      {"Grup kg BOM'da yok; alt kalemlerden 3.022,5 kg hesaplandı",
       "the list gives no weight for the group; 3,022.5 kg worked out from its items"},
      // A list within a sentence, item by item.
      {"ayarlar.json yazmadığı için şu varsayılanlar kullanıldı: kg_gun 75, hammadde_ayarlari (tümü)",
       "ayarlar.json does not set these, so their defaults were used: kg_gun 75, hammadde_ayarlari (all)"},
      // A point is a decimal point in our messages as often as a grouping sign, so such a figure stays as it is.
      {"listede 2 mm, STEP modelinde 1.5 mm kalınlık; liste kalınlığı kullanıldı",
       "the list says 2 mm, the STEP model 1.5 mm thick; the list's thickness was used"},
      {"Grup kg BOM'da yok; alt kalemlerden 1.234 kg hesaplandı",
       "the list gives no weight for the group; 1.234 kg worked out from its items"},
      // A clause that the code adds to a sentence is translated in its place.
      {"AĞIRLIK PL1: antet 2.5 kg, parça listesi toplamı 2.4 kg (listede 0 kg: PL2 — çizim ağırlığı kullanıldı)",
       "WEIGHT PL1: title block 2.5 kg, parts list total 2.4 kg (0 kg in the list: PL2 — the drawing's weight was "
       "used)"},
      {"kesim yolu kendini kesiyor: 3 yerde, ilki (12.30, 4.00)",
       "the cutting path crosses itself: in 3 places, the first at (12.30, 4.00)"},
      // Not a sentence of the table: its start or its end differs.
      {"2 levhada 17 parça, dolu %33,0", "2 levhada 17 parça, dolu %33,0"},
      {"levhada 17 parça, doluluk %33,0", "levhada 17 parça, doluluk %33,0"},
      // A place for a figure takes nothing else.
      {"2 adet", "2 pieces"},
      {"Levha 1500x3000 adet", "Plate 1500x3000 count"},
      {"iki adet", "iki adet"}};
  for (const auto& [turkce, ingilizce] : ornekler) {
    EXPECT_EQ(cevir(turkce, "en"), ingilizce);
    EXPECT_EQ(cevir(turkce, "tr"), turkce);
  }
  // The sentence of the table is the format of both languages.
  EXPECT_EQ(fmt::format(fmt::runtime(cevir("{} levhada {} parça, doluluk %{}", "en")), 2, 17, "33.0"),
            "17 parts on 2 sheets, 33.0% full");
}

/// Reasons and notes joined by "; " are translated one by one, a list in brackets staying with the reason it belongs
/// to, and what the table does not know stands as written.
TEST(Ceviri, ReasonsAndNotesJoinedBySemicolonsAreTranslatedOneByOne) {
  EXPECT_EQ(notu_cevir("2 büküm; yüzlerinden okunamadı (yüzlerinin sardığı hacim bulunamadı; açınım alanı 0 mm², "
                       "pozitif değil), geometri çekirdeğiyle okundu; boyanacak",
                       "en"),
            "2 bends; could not be read from its faces (no volume enclosed by its faces was found; flat-pattern area "
            "0 mm², not positive), and was read by the geometry kernel; boyanacak");
  EXPECT_EQ(notu_cevir("2 büküm; boyanacak", "tr"), "2 büküm; boyanacak");
  // Within a sentence, a value that is a list of reasons.
  EXPECT_EQ(cevir("STEP dosyası bozuk (a.step): A parçası okunamadı (#7 nokta değil, LINE; ve 3 kusur daha; geometri "
                  "çekirdeği de bu parçayı vermedi); kesime alınmadı",
                  "en"),
            "the STEP file a.step is damaged: the part A could not be read (#7 is not a point but a LINE; and 3 more "
            "faults; nor did the geometry kernel give this part); it was not taken for cutting");
}

/// A word after a figure is singular for exactly 1, whether the summary makes the sentence or a text of the engine is
/// found in the table; Turkish keeps its one form.
TEST(Ceviri, ACountOfOneReadsInTheSingularInEnglish) {
  struct Ornek {
    const char* bicim;
    std::vector<std::string> degerler;
    const char* ingilizce;
  };
  const Ornek ornekler[] = {
      {"{} levhada {} parça, doluluk %{}", {"1", "1", "33.0"}, "1 part on 1 sheet, 33.0% full"},
      {"{} levhada {} parça, doluluk %{}", {"1", "2", "33.0"}, "2 parts on 1 sheet, 33.0% full"},
      {"{} levhada {} parça, doluluk %{}", {"2", "1", "33.0"}, "1 part on 2 sheets, 33.0% full"},
      {"{} ({} sac parçası, {} profil kesimi, {} satınalma kalemi)",
       {"1", "1", "2", "1"},
       "1 (1 sheet part, 2 profile cuts, 1 bought item)"},
      {"{} (eksik: {} kalemin fiyatı yok)", {"10,00 EUR", "1"}, "10,00 EUR (incomplete: 1 item has no price)"},
      {"{} (eksik: {} kalemin fiyatı yok)", {"10,00 EUR", "2"}, "10,00 EUR (incomplete: 2 items have no price)"},
      {"{} ve {} parça daha", {"P1, P2", "1"}, "P1, P2 and 1 more part"},
      {"{} ({} dosya)", {"out/kesim", "1"}, "out/kesim (1 file)"},
      {"{} ({} dosya)", {"out/kesim", "11"}, "out/kesim (11 files)"},
      {"önceki işin{} {} dosyası, örneğin {}", {"", "1", "a.pdf"}, "1 file of the job before, such as a.pdf"},
      {"KESİME GÖNDERMEYİN: kesim kontrolü {} hata buldu (sondaki HATA satırları)",
       {"1"},
       "DO NOT SEND TO CUTTING: the cutting check found 1 error (the ERROR lines at the end)"},
      {"Kesim kontrolü temiz; {} uyarıya bakın, en çok etkileyenler başta",
       {"1"},
       "The cutting check is clean; look at the 1 warning"},
      {"Kesim kontrolü temiz; {} uyarıya bakın, en çok etkileyenler başta",
       {"2"},
       "The cutting check is clean; look at the 2 warnings, those that matter most first"},
      // Only a figure of exactly 1 is one.
      {"{} ({} dosya)", {"x", "1.0"}, "x (1.0 files)"},
      {"{} ({} dosya)", {"x", "21"}, "x (21 files)"}};
  for (const Ornek& ornek : ornekler) {
    SCOPED_TRACE(ornek.ingilizce);
    EXPECT_EQ(cumle(ornek.bicim, "en", ornek.degerler), ornek.ingilizce);
  }
  EXPECT_EQ(cumle("{} ve {} parça daha", "tr", std::vector<std::string>{"P1", "1"}), "P1 ve 1 parça daha");
  EXPECT_EQ(cumle("{} ({} dosya)", "tr", std::vector<std::string>{"x", "2"}), "x (2 dosya)");
  EXPECT_EQ(cevir("1 levhada 1 parça, doluluk %33,0", "en"), "1 part on 1 sheet, 33.0% full");
  EXPECT_EQ(cevir("2 levhada 1 parça, doluluk %33,0", "en"), "1 part on 2 sheets, 33.0% full");
}

/// A text from outside may be long and may hold the words of a sentence many times over: it stays as written, and
/// never fails the document that it stands in.
TEST(Ceviri, ALongTextThatNoSentenceTakesStaysAsItIs) {
  const std::string uzun = text::repeat("1 ve 2 parça daha, ", 20000) + "!";
  EXPECT_EQ(cevir(uzun, "en"), uzun);
}

/// Each sentence of the table, made with values, is found again and made in English with the same values: so the
/// English has a place for each value, and no sentence before it in the table takes it for its own.
TEST(Ceviri, EverySentenceOfTheTableComesBackInEnglishWithItsValues) {
  const Regex TURKCE_HARF("[çğıöşüÇĞİÖŞÜ]");
  const Regex COGUL(R"(\[[^|\]]*\|([^\]]*)\])");
  std::set<std::pair<std::string_view, std::string_view>> turkceler;
  for (const auto& [turkce, ingilizce, baglam] : karsiliklar()) {
    SCOPED_TRACE(turkce);
    EXPECT_TRUE(turkceler.insert({baglam, turkce}).second) << "twice in the table";
    EXPECT_FALSE(TURKCE_HARF.contains(ingilizce)) << ingilizce;
    // A text of a place is English there, and leaves the same text elsewhere to its own pair.
    if (!baglam.empty()) {
      EXPECT_EQ(cevir(turkce, "en", baglam), ingilizce);
      continue;
    }
    // A place for a figure takes a figure.
    const std::string bicim = text::replace(turkce, "{#}", "{}");
    const std::size_t yer = text::count(bicim, "{}");
    if (yer == 0) continue;
    fmt::dynamic_format_arg_store<fmt::format_context> degerler;
    for (std::size_t i = 0; i < yer; ++i) degerler.push_back(fmt::format("{}{}", bicim == turkce ? "x" : "", i + 7));
    // No value is 1, so each word of two forms takes its plural.
    const std::string cogul = COGUL.replace(ingilizce, R"(\1)");
    std::string beklenen;
    ASSERT_NO_THROW(beklenen = fmt::vformat(cogul, degerler));
    EXPECT_EQ(cevir(fmt::vformat(bicim, degerler), "en"), beklenen);
  }
}

}  // namespace
}  // namespace morvel::ceviri
