// STEP files through the intake: the material of each part from the side file and from the faces.
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <span>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>
#include <gp_Elips.hxx>

#include "base/number.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/geometry.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "host/oku/oku.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/liste/liste.h"
#include "support/stepfile/stepfile.h"

namespace morvel::oku {
namespace {

using namespace test;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using StepOku = FreshData;

/// The part of that name below the root, which a file of one part names after its part on every road.
const Kalem& bul(const Bom& bom, std::string_view ad) {
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem != &*bom.kok && kalem->ad == ad) return *kalem;
  }
  throw InvalidValue("no item {}", ad);
}

TEST_F(StepOku, ThePartsOfAnAssemblyTakeTheirMaterialFromTheSideFile) {
  const fs::path step = step_yaz({"Cerceve",
                                  {},
                                  {{"Plaka", kutu({200, 100, 3})},
                                   {"Lama", kutu({500, 40, 10}, {0, 200, 0})},
                                   {"Altı köşe başlı cıvata ISO 4017 M10x50", kutu({50, 10, 10}, {0, 400, 0})}}},
                                 dir / "cerceve.step");
  write("cerceve.morvel.json", R"({
    "kok": "CR-1", "ad": "Çerçeve", "kalite": " S235JR ", "kaynak": "Kovex", "kok_no": "", "uretilen": [], "gruplar": [],
    "parcalar": {
      "plaka": {"aciklama": "Bükümlü sac 3 mm",
                "sac": {"kalinlik": 3.0, "en": 100.0, "boy": 210.0, "alan_mm2": 20000.0, "bukum": 1,
                        "dxf": "/etc/Plaka.dxf"}},
      "LAMA": {"profil": {"tur": "Lama", "kesit": "40x10", "boy": 500.0, "kg_m": 3.14, "ad": "Lama 40x10"},
               "uyari": "Profilin adı 'Lama 30x10' 10 × 30 mm diyor, çizilen kesit 10 × 40 mm"},
      "Altı köşe başlı cıvata ISO 4017 M10x50": {"aciklama": "Standart parça", "standart": {"kg": 0.0308}}
    }})");

  const Bom bom = oku::oku(step);
  EXPECT_EQ(std::tie(bom.kok->objekt_id, bom.kok->ad), std::tuple("CR-1", "Çerçeve"));
  const Kalem& plaka = bul(bom, "Plaka");
  EXPECT_EQ(std::tie(plaka.kategori, plaka.norm, plaka.notlar),
            std::tuple("Make", "S235JR", "Bükümlü sac 3 mm; 1 büküm"));
  EXPECT_EQ(plaka.ebat_mm, std::pair(100.0, 210.0));
  EXPECT_NEAR(plaka.net_kg.value(), 20000 * 3 * 7.85e-6, 1e-9);
  EXPECT_EQ(plaka.dxf_yolu, dir / "cerceve-acinim" / "Plaka.dxf");  // Never where the side file points.
  const Kalem& sac = bul(bom, "Sac 3 mm - S235JR");
  EXPECT_EQ(std::tie(sac.ebeveyn, sac.birim, sac.miktar, sac.sinif), std::tuple(&plaka, "M2", 0.02, HAMMADDE));
  EXPECT_NEAR(sac.net_kg.value(), 23.55, 1e-9);

  const Kalem& lama = bul(bom, "Lama 40x10 - S235JR");
  EXPECT_EQ(std::tie(lama.ebeveyn->ad, lama.birim, lama.miktar, lama.net_kg), std::tuple("Lama", "M", 0.5, 3.14));
  // What the model's build warned of a part reaches the job.
  EXPECT_THAT(test::uyari_metinleri(bom),
              testing::Contains("MALZEME Lama: Lama: Profilin adı 'Lama 30x10' 10 × 30 mm diyor, çizilen kesit 10 × 40 "
                                "mm"));

  // A fastener is bought by its whole name, weighed as modelled, and of no grade.
  const Kalem& civata = bul(bom, "Altı köşe başlı cıvata ISO 4017 M10x50");
  EXPECT_EQ(std::tie(civata.objekt_id, civata.sinif, civata.net_kg, civata.norm),
            std::tuple("Altı köşe başlı cıvata ISO 4017 M10x50", SATINALMA, 0.0308, ""));
  EXPECT_THAT(civata.cocuklar, testing::IsEmpty());
}

TEST_F(StepOku, APlateWeighsWhatItsGradeWeighs) {
  const fs::path step = step_yaz({"Plaka", kutu({200, 100, 10})}, dir / "plaka.step");
  for (const auto& [kalite, yogunluk] : {std::pair{"S235JR", 7.85}, {"6061", 2.7}, {"1.4301", 7.9}, {"CuZn37", 8.5}}) {
    write("plaka.morvel.json",
          fmt::format(R"({{"kok": "1001", "ad": "Plaka", "kalite": "{}", "parcalar": {{}}}})", kalite));
    const Bom bom = oku::oku(step);
    const Kalem& sac = bul(bom, fmt::format("Sac 10 mm - {}", kalite));
    EXPECT_NEAR(sac.ebeveyn->net_kg.value(), 200 * 100 * 10 * yogunluk * 1e-6, 1e-9) << kalite;
    EXPECT_NEAR(sac.net_kg.value(), 10 * yogunluk, 1e-9) << kalite;
  }
  // Saved by an editor that writes a byte-order mark before it, the side file still gives the grade.
  write("plaka.morvel.json",
        "\xEF\xBB\xBF"
        R"({"kok": "1001", "ad": "Plaka", "kalite": "6061", "parcalar": {}})");
  EXPECT_NEAR(bul(oku::oku(step), "Sac 10 mm - 6061").net_kg.value(), 10 * 2.7, 1e-9);
}

TEST_F(StepOku, APlateWeighsTheShopsSteelAndAPartItsOwnMaterial) {
  // The analysis weighs steel at the shop's density, so the figures read from the model must too.
  depo::ayarlar_kaydet({{"hammadde_ayarlari", {{"yogunluk_kg_dm3", 8.0}}}});
  const fs::path step = step_yaz({"Plaka", kutu({1000, 500, 10})}, dir / "plaka.step");
  const Bom bom = oku::oku(step);
  const Kalem& sac = bul(bom, "Sac 10 mm");
  EXPECT_NEAR(sac.net_kg.value(), 80, 1e-9);
  EXPECT_NEAR(sac.ebeveyn->net_kg.value(), 40, 1e-9);

  // A lid of its own grade and density in a steel box weighs what it is made of.
  write("plaka.morvel.json", R"({"kok": "1001", "ad": "Plaka", "kalite": "S235JR", "parcalar": {
    "Plaka": {"kalite": "EN AW-5754", "yogunluk": 2.66,
              "sac": {"kalinlik": 10.0, "en": 500.0, "boy": 1000.0, "alan_mm2": 500000.0, "bukum": 0}}}})");
  const Bom kapak = oku::oku(step);
  const Kalem& alu = bul(kapak, "Sac 10 mm - EN AW-5754");
  EXPECT_NEAR(alu.net_kg.value(), 26.6, 1e-9);
  EXPECT_NEAR(alu.ebeveyn->net_kg.value(), 13.3, 1e-9);
  EXPECT_EQ(alu.ebeveyn->norm, "EN AW-5754");

  // A bar that the bridge weighed as steel, in a side file that says no density, is weighed again at its grade.
  const fs::path lama = step_yaz({"Lama", kutu({600, 30, 20})}, dir / "lama.step");
  write("lama.morvel.json", R"({"kok": "L", "kalite": "EN AW-6061", "parcalar": {
    "Lama": {"profil": {"tur": "Lama", "kesit": "30x20", "boy": 600.0, "kg_m": 4.71, "ad": "Lama 30x20"}}}})");
  EXPECT_EQ(bul(oku::oku(lama), "Lama 30x20 - EN AW-6061").net_kg, 1.62);
}

/// A list's model is read once for all its parts, and again whenever anything that its reading depends on changes:
/// the K factor of its bends, from the environment or the shop's settings, and the side file beside it, which numbers
/// its parts.
TEST_F(StepOku, AListsModelIsReadAgainWhenWhatItsReadingDependsOnChanges) {
  const fs::path model = step_yaz({"Braket", bukulu_sac({.kollar = {50, 30}, .acilar = {90}})}, dir / "braket.step");
  // The part's name and flat area as the model is read, and as a copy of it is, under a name never read before.
  const auto okunan = [](const fs::path& dosya) {
    const sheetgeom::ModelKatilari katilar = model_tanigi(dosya, /*yuzler_yetmez=*/true, depo::ayarlar_yukle()).value();
    EXPECT_EQ(katilar.katilar.size(), 1u);
    const auto& [ad, sac] = *katilar.katilar.begin();
    return std::pair(ad, sac.value().alan_mm2);
  };
  int kopya = 0;
  std::vector<std::pair<std::string, double>> okunanlar;
  // The witness that a job is given names the same inputs, for the readers that keep what they make of its answers.
  std::vector<std::string> anahtarlar;
  const auto yeniden_okunur = [&](std::string_view neden) {
    const fs::path yeni = dir / fmt::format("kopya{}.step", ++kopya);
    fs::copy_file(model, yeni);
    if (os::exists(dir / "braket.morvel.json"))
      fs::copy_file(dir / "braket.morvel.json", dir / fmt::format("kopya{}.morvel.json", kopya));
    const auto bu = okunan(model);
    EXPECT_EQ(bu, okunan(yeni)) << neden;
    EXPECT_THAT(okunanlar, Not(Contains(bu))) << neden;
    okunanlar.push_back(bu);
    const Json ayarlar = depo::ayarlar_yukle();
    const std::string anahtar = model_tanigi(ayarlar).anahtar(model);
    EXPECT_THAT(anahtarlar, Not(Contains(anahtar))) << neden;
    anahtarlar.push_back(anahtar);
  };
  {
    const ScopedEnv k("PELMORA_BUKUM_K", "0.5");
    yeniden_okunur("K 0.5");
  }
  {
    const ScopedEnv k("PELMORA_BUKUM_K", "0.2");
    yeniden_okunur("K 0.2");
  }
  depo::ayarlar_kaydet({{"hammadde_ayarlari", {{"bukum_k", 0.4}}}});
  yeniden_okunur("K 0.4 of the settings");
  write("braket.morvel.json", R"({"kok": "B", "parcalar": {"Braket": {"no": "braket-7"}}})");
  yeniden_okunur("the side file");
  EXPECT_EQ(okunanlar.back().first, "braket-7");
}

/// A job reads the shop's settings once, checks them, and reads every part of a STEP file by that copy, in its own
/// faces and through the bridge: a settings file saved anew while the job runs changes nothing of it.
TEST_F(StepOku, AJobReadsItsPartsByTheSettingsThatItChecked) {
  const fs::path step = step_yaz({"Braket", bukulu_sac({.kollar = {50, 30}, .acilar = {90}})}, dir / "braket.step");
  const auto okunan = [&](const Json& ayarlar) {
    const Bom bom = oku::oku(step, nullptr, /*capraz=*/false, ayarlar);
    const Kalem& sac = bul(bom, "Sac 2 mm");
    return std::tuple(sac.miktar, sac.net_kg.value(), sac.ebeveyn->net_kg.value(), sac.ebeveyn->ebat_mm.value());
  };
  depo::ayarlar_kaydet({{"hammadde_ayarlari", {{"yogunluk_kg_dm3", 7.7}, {"bukum_k", 0.5}}}});
  const Json denetlenen = depo::ayarlar_yukle();
  const auto beklenen = okunan(denetlenen);
  EXPECT_EQ(std::get<1>(beklenen), 2 * 7.7);
  EXPECT_NEAR(std::get<3>(beklenen).first, 84.7, 0.05) << "unfolded at K 0.5";

  depo::ayarlar_kaydet({{"hammadde_ayarlari", {{"yogunluk_kg_dm3", 8.0}, {"bukum_k", 0.2}}}});
  EXPECT_EQ(okunan(denetlenen), beklenen);
  EXPECT_NE(okunan(depo::ayarlar_yukle()), beklenen);
}

/// A bought fastener is steel, and weighs what the same bolt of a file without a side file weighs: its volume at the
/// shop's density, whatever the model around it is made of.
TEST_F(StepOku, ABoughtFastenerWeighsTheShopsSteelOnEveryRoad) {
  depo::ayarlar_kaydet({{"hammadde_ayarlari", {{"yogunluk_kg_dm3", 7.7}}}});
  const std::string ad = "Altı köşe başlı cıvata ISO 4017 M10x50";
  const auto kutusu = [&](const fs::path& yol) {
    return step_yaz({"Kutu", {}, {{"Plaka", kutu({200, 100, 3})}, {ad, kutu({50, 10, 10}, {0, 400, 0})}}}, yol);
  };
  EXPECT_NEAR(bul(oku::oku(kutusu(dir / "yuzler.step")), ad).net_kg.value(), 5000 * 7.7e-6, 1e-9);

  kutusu(dir / "kopru.step");
  write("kopru.morvel.json", fmt::format(R"({{"kok": "K", "kalite": "EN AW-6061", "parcalar": {{
    "{}": {{"aciklama": "Standart parça", "standart": {{"kg": 0.0393, "hacim_mm3": 5000.0}}}}}}}})",
                                         ad));
  EXPECT_NEAR(bul(oku::oku(dir / "kopru.step"), ad).net_kg.value(), 5000 * 7.7e-6, 1e-9);
}

TEST_F(StepOku, ASideFilesSheetIsHeldToTheRuleOfSheetParts) {
  // A side file of an older bridge cut a block from the plates of its thickness.
  const fs::path step = step_yaz({"Blok", kutu({40, 30, 20})}, dir / "blok.step");
  write("blok.morvel.json", R"({"kok": "B", "parcalar": {"Blok": {"aciklama": "Levhadan kesim 20 mm",
    "sac": {"kalinlik": 20.0, "en": 30.0, "boy": 40.0, "alan_mm2": 1200.0, "bukum": 0}}}})");
  const Bom bom = oku::oku(step);
  const Kalem& blok = *bom.kalemler().back();
  EXPECT_EQ(blok.ad, "Blok");
  EXPECT_THAT(blok.cocuklar, testing::IsEmpty());
  EXPECT_THAT(blok.notlar, testing::HasSubstr("çubuk ya da blok"));
  EXPECT_NEAR(blok.net_kg.value(), 24000 * 7.85e-6, 1e-9);
}

TEST_F(StepOku, APartIsNumberedAsTheModelNumbersIt) {
  // Names that share their first word would otherwise give "Tepsi" and the whole name.
  const fs::path step =
      step_yaz({"KT", {}, {{"Tepsi", kutu({200, 100, 2})}, {"Tepsi kapağı", kutu({200, 100, 3}, {0, 200, 0})}}},
               dir / "kt.step");
  write("kt.morvel.json", R"({
    "kok": "KT", "ad": "Kapaklı tepsi", "kalite": "", "kaynak": "Kovex", "kok_no": "", "uretilen": [], "gruplar": [],
    "parcalar": {
      "Tepsi kapağı": {"no": "tepsi-kapagi", "aciklama": "Sac 3 mm",
                       "sac": {"kalinlik": 3.0, "en": 100.0, "boy": 200.0, "alan_mm2": 20000.0, "bukum": 0}}
    }})");
  const Bom bom = oku::oku(step);
  const Kalem& kapak = bul(bom, "Tepsi kapağı");
  EXPECT_EQ(std::tie(kapak.objekt_id, kapak.cizim_no, kapak.notlar),
            std::tuple("tepsi-kapagi", "tepsi-kapagi", "Sac 3 mm"));
  EXPECT_EQ(bul(bom, "Sac 3 mm").objekt_id, "RM-tepsi-kapagi");
  EXPECT_EQ(bul(bom, "Tepsi").objekt_id, "Tepsi");

  // A number alone describes nothing, so the faces tell what the part is.
  write("flans/M.morvel.json", R"({"kok": "M", "parcalar": {"Bağlantı flanşı": {"no": "flans"}}})");
  const fs::path flans = step_yaz({"Bağlantı flanşı", kutu({200, 100, 5})}, dir / "flans" / "M.step");
  const Bom tek = oku::oku(flans);
  const Kalem& sac = bul(tek, "Sac 5 mm");
  EXPECT_EQ(std::tie(sac.objekt_id, sac.ebeveyn->objekt_id, sac.ebeveyn->ad),
            std::tuple("RM-flans", "flans", "Bağlantı flanşı"));
}

TEST_F(StepOku, APartWithoutAnEntryOfItsOwnTakesNoOtherPartsEntry) {
  // The lid's name begins with the tray's name and number; each part takes its own figures, from its entry or else
  // from its own faces, never another part's entry.
  const std::string kapak = R"("tepsi kapağı": {"no": "tepsi-kapagi", "aciklama": "Sac 3 mm",
      "sac": {"kalinlik": 3.0, "en": 100.0, "boy": 200.0, "alan_mm2": 20000.0, "bukum": 0}})";
  const std::string tepsi = R"("tepsi": {"no": "tepsi", "aciklama": "Sac 2 mm",
      "sac": {"kalinlik": 2.0, "en": 100.0, "boy": 200.0, "alan_mm2": 20000.0, "bukum": 0}})";
  using Adlar = std::vector<std::string>;
  const struct {
    const char* tepsi;
    std::string parcalar;
    Adlar tepsinin, kapagin;
  } ornekler[] = {
      {"Tepsi", R"("Tepsi": {"no": "tepsi"}, )" + kapak, {"Sac 2 mm"}, {"Sac 3 mm"}},
      {"tepsi", kapak, {"Sac 2 mm"}, {"Sac 3 mm"}},
      {"tepsi", tepsi, {"Sac 2 mm"}, {"Sac 3 mm"}},
  };
  const auto alt_adlar = [](const Kalem& kalem) {
    Adlar adlar;
    for (const Kalem* alt : kalem.cocuklar) adlar.push_back(alt->ad);
    return adlar;
  };
  for (const auto& [ad, parcalar, tepsinin, kapagin] : ornekler) {
    const fs::path step = step_yaz(
        {"KT", {}, {{ad, kutu({200, 100, 2})}, {"tepsi kapağı", kutu({200, 100, 3}, {0, 200, 0})}}}, dir / "kt.step");
    write("kt.morvel.json", fmt::format(R"({{"kok": "KT", "parcalar": {{{}}}}})", parcalar));
    const Bom bom = oku::oku(step);
    const Kalem& tepsi_kalemi = bul(bom, ad);
    EXPECT_EQ(std::tuple(tepsi_kalemi.objekt_id, alt_adlar(tepsi_kalemi)), std::tuple("tepsi", tepsinin)) << parcalar;
    EXPECT_EQ(alt_adlar(bul(bom, "tepsi kapağı")), kapagin) << parcalar;
  }
}

TEST_F(StepOku, APartWithoutSideFileIsMeasuredFromItsFaces) {
  const fs::path step = step_yaz({"Plaka", kutu({200, 100, 4})}, dir / "plaka.step");
  write("bozuk/plaka.morvel.json", "{");
  const Bom bom = oku::oku(step);
  const Kalem& sac = bul(bom, "Sac 4 mm");
  EXPECT_NEAR(sac.miktar, 0.02, 1e-9);
  EXPECT_EQ(sac.ebeveyn->ebat_mm, std::pair(100.0, 200.0));
  const fs::path acinim = sac.ebeveyn->dxf_yolu;
  const std::string cizim = os::read_file(acinim);
  os::write_file(acinim, "an outline that an earlier reader drew");
  oku::oku(step);
  EXPECT_EQ(os::read_file(acinim), cizim) << "what the faces give now is cut";

  const fs::path bozuk = step_yaz({"Plaka", kutu({200, 100, 4})}, dir / "bozuk" / "plaka.step");
  const Bom bozuk_bom = oku::oku(bozuk);
  EXPECT_THAT(uyari_metinleri(bozuk_bom), Contains(StartsWith("BILGI plaka: Yan bilgi dosyası okunamadı")));
  EXPECT_NO_THROW(bul(bozuk_bom, "Sac 4 mm"));
}

TEST_F(StepOku, DamageUnderASolidIsToldByItsPartAndASolidOfNoProductIsNamed) {
  const fs::path step =
      step_yaz({"Cerceve", {}, {{"Plaka", kutu({200, 100, 3})}, {"Lama", kutu({500, 40, 10}, {0, 200, 0})}}},
               dir / "cerceve.step");
  write("cerceve.morvel.json", R"({"kok": "CR-1", "parcalar": {}})");
  const std::string butun = os::read_file(step);
  // The faces' bounds lost what they point to, as bytes zeroed in the middle of a file do.
  os::write_file(step, text::replace(butun, "BOUND('',#", "BOUND('',0"));
  // Its solids are nameless, and each is found by its product all the same.
  EXPECT_THAT(
      uyari_metinleri(oku::oku(step)),
      testing::IsSupersetOf({StartsWith("BOZUK Plaka: STEP dosyası bozuk (cerceve.step): Plaka parçası okunamadı ("),
                             StartsWith("BOZUK Lama: STEP dosyası bozuk (cerceve.step): Lama parçası okunamadı (")}));

  // The lath's product lost its shape, and its solid is in no part: both are said.
  const std::size_t son = butun.rfind("= SHAPE_DEFINITION_REPRESENTATION(");
  const std::size_t bas = butun.rfind('#', son);
  const std::string sekilsiz = butun.substr(0, bas) + butun.substr(butun.find(';', son) + 1);
  const Bom bom = oku::oku(write("sekilsiz/cerceve.step", sekilsiz));
  EXPECT_THAT(uyari_metinleri(bom),
              Contains(testing::AllOf(StartsWith("BOZUK : STEP dosyası bozuk (cerceve.step): 2 bozuk kayıt, örneğin"),
                                      testing::HasSubstr("(Lama) hiçbir şekle bağlı değil"))));
}

/// The file with its solids' shape representations named in the order of the file: after the part, after the feature
/// that made the solid last, or after nothing at all.
std::string temsilleri_adlandir(const std::string& metin, std::span<const std::string_view> adlar) {
  std::size_t sira = 0;
  return Regex(R"(ADVANCED_BREP_SHAPE_REPRESENTATION\('[^']*')").replace(metin, [&](const Match&) {
    return fmt::format("ADVANCED_BREP_SHAPE_REPRESENTATION('{}'", adlar[sira++ % adlar.size()]);
  });
}

/// A product's name as an exporter writes it both as the product's id and as its name.
std::string urunu_adlandir(const std::string& metin, std::string_view eski, std::string_view yeni) {
  return text::replace(metin, fmt::format("PRODUCT('{0}','{0}'", eski), fmt::format("PRODUCT('{0}','{0}'", yeni));
}

TEST_F(StepOku, ASolidFindsItsPartByTheFilesStructureWhateverItsRecordsAreNamed) {
  const std::vector<Urun> paneller = {{"Taban", kutu({300, 200, 2})},
                                      {"Kapak", kutu({400, 200, 1.5}, {0, 300, 0})},
                                      {"Yan duvar", kutu({250, 150, 3}, {0, 600, 0})},
                                      {"Arka duvar", kutu({500, 100, 2}, {0, 900, 0})}};
  const std::string yazilan = os::read_file(step_yaz({"Kasa", {}, paneller}, dir / "yazilan.step"));
  const std::string_view parca_adlari[] = {"Taban", "Kapak", "Yan duvar", "Arka duvar"};
  const std::string adli = temsilleri_adlandir(yazilan, parca_adlari);
  const std::string_view ozellik_adlari[] = {"Fillet1", "Mirror3", "Fillet1", "Body"};
  std::string yeniden = adli;
  for (const auto& [eski, yeni] :
       {std::pair{"Taban", "Plate A"}, {"Kapak", "Plate B"}, {"Yan duvar", "Plate C"}, {"Arka duvar", "Plate D"}})
    yeniden = urunu_adlandir(yeniden, eski, yeni);
  const struct {
    const char* ad;
    std::string metin;
    std::vector<std::string> parcalar;
  } ornekler[] = {
      {"adli", adli, {"Taban", "Kapak", "Yan duvar", "Arka duvar"}},
      {"ozellik", temsilleri_adlandir(yazilan, ozellik_adlari), {"Taban", "Kapak", "Yan duvar", "Arka duvar"}},
      {"yeniden", yeniden, {"Plate A", "Plate B", "Plate C", "Plate D"}},
  };
  for (const auto& ornek : ornekler) {
    const Bom bom = oku::oku(write(fmt::format("{}/kasa.step", ornek.ad), ornek.metin));
    for (std::size_t i = 0; i < paneller.size(); ++i) {
      const Kalem& panel = bul(bom, ornek.parcalar[i]);
      EXPECT_EQ(panel.sinif, URETIM) << ornek.ad << " " << panel.ad;
      ASSERT_TRUE(panel.net_kg) << ornek.ad << " " << panel.ad;
      EXPECT_NEAR(*panel.net_kg, hacim(paneller[i].sekil) * 7.85e-6, 1e-9) << ornek.ad << " " << panel.ad;
      EXPECT_EQ(panel.cocuklar.size(), 1U) << ornek.ad << " " << panel.ad;
    }
  }
}

TEST_F(StepOku, ASolidThatIsNoSheetPartIsNotCutFromPlate) {
  const struct {
    const char* ad;
    TopoDS_Shape sekil;
    const char* neden;
  } ornekler[] = {
      {"blok", kutu({40, 30, 25}), "kalınlık 25 mm, genişlik 30 mm: çubuk ya da blok, levha değil"},
      {"kapak", kademeli_disk({{20, 0, 2}, {20, 18, 10}}), "hacim 4.9 cm³"},
      {"plaka", kutu({40, 30, 5}), ""},
  };
  for (const auto& ornek : ornekler) {
    const Bom bom = oku::oku(step_yaz({ornek.ad, ornek.sekil}, dir / fmt::format("{}.step", ornek.ad)));
    const Kalem& parca = *bom.kok->cocuklar.at(0);
    EXPECT_EQ(parca.cocuklar.size(), std::string_view(ornek.neden).empty() ? 1U : 0U) << ornek.ad;
    EXPECT_THAT(parca.notlar, testing::HasSubstr(ornek.neden)) << ornek.ad;
  }
}

/// A standard part is no blank however flat its solid: a washer is bought. A bought part's word yields only to a solid
/// that its faces vouch for as a bent sheet part, which is made and named with both: a flat strip may be what the model
/// drew for a belt.
TEST_F(StepOku, AStandardPartIsNoBlankAndANameWordYieldsToABentSheet) {
  const TopoDS_Shape braket = bukulu_sac({.kalinlik = 1.6, .radyus = 1.6, .kollar = {50, 30}, .acilar = {90}});
  const fs::path step = step_yaz({"Makine",
                                  {},
                                  {{"GT2 timing belt", kutu({600, 6, 1.4})},
                                   {"24V Power Supply", kutu({200, 100, 50}, {0, 50, 0})},
                                   {"M5X25 Socket Head Screw", kutu({25, 5, 5}, {0, 200, 0})},
                                   {"Washer M5", kutu({10, 10, 1}, {0, 250, 0})},
                                   {"PSU", braket},
                                   {"Belt cover", kutu({300, 100, 2}, {0, 300, 0})}}},
                                 dir / "makine.step");
  const Bom bom = oku::oku(step);
  for (const char* ad : {"GT2 timing belt", "24V Power Supply", "M5X25 Socket Head Screw", "Washer M5"}) {
    EXPECT_TRUE(bul(bom, ad).cocuklar.empty()) << ad;
    EXPECT_EQ(bul(bom, ad).sinif, SATINALMA) << ad;
  }
  for (const char* ad : {"PSU", "Belt cover"}) EXPECT_EQ(bul(bom, ad).sinif, URETIM) << ad;
  // A screw is steel through and weighs its solid; a belt or a power supply is no block of steel.
  EXPECT_NEAR(bul(bom, "M5X25 Socket Head Screw").net_kg.value(), 25 * 5 * 5 * 7.85e-6, 1e-9);
  EXPECT_FALSE(bul(bom, "GT2 timing belt").net_kg);
  EXPECT_FALSE(bul(bom, "24V Power Supply").net_kg);
  EXPECT_NEAR(bul(bom, "PSU").net_kg.value(), hacim(braket) * 7.85e-6, 1e-4);
  EXPECT_THAT(test::uyari_metinleri(bom),
              testing::Contains("SINIF PSU: PSU: adı satınalma parçası gibi ama katısı 1.6 mm bükümlü sac parçası; "
                                "üretim parçası sayıldı"));
}

/// A plate whose name reads as bought is made where its cut file lies beside the model, as the same part of a parts
/// list is: one answer on both roads, said once. A standard part stays bought whatever lies beside it.
TEST_F(StepOku, ANameWordYieldsToTheCutFileBesideTheModel) {
  const fs::path step = step_yaz({"Pano",
                                  {},
                                  {{"CP107 Control panel back", kutu({150, 100, 2})},
                                   {"Sieve handle", kutu({300, 65, 3}, {0, 200, 0})},
                                   {"M5X25 Socket Head Screw", kutu({25, 5, 5}, {0, 300, 0})}}},
                                 dir / "pano.step");
  write("CP107 Control panel back - 2mm.dxf", "0\nEOF\n");
  write("M5X25 Socket Head Screw.dxf", "0\nEOF\n");
  const Bom bom = oku::oku(step);

  const Kalem& arka = bul(bom, "CP107 Control panel back");
  EXPECT_EQ(arka.sinif, URETIM);
  ASSERT_EQ(arka.cocuklar.size(), 1U);
  EXPECT_THAT(arka.cocuklar.front()->ad, StartsWith("Sac 2 mm"));
  EXPECT_THAT(test::uyari_metinleri(bom),
              Contains("SINIF CP107: CP107: Satınalma deseni (malzeme/ad) ama klasörde kesim dosyası (DXF) var; "
                       "üretim sayıldı"));
  for (const char* ad : {"Sieve handle", "M5X25 Socket Head Screw"}) {
    EXPECT_EQ(bul(bom, ad).sinif, SATINALMA) << ad;
    EXPECT_TRUE(bul(bom, ad).cocuklar.empty()) << ad;
  }
}

/// A fastener named by its designation alone, the standard's number and its size as the modeller writes it, is bought
/// with no side file beside: a washer is no 1.6 mm blank, a nut no block.
/// A part bought by its name weighs its solid at a material that the side file names, its own or the model's; where
/// nothing names it, its weight is not known, and is no 0 kg.
TEST_F(StepOku, ABoughtPartWeighsItsSolidWhereItsMaterialIsKnown) {
  const TopoDS_Shape govde = kutu({60, 40, 30});
  const fs::path step = step_yaz({"Spur gear M6 18 teeth", govde}, dir / "disli.step");
  const struct {
    const char* yan;
    std::optional<double> yogunluk;
  } ornekler[] = {
      {"", std::nullopt},
      {R"({"kok": "D", "kalite": "S235JR", "parcalar": {}})", 7.85},
      {R"({"kok": "D", "parcalar": {"Spur gear M6 18 teeth": {"kalite": "CuZn37"}}})", 8.5},
  };
  for (const auto& [yan, yogunluk] : ornekler) {
    if (*yan) write("disli.morvel.json", yan);
    const Bom bom = oku::oku(step);
    const Kalem& disli = *bom.kok->cocuklar.at(0);
    EXPECT_EQ(disli.sinif, SATINALMA) << yan;
    ASSERT_EQ(disli.net_kg.has_value(), yogunluk.has_value()) << yan;
    if (yogunluk) {
      EXPECT_NEAR(*disli.net_kg, hacim(govde) * *yogunluk * 1e-6, 1e-9) << yan;
    }
  }
}

TEST_F(StepOku, AFastenerNamedByItsDesignationIsBought) {
  const char* adlar[] = {"ISO 7089 8", "ISO 7093-1 10", "DIN 127 B10", "ISO 4032 M8", "ISO 4017 M8×30"};
  std::vector<Urun> parcalar;
  for (std::size_t i = 0; i < std::size(adlar); ++i)
    parcalar.push_back({adlar[i], kutu({16, 16, 1.6}, {0, 30.0 * static_cast<double>(i), 0})});
  parcalar.push_back({"Plaka", kutu({100, 60, 1.6}, {0, 200, 0})});
  const Bom bom = oku::oku(step_yaz({"Takim", {}, parcalar}, dir / "takim.step"));
  for (const char* ad : adlar) {
    EXPECT_EQ(bul(bom, ad).sinif, SATINALMA) << ad;
    EXPECT_TRUE(bul(bom, ad).cocuklar.empty()) << ad;
    EXPECT_NEAR(bul(bom, ad).net_kg.value(), 16 * 16 * 1.6 * 7.85e-6, 1e-9) << ad;
  }
  EXPECT_EQ(bul(bom, "Plaka").sinif, URETIM);
}

/// The hole of a plate as an edge of a curve that no reader follows.
fs::path okunmayan_kenarli(const fs::path& step) {
  os::write_file(step, text::replace(os::read_file(step), "CIRCLE(", "UNREAD_CURVE("));
  return step;
}

TEST_F(StepOku, APlateSunkOnBothFacesIsVouchedByItsFaces) {
  // Ø10 through 4 mm, countersunk to Ø13 on both faces: its cones lie between circles about their axis.
  TopoDS_Shape plaka = delikli_plaka({100, 60, 4}, {{50, 30}}, 10);
  for (const auto& [z, yon] : {std::pair{2.5, gp::DZ()}, {1.5, -gp::DZ()}})
    plaka = BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCone(gp_Ax2({50, 30, z}, yon), 5, 6.5, 1.5).Shape()).Shape();
  const Bom bom = oku::oku(step_yaz({"Havsali", plaka}, dir / "havsali.step"));
  const Kalem& parca = *bom.kok->cocuklar.at(0);
  EXPECT_NEAR(parca.net_kg.value() / (hacim(plaka) * 7.85e-6), 1, 0.005);
  EXPECT_THAT(parca.notlar, Not(testing::HasSubstr("çekirdeğiyle okundu")));
  EXPECT_FALSE(parca.acinim_yaklasik);
}

/// An elliptic prism along `yon` through `sekil`, its ellipse about `merkez` with its long axis along `uzun`; written
/// as a spline when `spline` is set, as other programs write such a wall.
TopoDS_Shape elips_delik(const TopoDS_Shape& sekil, gp_Pnt merkez, gp_Dir yon, gp_Dir uzun, bool spline) {
  const gp_Elips elips(gp_Ax2(merkez.Translated(gp_Vec(yon) * -10), yon, uzun), 8, 4);
  const TopoDS_Face yuz = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(elips)).Wire());
  TopoDS_Shape prizma = BRepPrimAPI_MakePrism(yuz, gp_Vec(yon) * 20).Shape();
  if (spline) prizma = BRepBuilderAPI_NurbsConvert(prizma, /*Copy=*/true).Shape();
  return BRepAlgoAPI_Cut(sekil, prizma).Shape();
}

TEST_F(StepOku, ABentPartWhoseHolesArePrismsOfAnyCurveIsVouchedByItsFaces) {
  // A 1.6 mm U bracket with an elliptic hole through each of two legs: the wall of one is a curve swept straight, the
  // other's the same wall written as a spline. A wall square through the sheet holds no steel that the outline does
  // not account for, so the faces give the volume, and the flat agrees with it.
  TopoDS_Shape braket = bukulu_sac({.kalinlik = 1.6, .radyus = 1.6, .kollar = {30, 80, 30}, .acilar = {90, 90}});
  braket = elips_delik(braket, {15, 0.8, 50}, gp::DY(), gp::DZ(), false);
  braket = elips_delik(braket, {32.4, 43, 50}, gp::DX(), gp::DZ(), true);
  const fs::path step = step_yaz({"Braket", braket}, dir / "braket.step");
  const sheetgeom::KatiOkumasi yuzler = sheetgeom::katilari_oku(step, test::ATOLYE_K);
  ASSERT_EQ(yuzler.katilar.size(), 1U);
  EXPECT_NEAR(yuzler.katilar.begin()->second.value().hacim_mm3.value() / hacim(braket), 1, 1e-3);
  const Bom bom = oku::oku(step);
  const Kalem& parca = *bom.kok->cocuklar.at(0);
  EXPECT_FALSE(parca.acinim_yaklasik) << parca.notlar;
  EXPECT_THAT(parca.notlar, Not(testing::HasSubstr("çekirdeğiyle okundu")));
  EXPECT_THAT(parca.notlar, testing::HasSubstr("2 büküm"));
}

TEST_F(StepOku, WhatTheFacesCannotSettleTheKernelReads) {
  // A bar is no sheet part, and only the kernel tells which bar to buy.
  const Bom lama = oku::oku(step_yaz({"Lug", kutu({200, 40, 25})}, dir / "lug.step"));
  const Kalem& lug = *lama.kok->cocuklar.at(0);
  ASSERT_EQ(lug.cocuklar.size(), 1U);
  EXPECT_EQ(std::tie(lug.cocuklar[0]->ad, lug.cocuklar[0]->miktar), std::tuple("Lama 40x25 mm", 0.2));
  EXPECT_THAT(lug.notlar, testing::HasSubstr("geometri çekirdeğiyle okundu"));

  // A hole sunk askew meets the faces in curves that are no circles about the cone's axis, so the faces cannot work
  // out its volume: the kernel's volume weighs the plate.
  const TopoDS_Shape plaka = delikli_plaka({100, 60, 4}, {{50, 30}}, 10);
  const TopoDS_Shape havsali =
      BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCone(gp_Ax2({50, 30, 0.5}, gp_Dir(0.3, 0, 1)), 4.5, 8.5, 4).Shape())
          .Shape();
  const Bom bom = oku::oku(step_yaz({"Havsali", havsali}, dir / "havsali.step"));
  const Kalem& parca = *bom.kok->cocuklar.at(0);
  EXPECT_NEAR(parca.net_kg.value() / (hacim(havsali) * 7.85e-6), 1, 0.005);
  EXPECT_THAT(parca.notlar, testing::HasSubstr("hacim bulunamadı"));

  // A bent part that no plate or bar test of the kernel settles keeps its unfolding, with the kernel's area.
  const TopoDS_Shape braket = delik_ac(bukulu_sac({.kollar = {50, 30}, .acilar = {90}}), {25, 0, 50}, {0, 1, 0}, 6);
  const TopoDS_Shape havsali_braket =
      BRepAlgoAPI_Cut(braket, BRepPrimAPI_MakeCone(gp_Ax2({25, -3, 50}, gp_Dir(0.3, 1, 0)), 3, 9, 6).Shape()).Shape();
  const Bom bukulu = oku::oku(step_yaz({"Braket", havsali_braket}, dir / "braket.step"));
  const Kalem& b = *bukulu.kok->cocuklar.at(0);
  EXPECT_THAT(b.notlar, testing::AllOf(testing::HasSubstr("1 büküm"), testing::HasSubstr("açınım yaklaşık")));
  EXPECT_TRUE(b.acinim_yaklasik) << "so that the cutting check stops it";
  ASSERT_EQ(b.cocuklar.size(), 1U);
  EXPECT_NEAR(b.cocuklar[0]->miktar * 1e6 * 2 / hacim(havsali_braket), 1, 1e-3);
}

TEST_F(StepOku, AWeldedFrameOfOneSolidIsBoughtAsItsMembers) {
  // Two 40 × 40 × 3 box tubes 500 long under one 400 long, fused as a lone STEP file brings a frame.
  const auto boru = [](Vec3 boyut, Vec3 kose, Vec3 ic_boyut, Vec3 ic_kose) {
    return BRepAlgoAPI_Cut(kutu(boyut, kose), kutu(ic_boyut, ic_kose)).Shape();
  };
  TopoDS_Shape cerceve = boru({40, 500, 40}, {0, 0, 0}, {34, 510, 34}, {3, -5, 3});
  cerceve = BRepAlgoAPI_Fuse(cerceve, boru({40, 500, 40}, {360, 0, 0}, {34, 510, 34}, {363, -5, 3})).Shape();
  cerceve = BRepAlgoAPI_Fuse(cerceve, boru({400, 40, 40}, {0, 500, 0}, {410, 34, 34}, {-5, 503, 3})).Shape();
  const TopExp_Explorer kati(cerceve, TopAbs_SOLID);
  const Bom bom = oku::oku(step_yaz({"Cerceve", kati.Current()}, dir / "cerceve.step"));
  const Kalem& parca = *bom.kok->cocuklar.at(0);
  std::map<std::string, double> metre;
  for (const Kalem* kalem : bom.kalemler()) {
    if (kalem->birim == "M") metre[kalem->ad] += kalem->miktar * (kalem->ebeveyn ? kalem->ebeveyn->miktar : 1);
  }
  EXPECT_EQ(metre, (std::map<std::string, double>{{"Kutu profil 40x40x3 mm", 1.4}}));
  EXPECT_EQ(parca.cocuklar.size(), 2U) << "a row for the legs and one for the rail";
}

TEST_F(StepOku, APlateThatTheKernelWeighsIsCutAsItsFacesDrawIt) {
  // Ø10 through 4 mm countersunk to Ø13 on both faces, and Ø10 sunk askew, whose cone leaves the faces' volume
  // unknown.
  TopoDS_Shape plaka = delikli_plaka({100, 60, 4}, {{30, 30}, {75, 30}}, 10);
  for (const auto& [z, yon] : {std::pair{2.5, gp::DZ()}, {1.5, -gp::DZ()}})
    plaka = BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCone(gp_Ax2({30, 30, z}, yon), 5, 6.5, 1.5).Shape()).Shape();
  plaka = BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCone(gp_Ax2({75, 30, 1}, gp_Dir(0.3, 0, 1)), 5, 8, 3).Shape()).Shape();
  const Bom bom = oku::oku(step_yaz({"Plaka", plaka}, dir / "plaka.step"));
  const Kalem& parca = *bom.kok->cocuklar.at(0);
  EXPECT_THAT(parca.notlar, testing::HasSubstr("geometri çekirdeğiyle okundu"));
  EXPECT_NEAR(parca.net_kg.value() / (hacim(plaka) * 7.85e-6), 1, 0.005);
  // The laser cuts the countersunk hole at its bore, as it would a plate whose faces vouch for it.
  std::vector<double> genislikler;
  for (const dxffile::Entity& varlik : dxffile::read(parca.dxf_yolu).entities) {
    const std::optional<Box2> kutu = dxffile::bounding_box(dxffile::Document{}, std::span(&varlik, 1));
    if (kutu && kutu->width() < 50) genislikler.push_back(std::round(kutu->width()));
  }
  EXPECT_THAT(genislikler, testing::Contains(10.0));
  EXPECT_THAT(genislikler, Not(testing::Contains(13.0)));
}

/// A part that neither its faces nor the kernel read is lost, and the run fails; the file is called damaged only where
/// its records are.
TEST_F(StepOku, APartThatNeitherRoadReadsIsLostAndOnlyDamagedRecordsCallTheFileDamaged) {
  const struct {
    const char* ad;
    std::function<std::string(std::string)> boz;
    bool cekirdege_soruldu;
    bool hasarli;
  } ornekler[] = {
      // Bounds that lost what they point to, as bytes zeroed in the middle of a file leave them: the kernel, which
      // may read a damaged part as another, is not asked.
      {"hasarli", [](std::string metin) { return text::replace(metin, "BOUND('',#", "BOUND('',0"); }, false, true},
      // Directions that are not there, which the faces meet through the lines that their edges lie on.
      {"cekirdeksiz", [](std::string metin) { return Regex(R"(VECTOR\('',#[0-9]+)").replace(metin, "VECTOR('',#0"); },
       false, true},
      // A shell of a form that neither reads, in records that all hold together.
      {"okunmayan", [](std::string metin) { return text::replace(metin, "CLOSED_SHELL(", "UNREAD_SHELL("); }, true,
       false},
  };
  for (const auto& ornek : ornekler) {
    const fs::path step = okunmayan_kenarli(
        step_yaz({"Plaka", delikli_plaka({100, 60, 4}, {{50, 30}}, 10)}, dir / fmt::format("{}.step", ornek.ad)));
    os::write_file(step, ornek.boz(os::read_file(step)));
    const Bom bom = oku::oku(step);
    const std::string bas = fmt::format("STEP dosyası {} ({}.step): Plaka parçası okunamadı (",
                                        ornek.hasarli ? "bozuk" : "okunamadı", ornek.ad);
    EXPECT_THAT(bom.uyarilar,
                Contains(testing::AllOf(
                    testing::Field(&Uyari::tur, "BOZUK"),
                    testing::Field(
                        &Uyari::aciklama,
                        testing::AllOf(
                            StartsWith(bas),
                            testing::Conditional(ornek.cekirdege_soruldu, testing::HasSubstr("çekirdeği de okuyamadı"),
                                                 Not(testing::HasSubstr("çekirdeği"))),
                            testing::Conditional(ornek.hasarli, Not(testing::HasSubstr("bozuk kayıt yok")),
                                                 testing::HasSubstr("dosyada bozuk kayıt yok")))))))
        << ornek.ad;
    if (!ornek.hasarli) {
      EXPECT_THAT(test::uyari_metinleri(bom), Not(Contains(testing::HasSubstr("dosyası bozuk"))));
    }
    // As a list part's own model, the file is called damaged or unreadable alike.
    const sheetgeom::ModelKatilari model = model_tanigi(step, /*yuzler_yetmez=*/true, depo::ayarlar_yukle()).value();
    ASSERT_TRUE(model.hasar) << ornek.ad;
    EXPECT_EQ(model.saglam, !ornek.hasarli) << ornek.ad;
    if (!ornek.hasarli) {
      EXPECT_THAT(*model.hasar, StartsWith("Plaka parçası okunamadı ("));
    }
    EXPECT_THAT(bom.kok->cocuklar.at(0)->cocuklar, testing::IsEmpty()) << ornek.ad;
  }
}

/// The file with its lengths in inches or metres, with the records spaced as the kernel writes them or packed.
std::string birimli(std::string metin, std::string_view birim, bool bitisik) {
  const Regex mm(
      R"(\(\s*LENGTH_UNIT\s*\(\s*\)\s*NAMED_UNIT\s*\(\s*\*\s*\)\s*SI_UNIT\s*\(\s*\.MILLI\.\s*,\s*\.METRE\.\s*\)\s*\))");
  if (birim == "INCH") {
    metin = mm.replace(metin, "( CONVERSION_BASED_UNIT ( 'INCH', #9001 ) LENGTH_UNIT ( ) NAMED_UNIT ( #9003 ) )");
    const std::size_t son = metin.rfind("ENDSEC;");
    metin.insert(son,
                 "#9001 = LENGTH_MEASURE_WITH_UNIT ( LENGTH_MEASURE ( 25.4 ), #9002 );\n"
                 "#9002 = ( LENGTH_UNIT ( ) NAMED_UNIT ( * ) SI_UNIT ( .MILLI., .METRE. ) );\n"
                 "#9003 = DIMENSIONAL_EXPONENTS ( 1., 0., 0., 0., 0., 0., 0. );\n");
  } else {
    metin = mm.replace(metin, "( LENGTH_UNIT ( ) NAMED_UNIT ( * ) SI_UNIT ( $, .METRE. ) )");
  }
  return bitisik ? Regex(R"((?m)^(#[0-9]+)\s*=\s*)").replace(metin, "\\1=")
                 : Regex(R"((?m)^(#[0-9]+)\s*=\s*)").replace(metin, "\\1 = ");
}

TEST_F(StepOku, APlateInInchesOrMetresWeighsWhatTheKernelWeighsWhateverItsRecordSpacing) {
  // 101.6 × 50.8 × 2.54 mm, written in the file's unit.
  const double kg = 101.6 * 50.8 * 2.54 * 7.85e-6;
  for (const auto& [birim, olcu] : {std::pair{"INCH", Vec3{4, 2, 0.1}}, {"METRE", Vec3{0.1016, 0.0508, 0.00254}}}) {
    const std::string mm = os::read_file(step_yaz({"Plaka", kutu(olcu)}, dir / "mm.step"));
    for (const bool bitisik : {false, true}) {
      const std::string ad = fmt::format("{}-{}.step", birim, bitisik ? "bitisik" : "aralikli");
      const Bom bom = oku::oku(write(ad, birimli(mm, birim, bitisik)));
      const Kalem& plaka = bul(bom, "Plaka");
      ASSERT_TRUE(plaka.net_kg && plaka.ebat_mm) << ad;
      EXPECT_NEAR(*plaka.net_kg, kg, 1e-3 * kg) << ad;
      EXPECT_NEAR(plaka.ebat_mm->second, 101.6, 0.1) << ad;
    }
  }
  // Each representation is in its own context's unit: a presentation whose context is in millimetres leaves the plate
  // in inches.
  const std::string inc = birimli(os::read_file(step_yaz({"Plaka", kutu({4, 2, 0.1})}, dir / "mm.step")), "INCH", true);
  const std::size_t son = inc.rfind("ENDSEC;");
  const Bom bom = oku::oku(
      write("iki-birim.step", inc.substr(0, son) +
                                  "#9010=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
                                  "#9011=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#9010))"
                                  "REPRESENTATION_CONTEXT('',''));\n"
                                  "#9012=MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION('',(),#9011);\n" +
                                  inc.substr(son)));
  const Kalem& plaka = bul(bom, "Plaka");
  ASSERT_TRUE(plaka.net_kg);
  EXPECT_NEAR(*plaka.net_kg, kg, 1e-3 * kg);
}

/// The data of a file `kez` times over, each copy numbered after the one before: products side by side with no relation
/// between them, as an exporter writes copies of a part.
std::string yan_yana(const std::string& metin, int kez) {
  const std::size_t bas = metin.find("DATA;") + 5;
  const std::size_t son = metin.rfind("ENDSEC;");
  const std::string veri = metin.substr(bas, son - bas);
  std::string sonuc = metin.substr(0, son);
  for (int k = 1; k < kez; ++k) {
    sonuc += Regex("#([0-9]+)").replace(veri, [&](const Match& m) {
      return fmt::format("#{}", num::parse_int64(m[1]).value() + k * 1'000'000);
    });
  }
  return sonuc + metin.substr(son);
}

TEST_F(StepOku, SeveralProductsAtTheTopAreSeveralParts) {
  const std::string plaka = text::replace(os::read_file(step_yaz({"Plaka", kutu({200, 100, 5})}, dir / "tek.step")),
                                          "SHAPE_REPRESENTATION('',", "SHAPE_REPRESENTATION('Plaka',");
  const Bom bom = oku::oku(write("uc.step", yan_yana(plaka, 3)));
  const Kalem& parca = bul(bom, "Plaka");
  EXPECT_EQ(parca.etkin_miktar, 3);
  ASSERT_TRUE(parca.net_kg);
  EXPECT_NEAR(*parca.net_kg * parca.etkin_miktar, 3 * 200 * 100 * 5 * 7.85e-6, 1e-6);
}

TEST_F(StepOku, AFileEditedWithItsTimePutBackIsReadAfresh) {
  // In inches, so that the bridge reads it into its cache.
  const std::string ince =
      birimli(os::read_file(step_yaz({"Plaka", kutu({4, 2, 0.1})}, dir / "a.step")), "INCH", false);
  const std::string kalin =
      birimli(os::read_file(step_yaz({"Plaka", kutu({4, 2, 0.2})}, dir / "b.step")), "INCH", false);
  ASSERT_EQ(ince.size(), kalin.size());
  const fs::path step = write("plaka.step", ince);
  const auto zaman = fs::last_write_time(step);
  const Bom ilk = oku::oku(step);
  os::write_file(step, kalin);
  fs::last_write_time(step, zaman);
  const Bom ikinci = oku::oku(step);
  ASSERT_TRUE(bul(ilk, "Plaka").net_kg && bul(ikinci, "Plaka").net_kg);
  EXPECT_NEAR(*bul(ikinci, "Plaka").net_kg, 2 * *bul(ilk, "Plaka").net_kg, 1e-6);
}

/// The bridge unfolds a file at the job's K factor, so what it prepared at one K factor is not taken at another: the
/// sizes and flat patterns of its side file are taken as they stand where the faces cannot settle a solid.
TEST_F(StepOku, TheBridgesPreparationIsKeptByTheKFactorItUnfoldedAt) {
  // In inches, so that the file goes through the bridge.
  const fs::path step = write(
      "braket.step",
      birimli(os::read_file(step_yaz(
                  {"Braket", bukulu_sac({.kalinlik = 0.1, .radyus = 0.1, .kollar = {2, 1.2}, .acilar = {90}, .en = 4})},
                  dir / "mm.step")),
              "INCH", false));
  const auto acinim = [&](const char* k) {
    const ScopedEnv ortam("PELMORA_BUKUM_K", k);
    const Bom bom = oku::oku(step);
    const Kalem& braket = bul(bom, "Braket");
    EXPECT_TRUE(braket.ebat_mm) << "K " << k;
    return braket.ebat_mm.value_or(std::pair(0.0, 0.0));
  };
  const auto yarim = acinim("0.5");
  const auto beste_bir = acinim("0.2");
  // A bend of 90° in 2.54 mm steel: its neutral line at K 0.5 is 0.3 × 2.54 × π/2 longer than at K 0.2.
  EXPECT_NEAR(yarim.first - beste_bir.first, 0.3 * 2.54 * std::numbers::pi / 2, 0.05);
  EXPECT_EQ(yarim.second, beste_bir.second);
  EXPECT_EQ(acinim("0.5"), yarim);
  // Each K factor has a preparation of its own, and the same K factor takes it again.
  const auto hazirliklar = os::list_dir(depo::veri_dizini() / "onbellek" / "step");
  const auto hazirlik_mi = [](const fs::path& klasor) {
    return os::is_dir(klasor) && std::ranges::any_of(os::list_dir(klasor), [](const fs::path& dosya) {
             return os::lower_extension(dosya) == ".step";
           });
  };
  EXPECT_EQ(std::ranges::count_if(hazirliklar, hazirlik_mi), 2);
}

TEST_F(StepOku, APartWhoseShapeHoldsNoSolidIsLost) {
  // Its shape is a placement alone, as an exporter writes a part whose body it left out.
  std::string metin = os::read_file(step_yaz({"Plaka", kutu({200, 100, 4})}, dir / "kati.step"));
  metin = Regex(R"(#[0-9]+ = MANIFOLD_SOLID_BREP\([^;]*;)").replace(metin, "");
  metin = Regex(R"(ADVANCED_BREP_SHAPE_REPRESENTATION\(('[^']*'),\((#[0-9]+),#[0-9]+\))")
              .replace(metin, "SHAPE_REPRESENTATION(\\1,(\\2)");
  const Bom bom = oku::oku(write("katisiz.step", metin));
  EXPECT_THAT(bom.uyarilar,
              Contains(testing::AllOf(testing::Field(&Uyari::tur, "BOZUK"),
                                      testing::Field(&Uyari::aciklama, testing::HasSubstr("şeklinde katı yok")))));
  EXPECT_THAT(bom.kok->cocuklar.at(0)->cocuklar, testing::IsEmpty());
}

TEST_F(StepOku, DamageThatTheImportRefusesFailsThePlainReadingToo) {
  // Records that no solid's faces rest on: the kernel's import refuses each of these files, and so must the analysis.
  const std::string plaka = os::read_file(step_yaz({"Plaka", kutu({200, 100, 4})}, dir / "plaka.step"));
  const std::pair<std::string_view, std::string> bozulmalar[] = {
      {"baglamsiz", Regex(R"(PRODUCT_CONTEXT\('',#[0-9]+)").replace(plaka, "PRODUCT_CONTEXT('',#987654", 1)},
      {"sayisiz", Regex(R"(LENGTH_MEASURE\(([-0-9.E+]+)\))").replace(plaka, "LENGTH_MEASURE(NaN)", 1)},
  };
  for (const auto& [ad, metin] : bozulmalar) {
    ASSERT_NE(metin, plaka) << ad;
    const Bom bom = oku::oku(write(fmt::format("{}.step", ad), metin));
    EXPECT_THAT(bom.uyarilar, Contains(testing::Field(&Uyari::tur, "BOZUK"))) << ad;
  }
}

TEST_F(StepOku, AnEmptyCutForeignOrRecordlessFileIsAnError) {
  const std::string butun = os::read_file(step_yaz({"Plaka", kutu({200, 100, 4})}, dir / "plaka.step"));
  const std::string basliksiz_veri = butun.substr(0, butun.find("DATA;") + 5) + butun.substr(butun.rfind("ENDSEC;"));
  for (const auto& [ad, metin] : {std::pair{"bos.step", std::string()},
                                  {"yazi.step", std::string("merhaba")},
                                  {"yarim.step", butun.substr(0, butun.size() / 2)},
                                  {"motor.step", basliksiz_veri}}) {
    EXPECT_ERROR(oku::oku(write(ad, metin)), InvalidValue, StartsWith("STEP dosyası okunamadı")) << ad;
  }
  // The end inside a comment is no end; records that all fail to parse are damage, not an empty file.
  const std::string sonsuz = butun.substr(0, butun.rfind("END-ISO")) + "/* END-ISO-10303-21; */";
  EXPECT_ERROR(oku::oku(write("yorumlu.step", sonsuz)), InvalidValue, HasSubstr("dosyanın sonu yok"));
  const std::string bozuk = Regex(R"(\n#)").replace(butun, "\n\\N\\#");
  EXPECT_ERROR(oku::oku(write("bozuk.step", bozuk)), InvalidValue, HasSubstr("hiçbiri okunamadı"));
}

}  // namespace
}  // namespace morvel::oku
