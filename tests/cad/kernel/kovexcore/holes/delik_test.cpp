// Holes remove the volumes that their tables imply, and leave true records.
#include <numbers>

#include "support/cad/cad.h"

namespace morvel::kovexcore {
namespace {

using std::numbers::pi;
using test::blok;
using test::eskiz;
using test::hata_metinleri;
using testing::ElementsAre;
using testing::IsEmpty;

// In mm³: 120000. The checks below subtract a body's volume from it, so it must change together
// with the `blok(100, 60, 20)` in both helpers.
constexpr double PLAKA_HACMI = 100 * 60 * 20;

/// A 20 mm plate and the hole "d" in its middle, drilled down from the height `z`.
KurCiktisi del(std::string_view alanlar, double z = 20) {
  // `alanlar` goes in last, so a case can name a field a second time and its value is the one
  // used: `"konum": [500, 0]` moves the hole off the plate. The plane has no normal here; it
  // defaults to +Z, and drilling runs against it.
  return test::kur_ozellikler(
      fmt::format(R"({}, {{"id": "d", "tur": "delik", "duzlem": {{"o": [0, 0, {}]}}, "konum": [50, 30], {}}})",
                  blok(100, 60, 20), z, alanlar));
}

/// The same plate and the holes "d" of a sketch on its underside, whose normal points into the plate.
KurCiktisi eskizle_del(std::string_view sekiller, std::string_view alanlar) {
  // No diameter is needed in `alanlar`, because each circle brings its own.
  return test::kur_ozellikler(fmt::format(R"({}, {}, {{"id": "d", "tur": "delik", "eskiz": "e", {}}})",
                                          blok(100, 60, 20), eskiz("e", sekiller), alanlar));
}

TEST(Delik, EachKindRemovesItsVolume) {
  const auto silindir = [](double cap, double boy) { return pi * cap * cap / 4 * boy; };
  // An explicit `cap` beats the size table, and `dis.boyut` beats `std`: the M6 case is drilled at
  // 8.5 for M10. For a plain M8 counterbore the sum is a Ø15 bore 9 deep (506.25π) plus Ø9 over
  // the remaining 11 (222.75π), so 729π. `ustCap` alone replaces only the 15 and keeps the 9. M14
  // gets both values by hand because the table has no counterbore for it.
  const std::pair<const char*, double> durumlar[] = {
      {R"("cap": 11, "derinlik": null)", silindir(11, 20)},
      {R"("cap": "10", "derinlik": 5)", silindir(10, 5)},
      {R"("tip": "gecis", "std": 12)", silindir(13.5, 20)},
      {R"("std": " m 8 ", "cap": 8)", silindir(8, 20)},
      {R"("tip": "disli", "std": "M6", "dis": {"boyut": "M10"})", silindir(8.5, 20)},
      {R"("tip": "kademe", "std": "M8")", 729 * pi},
      {R"("tip": "kademe", "std": "M8", "ustCap": 16)", silindir(16, 9) + silindir(9, 11)},
      {R"("tip": "kademe", "std": "M14", "ustCap": 24, "ustDerinlik": 15)", silindir(24, 15) + silindir(15.5, 5)},
      {R"("tip": "havsa", "std": "M8")", 1646.460},
  };
  for (const auto& [alanlar, kesilen] : durumlar) {
    SCOPED_TRACE(alanlar);
    const KurCiktisi cikti = del(alanlar);
    // Checked apart from the volume, since a refused hole also returns a body, only uncut.
    EXPECT_THAT(hata_metinleri(cikti), IsEmpty());
    EXPECT_NEAR(PLAKA_HACMI - hacim(cikti.govde), kesilen, 1e-3);
  }
}

// Drilling starts 110 mm above the plate, yet all 20 mm are removed: π · 5² · 20 = 500π. The
// recorded `kalinlik` is measured from the start of the hole to the first surface below it, 130 −
// 20 = 110, so it equals the plate's thickness only when the hole starts on the plate.
TEST(Delik, ThroughHoleFromFarAboveStillPassesThrough) {
  const KurCiktisi cikti = del(R"("cap": 10)", 130);
  EXPECT_NEAR(PLAKA_HACMI - hacim(cikti.govde), 500 * pi, 1e-3);
  EXPECT_EQ(cikti.delikbilgi.at("d").at(0).kalinlik, 110);
}

// The size "8" is recorded in its full form "M8", from which come the bore 9 and the head depth 9.
// `kalinlik` stays 20 although the hole stops at 15, so a reader can tell a blind hole by
// comparing the two. Only tapped holes enter `dislidelikler`.
TEST(Delik, RecordsACounterbore) {
  const KurCiktisi cikti = del(R"("tip": "kademe", "std": "8", "derinlik": 15)");
  const DelikBilgisi& bilgi = cikti.delikbilgi.at("d").at(0);
  EXPECT_EQ(bilgi.c, (Vec3{50, 30, 20}));
  EXPECT_EQ(bilgi.n, (Vec3{0, 0, 1}));
  EXPECT_EQ(std::tie(bilgi.tip, bilgi.boyut, bilgi.cap), std::tuple(DelikTipi::kademe, "M8", 9));
  EXPECT_EQ(std::tie(bilgi.derinlik, bilgi.kalinlik, bilgi.ust_derinlik), std::tuple(15, 20, 9));
  EXPECT_THAT(cikti.dislidelikler, IsEmpty());
}

TEST(Delik, SketchCirclesAreTappedBothWaysAndRecordedEvenIfTheyMiss) {
  const KurCiktisi cikti = eskizle_del(R"({"t": "daire", "c": [20, 30], "r": 3.4},
                                          {"t": "daire", "c": [50, 30], "r": 4, "yapi": true},
                                          {"t": "daire", "c": [200, 30], "r": 4.25})",
                                       R"("tip": "disli", "dis": {"boyut": "M10", "hatve": 1.25, "derinlik": ""})");
  // Just the first circle removes material: the second is construction geometry and the third lies
  // beyond the plate's edge at x = 100.
  EXPECT_NEAR(PLAKA_HACMI - hacim(cikti.govde), pi * 3.4 * 3.4 * 20, 1e-3);
  EXPECT_EQ(cikti.delikbilgi.at("d").at(0).tip, DelikTipi::disli);
  // Against the sketch normal the way leads out of the plate, so there is no surface to measure
  // to, although the cut itself reaches the plate on the other side.
  EXPECT_EQ(cikti.delikbilgi.at("d").at(0).kalinlik, std::nullopt);
  // Two records for three circles: the construction circle is left out, the one that misses is
  // kept. The size is asserted because both entries are indexed below.
  ASSERT_EQ(cikti.dislidelikler.size(), 2u);
  const DisliDelikKaydi& ilk = cikti.dislidelikler[0];
  // The bore is the circle's diameter, 2 · 3.4 = 6.8, and not the 8.5 that M10 would get from the
  // table; the given pitch 1.25 is likewise kept.
  EXPECT_EQ(std::tie(ilk.boyut, ilk.hatve, ilk.cap, ilk.derinlik), std::tuple("M10", 1.25, 6.8, std::nullopt));
  EXPECT_EQ(cikti.dislidelikler[1].cap, 8.5);
}

TEST(Delik, ARefusedHoleLeavesNeitherCutNorRecord) {
  // A bad `cap` is not replaced by the table value: −5 with M10 is still refused. The M14
  // counterbore fails with `ustCap` alone, as the depth has no table value either. Missing the
  // body is an error here because nothing at all was cut; in the sketch test above, one circle
  // that hits is enough.
  const std::pair<const char*, const char*> durumlar[] = {
      {R"("tip": "DUZ")", "Bilinmeyen delik tipi: DUZ"},
      {R"("std": 8.0)",
       "Diş boyutu '8.0' tanınmıyor; geçerli boyutlar: M3, M4, M5, M6, M8, M10, M12, M14, M16, M20, M24, M30"},
      {R"("tip": "disli", "dis": "M8")", "Dişli delik için diş boyutu (M3 … M30) seçilmeli"},
      {R"("tip": "kademe", "std": "M14", "ustCap": 24)",
       "M14 için silindir başlı gömme ölçüsü tabloda yok; baş çapını ve derinliğini elle girin"},
      {R"("cap": 0)", "Delik çapı sıfırdan büyük olmalı"},
      {R"("cap": -5, "std": "M10")", "Delik çapı sıfırdan büyük olmalı"},
      {R"("cap": 5, "derinlik": 0)", "Delik derinliği sıfırdan büyük olmalı"},
      {R"("eskiz": "yok")", "Deliğin çizimi bulunamadı"},
      {R"("eskiz": "blok-eskiz")", "Çizimde delinecek daire yok"},
      {R"("tip": "disli", "std": "M8", "cap": 8)", "Kılavuz deliği çapı (Ø8) diş çapından (M8) küçük olmalı"},
      {R"("tip": "disli", "dis": {"boyut": 8, "derinlik": 0})", "Diş derinliği sıfırdan büyük olmalı"},
      {R"("tip": "disli", "dis": {"boyut": 8, "derinlik": 10.1}, "derinlik": 10)",
       "Diş derinliği (10.1 mm) delik derinliğinden (10 mm) büyük olamaz"},
      {R"("tip": "kademe", "cap": 9)", "Baş çapı delik çapından büyük olmalı"},
      {R"("tip": "kademe", "cap": 9, "ustCap": 15)", "Kademe derinliği sıfırdan büyük olmalı"},
      {R"("tip": "havsa", "std": "M8", "havsaAci": 171)", "Havşa açısı 10–170 derece arasında olmalı"},
      {R"("cap": 5, "konum": [500, 0])",
       "Kesme gövdeye değmedi: hiçbir şey kesilmedi (yönü ya da çizimin yerini kontrol edin)"},
      {R"("cap": 5, "_tip": "disli")", test::GECERSIZ_DEGER},
  };
  for (const auto& [alanlar, mesaj] : durumlar) {
    const KurCiktisi cikti = del(alanlar);
    EXPECT_THAT(hata_metinleri(cikti), ElementsAre(mesaj));
    EXPECT_NEAR(hacim(cikti.govde), PLAKA_HACMI, 1e-6) << alanlar;
    EXPECT_TRUE(cikti.delikbilgi.empty() && cikti.dislidelikler.empty()) << alanlar;
  }
  // The named sketch does not exist either, but the missing body is reported first and alone.
  EXPECT_THAT(hata_metinleri(test::kur_ozellikler(R"({"id": "d", "tur": "delik", "eskiz": "yok"})")),
              ElementsAre("Delik açılacak bir gövde yok"));
}

// The r = 3 circle is valid and would remove π · 9 · 5 ≈ 141 mm³, so the tolerance of 1e-6 shows
// that it was not cut before the bad one was found.
TEST(Delik, ASketchCircleOfNoSizeRefusesTheWholeFeature) {
  for (const char* yaricap : {"0", "-3"}) {
    const KurCiktisi cikti = eskizle_del(
        fmt::format(R"({{"t": "daire", "c": [20, 30], "r": 3}}, {{"t": "daire", "c": [70, 30], "r": {}}})", yaricap),
        R"("derinlik": 5)");
    EXPECT_THAT(hata_metinleri(cikti), ElementsAre("Delik çapı sıfırdan büyük olmalı")) << yaricap;
    EXPECT_NEAR(hacim(cikti.govde), PLAKA_HACMI, 1e-6);
  }
}

}  // namespace
}  // namespace morvel::kovexcore
