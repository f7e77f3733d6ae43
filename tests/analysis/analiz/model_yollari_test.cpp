// A parts list's own STEP model against a lone STEP file of it, over the real files of other CAD programs: the list
// cuts and weighs what the lone file does, or fails where it fails. By default every fourth file in their order is
// held, with the hard cases named below; MORVEL_MODEL_ADIMI sets the step (1 holds every file).
#include <fmt/format.h>

#include <array>

#include <nlohmann/json.hpp>

#include "analysis/analiz/analiz.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "geometry/cutgeom/parca.h"
#include "host/oku/oku.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/liste/liste.h"
#include "support/urun/urun.h"

namespace morvel::analiz {
namespace {

/// What the one sheet part of an analysis cuts and weighs, and whether damage lost a part.
struct Kesilen {
  std::optional<dxf::Ebat> ebat;
  std::size_t delik = 0;
  double m2 = 0;
  double kg = 0;
  bool bozuk = false;
  bool yaklasik = false;  ///< The cutting check stops the outline as only roughly the blank's.
};

Kesilen kesilen(const SacParca& sac, const Bom& bom) {
  const auto geometri = sac.dxf_yolu ? cutgeom::parca_geometri(*sac.dxf_yolu) : nullptr;
  return {.ebat = sac.ebat,
          .delik = geometri ? geometri->delikler.size() : 0,
          .m2 = sac.net_m2,
          .kg = sac.parca->net_kg.value_or(0),
          .bozuk = std::ranges::any_of(bom.uyarilar, [](const Uyari& u) { return u.tur == BOZUK_DOSYA; }),
          .yaklasik = sac.parca->acinim_yaklasik};
}

/// Files held on every run, whatever the step: each showed a fault of its own kind.
constexpr std::array HER_ZAMAN{
    // Zero-area lines weighed by area times thickness, where the solid is lighter or heavier than that.
    "Brace V1.step",
    "GPU Spacer V1.step",
    // A frame that the lone road reads through the bridge, where the list took a body of no area.
    "SHRPRO-V1 1410.01-A Frame.step",
    // An assembly of another writer, which the lone road hands to the kernel.
    "13_5_hinge_R_assy.stp",
};
constexpr int VARSAYILAN_ADIM = 4;

/// The sample files of the four folders, every `adim`-th in their order and those named above.
std::vector<fs::path> ornek_dosyalar() {
  const int adim = std::max(1, num::parse_int(os::env("MORVEL_MODEL_ADIMI").value_or("")).value_or(VARSAYILAN_ADIM));
  std::vector<fs::path> hepsi;
  for (const char* klasor : {"bent", "hinges", "shredder", "assemblies"}) {
    for (const char* uzanti : {".step", ".stp"})
      std::ranges::move(test::sample_files(klasor, uzanti), std::back_inserter(hepsi));
  }
  std::vector<fs::path> secilen;
  for (std::size_t i = 0; i < hepsi.size(); ++i) {
    const bool adli = std::ranges::find(HER_ZAMAN, os::to_text(hepsi[i].filename())) != HER_ZAMAN.end();
    if (adli || i % static_cast<std::size_t>(adim) == 0) secilen.push_back(hepsi[i]);
  }
  return secilen;
}

class ModelYollari : public test::FreshData {};

TEST_F(ModelYollari, AListOfOneRowCutsWhatTheLoneFileCuts) {
  SKIP_WITHOUT_SAMPLES();
  const profil::Profil profil = test::profil_yap(R"({"cizim_kaliplari": {"STP": "{objekt_id}.stp"}})");
  const std::vector<fs::path> dosyalar = ornek_dosyalar();
  int karsilastirilan = 0;
  for (std::size_t i = 0; i < dosyalar.size(); ++i) {
    const fs::path klasor = os::make_dirs(dir / fmt::format("{}", i));
    const fs::path model = klasor / "M.stp";
    os::copy(dosyalar[i], model);
    const std::string ad = os::to_text(dosyalar[i].filename());

    const Json ayarlar = depo::ayarlar_yukle();
    const Json& hammadde = json::get(ayarlar, "hammadde_ayarlari");
    Bom tek = oku::oku(model, nullptr, true, ayarlar);
    const HammaddeAnalizi tek_analiz = analiz_et(tek, *tek.profil, klasor, hammadde);
    test::UrunAgaci liste;
    const double kalinlik =
        tek_analiz.sac_parcalar.size() == 1 ? tek_analiz.sac_parcalar[0].malzeme.kalinlik.value_or(1) : 1;
    liste.sac(liste.kok(), {.objekt_id = "M", .rev = "1"}, fmt::format("Sac {} mm", kalinlik), 0);
    const HammaddeAnalizi liste_analizi = analiz_et(liste.bom, profil, klasor, hammadde, oku::model_tanigi(ayarlar));
    ASSERT_EQ(liste_analizi.sac_parcalar.size(), 1U) << ad;
    const Kesilen listede = kesilen(liste_analizi.sac_parcalar[0], liste.bom);

    const bool tek_bozuk = std::ranges::any_of(tek.uyarilar, [](const Uyari& u) { return u.tur == BOZUK_DOSYA; });
    EXPECT_EQ(listede.bozuk, tek_bozuk) << ad;
    // A lone file buys a part by a word of its name, where the list's row says what it is.
    if (std::ranges::any_of(tek.kalemler(), [](const Kalem* k) { return k->sinif == SATINALMA; })) continue;
    const bool modelden = listede.ebat && listede.ebat->dosya == "STEP modeli";
    if (tek_analiz.sac_parcalar.size() != 1 || tek_bozuk) {
      EXPECT_FALSE(modelden) << ad << ": the lone file cuts " << tek_analiz.sac_parcalar.size() << " sheet parts";
      continue;
    }
    const Kesilen tek_basina = kesilen(tek_analiz.sac_parcalar[0], tek);
    ASSERT_TRUE(modelden && tek_basina.ebat) << ad;
    ++karsilastirilan;
    EXPECT_NEAR(listede.ebat->en_mm, tek_basina.ebat->en_mm, 0.05) << ad;
    EXPECT_NEAR(listede.ebat->boy_mm, tek_basina.ebat->boy_mm, 0.05) << ad;
    EXPECT_EQ(listede.delik, tek_basina.delik) << ad;
    EXPECT_NEAR(listede.m2, tek_basina.m2, 1e-6) << ad;
    EXPECT_NEAR(listede.kg, tek_basina.kg, 1e-4 + 1e-4 * tek_basina.kg) << ad;
    EXPECT_EQ(listede.yaklasik, tek_basina.yaklasik) << ad;
  }
  EXPECT_GT(karsilastirilan, 0);
}

}  // namespace
}  // namespace morvel::analiz
