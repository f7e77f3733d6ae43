// Whole runs, judged by the files that they leave.
#include "cutting/cutsheet/cutsheet.h"

#include <nlohmann/json.hpp>
#include <numbers>
#include <set>

#include "analysis/analiz/analiz.h"
#include "base/append.h"
#include "base/geometry.h"
#include "base/order.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cutting/cutaudit/cutaudit.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/cutsheet/dwg.h"
#include "cutting/cutsheet/grup.h"
#include "cutting/nesting/nesting.h"
#include "geometry/cutgeom/parca.h"
#include "geometry/cutgeom/yerlesim.h"
#include "geometry/rasterfit/cokgen.h"
#include "host/oku/oku.h"
#include "okunan.h"
#include "support/common/expect.h"
#include "support/common/samples.h"
#include "support/dxf/drawings.h"
#include "support/liste/liste.h"
#include "support/nesting/is.h"

namespace morvel::cutsheet {
namespace {

using dxffile::Document;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// Several tests rest on this width: a part longer than 1500 cannot lie across the sheet and has to
// be turned.
const std::vector<LevhaEbadi> kEbatlar{{1500, 3000}};

// Warnings are left out, so a test that compares this list says nothing about them. A finding
// without a part keeps the blank before its colon.
std::vector<std::string> hatalar(const cutverify::Satirlar& satirlar) {
  std::vector<std::string> metinler;
  for (const auto& satir : satirlar) {
    if (satir.seviye != cutverify::Seviye::kHata) continue;
    metinler.push_back(fmt::format("{} {}: {}", satir.kontrol, satir.objekt_id, satir.aciklama));
  }
  return metinler;
}

/// The distinct tags on outer contours.
std::set<std::string> parca_etiketleri(const Document& doc, std::string_view layer = "PARCA") {
  std::set<std::string> etiketler;
  // Contour pieces of one part share a tag and fall together in the set, so its size is the number
  // of parts drawn. The tag is compared as its JSON text.
  for (const auto& varlik : katmanda(doc, layer)) etiketler.insert(json::write(cutdoc::etiket_oku(varlik)));
  return etiketler;
}

/// The closed rings that the entities of piece `sira` form on `layer`, each as its area and its box.
std::vector<std::pair<double, Box2>> halkalar(const Document& doc, int sira, std::string_view layer) {
  std::vector<Points2> kapalilar;
  std::vector<Points2> parcalar;
  for (const auto& varlik : katmanda(doc, layer)) {
    if (json::get(cutdoc::etiket_oku(varlik), "i") != sira) continue;
    // A curve that returns exactly to its first point is a ring already. The others, such as two
    // arcs of one circle, are collected and chained afterwards by their end points.
    Points2 noktalar = dxffile::flatten(varlik, 1e-3);
    (noktalar.front() == noktalar.back() ? kapalilar : parcalar).push_back(std::move(noktalar));
  }
  append(kapalilar, rasterfit::zincirle(parcalar, 1e-3));
  std::vector<std::pair<double, Box2>> sonuc;
  for (const Points2& halka : kapalilar) sonuc.emplace_back(geom::area(halka), Box2::of(halka));
  return sonuc;
}

// Adds up what lies within the outer contours. Holes are on another layer and are not subtracted,
// so expected values are those of full outlines. An outline may be drawn in several pieces, which
// are chained first.
double kesilen_alan(const Document& doc) {
  std::vector<Points2> cizgiler;
  for (const auto& varlik : katmanda(doc, "PARCA")) cizgiler.push_back(dxffile::flatten(varlik, 1e-4));
  return order::sum(rasterfit::zincirle(cizgiler, 1e-4), [](const Points2& halka) { return geom::area(halka); });
}

class KesimListesi : public test::DxfFiles {
 protected:
  // Nests the job as it stands and writes the files into `hedef`. The nesting stays in `sonuclar`,
  // where tests read the placements that the files must agree with. A test may change `is` or
  // `secenekler` and call this again; the nesting is then computed afresh.
  KesimCiktisi uret(std::string_view kok_ad = "4711") {
    sonuclar = nesting::nesting_hesapla(is.ha, secenekler.stok, kEbatlar, secenekler.ayar);
    return cutsheet_uret(sonuclar, is.ha.sac_parcalar, profil, dir.path(), hedef, kok_ad, secenekler);
  }

  std::vector<std::string> adlar(const std::vector<fs::path>& dosyalar) const {
    std::vector<std::string> sonuc;
    for (const fs::path& dosya : dosyalar) sonuc.push_back(os::to_text(dosya.lexically_relative(hedef)));
    return sonuc;
  }

  test::KesimIsi is;
  profil::Profil profil = test::profil_yap();
  // With `dwg` off, a run does not depend on a converter being installed.
  KesimSecenekleri secenekler{.dwg = false, .ayar = {.sure_butcesi_sn = 0}};
  std::vector<GrupSonucu> sonuclar;
  // Built from `dir` of the base class, which is constructed before the members here. The folder
  // is not created by the fixture.
  const fs::path hedef = dir / "cikti";
};

TEST_F(KesimListesi, FortyPlatesAreCutWithTheirHoles) {
  Document plaka = test::plate(300, 200);
  plaka.add(dxffile::Circle{{150, 100}, 20});
  is.sac({.id = "Şase 1", .en = 200, .boy = 300, .adet = 40, .dxf = save(plaka)});
  // The name holds characters that cannot stand in a file name. They are replaced in the paths
  // below, while the heading inside the drawing keeps the name as given.
  const KesimCiktisi cikti = uret("../a:b");

  EXPECT_THAT(cikti.kontrol, IsEmpty());
  EXPECT_THAT(adlar(cikti.dosyalar), ElementsAre("__a_b_Kesim_5mm_Yapi_celigi.dxf",
                                                 "__a_b_Parcalar_5mm_Yapi_celigi.dxf", "__a_b_Parca_Katalogu.dxf"));
  EXPECT_THAT(cikti.notlar, ElementsAre("KONTROL: 0 hata, 0 uyarı — çakışma/boşluk/sınır/adet/yazı hatası yok",
                                        "Açınım: 1 parça DXF'i Acinim/ klasörüne yazıldı"));
  // The group's own file and the one of all groups must hold the same 40 parts, so both go through
  // the same checks.
  for (const fs::path& dosya : {cikti.dosyalar[0], cikti.birlesik.value()}) {
    const Document doc = dxffile::read(dosya);
    EXPECT_THAT(parca_etiketleri(doc), SizeIs(40));
    // 40 × 300 × 200 mm² = 2.4e6. The sheet has 4.5e6, so scrap would be 47 % by the outlines
    // alone; the 40 holes of about 1257 mm² each bring it to 48 %.
    EXPECT_NEAR(kesilen_alan(doc), 2.4e6, 1e-3);
    const auto delikler = katmanda(doc, "DELIK");
    EXPECT_THAT(delikler, SizeIs(40));
    for (const auto& delik : delikler) EXPECT_EQ(delik.as<dxffile::Circle>()->radius, 20);
    EXPECT_THAT(yazilar(doc, "BASLIK"),
                Contains("KESIM LISTESI 5 mm Yapi celigi (S235JR) - 1 levha, fire %48 - ../a:b"));  // Holes are scrap.
    EXPECT_THAT(yazilar(doc, "KONTROL"), Contains(StartsWith("KONTROL: OK")));
  }
  EXPECT_THAT(yazilar(dxffile::read(cikti.birlesik.value()), "KONTROL"), Contains(StartsWith("TUM IS KONTROL: OK")));
}

TEST_F(KesimListesi, TurnedPartKeepsItsMirroredArc) {
  // An L of 1600 × 300, too long to lie across the sheet. The arc rounds its outer corner, and is stored from below.
  Document parca;
  // The polyline is left open between (5000, -650) and (5050, -700), and only the arc closes it.
  // Without the arc in its right place there is no contour.
  parca.add_polyline(
      Points2{{5050, -700}, {6600, -700}, {6600, -600}, {5100, -600}, {5100, -400}, {5000, -400}, {5000, -650}}, false);
  // The normal of (0, 0, -1) mirrors x: a centre at -5050 means 5050 in the world, and the angles
  // from 270 to 360 run from (5050, -700) to (5000, -650), the two open ends.
  const std::string yay = "0\nARC\n8\n0\n10\n-5050\n20\n-650\n40\n50\n210\n0\n220\n0\n230\n-1\n50\n270\n51\n360\n";
  // Line ends are reduced to a bare newline first, otherwise the search for the section's heading
  // would not match.
  const std::string metin =
      text::replace(text::replace(dxffile::serialize(parca), "\r", ""), "ENTITIES\n", "ENTITIES\n" + yay);
  is.sac({.en = 300, .boy = 1600, .adet = 4, .dxf = write("l.dxf", metin)});
  const KesimCiktisi cikti = uret();

  EXPECT_THAT(cikti.kontrol, IsEmpty());
  // The turn is asserted because the area alone would be right for an unturned part too.
  EXPECT_TRUE(sonuclar.at(0).levhalar.at(0).parcalar.at(0).dondu);
  // A bar of 1600 × 100 and a leg of 100 × 200, less what the rounding takes from a square of 50 ×
  // 50.
  const double alan = 1600 * 100 + 200 * 100 - 50 * 50 * (1 - std::numbers::pi / 4);
  EXPECT_NEAR(kesilen_alan(dxffile::read(cikti.dosyalar.at(0))), 4 * alan, 1);
}

TEST_F(KesimListesi, EveryKindOfCurveIsCutWhereItWasNested) {
  // A plate with rounded corners and holes of every kind that drawings hold: a circle, an ellipse, a circle of two
  // arcs, a slot of bulges, a spline, and a square and an ellipse stored from below. At 1600 long it must be turned.
  std::set<bool> donuslar;
  // The plate of 1000 fits across the sheet, the one of 1600 does not, so the two passes cover
  // both placements. The set at the end confirms that each of them occurred.
  for (const double boy : {1000.0, 1600.0}) {
    // The drawing starts away from the origin, so an offset forgotten for one kind of curve shows.
    const Vec2 o{1000, 2000};
    const double en = 250;
    // A bulge is the tangent of a quarter of the arc's angle: 90 degrees give tan(π / 8), and the
    // half circles of the slot further down give 1. It belongs to the vertex where the arc starts.
    const double kose = std::tan(std::numbers::pi / 8);
    Document parca;
    // An empty closed polyline is added and its vertices are filled in afterwards, because a plain
    // list of points carries no bulges.
    std::get<dxffile::Polyline>(parca.add_polyline(Points2{}, true).shape).vertices = {
        {o + Vec2{20, 0}},        {o + Vec2{boy - 20, 0}, kose}, {o + Vec2{boy, 20}},    {o + Vec2{boy, en - 20}, kose},
        {o + Vec2{boy - 20, en}}, {o + Vec2{20, en}, kose},      {o + Vec2{0, en - 20}}, {o + Vec2{0, 20}, kose}};
    parca.add(dxffile::Circle{o + Vec2{100, 100}, 30});
    parca.add(dxffile::Ellipse{o + Vec2{300, 125}, {60, 20}, 0.5});
    parca.add(dxffile::Arc{o + Vec2{500, 125}, 40, 0, 180});
    parca.add(dxffile::Arc{o + Vec2{500, 125}, 40, 180, 360});
    std::get<dxffile::Polyline>(parca.add_polyline(Points2{}, true).shape).vertices = {
        {o + Vec2{650, 100}}, {o + Vec2{750, 100}, 1}, {o + Vec2{750, 150}}, {o + Vec2{650, 150}, 1}};
    std::string alttan = "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n11\n73\n7\n";
    // A cubic spline with 7 control points needs 7 + 3 + 1 = 11 knots. Four equal ones at either
    // end make the curve start and end in its first and last control point, which coincide here
    // and close the hole.
    for (const double dugum : {0.0, 0.0, 0.0, 0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 1.0, 1.0})
      alttan += fmt::format("40\n{}\n", dugum);
    for (const Vec2 kontrol : {Vec2{0, 0}, {40, 0}, {60, 20}, {40, 50}, {0, 50}, {-20, 20}, {0, 0}})
      alttan += fmt::format("10\n{}\n20\n{}\n30\n0\n", o.x + 400 + kontrol.x, o.y + 160 + kontrol.y);
    // Points of the polyline are in its plane seen from below, those of the ellipse in the world.
    alttan += fmt::format(
        "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n{0}\n20\n{2}\n10\n{1}\n20\n{2}\n10\n{1}\n20\n{3}\n10\n{0}\n"
        "20\n{3}\n210\n0\n220\n0\n230\n-1\n",
        -(o.x + 850), -(o.x + 900), o.y + 100, o.y + 180);
    alttan += fmt::format(
        "0\nELLIPSE\n8\n0\n10\n{}\n20\n{}\n11\n25\n21\n10\n210\n0\n220\n0\n230\n-1\n40\n0.5\n41\n0\n42\n{}\n",
        o.x + 600, o.y + 200, 2 * std::numbers::pi);
    const fs::path dxf =
        write(fmt::format("plaka{}.dxf", boy),
              text::replace(text::replace(dxffile::serialize(parca), "\r", ""), "ENTITIES\n", "ENTITIES\n" + alttan));
    is = {};
    // The job was emptied just before, so the plate of this pass is the only part, and the first
    // group and sheet below are its own.
    is.sac({.en = en, .boy = boy, .adet = 2, .dxf = dxf});
    const KesimCiktisi cikti = uret();
    EXPECT_THAT(cikti.kontrol, IsEmpty());

    // The expected holes come from the geometry read from the source drawing, the found ones from
    // the written file.
    const auto geometri = cutgeom::parca_geometri(dxf);
    ASSERT_EQ(geometri->delikler.size(), 7);
    const Document doc = dxffile::read(cikti.dosyalar.at(0));
    // Placements count from the corner of their sheet, while the drawing puts the sheet somewhere
    // in the band, so the sheet's own corner must be added.
    const Box2 levha = Box2::of(dxffile::flatten(katmanda(doc, "LEVHA").at(0), 1));
    // The position in the list of placements is the "i" that the tags carry. It is raised only
    // after both layers of the piece were read.
    for (int sira = 0; const auto& yer : sonuclar.at(0).levhalar.at(0).parcalar) {
      donuslar.insert(yer.dondu);
      const auto dis = halkalar(doc, sira, "PARCA");
      ASSERT_THAT(dis, SizeIs(1));
      // The rectangle less four corners of radius 20, each of which loses 20 × 20 × (1 - π / 4).
      EXPECT_NEAR(dis[0].first, boy * en - 4 * 20 * 20 * (1 - std::numbers::pi / 4), 0.1);
      const auto delikler = halkalar(doc, sira++, "DELIK");
      EXPECT_THAT(delikler, SizeIs(7));
      const auto yerine = cutgeom::yerlesim_noktasi(*geometri, levha.min.x + yer.x, levha.min.y + yer.y, yer.dondu);
      // Taken by value, since the points are moved onto the sheet in place and the original is
      // needed for the next piece.
      for (Points2 delik : geometri->delikler) {
        std::ranges::transform(delik, delik.begin(), yerine);
        const double alan = geom::area(delik);
        const Box2 kutu = Box2::of(delik);
        // Area and box together identify a hole. The area alone would accept one that is mirrored
        // or in the wrong place. The tolerances allow for the different flattening of the two
        // sides.
        EXPECT_TRUE(std::ranges::any_of(delikler,
                                        [&](const auto& cizilen) {
                                          return std::abs(cizilen.first - alan) < 0.02 * alan &&
                                                 cizilen.second.min.distance(kutu.min) < 1 &&
                                                 cizilen.second.max.distance(kutu.max) < 1;
                                        }))
            << "no hole of " << alan << " mm2 at " << kutu.min.x << ", " << kutu.min.y;
      }
    }
  }
  EXPECT_THAT(donuslar, ElementsAre(false, true));
}

TEST_F(KesimListesi, AuditFindsDamageToAWrittenFile) {
  is.sac({"A", 200, 300, 2});
  const fs::path dosya = uret().dosyalar.at(0);
  const Document temiz = dxffile::read(dosya);
  const auto& yerler = sonuclar.at(0).levhalar.at(0).parcalar;
  // Points from the second piece to the first, so a positive shift closes the gap between them
  // wherever the nesting put them.
  const Vec2 komsuya = Vec2{yerler[0].x - yerler[1].x, yerler[0].y - yerler[1].y}.normalized();
  const auto ikincinin = [](const dxffile::Entity& varlik) { return json::get(cutdoc::etiket_oku(varlik), "i") == 1; };
  // Each call starts from the undamaged drawing, shifts or, without a value, removes all that is
  // tagged as the second piece, and overwrites the file. The nesting in `sonuclar` is untouched
  // and serves as the reference.
  const auto denetle = [&](std::optional<double> kayma) {
    Document doc = temiz;
    for (dxffile::Entity& varlik : doc.entities) {
      if (kayma && ikincinin(varlik))
        varlik = dxffile::transformed(varlik, dxffile::Transform::translation(komsuya * *kayma));
    }
    if (!kayma) std::erase_if(doc.entities, ikincinin);
    dxffile::save(doc, dosya);
    return text::join(cutaudit::klasor_denetle(sonuclar, hedef, "4711", 10, 8), "; ",
                      [](const auto& satir) { return satir.kontrol + ": " + satir.aciklama; });
  };
  // A shift of zero shows that reading and saving the file again raises no finding by itself.
  EXPECT_EQ(denetle(0), "");
  EXPECT_EQ(denetle(100), "ÇAKIŞMA: A ile üst üste");
  // The pieces were nested 8 mm apart, and 8 - 0.6 leaves 7.4.
  EXPECT_EQ(denetle(0.6), "BOŞLUK: A ile 7.4 mm (< 8)");
  EXPECT_EQ(denetle(std::nullopt), "ADET: beklenen 2, dosyada 1");
}

TEST_F(KesimListesi, FindingsOfDrawingAndAuditAreReturnedTogether) {
  is.sac({"A", 200, 300});
  // The nesting is made by hand, with a part at x = 0 on the sheet's edge, so `uret` cannot be
  // used: it would replace it. The first group has no sheets and leaves no file, which makes the
  // first file that of 5 mm.
  sonuclar = {{.kalinlik = 1}, {5, YAPI_CELIGI, {{.en = 1000, .boy = 1000, .parcalar = {{"A", "", 0, 10, 200, 300}}}}}};
  const KesimCiktisi cikti = cutsheet_uret(sonuclar, is.ha.sac_parcalar, profil, {}, hedef, "4711", secenekler);
  // The file of all groups shows the sheet again, and with it the same fault: one finding, counted once.
  EXPECT_THAT(hatalar(cikti.kontrol), ElementsAre(StartsWith("SINIR A"), StartsWith("DXF SINIR A: parça")));
  // The last finding is the audit's. It must carry thickness and grade of its group even though it
  // was read from a file.
  EXPECT_EQ(cikti.kontrol.back().kalinlik, Cell(5.0));
  EXPECT_EQ(cikti.kontrol.back().kalite, YAPI_CELIGI);
  EXPECT_EQ(cikti.notlar.front(), "KONTROL: 2 hata, 0 uyarı — KESİME GÖNDERMEYİN");
  // Each file draws the list that the result holds, the audit of the saved files too.
  const auto bulgular =
      ElementsAre("KONTROL: 2 HATA - KESIME GONDERMEYIN", StartsWith("HATA SINIR A"), StartsWith("HATA DXF SINIR A"));
  EXPECT_THAT(yazilar(dxffile::read(cikti.dosyalar.at(0)), "KONTROL"), bulgular);
  std::vector<std::string> birlesik = yazilar(dxffile::read(cikti.birlesik.value()), "KONTROL");
  EXPECT_THAT(birlesik, Contains("TUM IS KONTROL: 2 HATA - KESIME GONDERMEYIN"));
  // The file of all groups has a verdict for the whole job beside that of the group. With it
  // removed, the rest must equal the group's own file.
  std::erase(birlesik, "TUM IS KONTROL: 2 HATA - KESIME GONDERMEYIN");
  EXPECT_THAT(birlesik, bulgular);
  EXPECT_EQ(cikti.notlar.back(), "1 parçanın DXF'i yok; açıklama ebadıyla dikdörtgen olarak çizildi");
  // The check of the nesting alone opens no file, so the finding marked DXF is absent.
  EXPECT_THAT(hatalar(kesim_kontrol(sonuclar, is.ha.sac_parcalar, {})), ElementsAre(StartsWith("SINIR A")));
}

TEST_F(KesimListesi, OnlyPartsOnASheetAreSaidToBeDrawnAsRectangles) {
  // B has no size and is on no sheet. It stays in the job for the second run, where the note still
  // counts one part.
  is.sac({"B"});
  EXPECT_THAT(uret().notlar, Not(Contains(HasSubstr("dikdörtgen"))));
  is.sac({"A", 200, 300});
  EXPECT_EQ(uret().notlar.back(), "1 parçanın DXF'i yok; açıklama ebadıyla dikdörtgen olarak çizildi");
}

TEST_F(KesimListesi, MissingBendLineStopsAMergedGroup) {
  is.sac({"A", 200, 300}).sac({"B 2"});
  // The drawing is certain about a bend but gives no line for it, which is an error and not a
  // warning.
  is.ha.sac_parcalar[0].bukum = {.var = true, .kesin = true, .notlar = {{2, 90}}};
  const KesimCiktisi cikti = uret();
  // B 2 has no size, so it is on no sheet: a count error.
  EXPECT_THAT(hatalar(cikti.kontrol), ElementsAre(StartsWith("BÜKÜM A"), StartsWith("ADET B 2: ebatı bilinmiyor")));
  EXPECT_EQ(yazilar(dxffile::read(cikti.dosyalar.at(0)), "KONTROL").at(0), "KONTROL: 2 HATA - KESIME GONDERMEYIN");
}

TEST_F(KesimListesi, NamesThatWouldClashGetASuffix) {
  const fs::path dxf = save(test::plate(101, 101));
  // Without this the three spellings of the grade could end up in one group, and there would be no
  // names to clash.
  secenekler.ayar.kalite_birlestir = false;
  is.sac({"A/1", 101, 101, 1, 5, "S235 JR", dxf})
      .sac({"a 1", 101, 101, 1, 5, "S235 JR", dxf})
      .sac({"B", 101, 101, 1, 5, "s235/jr"});
  const KesimCiktisi cikti = uret();
  EXPECT_THAT(cikti.kontrol, IsEmpty());
  EXPECT_THAT(kesim_kontrol(sonuclar, is.ha.sac_parcalar, secenekler.ayar), IsEmpty());
  // "S235 JR" and "s235/jr" differ only in case once the characters are replaced. A file system
  // that ignores case would let the second file overwrite the first, so it gets a suffix.
  EXPECT_THAT(adlar(cikti.dosyalar),
              ElementsAre("4711_Kesim_5mm_S235_JR.dxf", "4711_Kesim_5mm_s235_jr_2.dxf", "4711_Parcalar_5mm_S235_JR.dxf",
                          "4711_Parcalar_5mm_s235_jr_2.dxf", "4711_Parca_Katalogu.dxf"));
  // The catalogue of all groups stacks each group's own, one under the other, a band apart.
  const auto yukseklik = [](const fs::path& dosya) {
    return dxffile::bounding_box(dxffile::read(dosya)).value().height();
  };
  EXPECT_GE(yukseklik(cikti.dosyalar[4]), yukseklik(cikti.dosyalar[2]) + BANT_ARASI_MM + yukseklik(cikti.dosyalar[3]));
  // The same holds for the parts "A/1" and "a 1". B has no drawing, so it has no flat pattern.
  EXPECT_THAT(adlar(cikti.acinim), ElementsAre("Acinim/5mm S235 JR/1 adet_5mm_S235_JR_A_1.dxf",
                                               "Acinim/5mm S235 JR/1 adet_5mm_S235_JR_a_1_2.dxf"));
}

TEST_F(KesimListesi, FlatPatternsHoldOnlyRealContours) {
  secenekler.ayar.acinim_klasorle = false;
  const fs::path dxf = save(test::plate(200, 300));
  // Both rows of A share thickness, grade and drawing, and become one file with 2 + 1 = 3 pieces.
  // The size of 1 × 1 in the second row does not count.
  is.sac({"A", 200, 300, 2, 2.5, "", dxf})
      .sac({"A", 1, 1, 1, 2.5, "", dxf})
      .sac({"=B", 50.04, 60, 1, 2, "304", write("bos.dxf", "")});
  is.ha.sac_parcalar[0].bukum = {.var = true, .kesin = true, .cizgiler = {{0, 50, 200, 50}}};
  const KesimCiktisi cikti = uret();

  // The byte order mark tells spreadsheets that the text is UTF-8, and the apostrophe before "=B"
  // keeps it from being taken for a formula. Numbers have a decimal comma, so fields are parted by
  // semicolons. The row of B names a file that was not written, and its note says so.
  EXPECT_EQ(os::read_file(hedef / "Acinim/ACINIM_LISTESI.csv"),
            "\xEF\xBB\xBF"
            "Dosya;ObjektId;Parça;Adet;Kalınlık mm;Kalite;En mm;Boy mm;Büküm;Not\r\n"
            "1 adet_2mm_304_B.dxf;'=B;Parça =B;1,0;2,0;304;50,0;60,0;;kaynak DXF yok — açınım üretilmedi (CON/FLAT "
            "DXF'i klasöre ekleyin)\r\n"
            "3 adet_2.5mm_kalite_A.dxf;A;Parça A;3,0;2,5;;200,0;300,0;1;\r\n");
  ASSERT_THAT(cikti.acinim, SizeIs(1));
  const Document doc = dxffile::read(cikti.acinim[0]);
  EXPECT_THAT(order::distinct(doc.entities, &dxffile::Entity::layer), ElementsAre("PARCA", "BUKUM"));
  EXPECT_THAT(yazilar(doc, "BUKUM"), ElementsAre("B1", "B: 1x"));
  // The contour stands unturned at the origin, in its true size.
  EXPECT_EQ(dxffile::bounding_box(doc), (Box2{{0, 0}, {200, 300}}));
}

TEST_F(KesimListesi, EmptyJobLeavesOnlyTheCombinedFile) {
  // Even with conversion switched on, an empty job adds no second note about it.
  secenekler.dwg = true;
  const KesimCiktisi cikti = uret();
  EXPECT_FALSE(cikti.birlesik);
  EXPECT_THAT(cikti.notlar, SizeIs(1));
  EXPECT_THAT(adlar(os::list_dir(hedef)), ElementsAre("4711_Kesim_Listesi.dxf"));

  // A folder under the name of the output file makes writing fail on every system, and the failure
  // must come back as a finding instead of ending the run.
  os::make_dirs(hedef / "dolu_Kesim_Listesi.dxf");
  // The finding names the file that could not be written, not only the audit that could not read it.
  EXPECT_THAT(hatalar(uret("dolu").kontrol),
              ElementsAre(AllOf(StartsWith("DXF DENETİM : bağımsız denetim çalışmadı: "), HasSubstr("Dosya yazılamadı"),
                                HasSubstr("dolu_Kesim_Listesi.dxf"))));
}

using Dwg = test::FreshData;

TEST_F(Dwg, CountsOnlyFilesThatTheConverterMade) {
  const std::vector<fs::path> dosyalar{write("1.5mm $(a).dxf", "iyi"), write("b.dxf", "bozuk"), write("c.dxf", "iyi")};
  // The search path holds only a folder that does not exist yet, so no converter installed on the
  // machine can be found.
  const test::ScopedEnv yol("PATH", os::to_text(dir / "bin"));
  // The note names only programs that a user can find.
  EXPECT_THAT(dwg_donustur(dosyalar).not_,
              AllOf(StartsWith("DWG için ODA File Converter yüklü değil (ücretsiz: https://"),
                    EndsWith("DXF dosyaları AutoCAD, Inventor ve lazer yazılımlarında doğrudan açılır.")));

  os::make_executable(write("bin/ODAFileConverter", R"(#!/bin/sh
read icerik < "$1/cizim.dxf"
if [ "$icerik" = iyi ]; then printf '%s %s' "$3" "$4" > "$2/cizim.dwg"; fi
)"));
  // A DWG left by an earlier run must not pass for the result of this one.
  write("b.dwg", "eski");
  const Yazilanlar sonuc = dwg_donustur(dosyalar);
  // The run ends at the first failure: c.dxf would convert, as the last call shows, but comes
  // after b.dxf and is not among the results.
  EXPECT_THAT(sonuc.dosyalar, ElementsAre(dir / "1.5mm $(a).dwg"));
  EXPECT_EQ(os::read_file(dir / "1.5mm $(a).dwg"), "ACAD2018 DWG");
  EXPECT_EQ(sonuc.not_, "DWG dönüşümü başarısız: b.dxf: DWG dosyası oluşmadı");
  EXPECT_EQ(dwg_donustur({&dosyalar[2], 1}).not_, "1 DWG dosyası üretildi (ODA File Converter)");
}

TEST_F(KesimListesi, RealJobPassesItsOwnAudit) {
  SKIP_WITHOUT_SAMPLES();
  const fs::path klasor = test::sample("shredder");
  const auto musteri = std::make_shared<const profil::Profil>(json::parse(os::read_file(klasor / "profile.json")));
  Bom bom = oku::oku(klasor / "parts-list.xlsx", musteri);
  const auto ha = analiz::analiz_et(bom, *musteri, klasor);
  sonuclar = nesting::nesting_hesapla(ha, {}, kEbatlar, secenekler.ayar);
  const KesimCiktisi cikti = cutsheet_uret(sonuclar, ha.sac_parcalar, *musteri, klasor, hedef, "Shredder", secenekler);

  // Of the three rolled mesh sieves, two have no flat-pattern view that would place their bend: one has no model, and
  // the other's solid cannot be unrolled, so its contour, which agrees with the list, is cut. The control panel's back
  // is drawn with slivers of 0.35 mm, whose lines branch where they meet its outline: its model settles it, and it is
  // cut by its outer outline. The control panel's own outline closes.
  EXPECT_THAT(hatalar(cikti.kontrol), ElementsAre(StartsWith("BÜKÜM SHRPRO-V1 1140.05-A: çizimde 1 büküm notu var"),
                                                  StartsWith("BÜKÜM SHRPRO-V1 1140.06-A: çizimde 1 büküm notu var")));
  // Every piece is drawn, and none is refused.
  const Document birlesik = dxffile::read(cikti.birlesik.value());
  // Tags differ from piece to piece, so this counts pieces, not kinds of part.
  EXPECT_THAT(parca_etiketleri(birlesik), SizeIs(251));
  EXPECT_THAT(parca_etiketleri(birlesik, "KESILMEZ"), IsEmpty());
  EXPECT_THAT(cikti.acinim, SizeIs(52));
}

}  // namespace
}  // namespace morvel::cutsheet
