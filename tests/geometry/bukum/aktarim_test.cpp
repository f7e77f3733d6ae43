/*
 * Checks that bends known from a STEP model's flat pattern are carried onto a DXF drawing of the
 * same part. The first tests go through aktar, which hands one flat pattern and a saved drawing to
 * acinimdan_aktar; the later ones write a model file and run step_bukum_aktar on it, some with a
 * ModelTanigi callback that supplies the model's solids and flat patterns. Files go into the
 * fixture's dir, and each test has its own acinim_, so a test may change it freely.
 */
#include "geometry/bukum/aktarim.h"

#include "geometry/bukum/bukum.h"
#include "support/common/expect.h"
#include "support/dxf/drawings.h"
#include "support/stepfile/stepfile.h"

namespace morvel::bukum {
namespace {

using dxffile::Transform;
using sheetgeom::SacGeometri;
using test::IsNear;
using testing::ElementsAre;

class Aktarim : public test::DxfFiles {
 protected:
  // Passing an earlier result as `bukum` lets a test chain two transfers; when the drawing has no
  // usable geometry, that result comes back unchanged.
  BukumBilgisi aktar(const SacGeometri& acinim, const dxffile::Document& cizim, const BukumBilgisi& bukum = {}) {
    // A drawing that its reader refuses (one reaching past any sheet) transfers nothing, as on a job's road.
    const auto parca = cutgeom::parca_geometri(save(cizim));
    return parca ? acinimdan_aktar(*parca, std::span(&acinim, 1), bukum, 1.5) : bukum;
  }

  // The pentagon has no symmetry, so its placement on a drawing follows from the outline alone.
  // There are two bend lines but one entry in bukum_ek, which leaves the second line without a
  // direction.
  SacGeometri acinim_{.poli = {{0, 0}, {200, 20}, {170, 100}, {90, 60}, {30, 80}},
                      .bukum = 2,
                      .bukum_cizgileri = {{{60, 6}, {60, 70}, 90, 2}, {{}, {1, 1}, 45, 1}},
                      .bukum_ek = {{sheetgeom::BukumYonu::yukari, 4.712}}};
};

TEST_F(Aktarim, FindsEveryPlacementAndAMirrorFlipsTheDirection) {
  for (const double ayna : {1, -1}) {
    for (const double aci : {0, 90, 180, 270}) {
      // Mirror, turn and shift are applied in this order. With ayna -1 and aci 0 the bend's start
      // (60, 6) goes to (-60, 6) and then to (-53, 906), where the transferred line must begin.
      const Transform yer =
          Transform::scaling(ayna, 1).then(Transform::rotation(aci)).then(Transform::translation({7, 900}));
      Points2 dis = acinim_.poli;
      for (Vec2& nokta : dis) nokta = yer(nokta);
      const auto bilgi = aktar(acinim_, test::outline(dis));
      EXPECT_THAT(bilgi.kaynaklar, ElementsAre("step-acinim (uyum 0.0 mm)"));
      EXPECT_EQ(bilgi.ozet(), "2 büküm");
      EXPECT_THAT(bilgi.cizgiler.at(0).bas(), IsNear(yer({60, 6}), 1e-9));
      // A mirrored sheet is seen from its other side, so up becomes down.
      EXPECT_EQ(bilgi.cizgiler[0].yon, ayna > 0 ? "UP" : "DOWN");
      EXPECT_EQ(bilgi.cizgiler[1].yon, "");
    }
  }
}

TEST_F(Aktarim, HolesOrientASymmetricOutline) {
  acinim_.poli = Box2{{0, 0}, {200, 100}}.corners();
  acinim_.delikler = {Box2{{10, 10}, {20, 20}}.corners()};
  // A bare 200 × 100 rectangle fits in four ways. The hole's centre (15, 15) meets the circle at
  // (185, 85) only after a half turn, as 200 - 15 = 185 and 100 - 15 = 85, so the bend's start
  // (60, 6) must land on (140, 94).
  auto cizim = test::plate(200, 100);
  cizim.add(dxffile::Circle{{185, 85}, 5});
  EXPECT_THAT(aktar(acinim_, cizim).cizgiler.at(0).bas(), IsNear(Vec2{140, 94}, 1e-9));
}

TEST_F(Aktarim, AMismatchIsSaidOnceAndAnAbsurdOutlineIsLeftAlone) {
  // The result of the first mismatch is fed into the second call, and its message must still
  // appear once.
  const auto bilgi = aktar(acinim_, test::plate(150, 80), aktar(acinim_, test::plate(150, 80)));
  EXPECT_THAT(bilgi.kaynaklar, ElementsAre("step-uyumsuz: STEP açınımı 200×100 mm, 2 büküm ≠ DXF 150×80 mm"));
  // The boxes agree here, 200 × 100 in both, but the plate's outline is not the pentagon, so
  // nothing is transferred.
  EXPECT_FALSE(aktar(acinim_, test::plate(200, 100)).var);
  EXPECT_EQ(aktar(acinim_, test::plate(1e14, 100)), BukumBilgisi{});
  // A model file that does not exist gives an empty result and no exception.
  EXPECT_EQ(step_bukum_aktar(save(test::plate(9, 9)), dir / "yok.step", {}, AKTARIM_PAYI_MM, 0.5), BukumBilgisi{});
}

TEST_F(Aktarim, ABracketKeepsItsBendFromTheModelToTheDxf) {
  // The bend takes 1.5708 × (2 + 0.5 × 2) = 4.712 mm for 2 mm sheet at radius 2 and K factor 0.5.
  // The flat length is then 50 + 30 + 4.712 = 84.712, which the 84.7 plate below matches within
  // the tolerance.
  const auto model = test::step_yaz({"L", test::bukulu_sac({.kollar = {50, 30}, .acilar = {90}})}, dir / "L.step");
  const SacGeometri acinim = sheetgeom::katilar(model, 0.5).values().at(0).value();

  for (const auto& bilgi : {bukum_tespit(sheetgeom::dxf_yaz(acinim, dir / "L.dxf"), {}),
                            step_bukum_aktar(save(test::plate(84.7, 100)), model, {}, AKTARIM_PAYI_MM, 0.5)}) {
    EXPECT_TRUE(bilgi.kesin);
    ASSERT_EQ(bilgi.cizgiler.size(), 1u);
    const BukumCizgisi& cizgi = bilgi.cizgiler[0];
    // The comparison is exact, so both roads must give the allowance as 4.712 and not as 4.71239.
    EXPECT_EQ(std::tuple(cizgi.aci, cizgi.yaricap, cizgi.ba), std::tuple(90, 2, 4.712));
    EXPECT_NEAR(cizgi.uzunluk(), 100, 1e-6);
  }

  // Where a lone STEP file of the model is read by the kernel, the flat pattern that it drew gives the bends: its
  // sheet holds no bend line of its own.
  const fs::path cizilen = sheetgeom::dxf_yaz(acinim, dir / "kernel" / "L.dxf");
  const sheetgeom::ModelTanigi tanik = [&](const fs::path&, bool) {
    sheetgeom::ModelKatilari okunan;
    // The solid reports one bend but carries no lines; they can come only from the drawing filed
    // under the same name in acinimlar.
    okunan.katilar.set("L", SacGeometri{.ad = "L", .kalinlik = 2, .en = acinim.en, .boy = acinim.boy, .bukum = 1});
    okunan.acinimlar.set("L", cizilen);
    return std::optional(okunan);
  };
  const auto bilgi = step_bukum_aktar(save(test::plate(84.7, 100)), model, {}, AKTARIM_PAYI_MM, 0.5, tanik);
  ASSERT_EQ(bilgi.cizgiler.size(), 1u);
  EXPECT_EQ(std::tuple(bilgi.cizgiler[0].aci, bilgi.cizgiler[0].yaricap, bilgi.cizgiler[0].ba),
            std::tuple(90, 2, 4.712));
  EXPECT_NEAR(bilgi.cizgiler[0].uzunluk(), 100, 1e-6);
}

/// Two witnesses that answer differently for one model at one K factor, as two jobs of one process with different
/// settings have, each give their own answer; so does a witness that does not say what reaches its answer.
TEST_F(Aktarim, ATransferIsKeptByEveryInputOfItsWitness) {
  const auto model = test::step_yaz({"U", test::bukulu_sac({.kollar = {45, 35}, .acilar = {90}})}, dir / "U.step");
  const SacGeometri acinim = sheetgeom::katilar(model, 0.5).values().at(0).value();
  const fs::path kontur = sheetgeom::dxf_yaz(acinim, dir / "U.dxf");
  // A witness whose flat pattern bends the sheet by `aci`.
  const auto tanik = [&](double aci, sheetgeom::ModelTanigi::Anahtar anahtar) {
    SacGeometri cizilen = acinim;
    cizilen.bukum_cizgileri.at(0).aci = aci;
    const fs::path dxf = sheetgeom::dxf_yaz(cizilen, dir / fmt::format("{}", aci) / "U.dxf");
    return sheetgeom::ModelTanigi(
        [=](const fs::path&, bool) {
          sheetgeom::ModelKatilari okunan;
          okunan.katilar.set("U",
                             SacGeometri{.ad = "U", .kalinlik = 2, .en = acinim.en, .boy = acinim.boy, .bukum = 1});
          okunan.acinimlar.set("U", dxf);
          return std::optional(okunan);
        },
        std::move(anahtar));
  };
  const auto anahtar = [](std::string metin) { return [metin](const fs::path&) { return metin; }; };
  // A witness that names the same inputs as an earlier one is taken at its word: the earlier answer is kept.
  const std::pair<sheetgeom::ModelTanigi, double> taniklar[] = {{tanik(90, anahtar("ayarlar A")), 90},
                                                                {tanik(60, anahtar("ayarlar B")), 60},
                                                                {tanik(45, anahtar("ayarlar A")), 90},
                                                                {tanik(45, {}), 45},
                                                                {tanik(30, {}), 30}};
  // The order of the table matters: row 2 draws 45° but must give 90, the answer that row 0 left
  // under the same key. Rows 3 and 4 have no key, so each is asked itself.
  for (std::size_t i = 0; i < std::size(taniklar); ++i) {
    const auto bilgi = step_bukum_aktar(kontur, model, {}, AKTARIM_PAYI_MM, 0.5, taniklar[i].first);
    ASSERT_EQ(bilgi.cizgiler.size(), 1u) << i;
    EXPECT_EQ(bilgi.cizgiler[0].aci, taniklar[i].second) << i;
  }
}

TEST_F(Aktarim, AWitnessThatCannotReadTheModelTransfersNothingAndAFaultOfItsOwnFailsTheJob) {
  const auto model = test::step_yaz({"Z", test::bukulu_sac({.kollar = {40, 25}, .acilar = {90}})}, dir / "Z.step");
  const fs::path dxf = save(test::plate(62.7, 100));
  const sheetgeom::ModelTanigi hatali = [](const fs::path&, bool) -> std::optional<sheetgeom::ModelKatilari> {
    throw std::logic_error("bir hata");
  };
  const sheetgeom::ModelTanigi baslamayan = [](const fs::path&, bool) -> std::optional<sheetgeom::ModelKatilari> {
    throw SystemError("kovex başlatılamadı");
  };
  // A std::logic_error must reach the caller, while a SystemError from a witness that could not
  // start counts as no answer and leaves the result empty.
  EXPECT_THROW((void)step_bukum_aktar(dxf, model, {}, AKTARIM_PAYI_MM, 0.5, hatali), std::logic_error);
  EXPECT_EQ(step_bukum_aktar(dxf, model, {}, AKTARIM_PAYI_MM, 0.5, baslamayan), BukumBilgisi{});
}

}  // namespace
}  // namespace morvel::bukum
