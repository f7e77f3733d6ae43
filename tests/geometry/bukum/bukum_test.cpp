/*
 * Checks how bends are found from a part's DXF and PDF and merged into one BukumBilgisi. The early
 * tests take the sources one at a time: text notes, the bend layer with its extended data, dashed
 * or axis lines that cross the part, and the stretching of a line to the outline. The later ones
 * check the merging, through bukum_tespit on written files and through kaynaklara_sor with a
 * callback that supplies the drawing's lines. Then files are rewritten under an unchanged time to
 * check that they are read again, and sample drawings are run where they are present.
 */
#include "geometry/bukum/bukum.h"

#include <functional>

#include "base/geometry.h"
#include "base/os/files.h"
#include "base/text.h"
#include "geometry/bukum/notlar.h"
#include "geometry/bukum/tespit.h"
#include "geometry/cutgeom/parca.h"
#include "geometry/partsvg/kontur.h"
#include "model/bukumkayit/kontur_cizimi.h"
#include "support/common/expect.h"
#include "support/common/samples.h"
#include "support/dxf/drawings.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::bukum {
namespace {

using dxffile::Line;
using test::IsNear;
using testing::ElementsAre;
using Bukum = test::DxfFiles;

TEST(Notlar, AreReadInTheirThreeFormsAndCountOnce) {
  // Notes come out form by form, not in the order of the text: direction first, then radius first,
  // then the labelled angle, which has radius 0 and no direction. Text used by one form is not
  // read again, so in "R1 90° UP 60° R2" the UP belongs to the 60° note and no 90° note is left.
  // The radius-first form needs the degree sign; "nach  unten 90 R 3" does without it.
  const std::pair<const char*, std::vector<BukumNotu>> cases[] = {
      {"R10.00 90.00° DOWN", {{10, 90, "DOWN"}}},
      {"r1,5 135° oben, R2 9° aşağı, R2 9° yukari", {{1.5, 135, "UP"}, {2, 9, "DOWN"}, {2, 9, "UP"}}},
      {"Winkel / Angle = 30° R1 45° UP; nach  unten 90 R 3", {{3, 90, "DOWN"}, {1, 45, "UP"}, {0, 30, ""}}},
      {"R1 90° UP 60° R2", {{2, 60, "UP"}}},
      {"R2 90 UP; R2 90° UPPER", {}},
      // English drawings write the direction out.
      {"UPWARDS 111° R 73; R2 90° downward", {{73, 111, "UP"}, {2, 90, "DOWN"}}}};
  for (const auto& [metin, notlar] : cases) EXPECT_EQ(notlari_bul(metin).notlar, notlar) << metin;
  for (const char* metin : {"bending", "AÇINIM", "Flat  Pattern"}) EXPECT_TRUE(notlari_bul(metin).kelime) << metin;
  // "bending" counts and "rebend" does not, so the keyword has to begin a word.
  EXPECT_FALSE(notlari_bul("rebend").kelime);
}

TEST_F(Bukum, NotesComeFromTheFirstTwoPagesWithOrWithoutPdftotext) {
  test::PdfBuilder cizim;
  // A new builder already has a page open, so these notes stand on pages two and three, and the
  // one on page three must not be read.
  cizim.new_page().text({50, 50}, "R2 90° UP").new_page().text({50, 50}, "R3 45° UP");
  EXPECT_THAT(pdf_bukum(cizim.save(dir / "a.pdf")).notlar, ElementsAre(BukumNotu{2, 90, "UP"}));
  // With an empty PATH pdftotext cannot be found, and the same note must still come out.
  const test::ScopedEnv aracsiz("PATH", "");
  EXPECT_THAT(pdf_bukum(cizim.save(dir / "b.pdf")).notlar, ElementsAre(BukumNotu{2, 90, "UP"}));
  // A file that is no PDF gives no notes and does not throw, even when its bytes spell one.
  EXPECT_TRUE(pdf_bukum(write("c.pdf", "R2 90° UP")).notlar.empty());
}

TEST_F(Bukum, BendDataIsReadAsFarAsItIsSound) {
  // In the second row the later string replaces the earlier one whole: the UP beside 45 does not
  // survive. A field with two equals signs discards everything, even the sound string after it. A
  // radius that cannot be read, such as "1,5", takes the angle with it, whereas an unreadable ba
  // takes the direction and leaves the angle.
  const std::pair<std::vector<dxffile::Tag>, BukumCizgisi> cases[] = {
      {{{1000, "aci=90;r=2;yon=UP;ba=3.5;"}}, {.aci = 90, .yaricap = 2, .yon = "UP", .ba = 3.5}},
      {{{1000, "aci=45;yon=UP"}, {1000, "aci=90;r=0"}}, {.aci = 90}},
      {{{1000, "aci=90;x=1=2"}, {1000, "aci=45"}}, {}},
      {{{1000, "aci=90;r=1,5"}}, {}},
      {{{1000, "aci=90;yon=UP;ba=x"}}, {.aci = 90}}};
  // The pair is copied out of the const table, so that y2 can be filled in below.
  for (auto [veri, beklenen] : cases) {
    auto cizim = test::plate(100, 50);
    cizim.add(Line{{0, 0}, {0, 5}}, "BUKUM").set_xdata("QVT", veri);
    // dxf_bukum gives the line as drawn, 5 mm long on a plate 50 mm high; it does not stretch it
    // to the outline.
    beklenen.y2 = 5;
    EXPECT_THAT(dxf_bukum(save(cizim)).cizgiler, ElementsAre(beklenen)) << veri[0].value;
  }
}

TEST_F(Bukum, AConstructionLineMustCrossThePart) {
  struct Case {
    Line cizgi;
    const char* katman;
    const char* tip;
    bool bukum;
    double boy = 50;
  };
  const Case cases[] = {{{{10, 0}, {10, 50}}, "0", "dashed", true},
                        {{{10, 0}, {10, 50}}, "0", "DASHED2", false},
                        {{{0, 0.3}, {100, 0.3}}, "0", "DASHED", false},
                        {{{10, 25}, {90, 25}}, "AXIS", "", true},
                        {{{10, 25}, {89.9, 25}}, "AXIS", "", false},
                        {{{50, 0}, {50, 18}}, "AXIS", "", false, 18},
                        // A title block's frame runs beside the part; a centre line may run past its edges.
                        {{{-20, -10}, {120, -10}}, "TITLE", "", false},
                        {{{10, -30}, {10, 80}}, "AXIS", "", true}};
  for (const auto& [cizgi, katman, tip, bukum, boy] : cases) {
    auto cizim = test::plate(100, boy);
    // The circle encloses the plate and must not be taken for the part's outline, or the lines
    // would be measured against 1800 mm.
    cizim.add(dxffile::Circle{{0, 0}, 900}, "FRAME");
    cizim.add(cizgi, katman).linetype = tip;
    const auto dosya = save(cizim);
    EXPECT_EQ(bukum_tespit(dosya, {}).ozet(), bukum ? "1 büküm · olası (geometriden)" : "") << cizgi.end.x << tip;
    // Asked for "YOK", which occurs nowhere in the drawing, dxf_bukum has no box to give.
    EXPECT_FALSE(dxf_bukum(dosya, "YOK").kutu);
  }
}

TEST_F(Bukum, LinesOverThePartReachItsOutlineAcrossHoles) {
  auto cizim = test::plate(100, 50);
  cizim.add(dxffile::Circle{{30, 25}, 8});
  const auto dosya = save(cizim);
  // At x = 30 the hole covers y 17 to 33, so the first line lies wholly inside it and still grows
  // to 0 and 50. The second is cut back and keeps its downward direction. Of the last two, the
  // line with 5 of its 10 mm over the plate is stretched, and the one with 2 of 10 is left as it
  // is.
  const std::array<double, 4> cases[] = {{20, 30, 0, 50}, {70, -20, 50, 0}, {45, 55, 0, 50}, {48, 58, 48, 58}};
  for (const auto& [y1, y2, yeni_y1, yeni_y2] : cases) {
    std::vector<BukumCizgisi> cizgiler{{30, y1, 30, y2}};
    cizgileri_uzat(cizgiler, dosya);
    EXPECT_THAT(cizgiler[0].bas(), IsNear(Vec2{30, yeni_y1}, 1e-9));
    EXPECT_THAT(cizgiler[0].son(), IsNear(Vec2{30, yeni_y2}, 1e-9));
  }
}

TEST_F(Bukum, NotesLendTheirValuesAndAChangedDrawingIsReadAgain) {
  auto cizim = test::plate(100, 50);
  cizim.add(Line{{30, 10}, {30, 40}}, "BEND").set_xdata("QVT", {{1000, "aci=45;r=1;ba=2"}});
  const auto dxf = save(cizim);
  // a.pdf does not exist yet, so the drawing's own layer is the one source. The next call finds a
  // file at that path and must not repeat this answer.
  EXPECT_THAT(bukum_tespit(dxf, dir / "a.pdf").kaynaklar, ElementsAre("dxf-katman"));

  const auto bilgi = bukum_tespit(dxf, test::PdfBuilder().text({50, 50}, "R2 90° DOWN").save(dir / "a.pdf"));
  EXPECT_THAT(bilgi.kaynaklar, ElementsAre("dxf-katman", "pdf-not"));
  // The note overrides the angle 45 and the radius 1 of the extended data and adds the direction.
  // The final 2 is the ba of the extended data, which a note does not carry. The line drawn from
  // 10 to 40 now reaches from 0 to 50.
  EXPECT_THAT(bilgi.cizgiler, ElementsAre(BukumCizgisi{30, 0, 30, 50, CizgiKaynagi::katman, 90, 2, "DOWN", 2}));
  EXPECT_EQ(bukum_tespit({}, {}), BukumBilgisi{});
}

TEST_F(Bukum, LinesOfTheDrawingCountOnlyWhenItsTextBacksThem) {
  const Parca konturlu{save(test::plate(100, 50)), "a.pdf"};
  const Parca ebatli{{}, "a.pdf", Vec2{100, 50}};
  const PdfBukumu notlu{{{2, 90, "UP"}}};
  const PdfBukumu kelimeli{.kelime = true};
  // With an outline from the DXF, a trusted line needs a bend note to count as pdf-vektor; the
  // keyword alone leaves it uncertain. With just a size, the keyword is enough for
  // pdf-vektor-ebat. An untrusted line stays uncertain even beside a note.
  const std::tuple<Parca, PdfBukumu, bool, const char*> cases[] = {
      {konturlu, notlu, true, "pdf-vektor pdf-not"},
      {konturlu, notlu, false, "pdf-vektor-belirsiz pdf-not"},
      {konturlu, kelimeli, true, "pdf-vektor-belirsiz pdf-kelime"},
      {konturlu, {}, true, "pdf-vektor-yok"},
      {ebatli, kelimeli, true, "pdf-vektor-ebat pdf-kelime"},
      {ebatli, notlu, false, "pdf-vektor-belirsiz pdf-not"}};
  for (const auto& [parca, metin, guvenilir, kaynaklar] : cases) {
    const GorunusCizgileri bulunan{{{60, 10, 60, 40}}, "", guvenilir};
    // The callback accepts whatever arguments it is called with and returns the same finding, so
    // the outcome depends on the merging alone.
    const auto bilgi = kaynaklara_sor(parca, metin, [&](auto&&...) { return bulunan; });
    EXPECT_EQ(text::join(bilgi.kaynaklar, " "), kaynaklar);
    EXPECT_EQ(bilgi.cizgiler.size(), bilgi.var ? 1u : 0u);
    // The line was found 30 mm long, from 10 to 40; a kept one must span the full 50 mm of the
    // plate, or of the size where there is no DXF.
    for (const auto& cizgi : bilgi.cizgiler) EXPECT_NEAR(cizgi.uzunluk(), 50, 1e-9);
  }
  // InvalidValue means that this drawing could not be searched: its lines are dropped and the note
  // stays.
  const auto bozuk = [](auto&&...) -> GorunusCizgileri { throw InvalidValue("bozuk"); };
  EXPECT_THAT(kaynaklara_sor(konturlu, notlu, bozuk).kaynaklar, ElementsAre("pdf-not"));
  // A fault of the search's own is no drawing without a view: it fails the job.
  const auto hatali = [](auto&&...) -> GorunusCizgileri { throw std::logic_error("bir hata"); };
  EXPECT_THROW(kaynaklara_sor(konturlu, notlu, hatali), std::logic_error);
}

TEST_F(Bukum, TheDrawingsViewGivesTheLineAndItsNoteTheValues) {
  const Points2 koseler = Box2{{0, 0}, {200, 100}}.corners();
  // Maps part millimetres to page points at scale 1:2, about 1.417 points per mm, with y turned
  // over. The corner (200, 100) lands near (383.5, 158.3).
  const auto sayfada = [](Vec2 mm) { return Vec2{100, 300} + Vec2{mm.x, -mm.y} * (72 / 25.4 / 2); };
  test::PdfBuilder cizim;
  for (std::size_t i = 0; i < 4; ++i) cizim.line(sayfada(koseler[i]), sayfada(koseler[(i + 1) % 4]));
  // The bend line stops 2 mm short of both edges, so the length of 100 checked below also proves
  // that it was stretched.
  cizim.line(sayfada({100, 2}), sayfada({100, 98}), {.width = 0.25}).text({100, 400}, "R2 90° UP");
  const fs::path pdf = cizim.save(dir / "a.pdf");

  const std::pair<BukumBilgisi, const char*> cases[] = {{bukum_tespit(save(test::plate(200, 100)), pdf), "pdf-vektor"},
                                                        {bukum_tespit({}, pdf, Vec2{200, 100}), "pdf-vektor-ebat"}};
  for (const auto& [bilgi, kaynak] : cases) {
    EXPECT_THAT(bilgi.kaynaklar, ElementsAre(kaynak, "pdf-not"));
    const BukumCizgisi& cizgi = bilgi.cizgiler.at(0);
    EXPECT_NEAR(cizgi.x1, 100, 0.1);
    EXPECT_NEAR(cizgi.uzunluk(), 100, 1e-6);
    EXPECT_EQ(cizgi.aci, 90);
  }
}

/// A plate 100 mm wide of a height, with a bend line across it at `x`.
dxffile::Document bukulu_plaka(double boy, double x) {
  auto cizim = test::plate(100, boy);
  cizim.add(Line{{x, 0}, {x, boy}}, "BUKUM");
  return cizim;
}

TEST_F(Bukum, EveryReadingOfADrawingIsTheDrawingAsItIsNow) {
  // A drawing edited to another plate of the same size in bytes, its time put back as `cp -p` leaves it: whatever
  // remembers a reading of it must read it again.
  const auto bukum_x = [](const dxffile::Document* cizim) {
    // A null drawing gives an empty list and so ends in the -1 below.
    for (const dxffile::Entity& varlik : cizim ? cizim->entities : std::vector<dxffile::Entity>{}) {
      if (const auto* cizgi = varlik.as<Line>(); cizgi && varlik.layer == "BUKUM") return cizgi->start.x;
    }
    return -1.0;
  };
  // Each reader is reduced to one number that differs between the two plates: those that read the
  // outline go from 50 to 59, those that read the bend line from 30 to 70.
  const struct {
    const char* okuyucu;
    std::function<double(const fs::path&)> oku;
  } okuyucular[] = {
      {"dxffile::read_shared", [&](const fs::path& f) { return bukum_x(dxffile::read_shared(f).get()); }},
      {"kontur_cizimi", [&](const fs::path& f) { return bukum_x(bukumkayit::kontur_cizimi(f).get()); }},
      {"parca_geometri", [](const fs::path& f) { return cutgeom::parca_geometri(f)->boy(); }},
      {"dxf_konturlari",
       [](const fs::path& f) { return Box2::of(partsvg::dxf_konturlari(f, 0.1)->front().noktalar).height(); }},
      {"dxf_bukum", [](const fs::path& f) { return dxf_bukum(f).cizgiler.at(0).x1; }},
      {"bukum_tespit", [](const fs::path& f) { return bukum_tespit(f, {}).cizgiler.at(0).x1; }},
  };
  const std::string sonra = dxffile::serialize(bukulu_plaka(59, 70));
  for (const auto& [okuyucu, oku] : okuyucular) {
    const fs::path dosya = save(bukulu_plaka(50, 30));
    const double once = oku(dosya);
    test::rewrite_keeping_time(dosya, sonra);
    // A remembered reading would give the old number here, since size and time of the file are
    // unchanged.
    EXPECT_NE(oku(dosya), once) << okuyucu;
    EXPECT_EQ(oku(dosya), oku(save(bukulu_plaka(59, 70)))) << okuyucu;
  }

  test::PdfBuilder cizim;
  const fs::path pdf = cizim.text({50, 50}, "R2 90° UP").save(dir / "a.pdf");
  EXPECT_THAT(pdf_bukum(pdf).notlar, ElementsAre(BukumNotu{2, 90, "UP"}));
  // The texts differ in one digit, R2 against R3, which keeps the length of the file.
  test::rewrite_keeping_time(pdf, os::read_file(test::PdfBuilder().text({50, 50}, "R3 90° UP").save(dir / "b.pdf")));
  EXPECT_THAT(pdf_bukum(pdf).notlar, ElementsAre(BukumNotu{3, 90, "UP"}));
}

TEST(Samples, FlatPartsAreNotTakenForBent) {
  SKIP_WITHOUT_SAMPLES();
  const auto cizimler = test::sample_files("shredder", ".pdf");
  // The part number is the second word of the file name; a name with fewer words makes at(1)
  // throw.
  const auto numara = [](const fs::path& dosya) { return text::words(dosya.filename().string()).at(1); };
  for (const auto& dxf : test::sample_files("shredder", ".dxf")) {
    EXPECT_FALSE(bukum_tespit(dxf, {}).kesin) << dxf;
    for (const auto& pdf : cizimler) {
      if (numara(pdf) != numara(dxf)) continue;
      // The three mesh sieves are rolled, "UPWARDS 111° R 73".
      const bool elek = text::is_one_of(numara(dxf), {"1140.05-A", "1140.06-A", "1140.07-A"});
      EXPECT_EQ(bukum_tespit(dxf, pdf).kesin, elek) << pdf;
    }
  }
}

}  // namespace
}  // namespace morvel::bukum
