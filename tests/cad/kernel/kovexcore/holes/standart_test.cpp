// Standard fasteners: their names, their solids, their seats, and whole sets for a hole.
#include <numbers>

#include "cad/kernel/kovexcore/build/baglanti_takimi.h"
#include "cad/kernel/kovexcore/holes/standart_kati.h"
#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using std::numbers::pi;
using test::Kaplar;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The braces are added here, so an empty `alanlar` becomes an empty object, which is how the
// missing kind is tested.
StandartParca coz(std::string_view alanlar) { return standart_coz(json::parse(fmt::format("{{{}}}", alanlar))); }

/// A plate with the hole "d" in the middle of its top face, and any further features.
Json delikli_plaka(double kalinlik, std::string_view delik, std::string_view sonrasi = "") {
  // The plane's origin is already the middle of the top face, so no `konum` is needed. `delik`
  // follows the plane and may replace it by naming `duzlem` again. `sonrasi` must bring its own
  // leading comma.
  return json::parse(
      fmt::format(R"({{"ozellikler": [{}, {{"id": "d", "tur": "delik", "duzlem": {{"o": [50, 30, {}]}}, {}}} {}]}})",
                  test::blok(100, 60, kalinlik), kalinlik, delik, sonrasi));
}

TEST(StandartCoz, NamesFollowTheStandards) {
  // `ad` is written with × and a decimal point, `ic` with x and a decimal comma. Fine thread
  // changes the standard's number, ISO 4014 to ISO 8765, and adds the pitch to the name; without
  // `hatve` the pitch comes from the table (M10 gives 1.25). A length given for a nut is dropped.
  // Numbers and flags may come as text or as 1.
  const std::array<const char*, 3> durumlar[] = {
      {R"("tip": "civata", "boyut": "m 10", "boy": "50")", "ISO 4017 M10×50", "Altı köşe başlı cıvata ISO 4017 M10x50"},
      {R"("tip": "civata", "boyut": 10, "boy": 50, "ince": true, "standart": "ISO 4014")", "ISO 8765 M10×1.25×50",
       "Altı köşe başlı cıvata ISO 8765 M10x1,25x50"},
      {R"("tip": "imbus", "boyut": 12, "boy": 40, "ince": 1, "hatve": "1.5")", "ISO 4762 M12×1.5×40",
       "Silindir başlı imbus cıvata ISO 4762 M12x1,5x40"},
      {R"("tip": "setuskur", "boyut": 8, "boy": 20)", "ISO 4026 M8×20", "Setskur ISO 4026 M8x20"},
      {R"("tip": "somun", "boyut": 8, "boy": 7, "ince": true)", "ISO 8673 M8×1", "Altı köşe somun ISO 8673 M8x1"},
      {R"("tip": "genispul", "boyut": 10)", "ISO 7093-1 10", "Geniş pul ISO 7093 M10"},
      {R"("tip": "yayli", "boyut": 10)", "DIN 127 B10", "Yaylı pul DIN 127 B M10"},
  };
  for (const auto& [istek, ad, ic] : durumlar) {
    EXPECT_EQ(coz(istek).ad, ad);
    EXPECT_EQ(coz(istek).ic, ic);
  }
  // A pitch without `ince` has no effect: the nut keeps the coarse 1.5 and its plain name. The
  // whole text is compared, so the order of the keys counts too.
  EXPECT_EQ(json::write(coz(R"("tip": "somun", "boyut": 10, "hatve": 1.25)")),
            R"({"tip": "somun", "boyut": "M10", "boy": null, "standart": "ISO 4032", "ad": "ISO 4032 M10", )"
            R"("ic": "Altı köşe somun ISO 4032 M10", "d": 10.0, "olcu": [16.0, 8.4], "hatve": 1.5, "ince": false, )"
            R"("dis": "M10", "alanlar": {"s": 16.0, "m": 8.4}})");
}

TEST(StandartCoz, RefusesWhatIsNotMade) {
  // Messages are matched by their beginning, since some go on with long lists. Lengths are checked
  // in more than one way: 55 is not in the set screw's series though hexagon bolts have it, 25 is
  // below the minimum for M30, and 120 is above the maximum for the countersunk kind. A
  // fine-thread number such as ISO 8676 cannot be asked for directly; it follows from `ince`.
  const std::pair<const char*, const char*> durumlar[] = {
      {"", "Standart parça tipi seçilmeli: civata, imbus, havsa, bombe,"},
      {R"("tip": "pul")", "Boyut 'None' tanınmıyor"},
      {R"("tip": "flansli", "boyut": 3)",
       "Flanşlı altı köşe cıvata için M3 boyutu standartta yok; geçerli boyutlar: M5, M6, M8, M10, M12"},
      {R"("tip": "havsa", "boyut": 8, "ince": true)", "Havşa başlı imbus cıvata için ince diş seçeneği yok"},
      {R"("tip": "civata", "boyut": 14, "ince": true)",
       "M14 için ince diş hatvesi tanımlı değil; ince dişli boyutlar: M8, M10, M12, M16, M20, M24"},
      {R"("tip": "imbus", "boyut": 12, "ince": true, "hatve": 1.75)",
       "M12 için ince hatve 1.75 geçersiz; seçenekler: 1.25, 1.5"},
      {R"("tip": "civata", "boyut": 10, "boy": "abc")", "Cıvata boyu girilmeli (mm)"},
      {R"("tip": "setuskur", "boyut": 8, "boy": 55)", "Parça boyu 55 mm standart dizide yok; geçerli boylar: 3, 4, 5,"},
      {R"("tip": "civata", "boyut": 30, "boy": 25)", "M30 cıvata için 25 mm boy çok kısa (en az 30 mm)"},
      {R"("tip": "havsa", "boyut": 6, "boy": 120)",
       "Havşa başlı imbus cıvata için 120 mm boy çok uzun (en çok 100 mm)"},
      {R"("tip": "civata", "boyut": 10, "boy": 50, "standart": "ISO 8676")", "Altı köşe cıvata standardı ISO 4014"},
  };
  for (const auto& durum : durumlar) EXPECT_ERROR(coz(durum.first), KovexHata, StartsWith(durum.second));
}

TEST(StandartKatalog, DescribesAKindAndItsSizes) {
  const Json katalog = standart_katalog();
  // Kinds and sizes are reached by position here and below (0, 5 and 13), so a new entry placed
  // before them shifts these checks.
  const Json& civata = katalog["turler"][0];
  EXPECT_EQ(katalog["kategoriler"].size(), 5u);
  EXPECT_EQ(katalog["boy_dizisi"].back(), 300);
  EXPECT_EQ(json::write(civata["ince_no"]), R"({"ISO 4017": "ISO 8676", "ISO 4014": "ISO 8765"})");
  EXPECT_THAT(
      json::write(civata["boyutlar"][5]),
      StartsWith(R"({"boyut": "M10", "d": 10.0, "hatve": 1.5, "olcu": {"s": 16.0, "k": 6.4}, "boylar": [10, )"));
  // A kind without lengths still has every key, with empty lists and a null maximum, so readers
  // need not test for missing keys.
  EXPECT_THAT(json::write(katalog["turler"][13]),
              HasSubstr(R"("alanlar": ["d1", "d2", "t"], "boylu": false, "ince": false, "ad_bicim": "yayli", )"
                        R"("ince_no": {}, "boy_dizisi": [], "boy_ust": null)"));
}

TEST(StandartKatalog, EveryKindAndSizeBuildsAValidSolid) {
  const Json katalog = standart_katalog();
  int sayi = 0;
  for (const Json& tur : katalog["turler"]) {
    for (const Json& boyut : tur["boyutlar"]) {
      // The shortest length leaves the least shank for a socket to be cut into. Kinds without a
      // length get null.
      const Json boy = tur["boylu"] ? boyut["boylar"].at(0) : Json();
      const StandartParca parca = standart_coz(Json{{"tip", tur["tip"]}, {"boyut", boyut["boyut"]}, {"boy", boy}});
      const TopoDS_Shape kati = standart_kati(parca, gp_Ax2());
      // The signed volume also catches a solid that is closed but turned inside out, which an
      // absolute volume would let pass.
      EXPECT_TRUE(gecerli(kati) && isaretli_hacim(kati) > 0) << parca.ad;
      ++sayi;
    }
  }
  // Guards against a catalogue that lost entries, for which the loops would simply check less.
  // Adding a size or a kind means raising this number.
  EXPECT_EQ(sayi, 135);
}

TEST(StandartKati, VolumesFollowFromTheDimensionsOnAnyAxis) {
  // Area of a hexagon from its width across flats `s`, times the height: for s = 16 and 6.4 mm,
  // 0.866 · 256 · 6.4 ≈ 1419 mm³.
  const auto altigen = [](double s, double boy) { return std::numbers::sqrt3 / 2 * s * s * boy; };
  const auto silindir = [](double cap, double boy) { return pi * cap * cap / 4 * boy; };
  // Threads are not modelled: a shank is a plain cylinder of the nominal diameter, and a nut's
  // bore is one too. The length excludes the head, except for `havsa`, where the cone of 6.2 is
  // part of the 30 and leaves 23.8 of shank, and for the headless `setuskur`. The nuts' parts add
  // up to the height of the bore: 7.5 + 2.5 and 1.8 + 8.2 are both 10.
  const std::pair<const char*, double> durumlar[] = {
      {"imbus", silindir(16, 10) + silindir(10, 30) - altigen(8, 5)},
      {"havsa", pi * 6.2 / 3 * (25 + 5 * 11.2 + 11.2 * 11.2) + silindir(10, 23.8) - altigen(6, 3.1)},
      {"flansli", silindir(22.3, 1.8) + altigen(15, 7.4) + silindir(10, 30)},
      {"setuskur", silindir(10, 30) - altigen(5, 5)},
      {"fiberli", altigen(16, 7.5) + silindir(13.6, 2.5) - silindir(10, 10)},
      {"flanslisomun", silindir(21.8, 1.8) + altigen(15, 8.2) - silindir(10, 10)},
      {"yayli", silindir(18.1, 2.5) - silindir(10.2, 2.5)},
  };
  const gp_Ax2 egik({5, 6, 7}, {1, 2, 3});
  for (const auto& [tip, beklenen] : durumlar) {
    // One request serves all kinds; nuts and washers ignore the length.
    const StandartParca parca = standart_coz(Json{{"tip", tip}, {"boyut", 10}, {"boy", 30}});
    EXPECT_NEAR(hacim(standart_kati(parca, egik)), beklenen, 1e-3) << tip;
  }

  // A dome and its shank, less a socket of which the dome's slope leaves a little empty.
  const StandartParca bombe = coz(R"("tip": "bombe", "boyut": 10, "boy": 30)");
  // The head is a spherical cap of base radius 8.75 and height 5.5, by π · h · (3a² + h²) / 6.
  const double dolu = pi * 5.5 * (3 * 8.75 * 8.75 + 5.5 * 5.5) / 6 + silindir(10, 30);
  for (const gp_Ax2& yer : {egik, gp_Ax2({}, gp::DX()), gp_Ax2({}, -gp::DY()), gp_Ax2({}, -gp::DZ())}) {
    const TopoDS_Shape kati = standart_kati(bombe, yer);
    EXPECT_TRUE(gecerli(kati));
    // A full socket would be about 102.9 mm³; 0.92 of it is about 94.7, checked to 1 mm³ because
    // the factor is rounded.
    EXPECT_NEAR(dolu - hacim(kati), 0.92 * altigen(6, 3.3), 1);
  }
}

TEST(Standart, AScrewSinksOnlyIntoAHoleMadeForItsHead) {
  // `uc` and `tepe` are the lowest and highest z of the screw, with the plate's top at 20. In the
  // counterbore the head rests at 20 − 9 = 11, so it ends at 11 + 8 = 19 and the 20 mm shank at
  // −9. With an offset of 2 the seat is 22, counted from the plate's top and not from the bore. A
  // countersunk screw is flush only in a countersink; in a counterbore its cone of 4.96 stands on
  // top.
  const struct {
    const char* delik;
    const char* vida;
    double uc;
    double tepe;
  } durumlar[] = {
      {"kademe", R"("tip": "imbus")", -9, 19},  {"kademe", R"("tip": "imbus", "ofset": 2)", 2, 30},
      {"havsa", R"("tip": "havsa")", 0, 20},    {"kademe", R"("tip": "havsa")", 4.96, 24.96},
      {"disli", R"("tip": "civata")", 0, 25.3},
  };
  for (const auto& [delik, vida, uc, tepe] : durumlar) {
    SCOPED_TRACE(vida);
    const KurCiktisi cikti = kur(delikli_plaka(
        20, fmt::format(R"("tip": "{}", "std": 8)", delik),
        fmt::format(R"(, {{"id": "v", "tur": "standart", "delik": "d", "boyut": 8, "boy": 20, {}}})", vida)));
    // Only the screw is listed as a named body; the plate is not.
    ASSERT_EQ(cikti.govdeler.size(), 1u);
    EXPECT_TRUE(cikti.govdeler[0].standart);
    EXPECT_NEAR(test::sinirlar(cikti.govdeler[0].sekil).min.z, uc, 1e-3);
    EXPECT_NEAR(test::sinirlar(cikti.govdeler[0].sekil).max.z, tepe, 1e-3);
  }
}

TEST(Standart, NeedsAHoleThatItFits) {
  // The bore must admit the nominal diameter, so M10 is refused at Ø9.9. A tapped hole is the
  // exception: the test above puts an M8 bolt into an M8 tapped one, whose bore is smaller than 8.
  // The refused bolt leaves no body behind.
  const std::pair<const char*, const char*> durumlar[] = {
      {R"("delik": "x")", "Cıvatanın oturacağı delik (x) bulunamadı ya da kurulamadı"},
      {R"("delik": "d", "delikSira": -1)", "Seçilen delik sırası geçersiz"},
      {R"("delik": "d")", "M10 cıvata Ø9.9 deliğe sığmıyor"},
  };
  for (const auto& [yer, mesaj] : durumlar) {
    const KurCiktisi cikti =
        kur(delikli_plaka(10, R"("cap": 9.9)",
                          fmt::format(R"(, {{"tur": "standart", "tip": "civata", "boyut": 10, "boy": 20, {}}})", yer)));
    EXPECT_THAT(test::hata_metinleri(cikti), ElementsAre(mesaj));
    EXPECT_TRUE(cikti.govdeler.empty());
  }
}

TEST(BaglantiTakimi, BoltsAPlateWithWashersAndNut) {
  Json model = delikli_plaka(10, R"("cap": 11)");
  const TakimSonucu takim = baglanti_takimi(model, "d");
  // The needed 25.4 is the plate 10, two washers of 2, the nut 8.4 and 3 beyond it. The next
  // standard length is 30.
  EXPECT_EQ(std::tie(takim.boyut, takim.gerek, takim.boy, takim.not_), std::tuple("M10", 25.4, 30, ""));
  ASSERT_EQ(takim.ozellikler.size(), 4u);
  // The nut sits on the far face with its normal pointing away from the plate, so its offset of 2,
  // the washer's thickness, moves it down.
  EXPECT_EQ(json::write(takim.ozellikler[3]),
            R"({"id": "bt4", "tur": "standart", "boyut": "M10", "duzlem": {"o": [50.0, 30.0, 0.0], )"
            R"("n": [0.0, 0.0, -1.0], "x": [1.0, 0.0, 0.0]}, "konum": [0, 0], "tip": "somun", "ofset": 2.0})");

  // The set is returned as plain features and leaves the model alone until they are appended.
  for (const Json& oz : takim.ozellikler) model["ozellikler"].push_back(oz);
  const Sekiller parcalar = katilar(kur(model).govde);
  // Plate, bolt, two washers and nut, in that order. The washer is a Ø20 ring with a Ø10.5 hole, 2
  // thick: 455.138.
  const double hacimler[] = {59049.668, 3775.091, 455.138, 455.138, 1202.567};
  ASSERT_EQ(parcalar.size(), std::size(hacimler));
  for (std::size_t sira = 0; sira < parcalar.size(); ++sira) EXPECT_NEAR(hacim(parcalar[sira]), hacimler[sira], 1e-3);
  // Half the width across corners, 9.24. The corners lie along X and the flats along Y, at 30 ± 8.
  // The bolt's head starts at z = 12, on the washer, so it ends at 18.4 and the tip at 12 − 30 =
  // −18.
  const double kose = 16 / std::numbers::sqrt3;
  EXPECT_THAT(parcalar[1], Kaplar(Vec3{50 - kose, 22, -18}, Vec3{50 + kose, 38, 18.4}));
  EXPECT_THAT(parcalar[4], Kaplar(Vec3{50 - kose, 22, -10.4}, Vec3{50 + kose, 38, -2}));
}

TEST(BaglantiTakimi, SizeAndLengthSuitTheHole) {
  // A depth equal to the plate's 40 still counts as through: 40 + 8.4 + 3 = 51.4 gives 55. A head
  // sunk in a counterbore takes no washer, which leaves screw, washer and nut. Blind holes get no
  // nut, and the length stays inside the hole: 12 for a depth of 15, 16 for the 30 − 9 = 21 below
  // the seat. In the last case the centre lies 2 mm outside the plate, so the Ø11 hole still cuts
  // the edge but nothing lies opposite its centre.
  const struct {
    const char* delik;
    TakimIstegi istek;
    const char* boyut;
    int boy;
    std::size_t parca;
    const char* not_ = "";
  } durumlar[] = {
      {R"("cap": 11, "derinlik": 40)", {.pul = false}, "M10", 55, 2},
      {R"("tip": "kademe", "std": 8)", {.tip = "imbus"}, "M8", 45, 3},
      {R"("tip": "disli", "std": 14)", {.tip = "havsa"}, "M12", 60, 4},
      {R"("tip": "disli", "std": 8, "derinlik": 15)",
       {},
       "M8",
       12,
       2,
       "Karşı yüzey yok (kör delik): yalnız cıvata + pul; boy delik derinliğine göre seçildi"},
      {R"("tip": "kademe", "std": 8, "derinlik": 30)",
       {.tip = "imbus"},
       "M8",
       16,
       1,
       "Karşı yüzey yok (kör delik): yalnız cıvata; boy delik derinliğine göre seçildi"},
      {R"("cap": 11, "duzlem": {"o": [50, 30, 0], "n": [0, 0, -1]}, "konum": [-52, 0])",
       {},
       "M10",
       16,
       2,
       "Karşı yüzey bulunamadı: yalnız cıvata + pul"},
  };
  for (const auto& durum : durumlar) {
    const TakimSonucu takim = baglanti_takimi(delikli_plaka(40, durum.delik), "d", durum.istek);
    EXPECT_EQ(std::tuple(takim.boyut, takim.boy, takim.ozellikler.size(), takim.not_),
              std::tie(durum.boyut, durum.boy, durum.parca, durum.not_));
  }
}

TEST(BaglantiTakimi, RefusesWhatCannotBeBolted) {
  const Json model = delikli_plaka(300, R"("cap": 11)");
  // The same 15.4 as for the 10 mm plate is added to 300, and no standard length reaches that.
  EXPECT_ERROR(baglanti_takimi(model, "d"), KovexHata,
               "Gereken boy 315.4 mm standart dizinin üstünde (en uzun 300 mm)");
  EXPECT_ERROR(baglanti_takimi(model, "x"), KovexHata, "Delik (x) bulunamadı ya da kurulamadı");
  EXPECT_ERROR(baglanti_takimi(model, "d", {.sira = 1}), KovexHata, "Seçilen delik sırası geçersiz");
  EXPECT_ERROR(baglanti_takimi(model, "d", {.tip = "somun"}), KovexHata,
               "Bağlantı takımı için cıvata türü seçilmeli: civata, imbus, havsa, bombe, flansli, setuskur, saplama");
  // A wrong washer kind is a malformed request and throws another type than the refusals meant for
  // the user.
  EXPECT_THROW(baglanti_takimi(model, "d", {.pul_tip = "somun"}), InvalidValue);
  EXPECT_ERROR(baglanti_takimi(delikli_plaka(10, R"("cap": 2.5)"), "d"), KovexHata,
               "Ø2.5 deliğe sığan Altı köşe başlı cıvata boyutu yok");
}

}  // namespace
}  // namespace morvel::kovexcore
