// Paths, and the solids that are swept, lofted and wound.
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <numbers>

#include "cad/kernel/kovexcore/features/yol.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using namespace test;
using std::numbers::pi;

// Sweeps, lofts and winds simple profiles whose volumes follow from area times the length of the
// path, and checks how loose sketch pieces are chained into a path. The helpers write sketch and
// feature records as JSON text, which the kernel turns into a body or a refusal. The squares are
// centred on the sketch origin, so a path through the origin runs along the middle of the solid.
// The refusals reuse the same helpers with sizes just beyond what the kernel accepts.
std::string kare(double kenar) {
  return json::write(EskizSekli::dikdortgen(Vec2{-kenar, -kenar} / 2, Vec2{kenar, kenar} / 2));
}

TEST(YolTeli, ChainsPiecesInAnyOrderAndDirectionFromTheFirstFreeEnd) {
  // The gap of 0.00005 between line and spline is bridged. The zero-length line and the circle
  // stay out of the chain, and so does the construction line: had it counted, the path would run
  // on from (0, 0) to (0, 9). The free ends are (20, 10) and (0, 0), and the spline stands before
  // the arc in the list, so the wire starts at its end.
  const TopoDS_Wire tel = yol_teli(json::parse(eskiz(
      "y", dizi({cizgiler({{10, 0}, {10, 10}}), R"({"t": "spline", "nok": [[10.00005, 10], [15, 15], [20, 10]]})",
                 R"({"t": "yay", "a": [0, 0], "b": [10, 0], "m": [5, -5]})", cizgiler({{7, 7}, {7, 7}}),
                 R"({"t": "daire", "c": [0, 0], "r": 3}, {"t": "cizgi", "a": [0, 0], "b": [0, 9], "yapi": true})"}))));
  TopoDS_Vertex ilk, son;
  TopExp::Vertices(tel, ilk, son);
  EXPECT_LT(vec3(BRep_Tool::Pnt(ilk)).distance({20, 10, 0}), TOL);
  EXPECT_LT(vec3(BRep_Tool::Pnt(son)).distance({0, 0, 0}), TOL);
  EXPECT_EQ(tekil_kenarlar(tel).size(), 4u);
}

// The profile's plane has its normal along x, so it stands square across a path that leaves the
// origin in the x direction. A path that starts along y lies in that plane and is refused further
// down.
std::string supurme_kaydi(const std::string& profil, const std::string& yol) {
  return dizi({eskiz("p", profil, R"({"n": [1, 0, 0], "x": [0, 1, 0]})"), eskiz("y", yol),
               kayit("s", "supurme", R"("eskiz": "p", "yol": "y")")});
}

TEST(Supurme, MitresCornersAndKeepsHoles) {
  const std::string dirsek = cizgiler({{0, 0}, {100, 0}, {100, 50}});
  const TopoDS_Shape dolu = govde_kur(supurme_kaydi(kare(10), dirsek));
  // A mitre adds outside the corner what it takes away inside, so the volume is the section times
  // the axis: 100 · (100 + 50). The outer corner reaches x = 100 + 5.
  EXPECT_NEAR(isaretli_hacim(dolu), 15000, 1e-3);
  EXPECT_THAT(dolu, Kaplar(Vec3{0, -5, -5}, Vec3{105, 50, 5}));
  // The inner square is a hole: (100 - 36) · 150 = 9600.
  EXPECT_NEAR(isaretli_hacim(govde_kur(supurme_kaydi(dizi({kare(10), kare(6)}), dirsek))), 64 * 150, 1e-3);
}

/// Out along x, round a half turn of radius `yaricap` to the left, and back.
std::string u_yolu(double yaricap) {
  return dizi(
      {cizgiler({{0, 0}, {50, 0}}),
       fmt::format(R"({{"t": "yay", "a": [50, 0], "b": [50, {}], "m": [{}, {}]}})", 2 * yaricap, 50 + yaricap, yaricap),
       cizgiler({{50, 2 * yaricap}, {0, 2 * yaricap}})});
}

TEST(Supurme, ABendWiderThanTheProfileFollowsPappus) {
  // The section's centre travels 50 + π · 8 + 50. This holds because the profile reaches only 5
  // towards the centre of the bend, less than its radius of 8; the radius of 4 among the refusals
  // folds it over itself.
  EXPECT_NEAR(isaretli_hacim(govde_kur(supurme_kaydi(kare(10), u_yolu(8)))), 100 * (100 + pi * 8), 1e-2);
}

std::string loft_kaydi(const std::string& ust, double yukseklik) {
  return dizi({eskiz("a", dizi({kare(10), kare(40)})),
               eskiz("b", ust, fmt::format(R"({{"o": [0, 0, {}]}})", yukseklik)),
               kayit("l", "loft", R"("eskizler": ["a", "b"], "duz": true)")});
}

TEST(Loft, JoinsTheLargestLoopOfEachSketch) {
  // Sketch "a" holds squares of 10 and 40. From 40 to 20 over a height of 30 the frustum is 30 / 3
  // · (1600 + 400 + 800) = 28000, whereas the small square would give 7000.
  EXPECT_NEAR(isaretli_hacim(govde_kur(loft_kaydi(kare(20), 30))), 28000, 1e-3);
}

std::string helis_kaydi(std::string_view alanlar,
                        std::string_view sekiller = R"({"t": "daire", "c": [20, 0], "r": 2})") {
  return dizi({eskiz("e", sekiller), kayit("h", "helis", fmt::format(R"("eskiz": "e", "adim": 10, {})", alanlar))});
}

TEST(Helis, ManyTurnsKeepTheirVolume) {
  // One turn carries the circle's area of 4π round 2π · 20 = 40π, and the height of 500 at a pitch
  // of 10 makes 50 turns. The rise adds nothing to the volume. The second height ends in the
  // middle of a turn, at 73.5.
  EXPECT_NEAR(isaretli_hacim(govde_kur(helis_kaydi(R"("yukseklik": 500)"))), 78956.84, 0.5);
  EXPECT_NEAR(isaretli_hacim(govde_kur(helis_kaydi(R"("yukseklik": 735)"))), 4 * pi * 40 * pi * 73.5, 1);
}

TEST(Helis, WindsWithItsHandAndDirection) {
  // A height of 5 is half a turn, so after a quarter turn the profile's centre is 2.5 along the
  // axis. Either a left hand or a reversed direction swaps the side in z. Axis -1 is the sketch's
  // own first line, at x = 10, which brings the radius down to 10.
  const struct {
    const char* alanlar;
    Vec3 ceyrek_turda;
  } durumlar[] = {
      {R"("eksen": "y")", {0, 2.5, -20}},
      {R"("sol": true)", {0, 2.5, 20}},
      {R"("yon": -1)", {0, -2.5, 20}},
      {R"("eksen": -1)", {10, 2.5, -10}},
  };
  const std::string sekiller = dizi({R"({"t": "daire", "c": [20, 0], "r": 2})", cizgiler({{10, 0}, {10, 1}})});
  for (const auto& durum : durumlar) {
    const TopoDS_Shape yay = govde_kur(helis_kaydi(std::string(R"("yukseklik": 5, )") + durum.alanlar, sekiller));
    EXPECT_EQ(BRepClass3d_SolidClassifier(yay, pnt(durum.ceyrek_turda), TOL).State(), TopAbs_IN) << durum.alanlar;
  }
}

TEST(SupurulenKatilar, Refusals) {
  const std::string kopuk = "Yol tek parça değil: çizgiler uç uca değmeli";
  // The gap of 0.0002 is too wide to bridge, and a branch in the middle of a path is no single
  // path either. A height of 5001 makes 500.1 turns, just over the limit. The circle at x = 1
  // reaches from -1 to 3 and so crosses the axis.
  retleri_dene(
      "",
      {{supurme_kaydi(kare(2), dizi({cizgiler({{0, 0}, {9, 0}}), cizgiler({{9.0002, 0}, {20, 0}})})), kopuk},
       {supurme_kaydi(kare(2), dizi({cizgiler({{0, 0}, {9, 0}, {20, 0}}), cizgiler({{9, 0}, {9, 9}})})), kopuk},
       {supurme_kaydi(kare(2), R"({"t": "daire", "c": [0, 0], "r": 0})"),
        "Yol çiziminde çizgi, yay, eğri, dikdörtgen ya da tek bir çember olmalı"},
       {supurme_kaydi(kare(2), cizgiler({{0, 0}, {0, 50}})),
        "Süpürme yapılamadı: profil yolun başında ve yola dik olmalı; keskin dönüşlerde profil yoldan küçük olmalı"},
       {dizi({eskiz("p", kare(2)), kayit("s", "supurme", R"("eskiz": "p", "yol": "p")")}),
        "Profil ve yol ayrı çizimler olmalı"},
       {loft_kaydi(cizgiler({{0, 0}, {5, 5}}), 30), "Loft çizimlerinin her birinde kapalı bir profil olmalı"},
       {loft_kaydi(kare(20), 0), "Loft oluşturulamadı: profiller aynı düzlemde olmamalı ve birbirini kesmemeli"},
       {helis_kaydi(R"("yukseklik": 5001)"), "Tur sayısı çok fazla (en çok 500)"},
       {helis_kaydi(R"("yukseklik": 5, "eksen": 0)"), "Helis ekseni bir çizgi olmalı"},
       {helis_kaydi(R"("yukseklik": 5, "eksen": -2)"), "Helis ekseni bulunamadı"},
       {helis_kaydi(R"("yukseklik": 5, "eksen": "x")"),
        "Profil eksenin üstünde: helis için profil eksenden uzakta olmalı"},
       // Each of these the kernel would sweep into a solid that overlaps itself and counts the overlap twice.
       {helis_kaydi(R"("yukseklik": 30)", R"({"t": "daire", "c": [20, 0], "r": 6})"),
        "Helis oluşturulamadı: profil eksen boyunca 12 mm, adımdan (10 mm) kısa olmalı"},
       {helis_kaydi(R"("yukseklik": 30)", R"({"t": "daire", "c": [1, 0], "r": 2})"),
        "Profil eksenin üstünde: helis için profil eksenden uzakta olmalı"},
       {supurme_kaydi(kare(10), u_yolu(4)),
        "Süpürme yapılamadı: yolun R4 dönüşü profilden dar; profil kendi üstüne katlanıyor"}});
}

}  // namespace
}  // namespace morvel::kovexcore
