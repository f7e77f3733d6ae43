// Patterns, moves and scaling.
#include <numbers>

#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/model/desen_kaydi.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using namespace test;

TEST(Donusumler, PlaceTheCopiesInOrder) {
  // The expected places leave out the source. A count of 2.9 is taken as 2, and yon gives a
  // direction, not a length: −5 along (3, 0, 0) moves by −5. The second direction runs fastest. An
  // angle of 0 means a full turn shared by 4, in steps of 90°, while −180° with 3 puts the last
  // copy at the end, in steps of −90°. A mirror without point or normal uses the plane x = 0; one
  // at y = 4 sends 0 to 8.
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
      // Rounding to nine decimals removes the residue of sine and cosine, so that the places can
      // be compared exactly.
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
  // The row of 4 becomes 4 × 4 = 16, and the mirror at x = 50 makes it 32; the mirrored holes lie
  // at x from 60 to 90, clear of the first ones. A hole takes π × 2² × 5 = 20π.
  EXPECT_NEAR(hacim(govde), 50000 - 32 * 20 * std::numbers::pi, 1e-3);
}

TEST(Tasi, TurnsBeforeItShifts) {
  const std::string alanlar = R"("aci": 90, "merkez": [10, 0, 0], "d": [1, 0, 5])";
  // Turned about (10, 0), the bar lies at x 8…10 and y −10…10, and the shift makes the first 9…11.
  // Shifted first, it would reach y = 11.
  EXPECT_THAT(govde_kur(dizi({blok(20, 2, 1), kayit("t", "tasi", alanlar + R"(, "eksen": [0, 0, 3])")})),
              Kaplar(Vec3{9, -10, 5}, Vec3{11, 10, 6}));
  // Without "eksen" the angle has no effect and the shift alone applies.
  EXPECT_THAT(govde_kur(dizi({blok(20, 2, 1), kayit("t", "tasi", alanlar)})), Kaplar(Vec3{1, 0, 5}, Vec3{21, 2, 6}));
}

TEST(Olcek, ScalesAboutItsCentre) {
  // One corner goes to 5 + 2 × (0 − 5) = −5, the opposite one to 5 + 2 × (10 − 5) = 15.
  EXPECT_THAT(govde_kur(dizi({blok(10, 10, 10), kayit("o", "olcek", R"("k": 2, "merkez": [5, 5, 5])")})),
              Kaplar(Vec3{-5, -5, -5}, Vec3{15, 15, 15}));
}

TEST(Olcek, NamedBodiesFollowAndManySolidsAreOnlyPlaced) {
  // With 24 solids the body is moved by placement and its solids still share their geometry with
  // the source; with 23 the geometry is new. IsPartner tells the two apart, as it ignores the
  // location.
  for (const std::size_t adet : {23u, 24u}) {
    Sekiller parcalar;
    while (parcalar.size() < adet) parcalar.push_back(kutu_kati({1, 1, 1}, {2.0 * parcalar.size(), 0, 0}));
    Baglam o;
    o.govdeler.push_back({.sekil = parcalar[0]});
    TopoDS_Shape govde = olcek(kap(parcalar), json::parse(R"({"k": 1.0000000001})"), {}, o);
    govde = tasi(govde, json::parse(R"({"d": [0, 7, 0]})"), {}, o);
    EXPECT_THAT(o.govdeler[0].sekil, Kaplar(Vec3{0, 7, 0}, Vec3{1, 8, 1}));
    EXPECT_EQ(katilar(govde)[0].IsPartner(parcalar[0]), adet == 24);
    // Whichever way was taken, the record must hold the body's own solid, not an equal one.
    EXPECT_TRUE(katilar(govde)[0].IsSame(o.govdeler[0].sekil));
  }
}

/// A 100 × 100 × 20 plate with clearance holes for M10 at (25, 50) and (75, 50),
const std::string DELIKLI_PLAKA =
    dizi({blok(100, 100, 20),
          kayit("d1", "delik", R"("duzlem": {"o": [0, 0, 20]}, "konum": [25, 50], "tip": "gecis", "std": "M10")"),
          kayit("d2", "delik", R"("duzlem": {"o": [0, 0, 20]}, "konum": [75, 50], "tip": "gecis", "std": "M10")")});
/// and with a bolt in the first.
const std::string CIVATALI_PLAKA =
    dizi({DELIKLI_PLAKA,
          kayit("c1", "standart", R"("tip": "civata", "boyut": "M10", "boy": 50, "delik": "d1", "delikSira": 0)")});

/// A quarter turn about Z, then up by 30: (x, y, z) goes to (−y, x, z + 30).
const std::string CEYREK_TUR = kayit("t", "tasi", R"("aci": 90, "eksen": [0, 0, 1], "d": [0, 0, 30])");

Vec2 eksende(const TopoDS_Shape& sekil) {
  // An upright bolt is symmetric about its axis, so the middle of its box gives the axis in X and
  // Y.
  const Box3 kutu = sinirlar(sekil);
  return {(kutu.min.x + kutu.max.x) / 2, (kutu.min.y + kutu.max.y) / 2};
}

TEST(Tasi, TheRecordsFollowTheBodyAndKeepWhatTheyAre) {
  // The second bolt is added after the turn and finds its hole by the id d2, so it fits only if
  // the hole's record was turned too.
  const KurCiktisi cikti = kur_ozellikler(
      dizi({CIVATALI_PLAKA, CEYREK_TUR,
            kayit("c2", "standart", R"("tip": "civata", "boyut": "M10", "boy": 50, "delik": "d2", "delikSira": 0)")}));
  ASSERT_THAT(hata_metinleri(cikti), testing::IsEmpty());
  ASSERT_EQ(cikti.govdeler.size(), 2u);
  // The bolt is still the body's own solid, so that files and the analysis name it.
  const Sekiller parcalar = katilar(cikti.govde);
  for (const GovdeKaydi& civata : cikti.govdeler) {
    EXPECT_EQ(std::ranges::count_if(parcalar, [&](const TopoDS_Shape& kati) { return kati.IsSame(civata.sekil); }), 1);
    EXPECT_EQ(civata.ad, "ISO 4017 M10×50");
  }
  // The hole d1 goes from (25, 50) to (−50, 25), and d2 from (75, 50) to (−50, 75).
  EXPECT_LT(eksende(cikti.govdeler[0].sekil).distance({-50, 25}), 1e-6);
  EXPECT_LT(eksende(cikti.govdeler[1].sekil).distance({-50, 75}), 1e-6) << "the bolt went to the hole's old place";
  const DelikBilgisi& delik = cikti.delikbilgi.at("d2").at(0);
  EXPECT_EQ(std::tie(delik.c, delik.n, delik.kalinlik), std::tuple(Vec3{-50, 75, 50}, Vec3{0, 0, 1}, 20));
}

TEST(Olcek, HolesGrowWithTheBody) {
  const KurCiktisi cikti = kur_ozellikler(dizi({DELIKLI_PLAKA, kayit("o", "olcek", R"("k": 2)")}));
  ASSERT_THAT(hata_metinleri(cikti), testing::IsEmpty());
  const DelikBilgisi& delik = cikti.delikbilgi.at("d1").at(0);
  // The clearance hole for M10 is 11 wide, so 22 when doubled. Its mouth moves away from the
  // origin with the body, from (25, 50, 20) to (50, 100, 40).
  EXPECT_EQ(std::tie(delik.c, delik.cap, delik.kalinlik), std::tuple(Vec3{50, 100, 40}, 22, 40));
  EXPECT_NEAR(hacim(cikti.govde), 8 * (200'000 - 2 * std::numbers::pi * 5.5 * 5.5 * 20), 1e-3);
}

TEST(Olcek, IsRefusedWhereSizesAreNamesAndTheRestBuildsUnscaled) {
  const std::string DISLI = kayit(
      "d3", "delik",
      R"("duzlem": {"o": [0, 0, 20]}, "konum": [50, 80], "tip": "disli", "dis": {"boyut": "M6", "derinlik": 10}, "derinlik": 13)");
  const std::string CERCEVE =
      dizi({eskiz("yol", R"({"t": "dikdortgen", "a": [0, 0], "b": [1000, 500]})", R"({"o": [0, 0, 300]})"),
            kayit("i", "iskelet", R"("eskiz": "yol", "profil": {"ad": "Kutu 40x40x2", "sekiller": [
                 {"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]}, {"t": "dikdortgen", "a": [-18, -18], "b": [18, 18]}]})")});
  const std::string ONCE = "Ölçek 2 uygulanamaz: gövdede ";
  const std::string SONRA = " var; ölçeklenince ölçüleri adlarıyla uyuşmaz";
  const std::pair<std::string, std::string> DURUMLAR[] = {
      {CIVATALI_PLAKA, "standart parça ISO 4017 M10×50"},
      {dizi({DELIKLI_PLAKA, DISLI}), "dişli delik M6"},
      {dizi({CIVATALI_PLAKA, DISLI, CERCEVE}), "standart parça ISO 4017 M10×50, dişli delik M6, profil Kutu 40x40x2"},
  };
  for (const auto& [model, tutulan] : DURUMLAR) {
    const KurCiktisi olceksiz = kur_ozellikler(model);
    const KurCiktisi cikti = kur_ozellikler(dizi({model, kayit("o", "olcek", R"("k": 2)"), CEYREK_TUR}));
    // One record lists together what holds the scale back: standard parts, tapped holes and
    // profiles.
    EXPECT_THAT(hata_metinleri(cikti), testing::ElementsAre(ONCE + tutulan + SONRA));
    EXPECT_NEAR(hacim(cikti.govde), hacim(olceksiz.govde), 1e-6 * hacim(olceksiz.govde)) << tutulan;
    // The move after it still applies.
    EXPECT_NEAR(sinirlar(cikti.govde).max.z, sinirlar(olceksiz.govde).max.z + 30, 1e-6) << tutulan;
  }
  // A factor of 1 changes no size, so the bolt does not stand in its way.
  EXPECT_THAT(hata_metinleri(kur_ozellikler(dizi({CIVATALI_PLAKA, kayit("o", "olcek", R"("k": 1)")}))),
              testing::IsEmpty());
}

TEST(DesenVeTasima, Refusals) {
  const auto desen = [](std::string alanlar) { return kayit("d", "desen", R"("kaynak": "blok", )" + alanlar); };
  const std::string adet = "Adet en az 2 olmalı (toplam en çok 2000)";
  // 41 × 50 = 2050 is over the total of 2000. 65537 × 65535 is 2³² − 1, which 32 bits with a sign
  // would read as −1, and −2 × −2 gives an acceptable 4, so a look at the product alone would not
  // catch these. An axis of 5e-10 counts as having no direction, and blok-eskiz is a sketch, which
  // cannot be repeated.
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
