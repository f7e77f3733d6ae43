// The build as a whole: order, error records, re-seated sketches, variables and the checks around each feature.
#include <TopoDS_Builder.hxx>

#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/solid/denetim.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using test::blok;
using test::eskiz;
using test::hata_metinleri;
using test::kur_ozellikler;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string KARE = R"({"t": "dikdortgen", "a": [0, 0], "b": [2, 2]})";

/// The sketch "ust": a 2 mm square that was opened on a face at `orijin`.
std::string yuzde_eskiz(std::string_view orijin) {
  return fmt::format(R"({{"id": "ust", "tur": "eskiz", "yuzey": true, "sekiller": [{}],
                          "duzlem": {{"o": {}, "n": [0, 0, 1], "x": [1, 0, 0]}}}})",
                     KARE, orijin);
}

TEST(Kur, NothingToBuildIsNoError) {
  // The feature in the last model is of an unknown kind, but it is suppressed, so its kind raises
  // no error.
  for (const char* model : {"null", "{}", R"({"ozellikler": [{"tur": "tanimsiz", "bastirildi": true}]})"}) {
    const KurCiktisi cikti = test::kur_model(model);
    EXPECT_TRUE(cikti.govde.IsNull() && cikti.hatalar.empty()) << model;
  }
}

TEST(Kur, AFailingFeatureIsOneRecordAndTheRestIsBuilt) {
  // The first row names a sketch that exists but stands later, so it is not found yet. An id keeps
  // its JSON type: 7 stays a number, and a feature that is no object has none. The cut has the
  // outline and height of the block and would leave nothing. A distance of 1000000 passes the
  // limit on numbers and is refused for the size of the part it gives.
  const std::pair<std::string, KurHatasi> durumlar[] = {
      {R"({"id": "x", "tur": "ekstruzyon", "eskiz": "sonraki", "mesafe": 5})", {"x", "Ekstrüzyonun çizimi bulunamadı"}},
      {R"({"id": 7, "tur": "kaynat"})", {7, "Bilinmeyen özellik: kaynat"}},
      {"5", {{}, test::GECERSIZ_DEGER}},
      {R"({"id": "x", "tur": "ekstruzyon", "eskiz": "blok-eskiz", "mesafe": 10, "islem": "kes"})",
       {"x", "Bu işlem gövdeden geriye bir şey bırakmıyor; değerleri denetleyin"}},
      {R"({"id": "x", "tur": "ekstruzyon", "eskiz": "blok-eskiz", "mesafe": 1000000})",
       {"x", "Bu işlemle parça 1 km'den büyük oluyor; değerleri denetleyin"}},
  };
  for (const auto& [bozuk, hata] : durumlar) {
    const KurCiktisi cikti = kur_ozellikler(blok(10, 10, 10) + "," + bozuk + "," + eskiz("sonraki", KARE) +
                                            R"(, {"tur": "ekstruzyon", "eskiz": "sonraki", "mesafe": 15})");
    EXPECT_THAT(cikti.hatalar, ElementsAre(hata));
    EXPECT_FALSE(cikti.hatasiz());
    // The failed feature leaves the body as it was. The block gives 1000, and the column of 2 × 2
    // × 15 stands out above it by 5, which adds 20.
    EXPECT_NEAR(hacim(cikti.govde), 1020, 1e-6);
  }
}

TEST(Kur, NoWildNumberReachesTheKernel) {
  const auto hatalar = [](const std::string& sekil, const std::string& alanlar) {
    return hata_metinleri(
        kur_ozellikler(eskiz("e", sekil) + R"(, {"tur": "ekstruzyon", "eskiz": "e", )" + alanlar + "}"));
  };
  const auto tanimsiz = ElementsAre(HasSubstr("(tanımsız ya da sonsuz)"));
  const auto buyuk = ElementsAre("Bu özellikteki bir değer çok büyük (en çok 1 000 000 mm)");
  EXPECT_THAT(hatalar(KARE + R"(, {"t": "nokta", "p": [0, NaN]})", R"("mesafe": 1)"), tanimsiz);
  EXPECT_THAT(hatalar(R"({"t": "daire", "c": [0, 0], "r": "inf"})", R"("mesafe": 1)"), tanimsiz);
  EXPECT_THAT(hatalar(KARE, R"("mesafe": "1e300")"), buyuk);
  // The check goes down into nested members, here to a number one over the limit.
  EXPECT_THAT(hatalar(KARE, R"("mesafe": 1, "ek": {"a": [-1000001]})"), buyuk);
  EXPECT_THAT(hatalar(KARE, R"("mesafe": 1, "ek": )" + std::string(200, '[') + std::string(200, ']')),
              ElementsAre(test::GECERSIZ_DEGER));
  // The limit itself is allowed, and "nan" as a name is plain text, whereas "inf" as a radius is
  // read as a number above.
  EXPECT_THAT(hatalar(KARE, R"("mesafe": 1, "ad": "nan", "ek": 1000000)"), ElementsAre());
}

/// A plane whose normal or X direction has no length, or whose X runs along its normal, spans nothing, and a weld's
/// face direction of no length points nowhere: each is named, on every feature that reads one, never a division by
/// zero or a kernel's error.
TEST(Kur, ADirectionOfNoLengthIsNamed) {
  const auto duzlemli = [](std::string_view duzlem, std::string_view ozellik) {
    return fmt::format(R"({{"id": "e", "tur": "eskiz", "duzlem": {}, "sekiller": [{}]}}, {})", duzlem, KARE, ozellik);
  };
  const std::string ekstruzyon = R"({"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 5})";
  const std::string iskelet = R"({"id": "i", "tur": "iskelet", "eskiz": "e", "profil": {"ad": "KUTU 1", "sekiller": [
    {"t": "dikdortgen", "a": [-0.2, -0.2], "b": [0.2, 0.2]}]}})";
  const std::string sifir_n = R"({"o": [0, 0, 0], "n": [0, 0, 0], "x": [1, 0, 0]})";
  const std::string sifir_x = R"({"o": [0, 0, 0], "n": [0, 0, 1], "x": [0, 0, 0]})";
  // This X has a length of 2, so a test of length alone would let it pass; its cross product with
  // the normal is what vanishes.
  const std::string paralel_x = R"({"o": [0, 0, 0], "n": [0, 0, 1], "x": [0, 0, 2]})";
  const std::string SIFIR_N = "Çizim düzleminin normali (n) sıfır uzunlukta";
  const std::string SIFIR_X = "Çizim düzleminin X yönü (x) sıfır uzunlukta";
  const std::string PARALEL_X = "Çizim düzleminin X yönü normale dik değil";
  // The record carries the id of the feature that reads the plane, such as x or i, not that of the
  // sketch e.
  const std::pair<std::string, KurHatasi> durumlar[] = {
      {duzlemli(sifir_n, ekstruzyon), {"x", SIFIR_N}},
      {duzlemli(sifir_x, ekstruzyon), {"x", SIFIR_X}},
      {duzlemli(paralel_x, ekstruzyon), {"x", PARALEL_X}},
      {duzlemli(sifir_n, iskelet), {"i", SIFIR_N}},
      {duzlemli(sifir_x, iskelet), {"i", SIFIR_X}},
      {duzlemli(paralel_x, iskelet), {"i", PARALEL_X}},
      // A sketch opened on a face is seated on it before its feature is built.
      {blok(10, 10, 10) + R"(, {"id": "u", "tur": "eskiz", "yuzey": true, "duzlem": {"o": [4, 4, 10],
        "n": [0, 0, 0], "x": [1, 0, 0]}, "sekiller": [)" +
           KARE + R"(]}, {"id": "x", "tur": "ekstruzyon",
        "eskiz": "u", "mesafe": 5})",
       {"x", SIFIR_N}},
      {blok(10, 10, 10) + R"(, {"id": "k", "tur": "kaynak", "bas": [0, 0, 0], "bitis": [0, 10, 0],
          "yon1": [0, 0, 0], "yon2": [1, 0, 0]})",
       {"k", "Kaynak: yüz yönü (yon1) sıfır uzunlukta"}},
  };
  for (const auto& [ozellikler, hata] : durumlar) {
    EXPECT_THAT(kur_ozellikler(ozellikler).hatalar, testing::Contains(hata)) << ozellikler;
  }
}

TEST(Kur, ASketchOnAFaceFollowsThatFace) {
  // The sketch was opened at z = 10, but the block is 25 high. Its origin (4, 4) still lies under
  // the top face, so the sketch rises to 25 and the extrusion of 5 ends at 30.
  const KurCiktisi cikti = kur_ozellikler(blok(10, 10, 25) + "," + yuzde_eskiz("[4, 4, 10]") +
                                          R"(, {"tur": "ekstruzyon", "eskiz": "ust", "mesafe": 5})");
  EXPECT_THAT(cikti.hatalar, ElementsAre());
  EXPECT_THAT(cikti.govde, test::Kaplar(Vec3{0, 0, 0}, Vec3{10, 10, 30}));
  EXPECT_EQ(cikti.duzlemler.at("ust"), json::parse(R"({"o": [4, 4, 25], "n": [0, 0, 1], "x": [1, 0, 0]})"));
}

TEST(Kur, ASketchWhoseFaceIsGoneStaysWithAWarning) {
  const KurCiktisi cikti = kur_ozellikler(blok(10, 10, 25) + "," + yuzde_eskiz("[40, 4, 10]") +
                                          R"(, {"tur": "ekstruzyon", "eskiz": "ust", "mesafe": 5})");
  EXPECT_EQ(
      json::write(cikti.hatalar),
      R"([{"id": "ust", "mesaj": "Bu çizimin açıldığı yüzey artık yok; çizim eski yerinde kaldı", "uyari": true}])");
  EXPECT_TRUE(cikti.hatasiz());
  // The origin at x = 40 lies beside the block of 10. The sketch keeps z = 10, and its square
  // gives a separate solid from x = 40 to 42, whose top at 15 stays below 25.
  EXPECT_THAT(cikti.govde, test::Kaplar(Vec3{0, 0, 0}, Vec3{42, 10, 25}));
}

TEST(Kur, VariablesAndTheConfigurationDriveTheBody) {
  const std::string model = R"({
    "degiskenler": [{"ad": "boy", "ifade": "410"}],
    "konfigler": [{"ad": "Kısa", "degiskenler": {"boy": 300}}],
    "ozellikler": [)" + eskiz("e", R"({"t": "dikdortgen", "a": [0, 0], "b": [100, 50]})") +
                            R"(, {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 1,
                                  "ifadeler": {"mesafe": "boy/2"}}]})";
  // The expression replaces the stored distance of 1: 410 / 2 = 205, times 100 × 50. The
  // configuration sets boy to 300, which gives a distance of 150 and so 750000.
  EXPECT_NEAR(hacim(test::kur_model(model).govde), 1025000, 1e-6);
  const KurCiktisi kisa = test::kur_model(model, {.konfig = "Kısa"});
  EXPECT_NEAR(hacim(kisa.govde), 750000, 1e-6);
  EXPECT_EQ(kisa.degiskenler.value().konfig, "Kısa");
}

TEST(Kur, ReportsEveryRecordAsProgress) {
  const IlerlemeKapsami kapsam;
  kur_ozellikler(blok(1, 1, 1) + R"(, {"bastirildi": true}, {"bastirildi": true})");
  // blok() brings two records, a sketch and an extrusion, and the suppressed ones count too, which
  // makes four. The share is that of the records finished when the fourth begins, 3/4.
  EXPECT_EQ(ilerleme_al(), (AsamaDurumu{Asama::kurma, 0.75, "Özellikler kuruluyor (4/4)"}));
}

TEST(GovdeDenetimi, WarnsOnceAboutABodyThatCrossesItself) {
  // The second and fourth sides of this outline cross at (15, 22.5).
  const std::string fiyonk = eskiz("e", test::cizgiler({{0, 0}, {30, 0}, {10, 30}, {20, 30}, {0, 0}}));
  const std::string cek = R"(, {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 5})";
  // The second sketch takes over the id e and lies 90 away, so its own extrusion is sound. The
  // body still holds the crossing solid at that point, but the warning must not come again.
  const KurCiktisi cikti = kur_ozellikler(fiyonk + cek + "," + eskiz("e", KARE, R"({"o": [90, 0, 0]})") + cek);
  EXPECT_THAT(hata_metinleri(cikti), ElementsAre(HasSubstr("kusurlu bir gövde üretti")));
  EXPECT_TRUE(cikti.hatasiz());
}

TEST(GovdeDenetimi, RepairsOurOwnBodiesButNotImportedOnes) {
  // Turns one face of a cube inside out. The shell shares its data with kati, so the change made
  // through kabuk shows in the solid returned. A call makes a new cube, so the two checks below do
  // not share one.
  const auto ters_yuzlu = [] {
    const TopoDS_Shape kati = test::kutu_kati({10, 10, 10});
    TopoDS_Shape kabuk = cocuklar(kati).front();
    const TopoDS_Shape yuz = cocuklar(kabuk).front();
    // TopoDS_Builder changes a shape only while it is free, and a shell taken out of a solid may
    // not be.
    kabuk.Free(true);
    TopoDS_Builder().Remove(kabuk, yuz);
    TopoDS_Builder().Add(kabuk, yuz.Reversed());
    return kati;
  };
  Baglam o;
  // The same defect is left in an imported body and told by saglam, while a loft is repaired.
  // Neither call adds a record.
  EXPECT_FALSE(govde_denetle(ters_yuzlu(), true, json::parse(R"({"tur": "step"})"), o).saglam);
  const DenetlenenGovde onarilan = govde_denetle(ters_yuzlu(), true, json::parse(R"({"tur": "loft"})"), o);
  EXPECT_TRUE(onarilan.saglam && gecerli(onarilan.govde));
  EXPECT_THAT(o.hatalar, ElementsAre());
}

}  // namespace
}  // namespace morvel::kovexcore
