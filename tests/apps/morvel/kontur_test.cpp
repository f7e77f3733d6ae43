// Contour drawings as designers send them, through "morvel analiz": each is cut as drawn, or refused by name.
#include <numbers>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/stepfile/stepfile.h"

namespace morvel {
namespace {

using namespace dxffile;
using namespace testing;

class KonturCizimi : public test::FreshData {
 protected:
  /// Analyses a list of `adet` plates of 3 mm whose contour is the drawing.
  os::RunResult analiz(const Document& cizim, int adet = 1) { return analiz({{"P1.dxf", cizim}}, {.adet = adet}); }

  struct Satir {
    int adet = 1;
    std::string rev = {};
    std::string kalip = "{objekt_id}.dxf";  ///< The contour's file-name template.
    double alan_m2 = 0.005;                 ///< Of the raw-material line; 0 gives its thickness alone.
    std::string dil = "tr";
  };

  /// The same, with these drawings beside the list.
  os::RunResult analiz(const std::vector<std::pair<std::string, Document>>& cizimler, const Satir& satir,
                       const std::optional<Points2>& model = std::nullopt) {
    const fs::path klasor = dir / std::to_string(++is_);
    os::make_dirs(klasor);
    for (const auto& [ad, cizim] : cizimler) save(cizim, klasor / ad);
    if (!ham_cizim.empty()) os::write_file(klasor / "P1.dxf", ham_cizim);
    if (model) {
      // With the hole that the drawings of these tests hold.
      test::step_yaz({"P1", test::delik_ac(test::prizma(*model, 3), {50, 25, 0}, {0, 0, 1}, 12)}, klasor / "P1.step");
    }
    const fs::path liste =
        test::liste_yaz(klasor / "liste.xlsx", {{"Level", "Part No", "Rev", "Description", "Qty", "Unit"},
                                                {0, "G1", "", "Frame", 1, "PC"},
                                                {1, "P1", satir.rev, "Plate", satir.adet, "PC"},
                                                {2, "RM-3", "", "Sac 3 mm - S235JR", satir.alan_m2, "M2"}});
    os::write_file(klasor / "profil.json", R"({"ad": "kontur", "excel": {
      "tanima": ["Level", "Part No", "Description", "Qty", "Unit"],
      "kolonlar": {"seviye": "Level", "objekt_id": "Part No", "rev": "Rev", "ad": "Description", "miktar": "Qty",
                   "birim": "Unit"}},
      "birimler": {"PC": "PC", "M2": "M2"}, "cizim_kaliplari": {"STP": "{objekt_id}.step", "CON": ")" +
                                               satir.kalip + R"("}})");
    cikti = klasor / "out";
    return os::run({os::sibling_program("morvel"),
                    {"analiz", os::to_text(liste), "-o", os::to_text(cikti), "--profil",
                     os::to_text(klasor / "profil.json"), "--dil", satir.dil}},
                   {.time_limit_s = 300});
  }

  /// The entities of the cutting file of the plate's group on one cutting layer.
  std::vector<Entity> kesilen(const char* katman) const {
    std::vector<Entity> sonuc;
    for (Entity& varlik : read(cikti / "kesim/G1_Kesim_3mm_Yapi_celigi.dxf").entities) {
      if (varlik.layer == katman) sonuc.push_back(std::move(varlik));
    }
    return sonuc;
  }

  static Document cizgiler(const Points2& kose) {
    Document cizim;
    for (std::size_t i = 0; i < kose.size(); ++i) cizim.add(Line{kose[i], kose[(i + 1) % kose.size()]});
    return cizim;
  }

  fs::path cikti;
  std::string ham_cizim;  ///< The contour's own text, as another program wrote it, in place of a drawing.

 private:
  int is_ = 0;
};

TEST_F(KonturCizimi, ShortEdgesAreCutAndGapsStopTheCutting) {
  // A plate whose sides hold edges of 0.3 mm, and a slot whose sides do, each at a bend of the side.
  Document kenarli = cizgiler({{0, 0}, {50, 0}, {50.3, 0.1}, {100, 0}, {100, 50}, {0, 50}});
  for (const auto& [a, b] : {std::pair<Vec2, Vec2>{{20, 20}, {40, 20}},
                             {{40, 20}, {40.1, 20.3}},
                             {{40.1, 20.3}, {40, 30}},
                             {{40, 30}, {20, 30}},
                             {{20, 30}, {20, 20}}}) {
    kenarli.add(Line{a, b});
  }
  const os::RunResult kesilir = analiz(kenarli);
  EXPECT_EQ(kesilir.exit_code, 0) << kesilir.err;
  EXPECT_THAT(kesilen("PARCA"), SizeIs(6));
  EXPECT_THAT(kesilen("DELIK"), SizeIs(5));

  // Ends that miss each other by 5.3 um, across a line of the 0.01 mm grid, are one point in the file.
  Document yakin = cizgiler({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  std::get<Line>(yakin.entities.back().shape).end = {0, 0.0053};
  const os::RunResult birlesir = analiz(yakin);
  EXPECT_EQ(birlesir.exit_code, 0) << birlesir.err;
  const auto yanlar = kesilen("PARCA");
  ASSERT_THAT(yanlar, SizeIs(4));
  EXPECT_EQ(std::get<Line>(yanlar.back().shape).end, std::get<Line>(yanlar.front().shape).start);

  // An edge of 0.0109 mm in a corner, between joins of 0.001 and 0.003 mm.
  Document koseli = cizgiler({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  std::get<Line>(koseli.entities[0].shape).end = {99.99, 0};
  koseli.add(Line{{99.991, 0}, {100, 0.0061}});
  std::get<Line>(koseli.entities[1].shape).start = {100, 0.0091};
  const os::RunResult kosesi = analiz(koseli);
  EXPECT_EQ(kosesi.exit_code, 0) << kosesi.err;
  EXPECT_THAT(kesilen("PARCA"), SizeIs(5));

  Document aralikli = cizgiler({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  std::get<Line>(aralikli.entities.back().shape).end = {0, 0.2};
  const os::RunResult durur = analiz(aralikli);
  EXPECT_EQ(durur.exit_code, 3);
  EXPECT_THAT(durur.err, HasSubstr("HATA KONTUR, 3 mm, P1: dış hat kapalı zincir oluşturmuyor"));

  // Its hole closes, but is no part: nothing of the plate is cut.
  aralikli.add(Circle{{50, 25}, 6});
  const os::RunResult delikli = analiz(aralikli);
  EXPECT_EQ(delikli.exit_code, 3);
  EXPECT_THAT(kesilen("PARCA"), IsEmpty());
  EXPECT_THAT(kesilen("DELIK"), IsEmpty());
  EXPECT_THAT(kesilen("KESILMEZ"), Not(IsEmpty()));
}

TEST_F(KonturCizimi, CurvesKeepTheSheetsMarginAsLinesDo) {
  // Plates of about the list's 5000 mm² whose leftmost or lowest points lie where no chord from their starts has a
  // vertex: an ellipse turned by 30°, a bow of an arc from 100° to 260° and its chord, and a quadratic spline closed by
  // a line, whose x is least at t = 3/7. Their chords stood up to 0.09 mm nearer the sheet's edge than its margin.
  const double k = 3.873;
  const Vec2 bas{20 * k, 0};
  const Vec2 son{30 * k, 30 * k};
  Document elips;
  elips.add(Ellipse{{0, 0}, Vec2::polar(60, std::numbers::pi / 6), 26.5 / 60, 0, 0});
  Document yay;
  yay.add(Arc{{0, 0}, 64, 100, 260});
  yay.add(Line{Vec2::polar(64, 260 * std::numbers::pi / 180), Vec2::polar(64, 100 * std::numbers::pi / 180)});
  Document egri;
  egri.add(Spline{.degree = 2, .control_points = {bas, {-10 * k, 10 * k}, son}});
  egri.add(Line{son, bas});
  for (const auto& [ad, cizim] : {std::pair{"ellipse", elips}, {"arc", yay}, {"spline", egri}}) {
    const os::RunResult sonuc = analiz(cizim);
    ASSERT_EQ(sonuc.exit_code, 0) << ad << sonuc.err;
    const Document kesim = read(cikti / "kesim/G1_Kesim_3mm_Yapi_celigi.dxf");
    std::vector<const Entity*> parca;
    std::vector<const Entity*> levha;
    for (const Entity& varlik : kesim.entities) {
      if (varlik.layer == "PARCA") parca.push_back(&varlik);
      if (varlik.layer == "LEVHA") levha.push_back(&varlik);
    }
    const Box2 kutu = bounding_box(kesim, parca).value();
    const Box2 cerceve = bounding_box(kesim, levha).value();
    EXPECT_GE(std::min(kutu.min.x - cerceve.min.x, kutu.min.y - cerceve.min.y), 10 - 1e-6) << ad;
  }
}

TEST_F(KonturCizimi, EndsThatMeetWithinTheToleranceMeetWhateverLiesBetweenThem) {
  // A plate whose every corner holds a piece along the corner's bisector, between joins that miss by 3 um: ends
  // that meet within 0.01 mm are one point, however short the piece between them, and no piece is dropped.
  for (const double parca : {0.001, 0.005, 0.0095, 0.0106, 0.015, 0.02}) {
    SCOPED_TRACE(parca);
    const Points2 kose{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    Document cizim;
    Vec2 bas = kose[0] + Vec2{0.003, 0};
    for (std::size_t i = 0; i < kose.size(); ++i) {
      const Vec2 son = kose[(i + 1) % kose.size()];
      const Vec2 ic = (kose[(i + 2) % kose.size()] - son).normalized() - (son - kose[i]).normalized();
      const Vec2 p = son + Vec2{0.003, 0};
      const Vec2 q = p + ic.normalized() * parca;
      cizim.add(Line{bas, son});
      cizim.add(Line{p, q});
      bas = q + Vec2{0, 0.003};
    }
    std::get<Line>(cizim.entities.front().shape).start = bas;
    cizim.add(Circle{{50, 25}, 6});
    const os::RunResult sonuc = analiz(cizim);
    EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
    EXPECT_THAT(kesilen("PARCA"), Not(IsEmpty()));
    EXPECT_THAT(kesilen("DELIK"), SizeIs(1));
  }
}

TEST_F(KonturCizimi, AnOutlineDrawnTwiceIsCutAsThePartsModelSaysOrRefused) {
  // A plate whose tab is drawn twice, 0.35 mm apart: an outer path of chamfered corners and an inner one from the same
  // feet, joined by strokes of 0.35 mm, so that the paths branch at six places.
  const auto dis_yolu = [](double ara) {
    return Points2{{40, 50}, {40, 50 + ara}, {41, 51.02 + ara}, {59, 51.02 + ara}, {60, 50 + ara}, {60, 50}};
  };
  const Points2 dis = dis_yolu(0.35);
  const Points2 ic{{40, 50}, {41, 51.02}, {59, 51.02}, {60, 50}};
  const auto cizim_of = [&](double ara) {
    Document cizim;
    const auto yol = [&](const Points2& noktalar) {
      for (std::size_t i = 0; i + 1 < noktalar.size(); ++i) cizim.add(Line{noktalar[i], noktalar[i + 1]});
    };
    yol({{60, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}, {40, 50}});
    yol(dis_yolu(ara));
    yol(ic);
    cizim.add(Line{{41, 51.02}, {41, 51.02 + ara}});
    cizim.add(Line{{59, 51.02}, {59, 51.02 + ara}});
    cizim.add(Circle{{50, 25}, 6});
    return cizim;
  };
  const Document cizim = cizim_of(0.35);
  const auto plaka = [](const Points2& sekme) {
    Points2 sinir{{0, 0}, {100, 0}, {100, 50}};
    sinir.insert(sinir.end(), sekme.rbegin(), sekme.rend());
    sinir.push_back({0, 50});
    return sinir;
  };

  for (const auto& [model, yukseklik] : {std::pair{plaka(dis), 51.37}, std::pair{plaka(ic), 51.02}}) {
    SCOPED_TRACE(yukseklik);
    const os::RunResult sonuc = analiz({{"P1.dxf", cizim}}, {}, model);
    EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
    Box2 kutu;
    for (const Entity& parca : kesilen("PARCA")) kutu.add(Box2::of(flatten(parca, 0.1)));
    EXPECT_THAT(kutu.size(), test::IsNear(Vec2{100, yukseklik}, 1e-6));
    EXPECT_THAT(kesilen("DELIK"), SizeIs(1));
    EXPECT_THAT(sonuc.err, Not(HasSubstr("dallanıyor ya da")));
    EXPECT_THAT(sonuc.out, HasSubstr("KONTROL: 0 hata, 1 uyarı"));  // The strokes left out.

    // The model analysed alone, with the drawing beside it, settles it alike.
    const fs::path klasor = cikti.parent_path();
    const os::RunResult tek = os::run(
        {os::sibling_program("morvel"), {"analiz", os::to_text(klasor / "P1.step"), "-o", os::to_text(klasor / "tek")}},
        {.time_limit_s = 300});
    EXPECT_EQ(tek.exit_code, 0) << tek.err;
    EXPECT_THAT(tek.out, HasSubstr("KONTROL: 0 hata, 1 uyarı"));
  }
  // A model of neither, one of the outer outline's box but not its area, none at all, and one that both outlines of a
  // tab drawn twice 0.1 mm apart match: nothing says which path is cut.
  const struct {
    std::optional<Points2> model;
    double ara;
  } belirsizler[] = {
      {plaka({{40, 50}, {40, 52}, {60, 52}, {60, 50}}), 0.35},
      {Points2{{0, 0}, {100, 0}, {100, 51.37}, {0, 51.37}}, 0.35},
      {std::nullopt, 0.35},
      {plaka(dis_yolu(0.1)), 0.1},
  };
  for (const auto& [model, ara] : belirsizler) {
    SCOPED_TRACE(ara);
    const os::RunResult sonuc = analiz({{"P1.dxf", cizim_of(ara)}}, {}, model);
    EXPECT_EQ(sonuc.exit_code, 3);
    EXPECT_THAT(sonuc.err, HasSubstr("P1: kesim yolları dallanıyor ya da iki kez çizilmiş: 6 yerde"));
    EXPECT_THAT(kesilen("PARCA"), IsEmpty());
    EXPECT_THAT(kesilen("DELIK"), IsEmpty());
  }
}

TEST_F(KonturCizimi, AThreeDimensionalPolylineAtOneHeightIsCutAsThePathItIs) {
  // A plate drawn at a height of 12.5 mm as a 3D polyline, with its hole at the same height.
  std::string metin = "0 SECTION 2 ENTITIES 0 POLYLINE 8 0 66 1 70 9";
  for (const Vec2 kose : Box2{{0, 0}, {100, 50}}.corners()) {
    metin += fmt::format(" 0 VERTEX 8 0 10 {} 20 {} 30 12.5 70 32", kose.x, kose.y);
  }
  metin += " 0 SEQEND 0 CIRCLE 8 0 10 50 20 25 30 12.5 40 6 0 ENDSEC 0 EOF";
  ham_cizim = text::join(text::words(metin), "\n") + "\n";
  const os::RunResult sonuc = analiz(Document{});
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  ASSERT_THAT(kesilen("PARCA"), SizeIs(1));
  EXPECT_THAT(Box2::of(flatten(kesilen("PARCA").front(), 0.1)).size(), test::IsNear(Vec2{100, 50}, 1e-9));
  EXPECT_THAT(kesilen("DELIK"), SizeIs(1));
}

TEST_F(KonturCizimi, StraysAndStrokesBesideAClosedOutlineAreNamedAndNotCut) {
  // An outline with two tabs that closes exactly, a stray line 0.35 mm inside each tab, and a letter engraved as
  // strokes on the outline's layer.
  Document cizim;
  cizim.add_polyline(Points2{{0, 0}, {100, 0}, {100, 50}, {70, 50}, {70, 60}, {30, 60}, {30, 50}, {0, 50}}, true);
  cizim.add(Line{{30.35, 50}, {30.35, 59.65}});
  cizim.add(Line{{69.65, 50}, {69.65, 59.65}});
  cizim.add(Line{{10, 10}, {10, 20}});
  cizim.add(Line{{10, 20}, {16, 20}});
  const os::RunResult sonuc = analiz(cizim);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_THAT(kesilen("PARCA"), SizeIs(1));
  EXPECT_THAT(kesilen("DELIK"), IsEmpty());
  EXPECT_THAT(sonuc.out + sonuc.err, Not(HasSubstr("zarf")));
}

TEST_F(KonturCizimi, WhatIsDrawnTwiceOrFilledIsCutOnce) {
  // A side drawn as a line before the outline that holds it, a corner's arc before it too, and two fills.
  Document cizim;
  cizim.add(Line{{0, 0}, {100, 0}});
  cizim.add(Arc{{90, 40}, 10, 0, 90});
  Entity& dis = cizim.add_polyline(Points2{{0, 0}, {100, 0}, {100, 40}, {90, 50}, {0, 50}}, true);
  std::get<Polyline>(dis.shape).vertices[2].bulge = std::tan(std::numbers::pi / 8);
  cizim.add(Solid{{Vec2{10, 10}, {20, 10}, {10, 20}, {20, 20}}});
  cizim.add(Solid{{Vec2{30, 10}, {40, 10}, {30, 20}, {40, 20}}});
  const os::RunResult sonuc = analiz(cizim);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  ASSERT_THAT(kesilen("PARCA"), SizeIs(1));
  EXPECT_EQ(kesilen("PARCA").front().type, "LWPOLYLINE");
}

TEST_F(KonturCizimi, AnOutlineThatCrossesItselfStopsTheCutting) {
  Document papyon;
  papyon.add_polyline(Points2{{0, 0}, {100, 50}, {100, 0}, {0, 50}}, true);
  const os::RunResult sonuc = analiz(papyon);
  EXPECT_EQ(sonuc.exit_code, 3) << sonuc.out;
  EXPECT_THAT(sonuc.err, HasSubstr("DXF KONTUR, 3 mm, levha 1, P1: kesim yolu kendini kesiyor"));
  // What the check refuses is shown where it was placed, and in its flat pattern, but on no layer that is cut.
  EXPECT_THAT(kesilen("PARCA"), IsEmpty());
  EXPECT_THAT(kesilen("KESILMEZ"), SizeIs(1));
  const fs::path acinimlar = cikti / "kesim/Acinim";
  ASSERT_THAT(os::list_dir(acinimlar), SizeIs(2));
  const fs::path acinim = os::list_dir(acinimlar / "3mm S235JR").at(0);
  EXPECT_THAT(read(acinim).entities, Contains(Field(&Entity::layer, "KESILMEZ")));
  EXPECT_THAT(read(acinim).entities, Not(Contains(Field(&Entity::layer, AnyOf("PARCA", "DELIK")))));
  EXPECT_THAT(os::read_file(acinimlar / "ACINIM_LISTESI.csv"), HasSubstr("KESILMEZ katmanında, kesilmez"));

  const os::RunResult cizgili = analiz(cizgiler({{0, 0}, {100, 50}, {100, 0}, {0, 50}}));
  EXPECT_EQ(cizgili.exit_code, 3);
  EXPECT_THAT(cizgili.err, HasSubstr("P1: kesim yolu kendini kesiyor"));
  // In the user's language, with the place where it does.
  const os::RunResult ingilizce = analiz({{"P1.dxf", papyon}}, {.dil = "en"});
  EXPECT_THAT(ingilizce.err, HasSubstr("ERROR DXF CONTOUR, 3 mm, sheet 1, P1: the cutting path crosses itself at ("));
}

TEST_F(KonturCizimi, AnOutlineInsideABlockIsCutAsItIsShown) {
  // The plate and its hole in a block, placed once at scale 1 on a layer of its own, as many programs write them.
  Document cizim;
  Block blok{.name = "PLAKA", .base_point = {10, 10}};
  blok.entities.push_back(make_entity(Polyline{{{{10, 10}}, {{110, 10}}, {{110, 60}}, {{10, 60}}}, true}));
  blok.entities.push_back(make_entity(Circle{{60, 35}, 5}));
  cizim.blocks.emplace("PLAKA", std::move(blok));
  cizim.add(Insert{.block = "PLAKA", .placement = Transform::translation({500, 500})}, "KESIM");
  const os::RunResult sonuc = analiz(cizim);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_THAT(sonuc.out + sonuc.err, Not(HasSubstr("ebat")));
  EXPECT_THAT(kesilen("PARCA"), SizeIs(1));
  EXPECT_THAT(kesilen("DELIK"), SizeIs(1));
}

TEST_F(KonturCizimi, TwoDrawingsOfOneRowStopTheRunUntilItsRevisionChooses) {
  // The two revisions of a plate with two holes, 15.2 mm apart in the first and 20 mm in the second.
  const auto plaka = [](double aralik) {
    Document cizim;
    cizim.add_polyline(Box2{{0, 0}, {100, 50}}.corners(), true);
    cizim.add(Circle{{40, 25}, 3});
    cizim.add(Circle{{40 + aralik, 25}, 3});
    return cizim;
  };
  const std::vector<std::pair<std::string, Document>> cizimler{{"P1 rev1.dxf", plaka(15.2)},
                                                               {"P1 rev2.dxf", plaka(20)}};
  const os::RunResult iki = analiz(cizimler, {.kalip = "{objekt_id}*.dxf"});
  EXPECT_EQ(iki.exit_code, 3) << iki.err;
  EXPECT_THAT(iki.err, HasSubstr("HATA ÇİZİM, 3 mm, P1: CON için 2 çizim bu satıra uyuyor (P1 rev1.dxf, P1 rev2.dxf)"));
  EXPECT_THAT(kesilen("DELIK"), IsEmpty());

  const os::RunResult secilen = analiz(cizimler, {.rev = "2", .kalip = "{objekt_id}*.dxf"});
  EXPECT_EQ(secilen.exit_code, 0) << secilen.err;
  const auto delikler = kesilen("DELIK");
  ASSERT_THAT(delikler, SizeIs(2));
  EXPECT_NEAR(std::abs(std::get<Circle>(delikler[1].shape).center.x - std::get<Circle>(delikler[0].shape).center.x), 20,
              1e-9);
}

TEST_F(KonturCizimi, ADrawingIsReadInTheUnitOfItsHeader) {
  // The plate of 100 × 50 mm with a hole of 10 mm, drawn in inches and in metres.
  const auto plaka = [](int kod, double mm) {
    Document cizim;
    cizim.header["$INSUNITS"] = {Tag{70, std::to_string(kod)}};
    cizim.add_polyline(Box2{{0, 0}, {100 / mm, 50 / mm}}.corners(), true);
    cizim.add(Circle{{50 / mm, 25 / mm}, 5 / mm});
    return cizim;
  };
  for (const auto& [kod, mm] : {std::pair{1, 25.4}, std::pair{6, 1000.0}}) {
    SCOPED_TRACE(kod);
    const os::RunResult sonuc = analiz(plaka(kod, mm));
    EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
    ASSERT_THAT(kesilen("PARCA"), SizeIs(1));
    EXPECT_THAT(Box2::of(flatten(kesilen("PARCA").front(), 0.1)).size(), test::IsNear(Vec2{100, 50}, 1e-6));
    ASSERT_THAT(kesilen("DELIK"), SizeIs(1));
    EXPECT_NEAR(std::get<Circle>(kesilen("DELIK").front().shape).radius, 5, 1e-9);
  }

  // A header of inches over a drawing in millimetres: 25.4 times too large, by what the list says.
  const os::RunResult yanlis = analiz(plaka(1, 1));
  EXPECT_EQ(yanlis.exit_code, 3);
  EXPECT_THAT(yanlis.err, HasSubstr("P1: DXF başlığı birimi in diyor ($INSUNITS 1), ama çizim milimetreyle çizilmiş"));

  const os::RunResult bilinmez = analiz(plaka(30, 1));
  EXPECT_EQ(bilinmez.exit_code, 3);
  EXPECT_THAT(bilinmez.err, HasSubstr("P1: DXF çizim birimi tanınmıyor ($INSUNITS 30)"));
  EXPECT_THAT(kesilen("PARCA"), IsEmpty());
  EXPECT_THAT(kesilen("DELIK"), IsEmpty());
}

/// A drawing's unit is held against what else the job knows of the part: a header of metres over a frame plate drawn
/// in millimetres would need a sheet of 166 × 384 m, and a drawing in inches without a header unit would be cut
/// a 25.4th of its size. Each names both readings and the unit that fits, and is not cut.
TEST_F(KonturCizimi, AHeadersUnitIsHeldToTheListAndToTheLargestSheet) {
  Document metre;
  metre.header["$INSUNITS"] = {Tag{70, "6"}};
  metre.add_polyline(Box2{{0, 0}, {166, 384}}.corners(), true);
  const os::RunResult buyuk = analiz({{"P1.dxf", metre}}, {.alan_m2 = 0});
  EXPECT_EQ(buyuk.exit_code, 3) << buyuk.err;
  EXPECT_THAT(buyuk.err, HasSubstr("P1: DXF başlığı birimi m diyor ($INSUNITS 6), ama çizim milimetreyle çizilmiş: "
                                   "m'le 166000 × 384000 mm, stoktaki ya da alınan hiçbir levhaya sığmıyor (en büyüğü "
                                   "2000 × 6000 mm); milimetreyle 166 × 384 mm"));

  // Written with the header of millimetres that a new drawing gets, as an R12 file's none is read.
  Document inc;
  inc.add_polyline(Box2{{0, 0}, {100 / 25.4, 50 / 25.4}}.corners(), true);
  inc.add(Circle{{50 / 25.4, 25 / 25.4}, 5 / 25.4});
  const os::RunResult kucuk = analiz(inc);
  EXPECT_EQ(kucuk.exit_code, 3) << kucuk.err;
  EXPECT_THAT(kucuk.err, HasSubstr("P1: DXF başlığı birimi mm diyor ($INSUNITS 4), ama çizim inçle çizilmiş: mm'le 8 "
                                   "mm², inçle 4922 mm², listede 0.005 m²"));

  // The same plates with the header that they are drawn in, and a plate in millimetres that no list area vouches for.
  inc.header["$INSUNITS"] = {Tag{70, "1"}};
  EXPECT_EQ(analiz(inc).exit_code, 0);
  metre.header["$INSUNITS"] = {Tag{70, "4"}};
  EXPECT_EQ(analiz({{"P1.dxf", metre}}, {.alan_m2 = 0}).exit_code, 0);

  // A plate of 2.5 × 7 m drawn in centimetres fits no standard sheet, but the sheet of 2.5 × 8 m that the shop stocks.
  Document santim;
  santim.header["$INSUNITS"] = {Tag{70, "5"}};
  santim.add_polyline(Box2{{0, 0}, {250, 700}}.corners(), true);
  const os::RunResult standart = analiz({{"P1.dxf", santim}}, {.alan_m2 = 0});
  EXPECT_EQ(standart.exit_code, 3);
  EXPECT_THAT(standart.err, HasSubstr("cm'le 2500 × 7000 mm, stoktaki ya da alınan hiçbir levhaya sığmıyor"));
  os::write_file(data_dir / "stok.json",
                 R"({"levhalar": [{"etiket": "Raf 1", "kalinlik": 3, "kalite": "", "en": 2500, "boy": 8000}]})");
  const os::RunResult stoktan = analiz({{"P1.dxf", santim}}, {.alan_m2 = 0});
  EXPECT_EQ(stoktan.exit_code, 0) << stoktan.err;
  EXPECT_THAT(kesilen("PARCA"), SizeIs(1));
}

/// A frame plate's drawing of two plates side by side was placed as the hull of both, and rings drawn twice in the
/// opening of a clean plate sent it whole to KESILMEZ: each drawing is one part's outline with its holes.
TEST_F(KonturCizimi, OnePartIsCutOfADrawingAndOthersBesideItAreNamed) {
  Document iki;
  iki.add_polyline(Box2{{0, 0}, {60, 50}}.corners(), true);
  iki.add_polyline(Box2{{70, 0}, {130, 50}}.corners(), true);
  for (const double x : {15.0, 45.0}) iki.add(Circle{{x, 25}, 4});
  for (const double x : {85.0, 100.0, 115.0}) iki.add(Circle{{x, 25}, 4});
  const os::RunResult ikisi = analiz(iki);
  EXPECT_EQ(ikisi.exit_code, 3);
  EXPECT_THAT(ikisi.err, HasSubstr("HATA KONTUR, 3 mm, P1: çizimde 2 ayrı dış hat var (60.0 × 50.0 mm, 2 delik; "
                                   "60.0 × 50.0 mm, 3 delik): tek parçanın kesim konturu değil"));
  EXPECT_THAT(ikisi.err, Not(HasSubstr("kapalı zincir")));
  EXPECT_THAT(kesilen("PARCA"), IsEmpty());
  EXPECT_THAT(kesilen("DELIK"), IsEmpty());

  // A plate with a notch and a window, and two holes in its material. Two rings of Ø10 are drawn twice in the window,
  // each as two arcs, 0.01 and 0.02 mm apart; one stray ring stands in the notch, and one in a hole.
  Document halkali;
  halkali.add_polyline(Points2{{0, 0}, {200, 0}, {200, 100}, {110, 100}, {110, 85}, {90, 85}, {90, 100}, {0, 100}},
                       true);
  halkali.add_polyline(Box2{{60, 20}, {140, 75}}.corners(), true);
  for (const double x : {20.0, 180.0}) halkali.add(Circle{{x, 50}, 6});
  for (const auto& [x, ara] : {std::pair{80.0, 0.01}, std::pair{120.0, 0.02}}) {
    for (const double kay : {0.0, ara}) {
      halkali.add(Arc{{x + kay, 45}, 5, 0, 180});
      halkali.add(Arc{{x + kay, 45}, 5, 180, 360});
    }
  }
  halkali.add(Circle{{100, 92}, 3});
  halkali.add(Circle{{180, 50}, 2});
  const os::RunResult tek = analiz(halkali);
  EXPECT_EQ(tek.exit_code, 0) << tek.err;
  EXPECT_THAT(tek.out, HasSubstr("KONTROL: 0 hata, 1 uyarı"));
  ASSERT_THAT(kesilen("PARCA"), SizeIs(1));
  EXPECT_THAT(Box2::of(flatten(kesilen("PARCA").front(), 0.1)).size(), test::IsNear(Vec2{200, 100}, 1e-9));
  std::vector<double> delikler;
  for (const Entity& delik : kesilen("DELIK")) delikler.push_back(Box2::of(flatten(delik, 0.1)).width());
  EXPECT_THAT(delikler, UnorderedElementsAre(DoubleNear(80, 1e-9), DoubleNear(12, 0.01), DoubleNear(12, 0.01)));
  std::string notlar;
  for (const Entity& varlik : read(cikti / "kesim/G1_Kesim_3mm_Yapi_celigi.dxf").entities) {
    if (const auto* yazi = varlik.as<Text>()) notlar += yazi->content + "\n";
  }
  // The cutting file writes its notes without accents.
  EXPECT_THAT(notlar, HasSubstr("UYARI KONTUR P1 levha : malzemenin disinda kalan 5 halka kesilmedi"));
}

TEST_F(KonturCizimi, PiecesOfASideReadAsTheSideTheyMake) {
  // A side drawn as two overlapping lines, and one as a thousand collinear ones.
  Document ortusen = cizgiler({{120, 0}, {120, 60}, {0, 60}, {0, 0}});
  ortusen.entities.pop_back();
  ortusen.add(Line{{0, 0}, {70, 0}});
  ortusen.add(Line{{50, 0}, {120, 0}});
  ortusen.add(Line{{0, 60}, {0, 0}});
  ortusen.add(Circle{{60, 30}, 6});
  Document bolunmus = cizgiler({{120, 0}, {120, 60}, {0, 60}, {0, 0}});
  bolunmus.entities.pop_back();
  for (int i = 0; i < 1000; ++i) bolunmus.add(Line{{0, 60 - 0.06 * i}, {0, 60 - 0.06 * (i + 1)}});
  bolunmus.add(Line{{0, 0}, {120, 0}});
  bolunmus.add(Circle{{60, 30}, 6});
  for (const Document* cizim : {&ortusen, &bolunmus}) {
    const os::RunResult sonuc = analiz(*cizim);
    EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
    const auto dis = kesilen("PARCA");
    Box2 kutu;
    for (const Entity& parca : dis) kutu.add(Box2::of(flatten(parca, 0.1)));
    EXPECT_THAT(kutu.size(), test::IsNear(Vec2{120, 60}, 1e-9));
    EXPECT_THAT(kesilen("DELIK"), SizeIs(1));
  }
}

/// An A4 sheet: its frame, a title block of two cells with their texts, and what the views draw.
Document pafta(const std::vector<Box2>& gorunusler) {
  Document cizim;
  cizim.add_polyline(Box2{{0, 0}, {277, 190}}.corners(), true);
  cizim.add_polyline(Box2{{177, 0}, {277, 15}}.corners(), true);
  cizim.add_polyline(Box2{{177, 15}, {277, 30}}.corners(), true);
  cizim.add(Text{.content = "Drawing number P1", .position = {180, 5}});
  cizim.add(Text{.content = "Scale 1:1", .position = {180, 20}});
  for (const Box2& kutu : gorunusler) {
    cizim.add_polyline(kutu.corners(), true);
    cizim.add(Circle{kutu.center(), 5});
  }
  return cizim;
}

TEST_F(KonturCizimi, ADrawingSheetIsCutAsThePartInsideOrRefusedByName) {
  const os::RunResult tek = analiz(pafta({Box2{{40, 60}, {140, 110}}}));
  EXPECT_EQ(tek.exit_code, 0) << tek.err;
  EXPECT_THAT(tek.out, HasSubstr("0 hata, 1 uyarı"));
  ASSERT_THAT(kesilen("PARCA"), SizeIs(1));
  EXPECT_THAT(Box2::of(flatten(kesilen("PARCA").front(), 0.1)).size(), test::IsNear(Vec2{100, 50}, 1e-9));
  EXPECT_THAT(kesilen("DELIK"), SizeIs(1));

  const os::RunResult iki = analiz(pafta({Box2{{40, 60}, {140, 110}}, Box2{{40, 120}, {140, 170}}}));
  EXPECT_EQ(iki.exit_code, 3);
  EXPECT_THAT(iki.err, HasSubstr("HATA KONTUR, 3 mm, P1: çizim paftası (A4 çerçeve ve antet, 2 görünüş): kesim konturu "
                                 "değil"));
}

}  // namespace
}  // namespace morvel
