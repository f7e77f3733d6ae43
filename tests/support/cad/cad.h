// Small CAD models and solids with known results.
//
//     const KurCiktisi cikti = test::kur_ozellikler(test::blok(100, 60, 10) + R"(, {"id": "d1", "tur": "delik",
//     ...})"); EXPECT_THAT(test::hata_metinleri(cikti), IsEmpty()); EXPECT_NEAR(hacim(cikti.govde), 59049.668, 1e-3);
//     EXPECT_EQ(kati_sayisi(cikti.govde), 1u);
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cad/kernel/kovexcore/build/kur.h"
#include "support/common/expect.h"

namespace morvel::test {

/// What the build says about a value that is missing or cannot be read.
inline constexpr const char* GECERSIZ_DEGER = "Bu özelliğin değerlerinden biri eksik ya da geçersiz";

/// Builds a whole model given as JSON text.
kovexcore::KurCiktisi kur_model(std::string_view model, const kovexcore::KurAyari& ayar = {});

/// Builds feature records given as JSON objects with commas between them.
kovexcore::KurCiktisi kur_ozellikler(std::string_view ozellikler, const kovexcore::KurAyari& ayar = {});

/// The body of those features. Any error or warning fails the test.
TopoDS_Shape govde_kur(std::string_view ozellikler, const kovexcore::KurAyari& ayar = {});

/// The messages of a build's errors and warnings, in order.
std::vector<std::string> hata_metinleri(const kovexcore::KurCiktisi& cikti);

/// Records or shapes with commas between them.
std::string dizi(std::initializer_list<std::string> parcalar);

/// The text of a feature record. `alanlar` are its further members, with commas between them.
std::string kayit(std::string_view id, std::string_view tur, std::string_view alanlar = {});

/// Records to go after a model's first ones, and the one error that they must give.
struct Ret {
  std::string ozellikler;
  std::string mesaj;
};

/// Builds `once` with each case in turn. The case must give its error alone and leave the body's volume as it was.
void retleri_dene(std::string_view once, const std::vector<Ret>& retler);

/// The text of a sketch record. `sekiller` are JSON objects with commas between them; `duzlem` is one object.
std::string eskiz(std::string_view id, std::string_view sekiller, std::string_view duzlem = "{}");

/// The text of the lines through the points, for `eskiz`. Repeat the first point to close them.
std::string cizgiler(const Points2& noktalar);

/// The text of the sketch "blok-eskiz" and the extrusion "blok": a block from the origin to (x, y, z).
std::string blok(double x, double y, double z);

/// A box straight from the kernel, with its lowest corner at `kose`.
TopoDS_Shape kutu_kati(Vec3 boyut, Vec3 kose = {});

/// Writes the STEP file of a plate whose lines' vectors give themselves as their directions, as a damaged file may.
/// The kernel's transfer follows such a reference round and round and dies.
void cekirdegi_bozan_step_yaz(const std::filesystem::path& yol);

/// The tight box of a shape.
Box3 sinirlar(const TopoDS_Shape& sekil);

/// Matches a shape whose tight box has these corners, within a micrometre.
MATCHER_P2(Kaplar, alt, ust, "") {
  const Box3 sinir = sinirlar(arg);
  *result_listener << "from " << testing::PrintToString(sinir.min) << " to " << testing::PrintToString(sinir.max);
  return sinir.min.distance(alt) < 1e-3 && sinir.max.distance(ust) < 1e-3;
}

}  // namespace morvel::test

namespace morvel::kovexcore {

inline void PrintTo(const KurHatasi& hata, std::ostream* out) { *out << json::write(hata); }

}  // namespace morvel::kovexcore
