// Cutting files made by hand, each with a fault that the audit must find.
#include "cutting/cutaudit/cutaudit.h"

#include <functional>
#include <memory>

#include "base/disk_cache.h"
#include "base/os/files.h"
#include "cutting/cutaudit/okuma.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/cutdoc/dosyalar.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::cutaudit {
namespace {

using cutdoc::KesimEtiketi;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Thickness and grade in one text, as the tags carry it and as the expected counts are keyed.
constexpr char kGrup[] = "3 S235JR";

// One line per finding: level, part, check and words. A finding about a whole file has no part,
// which leaves its second field empty.
std::vector<std::string> metinler(const std::vector<DenetimSatiri>& satirlar) {
  std::vector<std::string> sonuc;
  for (const DenetimSatiri& satir : satirlar) {
    sonuc.push_back(
        fmt::format("{}|{}|{}|{}", seviye_adi(satir.seviye), satir.objekt_id, satir.kontrol, satir.aciklama));
  }
  return sonuc;
}

// Builds a cutting file entity by entity, starting with sheet 1 of 1000 × 500 mm. What is drawn
// after a call of parca carries that piece's tag until the next call.
class Denetim : public test::FreshData {
 protected:
  Denetim() {
    cutdoc::damgala(doc.add_polyline(Box2{{0, 0}, {1000, 500}}.corners(), true, "LEVHA"),
                    KesimEtiketi::levha(kGrup, 1, 1000, 500));
  }

  /// Begins a piece, to which the lines that follow belong.
  void parca(std::string_view id, int levha = 1) { kimlik = KesimEtiketi::parca(kGrup, levha, sira++, id); }
  void cizgi(const Points2& noktalar, bool kapali, const char* layer = "PARCA") {
    cutdoc::damgala(doc.add_polyline(noktalar, kapali, layer), kimlik);
  }
  void yazi(std::string_view metin, Vec2 konum) { cutdoc::yazi(doc, metin, 5, konum, {}, kimlik); }

  /// A labelled square of 100 mm.
  void kare(std::string_view id, double x, int levha = 1) {
    // Each call takes a new running number, so two squares of one id are two pieces, which the gap
    // and count checks need. The outline is added before the label, an order that some tests index
    // by.
    parca(id, levha);
    cizgi(Box2{{x, 10}, {x + 100, 110}}.corners(), true);
    yazi(id, {x + 10, 50});
  }

  // The audit reads the saved file, not the document in memory. Edge margin is 10 mm and gap 8 mm;
  // with no counts given, none are checked.
  std::vector<std::string> denetle(const std::optional<Adetler>& beklenen = std::nullopt) {
    return metinler(dxf_denetle(cutdoc::kaydet(doc, dir.path(), "kesim.dxf"), 10, 8, beklenen));
  }

  dxffile::Document doc = cutdoc::yeni_doc();
  KesimEtiketi kimlik;
  int sira = 0;
};

TEST_F(Denetim, PlacesAndCountsComeFromTheFile) {
  kare("Şase 1", 9.5);
  kare("B", 117);
  // Lies across both squares on the cutting layer but has no tag, so it belongs to no piece and is
  // not audited.
  doc.add_polyline(Box2{{20, 20}, {200, 200}}.corners(), true, "PARCA");
  // Half a millimetre short of either distance still passes: the first square starts at 9.5 and
  // ends 7.5 mm before B. A part expected 0 times and not found is no finding.
  EXPECT_THAT(denetle(Adetler{{{kGrup, "Şase 1"}, 1}, {{kGrup, "B"}, 1}, {{kGrup, "yok"}, 0}}), IsEmpty());

  kare("C", 224.4);
  kare("C", 300);
  kare("D", 890.6);
  kare("E", 300, 2);
  // A tenth more is a fault: B ends at 217 and C starts at 224.4, and D ends at 990.6 where 990 is
  // the limit. E lies where a C does, but on another sheet, so the two are not compared. The
  // findings come check by check, not part by part.
  EXPECT_THAT(
      denetle(Adetler{{{kGrup, "Şase 1"}, 1}, {{kGrup, "B"}, 1}, {{kGrup, "C"}, 3}, {{kGrup, "D"}, 1}}),
      ElementsAre("HATA|D|SINIR|parça levha kenar payı dışına taşıyor", "HATA|E|LEVHA|parçanın levhası dosyada yok",
                  "HATA|B|BOŞLUK|C ile 7.4 mm (< 8)", "HATA|C|ÇAKIŞMA|C ile üst üste",
                  "HATA|C|ADET|beklenen 3, dosyada 2", "HATA|E|ADET|BOM'da olmayan parça dosyada (1 adet)"));
}

TEST_F(Denetim, OutlinesAndTextsComeFromTheEntities) {
  parca("zincir");
  // Two open lines make one outline: they meet at (110, 110), and the 0.5 mm between their other
  // ends is bridged without a warning.
  cizgi({{10, 10}, {110, 10}, {110, 110}}, false);
  cizgi({{10.5, 10}, {10, 110}, {110, 110}}, false);
  // The hole reaches under the start of the label, whose corner at x = 20 lies between 15 and 22,
  // so that corner is off the material.
  cizgi(Box2{{15, 45}, {22, 50}}.corners(), true, "DELIK");
  yazi("zincir", {20, 50});

  parca("açık");
  // Ends 2 mm short of its start, too far to pass as closed.
  cizgi({{200, 10}, {300, 10}, {300, 110}, {200, 110}, {200, 12}}, false);

  parca("iki");
  cizgi(Box2{{400, 10}, {460, 110}}.corners(), true);
  cizgi(Box2{{460, 10}, {500, 110}}.corners(), true);
  // Letter case counts: "IKI" is a text on the piece but not its number, which is an error, where
  // a piece with no text at all gets a warning.
  yazi("IKI", {470, 50});

  parca("yazı");
  yazi("yazı", {600, 50});

  // Too narrow for its label, but a bend note found room.
  parca("şerit");
  cizgi(Box2{{700, 10}, {705, 130}}.corners(), true);
  cutdoc::yazi(doc, "B1", 2, {702.5, 70}, {cutdoc::Hiza::kAltOrta, "BUKUM", 90}, kimlik);

  // A piece without an outline is reported once, and its label is not checked against material it
  // does not have. The bend note on the narrow strip does not count as a label.
  EXPECT_THAT(denetle(),
              ElementsAre(StartsWith("UYARI|açık|KONTUR|kaynak DXF dış hattı kapalı değil (en büyük açıklık 2.00 mm)"),
                          "UYARI|iki|KONTUR|dış hat tek zincir değil: 2 ayrı dış hat ayrı ayrı denetlendi",
                          StartsWith("HATA|yazı|KONTUR|parçanın dış kesim konturu yok"),
                          "HATA|zincir|YAZI|'zincir' malzeme dışına taşıyor (1 köşe, h=5.0)",
                          "UYARI|açık|YAZI|parça üzerinde yazı yok", "HATA|iki|YAZI|parça numarası yazılmamış",
                          "UYARI|şerit|YAZI|parça üzerinde yazı yok"));
}

TEST_F(Denetim, AGapIsMeasuredBetweenOutlinesNotBoxes) {
  // A drawing of two plates set corner to corner, and a third plate 20 mm from each, within their box.
  parca("çift");
  cizgi(Box2{{20, 20}, {60, 60}}.corners(), true);
  cizgi(Box2{{80, 80}, {120, 120}}.corners(), true);
  yazi("çift", {25, 40});
  kare("tek", 80);
  // The outline is the last entity but one, since kare adds the label after it. Only the shape's
  // points change, so the tag stays and the square becomes a plate of 40 mm, 20 mm from either
  // part of the pair.
  std::get<dxffile::Polyline>(doc.entities[doc.entities.size() - 2].shape).vertices = {
      {{80, 20}}, {{120, 20}}, {{120, 60}}, {{80, 60}}};
  EXPECT_THAT(denetle(),
              ElementsAre("UYARI|çift|KONTUR|dış hat tek zincir değil: 2 ayrı dış hat ayrı ayrı denetlendi"));

  // Nearer than the gap to both of them, 3 mm from one and 6.3 mm from the other, it is named once, by the nearer;
  // the third plate stands 6.7 mm from it.
  parca("yakın");
  cizgi(Box2{{20, 63}, {74, 78}}.corners(), true);
  yazi("yakın", {25, 65});
  // Corner to corner the distances are √(6² + 2²) = 6.3 to the far plate of the pair and √(6² +
  // 3²) = 6.7 to the third one. The pair gets one finding, with the 3.0 mm of its nearer plate.
  EXPECT_THAT(denetle(),
              ElementsAre("UYARI|çift|KONTUR|dış hat tek zincir değil: 2 ayrı dış hat ayrı ayrı denetlendi",
                          "HATA|çift|BOŞLUK|yakın ile 3.0 mm (< 8)", "HATA|tek|BOŞLUK|yakın ile 6.7 mm (< 8)"));
}

TEST_F(Denetim, ALabelOnABendLineOrItsNoteIsSeenInTheFile) {
  // The label stands on y = 50 and is 5 mm high. The bend line at 52 runs through the first, the
  // note that starts at 48 and is 4 mm high reaches into the second, and the third is clear of
  // both.
  for (const auto& [id, x, bukum_y, not_y] :
       {std::tuple{"ÜSTÜNDE", 10.0, 52.0, 90.0}, std::tuple{"NOTTA", 200.0, 95.0, 48.0},
        std::tuple{"AÇIK", 400.0, 95.0, 80.0}}) {
    parca(id);
    cizgi(Box2{{x, 10}, {x + 100, 110}}.corners(), true);
    yazi(id, {x + 10, 50});
    cizgi({{x, bukum_y}, {x + 100, bukum_y}}, false, "BUKUM");
    cutdoc::yazi(doc, "B1 90deg UP R2", 4, {x + 50, not_y}, {cutdoc::Hiza::kAltOrta, "BUKUM"}, kimlik);
  }
  // The finding keeps the part's id as the tag has it and quotes the label as drawn, in ASCII.
  EXPECT_THAT(denetle(), ElementsAre("UYARI|ÜSTÜNDE|YAZI|'USTUNDE' büküm çizgisinin ya da büküm yazısının üzerinde",
                                     "UYARI|NOTTA|YAZI|'NOTTA' büküm çizgisinin ya da büküm yazısının üzerinde"));
}

TEST_F(Denetim, MalformedTagsEndTheAudit) {
  // Leaves the tagged point as the only entity, without even the sheet, so a result can come from
  // that tag alone.
  const auto etiketle = [&](const char* etiket) {
    doc.entities.clear();
    doc.add(dxffile::Point{}).set_xdata(cutdoc::UYGULAMA, {{1000, etiket}});
    return denetle();
  };
  // Text that is not JSON, a bare number, and an object of no known type are passed over as no tag
  // of ours.
  for (const char* etiket : {"{", "0", "{}", R"({"t": "X"})"}) EXPECT_THAT(etiketle(etiket), IsEmpty()) << etiket;
  // A list, or a sheet or piece tag that lacks a field or has one of the wrong kind, stops the
  // audit; a piece read wrongly could otherwise drop out of the checks unseen.
  for (const char* etiket : {"[1]", R"({"t": "L", "g": "3", "l": 1})", R"({"t": "P", "g": "3", "l": 1, "i": 0})",
                             R"({"t": "P", "g": "3", "l": [], "i": 0, "o": "A"})"}) {
    EXPECT_THROW(etiketle(etiket), InvalidValue) << etiket;
  }
}

// A long file is read in pieces side by side: its pieces come in the order of their first entities, and of two faults
// the first in the file is the one named.
TEST_F(Denetim, ALongFileIsReadInOrderAndNamesItsFirstFault) {
  // After the sheet at index 0 each piece adds an outline and a label, 6001 entities in all. The
  // squares lie on top of each other, which does not matter here, as the file is only read and not
  // audited.
  for (int i = 0; i < 3'000; ++i) kare(fmt::format("p{}", i), 0);
  const KesimDosyasi okunan = etiketlileri_oku(doc);
  ASSERT_EQ(okunan.parcalar.size(), 3'000u);
  for (int i = 0; i < 3'000; ++i) {
    ASSERT_EQ(okunan.parcalar[i].oid, fmt::format("p{}", i));
    ASSERT_EQ(okunan.parcalar[i].kesim_cizgileri.size(), 1u);
  }
  const auto bozuk_etiket = [&](std::size_t sira, const char* etiket) {
    doc.entities[sira].set_xdata(cutdoc::UYGULAMA, {{1000, etiket}});
  };
  // Read from its bytes as they are gathered, it holds the same pieces.
  const KesimDosyasi baytlarindan = etiketlileri_oku(dxffile::serialize(doc));
  ASSERT_EQ(baytlarindan.parcalar.size(), okunan.parcalar.size());
  for (std::size_t i = 0; i < okunan.parcalar.size(); ++i) {
    ASSERT_EQ(baytlarindan.parcalar[i].oid, okunan.parcalar[i].oid);
    ASSERT_EQ(baytlarindan.parcalar[i].kesim_cizgileri, okunan.parcalar[i].kesim_cizgileri);
  }
  EXPECT_EQ(baytlarindan.levhalar.keys(), okunan.levhalar.keys());

  bozuk_etiket(5'500, R"({"t": "P", "g": "3", "l": [], "i": 0, "o": "A"})");
  // Set second but earlier in the file. The two tags fail on different fields, so the message
  // tells which of them was reported: 'i' here, 'l' at 5500.
  bozuk_etiket(1'500, R"({"t": "P", "g": "3", "l": 1, "i": "x", "o": "A"})");
  EXPECT_ERROR(etiketlileri_oku(doc), InvalidValue, testing::HasSubstr("'i'"));
  const std::string bytes = dxffile::serialize(doc);
  EXPECT_ERROR(etiketlileri_oku(bytes), InvalidValue, testing::HasSubstr("'i'"));
  // A file cut short after its entities fails as such, whatever its tags say.
  const std::size_t son = bytes.rfind('\n', bytes.find("\nENDSEC", bytes.find("ENTITIES")) - 1) + 1;
  // The cut falls just before the group code in front of ENDSEC, so every entity is still whole
  // and both bad tags are in the text. The missing end must win over the 'i' fault found above.
  EXPECT_ERROR(etiketlileri_oku(std::string_view(bytes).substr(0, son)), InvalidValue,
               testing::HasSubstr("dosya yarım"));
}

// The findings of a file kept for the next job are found afresh when anything that the audit reads changes: the file's
// bytes, either distance and the counts expected. A file that fails fails again, in the same words, and is not kept.
TEST_F(Denetim, KeptFindingsAreFoundAfreshWhenAnythingTheAuditReadsChanges) {
  kare("A", 20);
  kare("B", 125);
  struct Girdi {
    double kenar = 10;
    double bosluk = 8;
    std::optional<Adetler> beklenen;
  } girdi;
  const auto onbellek = std::make_shared<const DiskCache>(dir / "onbellek", 1 << 20);
  // Saves the document and audits it with the inputs as they stand now, so a change to either
  // shows in the next call.
  const auto bulunan = [&] {
    return metinler(
        dxf_denetle(cutdoc::kaydet(doc, dir.path(), "kesim.dxf"), girdi.kenar, girdi.bosluk, girdi.beklenen));
  };
  // With no cache set the findings are worked out anew and nothing is stored; the cache is then
  // put back for the calls that follow.
  const auto tazesi = [&] {
    bulgulari_sakla(nullptr);
    const std::vector<std::string> taze = bulunan();
    bulgulari_sakla(onbellek);
    return taze;
  };
  const auto kayitlar = [&] { return os::list_files_below(onbellek->folder()).size(); };
  // The changes add up, each on top of those before it. The first moves B by keeping the sheet and
  // A, three entities, and drawing B again. The later ones alter in turn the edge, the gap, then a
  // count, a group and an id of the expected parts. The last leaves an empty list, which is not
  // the same as none: every part in the file is then unexpected.
  const std::vector<std::function<void()>> degisiklikler{
      [&] {
        doc.entities.resize(3);
        kare("B", 140);
      },
      [&] { girdi.kenar = 25; },
      [&] { girdi.bosluk = 25; },
      [&] {
        girdi.beklenen = Adetler{{{kGrup, "A"}, 1}, {{kGrup, "B"}, 2}};
      },
      [&] {
        girdi.beklenen = Adetler{{{kGrup, "A"}, 1}, {{kGrup, "B"}, 3}};
      },
      [&] {
        girdi.beklenen = Adetler{{{"4 S235JR", "A"}, 1}, {{kGrup, "B"}, 3}};
      },
      [&] {
        girdi.beklenen = Adetler{{{"4 S235JR", "C"}, 1}, {{kGrup, "B"}, 3}};
      },
      [&] { girdi.beklenen = Adetler{}; },
  };
  std::vector<std::string> onceki = tazesi();
  ASSERT_THAT(onceki, ElementsAre("HATA|A|BOŞLUK|B ile 5.0 mm (< 8)"));
  EXPECT_EQ(bulunan(), onceki);
  EXPECT_EQ(bulunan(), onceki);
  // The first of the two calls stored the findings and the second added nothing. The fresh run is
  // not counted, as it had no cache.
  EXPECT_EQ(kayitlar(), 1);
  for (std::size_t i = 0; i < degisiklikler.size(); ++i) {
    degisiklikler[i]();
    const std::vector<std::string> taze = tazesi();
    // Each change must alter the findings, or stale ones served from the cache would look right.
    EXPECT_NE(taze, onceki) << i;
    EXPECT_EQ(bulunan(), taze) << i;
    EXPECT_EQ(bulunan(), taze) << i;
    // One record from the start and one for each change so far: old records stay, and the repeated
    // call adds none.
    EXPECT_EQ(kayitlar(), i + 2) << i;
    onceki = taze;
  }

  doc.add(dxffile::Point{}).set_xdata(cutdoc::UYGULAMA, {{1000, "[1]"}});
  const fs::path bozuk = cutdoc::kaydet(doc, dir.path(), "bozuk.dxf");
  std::string hata;
  try {
    static_cast<void>(dxf_denetle(bozuk));
  } catch (const InvalidValue& e) {
    hata = e.what();
  }
  // Stays empty if the audit did not throw, and the comparison below would then have nothing to
  // hold to.
  ASSERT_FALSE(hata.empty());
  EXPECT_ERROR(dxf_denetle(bozuk), InvalidValue, testing::Eq(hata));
  // Still the first record and one per change: neither failing call left one.
  EXPECT_EQ(kayitlar(), degisiklikler.size() + 1);
  // The cache is set for the whole process, so it is taken away before the test's folder goes.
  bulgulari_sakla(nullptr);
}

TEST_F(Denetim, FolderAuditExpectsAFileForEachGroupWithSheets) {
  kare("A", 10);
  cutdoc::kaydet(doc, dir.path(), "İş_Kesim_3mm_S235JR.dxf");
  cutdoc::kaydet(doc, dir.path(), "İş_Kesim_Listesi.dxf");
  const std::vector<Levha> levhalar{{.parcalar = {{"A"}}}};
  // The second grade differs only in case, so its file name takes a "_2" to stay apart where case
  // is ignored. The third group has no sheets, only a part that did not fit, and no file is
  // expected for it.
  const std::vector<GrupSonucu> sonuclar{
      {3, "S235JR", levhalar}, {3, "s235jr", levhalar}, {.kalinlik = 4, .sigmayan = {{"B"}}}};
  // The combined list is counted by group as well: its one A is tagged "3 S235JR", so the A of "3
  // s235jr" is missing from it.
  EXPECT_THAT(
      metinler(klasor_denetle(sonuclar, dir.path(), "İş", 10, 8)),
      ElementsAre("HATA||DOSYA|İş_Kesim_3mm_s235jr_2.dxf yok", "HATA|A|ADET|birleşik liste: beklenen 1, dosyada 0"));
}

TEST(YaziKoseleri, TurnWithTheTextAboutItsAnchor) {
  const auto [en, boy, inis] = dxffile::measure_text("A-100", 5);
  const auto koseler = yazi_koseleri({"A-100", {50, 30}, 5, dxffile::HAlign::center, dxffile::VAlign::middle, 90});
  // Turned by 90°, the text's up points to -x: its lower left corner goes to the right of the
  // anchor and down by half the width. Middle alignment halves the height of 5 alone, so the
  // descent is added below it: 50 + 2.5 + inis.
  EXPECT_THAT(koseler[0], test::IsNear(Vec2{52.5 + inis, 30 - en / 2}, 1e-9));
  EXPECT_THAT(koseler[2], test::IsNear(Vec2{47.5, 30 + en / 2}, 1e-9));
}

}  // namespace
}  // namespace morvel::cutaudit
