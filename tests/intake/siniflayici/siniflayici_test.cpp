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
      {{.seviye = 2, .objekt_id = "D", .ad = "PL 5x200x300", .norm = "S235 verzinkt"}, URETIM},
      {{.seviye = 2, .ad = "Flat bar 40x10 L=500", .net_kg = 1.57, .norm = "S235JR"}, URETIM},
      {{.seviye = 1, .ad = "Frame weldment"}, MONTAJ},
      {{.seviye = 1, .ad = "Frame weldment", .dokumanlar = cizim}, URETIM},
      {{.seviye = 1, .ad = "Mil", .cizim_no = "4711"}, URETIM},
      {{.seviye = 1, .objekt_id = "A", .ad = "Mil", .birim = "TK", .cizim_no = " Mil"}, SATINALMA},
      {{.seviye = 1, .objekt_id = "B", .ad = "Kapak", .cizim_no = "K1", .norm = "verzinkt"}, URETIM},
      {{.seviye = 1, .objekt_id = "C", .ad = "Pul DIN 125", .cizim_no = "K1"}, SATINALMA},
      {{.seviye = 1, .ad = "Somun ISO 4032"}, SATINALMA},
      // B's name without B's norm: a made part's word, so no bought part's pattern.
      {{.seviye = 1, .objekt_id = "E", .ad = "Kapak"}, SATINALMA},
  };
  std::vector<Kalem> kalemler;
  for (const auto& [kalem, sinif] : durumlar) kalemler.push_back(kalem);
  Bom bom = test::bom_yap(kalemler);
  write("K1.dxf", "");

  sinifla(bom, *profil::profil_bul("genel"), dir.path());
  for (std::size_t i = 0; i < kalemler.size(); ++i) EXPECT_EQ(bom.kalemler()[i]->sinif, durumlar[i].second) << i;
  EXPECT_THAT(test::uyari_metinleri(bom),
              testing::ElementsAre(
                  "SINIF D: Adı hammadde kuralına uyuyor ama hammaddesi, ağırlığı ve çizimi yok; üretim sayıldı",
                  "BIRIM A: Tanınmayan birim 'TK', PC varsayıldı",
                  "SINIF A: Alt kalemi, çizimi ve normu yok; satınalma varsayıldı",
                  "SINIF B: Satınalma deseni (malzeme/ad) ama klasörde kesim dosyası (DXF) var; üretim sayıldı",
                  "SINIF C: Hem norm (ISO/DIN) hem çizim belgesi var; satınalma varsayıldı",
                  "SINIF E: Alt kalemi, çizimi ve normu yok; satınalma varsayıldı"));
  EXPECT_EQ(bom.kalemler()[13]->birim, "PC");  // as the warning says, and so everything after it counts
}

/// What the name and norm say is kept for the next item alike: a plastic plate and a bought bearing of a steel grade
/// leave a steel plate of the plastic's name, and of the bearing's grade, to be read for itself.
TEST_F(Siniflama, AnItemSharingANameOrANormIsReadForItself) {
  Bom bom = test::bom_yap({{.seviye = 0},
                           {.seviye = 1, .ad = "PL 5x200x300", .norm = "PA6"},
                           {.seviye = 1, .ad = "Rulman 6205", .norm = "S235JR"},
                           {.seviye = 1, .ad = "PL 5x200x300", .norm = "S235JR"}});
  sinifla(bom, *profil::profil_bul("genel"), dir.path());
  EXPECT_EQ(bom.kalemler()[1]->sinif, SATINALMA);
  EXPECT_EQ(bom.kalemler()[2]->sinif, SATINALMA);
  EXPECT_EQ(bom.kalemler()[3]->sinif, URETIM);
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

/// Lists name what they buy in the shop's three languages, and the made part that carries or covers a bought one by its
/// word after it: a fan guard is cut, a fan is bought.
TEST(SatinalmaAdi, BoughtAndMadeNamesInTheThreeLanguages) {
  const struct {
    std::string_view ad;
    bool satinalma;
  } durumlar[] = {
      // English, as the lists of printers, machines and cases name their parts.
      {"4025Fan", true},
      {"Nozzle fan", true},
      {"Extrusion Spring", true},
      {"Bed level springs", true},
      {"Heater cartridge 40W", true},
      {"Nozzle thermistor", true},
      {"Red silicone wire", true},
      {"Door hinges", true},
      {"Swivel caster 50", true},
      {"O-ring 20x2", true},
      {"Lid gasket", true},
      {"Z shaft coupler", true},
      {"2GT-pulley", true},
      {"Door handle", true},
      {"lcd Knob", true},
      {"Cable grommet", true},
      {"Drawer slide 400", true},
      {"LED strip 12V", true},
      {"Padlock", true},
      {"M5 washer1", true},
      {"625ZZ Pillow", true},
      {"F624 pillow", true},
      {"M3X40-P", true},
      {"Hot bed control module", true},
      {"aviation connector-8", true},
      {"Pneumatic joint", true},
      {"D4 Teflon tube", true},
      {"Foot Cushion", true},
      {"Display line", true},
      {"Power supply socket", true},
      {"Fan guard", false},
      {"Spring plate", false},
      {"Hinge plate", false},
      {"Power supply cover", false},
      {"Bearing housing", false},
      {"PSU Brace V2.1", false},
      {"Motor Brace", false},
      {"LCD Bezel", false},
      {"Sensor Arm", false},
      {"Belt Tensioner Arm", false},
      {"Switch Lever", false},
      {"Fan holder", false},
      {"Heated Bed Cable Clip", false},
      {"Side Plate", false},
      {"Support tube", false},
      // German.
      {"Axiallüfter 120 mm", true},
      {"Druckfeder 1,5x12", true},
      {"Heizpatrone 230V", true},
      {"Scharnier 40x40", true},
      {"Lenkrolle 75", true},
      {"Dichtung EPDM", true},
      {"Kupplung 5x8", true},
      {"Zahnriemenscheibe GT2", true},
      {"Drehknopf", true},
      {"Kabeltülle", true},
      {"Teleskopschiene 300", true},
      {"Vorhängeschloss", true},
      {"Unterlegscheibe M8", true},
      {"Lüfterhalter", false},
      {"Federblech", false},
      {"Scharnierplatte", false},
      {"Netzteilabdeckung", false},
      {"Lagergehäuse", false},
      {"Motorhalterung", false},
      // Turkish.
      {"Fan 120x120", true},
      {"Basma yayı", true},
      {"Isıtıcı rezistans", true},
      {"Kapı menteşesi", true},
      {"Oynak tekerlek", true},
      {"Conta", true},
      {"Kaplin 5x8", true},
      {"Kasnak", true},
      {"Kapı kulpu", true},
      {"Kablo rakoru", true},
      {"Teleskopik ray 400", true},
      {"Asma kilit", true},
      {"LED şerit", true},
      {"Fan muhafazası", false},
      {"Yay plakası", false},
      {"Menteşe sacı", false},
      {"Güç kaynağı kapağı", false},
      {"Rulman yatağı", false},
      {"Motor braketi", false},
  };
  for (const auto& durum : durumlar) EXPECT_EQ(satinalma_adi_mi(durum.ad), durum.satinalma) << durum.ad;
  // A standard part is bought whatever its solid looks like; any other bought word can be outweighed by the solid.
  for (const std::string_view ad : {"M5 washer1", "625ZZ Pillow", "Lock plate DIN 6799", "Scheibe ISO 7089"})
    EXPECT_TRUE(standart_parca_adi_mi(ad)) << ad;
  for (const std::string_view ad : {"PSU Brace V2.1", "4025Fan", "LED strip 12V", "Door hinges"})
    EXPECT_FALSE(standart_parca_adi_mi(ad)) << ad;
  // A fastener's designation alone, its standard's number and its size, names a bought standard part; another
  // standard's number with a figure names none.
  for (const std::string_view ad :
       {"ISO 7089 8", "ISO 7093-1 10", "DIN 127 B10", "ISO 4032 M8", "iso4762 m6x20", "DIN 934 M12"}) {
    EXPECT_TRUE(satinalma_adi_mi(ad)) << ad;
    EXPECT_TRUE(celik_satinalma_adi_mi(ad)) << ad;
  }
  for (const std::string_view ad : {"HEA 200 DIN 1025", "DIN 9125 10", "ISO 9013 5", "Plate EN 10025 10", "ISO 4032"})
    EXPECT_FALSE(satinalma_adi_mi(ad)) << ad;
}

/// A bought-looking part with a cut file in the folder is made, unless its name or its norm names a standard.
TEST_F(Siniflama, AStandardInTheNameOrTheNormOfABoughtPartWithACutFileIsReadForEachItem) {
  write("K1.dxf", "");
  Bom bom =
      test::bom_yap({{.seviye = 0},
                     {.seviye = 1, .objekt_id = "N1", .ad = "Kapak", .cizim_no = "K1", .norm = "verzinkt"},
                     {.seviye = 1, .objekt_id = "N2", .ad = "Kapak", .cizim_no = "K1", .norm = "DIN 7985 verzinkt"},
                     {.seviye = 1, .objekt_id = "N3", .ad = "Pul DIN 125", .cizim_no = "K1", .norm = "verzinkt"}});
  sinifla(bom, *profil::profil_bul("genel"), dir.path());
  EXPECT_EQ(bom.kalemler()[1]->sinif, URETIM);
  EXPECT_EQ(bom.kalemler()[2]->sinif, SATINALMA) << "the norm names a standard";
  EXPECT_EQ(bom.kalemler()[3]->sinif, SATINALMA) << "the name names a standard";
}

TEST_F(Siniflama, ABoughtPartNamedInPlainWordsIsBoughtUnderAnyProfile) {
  Bom bom = test::bom_yap({{},
                           {.seviye = 1, .objekt_id = "P", .ad = "24V Power Supply"},
                           {.seviye = 1, .objekt_id = "C", .ad = "Belt cover", .cizim_no = "C-1"},
                           {.seviye = 1, .objekt_id = "L", .ad = "LCD 12864", .cizim_no = "200102008"}});
  sinifla(bom, *profil::profil_bul("genel"), dir.path());
  EXPECT_EQ(bom.kalemler()[1]->sinif, SATINALMA);
  EXPECT_EQ(bom.kalemler()[2]->sinif, URETIM);
  EXPECT_EQ(bom.kalemler()[3]->sinif, SATINALMA);
  // A display with a drawing number is bought for its name, not for a norm it does not have.
  EXPECT_THAT(test::uyari_metinleri(bom),
              testing::ElementsAre("SINIF L: Hem adı satınalma parçası hem çizim belgesi var; satınalma varsayıldı"));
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
