// Joint values, couplings and placements, from the records alone.
#include <numbers>

#include "cad/kernel/kovexcore/assembly/poz.h"
#include "cad/kernel/kovexcore/assembly/yerlesim.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using test::IsNear;
using testing::IsEmpty;

/// A component whose joint, on the Z axis, has the component's id as its key.
std::string mafsalli(std::string_view id, std::string_view tur, std::string_view ek = R"("deger": 0)") {
  // The extra fields come last in the joint's record, so a key repeated there, such as "kimlik",
  // "a" or "b", takes the place of the one before it. Tests use this to spoil one field. Passing
  // extra fields also drops the default "deger": 0.
  return fmt::format(R"({{"id": "{0}", "tur": "parca", "iliskiler": [{{"t": "{1}", "kimlik": "{0}",
    "a": {{"p": [0, 0, 0], "d": [0, 0, 1], "u": [1, 0, 0]}}, "b": {{"p": [0, 0, 0], "d": [0, 0, 1], "u": [1, 0, 0]}},
    {2}}}]}})",
                     id, tur, ek);
}

// Solves the listed components with the driven values given in hareket; joints not named there and
// not coupled to a driver keep their stored value.
YerlesimSonucu coz(const std::string& ozellikler, std::string_view hareket) {
  return yerlesim_coz(json::parse(R"({"ozellikler": [)" + ozellikler + "]}"), {.hareket = json::parse(hareket)});
}

/// The hinges A, B and C, the slider K, and these couplings.
std::string mekanizma(std::string_view baglamalar) {
  // The couplings sit among the relations of G, which has no joint itself. The bare 7 before them
  // is no record at all and must be passed over without an error. C starts at 10, which tells a
  // carried change from a carried value.
  return fmt::format(R"({}, {}, {}, {}, {{"id": "G", "ad": "Gövde", "tur": "parca", "iliskiler": [7, {}]}})",
                     mafsalli("A", "mentese"), mafsalli("B", "mentese"),
                     mafsalli("C", "mentese", R"("deger": 10, "enaz": -90, "encok": 90)"), mafsalli("K", "kizak"),
                     baglamalar);
}

const std::string DISLI_AB = R"({"t": "disli", "a": "A", "b": "B", "za": 20, "zb": 40})";

TEST(Mafsal, CouplingsCarryTheDriversChange) {
  // Gears of 20 and 40 teeth turn B by -90 · 20 / 40 = -45. In the closed loop B's -15 moves C by
  // 2 · -15 = -30, from 10 to -20, and "oran" overrides the tooth counts. A rack advances π · 20
  // per turn, or 50 · 180 / 360 = 25, negated by "ters". A slide of 4 at pitch 2 is two turns,
  // -720 when left-handed. A suppressed coupling carries nothing.
  const struct {
    std::string baglamalar;
    const char* hareket;
    const char* surulen;
    double deger;
  } DURUMLAR[] = {
      {DISLI_AB, R"({"A": 90})", "B", -45},
      {DISLI_AB, R"({"B": "10"})", "A", -20},
      {DISLI_AB + R"(, {"t": "disli", "a": "B", "b": "C", "oran": 2, "ayni": true, "za": 1, "zb": 9},
                       {"t": "disli", "a": "C", "b": "A", "oran": 1})",
       R"({"A": 30, "B": -15})", "C", -20},
      {R"({"t": "kremayer", "a": "A", "b": "K", "d": 20})", R"({"A": 360})", "K", 20 * std::numbers::pi},
      {R"({"t": "kremayer", "a": "K", "b": "A", "ilerleme": 50, "ters": true})", R"({"A": 180})", "K", -25},
      {R"({"t": "vida", "a": "A", "b": "K", "hatve": 2, "sol": true})", R"({"K": 4})", "A", -720},
      {R"({"t": "vida", "a": "A", "b": "K", "hatve": 2, "bastir": true})", R"({"K": 4})", "A", 0},
  };
  for (const auto& [baglamalar, hareket, surulen, deger] : DURUMLAR) {
    const YerlesimSonucu sonuc = coz(mekanizma(baglamalar), hareket);
    ASSERT_THAT(sonuc.hatalar, IsEmpty());
    EXPECT_NEAR(sonuc.mafsal.at(surulen), deger, 1e-9) << baglamalar;
  }
}

TEST(Mafsal, AnyErrorLeavesEveryJointAtItsStoredValue) {
  const std::string saglam = mekanizma(DISLI_AB);
  // Adds a slider X after the sound mechanism, so the fault lies in X while the couplings before
  // it are good.
  const auto ile = [&](std::string_view ek) { return saglam + "," + mafsalli("X", "kizak", ek); };
  // Some rows fail through the driven values, others through the model alone, even with nothing
  // driven. With A and B both driven to 5, A's 5 asks for -2.5 at B, hence the contradiction. Two
  // couplings between A and B ask for -0.5 and -3 times the turn. An X whose parent is X fails
  // because a parent must come earlier in the list.
  const struct {
    std::string model;
    const char* hareket;
    KurHatasi hata;
  } DURUMLAR[] = {
      {saglam, R"({"A": 5, "Z": 1})", {{}, "Hareket tanımsız bir mafsala verilmiş: 'Z'"}},
      {saglam, R"({"A": "inf"})", {"A", "A · Menteşe: Hareket değeri geçersiz"}},
      {saglam,
       R"({"A": 5, "C": 95})",
       {"C", "C · Menteşe sınır dışına çıkıyor: değer 95°, izin verilen aralık -90 … 90°"}},
      {ile(R"("encok": 3)"),
       R"({"X": 4})",
       {"X", "X · Kızak sınır dışına çıkıyor: değer 4 mm, izin verilen aralık -∞ … 3 mm"}},
      {saglam,
       R"({"B": 5, "A": 5})",
       {"B", "'A · Menteşe' ve 'B · Menteşe' birbirine bağlı; iki sürücüye çelişen değer verilmiş"}},
      {mekanizma(DISLI_AB + R"(, {"t": "disli", "a": "A", "b": "B", "oran": 3})"),
       "{}",
       {"B",
        "Kapalı çevrimde çelişen oran: 'B · Menteşe' hem -0.5 hem -3 katı dönmek zorunda kalıyor "
        "(dişli/kremayer/vida oranları birbiriyle tutarsız)"}},
      {mekanizma(R"({"t": "disli", "a": "A", "b": "K"})"),
       R"({"A": 5})",
       {"G", "Gövde · Dişli: dişli için iki menteşe (dönen mafsal) gerekir"}},
      {mekanizma(R"({"t": "vida", "a": "A", "b": "K", "hatve": 0})"),
       "{}",
       {"G", "Gövde · Vida: tur başına ilerleme sıfır olamaz"}},
      {mekanizma(R"({"t": "kremayer", "a": "A"})"),
       "{}",
       {"G", "Gövde · Kremayer-pinyon: alanlar eksik ya da geçersiz"}},
      {ile(R"("kimlik": "A")"), "{}", {"X", "X · Kızak: 'A' anahtarı birden çok mafsalda kullanılmış"}},
      {ile(R"("ana": "X")"),
       "{}",
       {"X", "X · Kızak: bağlı olduğu bileşen ('X') tanımsız ya da bu bileşenden sonra geliyor"}},
      {ile(R"("b": {"p": [0, 0, 0], "d": [0, 0, 0]})"), "{}", {"X", "X · Kızak: sıfır vektör"}},
      {ile(R"("a": {"p": [0, 0], "d": [0, 0, 1]})"), "{}", {"X", "X · Kızak: eksen tanımı eksik ya da geçersiz"}},
      {ile(R"("a": {"p": [0, 0, 0], "d": [0, 0, 1], "u": [0, 0, 2]})"), "{}", {"X", "X: mafsal tanımı geçersiz"}},
  };
  for (const auto& [model, hareket, hata] : DURUMLAR) {
    const YerlesimSonucu sonuc = coz(model, hareket);
    ASSERT_FALSE(sonuc.ok()) << hata.mesaj;
    EXPECT_EQ(sonuc.hatalar.front(), hata);
    // Several rows drive A to 5 validly and fail elsewhere. A must still read 0 and C its stored
    // 10: no part of a failed motion is applied.
    EXPECT_EQ(sonuc.mafsal.at("A"), 0);
    EXPECT_EQ(sonuc.mafsal.at("C"), 10);
  }
}

TEST(Mafsal, TurnsOrSlidesAlongItsAxis) {
  // A placement is three rows of four numbers, the shift in the last column. "oteleme" sets the
  // freedom the joint does not drive, so a hinge at 90 shifted by 4 equals a slider at 4 turned by
  // 90. "ters" flips Y and Z, so the slide of 4 ends at -4. In the last row (0, 1, 0) goes to (10,
  // 0, 0) and 5 further along X, a shift of (15, -1, 0); the direction's length of 2 has no
  // effect.
  const std::pair<std::string, YerlesimListesi> DURUMLAR[] = {
      {mafsalli("A", "mentese", R"("deger": 90, "oteleme": 4)"), {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 4}},
      {mafsalli("A", "kizak", R"("deger": 4, "oteleme": 90)"), {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 4}},
      {mafsalli("A", "kizak", R"("deger": 4, "ters": true)"), {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, -4}},
      {mafsalli("A", "kizak",
                R"("deger": 5, "a": {"p": [0, 1, 0], "d": [2, 0, 0]}, "b": {"p": [10, 0, 0], "d": [1, 0, 0]})"),
       {1, 0, 0, 15, 0, 1, 0, -1, 0, 0, 1, 0}},
  };
  for (const auto& [bilesen, yerlesim] : DURUMLAR) EXPECT_EQ(coz(bilesen, "{}").yerlesim.at("A"), yerlesim) << bilesen;
}

TEST(Mafsal, AChildFollowsItsParentsMotionFromTheStoredValue) {
  const std::string uc = mafsalli("U", "kizak", R"("ana": "A", "b": {"p": [100, 0, 0], "d": [0, 0, 1]})");
  // The parent goes from its stored 30 to 120, and the child turns by the difference of 90: (100,
  // 0, 0) becomes (0, 100, 0), raised by its own slide of 7. Turning by the full 120 would put it
  // at (-50, 86.6, 7).
  const YerlesimSonucu sonuc = coz(mafsalli("A", "mentese", R"("deger": 30)") + "," + uc, R"({"A": 120, "U": 7})");
  EXPECT_THAT(poz_yap(sonuc.yerlesim.at("U")).origin, IsNear(Vec3{0, 100, 7}, 1e-9));

  // The third row of this parent's matrix is zero, so it flattens space and has no inverse. The
  // error is reported on the child, whose joint depends on it.
  const std::string yassi = R"({"id": "A", "tur": "parca", "m": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0]})";
  EXPECT_THAT(coz(yassi + "," + uc, "{}").hatalar, testing::ElementsAre(KurHatasi{"U", "U: mafsal tanımı geçersiz"}));
}

}  // namespace
}  // namespace morvel::kovexcore
