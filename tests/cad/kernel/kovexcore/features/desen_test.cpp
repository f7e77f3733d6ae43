// Patterns, moves and scaling.
#include <numbers>

#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/model/desen_kaydi.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using namespace test;

TEST(Donusumler, PlaceTheCopiesInOrder) {
  const struct {
    const char* kayit;
    Points3 yerler;  // of the point (10, 0, 0)
  } durumlar[] = {
      {R"({"adet": 2.9, "adet2": 2, "aralik": -5, "aralik2": 7, "yon": [3, 0, 0]})",
       {{10, 7, 0}, {5, 0, 0}, {5, 7, 0}}},
      {R"({"adet": 2, "aralik": 5, "yon2": [0, 0, 0]})", {{15, 0, 0}}},
      {R"({"tip": "dairesel", "adet": 4, "aci": 0})", {{0, 10, 0}, {-10, 0, 0}, {0, -10, 0}}},
      {R"({"tip": "dairesel", "adet": 3, "aci": -180, "eksen": {"p": [5, 0, 0]}})", {{5, -5, 0}, {0, 0, 0}}},
      {R"({"tip": "ayna", "duzlem": {"o": []}})", {{-10, 0, 0}}},
      {R"({"tip": "ayna", "duzlem": {"o": [0, 4, 0], "n": [0, 2, 0]}})", {{10, 8, 0}}},
  };
  for (const auto& durum : durumlar) {
    Points3 yerler;
    for (const gp_Trsf& donusum : donusumler(json::parse(durum.kayit))) {
      yerler.push_back(yuvarla(vec3(gp_Pnt(10, 0, 0).Transformed(donusum)), 9));
    }
    EXPECT_EQ(yerler, durum.yerler) << durum.kayit;
  }
}

TEST(Desen, APatternOfAPatternRepeatsTheSourceAndItsCopies) {
  const TopoDS_Shape govde =
      govde_kur(dizi({blok(100, 100, 5), eskiz("e", R"({"t": "daire", "c": [10, 10], "r": 2})"),
                      kayit("k", "ekstruzyon", R"("eskiz": "e", "islem": "kes", "boydan": true)"),
                      kayit("d1", "desen", R"("kaynak": "k", "adet": 4, "aralik": 10)"),
                      kayit("d2", "desen", R"("kaynak": "d1", "adet": 4, "aralik": 10, "yon": [0, 1, 0])"),
                      kayit("d3", "desen", R"("kaynak": "d2", "tip": "ayna", "duzlem": {"o": [50, 0, 0]})")}));
  EXPECT_NEAR(hacim(govde), 50000 - 32 * 20 * std::numbers::pi, 1e-3);
}

TEST(Tasi, TurnsBeforeItShifts) {
  const std::string alanlar = R"("aci": 90, "merkez": [10, 0, 0], "d": [1, 0, 5])";
  EXPECT_THAT(govde_kur(dizi({blok(20, 2, 1), kayit("t", "tasi", alanlar + R"(, "eksen": [0, 0, 3])")})),
              Kaplar(Vec3{9, -10, 5}, Vec3{11, 10, 6}));
  EXPECT_THAT(govde_kur(dizi({blok(20, 2, 1), kayit("t", "tasi", alanlar)})), Kaplar(Vec3{1, 0, 5}, Vec3{21, 2, 6}));
}

TEST(Olcek, ScalesAboutItsCentre) {
  EXPECT_THAT(govde_kur(dizi({blok(10, 10, 10), kayit("o", "olcek", R"("k": 2, "merkez": [5, 5, 5])")})),
              Kaplar(Vec3{-5, -5, -5}, Vec3{15, 15, 15}));
}

TEST(Olcek, NamedBodiesFollowAndManySolidsAreOnlyPlaced) {
  for (const std::size_t adet : {23u, 24u}) {
    Sekiller parcalar;
    while (parcalar.size() < adet) parcalar.push_back(kutu_kati({1, 1, 1}, {2.0 * parcalar.size(), 0, 0}));
    Baglam o;
    o.govdeler.push_back({.sekil = parcalar[0]});
    TopoDS_Shape govde = olcek(kap(parcalar), json::parse(R"({"k": 1.0000000001})"), {}, o);
    govde = tasi(govde, json::parse(R"({"d": [0, 7, 0]})"), {}, o);
    EXPECT_THAT(o.govdeler[0].sekil, Kaplar(Vec3{0, 7, 0}, Vec3{1, 8, 1}));
    EXPECT_EQ(katilar(govde)[0].IsPartner(parcalar[0]), adet == 24);
    EXPECT_EQ(katilar(govde)[0].IsSame(o.govdeler[0].sekil), adet == 24);
  }
}

TEST(DesenVeTasima, Refusals) {
  const auto desen = [](std::string alanlar) { return kayit("d", "desen", R"("kaynak": "blok", )" + alanlar); };
  const std::string adet = "Adet en az 2 olmalı (toplam en çok 2000)";
  retleri_dene(blok(10, 10, 10),
               {{kayit("d", "desen", R"("kaynak": "blok-eskiz")"),
                 "Çoğaltılacak özellik bulunamadı (ekstrüzyon, kesme, döndürme, delik, süpürme ya da loft seçin)"},
                {desen(R"("adet": 41, "adet2": 50)"), adet},
                {desen(R"("adet": 65537, "adet2": 65535)"), adet},
                {desen(R"("adet": -2, "adet2": -2)"), adet},
                {desen(R"("adet": 3)"), "Aralık sıfır olamaz"},
                {desen(R"("adet": 3, "aralik": 1, "yon": [1, 0])"), "Yön vektörü geçersiz"},
                {desen(R"("tip": "dairesel", "adet": 721)"), "Adet en az 2 olmalı"},
                {desen(R"("tip": "dairesel", "adet": 3, "aci": 400)"), "Açı 0 ile 360 derece arasında olmalı"},
                {desen(R"("tip": "spiral")"), "Bilinmeyen desen türü: spiral"},
                {kayit("t", "tasi", R"("aci": 30, "eksen": [0, 0, 5e-10])"), "Yön vektörü geçersiz"},
                {kayit("o", "olcek", R"("k": -1)"), "Ölçek sıfırdan büyük olmalı"}});
}

}  // namespace
}  // namespace morvel::kovexcore
