// Fillets, chamfers, drafts, shells and ribs on a cube, with volumes known from school geometry.
#include <numbers>

#include "cad/kernel/kovexcore/features/basvuru.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexcore {
namespace {

using namespace test;
using testing::ElementsAre;

// Builds small feature lists as JSON text, runs them through the kernel and compares volumes,
// bounding boxes or error texts with values worked out by hand. Most cases start from one cube
// with a corner at the origin. The edge and face constants find parts of it by position, and faces
// by a normal too, so they hold only while the cube keeps its size and place. The rib cases start
// from an L bracket instead. Several refusal records leave out later fields, which pins down the
// order in which the features check their input.
const std::string KUP = blok(100, 100, 100);
// Picks the upright edge at x = 0, y = 0; the cube is 100 high, so the middle of that edge is at z
// = 50.
const std::string KENAR = R"("kenarlar": [{"m": [0, 0, 50]}])";
const std::string UST = R"({"o": [50, 50, 100], "n": [0, 0, 1]})";
const std::string ALT = R"({"o": [50, 50, 0], "n": [0, 0, -1]})";
const std::string YAN = R"({"o": [100, 50, 50], "n": [1, 0, 0]})";

// The cube has to come first in the list, because the feature works on the body built so far.
// `alanlar` is a run of JSON members without the outer braces.
double kup_hacmi(std::string_view tur, const std::string& alanlar) {
  return isaretli_hacim(govde_kur(dizi({KUP, kayit("x", tur, alanlar)})));
}

TEST(KenarlariBul, MatchesTheNearestMiddleWithinToleranceAndListsAnEdgeOnce) {
  const TopoDS_Shape govde = kap(Sekiller{kutu_kati({10, 10, 10}), kutu_kati({10, 10, 10}, {50, 0, 0})});
  // The first and third entries both mean the edge from x = 50 to 60, one of them 0.04 off and
  // with a number given as text, so three entries give two edges in the order of first mention. An
  // offset of 0.04 is accepted and the 0.06 below is not.
  const auto kenarlar =
      kenarlari_bul(govde, json::parse(R"([{"m": ["55", 0, 10.04]}, {"m": [0, 0, 5]}, {"m": [55, 0, 10]}])"));
  ASSERT_EQ(kenarlar.size(), 2u);
  EXPECT_THAT(kenarlar[0], Kaplar(Vec3{50, 0, 10}, Vec3{60, 0, 10}));
  EXPECT_THROW(kenarlari_bul(govde, json::parse(R"([{"m": [55, 0, 10.06]}])")), KovexHata);
}

TEST(RadyusVePah, GiveTheSameBodyWithAndWithoutTheWorker) {
  for (const char* isci : {"1", "0"}) {
    SCOPED_TRACE(isci);
    const ScopedEnv ortam("PELMORA_ISCI", isci);
    // A rounded edge loses (1 - π/4) · r² per unit of length: 0.2146 · 100 · 100 = 2146.02 from
    // the million.
    EXPECT_NEAR(kup_hacmi("radyus", R"("r": "10", )" + KENAR), 997853.98, 0.01);
    // The chamfer cuts off a triangular bar of 10 · 10 / 2 · 100 = 5000.
    EXPECT_NEAR(kup_hacmi("pah", R"("mesafe": 10, )" + KENAR), 995000, 0.01);
    // A radius from 10 to 20 takes about the mean of r² times the corner's share.
    EXPECT_NEAR(kup_hacmi("radyus", R"("r": 10, "r2": 20, )" + KENAR), 1e6 - (1 - std::numbers::pi / 4) * 23333, 150);

    // A radius of 150 cannot fit a cube of 100. The failed feature is reported under its own id
    // and leaves the cube as it was, so the chamfer after it still finds its edge.
    const KurCiktisi cikti = kur_ozellikler(
        dizi({KUP, kayit("r", "radyus", R"("r": 150, )" + KENAR), kayit("p", "pah", R"("mesafe": 10, )" + KENAR)}));
    EXPECT_THAT(cikti.hatalar,
                ElementsAre(KurHatasi{"r", "Radyus bu kenarlara sığmıyor; daha küçük bir değer deneyin"}));
    EXPECT_NEAR(hacim(cikti.govde), 995000, 0.01);
  }
}

TEST(Egim, TiltsAFaceAboutTheNeutralOne) {
  const std::string yuzler = fmt::format(R"("notr": {}, "yuzler": [{}])", ALT, YAN);
  // The side pivots where it meets the bottom and leans in by 100 · tan 5° = 8.749 at the top,
  // which removes a wedge of 8.749 · 100 / 2 · 100 = 43744.33. A negative angle adds the same
  // wedge, hence the mirrored value below.
  EXPECT_NEAR(kup_hacmi("egim", R"("aci": 5, )" + yuzler), 956255.67, 0.01);
  EXPECT_NEAR(kup_hacmi("egim", R"("aci": -5, )" + yuzler), 2e6 - 956255.67, 0.01);
}

TEST(Kabuk, HollowsInsideTheOutline) {
  // The walls grow inwards, so with the top open the cavity is 90 · 90 · 95 = 769500.
  EXPECT_NEAR(kup_hacmi("kabuk", R"("kalinlik": 5, "yuzler": [)" + UST + "]"), 230500, 0.01);
  // After a boolean the body is a compound.
  const TopoDS_Shape boru =
      govde_kur(dizi({KUP, kayit("y", "ekstruzyon", R"("eskiz": "blok-eskiz", "mesafe": 50)"),
                      kayit("x", "kabuk", R"("kalinlik": 5, "yuzler": [)" + dizi({UST, ALT}) + "]")}));
  // The extrusion adds nothing outside the cube. With both ends open the cavity runs right
  // through: 1000000 - 90 · 90 · 100.
  EXPECT_NEAR(hacim(boru), 190000, 0.01);
  EXPECT_THAT(boru, Kaplar(Vec3{}, Vec3{100, 100, 100}));
}

TEST(Giydirme, RefusalsKeepTheBody) {
  // Lies 0.06 above the top face, just too far to be matched to it.
  const std::string kayip = R"({"o": [50, 50, 100.06], "n": [0, 0, 1]})";
  const auto egim = [](const std::string& notr, const std::string& yuzler) {
    return kayit("x", "egim", fmt::format(R"("aci": 5, "notr": {}, "yuzler": [{}])", notr, yuzler));
  };
  retleri_dene("", {{kayit("x", "radyus"), "Radyus verilecek bir gövde yok"},
                    {kayit("x", "pah"), "Pah kırılacak bir gövde yok"},
                    {kayit("x", "egim"), "Eğim verilecek bir gövde yok"},
                    {kayit("x", "kabuk"), "Kabuk yapılacak bir gövde yok"}});
  // The order of checks shows in what is missing: the radius is refused before the absent edges
  // are noticed, and a null "r2" counts as not given. The limit on the draft angle applies to its
  // size, so -89 is out although -5 works. The two chamfers of 80 would take 2 · 320000 = 640000,
  // and walls of 60 from both sides would need 120 of the 100 there are.
  retleri_dene(
      KUP,
      {{kayit("x", "radyus", R"("r": 1e-6)"), "Radyus sıfırdan büyük olmalı"},
       {kayit("x", "radyus", R"("r": 1, "r2": 0)"), "Bitiş radyusu sıfırdan büyük olmalı"},
       {kayit("x", "radyus", R"("r": 1, "r2": null)"), "Kenar seçilmedi"},
       {kayit("x", "pah", R"("mesafe": 1, "kenarlar": [{"m": [1, 2, 3]}])"),
        "Seçili kenar artık bulunamıyor; kenarları yeniden seçin"},
       {kayit("x", "pah", R"("mesafe": 150, )" + KENAR), "Pah bu kenarlara sığmıyor; daha küçük bir değer deneyin"},
       // Two such chamfers are sound, but take more than half of the cube.
       {kayit("x", "pah", R"("mesafe": 80, "kenarlar": [{"m": [0, 0, 50]}, {"m": [100, 100, 50]}])"),
        "Pah bu kenarlarda bu değerle bozuk bir gövde veriyor; daha küçük bir değer deneyin ya da kenarları ayrı ayrı "
        "seçin"},
       {kayit("x", "egim", R"("aci": -89)"), "Eğim açısı 0 ile 89 derece arasında olmalı"},
       {egim("{}", YAN), "Sabit kalacak (nötr) yüz artık bulunamıyor; yeniden seçin"},
       {egim(ALT, ""), "Eğim verilecek en az bir yüz seçin"},
       {egim(ALT, dizi({YAN, kayip})), "Eğim verilecek yüz artık bulunamıyor; yüzleri yeniden seçin"},
       {egim(ALT, UST), "Bu yüze eğim verilemiyor: yüz nötr düzleme dik olmalı"},
       {kayit("x", "kabuk", R"("kalinlik": 5)"), "Açılacak en az bir yüz seçin"},
       {kayit("x", "kabuk", R"("kalinlik": 5, "yuzler": [)" + kayip + "]"),
        "Açılacak yüz artık bulunamıyor; yüzleri yeniden seçin"},
       {kayit("x", "kabuk", R"("kalinlik": 60, "yuzler": [)" + UST + "]"),
        "Kabuk oluşturulamadı: et kalınlığı bu parça için çok büyük olabilir"}});
}

// An L with arms 100 long and 10 thick, so its section is 1000 + 900 = 1900. Direction 0 spreads
// the depth of 40 evenly, from z = -20 to 20.
const std::string KOSEBENT =
    dizi({eskiz("l", cizgiler({{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}, {0, 0}})),
          kayit("k", "ekstruzyon", R"("eskiz": "l", "mesafe": 40, "yon": 0)")});

std::string federe_kaydi(const std::string& sekiller, int yon = 1) {
  return dizi(
      {eskiz("c", sekiller), kayit("f", "federe", fmt::format(R"("eskiz": "c", "kalinlik": 4, "yon": {})", yon))});
}

TEST(Federe, FillsTheCornerWhicheverSideIsAskedAndCanBeRepeated) {
  for (const int yon : {1, -1}) {
    const TopoDS_Shape govde =
        govde_kur(dizi({KOSEBENT, federe_kaydi(cizgiler({{60, 10}, {10, 60}}), yon),
                        kayit("d", "desen", R"("kaynak": "f", "adet": 2, "aralik": 18, "yon": [0, 0, 1])")}));
    // The line closes off a triangle of 50 · 50 / 2 = 1250 against the inner corner at (10, 10).
    // The count of 2 includes the original rib. The copy sits 18 higher and ends flush at z = 20,
    // so a rib that reached beyond z = 2 would break the box below.
    EXPECT_NEAR(hacim(govde), 1900 * 40 + 2 * 1250 * 4, 1e-3);
    EXPECT_THAT(govde, Kaplar(Vec3{0, 0, -20}, Vec3{100, 100, 20}));
  }
}

TEST(Federe, NeedsAnOpenLineThatTheBodyClosesOff) {
  // The first line misses the bracket altogether, while the second starts at y = 5, within the
  // thickness of the lower arm.
  retleri_dene(KOSEBENT, {{federe_kaydi(cizgiler({{300, 0}, {400, -100}})),
                           "Federe gövdeye ulaşmıyor: çizginin iki ucu da gövdeye değmeli"},
                          {federe_kaydi(cizgiler({{60, 5}, {10, 60}})),
                           "Federe oluşturulamadı: çizgi gövdenin içinde kalıyor olabilir"},
                          {federe_kaydi(R"({"t": "dikdortgen", "a": [10, 10], "b": [30, 30]})"),
                           "Federe çizgisi açık olmalı (kapalı şekil değil)"}});
}

}  // namespace
}  // namespace morvel::kovexcore
