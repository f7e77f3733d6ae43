// Surfaces of every kind, and the solids made or cut with them.
#include <numbers>

#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using namespace test;
using std::numbers::pi;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Adds one surface feature at a time to a shared set of a cube, sketches and three surfaces, then
// checks area, place and the list of surfaces left over. Surfaces live beside the body and leave
// it alone until a feature sews, thickens or cuts with them. Using one as a source takes it off
// the list, though later features can still name it. The rectangle overhangs the cube by 10 on its
// four sides, so a surface filled from it cuts right through.
const std::string DIKDORTGEN = R"({"t": "dikdortgen", "a": [-10, -10], "b": [110, 110]})";

/// A cube, sketches, and three surfaces: "taban" lies flat through the cube's middle, "perde" stands through "taban" at
/// y = 20, and "oluk" is half a pipe of radius 20.
const std::string HAZIRLIK = dizi({
    blok(100, 100, 100),
    eskiz("alt", DIKDORTGEN, R"({"o": [0, 0, 50]})"),
    eskiz("ust", DIKDORTGEN, R"({"o": [0, 0, 130]})"),
    eskiz("cizgi", cizgiler({{-50, 20}, {150, 20}})),
    eskiz("yay", R"({"t": "yay", "a": [-20, 0], "b": [20, 0], "m": [0, 20]})", R"({"o": [0, 0, -100]})"),
    eskiz("dikme", cizgiler({{0, 0}, {30, 0}}), R"({"o": [0, 20, 0], "n": [1, 0, 0], "x": [0, 0, 1]})"),
    kayit("taban", "yuzey", R"("tip": "dolgu", "eskiz": "alt")"),
    kayit("perde", "yuzey", R"("eskiz": "cizgi", "mesafe": 200, "yon": 0)"),
    kayit("oluk", "yuzey", R"("eskiz": "yay", "mesafe": 10, "yon": -1)"),
});

// Puts the shared records first, since the features under test refer to their sketches and
// surfaces by id.
KurCiktisi kur_sonra(const std::string& ozellikler) { return kur_ozellikler(dizi({HAZIRLIK, ozellikler})); }

std::string yuzey_kaydi(std::string_view alanlar) { return kayit("x", "yuzey", alanlar); }

// Matches a surface by id alone, so the lists below check which surfaces are left and in what
// order, not their shape.
auto Yuzey(const char* id) { return Field(&YuzeyKaydi::id, Kimlik(id)); }

// The areas follow from the line of 200 and the square of 120: the quarter turn at radius 20 gives
// 10π · 200, the loft has a perimeter of 480 over a height of 80, and trimming at y = 20 leaves 90
// of the 120. The face is found from a point near its corner and a normal that is not of unit
// length. A record without "tip" is extruded.
TEST(Yuzey, EveryKindHasItsAreaAndPlace) {
  const struct {
    const char* alanlar;
    double alan;
    Vec3 alt, ust;
  } durumlar[] = {
      {R"("eskiz": "cizgi", "mesafe": 10, "yon": 0)", 2000, {-50, 20, -5}, {150, 20, 5}},
      {R"("tip": "dondurme", "eskiz": "cizgi", "eksen": "x", "aci": 90)", 2000 * pi, {-50, 0, 0}, {150, 20, 20}},
      {R"("tip": "supurme", "eskiz": "cizgi", "yol": "dikme")", 6000, {-50, 20, 0}, {150, 20, 30}},
      {R"("tip": "loft", "eskizler": ["alt", "ust"])", 480 * 80, {-10, -10, 50}, {110, 110, 130}},
      {R"("tip": "otele", "kaynak": "taban", "mesafe": -2)", 14400, {-10, -10, 48}, {110, 110, 48}},
      {R"("tip": "kirp", "kaynak": "taban", "kesen": "perde", "yan": -1)", 120 * 90, {-10, 20, 50}, {110, 110, 50}},
      {R"("tip": "yuzden", "yuz": {"o": [5, 5, 100], "n": [0, 0, 2]}, "mesafe": 5)", 1e4, {0, 0, 105}, {100, 100, 105}},
      {R"("tip": "sinir", "eskizler": ["ust"])", 14400, {-10, -10, 130}, {110, 110, 130}},
  };
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.alanlar);
    const KurCiktisi cikti = kur_sonra(yuzey_kaydi(durum.alanlar));
    ASSERT_THAT(cikti.hatalar, IsEmpty());
    // The new surface comes last in the list, after the three shared ones.
    EXPECT_NEAR(yuzey_alani(cikti.yuzeyler.back().sekil), durum.alan, 1e-2);
    EXPECT_THAT(cikti.yuzeyler.back().sekil, Kaplar(durum.alt, durum.ust));
    // Making a surface must not change the cube.
    EXPECT_NEAR(hacim(cikti.govde), 1e6, 1e-3);
  }
}

TEST(Yuzey, SewsAClosedBoxIntoASolidAndConsumesItsSourcesEvenWhenItIsOpen) {
  // The walls rise from z = 50 to 130 and "tavan" closes them at the top, while "taban" is already
  // the floor.
  const std::string yanlar = dizi({kayit("yan", "yuzey", R"("eskiz": "alt", "mesafe": 80)"),
                                   kayit("tavan", "yuzey", R"("tip": "dolgu", "eskiz": "ust")")});
  const std::string dik = R"("tip": "dik", "kati": true, "islem": "kes", "kaynaklar": )";
  const KurCiktisi kapali = kur_sonra(dizi({yanlar, yuzey_kaydi(dik + R"(["taban", "yan", "tavan"])")}));
  // The sewn box covers the cube above z = 50, so cutting with it leaves the lower half.
  EXPECT_THAT(kapali.govde, Kaplar(Vec3{}, Vec3{100, 100, 50}));
  EXPECT_THAT(kapali.yuzeyler, ElementsAre(Yuzey("perde"), Yuzey("oluk")));

  const KurCiktisi acik = kur_sonra(dizi({yanlar, yuzey_kaydi(dik + R"(["taban", "yan"])")}));
  // Without the lid, the four top edges of the walls stay open. The feature fails, yet "taban" and
  // "yan" are gone from the list, and only the unused "tavan" joins the other two.
  EXPECT_THAT(hata_metinleri(acik),
              ElementsAre("Yüzeyler kapalı bir hacim oluşturmuyor (4 açık kenar var): katı yapılamaz"));
  EXPECT_THAT(acik.yuzeyler, ElementsAre(Yuzey("perde"), Yuzey("oluk"), Yuzey("tavan")));
}

TEST(Kalinlastir, GrowsToEitherSideOrBoth) {
  const std::string serit = eskiz("e", R"({"t": "dikdortgen", "a": [0, 0], "b": [30, 10]})");
  // The lower bound for each direction: a thickness of 4 goes up from z = 0, down from it, or 2 to
  // each side.
  for (const auto& [yon, alt] : {std::pair(1, 0.0), {-1, -4.0}, {0, -2.0}}) {
    const TopoDS_Shape govde =
        govde_kur(dizi({serit, yuzey_kaydi(R"("tip": "dolgu", "eskiz": "e")"),
                        kayit("k", "kalinlastir", fmt::format(R"("yuzey": "x", "kalinlik": 4, "yon": {})", yon))}));
    EXPECT_NEAR(isaretli_hacim(govde), 1200, 1e-3);
    EXPECT_THAT(govde, Kaplar(Vec3{0, 0, alt}, Vec3{30, 10, alt + 4}));
  }
  const KurCiktisi oluk = kur_sonra(kayit("k", "kalinlastir", R"("yuzey": "oluk", "kalinlik": 2, "yon": 0)"));
  // Grown 1 to each side, the half pipe keeps its middle radius of 20, so it adds 20π · 2 · 10. It
  // lies below z = -100, clear of the cube, and the volumes simply add up.
  EXPECT_NEAR(isaretli_hacim(oluk.govde), 1e6 + 20 * pi * 2 * 10, 1e-3);
}

TEST(Yuzeykes, RemovesTheChosenSideAndAConsumedSurfaceStillServes) {
  // Thickening first cuts a slot from z = 50 to 51 and takes "taban" off the list. The cut after
  // it still finds that surface by id and removes the lower piece, so the body starts at 51.
  const KurCiktisi cikti =
      kur_sonra(dizi({kayit("k", "kalinlastir", R"("yuzey": "taban", "kalinlik": 1, "islem": "kes")"),
                      kayit("y", "yuzeykes", R"("yuzey": "taban", "yan": -1)")}));
  EXPECT_THAT(cikti.govde, Kaplar(Vec3{0, 0, 51}, Vec3{100, 100, 100}));
  EXPECT_THAT(cikti.yuzeyler, ElementsAre(Yuzey("perde"), Yuzey("oluk")));
}

TEST(Yuzey, Refusals) {
  // The two chains leave 5 open between (50, 50) and (45, 50), so they form no closed frame.
  const std::string aralikli =
      dizi({eskiz("a", cizgiler({{0, 0}, {50, 0}, {50, 50}})), eskiz("b", cizgiler({{45, 50}, {0, 50}, {0, 0}}))});
  // The plane of the sketch is checked before anything that the kind reads.
  const std::string egik = eskiz("egik", cizgiler({{0, 0}, {50, 0}}), R"({"x": [0, 1, 1]})");
  // The unknown kind without a sketch is refused for the sketch, so that check comes first. Using
  // the only line as axis -1 leaves no profile to revolve. Thickening by 30 to each side goes past
  // the pipe's radius of 20, and the last surface, at z = 130, lies above the cube.
  retleri_dene(
      HAZIRLIK,
      {{yuzey_kaydi(R"("tip": "kure")"), "Yüzeyin çizimi bulunamadı"},
       {yuzey_kaydi(R"("tip": "kure", "eskiz": "alt")"), "Bilinmeyen yüzey türü: kure"},
       {dizi({egik, yuzey_kaydi(R"("tip": "kure", "eskiz": "egik")")}), "Çizim düzleminin X yönü normale dik değil"},
       {dizi({egik, yuzey_kaydi(R"("tip": "supurme", "eskiz": "egik")")}), "Çizim düzleminin X yönü normale dik değil"},
       {yuzey_kaydi(R"("tip": "dondurme", "eskiz": "cizgi", "eksen": -1)"),
        "Yol çiziminde çizgi, yay, eğri, dikdörtgen ya da tek bir çember olmalı"},
       {yuzey_kaydi(R"("tip": "supurme", "eskiz": "alt", "yol": "alt")"),
        "Yüzey süpürmesi için ayrı bir yol çizimi gerekir"},
       {yuzey_kaydi(R"("tip": "otele", "kaynak": "x", "mesafe": 1)"),
        "Bağlı olduğu yüzey bulunamadı (silinmiş, bastırılmış ya da hatalı olabilir)"},
       {yuzey_kaydi(R"("tip": "kirp", "kaynak": "oluk", "kesen": "taban")"),
        "Kesen yüzey, kırpılacak yüzeyi boydan boya geçmiyor (ya da öbür yanı deneyin)"},
       {yuzey_kaydi(R"("tip": "yuzden")"), "Yüzeyin alındığı yüz artık bulunamıyor; yeniden seçin"},
       {dizi({aralikli, yuzey_kaydi(R"("tip": "sinir", "eskizler": ["a", "b"])")}),
        "Sınır yüzeyi kurulamadı: eğriler uç uca değerek kapalı bir çerçeve oluşturmalı"},
       {kayit("k", "kalinlastir", R"("yuzey": "oluk", "kalinlik": 60, "yon": 0)"),
        "Yüzey kalınlaştırılamadı: kalınlık, yüzeyin en dar kıvrımından büyük olabilir"},
       {dizi({yuzey_kaydi(R"("tip": "dolgu", "eskiz": "ust")"), kayit("y", "yuzeykes", R"("yuzey": "x", "yan": -1)")}),
        "Yüzey gövdeyi boydan boya kesmiyor: yüzeyi gövdenin dışına taşacak kadar büyütün (ya da öbür yanı deneyin)"}});
}

}  // namespace
}  // namespace morvel::kovexcore
