// Bend lines from drawings of a known part, and their disk cache.
#include "geometry/bendpdf/bendpdf.h"

#include <functional>

#include <fmt/core.h>

#include "base/build.h"
#include "base/digest.h"
#include "base/os/files.h"
#include "base/text.h"
#include "geometry/bendpdf/parcalar.h"
#include "geometry/bendpdf/yerlesim.h"
#include "support/common/expect.h"
#include "support/dxf/drawings.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::bendpdf {
namespace {

using test::PdfBuilder;
using test::Pen;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

// 200 × 100 and like none of its mirror images. It is 100 high from x = 50 to 140.
const Points2 KONTUR = {{0, 0},    {170, 0},   {170, 22}, {200, 22}, {200, 58}, {165, 58}, {165, 83},
                        {140, 83}, {140, 100}, {50, 100}, {50, 68},  {23, 68},  {23, 37},  {0, 37}};
const Pen INCE{.width = 0.25};

/// The stored results, each an entry of the disk cache.
std::vector<fs::path> kayitlar(const fs::path& veri) { return os::list_dir(veri / "onbellek" / "bukum"); }

/// Puts `govde` in place of what an entry holds, as a sound entry for the same key: with the key's digest that the
/// entry names, and the check sum of the new bytes.
void yerine_koy(const fs::path& kayit, std::string_view govde) {
  const std::string eski = os::read_file(kayit);
  const std::string anahtar = eski.substr(0, eski.find('\n')).substr(eski.rfind(' ', eski.find('\n')) + 1);
  os::write_file(kayit, fmt::format("{:08x} {} {}\n{}", digest::crc32(govde), govde.size(), anahtar, govde));
}

/// A page with the part drawn at 1:2, each edge a stroke of its own.
class Cizim {
 public:
  /// `yon` turns or mirrors the part about its centre, with y upward. `sayfa_olcegi` goes into the page matrix.
  explicit Cizim(std::function<Vec2(Vec2)> yon = std::identity(), double sayfa_olcegi = 1,
                 const Points2& kontur = KONTUR)
      : yon_(std::move(yon)), sayfa_olcegi_(sayfa_olcegi) {
    pdf.scale(sayfa_olcegi);
    for (std::size_t i = 0; i < kontur.size(); ++i) cizgi(kontur[i], kontur[(i + 1) % kontur.size()], {});
  }

  /// In the part's millimetres.
  Cizim& cizgi(Vec2 bas, Vec2 son, Pen kalem = INCE) {
    kalem.width /= sayfa_olcegi_;
    pdf.line(sayfada(bas), sayfada(son), kalem);
    return *this;
  }
  Cizim& bukum(double x, const Pen& kalem = INCE) { return cizgi({x, 0}, {x, 100}, kalem); }

  PdfBuilder pdf;

 private:
  Vec2 sayfada(Vec2 mm) const {
    const Vec2 kol = yon_(mm - Vec2{100, 50}) * (PT_MM / 2);
    return Vec2{400 + kol.x, 300 - kol.y} / sayfa_olcegi_;
  }

  std::function<Vec2(Vec2)> yon_;
  double sayfa_olcegi_;
};

/// Matches the line across the part at `x`.
auto Bukum(double x) { return Pointwise(DoubleNear(0.1), std::array{x, 0.0, x, 100.0}); }

class Bendpdf : public test::DxfFiles {
 protected:
  PdfBukumSonucu ara(const Cizim& cizim, int beklenen = 0) {
    return pdf_bukum_cizgileri(cizim.pdf.save(dir / fmt::format("{}.pdf", ++sayi_)), dxf, {.beklenen = beklenen});
  }

  const fs::path dxf = save(test::outline(KONTUR));

 private:
  int sayi_ = 0;
};

TEST_F(Bendpdf, FindsTheBendHoweverTheViewIsPlaced) {
  const struct {
    const char* ad;
    Vec2 x_ekseni, y_ekseni;
  } yonler[] = {{"0", {1, 0}, {0, 1}},  {"0y", {1, 0}, {0, -1}},  {"0x", {-1, 0}, {0, 1}},  {"0xy", {-1, 0}, {0, -1}},
                {"90", {0, 1}, {1, 0}}, {"90y", {0, -1}, {1, 0}}, {"90x", {0, 1}, {-1, 0}}, {"90xy", {0, -1}, {-1, 0}}};
  for (const auto& yon : yonler) {
    for (const auto& [egim, sayfa_olcegi] : {std::pair{0.0, 1.0}, {10.0, 1.0}, {0.0, 0.12}}) {
      SCOPED_TRACE(fmt::format("{}, {}°, page matrix {}", yon.ad, egim, sayfa_olcegi));
      const auto cevir = [&, aci = num::radians(-egim)](Vec2 p) {
        return (yon.x_ekseni * p.x + yon.y_ekseni * p.y).rotated(aci);
      };
      const PdfBukumSonucu sonuc = ara(Cizim(cevir, sayfa_olcegi).bukum(60));
      ASSERT_THAT(sonuc.cizgiler, ElementsAre(Bukum(60)));
      EXPECT_EQ(sonuc.hizalama, (Hizalama{0.5, yon.ad, 0}));
      EXPECT_TRUE(sonuc.gorunus->guvenilir && !sonuc.gorunus->kenardan);
      EXPECT_EQ(sonuc.gorunus->donme_derece.value_or(0), egim);
    }
  }
}

TEST_F(Bendpdf, AViewThatRunsIntoItsNeighbourIsFoundByAnEdge) {
  const auto egik = [](Vec2 p) { return p.rotated(num::radians(-30)); };
  const PdfBukumSonucu sonuc = ara(Cizim(egik).bukum(60).cizgi({200, 40}, {260, 10}, {}));
  ASSERT_THAT(sonuc.cizgiler, ElementsAre(Bukum(60)));
  EXPECT_TRUE(sonuc.gorunus->kenardan);
  EXPECT_EQ(sonuc.gorunus->donme_derece, 30);
}

TEST_F(Bendpdf, KnowsTheWaysInWhichABendIsDrawn) {
  Cizim kalin_kesikli;
  for (double y = 0; y < 100; y += 18) kalin_kesikli.cizgi({90, y}, {90, y + 10}, {.width = 0.95});
  const struct {
    const char* ad;
    Cizim cizim;
    bool guvenilir;
  } ornekler[] = {{"two borders", Cizim().bukum(87).bukum(93), true},
                  {"thick dashes", kalin_kesikli, true},
                  {"blue", Cizim().bukum(90, {0.25, {0, 0, 1}}), true},
                  {"red", Cizim().bukum(90, {2, {1, 0, 0}}), false}};
  for (const auto& [ad, cizim, guvenilir] : ornekler) {
    const PdfBukumSonucu sonuc = ara(cizim);
    ASSERT_THAT(sonuc.cizgiler, ElementsAre(Bukum(90))) << ad;
    EXPECT_EQ(sonuc.gorunus->guvenilir, guvenilir) << ad;
  }
  // A line that overshoots a step of the outline is cut back to it.
  EXPECT_THAT(ara(Cizim().bukum(35)).cizgiler,
              ElementsAre(Pointwise(DoubleNear(0.1), std::array{35.0, 0.0, 35.0, 68.0})));
}

TEST_F(Bendpdf, TheExpectedNumberLimitsAndFillsUpTheChoice) {
  Cizim cizim;
  cizim.cizgi({155, 0}, {155, 83}).bukum(60).bukum(120, {0.25, {1, 0, 0}}).cizgi({90, 0}, {90, 70});
  const struct {
    int beklenen;
    const char* konumlar;
    bool guvenilir;
  } ornekler[] = {
      {0, "60 155", true}, {1, "60", false}, {2, "60 155", true}, {3, "60 155 90", false}, {9, "60 155 90 120", false}};
  for (const auto& [beklenen, konumlar, guvenilir] : ornekler) {
    const PdfBukumSonucu sonuc = ara(cizim, beklenen);
    EXPECT_EQ(text::join(sonuc.cizgiler, " ", [](const auto& cizgi) { return num::fixed(cizgi[0], 0); }), konumlar);
    EXPECT_EQ(sonuc.gorunus.value().guvenilir, guvenilir) << beklenen;
  }
}

TEST_F(Bendpdf, SaysHowFarItCame) {
  EXPECT_EQ(ara(Cizim()).not_, "Görünüş bulundu ama ince büküm çizgisi yok");

  const Points2 baklava = {{100, 0}, {150, 25}, {200, 50}, {150, 75}, {100, 100}, {50, 75}, {0, 50}, {50, 25}};
  const fs::path baska = Cizim(std::identity(), 1, baklava).bukum(100).pdf.save(dir / "baska.pdf");
  EXPECT_THAT(pdf_bukum_cizgileri_ebat(baska, 200, 100).not_,
              testing::HasSubstr("hizalaması güvenilir değil (hata 71 pt)"));
  EXPECT_EQ(pdf_bukum_cizgileri_ebat(baska, 0, 3).not_, "Açınım görünüşü PDF'te eşleştirilemedi");
  EXPECT_EQ(pdf_bukum_cizgileri(baska, write("bos.dxf", "")).not_, "CON.dxf okunamadı");
  EXPECT_THROW(pdf_bukum_cizgileri(dir / "yok.pdf", dxf), Error);
}

TEST_F(Bendpdf, ASizeStandsInForTheOutline) {
  // Laid across the view, this rectangle would have three of its five points on stroke ends too.
  const fs::path pdf = Cizim(std::identity(), 1, Box2{{0, 0}, {200, 100}}.corners()).bukum(100).pdf.save(dir / "a.pdf");
  EXPECT_THAT(pdf_bukum_cizgileri_ebat(pdf, 200, 100).cizgiler, ElementsAre(Bukum(100)));
}

TEST_F(Bendpdf, AStoredResultServesUntilItIsDamagedOrAFileChanges) {
  const auto egik = [](Vec2 p) { return p.rotated(0.5); };
  const fs::path pdf = Cizim(egik).bukum(60).cizgi({200, 40}, {260, 10}, {}).pdf.save(dir / "a.pdf");
  const PdfBukumSonucu ilk = pdf_bukum_cizgileri(pdf, dxf);
  EXPECT_EQ(pdf_bukum_cizgileri(pdf, dxf), ilk);

  const fs::path kayit = kayitlar(data_dir.path()).at(0);
  const std::string saglam = os::read_file(kayit);
  // One digit changed moves a bend line 5 mm, in a record that reads as sound: the check sum refuses it. So it does a
  // record that is itself damaged, in an entry sound around it.
  const std::string degisik = text::replace(saglam, "60.0", "65.0", 1);
  ASSERT_NE(degisik, saglam);
  os::write_file(kayit, degisik);
  EXPECT_EQ(pdf_bukum_cizgileri(pdf, dxf), ilk);
  for (const char* bozuk :
       {"{", "[]", R"({"cizgiler": [[1, 2]], "not": ""})", R"({"cizgiler": [[1, 2, 3, 4]], "not": ""})"}) {
    yerine_koy(kayit, bozuk);
    EXPECT_EQ(pdf_bukum_cizgileri(pdf, dxf), ilk) << bozuk;
  }
  yerine_koy(kayit, R"({"cizgiler": [], "not": "eski"})");
  EXPECT_EQ(pdf_bukum_cizgileri(pdf, dxf).not_, "eski");
  // Another version of the drawing, of the same size and with its time put back, as `cp -p` leaves it.
  test::rewrite_keeping_time(pdf, text::replace(os::read_file(pdf), "%PDF-1.4", "%PDF-1.5"));
  EXPECT_EQ(pdf_bukum_cizgileri(pdf, dxf), ilk);
}

TEST_F(Bendpdf, AResultThatAnotherBuildStoredIsSearchedAgain) {
  // A data directory outlives updates and is shared by machines that may run other builds, whose search differs.
  const fs::path pdf = Cizim(std::identity()).bukum(60).pdf.save(dir / "a.pdf");
  PdfBukumSonucu ilk;
  {
    const OtherBuild eski("eski");
    ilk = pdf_bukum_cizgileri(pdf, dxf);
    for (const fs::path& kayit : kayitlar(data_dir.path())) yerine_koy(kayit, R"({"cizgiler": [], "not": "eski"})");
    ASSERT_EQ(pdf_bukum_cizgileri(pdf, dxf).not_, "eski");
  }
  EXPECT_EQ(pdf_bukum_cizgileri(pdf, dxf), ilk);
}

TEST_F(Bendpdf, AResultThatAnotherPopplerReadIsSearchedAgain) {
  // The search reads the drawing through Poppler, which a system update may replace under the same build.
  const fs::path pdf = Cizim(std::identity()).bukum(60).pdf.save(dir / "a.pdf");
  PdfBukumSonucu ilk;
  {
    const pdf::OtherPoppler eski("0.1.0 eski");
    ilk = pdf_bukum_cizgileri(pdf, dxf);
    for (const fs::path& kayit : kayitlar(data_dir.path())) yerine_koy(kayit, R"({"cizgiler": [], "not": "eski"})");
    ASSERT_EQ(pdf_bukum_cizgileri(pdf, dxf).not_, "eski");
  }
  EXPECT_EQ(pdf_bukum_cizgileri(pdf, dxf), ilk);
}

}  // namespace
}  // namespace morvel::bendpdf
