// Real parts from other people's CAD programs, against the wall and the volume that the kernel measured.
#include "support/common/samples.h"

#include <algorithm>
#include <numbers>
#include <random>

#include "base/encoding.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "geometry/sheetgeom/tanima.h"
#include "intake/step/varliklar.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::sheetgeom {
namespace {

struct Referans {
  std::string dosya;
  double hacim;
  double cidar;
  int katilar;
  double orta_kenar;  ///< The middle side of the box.
};

std::vector<Referans> referanslar(const fs::path& klasor) {
  const auto satirlar = text::csv_parse(os::read_file(test::sample(klasor / "step-reference.csv")));
  std::vector<Referans> sonuc;
  for (const auto& satir : std::span(satirlar).subspan(1)) {
    sonuc.push_back({satir.at(0), num::to_real(satir.at(2)), num::parse_real(satir.at(7)).value_or(0),
                     static_cast<int>(num::to_real(satir.at(1))), num::to_real(satir.at(5))});
  }
  return sonuc;
}

/// Expects the kernel's wall everywhere but in `haric`, and with the neutral axis at mid-thickness its volume, but for
/// the files of `haric` and `yalniz_cidar`.
void olculeri_karsilastir(const fs::path& klasor, double tolerans, std::initializer_list<std::string_view> haric,
                          std::initializer_list<std::string_view> yalniz_cidar = {}) {
  for (const Referans& referans : referanslar(klasor)) {
    if (text::contains_any(referans.dosya, haric)) continue;
    const std::optional<SacGeometri> sac = katilar(test::sample(klasor / referans.dosya), 0.5).values().at(0);
    ASSERT_TRUE(sac) << referans.dosya;
    EXPECT_EQ(sac->kalinlik, referans.cidar) << referans.dosya;
    if (text::contains_any(referans.dosya, yalniz_cidar)) continue;
    EXPECT_NEAR(sac->alan_mm2 * sac->kalinlik / referans.hacim, 1, tolerans) << referans.dosya;
  }
}

TEST(SheetgeomSamples, FlatPlates) {
  SKIP_WITHOUT_SAMPLES();
  // Machined and rolled stock is no plate, and the frame is a weldment. An angle's square outer corner holds 2 % more
  // steel than its flat pattern. A bent bracket comes out 2 % large. A plate whose rounded edges narrow both skins is
  // cut as its shadow.
  olculeri_karsilastir("shredder", 0.01, {"Gears", "Shaft ", "Threaded rod", "Tube box", "1410.01"},
                       {"Squad", "L profile"});
}

TEST(SheetgeomSamples, ThinPartsWeighTheirSteel) {
  SKIP_WITHOUT_SAMPLES();
  // With the neutral axis at mid-thickness a flat pattern holds the solid's steel; where the unfolding fails, the
  // volume gives the weight.
  constexpr double ORTA_K = 0.5;
  for (const char* klasor : {"bent", "shredder"}) {
    for (const Referans& referans : referanslar(klasor)) {
      const bool ince = referans.katilar == 1 && referans.cidar > 0 && 5 * referans.cidar <= referans.orta_kenar;
      if (!ince) continue;
      const std::optional<SacGeometri> sac =
          katilar(test::sample(fs::path(klasor) / referans.dosya), ORTA_K).values().at(0);
      ASSERT_TRUE(sac) << referans.dosya;
      EXPECT_NEAR(sac->kg() / (referans.hacim * YOGUNLUK), 1, 0.03) << referans.dosya;
      EXPECT_GE(sac->alan_mm2, 0) << referans.dosya;
    }
  }
}

TEST(SheetgeomSamples, BentParts) {
  SKIP_WITHOUT_SAMPLES();
  // A machined block, and a part whose elliptical and spline edges are sampled: 0.15 % large.
  olculeri_karsilastir("bent", 0.001, {}, {"GPU Spacer", "Internal"});
}

TEST(SheetgeomSamples, AVeneerUnfoldsAcrossTheSliversAlongItsBend) {
  SKIP_WITHOUT_SAMPLES();
  // One 0.8 mm panel bent once, whose exporter left a face 0.00004 mm wide on each skin between the wall and the bend:
  // four edges, two of them points within the file's tolerance of 0.01 mm.
  const std::optional<SacGeometri> sac = katilar(test::sample("case/Main Veneer V1.step"), 0.5).values().at(0);
  ASSERT_TRUE(sac);
  EXPECT_EQ(std::tuple(sac->bukum, sac->kalinlik, sac->yaklasik), std::tuple(1, 0.8, false));
  // The wall of 240.3 and the flange of 39.05 beside the strip of R24.2 at mid-thickness.
  EXPECT_NEAR(sac->en, 240.3 + 39.0464 + std::numbers::pi / 2 * 24.6, 0.05);
  EXPECT_NEAR(sac->boy, 325.4, 0.05);
  EXPECT_NEAR(sac->alan_mm2 * sac->kalinlik / 81188.8, 1, 0.001);
  EXPECT_EQ(sac_degil(*sac, 81188.8), "");
}

TEST(SheetgeomSamples, AVeneerSplitAtItsBendUnfoldsTheBendThatEndsIt) {
  SKIP_WITHOUT_SAMPLES();
  // Two solids of one shape: the side wall, and the flange 39.05 wide whose bend of R24.2 ends where the wall begins.
  const auto tablo = step::varliklar_oku(test::sample("case/Veneer V1.step"));
  const Okuyucu ok(*tablo);
  std::vector<SacGeometri> bukulu;
  for (const step::Varlik& varlik : *tablo) {
    if (varlik.tip != "MANIFOLD_SOLID_BREP") continue;
    const std::optional<SacGeometri> sac = levha("", yuzler(ok, kati_yuzleri(ok, varlik.no)), 0.5);
    ASSERT_TRUE(sac);
    if (sac->bukum > 0) bukulu.push_back(*sac);
  }
  ASSERT_EQ(bukulu.size(), 1u);
  const SacGeometri& sac = bukulu[0];
  EXPECT_EQ(std::tuple(sac.bukum, sac.kalinlik, sac.yaklasik, sac.boy), std::tuple(1, 0.8, false, 490.0));
  EXPECT_NEAR(sac.en, 39.0464 + std::numbers::pi / 2 * 24.6, 0.05);
  EXPECT_NEAR(sac.alan_mm2 * sac.kalinlik / 30457.5, 1, 0.001);
  EXPECT_EQ(sac_degil(sac, 30457.5), "");
}

/// A copy of a file's text damaged in one of the ways that files are damaged in transit or on disk, at places that
/// `zar` picks within the data section.
std::string bozulmus(const std::string& metin, int tur, std::mt19937& zar) {
  const std::size_t govde = metin.find("DATA;") + 5;
  const auto yer = [&](std::size_t pay = 600) {
    return std::uniform_int_distribution<std::size_t>(govde, metin.size() - pay)(zar);
  };
  const auto birini = [&](std::string_view desen, const std::function<std::string(const Match&)>& yerine) {
    const std::vector<Match> bulunan = Regex(desen).find_all(std::string_view(metin).substr(govde));
    if (bulunan.empty()) return metin;
    const Match& secilen = bulunan[std::uniform_int_distribution<std::size_t>(0, bulunan.size() - 1)(zar)];
    const std::size_t bas = govde + secilen.start();
    return metin.substr(0, bas) + yerine(secilen) + metin.substr(bas + secilen[0].size());
  };
  switch (tur) {
    case 0:  // Cut short, and closed as a writer would.
      return metin.substr(0, govde + (metin.size() - govde) * 7 / 10) + "\nENDSEC;\nEND-ISO-10303-21;\n";
    case 1: {  // A stretch of a disk block zeroed.
      std::string sonuc = metin;
      std::fill_n(sonuc.begin() + static_cast<std::ptrdiff_t>(yer()), 500, '\0');
      return sonuc;
    }
    case 2: {  // Bits flipped.
      std::string sonuc = metin;
      for (int i = 0; i < 3; ++i) sonuc[yer(20)] ^= static_cast<char>(1 << (zar() % 8));
      return sonuc;
    }
    case 3:  // Two lines swapped.
      return birini(R"(\n([^\n]*)\n([^\n]*)(?=\n))", [](const Match& m) { return "\n" + m[2] + "\n" + m[1]; });
    case 4:  // An entity deleted.
      return birini(R"(\n#\d+\s*=\s*(CARTESIAN_POINT|VERTEX_POINT|ORIENTED_EDGE|EDGE_CURVE|CIRCLE|LINE)[^;]*;)",
                    [](const Match&) { return std::string(); });
    case 5:  // A reference to nothing.
      return birini(R"(#\d+(?=[,)]))", [](const Match&) { return std::string("#99999999"); });
    case 6:  // A number that overflows.
      return birini(R"((?<=[(,\s])-?\d+\.\d*(E[-+]?\d+)?(?=[,)\s]))",
                    [&](const Match&) { return std::string(zar() % 2 ? "1.E999" : "-1.E400"); });
    case 7: {  // NUL bytes.
      const std::size_t bas = yer(20);
      return metin.substr(0, bas) + std::string(4, '\0') + metin.substr(bas);
    }
    default:  // A letter of a type name changed.
      return birini(R"(=\s*[A-Z_]{6,}\s*\()", [](const Match& m) {
        std::string tip = m[0];
        tip[tip.size() / 2] = tip[tip.size() / 2] == 'Z' ? 'Q' : 'Z';
        return tip;
      });
  }
}

bool ayni(const std::optional<SacGeometri>& a, const std::optional<SacGeometri>& b) {
  if (!a || !b) return !a && !b;
  return std::tuple(a->tur, a->kalinlik, a->en, a->boy, a->delikler.size(), a->bukum) ==
             std::tuple(b->tur, b->kalinlik, b->en, b->boy, b->delikler.size(), b->bukum) &&
         std::abs(a->kg() - b->kg()) <= 0.005 * std::abs(b->kg());
}

/// What is damage must never be what some writer writes: no undamaged sample is marked.
TEST(SheetgeomSamples, NoUndamagedFileIsMarkedDamaged) {
  SKIP_WITHOUT_SAMPLES();
  int okunan_dosya = 0;
  const std::pair<const char*, const char*> klasorler[] = {
      {"bent", ".step"}, {"shredder", ".step"}, {"assemblies", ".step"}, {"hinges", ".stp"}};
  for (const auto& [klasor, uzanti] : klasorler) {
    for (const fs::path& dosya : test::sample_files(klasor, uzanti)) {
      const KatiOkumasi okunan = katilari_oku(dosya, test::ATOLYE_K);
      EXPECT_THAT(okunan.hasarlar, testing::IsEmpty()) << dosya;
      for (const auto& [ad, kefilsiz] : okunan.kefilsiz)
        EXPECT_FALSE(kefilsiz.hasar) << dosya << ": " << ad << ": " << kefilsiz.neden;
      ++okunan_dosya;
    }
  }
  EXPECT_GT(okunan_dosya, 70);
}

using HasarliOrnekler = test::FreshData;

TEST_F(HasarliOrnekler, DamageIsEitherSaidOrLeavesTheFiguresAsTheyWere) {
  SKIP_WITHOUT_SAMPLES();
  constexpr int TURLER = 9;
  std::mt19937 zar(33);
  int denenen = 0;
  for (const char* klasor : {"bent", "shredder", "assemblies"}) {
    for (const fs::path& dosya : test::sample_files(klasor, ".step")) {
      const std::string metin = os::read_file(dosya);
      const Katilar saglam = katilari_oku(dosya, test::ATOLYE_K).katilar;
      for (int tur = 0; tur < TURLER; ++tur) {
        const fs::path kopya = dir / fmt::format("{}.step", ++denenen);
        os::write_file(kopya, bozulmus(metin, tur, zar));
        const KatiOkumasi okunan = katilari_oku(kopya, test::ATOLYE_K);
        if (!okunan.hasarlar.empty()) continue;
        const bool ayni_sayida = okunan.katilar.size() == saglam.size();
        EXPECT_TRUE(ayni_sayida || !okunan.kefilsiz.empty()) << dosya << " damaged in way " << tur;
        if (!ayni_sayida) continue;
        // By their order, since damage may change a name.
        auto onceki = saglam.begin();
        for (const auto& [ad, geometri] : okunan.katilar) {
          const std::optional<SacGeometri>& beklenen = (onceki++)->second;
          if (okunan.kefilsiz.find(ad) || !geometri) continue;
          EXPECT_TRUE(ayni(geometri, beklenen)) << dosya << " damaged in way " << tur << ": " << ad;
        }
      }
    }
  }
  EXPECT_GT(denenen, 700);
}

}  // namespace
}  // namespace morvel::sheetgeom
