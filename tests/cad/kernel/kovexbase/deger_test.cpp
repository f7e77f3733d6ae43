// Reading model values, and what the user is told when that or the kernel fails.
#include <nlohmann/json.hpp>

#include "cad/kernel/kovexbase/kimlik.h"
#include "cad/kernel/kovexbase/kovexbase.h"
#include "support/common/expect.h"

namespace morvel::kovexbase {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Plain access uses the default only for a missing key and throws on null. belirli also treats
// null as missing but keeps a zero, and dolu treats zero as missing too.
TEST(Deger, TheThreeRulesDifferOnNullAndZero) {
  const Json kayit = json::parse(R"({"bos": null, "sifir": 0, "metin": " 2.5 ", "kesir": -1.5})");
  const Deger oz = kayit;
  EXPECT_EQ(oz["yok"].sayi(7), 7);
  EXPECT_THROW(oz["yok"].sayi(), InvalidValue);
  EXPECT_THROW(oz["bos"].sayi(7), InvalidValue);
  EXPECT_EQ(oz.belirli("bos").sayi(7), 7);
  EXPECT_EQ(oz.belirli("sifir").sayi(7), 0);
  EXPECT_EQ(oz.dolu("sifir").sayi(7), 7);
  EXPECT_EQ(oz.dolu("metin").sayi(7), 2.5);
  // The fraction is cut towards zero; rounding down would give -2.
  EXPECT_EQ(oz["kesir"].tam(), -1);
  // A missing value can be asked for its own members and stays missing, so the default at the end
  // of the chain applies. A number, as below, has no members and throws.
  EXPECT_EQ(oz.dolu("yok")["p"].vec3({1, 2, 3}), (Vec3{1, 2, 3}));
  EXPECT_THROW(oz["kesir"]["p"], InvalidValue);
}

// Text goes through the same checks as a number. The limit itself, 1,000,000, is accepted, and one
// beyond it is refused on the negative side as well.
TEST(Deger, NumbersWrittenAsTextAreCheckedLikeAnyOther) {
  for (const char* metin : {"nan", "inf", "-Infinity"}) {
    EXPECT_ERROR(Deger(Json(metin)).sayi(), KovexHata, HasSubstr("tanımsız ya da sonsuz"));
  }
  EXPECT_ERROR(Deger(Json("1e300")).sayi(), KovexHata, HasSubstr("çok büyük"));
  EXPECT_ERROR(Deger(Json("-1000001")).tam(), KovexHata, HasSubstr("çok büyük"));
  EXPECT_THROW(Deger(json::parse(R"([0, "nan", 1])")).vec3(), KovexHata);
  EXPECT_EQ(Deger(Json("1000000")).sayi(), SAYI_SINIRI);
}

TEST(Deger, PointsNeedTheirCoordinates) {
  // The length must be exactly three, null is not read as zero, and a text of three characters is
  // not a list of coordinates.
  for (const char* metin : {"[1, 2]", "[1, 2, 3, 4]", "[1, 2, null]", "\"123\""}) {
    EXPECT_THROW(Deger(json::parse(metin)).vec3(), InvalidValue) << metin;
  }
  EXPECT_THROW(Deger(json::parse("[1]")).vec2(), InvalidValue);
}

TEST(Kimlik, ANumberIsNotItsText) {
  const KimlikTablosu<int> tablo = {{1, 10}, {"1", 20}};
  // A whole number finds its key however it is typed, so 1.0 reaches the entry for 1 and not the
  // one for "1".
  EXPECT_EQ(tablo.at(1.0), 10);
  EXPECT_EQ(tablo.at("1"), 20);
}

TEST(Eksenler, NormalisesButDoesNotSquare) {
  // n becomes (0,0,1) and x becomes (0.6,0,0.8). Their cross product y is (0,0.6,0), which keeps
  // its length of 0.6: a slanted x is neither straightened nor made up for.
  const Eksenler egik = eksenler(json::parse(R"({"o": [5, 5, 5], "n": [0, 0, 2], "x": [3, 0, 4]})"));
  EXPECT_EQ(egik.o, (Vec3{5, 5, 5}));
  EXPECT_THAT(egik.y, test::IsNear(Vec3{0, 0.6, 0}, 1e-15));
  EXPECT_ERROR(eksenler(json::parse(R"({"n": [0, 0, 0]})")), KovexHata, "Çizim düzleminin normali (n) sıfır uzunlukta");
  // The square of 1e-320 underflows to zero, so a length worked out from squares is zero although
  // the component is not.
  EXPECT_ERROR(eksenler(json::parse(R"({"x": [0, 0, 1e-320]})")), KovexHata,
               "Çizim düzleminin X yönü (x) sıfır uzunlukta");
  // The normal defaults to Z here, so this x runs along it and leaves no direction for y.
  EXPECT_ERROR(eksenler(json::parse(R"({"x": [0, 0, -3]})")), KovexHata, "Çizim düzleminin X yönü normale dik değil");
}

std::string hata_metni(const std::function<void()>& islem) {
  try {
    islem();
  } catch (...) {
    // The function takes no argument and works from the exception being handled, so it has to be
    // called inside the catch block.
    return ozellik_hata_metni();
  }
  return {};
}

// The program's own message is passed on word for word, unusable values share one general
// sentence, and kernel or arithmetic failures are named by their type.
TEST(Hata, EveryKindOfFailureHasItsText) {
  EXPECT_EQ(hata_metni([] { throw KovexHata("Sığmıyor"); }), "Sığmıyor");
  EXPECT_THAT(hata_metni([] { throw MateGecersiz("En az > en çok"); }), StartsWith("Bu özelliğin değerlerinden"));
  EXPECT_THAT(hata_metni([] { Json("a").get<double>(); }), StartsWith("Bu özelliğin değerlerinden"));
  EXPECT_EQ(hata_metni([] { dir({0, 0, 0}); }), "Geometri hatası (Standard_ConstructionError)");
  EXPECT_EQ(hata_metni([] { Vec3().normalized(); }), "Geometri hatası (DivisionByZero)");
}

TEST(Hata, TheGuardReplacesOnlyForeignFailures) {
  EXPECT_ERROR(korumali("Olmadı", [] { return dir({0, 0, 0}); }), KovexHata, "Olmadı");
  EXPECT_ERROR(korumali("Olmadı", [] { throw KovexHata("Sığmıyor"); }), KovexHata, "Sığmıyor");
}

/// A recognition that the kernel fails on finds nothing; any other failure is no answer and passes.
TEST(Hata, ARecognitionTakesOnlyTheKernelsFailureForNothing) {
  const auto tani = [](auto islem) {
    // The 1.0 is reached only when islem returns normally, so an empty result means that the
    // failure was swallowed.
    return tanima_denemesi("levha tanıma", "P1", [&]() -> std::optional<double> {
      islem();
      return 1.0;
    });
  };
  EXPECT_EQ(tani([] { dir({0, 0, 0}); }), std::nullopt);
  EXPECT_EQ(tani([] { throw KovexHata("Kesişim bulunamadı"); }), std::nullopt);
  EXPECT_EQ(tani([] {}), 1.0);
  // A full disk says nothing about the shape, so it must not be taken for "no sheet found".
  EXPECT_ERROR(tani([] { throw SystemError("Yazılamadı: a.dxf (No space left on device)"); }), SystemError,
               "Yazılamadı: a.dxf (No space left on device)");
  // Division by zero in the program's own vectors passes through as well, although
  // ozellik_hata_metni words it as a geometry error.
  EXPECT_ERROR(tani([] { Vec3().normalized(); }), DivisionByZero, "Sıfıra bölme");
}

}  // namespace
}  // namespace morvel::kovexbase
