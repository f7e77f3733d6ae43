// A model's reading kept for the next job: the same to the last bit, and never served where any input has changed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/build.h"
#include "base/disk_cache.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "support/common/fixtures.h"
#include "support/stepfile/stepfile.h"

namespace morvel::sheetgeom {
namespace {

const test::BukuluSac U_PROFIL{.kollar = {40, 60, 30}, .acilar = {90, 90}};

class Saklama : public test::FreshData {
 protected:
  ~Saklama() override { okumalari_sakla(nullptr); }

  /// A witness that reads the model by its faces, as most are, and counts how often it is asked.
  ModelTanigi sayan(std::string anahtar) {
    return {[this](const fs::path&, bool) -> std::optional<ModelKatilari> {
              ++sorulan;
              return std::nullopt;
            },
            [anahtar](const fs::path&) { return anahtar; }};
  }

  /// The reading as the next job finds it: what this process kept in memory is let go.
  ModelKatilari sonraki_is(const fs::path& model, std::optional<double> k, const ModelTanigi& tanik) {
    okumalari_sakla(onbellek);
    return model_katilari(model, k, tanik);
  }

  const std::shared_ptr<const DiskCache> onbellek = std::make_shared<const DiskCache>(dir / "onbellek", 1 << 24);
  int sorulan = 0;
};

// A reading is kept by the model's bytes, the K factor, whether a witness reads it and what reaches the witness's
// answer, and the build: any one of them changed, the model is read afresh.
TEST_F(Saklama, AModelIsReadAfreshWhenAnyInputOfItsReadingChanges) {
  const fs::path u = test::step_yaz({"U", test::bukulu_sac(U_PROFIL)}, dir / "U.step");
  const fs::path baska =
      test::step_yaz({"U", test::bukulu_sac({.kollar = {40, 61, 30}, .acilar = {90, 90}})}, dir / "U2.step");
  const ModelKatilari ilk = sonraki_is(u, 0.4, sayan("ayarlar A"));
  ASSERT_EQ(sorulan, 1);
  EXPECT_TRUE(sonraki_is(u, 0.4, sayan("ayarlar A")) == ilk);
  EXPECT_EQ(sorulan, 1);

  struct Degisen {
    const char* ne;
    fs::path model;
    std::optional<double> k;
    std::string anahtar;
    bool baska_yapi = false;
  };
  const Degisen degisenler[] = {
      {"the bytes", baska, 0.4, "ayarlar A"},        {"the K factor", u, 0.3, "ayarlar A"},
      {"no K factor", u, std::nullopt, "ayarlar A"}, {"the witness's inputs", u, 0.4, "ayarlar B"},
      {"the build", u, 0.4, "ayarlar A", true},
  };
  for (const Degisen& d : degisenler) {
    const int once = sorulan;
    std::optional<OtherBuild> yapi;
    if (d.baska_yapi) yapi.emplace("baska");
    const ModelKatilari okunan = sonraki_is(d.model, d.k, sayan(d.anahtar));
    EXPECT_EQ(sorulan, once + 1) << d.ne;
    EXPECT_TRUE(sonraki_is(d.model, d.k, sayan(d.anahtar)) == okunan) << d.ne;
    EXPECT_EQ(sorulan, once + 1) << d.ne;
  }
  const double ilk_boy = ilk.katilar.at("").value().boy;
  EXPECT_NE(sonraki_is(baska, 0.4, sayan("ayarlar A")).katilar.at("").value().boy, ilk_boy);
  EXPECT_NE(sonraki_is(u, 0.3, sayan("ayarlar A")).katilar.at("").value().boy, ilk_boy);

  // Whether a witness reads the model at all: one that found the model damaged does not speak for the faces alone.
  const ModelTanigi hasarli{[](const fs::path&, bool) { return std::optional(ModelKatilari{.hasar = "#12: kırık"}); },
                            [](const fs::path&) { return std::string(); }};
  EXPECT_EQ(sonraki_is(u, 0.4, hasarli).hasar, "#12: kırık");
  EXPECT_EQ(sonraki_is(u, 0.4, {}).hasar, std::nullopt);
  EXPECT_TRUE(sonraki_is(u, 0.4, {}) == ilk);

  // A witness that does not say what reaches its answer is asked every time.
  const ModelTanigi adsiz = sayan("").oku;
  const int once = sorulan;
  for (int i = 0; i < 2; ++i) static_cast<void>(sonraki_is(u, 0.4, adsiz));
  EXPECT_EQ(sorulan, once + 2);
}

// What the next job takes is what the faces read, to the last bit: outlines and holes with their arcs, bends with
// their allowances and senses, a tube, the damage of a damaged file; and a file that cannot be read fails again.
TEST_F(Saklama, TheNextJobTakesTheReadingToTheLastBitAndTheSameFailure) {
  const fs::path plaka =
      test::step_yaz({"P", test::delikli_plaka({120, 80, 3}, {{30, 40}, {90, 40}}, 12)}, dir / "plaka.step");
  const std::string bozuk = Regex(R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+),[^;]*;)")
                                .replace(os::read_file(plaka), "= CARTESIAN_POINT('',(\\1;", 1);
  const fs::path modeller[] = {
      plaka,
      test::step_yaz({"U", test::bukulu_sac(U_PROFIL)}, dir / "U.step"),
      test::step_yaz({"B", test::boru(48.3, 2.6, 500)}, dir / "boru.step"),
      test::step_yaz({"M", {}, {{"A", test::bukulu_sac(U_PROFIL)}, {"B", test::kutu({50, 50, 50})}}},
                     dir / "montaj.step"),
      write("bozuk.step", bozuk),
  };
  for (const fs::path& model : modeller) {
    okumalari_sakla(nullptr);
    const ModelKatilari taze = model_katilari(model, 0.4, sayan("ayarlar"));
    ASSERT_TRUE(sonraki_is(model, 0.4, sayan("ayarlar")) == taze) << model;
    const int kaydedilince = sorulan;
    EXPECT_TRUE(sonraki_is(model, 0.4, sayan("ayarlar")) == taze) << model;
    EXPECT_EQ(sorulan, kaydedilince) << model;
  }
  okumalari_sakla(nullptr);
  const ModelKatilari ilk = model_katilari(modeller[1], 0.4);
  EXPECT_EQ(ilk.katilar.at("").value().bukum, 2);
  EXPECT_EQ(ilk.katilar.at("").value().bukum_ek.size(), 2u);
  EXPECT_FALSE(model_katilari(modeller[0], 0.4).katilar.at("").value().delik_yollari.empty());
  EXPECT_TRUE(model_katilari(modeller[4], 0.4).hasar);

  const fs::path yok = dir / "yok.step";
  std::string hata;
  try {
    static_cast<void>(model_katilari(yok, 0.4, sayan("ayarlar")));
  } catch (const Error& e) {
    hata = e.what();
  }
  ASSERT_FALSE(hata.empty());
  for (int i = 0; i < 2; ++i) {
    try {
      static_cast<void>(sonraki_is(yok, 0.4, sayan("ayarlar")));
      ADD_FAILURE() << "read";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), hata);
    }
  }
}

// The flat patterns that a witness drew lie in a cache of their own, which may let them go: a reading that names one
// that is gone is made afresh, as the model's first reading was.
TEST_F(Saklama, AReadingWhoseDrawnFlatPatternIsGoneIsMadeAfresh) {
  const fs::path u = test::step_yaz({"U", test::bukulu_sac(U_PROFIL)}, dir / "U.step");
  const fs::path cizilen = write("cekirdek/U.dxf", "0\nEOF\n");
  const ModelTanigi cizen{[&](const fs::path&, bool) {
                            ++sorulan;
                            ModelKatilari okunan;
                            okunan.katilar.set("U", SacGeometri{.ad = "U", .kalinlik = 2});
                            okunan.acinimlar.set("U", cizilen);
                            return std::optional(okunan);
                          },
                          [](const fs::path&) { return std::string("ayarlar"); }};
  const ModelKatilari ilk = sonraki_is(u, 0.4, cizen);
  EXPECT_TRUE(sonraki_is(u, 0.4, cizen) == ilk);
  EXPECT_EQ(sorulan, 1);
  os::remove(cizilen);
  static_cast<void>(model_katilari(u, 0.4, cizen));
  EXPECT_EQ(sorulan, 2);
}

}  // namespace
}  // namespace morvel::sheetgeom
