// The cutting document's texts, tags and file names.
#include "cutting/cutdoc/cutdoc.h"

#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "cutting/cutdoc/dosyalar.h"
#include "support/common/expect.h"

namespace morvel::cutdoc {
namespace {

TEST(Cutdoc, FoldsTextsToOneLineOfAscii) {
  const std::pair<const char*, const char*> ornekler[] = {{"Çelik Ø20 – 3×4", "Celik D20 - 3x4"},
                                                          {"İŞĞÜÖÇ ışğüöç", "ISGUOC isguoc"},
                                                          {"90°", "90"},
                                                          {"R2 ± 0,1 ≤ 5 → “OK”", "R2 +/- 0,1 <= 5 -> \"OK\""},
                                                          {" a ·\t\n5€ ", "a 5?"},
                                                          {"", ""}};
  for (const auto& [metin, beklenen] : ornekler) EXPECT_EQ(ascii(metin), beklenen);
}

TEST(Cutdoc, ANameDrawsAsItIsWrittenAndNoCodeOfItIsObeyed) {
  dxffile::Document doc = yeni_doc();
  yazi(doc, "Kulak R^2 %%c20 delik %", 5, {0, 0});
  const dxffile::Document okunan = dxffile::parse(dxffile::serialize(doc));
  // "%%%" draws one "%", and "^ " a caret: the label reads as the list wrote it, "%%c20" and all. A lone "%" is no
  // code, and stays.
  EXPECT_EQ(okunan.entities.at(0).as<dxffile::Text>()->content, "Kulak R^ 2 %%%%%%c20 delik %");
  EXPECT_EQ(dxf_metni("MS-100_A"), "MS-100_A");
}

TEST(Cutdoc, TagsAreAsciiJson) {
  EXPECT_EQ(KesimEtiketi::parca(grup_metni(1.5, "Yapı çeliği"), 1, 0, "12\"5").metin(),
            R"({"t": "P", "g": "1.5 Yap\u0131 \u00e7eli\u011fi", "l": 1, "i": 0, "o": "12\"5"})");
  EXPECT_EQ(KesimEtiketi::levha(grup_metni(3, "S235JR"), 2, 1500, 3000).metin(),
            R"({"t": "L", "g": "3 S235JR", "l": 2, "en": 1500.0, "boy": 3000.0})");
}

TEST(Cutdoc, TextsTagsAndLayersSurviveTheFile) {
  dxffile::Document doc = yeni_doc();
  const std::string grup = grup_metni(3, "Yapı çeliği");
  damgala(yazi(doc, "Şase", 10, {5, 6}, {Hiza::kAltOrta, katman::BUKUM, 90}, KesimEtiketi::parca(grup, 1, 0, "eski")),
          KesimEtiketi::parca(grup, 1, 1, "yeni"));
  yazi(doc, "başlık", 20, {0, 0});
  doc.add(dxffile::Point{}).set_xdata(UYGULAMA, {{1000, "{"}});

  const dxffile::Document okunan = dxffile::parse(dxffile::serialize(doc));
  const auto& metin = *okunan.entities.at(0).as<dxffile::Text>();
  EXPECT_EQ(metin.content, "Sase");
  EXPECT_EQ(metin.position, (Vec2{5, 6}));
  EXPECT_EQ(std::tuple(metin.halign, metin.valign, metin.rotation),
            std::tuple(dxffile::HAlign::center, dxffile::VAlign::bottom, 90));
  EXPECT_EQ(etiket_oku(okunan.entities[0]), (Json{{"t", "P"}, {"g", grup}, {"l", 1}, {"i", 1}, {"o", "yeni"}}));
  EXPECT_TRUE(okunan.entities.at(1).xdata.empty());
  EXPECT_TRUE(etiket_oku(okunan.entities.at(2)).is_null());
  EXPECT_THAT(okunan.layers, testing::Contains(testing::FieldsAre("BUKUM", 6, "DASHDOT", testing::_)));
}

// A file whose drawing was let go once it was saved, and which its findings are then drawn into, is saved as the whole
// drawing would be, its opening view on all of it: where they lie beyond what it drew, within it, and where none are.
TEST(Cutdoc, AFileDrawnIntoAfterItWasLetGoIsSavedAsTheWholeDrawing) {
  const os::TempDir klasor;
  for (const std::vector<Vec2>& bulgular : {std::vector<Vec2>{{-500, -900}, {4000, 20}}, {{10, 10}}, {}}) {
    dxffile::Document butun = yeni_doc();
    butun.add(dxffile::Line{{0, 0}, {3000, 1500}}, katman::PARCA);
    yazi(butun, "Levha 1", 20, {0, 1520}, {.layer = katman::BASLIK}, KesimEtiketi::levha("3 S235JR", 1, 3000, 1500));
    dxffile::Document cizilen = butun;
    KaydedilenDosya kaydedilen = kaydet_ve_birak(cizilen, klasor.path(), "a.dxf");
    for (const Vec2 konum : bulgular) {
      yazi(butun, "HATA", 30, konum, {.layer = katman::KONTROL});
      yazi(kaydedilen.cizim.document, "HATA", 30, konum, {.layer = katman::KONTROL});
    }
    EXPECT_EQ(yeniden_kaydet(kaydedilen), klasor / "a.dxf");
    EXPECT_EQ(os::read_file(klasor / "a.dxf"), os::read_file(kaydet(butun, klasor.path(), "b.dxf"))) << bulgular.size();
  }
}

TEST(Cutdoc, FileNamesStayInTheirFolder) {
  EXPECT_EQ(kesim_dosyasi("4711", 3, "S355J2+N"), "4711_Kesim_3mm_S355J2+N.dxf");
  EXPECT_EQ(kesim_dosyasi("../C:\\Şase", 2.5, "Yapı çeliği"), "__C_Şase_Kesim_2.5mm_Yapi_celigi.dxf");
  // A stick for the laser is FAT or exFAT, which holds no control character; a leading dot hides the file.
  EXPECT_EQ(kesim_dosyasi("MS\t100\n2", 10, "Yapı çeliği"), "MS_100_2_Kesim_10mm_Yapi_celigi.dxf");
  EXPECT_EQ(kesim_dosyasi("..", 10, "S355J2"), "__Kesim_10mm_S355J2.dxf");
  EXPECT_EQ(dosya_koku(".MS-100. "), "_MS-100_");
  EXPECT_EQ(dosya_kalitesi(" "), "kalite");
}

}  // namespace
}  // namespace morvel::cutdoc
