// A supplier sees only his own lines, and on a request for quotation none of our prices.
#include "documents/workorder/siparis_formu.h"

#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::workorder {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The clock is fixed because the form's number contains the day, 20250310. The lines cover the
// cases that the tests tell apart: no supplier, Acar with a price, Acar without one, and acar in
// lower case, which counts as another supplier.
class SiparisFormu : public testing::Test {
 protected:
  const test::FixedClock clock;
  const KokBilgisi kok{.objekt_id = "A100"};
  const std::vector<satinalma::SatinalmaSatiri> satirlar{
      {.objekt_id = "S0", .ad = "Sahipsiz", .toplam_adet = 1},
      {.objekt_id = "S1",
       .ad = "Rulman",
       .norm = "DIN 625",
       .kaplama = "Zn",
       .toplam_adet = 2,
       .birim = "PC",
       .birim_fiyat = 617.25,
       .tutar = 1234.5,
       .tedarikci = "Acar",
       .teslim_gun = 14},
      {.objekt_id = "S2", .ad = "Başkasının", .tutar = 99, .tedarikci = "acar"},
      {.objekt_id = "S3", .ad = "Conta", .toplam_adet = 2.5, .birim = "M", .tedarikci = "Acar"}};
};

TEST_F(SiparisFormu, AnOrderHasPricesAndATotal) {
  // The table body is matched whole, from its first row to its closing tag, so a foreign line
  // would break the match. Lines are numbered within the form, S1 as 1 and S3 as 2, whatever their
  // place in the list. A line without a price has blank cells and not zeros. The total is 1,234.50
  // and leaves out the 99 of acar.
  const std::string form = siparis_formu_html(satirlar, "Acar", {.ad = "Usta", .adres = "Bursa"}, kok, "EUR");
  for (const char* parca : {
           "<title>SATINALMA SİPARİŞİ PO-A100-20250310</title>",
           "<b>Teslim adresi</b>Bursa<",
           "<tbody><tr><td>1</td><td>S1</td><td>Rulman<br><span class='k'>DIN 625 · Zn</span></td><td "
           "class='sayi'>2</td>"
           "<td>PC</td><td class='sayi'>617.25</td><td class='sayi'>1,234.50</td><td>14 gün</td></tr>"
           "<tr><td>2</td><td>S3</td><td>Conta<br><span class='k'></span></td><td class='sayi'>2.5</td><td>M</td>"
           "<td class='sayi'></td><td class='sayi'></td><td></td></tr></tbody>",
           "Toplam (EUR)</td><td class=\"sayi\">1,234.50<",
           "<div>Usta — yetkili</div><div>Acar — onay</div>",
       })
    EXPECT_THAT(form, HasSubstr(parca));
}

TEST_F(SiparisFormu, ARequestShowsNoPrice) {
  // The supplier and lines are those of the order above, so its amounts and its currency would
  // show if the request let them through. The number starts with RFQ in place of PO.
  EXPECT_THAT(siparis_formu_html(satirlar, "Acar", {}, kok, "EUR", form_turu_oku("rfq")),
              AllOf(HasSubstr("RFQ-A100-20250310"), HasSubstr("Rulman"), Not(HasSubstr("617")), Not(HasSubstr("1,234")),
                    Not(HasSubstr("EUR"))));
}

TEST_F(SiparisFormu, NoSupplierMeansTheUnassignedLines) {
  // An empty supplier selects the lines that have none, and not all lines. A missing address
  // becomes a dash, and the signature falls back to a general word for the supplier.
  EXPECT_THAT(siparis_formu_html(satirlar, "", {}, kok, "EUR"),
              AllOf(HasSubstr("Sahipsiz"), Not(HasSubstr("Rulman")), HasSubstr("(tedarikçi atanmamış kalemler)"),
                    HasSubstr("<b>Teslim adresi</b>—<"), HasSubstr("<div> — yetkili</div><div>Tedarikçi — onay")));
}

TEST_F(SiparisFormu, EscapesEveryInput) {
  const std::string k = "<script>&\"'";
  // The line's supplier has to equal the one asked for, or the line would be left out and its
  // fields never printed.
  const satinalma::SatinalmaSatiri satir{.objekt_id = k, .ad = k, .norm = k, .kaplama = k, .birim = k, .tedarikci = k};
  // Two opposite mistakes are looked for: markup that reaches the page as it came, and text
  // escaped twice, which would turn &lt; into &amp;lt;.
  EXPECT_THAT(siparis_formu_html({&satir, 1}, k, {k, k, k, k}, {k, k, k}, k, FormTuru::siparis, k, k),
              AllOf(Not(HasSubstr("<script")), Not(HasSubstr("&amp;lt;"))));
}

}  // namespace
}  // namespace morvel::workorder
