// Cutting files made by hand: what a laser cuts as drawn passes, and each other fault is named at its place.
#include "cutting/hatdenetim/hatdenetim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/disk_cache.h"
#include "base/json.h"
#include "base/os/files.h"
#include "cutting/cutdoc/cutdoc.h"

namespace morvel::hatdenetim {
namespace {

using cutdoc::KesimEtiketi;
using dxffile::Document;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kGrup[] = "3 S235JR";

std::vector<std::string> metinler(const std::vector<Bulgu>& bulgular) {
  std::vector<std::string> sonuc;
  for (const Bulgu& bulgu : bulgular) {
    sonuc.push_back(fmt::format("{}|{}|{}", bulgu.levha.value_or(0), bulgu.objekt_id, bulgu.hata.aciklama));
  }
  return sonuc;
}

/// A cutting file of pieces, each drawn by the lines that follow its start.
class Dosya : public testing::Test {
 protected:
  void parca(std::string_view id) { kimlik = KesimEtiketi::parca(kGrup, 1, sira++, id); }
  void ekle(dxffile::Shape sekil, const char* katman = "PARCA") {
    cutdoc::damgala(doc.add(std::move(sekil), katman), kimlik);
  }
  void cizgi(Vec2 a, Vec2 b, const char* katman = "PARCA") { ekle(dxffile::Line{a, b}, katman); }
  void cokgen(const Points2& noktalar, const char* katman = "PARCA") {
    cutdoc::damgala(doc.add_polyline(noktalar, true, katman), kimlik);
  }
  /// The sides of a polygon as lines.
  void kenarlar(const Points2& noktalar) {
    for (std::size_t i = 0; i < noktalar.size(); ++i) cizgi(noktalar[i], noktalar[(i + 1) % noktalar.size()]);
  }
  void delik(Vec2 merkez, double yaricap = 5) { ekle(dxffile::Circle{merkez, yaricap}, "DELIK"); }

  std::vector<std::string> denetle() const { return metinler(dosya_denetle(doc)); }

  Document doc = cutdoc::yeni_doc();
  KesimEtiketi kimlik;
  int sira = 0;
};

TEST_F(Dosya, WhatALaserCutsAsDrawnPasses) {
  // A plate whose side holds an edge of 0.3 mm, with a slot of lines and arcs and a hole 0.02 mm inside its edge.
  parca("levha");
  kenarlar({{0, 0}, {50, 0}, {50.3, 0}, {100, 0}, {100, 50}, {0, 50}});
  cizgi({20, 20}, {40, 20}, "DELIK");
  cizgi({40, 30}, {20, 30}, "DELIK");
  ekle(dxffile::Arc{{40, 25}, 5, -90, 90}, "DELIK");
  ekle(dxffile::Arc{{20, 25}, 5, 90, 270}, "DELIK");
  delik({94.98, 25});
  // A piece without a tag is cut too.
  kimlik = {};
  cokgen(Box2{{200, 0}, {250, 50}}.corners());
  EXPECT_THAT(denetle(), IsEmpty());
}

TEST_F(Dosya, EachFaultIsNamedOnItsPieceAtItsPlace) {
  const Points2 kare = Box2{{0, 0}, {100, 100}}.corners();
  parca("açık");  // A gap of 0.2 mm in a side.
  for (const auto& [a, b] : {std::pair<Vec2, Vec2>{{0, 0}, {100, 0}},
                             {{100, 0}, {100, 100}},
                             {{100, 100}, {0, 100}},
                             {{0, 100}, {0, 0.2}}}) {
    cizgi(a, b);
  }
  parca("papyon");
  kenarlar({{0, 0}, {100, 100}, {100, 0}, {0, 100}});
  parca("iki kez");  // A side drawn again as a line, before the outline that holds it.
  cizgi({0, 0}, {100, 0});
  cokgen(kare);
  parca("daire iki kez");
  cokgen(kare);
  delik({50, 50});
  delik({50, 50});
  parca("dolgu");
  cokgen(kare);
  ekle(dxffile::Solid{{Vec2{10, 10}, {20, 10}, {10, 20}, {20, 20}}});
  ekle(dxffile::Text{.content = "A1", .position = {30, 30}}, "DELIK");
  ekle(dxffile::Other{.extent = {{40, 40}, {50, 40}, {50, 50}}});
  doc.entities.back().type = "HATCH";  // As the reader names what it keeps by its fields alone.
  parca("dışarıda");
  cokgen(kare);
  delik({150, 50});
  delik({94.996, 50});
  parca("katman");
  cokgen(kare, "DELIK");
  // Sound pieces after them, enough that the pieces are checked side by side: each finding stays on its own piece.
  for (int i = 0; i < 10; ++i) {
    parca(fmt::format("sağlam {}", i));
    cokgen(kare);
  }
  EXPECT_THAT(
      denetle(),
      ElementsAre("1|açık|kesim yolu kapanmıyor, açık uç: 2 yerde, ilki (0.00, 0.00)",
                  "1|papyon|kesim yolu kendini kesiyor (50.00, 50.00)",
                  "1|iki kez|kesim yolu kapanmıyor, açık uç: 2 yerde, ilki (0.00, 0.00)",
                  "1|daire iki kez|iki kesim yolu birbirine değiyor ya da üst üste (iki kez kesilir) (54.99, 50.28)",
                  "1|dolgu|kesim katmanında SOLID (10.00, 10.00)", "1|dolgu|kesim katmanında TEXT (30.00, 30.00)",
                  "1|dolgu|kesim katmanında HATCH (40.00, 40.00)",
                  "1|dışarıda|iki kesim yolu birbirine değiyor ya da üst üste (iki kez kesilir) (100.00, 50.00)",
                  "1|dışarıda|kesim yolu dış hattın dışında (155.00, 50.00)",
                  "1|katman|delik, çevresinde PARCA katmanında dış hat yok (0.00, 0.00)"));
}

TEST_F(Dosya, AHoleWithoutAnOutlineAroundItFails) {
  // Holes whose part left its outline off the cutting layers, on a sheet or in a flat pattern of no tag: cut, they
  // fall out as discs.
  parca("delikler");
  delik({20, 20});
  delik({50, 20}, 6);
  parca("açık");
  for (const auto& [a, b] : {std::pair<Vec2, Vec2>{{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}, {{100, 50}, {0, 50}}}) {
    cizgi(a, b);
  }
  delik({50, 25});
  kimlik = {};
  delik({300, 25});
  EXPECT_THAT(denetle(),
              ElementsAre("1|delikler|delik, çevresinde PARCA katmanında dış hat yok: 2 yerde, ilki (25.00, 20.00)",
                          "1|açık|kesim yolu kapanmıyor, açık uç: 2 yerde, ilki (0.00, 0.00)",
                          "1|açık|delik, çevresinde PARCA katmanında dış hat yok (55.00, 25.00)",
                          "0||delik, çevresinde PARCA katmanında dış hat yok (305.00, 25.00)"));
}

TEST_F(Dosya, APartThatFailsIsTakenOffTheCuttingLayersOnEveryPieceAndNoOtherIs) {
  const Points2 kare = Box2{{0, 0}, {100, 100}}.corners();
  for (const char* id : {"açık", "iyi", "açık"}) {
    parca(id);
    kenarlar({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    delik({50, 50});
  }
  std::get<dxffile::Line>(doc.entities[doc.entities.size() - 2].shape).end = {0, 0.2};  // Its second piece is open.
  const std::vector<Bulgu> bulgular = dosya_denetle(doc);
  ASSERT_THAT(metinler(bulgular), ElementsAre("1|açık|kesim yolu kapanmıyor, açık uç: 2 yerde, ilki (0.00, 0.00)",
                                              "1|açık|delik, çevresinde PARCA katmanında dış hat yok (55.00, 50.00)"));

  kesimden_al(doc, bulgular);
  std::map<std::pair<std::string, std::string>, int> katmanlarda;
  for (const dxffile::Entity& varlik : doc.entities) {
    ++katmanlarda[{json::as_text(json::at(cutdoc::etiket_oku(varlik), "o")), varlik.layer}];
  }
  using Sayi = std::pair<const std::pair<std::string, std::string>, int>;
  EXPECT_THAT(katmanlarda,
              ElementsAre(Sayi{{"açık", "KESILMEZ"}, 10}, Sayi{{"iyi", "DELIK"}, 1}, Sayi{{"iyi", "PARCA"}, 4}));
  EXPECT_THAT(denetle(), IsEmpty());
  EXPECT_THAT(doc.layers, testing::Contains(testing::Field(&dxffile::Layer::name, "KESILMEZ")));
}

// A file of many pieces is kept with what was found in it; whatever the check reads of it that changes, it is checked
// afresh: a path's points, its layer, a piece's tag, and the type and place of what is no curve.
TEST_F(Dosya, AFileCheckedBeforeIsCheckedAfreshWhenAnythingTheCheckReadsChanges) {
  for (int i = 0; i < 16; ++i) {
    parca(fmt::format("p{}", i));
    kenarlar(Box2{{200.0 * i, 0}, {200.0 * i + 100, 100}}.corners());
    delik({200.0 * i + 50, 50});
  }
  ekle(dxffile::Text{"A", {3050, 50}, 5});
  const std::size_t yazi = doc.entities.size() - 1;

  const os::TempDir klasor;
  const auto onbellek = std::make_shared<const DiskCache>(klasor.path(), 1 << 20);
  const auto tazesi = [&] {
    denetimleri_sakla(nullptr);
    const std::vector<std::string> bulunan = denetle();
    denetimleri_sakla(onbellek);
    return bulunan;
  };
  denetimleri_sakla(onbellek);
  const std::vector<std::function<void()>> degisiklikler{
      [&] { std::get<dxffile::Line>(doc.entities[1].shape).end.y += 0.2; },
      [&] { std::get<dxffile::Line>(doc.entities[1].shape).end.x += 0.3; },
      [&] { doc.entities[5].layer = "DELIK"; },
      [&] {
        for (std::size_t i = 0; i < 5; ++i) cutdoc::damgala(doc.entities[i], KesimEtiketi::parca(kGrup, 2, 0, "p0"));
      },
      [&] { std::get<dxffile::Text>(doc.entities[yazi].shape).position.x += 10; },
      [&] { std::get<dxffile::Text>(doc.entities[yazi].shape).position.y += 10; },
      [&] {
        doc.entities[yazi] = dxffile::make_entity(dxffile::Point{{3060, 50}}, "PARCA");
        cutdoc::damgala(doc.entities[yazi], kimlik);
      },
  };
  std::vector<std::string> onceki = denetle();
  ASSERT_EQ(onceki, tazesi());
  ASSERT_EQ(denetle(), onceki);
  for (const auto& degistir : degisiklikler) {
    degistir();
    const std::vector<std::string> taze = tazesi();
    EXPECT_NE(taze, onceki);
    EXPECT_EQ(denetle(), taze);
    onceki = taze;
  }
  denetimleri_sakla(nullptr);
}

// A piece is known by the entities that its paths are flattened from, so that a second run flattens nothing it has
// checked: a change to any of what a curve is drawn by is a new piece, checked and kept afresh.
TEST_F(Dosya, APieceIsKnownByAllThatItsCurvesAreFlattenedFrom) {
  for (int i = 0; i < 16; ++i) {
    parca(fmt::format("p{}", i));
    kenarlar(Box2{{200.0 * i, 0}, {200.0 * i + 100, 100}}.corners());
  }
  ekle(dxffile::Circle{{20, 20}, 5}, "DELIK");
  ekle(dxffile::Arc{{50, 20}, 5, 0, 180}, "DELIK");
  ekle(dxffile::Ellipse{{80, 20}, {6, 0}, 0.5, 0, 3}, "DELIK");
  ekle(dxffile::Polyline{{{{20, 50}, 0.4}, {{30, 50}}, {{30, 60}}}, true}, "DELIK");
  ekle(dxffile::Spline{.degree = 2, .control_points = {{50, 50}, {55, 60}, {60, 50}}, .weights = {1, 0.7, 1}}, "DELIK");
  ekle(dxffile::Spline{.fit_points = {{70, 70}, {75, 80}, {80, 72}, {90, 78}}}, "DELIK");
  const auto sekil = [&](std::size_t sondan) -> dxffile::Shape& { return doc.entities.end()[-1 - sondan].shape; };
  const auto cember = [&]() -> dxffile::Circle& { return std::get<dxffile::Circle>(sekil(5)); };
  const auto yay = [&]() -> dxffile::Arc& { return std::get<dxffile::Arc>(sekil(4)); };
  const auto elips = [&]() -> dxffile::Ellipse& { return std::get<dxffile::Ellipse>(sekil(3)); };
  const auto cizgi = [&]() -> dxffile::Polyline& { return std::get<dxffile::Polyline>(sekil(2)); };
  const auto egri = [&]() -> dxffile::Spline& { return std::get<dxffile::Spline>(sekil(1)); };
  const auto uydurma = [&]() -> dxffile::Spline& { return std::get<dxffile::Spline>(sekil(0)); };
  const std::vector<std::function<void()>> degisiklikler{
      [&] { std::get<dxffile::Line>(doc.entities[0].shape).start.x += 0.1; },
      [&] { cember().center.y += 0.1; },
      [&] { cember().radius += 0.1; },
      [&] { yay().radius += 0.1; },
      [&] { yay().start_angle += 1; },
      [&] { yay().end_angle += 1; },
      [&] { yay().reversed = true; },
      [&] { elips().major_axis.y += 0.1; },
      [&] { elips().ratio += 0.1; },
      [&] { elips().start_param += 0.1; },
      [&] { elips().end_param += 0.1; },
      [&] { elips().reversed = true; },
      [&] { cizgi().vertices[1].point.x += 0.1; },
      [&] { cizgi().vertices[0].bulge += 0.1; },
      [&] { cizgi().closed = false; },
      [&] { egri().control_points[1].y += 0.1; },
      [&] { egri().weights[1] += 0.1; },
      [&] { egri().degree = 1; },
      [&] { uydurma().fit_points[2].x += 0.1; },
      [&] { uydurma().closed = true; },
  };
  const os::TempDir klasor;
  denetimleri_sakla(std::make_shared<const DiskCache>(klasor.path(), 1 << 20));
  denetle();
  for (std::size_t i = 0; i < degisiklikler.size(); ++i) {
    degisiklikler[i]();
    denetle();
    EXPECT_EQ(os::list_files_below(klasor.path()).size(), i + 2) << "change " << i;
  }
  denetimleri_sakla(nullptr);
}

// Files checked together are kept as one, by which file holds which piece too.
TEST_F(Dosya, FilesCheckedTogetherAreKeptByWhichFileHoldsWhichPiece) {
  for (int i = 0; i < 16; ++i) {
    parca(fmt::format("p{}", i));
    kenarlar(Box2{{200.0 * i, 0}, {200.0 * i + 100, 100}}.corners());
  }
  Document ilk = doc;
  parca("açık");
  cizgi({0, 200}, {100, 200});
  Document ikinci = cutdoc::yeni_doc();
  ikinci.entities.push_back(doc.entities.back());
  const os::TempDir klasor;
  denetimleri_sakla(std::make_shared<const DiskCache>(klasor.path(), 1 << 20));
  const auto bulunan = [](const Document& a, const Document& b) {
    std::vector<std::string> sonuc;
    const std::array<const Document*, 2> dosyalar{&a, &b};
    for (const std::vector<Bulgu>& bulgular : dosyalari_denetle(dosyalar))
      sonuc.push_back(metinler(bulgular).empty() ? "-" : "x");
    return sonuc;
  };
  EXPECT_THAT(bulunan(ilk, ikinci), ElementsAre("-", "x"));
  EXPECT_THAT(bulunan(doc, cutdoc::yeni_doc()), ElementsAre("x", "-"));
  denetimleri_sakla(nullptr);
}

}  // namespace
}  // namespace morvel::hatdenetim
