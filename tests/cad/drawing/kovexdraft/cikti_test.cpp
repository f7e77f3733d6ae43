// Sheets as PDF and DXF files.
#include "formats/dxffile/dxffile.h"
#include "formats/pdf/pdf.h"
#include "ornekler.h"
#include "support/common/fixtures.h"

namespace morvel::kovexdraft {
namespace {

using namespace testing;
using Cikti = test::FreshData;

TEST_F(Cikti, AnEmptySheetIsAMinimalPdf) {
  const PaftaSozlugu bos = Pafta(Kagit::a4).sozluk();
  const std::string pdf = pdf_baytlari({&bos, 1}, std::nullopt);
  // The exact size and the offsets pin the file byte by byte, since a PDF's cross-reference table
  // points to byte positions. Here the table itself starts at byte 531. A4 lies on its side: 297 ×
  // 72 / 25.4 = 841.89 points.
  EXPECT_EQ(pdf.size(), 714u);
  EXPECT_THAT(pdf, AllOf(HasSubstr("[0 0 841.89 595.28]"), HasSubstr("0000000253 00000 n \n0000000309 00000 n \n"),
                         EndsWith("startxref\n531\n%%EOF\n")));
}

TEST_F(Cikti, PdfStrokesGoPenByPenAndHelveticaGetsEscapedTurkish) {
  Pafta pafta(Kagit::a4);
  pafta.cizgi(Sinif::gizli, {{0, 0}, {10, 0}});
  // A line with a single point leaves no stroke in the output.
  pafta.cizgi(Sinif::olcu, {{1, 1}});
  pafta.daire(Sinif::gorunen, {0, 0}, 5);
  pafta.yazi({10, 20}, "AB", 3.5, Hiza::orta);
  pafta.yazi({10, 20}, "Ş(—)\\", 2.5, Hiza::sag, 90);
  // Lengths go from mm to points, so 10 becomes 28.346. The circle was added last but comes first,
  // because strokes are grouped by pen. The dash sign becomes a hyphen, Ş the single byte DE, and
  // brackets and the backslash are escaped.
  EXPECT_THAT(pdf_baytlari({&pafta.sozluk(), 1}, std::nullopt),
              HasSubstr("1 J 1 j\n1.417 w [] 0 d\n"
                        "14.173 0 m 14.173 7.828 7.828 14.173 0 14.173 c -7.828 14.173 -14.173 7.828 -14.173 0 c "
                        "-14.173 -7.828 -7.828 -14.173 0 -14.173 c 7.828 -14.173 14.173 -7.828 14.173 0 c S\n"
                        "0.709 w [5.669 3.402] 0 d\n0 0 m 28.346 0 l S\n"
                        "BT /F1 13.691 Tf 1.00000 0.00000 -0.00000 1.00000 23.187 56.693 Tm (AB) Tj ET\n"
                        "BT /F1 9.78 Tf 0.00000 1.00000 -1.00000 0.00000 28.346 38.268 Tm (\xDE\\(-\\)\\\\) Tj ET\n"));
}

TEST_F(Cikti, APdfEmbedsItsFontAndCanBeSearched) {
  const PaftaSozlugu sayfalar[] = {sayfa(delikli_blok(), {{"ad", "Şasi 漢"}}),
                                   liste_sayfasi(json::empty_object(), {.kaynaklar = {{.a = 4}}}).value()};
  // The folder "yeni" has not been made beforehand, so pdf_yaz has to create it.
  const fs::path yol = dir / "yeni" / "resim.pdf";
  pdf_yaz(sayfalar, yol);
  const std::string pdf = os::read_file(yol);
  // The size limit fails if much more font data than the sheets need is embedded.
  EXPECT_THAT(pdf, AllOf(HasSubstr("/FontFile2"), HasSubstr("/CapHeight 729 "), SizeIs(Lt(50'000))));

  // A character the font cannot show comes out as a question mark. The text of both sheets can be
  // found.
  EXPECT_THAT(pdf::page_text(yol, {.last_page = 2}),
              AllOf(HasSubstr("AĞIRLIK"), HasSubstr("Şasi ?"), HasSubstr("KAYNAK ÖZETİ")));
}

TEST_F(Cikti, DxfSheetsStandSideBySideOnTheirLayers) {
  Pafta ilk(Kagit::a3);
  ilk.cizgi(Sinif::kesit, {{0, 0}, {10, 0}});
  ilk.cizgi(Sinif::ince, {{1, 1}});
  Pafta ikinci(Kagit::a4);
  ikinci.cerceve_ciz();
  ikinci.daire(Sinif::balon, {10, 20}, 3.5);
  ikinci.yazi({10, 20}, "Ağız\n0\nEOF", 2, Hiza::sag, 90);
  const fs::path yol = dir / "yeni" / "resim.dxf";
  // Five items were drawn, and five is returned, although the one-point line gives no entity when
  // the file is read back.
  EXPECT_EQ(dxf_yaz(std::vector{ilk.sozluk(), ikinci.sozluk()}, yol), 5u);

  using namespace dxffile;
  const Document belge = read(yol);
  const auto katmanda = [](const char* tur, const char* katman) {
    return AllOf(Field(&Entity::type, tur), Field(&Entity::layer, katman));
  };
  ASSERT_THAT(belge.entities, ElementsAre(katmanda("LINE", "KESIT"), katmanda("LWPOLYLINE", "CERCEVE"),
                                          katmanda("CIRCLE", "BALON"), katmanda("TEXT", "YAZI")));
  // The second sheet starts 470 to the right, the 420 mm width of the A3 sheet plus 50, so x = 10
  // becomes 480.
  EXPECT_EQ(belge.entities[2].as<Circle>()->center, (Vec2{480, 20}));
  // DXF is read line by line, so a line break within a text could pass for the end of the file.
  // The breaks become spaces.
  EXPECT_THAT(*belge.entities[3].as<Text>(),
              FieldsAre("Ağız 0 EOF", Vec2{480, 20}, 2, HAlign::right, VAlign::baseline, 90, 1));
  // The layer is defined even though neither sheet draws on it.
  EXPECT_THAT(belge.layers, Contains(FieldsAre("GIZLI", 1, "DASHED", Optional(25))));
  // The value 4 stands for millimetres in DXF.
  EXPECT_EQ(belge.header_integer("$INSUNITS"), 4);
}

}  // namespace
}  // namespace morvel::kovexdraft
