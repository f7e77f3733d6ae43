// Fastener descriptions and the bolt list.
#include "intake/baglanti/baglanti.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "support/liste/liste.h"

namespace morvel::baglanti {
namespace {

using testing::ElementsAre;

/// The fields in order; 0 stands for a missing number, and "?" marks an unrecognised form.
std::string oku(std::string_view ad, const profil::Profil& profil) {
  // A missing diameter or length is printed as 0, and {:g} drops needless zeros, so 12.0 reads 12
  // and 2.5 stays 2.5. The question mark is appended straight after the coating, without a
  // separator of its own.
  const Baglanti b = baglanti_ayristir(ad, profil);
  return fmt::format("{}|{}|{}|{}|{}|{:g}|{:g}|{}|{}{}", b.tur, b.tip, b.standart, b.olcu, b.dis, b.cap.value_or(0),
                     b.boy.value_or(0), b.sinif, b.kaplama, b.taninan ? "" : "?");
}

TEST(Baglanti, ReadsStandardAndFreeForms) {
  // The figure after the thread changes its meaning with the form. In M12 x 1.5 x 40 the 1.5 is a
  // pitch and joins the thread as M12x1,5, while M8x1 has no third figure and gives a length of 1.
  // A nut has no length, so the loose 10 or 14 behind its thread is its strength class. For
  // washers, 12 after ISO 7089 is the thread M12 itself, but 13 after DIN 125 is the hole that
  // belongs to M12, and ø12 is the hole of M10.
  const std::pair<const char*, const char*> durumlar[] = {
      {"Sechskantschraube ISO 4017-M12x40-8.8-A2K", "Cıvata|Altı köşe cıvata|ISO 4017|M12x40|M12|12|40|8.8|A2K"},
      {"Skt-Schr. iso4017 M12 x 40 mm 8.8 verzinkt", "Cıvata|Altı köşe cıvata|ISO 4017|M12x40|M12|12|40|8.8|verzinkt"},
      {"Skt-Schraube M12 x 1.5 x 40", "Cıvata|Altı köşe cıvata||M12x1.5x40|M12x1,5|12|40||"},
      {"Zylinderschraube DIN 912 M2.5x10 12.9", "Cıvata|İmbus cıvata|DIN 912|M2.5x10|M2.5|2.5|10|12.9|"},
      {"Schraube M6S 8x20", "Cıvata|Altı köşe cıvata||8x20|M8|8|20||"},
      {"Schraube M6x4x10", "Cıvata|Cıvata||M6x4x10|M6|6|10||"},
      // A length and a thread length: the thread is the shorter, whichever is written first.
      {"ISO 4014 - M16 x 120 x 38", "Cıvata|Altı köşe cıvata|ISO 4014|M16x120x38|M16|16|120||"},
      {"ISO 4014 M12x90x30", "Cıvata|Altı köşe cıvata|ISO 4014|M12x90x30|M12|12|90||"},
      {"Bolt M8x1", "Cıvata|Cıvata||M8x1|M8|8|1||"},
      {"CİVATA M12", "Cıvata|Cıvata||M12|M12|12|0||"},
      {"Öse M12", "Cıvata|Mapa||M12|M12|12|0||"},
      {"Mutter M12x1,5 10", "Somun|Altı köşe somun||M12x1,5|M12x1,5|12|0|10|"},
      {"Sechskantmutter M12 14", "Somun|Altı köşe somun||M12|M12|12|0||"},
      {"Scheibe ISO 7089-12-St", "Pul|Pul / rondela|ISO 7089|12|M12|12|0||St"},
      {"Scheibe DIN 125-13-St", "Pul|Pul / rondela|DIN 125|13|M12|12|0||St"},
      {"Scheibe DIN 125 ø12", "Pul|Pul / rondela|DIN 125|ø12mm|M10|10|0||"},
      {"Washer HB 300 Ø8.4", "Pul|Pul / rondela||ø8,4mm|M8|8|0|300HV|"},
      {"Pul 10,5x20x2", "Pul|Pul / rondela||10,5x20x2|M10|10|0||"},
      {"Scheibe ISO 7089 - 12 - 200 HV", "Pul|Pul / rondela|ISO 7089|||0|0|200HV|?"},
      // A washer named by its designation alone, as CAD models name their own.
      {"ISO 7089 16", "Pul|Pul / rondela|ISO 7089|16|M16|16|0||"},
      {"DIN 127 B10", "Pul|Yaylı / emniyet rondelası|DIN 127|10|M10|10|0||"},
      {"Sechskantschraube DIN 933 8.8", "Cıvata|Altı köşe cıvata|DIN 933|||0|0|8.8|?"},
      {"PERÇİN", "Diğer|Perçin||||0|0||?"},
      {"Dichtung DIN 7603 A 10x16", "Diğer|Dichtung|DIN 7603|10x16||0|0||"},
      {"", "Diğer|||||0|0||?"},
  };
  const auto profil = test::profil_yap();
  // A row can have its kind and standard read and still end in a question mark: ISO 7089 - 12 -
  // 200 HV yields no size. The gasket 10x16 is the opposite case, recognised with a size but
  // without a thread.
  for (const auto& [ad, beklenen] : durumlar) EXPECT_EQ(oku(ad, profil), beklenen);
}

TEST(Baglanti, PluralsAreTheirKindAndABoughtPartThatAScrewNamesIsNoFastener) {
  // The word screw does not settle the kind by itself. Extrusion and lead screws are motion
  // screws, and in Grease for Z screw the grease decides, so these rows must come out as Diğer. A
  // size may also stand before the name, as in M5X25 Socket Head Screw.
  const std::pair<const char*, const char*> durumlar[] = {
      {"M8/M6/M5 Nuts", "Somun|Altı köşe somun"},
      {"Hex nuts M8", "Somun|Altı köşe somun"},
      {"Muttern M6", "Somun|Altı köşe somun"},
      {"Screws M4x10", "Cıvata|Cıvata"},
      {"Bolts M10x30", "Cıvata|Cıvata"},
      {"M5X25 Socket Head Screw", "Cıvata|İmbus cıvata"},
      {"Dowel pins 6x20", "Diğer|Pim"},
      {"Extrusion screw", "Diğer|Hareket vidası"},
      {"Lead screw Tr8x8 300 mm", "Diğer|Hareket vidası"},
      {"Grease for Z screw", "Diğer|Yağ / gres"},
      {"Hydraulic jack 2 t", "Diğer|Kriko"},
  };
  const auto profil = test::profil_yap();
  for (const auto& [ad, beklenen] : durumlar) {
    const Baglanti b = baglanti_ayristir(ad, profil);
    EXPECT_EQ(b.tur + "|" + b.tip, beklenen) << ad;
  }
}

TEST(Baglanti, AProfileAddsKindsAndWasherTables) {
  // The added pattern also matches Scheibe, yet washers must remain Pul. The table key DIN125 has
  // no space and still answers for DIN 125 in a description.
  const auto profil = test::profil_yap(R"({"pul_delik_dis": {"DIN125": {"A13": "M12"}},
      "baglanti_turleri": [{"desen": "bolzen|scheibe", "tur": "Cıvata", "tip": "Pim cıvata"}]})");
  EXPECT_EQ(oku("Bolzen ISO 2341 B 10x40", profil), "Cıvata|Pim cıvata|ISO 2341|10x40|M10|10|40||");
  EXPECT_EQ(oku("Scheibe DIN 125-A13-St", profil), "Pul|Pul / rondela|DIN 125|A13|M12|12|0||St");
  // A13 is found in the profile's table, while a plain 12 still gives M10, so the added table
  // supplements the built-in holes and does not replace them.
  EXPECT_EQ(baglanti_ayristir("Scheibe DIN 125-12", profil).dis, "M10");
}

TEST(CivataListesi, ConservesEveryFastenerAndSetsBoltsAgainstNuts) {
  // Bought items sit on level 2, under whichever level 1 group precedes them in the list, and that
  // group's quantity multiplies theirs.
  const auto alinan = [](const char* no, const char* ad, double miktar, std::optional<double> kg = {}) {
    return Kalem{.seviye = 2, .objekt_id = no, .ad = ad, .miktar = miktar, .net_kg = kg, .sinif = SATINALMA};
  };
  const char* civata = "Sechskantschraube ISO 4017-M12x40-8.8";
  Bom bom = test::bom_yap({
      {},
      {.seviye = 1, .ad = "Gövde"},
      alinan("100", civata, 8, 0.05),
      alinan("100", civata, 2),
      alinan("101", "Sechskantmutter ISO 4032-M12-8", 10),
      alinan("102", "Scheibe ISO 7089-12-200HV", 20),
      alinan("103", "Zylinderschraube DIN 912 M8x20 12.9", 6),
      alinan("104", "Sechskantmutter DIN 934 M8", 8),
      alinan("105", "Spannstift ISO 8752 6x30", 4),
      alinan("106", "Dichtung 10x16", 4),
      alinan("107", "Schraube lang", 1),
      alinan("109", "M8/M6/M5 Nuts", 5),
      alinan("110", "Grease for Z screw", 1),
      {.seviye = 2, .objekt_id = "108", .ad = "Özel cıvata M12", .sinif = URETIM},
      {.seviye = 1, .ad = "Kapak", .miktar = 2},
      alinan("100", civata, 2, 0.05),
  });
  const CivataListesi liste = civata_listesi(bom, test::profil_yap());

  std::vector<std::string> numaralar;
  for (const CivataSatiri& satir : liste.satirlar) numaralar.push_back(satir.kalem->objekt_id);
  // The order is bolts, nuts, washers, then the rest, and by diameter within a kind. Bolt 107 has
  // no readable size and comes first. The gasket, the grease and the manufactured special bolt 108
  // are left out.
  ASSERT_THAT(numaralar, ElementsAre("107", "103", "100", "109", "104", "101", "102", "105"));
  // Three lines of item 100 merge into one row. Gövde holds 8 + 2 and the two Kapak hold 2 × 2,
  // which makes 14. The weight is 8 × 0.05 + 4 × 0.05 = 0.6 kg, because the line without a weight
  // adds nothing.
  EXPECT_EQ(liste.satirlar[2].hucreler(), (Row{"Cıvata", "Altı köşe cıvata", "ISO 4017", "M12x40", "M12", 12, 40, "8.8",
                                               "", "", "100", "", 14, 0.6, civata, "", "Gövde; Kapak"}));
  // Bolt 107 has no thread to be summed under, and the pin opens no row either, so M8 and M12
  // remain. For M8 the nuts are 8 + 5 = 13, as M8/M6/M5 Nuts counts under its first size, against
  // 6 bolts.
  ASSERT_EQ(liste.ozet.size(), 2u);
  EXPECT_EQ(liste.ozet[0].hucreler(), (Row{"M8", 6, 13, 0, 0, "7 somun fazla"}));
  EXPECT_EQ(liste.ozet[1].hucreler(),
            (Row{"M12", 14, 10, 20, 0, "4 cıvata somunsuz (dişli delik / kaynak somunu olabilir)"}));
  EXPECT_THAT(test::uyari_metinleri(bom), ElementsAre(testing::StartsWith("BAGLANTI 107: ")));
}

// Both rows carry the number NA, so a merge by number alone would add an M16 bolt to an M8 one. M8
// comes first by diameter, where an order by text would start with M16.
TEST(CivataListesi, BoltsThatShareAPlaceholderNumberStayApart) {
  Bom bom = test::bom_yap(
      {{},
       {.seviye = 1, .objekt_id = "NA", .ad = "Hex bolt ISO 4017-M16x120-8.8", .miktar = 2, .sinif = SATINALMA},
       {.seviye = 1, .objekt_id = "NA", .ad = "Hex bolt ISO 4017-M8x100-8.8", .miktar = 4, .sinif = SATINALMA}});
  std::vector<std::string> satirlar;
  // The loop binds to a member of the returned list, which keeps that whole temporary alive until
  // the loop ends.
  for (const CivataSatiri& satir : civata_listesi(bom, test::profil_yap()).satirlar) {
    satirlar.push_back(fmt::format("{} ×{:g}", satir.baglanti.olcu, satir.adet));
  }
  EXPECT_THAT(satirlar, ElementsAre("M8x100 ×4", "M16x120 ×2"));
}

}  // namespace
}  // namespace morvel::baglanti
