// The mate solver on plain numbers.
#include "cad/kernel/kovexcore/assembly/mate.h"

#include "cad/kernel/kovexcore/assembly/mate_kaydi.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using test::IsNear;
using testing::DoubleNear;
using testing::Pointwise;

/// The component's bottom face against the floor z = `z`.
std::string zeminde(std::string_view tur, std::string_view ek = R"("ters": false)", double z = 0) {
  // The floor's normal has length 2, so results must not depend on normals being of unit length.
  // The extra fields come last, and a "b" given there replaces the floor.
  return fmt::format(R"({{"t": "{}", "a": {{"g": "duzlem", "p": [1, 2, 0], "n": [0, 0, -1]}},
                         "b": {{"g": "duzlem", "p": [0, 0, {}], "n": [0, 0, 2]}}, {}}})",
                     tur, z, ek);
}

const std::string ESMERKEZ = R"({"t": "esmerkez", "ayni": true, "a": {"g": "eksen", "p": [0, 0, 3], "d": [0, 0, 1]},
                                 "b": {"g": "eksen", "p": [40, 50, 0], "d": [0, 0, 1]}})";
// The axis carries a radius of 5 and "ters" puts it on the far side of the plane, so the origin
// ends at z = -5, not 5.
const std::string TEGET = R"({"t": "teget", "ters": true, "a": {"g": "eksen", "p": [0, 0, 0], "d": [1, 0, 0], "r": 5},
                              "b": {"g": "duzlem", "p": [0, 0, 0], "n": [0, 0, 1]}})";
// The direction (0, 1, 1) is not of unit length.
const std::string EKSENUSTU = R"({"t": "eksenustu", "a": {"g": "nokta", "p": [3, 4, 5]},
                                  "b": {"g": "eksen", "p": [9, 0, 0], "d": [0, 1, 1]}})";
// The component's planes have their middle at x = 5 and the target's at x = 115, so a component
// that is not turned ends with its origin at x = 110.
const std::string GENISLIK = R"({"t": "genislik",
  "a": {"g": "duzlem2", "p1": [0, 0, 0], "n1": [-1, 0, 0], "p2": [10, 0, 0], "n2": [1, 0, 0]},
  "b": {"g": "duzlem2", "p1": [100, 0, 0], "n1": [1, 0, 0], "p2": [130, 0, 0], "n2": [-1, 0, 0]}})";

Affine3 konum(Vec3 orijin, Vec3 donme = {}) { return yerinde_dondur({.origin = orijin}, donme); }

// Shifted and turned about three axes at once, so the solver must correct both angles and offsets.
const Affine3 EGIK = konum({7, 8, 30}, {0.3, -0.4, 0.5});

MateSonucu coz(const Affine3& baslangic, const std::string& mateler) {
  return mate_coz(yerlesim_listesi(baslangic), json::parse("[" + mateler + "]"));
}

TEST(Mate, LeavesTheRightFreedomsAndSolvingAgainMovesNothing) {
  // A plane contact takes three freedoms, and adding a shared axis leaves just the spin. An angle
  // of 60 takes one, but 180 fixes the direction fully and takes two, as being parallel does. A
  // limit that the pose already keeps, or a suppressed mate, takes none.
  const std::pair<std::string, int> DURUMLAR[] = {
      {zeminde("cakisik", R"("bastir": true)"), 6},
      {zeminde("cakisik"), 3},
      {zeminde("cakisik") + "," + ESMERKEZ, 1},
      {zeminde("cakisik") + "," + GENISLIK, 1},
      {zeminde("paralel"), 4},
      {zeminde("dik"), 5},
      {zeminde("aci", R"("deger": 60)"), 5},
      {zeminde("aci", R"("deger": 180)"), 4},
      {zeminde("aci", R"("encok": 90)"), 6},
      {TEGET, 4},
      {EKSENUSTU, 4},
  };
  for (const auto& [mateler, serbestlik] : DURUMLAR) {
    const MateSonucu sonuc = coz(EGIK, mateler);
    EXPECT_EQ(sonuc.serbestlik, serbestlik) << mateler;
    // The second run starts from the first one's answer and must stay there to within 1e-12, so a
    // repeated solve does not let the component drift.
    EXPECT_THAT(coz(poz_yap(sonuc.yerlesim), mateler).yerlesim, Pointwise(DoubleNear(1e-12), sonuc.yerlesim))
        << mateler;
  }
}

TEST(Mate, MovesNoFurtherThanItMust) {
  // A range takes the distance as a freedom only at its ends. A start at 30 lies within 10 … 50,
  // stays put and keeps 4 freedoms; 70 is brought to the nearer end, 50, and keeps 3. With an
  // exact distance of 20 added, the result lies inside the range and the exact mate alone fixes
  // it.
  const std::string sinirli = zeminde("mesafe", R"("enaz": 10, "encok": 50)");
  const struct {
    Vec3 baslangic;
    std::string mateler;
    Vec3 son;
    int serbestlik;
  } DURUMLAR[] = {
      {{7, 8, 30}, zeminde("cakisik"), {7, 8, 0}, 3},
      {{7, 8, 30}, zeminde("mesafe", R"("deger": 20, "ters": true)"), {7, 8, -20}, 3},
      {{7, 8, 30}, zeminde("cakisik") + "," + ESMERKEZ, {40, 50, 0}, 1},
      {{7, 8, 30}, TEGET, {7, 8, -5}, 4},
      {{7, 8, 30}, GENISLIK, {110, 8, 30}, 3},
      {{7, 8, 30}, sinirli, {7, 8, 30}, 4},
      {{7, 8, 70}, sinirli, {7, 8, 50}, 3},
      {{7, 8, 70}, sinirli + "," + zeminde("mesafe", R"("deger": 20)"), {7, 8, 20}, 3},
  };
  for (const auto& [baslangic, mateler, son, serbestlik] : DURUMLAR) {
    const MateSonucu sonuc = coz(konum(baslangic), mateler);
    EXPECT_THAT(sonuc.yerlesim, Pointwise(DoubleNear(1e-7), yerlesim_listesi(konum(son)))) << mateler;
    EXPECT_EQ(sonuc.serbestlik, serbestlik) << mateler;
  }
}

TEST(Mate, TurnsAComponentThatFacesExactlyTheWrongWay) {
  // The bottom normal starts exactly opposite to the direction "ayni" asks for. The cross product
  // of the two normals is zero there and names no axis to turn about, so the solver must still
  // find a half turn.
  const Affine3 poz = poz_yap(coz(konum({0, 0, 30}), zeminde("cakisik", R"("ayni": true)")).yerlesim);
  EXPECT_THAT(poz.z_axis, IsNear(Vec3{0, 0, -1}, 1e-9));
  EXPECT_NEAR(poz.origin.z, 0, 1e-9);
}

TEST(Mate, ContradictionsLeaveTheComponentWhereItWas) {
  // The face cannot lie on z = 0 and also on z = 5, nor on z = 0 and at least 10 away.
  for (const std::string& ikinci : {zeminde("cakisik", R"("ters": false)", 5), zeminde("mesafe", R"("enaz": 10)")}) {
    const MateSonucu sonuc = coz(EGIK, zeminde("cakisik") + "," + ikinci);
    EXPECT_FALSE(sonuc.ok);
    // The start pose must come back exactly, not the solver's last attempt, and there is no count
    // of freedoms.
    EXPECT_EQ(sonuc.yerlesim, yerlesim_listesi(EGIK));
    EXPECT_EQ(sonuc.serbestlik, std::nullopt);
  }
  // A start pose that is not finite is refused with an exception, unlike a contradiction, which is
  // returned as a result.
  EXPECT_THROW(coz(konum({0, 0, 0}, {NAN, 0, 0}), zeminde("cakisik")), InvalidValue);
}

TEST(Mate, DerivativesMatchFiniteDifferences) {
  const Json iliskiler = json::parse(fmt::format("[{},{},{},{},{},{}]", zeminde("cakisik"), zeminde("dik"),
                                                 zeminde("aci", R"("deger": 30)"), ESMERKEZ, TEGET, EKSENUSTU));
  // The mates are prepared once at the start pose and used again for the shifted ones, so the
  // differences below come from the pose alone.
  const std::vector<MateKaydi> mateler = mate_hazirla(iliskiler, EGIK);
  const std::vector<MateSatiri> satirlar = mate_artik(EGIK, mateler, MATE_L);
  // The rows per mate, in the order of the list. There can be more rows than freedoms taken: the
  // shared axis has 6 and takes 4. The loop below indexes by row, so a wrong count must stop the
  // test here.
  ASSERT_EQ(satirlar.size(), 4u + 1 + 1 + 6 + 2 + 3);

  constexpr double ADIM = 1e-6;
  for (std::size_t eksen = 0; eksen < 3; ++eksen) {
    // A new zero vector for each axis, so that a step from the axis before does not remain in it.
    Vec3 adim;
    adim[eksen] = ADIM;
    // The angle is the step divided by MATE_L, so the rotation derivatives are per unit of angle
    // times MATE_L. That puts them on the same length scale as the shifts.
    const auto donmus = mate_artik(yerinde_dondur(EGIK, adim / MATE_L), mateler, MATE_L);
    const auto kaymis = mate_artik(EGIK.then({.origin = adim}), mateler, MATE_L);
    for (std::size_t sira = 0; sira < satirlar.size(); ++sira) {
      EXPECT_NEAR((donmus[sira].artik - satirlar[sira].artik) / ADIM, satirlar[sira].donme[eksen], 1e-6) << sira;
      EXPECT_NEAR((kaymis[sira].artik - satirlar[sira].artik) / ADIM, satirlar[sira].oteleme[eksen], 1e-6) << sira;
    }
  }
}

TEST(Mate, MalformedMatesAreRefused) {
  // The lower limit of 200 is also beyond 180, yet the message is about the order of the limits.
  EXPECT_ERROR(coz({}, zeminde("aci", R"("enaz": 200, "encok": 100)")), MateGecersiz,
               "En az değer en çok değerden büyük olamaz");
  EXPECT_ERROR(coz({}, zeminde("aci", R"("encok": 181)")), MateGecersiz, "Açı sınırları 0–180 arasında olmalı");
  EXPECT_ERROR(coz({}, zeminde("mesafe", R"("enaz": "abc")")), MateGecersiz, "En az / en çok değerleri sayı olmalı");
  // A bad exact value raises InvalidValue, where bad limits raise MateGecersiz.
  EXPECT_ERROR(coz({}, zeminde("mesafe", R"("deger": -1)")), InvalidValue, "mesafe eksi olamaz");
  // A shared axis needs axes, but the helper supplies planes.
  EXPECT_ERROR(coz({}, zeminde("esmerkez")), InvalidValue, "öğe türü ilişkiye uymuyor");
  // The "b" given here replaces the floor, and its zero normal has no direction to compare with.
  EXPECT_ERROR(coz({}, zeminde("dik", R"("b": {"g": "duzlem", "p": [0, 0, 0], "n": [0, 0, 0]})")), InvalidValue,
               "sıfır vektör");
}

}  // namespace
}  // namespace morvel::kovexcore
