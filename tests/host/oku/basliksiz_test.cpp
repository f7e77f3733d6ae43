// Native CAD files and drawing packages through the intake.
#include "host/oku/oku.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/kaynak/kaynak.h"

namespace morvel::oku {
namespace {

using namespace test;
using Basliksiz = FreshData;

TEST_F(Basliksiz, QuantitiesOfACadAssemblyAreMultipliedOut) {
  const std::string agac = cad_modeli("A", "Assembly", cad_ornekleri("B", 2)) +
                           cad_modeli("B", "Assembly", cad_ornekleri("P", 3)) + cad_modeli("P", "Part");
  const Bom bom = oku(write("A.SLDASM", cad_agaci(agac)));
  EXPECT_EQ(bom.profil_adi, "genel");
  EXPECT_EQ(bom.kalemler().back()->etkin_miktar, 6);
  EXPECT_THAT(bom.uyarilar.at(0).aciklama, testing::StartsWith("Nativecad dosyasından BOM"));
}

TEST_F(Basliksiz, ACadPartWithoutPropertiesIsMadeByItsDrawingAndBoughtByItsName) {
  // None of the parts has a description; only their drawings and names tell them apart.
  for (const char* parca : {"Yan_Plaka", "Taban", "Kapak", "Rulman_6204", "Tapa"})
    write(fmt::format("{}.SLDPRT", parca), "");
  write("Yan_Plaka.SLDDRW", "");
  write("Taban.PDF", "");
  write("Kapak_flat.dxf", "");
  const std::string parcalar = cad_modeli("Yan_Plaka", "Part") + cad_modeli("Taban", "Part") +
                               cad_modeli("Kapak", "Part") + cad_modeli("Rulman_6204", "Part") +
                               cad_modeli("Tapa", "Part");
  const std::string ornekler = cad_ornekleri("Yan_Plaka", 2) + cad_ornekleri("Taban") + cad_ornekleri("Kapak") +
                               cad_ornekleri("Rulman_6204", 4) + cad_ornekleri("Tapa");
  const Bom bom = oku(write("Kutu.SLDASM", cad_agaci(cad_modeli("Kutu", "Assembly", ornekler) + parcalar)));
  EXPECT_EQ(text::join(bom.kalemler(), " ", [](const Kalem* kalem) { return kalem->objekt_id + ":" + kalem->sinif; }),
            "Kutu:MONTAJ Yan_Plaka:URETIM Taban:URETIM Kapak:URETIM Rulman_6204:SATINALMA Tapa:SATINALMA");
  // Only the part that nothing describes is named for it.
  std::vector<std::string> siniflar;
  for (const Uyari& uyari : bom.uyarilar) {
    if (uyari.tur == "SINIF") siniflar.push_back(uyari.objekt_id);
  }
  EXPECT_THAT(siniflar, testing::ElementsAre("Tapa"));
}

TEST_F(Basliksiz, APackageGivesItsPlateNeed) {
  const fs::path ana =
      paket_cizimi({"TOP ASA A", "ASSEM 283 kg", "- -", {"1|ASB|A|SUB|141.4 kg|2"}}).save(dir / "ASA_A.pdf");
  paket_cizimi({"SUB ASB A", "ASSEM 141.4 kg", "- -", {"1|PLP|A|PLATE|47.1 kg|3", "2 M12 BOLT 0.1 kg 1"}})
      .save(dir / "ASB_A.pdf");
  paket_cizimi({"PLATE PLP A", "PART 47.1 kg", "S355J2 PLT_6MM"}).save(dir / "PLP_A.pdf");

  const Bom bom = oku(ana);
  const auto kalemler = bom.kalemler();
  ASSERT_EQ(text::join(kalemler, " ", [](const Kalem* kalem) { return kalem->sinif; }),
            "MONTAJ MONTAJ URETIM HAMMADDE SATINALMA");
  const Kalem& sac = *kalemler[3];
  EXPECT_EQ(std::tie(sac.ad, sac.etkin_miktar, sac.birim), std::tuple("Sac 6 mm - S355J2", 6, "M2"));
  EXPECT_NEAR(sac.toplam_kg().value(), 282.6, 1e-9);

  EXPECT_THROW(oku(ana, profil::profil_bul("dorvika")), InvalidValue);
}

TEST_F(Basliksiz, DrawingsWithAnotherTitleBlockAreRefused) {
  SKIP_WITHOUT_SAMPLES();
  for (const fs::path& cizim : sample_files("shredder", ".pdf"))
    EXPECT_THROW(oku(cizim), profil::TaninmayanFormat) << cizim;
}

}  // namespace
}  // namespace morvel::oku
