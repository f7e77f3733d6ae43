// Bars and plates told from their solids, with sizes and weights that the stock tables give.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "cad/exchange/kovexbridge/hazirlik.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cubuklar.h"
#include "formats/dxffile/dxffile.h"
#include "support/common/fixtures.h"

namespace morvel::kovexbridge {

void PrintTo(const ProfilKaydi& profil, std::ostream* out) { *out << json::write(Json(profil)); }

namespace {

using namespace test;
using morvel::test::kutu_kati;
using testing::ElementsAre;
using testing::Optional;
using testing::VariantWith;

Points2 dikdortgen(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

struct ProfilDurumu {
  const char* ad;
  TopoDS_Shape kati;
  std::optional<ProfilKaydi> beklenen;
};

TEST(ProfilTani, TellsTheSevenStockSections) {
  const TopoDS_Shape kutu = fark(cubuk(dikdortgen(60, 60), 1500), kutu_kati({54, 54, 1600}, {3, 3, -50}));
  const Points2 kosebent{{0, 0}, {50, 0}, {50, 5}, {5, 5}, {5, 50}, {0, 50}};
  const Points2 u{{0, 0}, {50, 0}, {50, 6}, {6, 6}, {6, 94}, {50, 94}, {50, 100}, {0, 100}};
  const Points2 i{{0, 0},    {80, 0},  {80, 8},  {44, 8},   {44, 152}, {80, 152},
                  {80, 160}, {0, 160}, {0, 152}, {36, 152}, {36, 8},   {0, 8}};
  const std::vector<ProfilDurumu> durumlar{
      {"flat bar, turned", yatir(cubuk(dikdortgen(40, 5), 1000)),
       ProfilKaydi{"Lama", "40x5", 1000, 1.57, "Lama 40x5 mm"}},
      {"round bar", silindir(40, 500), ProfilKaydi{"Yuvarlak çubuk", "40", 500, 9.865, "Yuvarlak çubuk 40 mm"}},
      {"box section", kutu, ProfilKaydi{"Kutu profil", "60x60x3", 1500, 5.369, "Kutu profil 60x60x3 mm"}},
      {"round tube", yatir(boru(60.3, 3, 2000)), ProfilKaydi{"Boru", "60.3x3", 2000, 4.239, "Boru 60.3x3 mm"}},
      {"angle", cubuk(kosebent, 1200), ProfilKaydi{"Köşebent", "50x50x5", 1200, 3.729, "Köşebent 50x50x5 mm"}},
      {"channel", yatir(cubuk(u, 2000)), ProfilKaydi{"U profil", "100x50x6", 2000, 8.855, "U profil 100x50x6 mm"}},
      {"I section", cubuk(i, 3000), ProfilKaydi{"I profil", "160x80", 3000, 19.091, "I profil 160x80 mm"}},
      {"block", kutu_kati({200, 100, 50}), std::nullopt},
      {"plate", kutu_kati({1000, 500, 10}), std::nullopt},
      {"hexagon", cubuk({{20, 0}, {10, 17.32}, {-10, 17.32}, {-20, 0}, {-10, -17.32}, {10, -17.32}}, 800),
       std::nullopt},
  };
  for (const ProfilDurumu& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    EXPECT_EQ(profil_tani(durum.kati, 7.85), durum.beklenen);
  }
}

TEST(Acikliklar, CountsWhatGoesThroughASolid) {
  const auto delik = [](TopoDS_Shape sekil, double x, double derinlik) {
    return BRepAlgoAPI_Cut(sekil, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, 20, -1), gp::DZ()), 5, derinlik).Shape())
        .Shape();
  };
  const TopoDS_Shape plaka = kutu_kati({100, 40, 4});
  EXPECT_EQ(acikliklar(plaka), 0);
  EXPECT_EQ(acikliklar(delik(plaka, 20, 10)), 1);
  EXPECT_EQ(acikliklar(delik(delik(delik(plaka, 20, 10), 50, 10), 80, 3)), 2) << "a blind hole is no opening";
}

TEST(ProfilTani, WeighsTheBarAtItsMaterialsDensity) {
  // 30 x 20 mm is 600 mm², 1.62 kg a metre of aluminium at 2.7 kg/dm³.
  EXPECT_THAT(profil_tani(cubuk(dikdortgen(30, 20), 600), 2.7),
              Optional(ProfilKaydi{"Lama", "30x20", 600, 1.62, "Lama 30x20 mm"}));
}

TEST(ProfilTani, AHoleThroughABarKeepsTheFullSection) {
  const TopoDS_Shape delikli = fark(cubuk(dikdortgen(40, 5), 1000),
                                    BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, -5, 500), gp::DY()), 6.5, 20).Shape());
  EXPECT_THAT(profil_tani(delikli, 7.85), Optional(ProfilKaydi{"Lama", "40x5", 1000, 1.57, "Lama 40x5 mm"}));
}

TEST(Olcu, SnapsToHalfMillimetres) {
  for (const auto& [deger, metin] : std::vector<std::pair<double, std::string>>{
           {39.9, "40"}, {40.3, "40.3"}, {2.45, "2.5"}, {5.14, "5"}, {5.16, "5.2"}, {3.0, "3"}, {1.25, "1.2"}}) {
    EXPECT_EQ(olcu(deger), metin) << deger;
  }
}

TEST(DuzLevha, FindsThicknessOutlineAndHoles) {
  const TopoDS_Shape levha = fark(kutu_kati({300, 200, 10}), silindir(20, 30, {150, 100, -10}));
  const auto sonuc = duz_levha(yatir(levha));
  ASSERT_TRUE(sonuc);
  EXPECT_EQ(sonuc->kalinlik, 10);
  EXPECT_EQ(sonuc->en, 200);
  EXPECT_EQ(sonuc->boy, 300);
  EXPECT_NEAR(sonuc->alan_mm2, 59685.8, 0.05);
  EXPECT_EQ(sonuc->dis.size(), 4u);
  ASSERT_EQ(sonuc->delikler.size(), 1u);
  const auto* daire = std::get_if<LevhaDairesi>(&sonuc->delikler[0]);
  ASSERT_TRUE(daire);
  EXPECT_NEAR(daire->r, 10, 1e-9);
  EXPECT_LT(daire->merkez.distance(Box2::of(sonuc->dis).center()), 1e-6);
  EXPECT_NEAR(Box2::of(sonuc->dis).min.distance({0, 0}), 0, 1e-9);

  const os::TempDir dizin;
  const auto yol = levha_dxf(*sonuc, dizin.path() / "yeni" / "levha.dxf");
  const dxffile::Document belge = dxffile::read(yol);
  EXPECT_THAT(belge.entities, testing::SizeIs(2));
  EXPECT_EQ(belge.header_integer("$INSUNITS"), 4);
}

TEST(DuzLevha, KnownThicknessesPickTheThickestMatch) {
  const TopoDS_Shape cubuk = kutu_kati({10, 12, 500});
  const std::vector<double> bilinen{10, 12};
  const auto sonuc = duz_levha(cubuk, bilinen);
  ASSERT_TRUE(sonuc);
  EXPECT_EQ(std::tuple(sonuc->kalinlik, sonuc->en, sonuc->boy), std::tuple(12.0, 10.0, 500.0));

  const TopoDS_Shape blok = kutu_kati({200, 1000, 1200});
  EXPECT_FALSE(duz_levha(blok));
  EXPECT_TRUE(duz_levha(blok, std::vector<double>{200.1}));
  EXPECT_FALSE(duz_levha(blok, std::vector<double>{200.12}));
  EXPECT_FALSE(duz_levha(kutu_kati({0.5, 1, 1})));
}

}  // namespace
}  // namespace morvel::kovexbridge
