// Containers, properties and the walk through an assembly.
#include "okuyucu/nativecad/nativecad.h"

#include <fmt/core.h>

#include "model/kalem/uyari_turleri.h"
#include "okuyucu/nativecad/agac.h"
#include "okuyucu/nativecad/bolumler.h"
#include "okuyucu/nativecad/ozellik.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/kaynak/kaynak.h"

namespace morvel::nativecad {
namespace {

using namespace std::string_literals;
using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;
using testing::StartsWith;

// Models made here are the building blocks of the trees below. A model that is placed but has no
// children of its own stands for a sub-assembly whose content has to come from its own file.
std::string montaj(std::string_view ad, std::string_view ornekler = {}) { return cad_modeli(ad, "Assembly", ornekler); }
std::string parca(std::string_view ad, std::string_view kutu = {}) { return cad_modeli(ad, "Part", "", kutu); }

TEST(Bolumler, OnlySoundSectionsCountAndTheFirstOfANameWins) {
  // One whole section written out byte by byte, so that the reader is held to the format itself
  // and not merely to what cad_bolumu writes.
  const std::string ornek = "\x14\0\x06\0\x08\0\0\0\0\0\0\0\0\0\x04\0\0\0\x02\0\0\0\x01\0\0\0\x16\xCB\xC8\x04\0"s;
  EXPECT_THAT(bolumler(ornek).items(), ElementsAre(Pair("a", "hi")));
  // A section cut at any point gives nothing and must not be read past its end.
  for (std::size_t boy = 0; boy < ornek.size(); ++boy) EXPECT_TRUE(bolumler(ornek.substr(0, boy)).empty());

  // Puts another unpacked size into the header while the content stays "hi". 1, 3 and the largest
  // value all disagree with its two bytes, so a reader that trusts the field would cut the text
  // short or reserve far too much.
  const auto acik_boyla = [&](std::string_view boy) { return std::string(ornek).replace(18, 4, boy); };
  const std::string bozuklar = acik_boyla("\x01\0\0\0"s) + acik_boyla("\x03\0\0\0"s) + acik_boyla("\xFF\xFF\xFF\xFF") +
                               cad_bolumu("a\tb", "x") + cad_bolumu("a\xA0", "x") + cad_bolumu("a\xAD", "x") +
                               cad_bolumu(std::string(401, 'u'), "x") + cad_bolumu("", "x");
  // Sound sections are searched for among damaged ones and filler, so one bad section does not end
  // the reading. The second a, which holds "hi", must not replace "ilk". An empty content still
  // counts as a section, and the byte E7 in its name is read as ç.
  const std::string veri = bozuklar + cad_bolumu("a", "ilk") + "dolgu" + ornek + cad_bolumu("\xE7 b", "");
  EXPECT_THAT(bolumler(veri).items(), ElementsAre(Pair("a", "ilk"), Pair("ç b", "")));

  // A caller may decline contents by name. The name is still listed, with an empty text, and
  // sections of a wrong size are still left out although nobody asked for what they hold.
  const auto hicbiri = [](std::string_view) { return false; };
  EXPECT_THAT(bolumler(bozuklar + cad_bolumu("b", "resim"), hicbiri).items(), ElementsAre(Pair("b", "")));
}

TEST(Bolumler, AllSectionsTogetherUnpackToAHundredTimesTheFileAtMost) {
  // Zeros pack about a thousand to one, so two such sections fit in a file far smaller than what they unpack to.
  const std::string sifirlar(600'000, '\0');
  // The limit is on the sum. Either section would fit alone into 600,000 bytes, so a limit on each
  // by itself would let both through.
  const std::string iki_bolum = cad_bolumu("a", sifirlar) + cad_bolumu("b", sifirlar);
  // The lambda pads the file up to the wanted size; were the sections larger than that, the
  // subtraction would wrap round.
  ASSERT_LT(iki_bolum.size(), 6'000u);
  const auto adlar = [&](std::size_t dosya_boyu) {
    return text::join(bolumler(iki_bolum + std::string(dosya_boyu - iki_bolum.size(), ' ')).keys(), " ");
  };
  EXPECT_EQ(adlar(6'000), "a");
  // 11,999 × 100 = 1,199,900 is 100 bytes short of both sections, while 12,000 × 100 is just
  // enough. The section that no longer fits is dropped, and the one before it is kept.
  EXPECT_EQ(adlar(11'999), "a");
  EXPECT_EQ(adlar(12'000), "a b");
}

TEST(Ozellik, WeightsAreKilograms) {
  // Where both marks occur the last is the decimal one, so 1.250,5 is 1250.5 and 1,250.5 g is
  // 1.2505. A number without a unit is taken as kilograms. Two points, an exponent or a unit that
  // is no weight give nothing, which callers must keep apart from 0.
  const std::pair<const char*, std::optional<double>> ornekler[] = {
      {"12,5 kg", 12.5},     {"850 g", 0.85}, {"850g", 0.85},           {"850 gr", 0.85}, {"1.250,5", 1250.5},
      {"1,250.5 g", 1.2505}, {"1.2.3", {}},   {"-0,75", -0.75},         {"1 250", 1},     {"2e3", {}},
      {"ca. 4.", 4},         {"abc", {}},     {"2 lb", 2 * 0.45359237}, {"12 mm", {}}};
  for (const auto& [metin, kg] : ornekler) EXPECT_EQ(sayi(metin), kg) << metin;
}

TEST(Ozellik, AWeightIsTheKilogramsThatTheFileHoldsBesideItsText) {
  // Makes a file with one Weight property, whose text is what a person typed and whose FPVals hold
  // the program's own figure.
  const auto agirlik = [](std::string_view rakamlar, std::string_view metin) {
    return ozellik_oku(
               bolumler(cad_bolumu(OZELLIK_BOLUMLERI[0],
                                   fmt::format(R"(<Properties xmlns:vt="urn:v"><property name="Weight">)"
                                               R"(<vt:lpstr>{}</vt:lpstr><FPVals>{}</FPVals></property></Properties>)",
                                               metin, rakamlar))))
        .kg;
  };
  // A designer's "298.60" is grams, of a spacer that the program weighed at 0.2986 kg; the file holds the figure as
  // the program writes it.
  EXPECT_EQ(agirlik("<vt:lpstr>&lt;$5$0.2985984794236645$&gt;</vt:lpstr>", "298.60"), 0.2985984794236645);
  // A stored 0 means that nothing was computed and must not displace a weight that was typed.
  EXPECT_EQ(agirlik("<vt:lpstr>&lt;$5$0$&gt;</vt:lpstr>", "1,5"), 1.5);
  // The first entry is no number; the search goes on to the next one and does not fall back to the
  // text.
  EXPECT_EQ(agirlik("<vt:lpstr>&lt;$5$x$&gt; &lt;$5$2$&gt;</vt:lpstr>", "1"), 2);
  EXPECT_EQ(agirlik("0.2986", "298.60"), 0.2986);
  // An exponent is accepted here, since a program wrote the figure, though the typed text 2e3 is
  // refused.
  EXPECT_EQ(agirlik("<vt:r>2.986e-1</vt:r>", "298,60 g"), 0.2986);
  EXPECT_EQ(agirlik("0", "1,5"), 1.5);
  EXPECT_EQ(agirlik("", "850 g"), 0.85);
  EXPECT_EQ(agirlik("-", "12"), 12);
}

TEST(Ozellik, PlaceholdersGiveWayAndTheOrderOfNamesGoesBeforeThatOfDocuments) {
  // These are the properties of the document as a whole; konfig holds those of one configuration.
  // Fillers such as xx, not specified and N/A stand in the places that would otherwise win, so
  // each has to be passed over for a later source to show.
  const std::string genel = cad_ozellikleri({{"Description", "xx  XX"},
                                             {"DESCRIPTION", "X-1"},
                                             {"Malzeme", "S235"},
                                             {"Material", "Material &lt;not specified>"},
                                             {" Weight ", "N/A"}});
  const std::string konfig = cad_ozellikleri(
      {{"Description", "B"}, {"Material", "S355"}, {"Kütle", " 2,5 "}, {"Rev", "C"}}, OZELLIK_BOLUMLERI[1]);
  // The configuration is put first in the file to show that the order of the bytes does not
  // matter. X-1 beats B because the same name is looked up in the document first. S355 beats S235
  // because Material goes before Malzeme, whichever document holds it. The weight comes from
  // Kütle, as Weight says N/A.
  const Ozellik ozellik = ozellik_oku(bolumler(konfig + genel));
  EXPECT_EQ(std::tie(ozellik.tanim, ozellik.malzeme, ozellik.kg, ozellik.rev), std::tuple("X-1", "S355", 2.5, "C"));
  // Broken XML in one section costs that section alone.
  EXPECT_EQ(ozellik_oku(bolumler(cad_bolumu(OZELLIK_BOLUMLERI[0], "<bozuk") + konfig)).tanim, "B");
}

TEST(Agac, TheRootIsAnAssemblyThatNothingPlaces) {
  const auto kok = [](const std::string& ogeler, const fs::path& yol) {
    const std::string dosya = cad_agaci(ogeler);
    return agac_coz(bolumler(dosya), yol, dosya.size()).kok_id;
  };
  // A and B both place C, so both are roots, and C is none although the second call names the file
  // after it.
  const std::string iki_kok =
      montaj("A", cad_ornekleri("C")) + montaj("B", cad_ornekleri("C")) + montaj("C", cad_ornekleri("P"));
  // The file's name chooses between roots, without regard to case; if it fits none, the last root
  // is taken, hence B for C.sldasm.
  EXPECT_EQ(kok(iki_kok, "a.sldasm"), "A");
  EXPECT_EQ(kok(iki_kok, "C.sldasm"), "B");
  EXPECT_EQ(kok(parca("P"), "p.sldprt"), "P");
  // A lone part is a root when the file bears its name. Otherwise there is none, and the caller
  // has to deal with that.
  EXPECT_EQ(kok(parca("P"), "x.sldprt"), std::nullopt);
}

using Nativecad = FreshData;

TEST_F(Nativecad, ListsComponentsOncePerParent) {
  // The folder differs from the tree on purpose: bracket in small letters, a DXF with a suffix and
  // a Bolt file with one.
  write("bracket.SLDPRT",
        cad_ozellikleri({{"Description", "Braket"}, {"Material", "S355"}, {"Weight", "1,5"}, {"Rev", "B"}}));
  write("Bracket_flat.DXF", "");
  write("Frame.dxf", "");
  write("Frame.sldasm", cad_ozellikleri({{"Weight", "9"}}));
  // This file serves for Bolt in spite of its longer name: the note about missing files lists ?
  // alone.
  write("Bolt-eski.sldprt", cad_bolumu("Contents", "..."));
  // Bracket is placed twice with Frame in between, so equal children have to be gathered even when
  // they are not neighbours. The two references at the end name no model and become one row called
  // ?, since dropping them would lose parts in silence.
  const std::string ornekler = cad_ornekleri("Gizli", 1, "swSuppressed='yes' swExcludeFromBOM='YES'") +
                               cad_ornekleri("Bracket") + cad_ornekleri("Frame") + cad_ornekleri("Bracket") +
                               "<swReference/><swReference/>";
  const auto [kalemler, notlar, uyarilar] = nativecad_oku(
      write("Stand.sldasm",
            cad_agaci(montaj("Stand_ASM", ornekler) + parca("Bracket", "0 0.003 0 1.2 0 0.8") +
                      parca("Bolt", "0 0 0 0.1 0.2 0.1") +
                      montaj("Frame", cad_ornekleri("Bolt", 4) + cad_ornekleri("Bolt", 2, "swExcludeFromBOM='YES'")))));

  // Positions grow by hundreds, and a child adds two digits to its parent's, 0200 and then 020001.
  // Bolt is ×4, not ×6, as two are excluded.
  ASSERT_EQ(seviye_listesi(kalemler), "0::Stand×1 1:0100:Bracket×2 1:0200:Frame×1 2:020001:Bolt×4 1:0300:?×2");
  EXPECT_EQ(kalemler[0].notlar, "Nativecad montajı (Stand_ASM)");
  const Kalem& braket = kalemler[1];
  EXPECT_EQ(std::tie(braket.ad, braket.norm, braket.net_kg, braket.rev, braket.kategori),
            std::tuple("Braket", "S355", 1.5, "B", "Make"));
  // Boxes are in metres, with two opposite corners in either order: 0.003 to 0 is 3 mm just as 0
  // to 0.003 would be. Edges are written from the longest to the shortest, and the thin one is
  // offered as a guess at the sheet's thickness.
  EXPECT_EQ(braket.notlar,
            "Nativecad sınırlayıcı kutu ≈ 1200×800×3 mm; sac kalınlığı adayı ≈ 3 mm (YAKLAŞIK, kesin değil)");
  // Frame has a DXF of its own name too, yet as an assembly it gets no category from it.
  EXPECT_EQ(kalemler[2].kategori + kalemler[2].notlar, "");
  EXPECT_EQ(kalemler[3].notlar,
            "Nativecad sınırlayıcı kutu ≈ 200×100×100 mm; dosyada ağırlık/malzeme/tanım özelliği tanımlı değil");
  // Gizli is both suppressed and excluded but counts once, as suppressed; the two excluded ones
  // are bolts.
  EXPECT_THAT(notlar, ElementsAre(StartsWith("Nativecad dosyasından BOM (Stand.sldasm): 4 satır."),
                                  EndsWith("klasörde yok (?)"), StartsWith("1 bastırılmış"),
                                  StartsWith("2 'BOM'dan hariç tut'")));
}

/// A sieve saved in three configurations holds a root for each, all named like the file; its list of configurations
/// marks the one that is active, as most recent and up to date.
TEST_F(Nativecad, OfSeveralRootsThatOfTheActiveConfigurationIsReadAndEachIsNamed) {
  // The roots share one name and one file reference, so they can be told apart by their
  // configuration or by what they place, not by name.
  const auto kok = [](std::string_view id, std::string_view nitelikler, std::string_view ornekler) {
    return fmt::format(R"(<swModel id="{}" swName="Sieve" swFileRef="f" {}>{}</swModel>)", id, nitelikler, ornekler);
  };
  const auto kayit = [](std::string_view ad, std::string_view isaret, std::string_view icindeki = {}) {
    return fmt::format(R"(<swConfiguration swName="{}" {}>{}</swConfiguration>)", ad, isaret, icindeki);
  };
  // The two marks go together: most recent and in no need of an update.
  const std::string etkin = R"(swMostRecentConfiguration="YES" NeedsUpdate="NO")",
                    eskimis = R"(swMostRecentConfiguration="NO" NeedsUpdate="YES")";
  // Each root places other parts, so the rows alone show which root was read.
  const std::string elek10 = cad_ornekleri("Mesh10", 2) + cad_ornekleri("Frame"),
                    elek14 = cad_ornekleri("Mesh14", 2) + cad_ornekleri("Frame"), elek7 = cad_ornekleri("Mesh7", 2);
  // The type stands here on the file element, not on the models; a root has to be followed through
  // its reference to be known as an assembly.
  const std::string parcalar =
      R"(<swFile id="f" swDocType="Assembly"/>)" + parca("Mesh10") + parca("Mesh14") + parca("Mesh7") + parca("Frame");
  const std::string adli_kokler = kok("r10", "swConfigName='10mm Sieve'", elek10) +
                                  kok("r14", "swConfigName='14mm Sieve'", elek14) +
                                  kok("r7", "swConfigName='7mm Sieve'", elek7);
  const std::string onu_okundu =
      "Sieve.sldasm içinde 3 kök montaj var; '10mm Sieve' okundu (dosyanın etkin (en son "
      "kaydedilen, güncel) olarak işaretlediği konfigürasyon), diğerleri okunmadı: '14mm "
      "Sieve', '7mm Sieve'.";
  const struct {
    std::string ogeler, kalemler, not_;
  } ornekler[] = {
      // The list apart from the roots, which name their configurations.
      {"<swConfigurations>" + kayit("10mm Sieve", etkin) + kayit("14mm Sieve", eskimis) + kayit("7mm Sieve", eskimis) +
           "</swConfigurations>" + adli_kokler,
       "0::Sieve×1 1:0100:Mesh10×2 1:0200:Frame×1", onu_okundu},
      // Each root within its configuration's entry.
      {kayit("10mm Sieve", etkin, kok("r10", "", elek10)) + kayit("14mm Sieve", eskimis, kok("r14", "", elek14)) +
           kayit("7mm Sieve", eskimis, kok("r7", "", elek7)),
       "0::Sieve×1 1:0100:Mesh10×2 1:0200:Frame×1", onu_okundu},
      // Each root its configuration's entry.
      {kok("r10", "swConfigName='10mm Sieve' " + etkin, elek10) +
           kok("r14", "swConfigName='14mm Sieve' " + eskimis, elek14) +
           kok("r7", "swConfigName='7mm Sieve' " + eskimis, elek7),
       "0::Sieve×1 1:0100:Mesh10×2 1:0200:Frame×1", onu_okundu},
      // Two marked as active: the last root, and each named.
      {kayit("10mm Sieve", etkin, kok("r10", "", elek10)) + kayit("14mm Sieve", etkin, kok("r14", "", elek14)) +
           kayit("7mm Sieve", eskimis, kok("r7", "", elek7)),
       "0::Sieve×1 1:0100:Mesh7×2",
       "Sieve.sldasm içinde 3 kök montaj var; '7mm Sieve' okundu (dosya etkin konfigürasyonu işaretlemediği için "
       "sonuncusu), diğerleri okunmadı: '10mm Sieve', '14mm Sieve'. Dosya birkaç konfigürasyonla kaydedildiyse etkin "
       "konfigürasyonun okunan olduğunu çizimdeki parça listesiyle karşılaştırın."},
      // Nothing marked, nor named: each is told by what it places.
      {kok("r10", "", elek10) + kok("r7", "", elek7 + cad_ornekleri("Frame", 2, "swSuppressed='YES'")),
       "0::Sieve×1 1:0100:Mesh7×2",
       "Sieve.sldasm içinde 2 kök montaj var; 'Sieve' (Mesh7 ×2) okundu (dosya etkin konfigürasyonu işaretlemediği "
       "için sonuncusu), diğerleri okunmadı: 'Sieve' (Mesh10 ×2, Frame ×1). Dosya birkaç konfigürasyonla "
       "kaydedildiyse etkin konfigürasyonun okunan olduğunu çizimdeki parça listesiyle karşılaştırın."},
  };
  // Each case overwrites the same file, since the name has to match the roots; the last one
  // remains for the check after the loop.
  for (const auto& [ogeler, beklenen, not_] : ornekler) {
    const auto [kalemler, notlar, uyarilar] = nativecad_oku(write("Sieve.sldasm", cad_agaci(ogeler + parcalar)));
    EXPECT_EQ(seviye_listesi(kalemler), beklenen) << ogeler;
    EXPECT_THAT(notlar, Contains(not_)) << ogeler;
  }
  // Only what the root read holds counts among the skipped.
  EXPECT_THAT(nativecad_oku(dir / "Sieve.sldasm").notlar,
              Contains("2 bastırılmış (suppressed) bileşen örneği BOM'a alınmadı (Sieve içinde)"));
}

TEST_F(Nativecad, AFileCutShortIsNamedAsDamaged) {
  std::string gurultu;  // Packs to about its own size, as a section of geometry does.
  // Unsigned arithmetic wraps by definition, so the noise is the same on every run. The section
  // has to stay large, or cutting the file to a third would not fall inside it.
  for (std::uint32_t x = 1; gurultu.size() < 6'000;) gurultu += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  const std::string tam =
      cad_bolumu("Contents/Geometri", gurultu) + cad_ozellikleri({{"Description", "Barrel tube"}, {"Weight", "2,47"}});
  write("Barrel.sldprt", tam.substr(0, tam.size() / 3));
  write("Tube.sldprt", tam);
  // The whole file stands beside the cut one to show that the damage of one part does not touch
  // the reading of the other.
  const auto [kalemler, notlar, uyarilar] = nativecad_oku(
      write("Extruder.sldasm", cad_agaci(montaj("Extruder", cad_ornekleri("Barrel") + cad_ornekleri("Tube")) +
                                         parca("Barrel") + parca("Tube"))));
  EXPECT_THAT(uyarilar, ElementsAre(Uyari{std::string(BOZUK_DOSYA), "Barrel", "Barrel.sldprt",
                                          "Nativecad dosyası bozuk (Barrel.sldprt): 'Contents/Geometri' bölümünün "
                                          "ortasında bitiyor, dosya kesik; ağırlığı, malzemesi, tanımı ve bileşenleri "
                                          "eksik okunmuş olabilir"}));
  EXPECT_EQ(kalemler[1].notlar, "dosya bozuk (kesik): özellikleri eksik okunmuş olabilir");
  EXPECT_EQ(std::tie(kalemler[2].ad, kalemler[2].net_kg), std::tuple("Barrel tube", 2.47));
  EXPECT_EQ(kesik_bolum(tam), std::nullopt);
  // A file short of its last byte is noticed as well as one cut to a third, though the geometry
  // section in it is whole.
  for (const std::size_t boy : {tam.size() / 3, tam.size() - 1}) EXPECT_TRUE(kesik_bolum(tam.substr(0, boy)));
}

/// A part's file emptied, or overwritten with noise of its size, has lost all it held: damage, as a file cut short is.
TEST_F(Nativecad, AComponentFileThatCannotBeReadIsDamagedNeverAbsent) {
  std::string gurultu;
  for (std::uint32_t x = 7; gurultu.size() < 3'000;) gurultu += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  // Nothing to read and nothing readable are to end alike. The part stays in the list with its
  // quantity, so the loss shows in its note and not in a missing row.
  for (const std::string& icerik : {std::string(), gurultu}) {
    write("Cone.sldprt", icerik);
    const auto [kalemler, notlar, uyarilar] =
        nativecad_oku(write("Hopper.sldasm", cad_agaci(montaj("Hopper", cad_ornekleri("Cone")) + parca("Cone"))));
    ASSERT_EQ(seviye_listesi(kalemler), "0::Hopper×1 1:0100:Cone×1");
    EXPECT_THAT(kalemler[1].notlar, AllOf(HasSubstr("dosyası bozuk ya da okunamıyor"), Not(HasSubstr("klasörde yok"))));
    EXPECT_THAT(uyarilar, ElementsAre(AllOf(Field(&Uyari::tur, std::string(BOZUK_DOSYA)),
                                            Field(&Uyari::aciklama, HasSubstr("(Cone.sldprt)")))))
        << icerik.size();
    // Saying that the file is absent would send someone looking for a file that is there.
    EXPECT_THAT(notlar, Not(Contains(HasSubstr("klasörde yok"))));
  }
}

TEST_F(Nativecad, PartsOfOneNameAreToldApartByTheirConfigurationOrSize) {
  const std::string civata = "hex bolt gradeab_iso";
  // The M16 bolts come as 4 and 1 and add up to 5. The blank before M8x100 is no part of the name.
  // Panel has both a number and a name for its configuration and goes by the name; Kapak has just
  // the number.
  const std::string ornekler =
      cad_ornekleri(civata, 4, "swConfigName='M16x120'") + cad_ornekleri(civata, 2, "swConfigName=' M8x100'") +
      cad_ornekleri(civata, 1, "swConfigName='M16x120'") + cad_ornekleri("S1") + cad_ornekleri("S2", 2) +
      cad_ornekleri("S3") + cad_ornekleri("Pul", 3, "swConfigName='M8'") +
      cad_ornekleri("Panel", 2, "swConfigId='1' swConfigName='Top'") +
      cad_ornekleri("Panel", 1, "swConfigId='0' swConfigName='Bottom'") + cad_ornekleri("Kapak", 1, "swConfigId='1'") +
      cad_ornekleri("Kapak", 1, "swConfigId='0'");
  // Three models share the name Spacer and have no configuration, so the box in millimetres tells
  // them apart: 0.1397 m is 139.7 mm. The third has no box and keeps the bare name.
  const std::string araliklar = R"(<swModel id="S1" swName="Spacer" swBoundingBox="0 0 0 0.1397 0.1397 0.026"/>)"
                                R"(<swModel id="S2" swName="Spacer" swBoundingBox="0 0 0 0.1 0.1 0.02"/>)"
                                R"(<swModel id="S3" swName="Spacer"/>)";
  const auto [kalemler, notlar, uyarilar] =
      nativecad_oku(write("Vida.sldasm", cad_agaci(montaj("Vida", ornekler) + parca(civata) + araliklar + parca("Pul") +
                                                   parca("Panel") + parca("Kapak"))));
  // The number in objekt_id stays the same for every size, so code that groups by it alone would
  // add M16 and M8 bolts together. The difference is carried by the name.
  EXPECT_EQ(text::join(
                kalemler, "; ",
                [](const Kalem& kalem) { return fmt::format("{} {} ×{:g}", kalem.objekt_id, kalem.ad, kalem.miktar); }),
            "Vida Vida ×1; hex bolt gradeab_iso hex bolt gradeab_iso (M16x120) ×5; "
            "hex bolt gradeab_iso hex bolt gradeab_iso (M8x100) ×2; Spacer Spacer (139.7×139.7×26 mm) ×1; "
            "Spacer Spacer (100×100×20 mm) ×2; Spacer Spacer ×1; Pul Pul (M8) ×3; Panel Panel (Top) ×2; "
            "Panel Panel (Bottom) ×1; Kapak Kapak (1) ×1; Kapak Kapak (0) ×1");
}

/// A gland's file keeps each size's description under its configuration; a standard part's file may hold one size,
/// named only by its configuration.
TEST_F(Nativecad, APlacedPartIsDescribedByItsConfigurationAndCarriesItsSize) {
  // One file, three sets of properties: the weight is common to both sizes, and the descriptions
  // belong to configurations 1 and 2. A size takes its own description and falls back to the
  // common set for the weight, 0.05 for both.
  write("Gland.sldprt", cad_ozellikleri({{"Weight", "0,05"}}) +
                            cad_ozellikleri({{"Description", "Cable Gland, M50, EMC"}}, OZELLIK_BOLUMLERI[1]) +
                            cad_ozellikleri({{"Description", "Cable Gland, M20 (for Ø7 to Ø12.5)"}},
                                            "docProps/Config-2-Properties.xml"));
  write("Rondela.sldprt", cad_ozellikleri({{"Description", "Rondela ISO 7089-16"}}));
  const std::string ornekler = cad_ornekleri("Gland", 3, "swConfigId='2' swConfigName='M20'") +
                               cad_ornekleri("Gland", 1, "swConfigId='1'") +
                               cad_ornekleri("socket countersunk head screw_iso", 4, "swConfigName='M8x50'") +
                               cad_ornekleri("Rondela", 6, "swConfigName='ISO 7089-16'") +
                               cad_ornekleri("Somun", 2, "swConfigId='0' swConfigName='Default'");
  const auto [kalemler, notlar, uyarilar] = nativecad_oku(
      write("Kutu.sldasm", cad_agaci(montaj("Kutu", ornekler) + parca("Gland") +
                                     parca("socket countersunk head screw_iso") + parca("Rondela") + parca("Somun"))));
  // The configuration is added only where it tells something new: M8x50 is appended to the screw,
  // ISO 7089-16 is in the washer's description already, and Default says nothing about a size.
  EXPECT_EQ(text::join(kalemler, "; ",
                       [](const Kalem& kalem) {
                         return fmt::format("{} ×{:g} {}", kalem.ad, kalem.miktar, kalem.net_kg.value_or(0));
                       }),
            "Kutu ×1 0; Cable Gland, M20 (for Ø7 to Ø12.5) ×3 0.05; Cable Gland, M50, EMC ×1 0.05; "
            "socket countersunk head screw_iso (M8x50) ×4 0; Rondela ISO 7089-16 ×6 0; Somun ×2 0");
}

/// The top file keeps a copy of each sub-assembly's tree as it was when it was saved.
TEST_F(Nativecad, ASubAssemblyChangedSinceTheTopWasSavedIsReadFromItsOwnFile) {
  // Rail is in this file and not in the top file, while Guide bracket and Slider tube are in the
  // top file's copy alone. The rows therefore prove which of the two was read.
  write("Slider bracket.sldasm",
        cad_agaci(montaj("Slider bracket", cad_ornekleri("Rail", 2) + cad_ornekleri("Guide plate")) + parca("Rail") +
                  parca("Guide plate")));
  // Frame is the counterpart: its file and the copy agree, so it must bring no note.
  write("Frame.sldasm", cad_agaci(montaj("Frame", cad_ornekleri("Bar", 4)) + parca("Bar")));
  const std::string kayitli = montaj("Slider bracket", cad_ornekleri("Guide plate") + cad_ornekleri("Guide bracket") +
                                                           cad_ornekleri("Slider tube")) +
                              montaj("Frame", cad_ornekleri("Bar", 4));
  const auto [kalemler, notlar, uyarilar] = nativecad_oku(write(
      "Press.sldasm", cad_agaci(montaj("Press", cad_ornekleri("Slider bracket") + cad_ornekleri("Frame")) + kayitli +
                                parca("Guide plate") + parca("Guide bracket") + parca("Slider tube") + parca("Bar"))));
  // Rows and positions follow the sub-assembly's own file, Rail before Guide plate, and not the
  // saved copy.
  EXPECT_EQ(seviye_listesi(kalemler),
            "0::Press×1 1:0100:Slider bracket×1 2:010001:Rail×2 2:010002:Guide plate×1 1:0200:Frame×1 2:020001:Bar×4");
  EXPECT_THAT(notlar, Contains("Alt montaj Slider bracket.sldasm: Press.sldasm içinde kayıtlı bileşenleri kendi "
                               "dosyasındakilerden farklı; dosyasındakiler okundu (kayıtlı: Guide plate ×1, Guide "
                               "bracket ×1, Slider tube ×1; dosyada: Rail ×2, Guide plate ×1)"));
  EXPECT_THAT(notlar, Not(Contains(HasSubstr("Frame.sldasm"))));
}

TEST_F(Nativecad, OpensSubAssemblyFilesAndNotesThoseItCannot) {
  // A part and an assembly share the name B with different weights, and the assembly's 7 has to
  // win, as the tree says that B is one.
  write("B.sldprt", cad_ozellikleri({{"Weight", "1"}}));
  write("B.sldasm", cad_ozellikleri({{"Weight", "7"}}) +
                        cad_agaci(montaj("B", cad_ornekleri("A") + cad_ornekleri("P", 3)) + montaj("A") + parca("P")));
  write("Eski.sldasm", "\xD0\xCF\x11\xE0");
  // B and Eski stand in the tree without children, which is what makes the reader open their
  // files. B.sldasm places A again, so the cycle runs through two files and cannot be seen in
  // either alone.
  const auto [kalemler, notlar, uyarilar] =
      nativecad_oku(write("A.sldasm", cad_agaci(montaj("A", cad_ornekleri("B", 2) + cad_ornekleri("Eski")) +
                                                montaj("B") + montaj("Eski"))));

  // Quantities are for one parent: P stays at 3 although B is placed twice. A caller who wants
  // totals has to multiply down the levels.
  ASSERT_EQ(seviye_listesi(kalemler), "0::A×1 1:0100:B×2 2:010001:A×1 2:010002:P×3 1:0200:Eski×1");
  EXPECT_EQ(kalemler[1].net_kg, 7);
  EXPECT_THAT(kalemler[2].notlar, EndsWith("alt montaj: bileşenleri okunamadı (dosya klasörde yok)"));
  // The old file is there: what it held is lost to a file that cannot be read, never said to be absent.
  EXPECT_THAT(kalemler[4].notlar, HasSubstr("özellikler okunamadı: dosyası bozuk ya da okunamıyor (Eski.sldasm eski"));
  EXPECT_THAT(uyarilar, ElementsAre(Field(&Uyari::aciklama, StartsWith("Nativecad dosyası bozuk ya da okunamıyor "
                                                                       "(Eski.sldasm): Eski.sldasm eski"))));
  // The list is matched whole and in order, so a new note or a changed sequence breaks this check.
  EXPECT_THAT(notlar, ElementsAre(testing::_, EndsWith("(P)"),
                                  "Alt montaj A.sldasm kendi içinde döngü oluşturuyor; tekrar açılmadı",
                                  StartsWith("Eski.sldasm özellikleri okunamadı: Eski.sldasm eski"),
                                  StartsWith("Alt montaj Eski.sldasm açılamadı: ")));
}

TEST_F(Nativecad, EveryTreeEnds) {
  // The cycle lies within a single tree here. A is listed once below itself and then no further.
  const auto [kalemler, notlar, uyarilar] =
      nativecad_oku(write("A.sldasm", cad_agaci(montaj("A", cad_ornekleri("A")))));
  EXPECT_EQ(seviye_listesi(kalemler), "0::A×1 1:0100:A×1");
  EXPECT_EQ(notlar.back(), "Alt montaj A kendi içinde döngü oluşturuyor; tekrar açılmadı");
  // Its components are in the file; only the cycle stopped them.
  EXPECT_EQ(kalemler[1].notlar, "dosyada ağırlık/malzeme/tanım özelliği tanımlı değil");

  // Makes one model for each letter on each level, and each places all letters of the next. With
  // one letter the tree is a chain; with two, 40 levels are just 80 models but 2^40 ways through
  // them.
  const auto katli = [&](int kat, std::string_view kollar) {
    std::string ogeler;
    for (int i = 0; i < kat; ++i) {
      const std::string ornekler =
          text::join(kollar, "", [&](char kol) { return cad_ornekleri(kol + std::to_string(i + 1)); });
      for (const char kol : kollar) ogeler += montaj(kol + std::to_string(i), ornekler);
    }
    return write("Katli.sldasm", cad_agaci(ogeler));
  };
  const OkumaSonucu derin = nativecad_oku(katli(1000, "a"));
  // The deepest permitted chain is read in full, and one level more is refused, so the depth is
  // bounded before it can exhaust the stack.
  EXPECT_EQ(derin.kalemler.back().seviye, 1000);
  // Ten names are shown and the rest cut off with a sign. They are sorted as text, which puts a10
  // and a100 before a101 and leaves a2 out.
  EXPECT_THAT(derin.notlar[1], EndsWith("(a1, a10, a100, a1000-1, a101, a102, a103, a104, a105, a106…)"));
  EXPECT_ERROR(nativecad_oku(katli(1001, "a")), NativecadHatasi, HasSubstr("çok büyük"));
  // Refusal must come from counting along the way; a reader that first builds the rows would not
  // come back.
  EXPECT_ERROR(nativecad_oku(katli(40, "ab")), NativecadHatasi, HasSubstr("çok büyük"));
}

TEST_F(Nativecad, ATreeTakesNoMoreThanItsFileMayUnpack) {
  // 200,000 empty elements: 800 kB of text that packs into a few kilobytes and takes some 35 MB as a tree. In a file
  // of 16 kB, the text is within what the sections may unpack to, and the tree is not.
  std::string bos_ogeler;
  for (int i = 0; i < 200'000; ++i) bos_ogeler += "<x/>";
  const std::string agac = cad_agaci(montaj("A", cad_ornekleri("P")) + parca("P") + bos_ogeler);
  // Makes sure that the text packs well, and that the padding below has something to add.
  ASSERT_LT(agac.size(), 10'000u);
  // 16,000 × 100 is 1.6 MB, twice the text but far less than the tree. Without a limit on the tree
  // itself a small file could take many times its allowance in memory.
  EXPECT_ERROR(nativecad_oku(write("A.sldasm", agac + std::string(16'000 - agac.size(), ' '))), NativecadHatasi,
               HasSubstr("bileşen ağacı bozuk (XML okunamadı: document too large)"));
  // The same tree in a file of the size that such a tree comes with.
  EXPECT_EQ(seviye_listesi(nativecad_oku(write("B.sldasm", agac + std::string(500'000, ' '))).kalemler),
            "0::A×1 1:0100:P×1");
}

TEST_F(Nativecad, APartFileIsARootAndOnePart) {
  write("Mil.dxf", "");
  // A part has no tree to walk, so the file is listed twice, as the root and as its one part. The
  // weight belongs to the part's row alone; on both it would count double.
  const auto [kalemler, notlar, uyarilar] = nativecad_oku(write("Mil.SLDPRT", cad_ozellikleri({{"Weight", "850 g"}})));
  ASSERT_EQ(seviye_listesi(kalemler), "0::Mil×1 1:0100:Mil×1");
  EXPECT_EQ(std::tie(kalemler[0].net_kg, kalemler[1].net_kg, kalemler[1].kategori),
            std::tuple(std::nullopt, 0.85, "Make"));
  EXPECT_EQ(notlar.back(), "Mil.SLDPRT: tek parça dosyası; tek parça satırı üretildi");
  // An assembly file whose tree holds nothing but a part takes the same way.
  EXPECT_THAT(nativecad_oku(write("P.sldasm", cad_agaci(parca("P")))).notlar.back(), EndsWith("tanım boş)"));
}

TEST_F(Nativecad, RefusesWhatIsNoAssembly) {
  // Each input gets one step further than the one before: old format, no sections, no tree, an
  // empty tree, a tree without components. The old signature goes first, even with a sound tree
  // behind it, so the user is told of the format and not of some damage.
  const std::pair<std::string, const char*> ornekler[] = {
      {"\xD0\xCF\x11\xE0" + cad_agaci(""), "eski Nativecad biçiminde"},
      {"", "okunabilir bölüm bulunamadı"},
      {cad_ozellikleri({}), "montaj ağacı okunamadı"},
      {cad_bolumu(AGAC_BOLUMU, ""), "bileşen ağacı bozuk"},
      {cad_agaci(montaj("A")), "bileşen (swReference) bulunamadı"}};
  for (const auto& [veri, ileti] : ornekler)
    EXPECT_ERROR(nativecad_oku(write("A.SLDASM", veri)), NativecadHatasi, HasSubstr(ileti));
  // A missing path and one that exists but cannot be read, here a folder, need different messages,
  // because the user has to do different things about them.
  EXPECT_ERROR(nativecad_oku(dir / "yok.sldasm"), NativecadHatasi, StartsWith("Nativecad dosyası bulunamadı: "));
  EXPECT_ERROR(nativecad_oku(dir.path()), NativecadHatasi, StartsWith("Nativecad dosyası okunamadı ("));
}

}  // namespace
}  // namespace morvel::nativecad
