// The classes of items, and the warnings that doubtful ones leave.
#include "intake/siniflayici/siniflayici.h"

#include <gmock/gmock.h>

#include "support/common/fixtures.h"
#include "support/liste/liste.h"

namespace morvel::siniflayici {
namespace {

using Siniflama = test::FreshData;

TEST_F(Siniflama, EveryRuleOfTheChainDecidesItsCase) {
  const std::vector<Dokuman> cizim = {{"UGD", "1", "00"}};
  const std::pair<Kalem, std::string> durumlar[] = {
      {{.seviye = 0, .birim = "KG"}, MONTAJ},
      {{.seviye = 1, .ad = "over raw material"}, URETIM},
      {{.seviye = 2, .birim = "M2"}, HAMMADDE},
      {{.seviye = 3, .kategori = "buy"}, ALT_HAMMADDE},
      {{.seviye = 1, .kategori = "raw"}, HAMMADDE},
      {{.seviye = 1, .birim = "M", .kategori = "buy"}, SATINALMA},
      {{.seviye = 1, .birim = "M2", .kategori = "make"}, URETIM},
      {{.seviye = 1, .ad = "bought, but with parts", .kategori = "buy"}, MONTAJ},
      {{.seviye = 2, .ad = "PL 5x200x300", .norm = "S235 verzinkt"}, URETIM},
      {{.seviye = 1, .ad = "Frame weldment"}, MONTAJ},
      {{.seviye = 1, .ad = "Frame weldment", .dokumanlar = cizim}, URETIM},
      {{.seviye = 1, .ad = "Mil", .cizim_no = "4711"}, URETIM},
      {{.seviye = 1, .objekt_id = "A", .ad = "Mil", .birim = "TK", .cizim_no = " Mil"}, SATINALMA},
      {{.seviye = 1, .objekt_id = "B", .ad = "Kapak", .cizim_no = "K1", .norm = "verzinkt"}, URETIM},
      {{.seviye = 1, .objekt_id = "C", .ad = "Pul DIN 125", .cizim_no = "K1"}, SATINALMA},
      {{.seviye = 1, .ad = "Somun ISO 4032"}, SATINALMA},
  };
  std::vector<Kalem> kalemler;
  for (const auto& [kalem, sinif] : durumlar) kalemler.push_back(kalem);
  Bom bom = test::bom_yap(kalemler);
  write("K1.dxf", "");

  sinifla(bom, *profil::profil_bul("genel"), dir.path());
  for (std::size_t i = 0; i < kalemler.size(); ++i) EXPECT_EQ(bom.kalemler()[i]->sinif, durumlar[i].second) << i;
  EXPECT_THAT(test::uyari_metinleri(bom),
              testing::ElementsAre(
                  "BIRIM A: Tanınmayan birim 'TK', PC varsayıldı",
                  "SINIF A: Alt kalemi, çizimi ve normu yok; satınalma varsayıldı",
                  "SINIF B: Satınalma deseni (malzeme/ad) ama klasörde kesim dosyası (DXF) var; üretim sayıldı",
                  "SINIF C: Hem norm (ISO/DIN) hem çizim belgesi var; satınalma varsayıldı"));
  EXPECT_EQ(bom.kalemler()[12]->birim, "PC");  // as the warning says, and so everything after it counts
}

TEST(SatinalmaAdi, PlainWordsNameABoughtPartUnlessAMadePartFollows) {
  for (const std::string_view ad :
       {"24V Power Supply", "Power switch", "LCD module 20x4", "Ball bearings 6204-2RS", "Flanschlager mit Kugellager",
        "M5X25 Socket Head Screw", "GT2 Timing belt 6 mm", "M8/M6/M5 Nuts", "Extrusion screw", "Grease for Z screw",
        "Hydraulic jack 2 t", "Rulman 6205", "Güç kaynağı 24 V", "Gear motor 0.75 kW"})
    EXPECT_TRUE(satinalma_adi_mi(ad)) << ad;
  // Only fasteners and bearings are steel through, and weigh what their solids do.
  for (const std::string_view ad :
       {"Ball bearings 6204-2RS", "M5X25 Socket Head Screw", "M8/M6/M5 Nuts", "Rulman 6205", "Extrusion screw"})
    EXPECT_TRUE(celik_satinalma_adi_mi(ad)) << ad;
  for (const std::string_view ad : {"24V Power Supply", "GT2 Timing belt 6 mm", "Grease for Z screw"})
    EXPECT_FALSE(celik_satinalma_adi_mi(ad)) << ad;
  for (const std::string_view ad : {"Bearing housing spacer",
                                    "Bearing side plate 1",
                                    "Bearing-coupling spacer 10mm",
                                    "Motor mounting plate",
                                    "M12 Threaded rod box 1",
                                    "Belt cover",
                                    "Switch panel",
                                    "Coupling cover",
                                    "Elec box front",
                                    "Gear window",
                                    "Cable tray 200",
                                    "Motor rail",
                                    "Mil",
                                    "Kapak",
                                    "Motor sehpası",
                                    "Motor bağlantı sacı",
                                    "Rulman yatağı",
                                    "Kayış kapağı",
                                    "Motor kaidesi",
                                    "Kablo kanalı",
                                    "Ekran muhafazası",
                                    "Motorhalterung",
                                    "Lagergehäuse"})
    EXPECT_FALSE(satinalma_adi_mi(ad)) << ad;
}

TEST_F(Siniflama, ABoughtPartNamedInPlainWordsIsBoughtUnderAnyProfile) {
  Bom bom = test::bom_yap({{},
                           {.seviye = 1, .objekt_id = "P", .ad = "24V Power Supply"},
                           {.seviye = 1, .objekt_id = "C", .ad = "Belt cover", .cizim_no = "C-1"}});
  sinifla(bom, *profil::profil_bul("genel"), dir.path());
  EXPECT_EQ(bom.kalemler()[1]->sinif, SATINALMA);
  EXPECT_EQ(bom.kalemler()[2]->sinif, URETIM);
  EXPECT_THAT(test::uyari_metinleri(bom), testing::IsEmpty());
}

TEST_F(Siniflama, ACutFileOfAnotherRevisionOrABrokenTemplateCountsAsMissing) {
  write("7_00.dxf", "");
  for (const std::string kalip : {"{objekt_id}_{rev}.dxf", "{yok}.dxf"}) {
    Bom bom = test::bom_yap({{}, {.seviye = 1, .objekt_id = "7", .rev = "01", .ad = "Conta"}});
    sinifla(bom,
            test::profil_yap(R"({"siniflama": {"satinalma_desenler": ["conta"]}, "cizim_kaliplari": {"CON": ")" +
                             kalip + "\"}}"),
            dir.path());
    EXPECT_EQ(bom.kalemler()[1]->sinif, SATINALMA) << kalip;
  }
}

}  // namespace
}  // namespace morvel::siniflayici
