// Assemblies built from a part library: components, their relations, interference and motion.
#include "cad/kernel/kovexcore/assembly/poz.h"
#include "cad/kernel/kovexcore/assembly/yerlesim.h"
#include "cad/kernel/kovexcore/build/hareket_tara.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexcore {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

// The three rows of "m" run one after another, so the shift stands in the fourth, eighth and
// twelfth number and the rest is the identity. The texts go in unescaped: iliskiler takes
// relations joined by commas, and an escape in no is left for the JSON parser.
std::string bilesen(std::string_view id, std::string_view no, Vec3 yer = {}, std::string_view iliskiler = "") {
  return fmt::format(
      R"({{"id": "{}", "tur": "parca", "no": "{}", "m": [1, 0, 0, {}, 0, 1, 0, {}, 0, 0, 1, {}], "iliskiler": [{}]}})",
      id, no, yer.x, yer.y, yer.z, iliskiler);
}

Json model(std::string_view ozellikler) { return json::parse(fmt::format(R"({{"ozellikler": [{}]}})", ozellikler)); }

/// A library that holds "KUP", a cube of 10.
class Montaj : public FreshData {
 protected:
  Montaj() { kaydet("KUP", blok(10, 10, 10)); }

  void kaydet(const std::string& no, std::string_view ozellikler) {
    write(no + ".kovex", fmt::format(R"({{"ad": "Parça", "ozellikler": [{}]}})", ozellikler));
  }
  KurCiktisi montaj(std::string_view ozellikler) const { return kur_ozellikler(ozellikler, {.kaynak = ice}); }

  // The parts lie in dir itself, one level above this path. The empty last element ends the path
  // with a separator, so that its parent_path() is dir/ice and not dir.
  const fs::path ice = dir / "ice" / "";
};

TEST_F(Montaj, SubAssembliesFollowEditsOfThePartsWithinThem) {
  // The number of c has blanks around it and still finds KUP, so UCLU holds three cubes. YENI does
  // not exist yet, and inside a placed part that leaves no record. The components stand 30 apart,
  // so that even the cubes of 30 used later touch without overlapping and the volumes add up.
  kaydet("UCLU", bilesen("a", "KUP") + "," + bilesen("b", "KUP", {30, 0, 0}) + "," + bilesen("c", " KUP ", {60, 0, 0}) +
                     "," + bilesen("d", "YENI", {90, 0, 0}));
  kaydet("UST", bilesen("u", "UCLU"));
  const std::string ikili = bilesen("1", "UCLU") + "," + bilesen("2", "UST", {0, 50, 0});
  const KurCiktisi cikti = montaj(ikili);
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  EXPECT_EQ(kati_sayisi(cikti.govde), 6u);
  EXPECT_NEAR(hacim(cikti.govde), 6000, 1e-6);
  // A solid keeps the number of the part it is, at whatever depth, and the id of the component that brought it.
  ASSERT_EQ(cikti.govdeler.size(), 6u);
  // The last cube came through 2, UST and UCLU: its record names KUP and the top component "2",
  // not the inner "u" or "c".
  EXPECT_EQ(std::tie(cikti.govdeler[5].ad, cikti.govdeler[5].ic, cikti.govdeler[5].oz),
            std::tuple("KUP", "Parça", "2"));

  // The blank changes the file's size, since its time may be the same to the clock's resolution.
  kaydet("KUP", blok(20, 20, 20) + " ");
  EXPECT_NEAR(hacim(montaj(ikili).govde), 48000, 1e-6);
  // YENI was missing in the builds before, so its arrival must be noticed as well. It stands in
  // both copies of UCLU and adds 2 × 1.
  kaydet("YENI", blok(1, 1, 1));
  EXPECT_NEAR(hacim(montaj(ikili).govde), 48002, 1e-6);
  // An edit of the same size whose time was put back, as `cp -p` leaves it, is followed too.
  test::rewrite_keeping_time(dir / "KUP.kovex",
                             fmt::format(R"({{"ad": "Parça", "ozellikler": [{}]}})", blok(30, 30, 30) + " "));
  // A build that went by size and time alone would still give 48002 here.
  EXPECT_NEAR(hacim(montaj(ikili).govde), 6 * 27000 + 2, 1e-6);
}

TEST_F(Montaj, APlacedPartBringsItsFastenersAndSheetsAlong) {
  kaydet("CIVATALI", blok(40, 40, 10) + R"(, {"id": "c", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30,
                                              "duzlem": {"o": [20, 20, 10]}})");
  kaydet("SAC", dizi({eskiz("e", cizgiler({{0, 0}, {100, 0}, {100, 50}})),
                      kayit("s", "sac", R"("eskiz": "e", "kalinlik": 2, "mesafe": 300, "k": 0.5)"),
                      kayit("d", "delik", R"("cap": 6, "konum": [10, 10],
                                             "duzlem": {"o": [0, 0, 0], "n": [0, -1, 0], "x": [1, 0, 0]})")}));
  const KurCiktisi cikti = montaj(bilesen("a", "CIVATALI") + "," + bilesen("b", "SAC") + "," +
                                  bilesen("c", "SAC", {1000, 0, 0}) + "," + bilesen("d", "CIVATALI", {0, 500, 0}));
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  std::vector<std::tuple<std::string, std::string, bool>> kayitlar;
  for (const GovdeKaydi& kayit : cikti.govdeler) kayitlar.emplace_back(kayit.ad, kayit.oz.to_text(), kayit.standart);
  EXPECT_THAT(kayitlar, ElementsAre(std::tuple("CIVATALI", "a", false), std::tuple("ISO 4762 M10×30", "a", true),
                                    std::tuple("SAC", "b", false), std::tuple("SAC", "c", false),
                                    std::tuple("CIVATALI", "d", false), std::tuple("ISO 4762 M10×30", "d", true)));
  // Each record holds a solid of the body, where its component put it.
  const Sekiller katilar = kovexbase::katilar(cikti.govde);
  // IsSame asks for the same underlying shape at the same location, so an equal copy of the solid
  // would not pass.
  for (const GovdeKaydi& kayit : cikti.govdeler) {
    EXPECT_TRUE(std::ranges::any_of(katilar, [&](const TopoDS_Shape& kati) { return kati.IsSame(kayit.sekil); }));
  }
  EXPECT_THAT(sinirlar(cikti.govdeler[5].sekil).center(),
              IsNear(sinirlar(cikti.govdeler[1].sekil).center() + Vec3{0, 500, 0}, 1e-6));
  // The sheet placed twice is recorded twice, each where it lies, with the flat pattern of the part and its hole.
  ASSERT_EQ(cikti.sacveri.size(), 2u);
  // The key joins the component's id and the id of the sheet feature within the part, which keeps
  // two placings of one part apart.
  ASSERT_TRUE(cikti.sac.find("c/s"));
  EXPECT_THAT(cikti.sacveri.at("c/s").bolgeler.at(0).o,
              IsNear(cikti.sacveri.at("b/s").bolgeler.at(0).o + Vec3{1000, 0, 0}, 1e-9));
  for (const char* sac : {"b/s", "c/s"}) {
    // The pattern has its own flat coordinates: the hole of 6 is a circle of radius 3 at (10, 10)
    // for c as well, although c lies 1000 away.
    EXPECT_THAT(cikti.sac.at(sac).sekiller, testing::Contains(EskizSekli::daire({10, 10}, 3))) << sac;
  }
}

TEST_F(Montaj, APartThatHoldsAFastenerIsNotPlacedScaled) {
  kaydet("CIVATALI", blok(40, 40, 10) + R"(, {"id": "c", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30,
                                              "duzlem": {"o": [20, 20, 10]}})");
  const auto olcekli = [](const std::string& no) {
    return R"({"id": "a", "tur": "parca", "no": ")" + no + R"(", "m": [2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0]})";
  };
  EXPECT_THAT(hata_metinleri(montaj(olcekli("CIVATALI"))),
              ElementsAre("Ölçek 2 uygulanamaz: gövdede standart parça ISO 4762 M10×30 var; ölçeklenince ölçüleri "
                          "adlarıyla uyuşmaz"));
  EXPECT_NEAR(hacim(montaj(olcekli("KUP")).govde), 8000, 1e-6);
  // A turn of 45° written with seven decimals is a turn, though its scale is 1 only to seven places: the copy is the
  // part's own size, so that copies placed otherwise stay one part.
  const KurCiktisi donuk = montaj(
      R"({"id": "a", "tur": "parca", "no": "CIVATALI", "m": [1, 0, 0, 0, 0, 0.7071068, -0.7071068, 0, 0, 0.7071068, )"
      R"(0.7071068, 0]})");
  EXPECT_THAT(donuk.hatalar, IsEmpty());
  ASSERT_EQ(donuk.govdeler.size(), 2u);
  EXPECT_TRUE(donuk.govdeler[1].standart);
  // The plate is 40 × 40 × 10 = 16000. The matrix as written enlarges volumes by about 5.3e-8,
  // which would add 8.5e-4 here and miss the tolerance, so this holds only if that factor is
  // dropped.
  EXPECT_NEAR(hacim(donuk.govdeler[0].sekil), 16000, 1e-6);
}

TEST_F(Montaj, AComponentThatCannotBeBuiltSaysWhy) {
  kaydet("OZ", bilesen("a", "OZ"));
  write("BOZUK.kovex", "{");
  // A number that is no plain part name, because it points to a folder or holds a zero character,
  // gets the message of a missing number and not that of an unknown part.
  const std::string NUMARASIZ = "Eklenecek parçanın numarası belirtilmemiş";
  // The axis lengths quoted are those of the matrix columns: in the first shear the second column
  // is (0.5, 1, 0), of length √1.25 = 1.11803. The stretch by 2 and 0.5 has a determinant of 1, so
  // the volume would not give it away.
  const std::pair<std::string, std::string> DURUMLAR[] = {
      {bilesen("a", "."), NUMARASIZ},
      {bilesen("a", "../KUP"), NUMARASIZ},
      {bilesen("a", R"(KUP.kovex\u0000)"), NUMARASIZ},
      {bilesen("a", "YOK"), "Kütüphanede YOK numaralı parça yok (silinmiş ya da numarası değişmiş olabilir)"},
      {bilesen("a", "BOZUK"), "BOZUK parçası okunamadı"},
      {bilesen("a", "OZ"), "OZ kendi içinde kullanılamaz (iç içe montaj döngüsü: OZ → OZ)"},
      {R"({"tur": "parca", "no": "KUP", "m": [1, 0, 0]})", "Parçanın yerleşimi geçersiz"},
      {R"({"tur": "parca", "no": "KUP", "m": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]})",
       "Geometri hatası (Standard_ConstructionError)"},
      // Neither a stretch, with or without a change of volume, nor a shear is a placement.
      {R"({"tur": "parca", "no": "KUP", "m": [2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0]})",
       "Parçanın yerleşimi bir dönme ve eşit ölçek değil: parçayı bir yönde uzatır ya da eğer (eksen boyları 2, 1, 1)"},
      {R"({"tur": "parca", "no": "KUP", "m": [2, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1, 0]})",
       "Parçanın yerleşimi bir dönme ve eşit ölçek değil: parçayı bir yönde uzatır ya da eğer (eksen boyları 2, 0.5, "
       "1)"},
      {R"({"tur": "parca", "no": "KUP", "m": [1, 0.5, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0]})",
       "Parçanın yerleşimi bir dönme ve eşit ölçek değil: parçayı bir yönde uzatır ya da eğer (eksen boyları 1, "
       "1.11803, 1)"},
      // A shear by a thousandth keeps every axis as long as the cube root of the volume to seven places: only the
      // angle between two axes tells it.
      {R"({"tur": "parca", "no": "KUP", "m": [1, 0.001, 0, 0, 0, 0.9999995, 0, 0, 0, 0, 1, 0]})",
       "Parçanın yerleşimi bir dönme ve eşit ölçek değil: parçayı bir yönde uzatır ya da eğer (eksen boyları 1, 1, "
       "1)"},
  };
  for (const auto& [ozellik, mesaj] : DURUMLAR) EXPECT_THAT(hata_metinleri(montaj(ozellik)), ElementsAre(mesaj));
  EXPECT_THAT(hata_metinleri(kur_ozellikler(bilesen("a", "KUP"))), ElementsAre("Parça kütüphanesinin yeri bilinmiyor"));
}

// A part that holds itself, at any depth, would be built with a copy of itself in it, or without the placement that
// closes the cycle, and so weigh twice or half what it is: the assembly fails, naming the chain, and has no body
// from that component.
TEST_F(Montaj, ACycleOfPlacementsFailsTheAssemblyNamingTheChain) {
  kaydet("KENDI", blok(10, 10, 10) + "," + bilesen("k", "KENDI", {20, 0, 0}));
  kaydet("A", blok(10, 10, 10) + "," + bilesen("b", "B", {20, 0, 0}));
  kaydet("B", blok(10, 10, 10) + "," + bilesen("a", "A", {20, 0, 0}));
  kaydet("UST", bilesen("a", "A"));
  // The chain begins at the part that comes back, not at the one placed: for UST it is A → B → A,
  // and the same cycle entered at B reads B → A → B.
  const std::pair<std::string, std::string> DURUMLAR[] = {
      {"KENDI", "KENDI kendi içinde kullanılamaz (iç içe montaj döngüsü: KENDI → KENDI)"},
      {"A", "A kendi içinde kullanılamaz (iç içe montaj döngüsü: A → B → A)"},
      {"B", "B kendi içinde kullanılamaz (iç içe montaj döngüsü: B → A → B)"},
      {"UST", "A kendi içinde kullanılamaz (iç içe montaj döngüsü: A → B → A)"},
  };
  for (const auto& [no, mesaj] : DURUMLAR) {
    // The block of 5 is the assembly's own. Its 5³ = 125 must be left and nothing of the
    // component, not even the blocks of 10 that stand beside the placements in the cycle.
    const KurCiktisi cikti = montaj(blok(5, 5, 5) + "," + bilesen("x", no, {0, 50, 0}));
    EXPECT_THAT(hata_metinleri(cikti), ElementsAre(mesaj)) << no;
    EXPECT_NEAR(hacim(cikti.govde), 125, 1e-6) << no;
  }
  // The parts on the way are not remembered as built: once the cycle is broken, each is whole.
  kaydet("B", blok(10, 10, 10));
  // B alone was written again: A is its own 1000 plus B's 1000, and UST passes that on. A failure
  // remembered for A or UST would show here.
  const KurCiktisi cikti = montaj(bilesen("x", "UST"));
  EXPECT_THAT(cikti.hatalar, IsEmpty());
  EXPECT_NEAR(hacim(cikti.govde), 2000, 1e-6);
}

// The plate is 20 thick with a hole at (60, 30); the relations were made when it was 10 thick with the hole at (58,
// 30).
const std::string LEVHA = blok(100, 60, 20) + R"(, {"id": "d", "tur": "delik", "cap": 10, "konum": [60, 30],
                                                   "duzlem": {"o": [0, 0, 20]}},)";
// Seats the cube's underside, z = 0 facing down, on the plate's top, given by a point and normal
// as it was at z = 10. The top is now at 20, so the face has to be found again.
const std::string YUZ = R"({"t": "yuz", "p": [0, 0, 0], "n": [0, 0, -1], "o": [5, 5, 10], "hn": [0, 0, 1]})";
const std::string DELIK = R"({"t": "delik", "c": [5, 5, 3], "hc": [58, 30, 10], "r": 5})";
const std::string CAKISIK = R"({"t": "cakisik", "a": {"g": "duzlem", "p": [0, 0, 0], "n": [0, 0, -1]},
                                "b": {"g": "duzlem", "p": [5, 5, 10], "n": [0, 0, 1]}})";
const std::string ESMERKEZ = R"({"t": "esmerkez", "ayni": true, "a": {"g": "eksen", "p": [5, 5, 0], "d": [0, 0, 1]},
                                 "b": {"g": "eksen", "p": [58, 30, 10], "d": [0, 0, 1], "r": 5}})";

/// The relation with some of its members replaced.
std::string degistir(const std::string& iliski, std::string_view yama) {
  // A merge patch merges nested objects, replaces arrays whole and removes a member given as null.
  // So {"b": {"n": [1, 1, 1]}} changes the normal of "b" and keeps its "g" and "p", while {"b":
  // null} drops "b".
  Json kayit = json::parse(iliski);
  kayit.merge_patch(json::parse(yama));
  return json::write(kayit);
}

TEST_F(Montaj, RelationsFollowTheFacesAndHolesOfTheBody) {
  // The hole at (60, 30) puts the cube's corner at 60 − 5 = 55 and 30 − 5 = 25. Where the cube's
  // top is the seat, the cube is turned over about the Y axis, which takes its centre from x = 6
  // to −6 and its corner to −11. The width relation centres the cube between the plate's faces,
  // now at 0 and 20, so it starts at 10 − 5 = 5.
  const struct {
    std::string iliskiler;
    Vec3 kose;
    // The movement that the relations leave. A seat on a plane leaves 3 (two slides and a turn),
    // an axis added to it leaves 1 (the turn), and a suppressed relation leaves the full 6. In the
    // rows with yuz and delik alone no number is given.
    std::optional<int> serbestlik;
  } DURUMLAR[] = {
      {CAKISIK, {1, 2, 20}, 3},
      {CAKISIK + "," + ESMERKEZ, {55, 25, 20}, 1},
      {YUZ + "," + ESMERKEZ, {55, 25, 20}, 1},
      {DELIK + "," + YUZ, {55, 25, 20}, std::nullopt},
      {degistir(YUZ, R"({"p": [0, 0, 10], "n": [0, 0, 1]})"), {-11, 2, 20}, std::nullopt},
      {degistir(CAKISIK, R"({"bastir": true})"), {1, 2, 70}, 6},
      {R"({"t": "genislik", "a": {"g": "duzlem2", "p1": [0, 0, 0], "n1": [0, 0, -1], "p2": [0, 0, 10], "n2": [0, 0, 1]},
           "b": {"g": "duzlem2", "p1": [5, 5, 0], "n1": [0, 0, -1], "p2": [5, 5, 12], "n2": [0, 0, 1]}})",
       {1, 2, 5},
       3},
  };
  for (const auto& [iliskiler, kose, serbestlik] : DURUMLAR) {
    const KurCiktisi cikti = montaj(LEVHA + bilesen("k", "KUP", {1, 2, 70}, iliskiler));
    ASSERT_THAT(cikti.hatalar, IsEmpty());
    EXPECT_THAT(sinirlar(cikti.govdeler.at(0).sekil).center(), IsNear(kose + Vec3{5, 5, 5}, 1e-6)) << iliskiler;
    EXPECT_EQ(cikti.iliski_durum.value_or("k", {}).serbestlik, serbestlik) << iliskiler;
  }
  const KurCiktisi pimli = montaj(LEVHA + bilesen("k", "KUP", {1, 2, 70}, CAKISIK + "," + DELIK));
  EXPECT_THAT(poz_yap(pimli.yerlesim.at("k"))({5, 5, 0}), IsNear(Vec3{60, 30, 20}, 1e-6));
}

TEST_F(Montaj, ARelationThatCannotBeUsedIsAWarning) {
  // The first four rows lose their target: no face has the normal (1, 1, 1), and a radius off by
  // 0.002 already rules the hole out. A $ ends the expected message there, so that no detail may
  // follow. In the last row the same two faces would have to touch and be 5 apart.
  const std::pair<std::string, const char*> DURUMLAR[] = {
      {degistir(CAKISIK, R"({"b": {"n": [1, 1, 1]}})"), "oturduğu yüz artık bulunamıyor"},
      {degistir(YUZ, R"({"hn": [1, 1, 1]})"), "oturduğu yüz artık bulunamıyor"},
      {CAKISIK + "," + degistir(ESMERKEZ, R"({"b": {"r": 5.002}})"), "hizalandığı delik artık bulunamıyor"},
      {degistir(DELIK, R"({"r": 4})"), "hizalandığı delik artık bulunamıyor"},
      {degistir(CAKISIK, R"({"b": null})"), "ilişkisi geçersiz$"},
      {degistir(CAKISIK, R"({"t": "teget"})"), "ilişkisi geçersiz$"},
      {degistir(DELIK, R"({"c": null})"), "ilişkisi geçersiz$"},
      {degistir(CAKISIK, R"({"t": "mesafe", "enaz": -1})"), "ilişkisi geçersiz: Mesafe sınırı eksi olamaz"},
      {CAKISIK + "," + degistir(CAKISIK, R"({"t": "mesafe", "deger": 5})"), "birbiriyle çelişiyor"},
  };
  for (const auto& [iliskiler, mesaj] : DURUMLAR) {
    const KurCiktisi cikti = montaj(LEVHA + bilesen("k", "KUP", {1, 2, 70}, iliskiler));
    EXPECT_THAT(hata_metinleri(cikti), ElementsAre(testing::ContainsRegex(mesaj)));
    EXPECT_TRUE(cikti.hatasiz());
    // The component stays exactly at its "m", even in the rows whose first relation could be met
    // alone: the relations are applied together or not at all.
    EXPECT_EQ(poz_yap(cikti.yerlesim.at("k")).origin, (Vec3{1, 2, 70}));
  }
}

const std::string KIZAK = R"({"t": "kizak", "id": "m", "enaz": 0, "encok": 40,
                              "a": {"p": [0, 0, 0], "d": [1, 0, 0]}, "b": {"p": [0, 0, 0], "d": [1, 0, 0]}})";
// The "deger" belongs to the position as drawn, so a turn is measured from 20 and not from 0. The
// hinge has no limits.
const std::string MENTESE = R"({"t": "mentese", "id": "m", "deger": 20,
                                "a": {"p": [0, 0, 0], "d": [0, 0, 1]}, "b": {"p": [0, 50, 0], "d": [0, 0, 1]}})";

TEST_F(Montaj, BuildAndPlacementSolverAgreeOnAChain) {
  Json zincir = model(bilesen("g", "KUP") + "," + bilesen("kol", "KUP", {}, MENTESE + "," + CAKISIK) + "," +
                      bilesen("uc", "KUP", {}, degistir(KIZAK, R"({"ana": "kol", "b": {"p": [30, 50, 0]}})")));
  zincir["hareket"] = {{"kol:m", 110}, {"uc:m", 5}};
  const KurCiktisi cikti = kur(zincir, {.kaynak = ice});
  EXPECT_THAT(hata_metinleri(cikti),
              ElementsAre("Mafsallı bileşende yalnız ilk mafsal uygulanır; öteki ilişkiler yok sayıldı"));
  // The value 110 turns the arm by 110 − 20 = 90° about (0, 50). The slider's point lies 30 along
  // the arm as drawn, and its value adds 5. These 35 now run along Y, so the cube begins at y = 50
  // + 35 = 85, and its width falls to x from −10 to 0.
  EXPECT_THAT(cikti.govdeler.at(2).sekil, Kaplar(Vec3{-10, 85, 0}, Vec3{0, 95, 10}));
  EXPECT_EQ(cikti.iliski_durum.at("uc").deger, 5);
  const YerlesimSonucu cozum = yerlesim_coz(zincir);
  for (const char* id : {"kol", "uc"}) {
    EXPECT_THAT(cikti.yerlesim.at(id), testing::Pointwise(testing::DoubleNear(1e-9), cozum.yerlesim.at(id)));
  }
  // A hareket in the settings takes the place of the model's own, even when empty: the hinge goes
  // back from 110 to its 20.
  EXPECT_EQ(kur(zincir, {.kaynak = ice, .hareket = Json::object()}).mafsal.at("kol:m"), 20);
}

TEST(Girisim, ReportsOnlySharedVolume) {
  const Vec3 kup{10, 10, 10};
  // Along X the cubes fill −10…0, 0…10, 9…19 and 20…30. The first touches the second without
  // sharing volume, the second and third share 1 × 10 × 10 = 100, and the last stands clear by 1.
  // So two pairs are checked and one is reported.
  const std::vector<GovdeKaydi> govdeler = {{"Değen", "", kutu_kati(kup, {-10, 0, 0})},
                                            {"Mil", "S1", kutu_kati(kup)},
                                            {"Göbek", "", kutu_kati(kup, {9, 0, 0})},
                                            {"Uzak", "", kutu_kati(kup, {20, 0, 0})}};
  for (const char* isci : {"1", "0"}) {
    const ScopedEnv ayar("PELMORA_ISCI", isci);
    EXPECT_EQ(Json(girisim_denetle(govdeler)), json::parse(R"j({"girisimler": [{"a": 1, "b": 2, "adA": "Mil (S1)",
      "adB": "Göbek", "hacim_mm3": 100, "kutu": [[9, 0, 0], [10, 10, 10]]}], "tamami": true, "cift": 2, "denetlenen": 2})j"));
  }
  EXPECT_THAT(girisim_denetle(govdeler, {.esik = 100.1}).girisimler, IsEmpty());
  // A check that stops early says so in tamami, while cift still counts both candidate pairs. A
  // limit of one pair lets one be checked, a time budget below zero none.
  for (const auto& [ayar, denetlenen] : {std::pair(GirisimAyari{.cift_siniri = 1}, 1), {GirisimAyari{.sure = -1}, 0}}) {
    const GirisimSonucu kismi = girisim_denetle(govdeler, ayar);
    EXPECT_EQ(std::tie(kismi.tamami, kismi.cift, kismi.denetlenen), std::tuple(false, 2, denetlenen));
  }
}

TEST_F(Montaj, ASweepFindsTheStepsThatCollide) {
  // The two fixed cubes overlap each other, out of the slider's way. As the first solid, the slider is built at its
  // "m".
  const std::string duranlar = bilesen("d1", "KUP", {20, 0, 0}) + "," + bilesen("d2", "KUP", {20, 10, 0}) + "," +
                               bilesen("d3", "KUP", {20, 15, 0});
  const std::string kayan = bilesen("k", "KUP", {0, 300, 0}, KIZAK);
  for (const std::string& ozellikler : {duranlar + "," + kayan, kayan + "," + duranlar}) {
    const TaramaSonucu sonuc = hareket_tara(model(ozellikler), "k:m", {.kaynak = ice, .adim = 8});
    ASSERT_EQ(sonuc.hata, std::nullopt);
    EXPECT_TRUE(sonuc.tamami);
    // Eight steps over 0…40 are 5 apart. The slider meets d1, which fills 20…30, at 15, 20 and 25;
    // at 10 and 30 they just touch.
    EXPECT_THAT(sonuc.carpisan, ElementsAre(15, 20, 25));
    std::vector<double> hacimler;
    for (const TaramaAdimi& adim : sonuc.adimlar) {
      for (const GirisimKaydi& girisim : adim.girisimler) hacimler.push_back(girisim.hacim_mm3);
    }
    // Overlaps of 5, 10 and 5 along X, times 10 × 10. The 500 that d2 and d3 share is not among
    // them, since neither moves.
    EXPECT_THAT(hacimler, ElementsAre(500, 1000, 500));
  }
}

TEST_F(Montaj, ASweepKeepsToItsRangeAndBudget) {
  const auto tara = [&](const std::string& mafsal, TaramaAyari ayar, const char* surucu = "k:m") {
    ayar.kaynak = ice;
    return Json(
        hareket_tara(model(bilesen("g", "KUP", {0, 0, 90}) + "," + bilesen("k", "KUP", {}, mafsal)), surucu, ayar));
  };
  // With four steps the hinge ends at 270 and not at 360, which would repeat the position at 0.
  EXPECT_EQ(tara(MENTESE, {.adim = 4})["adimlar"].back()["deger"], 270);
  // A step count of 0 still gives both ends. A given range may go past the joint's limits: the
  // value 50 then carries its own error and the sweep is not given up.
  EXPECT_EQ(tara(KIZAK, {.adim = 0, .aralik = {0, 50}})["adimlar"], json::parse(R"([{"deger": 0, "girisimler": []},
    {"deger": 50, "girisimler": [], "hata": "k · Kızak sınır dışına çıkıyor: değer 50 mm, izin verilen aralık 0 … 40 mm"}])"));
  // INT_MAX steps have one more position than an int can count, 2147483648. The budget below zero
  // ends the sweep before the first one.
  EXPECT_EQ(tara(KIZAK, {.adim = INT_MAX, .sure = -1})["uyari"],
            "Tarama süre bütçesine ya da çift sınırına takıldı: 0/2147483648 adım tarandı; sonuç kısmi");

  EXPECT_EQ(tara(KIZAK, {}, "yok")["hata"], "Tarama için tanımsız mafsal: 'yok'");
  EXPECT_EQ(tara(KIZAK, {.aralik = Json::array({5})})["hata"], "Tarama aralığı geçersiz");
  EXPECT_EQ(tara(KIZAK, {.aralik = {5, 5}})["hata"], "Tarama aralığında en az değer en çok değerden küçük olmalı");
  EXPECT_EQ(tara(degistir(KIZAK, R"({"encok": null})"), {})["hata"],
            "Kızak taraması için en az ve en çok sınırı (ya da tarama aralığı) gerekir");
}

}  // namespace
}  // namespace morvel::kovexcore
