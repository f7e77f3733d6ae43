// The command "kovex kopru", run as a user would.
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "apps/kovex/modeller.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "cad/kovexbox/kovexbox.h"
#include "formats/dxffile/dxffile.h"
#include "formats/xlsx/reader.h"
#include "intake/step/urun_sekli.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"

namespace morvel::kovexcore {
namespace {

using KopruKomutu = test::FreshData;

os::RunResult kovex(std::vector<std::string> argumanlar) {
  return os::run({os::sibling_program("kovex"), std::move(argumanlar)}, {.time_limit_s = 120});
}

/// The report of `morvel analiz` of the STEP file `step` that `kovex kopru` prepares of a model in `yer`; no sheets,
/// and the failure told, where either command fails.
std::vector<xlsx::Sheet> hazirla_ve_analiz_et(const fs::path& model, const std::string& step, const fs::path& yer) {
  const os::RunResult kopru = kovex({"kopru", os::to_text(model), "-o", os::to_text(yer / "hazir")});
  if (kopru.exit_code != 0) {
    ADD_FAILURE() << kopru.err;
    return {};
  }
  const os::RunResult analiz = os::run(
      {os::sibling_program("morvel"), {"analiz", os::to_text(yer / "hazir" / step), "-o", os::to_text(yer / "rapor")}},
      {.time_limit_s = 300});
  if (analiz.exit_code != 0) {
    ADD_FAILURE() << analiz.err;
    return {};
  }
  return xlsx::read(yer / "rapor" / "rapor.xlsx");
}

/// A bent sheet, a welded frame with a gusset, and a flange held by four bolts, apart from each other.
constexpr std::string_view MODEL = R"({"ad": "Tezgah", "no": "TZ_100", "ozellikler": [
  {"id": "es", "tur": "eskiz", "sekiller": [{"t": "cizgi", "a": [0, 0], "b": [100, 0]},
                                             {"t": "cizgi", "a": [100, 0], "b": [100, 50]}]},
  {"id": "s", "tur": "sac", "eskiz": "es", "kalinlik": 2, "mesafe": 300, "k": 0.5},
  {"id": "yol", "tur": "eskiz", "duzlem": {"o": [0, 0, 1000]},
   "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [1000, 500]}]},
  {"id": "i", "tur": "iskelet", "eskiz": "yol", "profil": {"sekiller": [
    {"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]}, {"t": "dikdortgen", "a": [-18, -18], "b": [18, 18]}]}},
  {"id": "k", "tur": "kaynak", "iskelet": "i", "nokta": [1000, 500]},
  {"id": "e1", "tur": "eskiz", "duzlem": {"o": [0, 2000, 0]}, "sekiller": [
    {"t": "daire", "c": [0, 0], "r": 60}, {"t": "daire", "c": [0, 0], "r": 22}]},
  {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 16},
  {"id": "e2", "tur": "eskiz", "yuzey": true, "duzlem": {"o": [40, 2000, 16], "n": [0, 0, 1], "x": [1, 0, 0]},
   "sekiller": [{"t": "daire", "c": [5, 0], "r": 5.5}, {"t": "daire", "c": [-40, 45], "r": 5.5},
                {"t": "daire", "c": [-85, 0], "r": 5.5}, {"t": "daire", "c": [-40, -45], "r": 5.5}]},
  {"id": "d1", "tur": "delik", "eskiz": "e2", "tip": "kademe", "std": "M10"},
  {"id": "c1", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 0},
  {"id": "c2", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 1},
  {"id": "c3", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 2},
  {"id": "c4", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 3}]})";

TEST_F(KopruKomutu, PreparesAModelAndPrintsThePathOfItsStep) {
  const fs::path model = write("tezgah.kovex", MODEL);
  const os::RunResult sonuc = kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "hazir")});
  ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err;
  const fs::path step = dir / "hazir" / "TZ-100.step";
  EXPECT_EQ(text::trim(sonuc.out), os::to_text(step));
  const Json yan = json::parse(os::read_file(dir / "hazir" / "TZ-100.morvel.json"));
  EXPECT_EQ(yan["ad"], "Tezgah");
  EXPECT_EQ(yan["parcalar"]["TZ-100-K01"]["aciklama"], "Kaynaklı iskelet");
  const auto sac = std::ranges::find_if(yan["parcalar"], [](const Json& p) { return json::has(p, "sac"); });
  ASSERT_NE(sac, yan["parcalar"].end());
  EXPECT_EQ((*sac)["aciklama"], "Bükümlü sac 2 mm");
  // Unfolded by the shop's K factor (0.27311 by default), which the analysis unfolds its STEP by, not the model's 0.5
  // (146.7): the side file names it.
  EXPECT_EQ(std::pair((*sac)["sac"]["en"], (*sac)["sac"]["k"]), std::pair(Json(146.0), Json(test::ATOLYE_K)));
  EXPECT_TRUE(os::is_file(os::to_path(json::to_text((*sac)["sac"]["dxf"]))));
  EXPECT_EQ(step_oku(step)->parcalar.size(), kati_sayisi(step_oku(step)->sekil));
}

TEST_F(KopruKomutu, AModelWithAFailedFeatureFailsAndWritesNothing) {
  const fs::path model = write("m.kovex", R"({"no": "M", "ozellikler": [
    {"id": "e", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [100, 50]}]},
    {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 10}, {"id": "r", "tur": "radyus"}]})");
  const os::RunResult sonuc = kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "h")});
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.err, testing::HasSubstr("kovex: r: "));
  EXPECT_FALSE(os::exists(dir / "h" / "M.step"));
  EXPECT_FALSE(os::exists(dir / "h" / "M.morvel.json"));

  const os::RunResult kur = kovex({"kur", os::to_text(model), "-o", os::to_text(dir / "k" / "M.step")});
  EXPECT_EQ(kur.exit_code, 1);
  EXPECT_THAT(kur.err, testing::HasSubstr("dosyalar yazılmadı"));
  EXPECT_FALSE(os::exists(dir / "k" / "M.step"));
}

/// An assembly whose one part is placed stretched builds no solid: the bridge, as `kovex kur`, says why.
TEST_F(KopruKomutu, AModelThatBuildsNoSolidIsRefusedForWhatFailed) {
  write("KUP.kovex", fmt::format(R"({{"ad": "Küp", "ozellikler": [{}]}})", test::blok(10, 10, 10)));
  const fs::path model = write("m.kovex", R"({"no": "M", "ozellikler": [
    {"id": "a", "tur": "parca", "no": "KUP", "m": [2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0]}]})");
  const std::string neden = "Parçanın yerleşimi bir dönme ve eşit ölçek değil";
  const os::RunResult kur = kovex({"kur", os::to_text(model)});
  ASSERT_EQ(kur.exit_code, 1);
  ASSERT_THAT(kur.out, testing::HasSubstr(neden));
  const os::RunResult kopru = kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "h")});
  EXPECT_EQ(kopru.exit_code, 1);
  EXPECT_THAT(kopru.err, testing::HasSubstr("kovex: a: " + neden));
}

TEST_F(KopruKomutu, PreparesAnOutsideStepButNeverOverIt) {
  const fs::path model = write("tezgah.kovex", MODEL);
  ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(dir / "TZ-7.step")}).exit_code, 0);
  const fs::path kaynak = dir / "TZ-7.step";
  ASSERT_TRUE(os::is_file(kaynak));
  const std::string once = os::read_file(kaynak);
  const os::RunResult ayni = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir.path())});
  EXPECT_EQ(ayni.exit_code, 1);
  EXPECT_THAT(ayni.err, testing::HasSubstr("kaynağın üstüne"));
  EXPECT_EQ(os::read_file(kaynak), once);

  const os::RunResult sonuc = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir / "h"), "--kalite", " 6061 "});
  ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_EQ(text::trim(sonuc.out), os::to_text(dir / "h" / "TZ-7.step"));
  const Json yan = json::parse(os::read_file(dir / "h" / "TZ-7.morvel.json"));
  EXPECT_EQ(yan["kok_no"], "TZ-7");
  EXPECT_EQ(yan["kalite"], "6061");
}

/// A file declares how far its edges may stand off their surfaces. The bridge's STEP keeps what the source declared,
/// so that the analysis of it holds the part to what its maker drew it to, as the analysis of the source does.
TEST_F(KopruKomutu, ThePreparedStepKeepsTheToleranceOfItsSource) {
  ASSERT_EQ(
      kovex({"kur", os::to_text(test::examples_dir() / "plaka.kovex"), "-o", os::to_text(dir / "p.step")}).exit_code,
      0);
  // The plate's bottom lifted 0.02 mm off its edges, within the 0.0327 mm that the file now declares.
  std::string metin = os::read_file(dir / "p.step");
  metin = Regex(R"(LENGTH_MEASURE\(1\.E-07\))").replace(metin, "LENGTH_MEASURE(0.0327)", 1);
  const Match taban = Regex(R"(PLANE\('',#([0-9]+)\);)").search(metin);
  ASSERT_TRUE(taban);
  const Match eksen = Regex(fmt::format(R"(#{} = AXIS2_PLACEMENT_3D\('',#([0-9]+),)", taban[1])).search(metin);
  ASSERT_TRUE(eksen);
  const std::string nokta = fmt::format("#{} = CARTESIAN_POINT('',(0.,0.,0.));", eksen[1]);
  ASSERT_TRUE(text::contains(metin, nokta)) << "the plate's bottom stands at the origin";
  const fs::path kaynak = dir / "kaynak" / "levha.step";
  os::make_dirs(kaynak.parent_path());
  os::write_file(kaynak, text::replace(metin, nokta, fmt::format("#{} = CARTESIAN_POINT('',(0.,0.,0.02));", eksen[1])));

  const auto analiz = [&](const fs::path& step, const char* cikti) {
    return os::run({os::sibling_program("morvel"), {"analiz", os::to_text(step), "-o", os::to_text(dir / cikti)}},
                   {.time_limit_s = 300});
  };
  const os::RunResult kendisi = analiz(kaynak, "r1");
  ASSERT_EQ(kendisi.exit_code, 0) << kendisi.err;
  const os::RunResult kopru = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir / "h")});
  ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
  const Match yazilan = Regex(R"(UNCERTAINTY_MEASURE_WITH_UNIT\(LENGTH_MEASURE\(([^)]+)\))")
                            .search(os::read_file(dir / "h" / "levha.step"));
  ASSERT_TRUE(yazilan);
  EXPECT_NEAR(std::stod(yazilan[1]), 0.0327, 1e-12);
  const os::RunResult hazir = analiz(dir / "h" / "levha.step", "r2");
  EXPECT_EQ(hazir.exit_code, 0) << hazir.out << hazir.err;
  EXPECT_THAT(hazir.err, testing::Not(testing::HasSubstr("uzakta")));

  // A model that imports the file writes it with the same uncertainty, as its own STEP and through the bridge.
  os::make_dirs(dir / "m" / "ice");
  os::write_file(dir / "m" / "ice" / "levha.step", os::read_file(kaynak));
  const fs::path model = write("m/levha.kovex", R"({"ad": "Levha", "no": "LV-1", "ozellikler": [
    {"id": "s", "tur": "step", "kaynak": "levha.step"}]})");
  ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(dir / "m" / "kendi.step")}).exit_code, 0);
  ASSERT_EQ(kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "m" / "h")}).exit_code, 0);
  for (const fs::path& step : {dir / "m" / "kendi.step", dir / "m" / "h" / "LV-1.step"}) {
    const Match bildirilen =
        Regex(R"(UNCERTAINTY_MEASURE_WITH_UNIT\(LENGTH_MEASURE\(([^)]+)\))").search(os::read_file(step));
    ASSERT_TRUE(bildirilen) << step;
    EXPECT_NEAR(std::stod(bildirilen[1]), 0.0327, 1e-12) << step;
    const os::RunResult okunan = analiz(step, os::to_text(step.stem()).c_str());
    EXPECT_EQ(okunan.exit_code, 0) << step << okunan.out << okunan.err;
  }
}

/// The summary lines of `morvel analiz` of a STEP file that give its parts and weight, and its exit status.
struct AnalizOzeti {
  std::string kalem;
  std::string agirlik;
  int cikis = 0;
  std::string metin;  ///< What it printed, for a refusal's text.
};

AnalizOzeti analiz_ozeti(const fs::path& step, const fs::path& cikti) {
  const os::RunResult analiz = os::run(
      {os::sibling_program("morvel"), {"analiz", os::to_text(step), "-o", os::to_text(cikti)}}, {.time_limit_s = 300});
  AnalizOzeti ozet{.cikis = analiz.exit_code, .metin = analiz.out + analiz.err};
  for (const std::string& satir : text::split(analiz.out, "\n")) {
    if (satir.starts_with("Kalem")) ozet.kalem = satir;
    if (satir.starts_with("Ağırlık")) ozet.agirlik = satir;
  }
  return ozet;
}

/// The other two roads of a file that the analysis read straight (`dogrudan`): the analysis of the bridge's STEP
/// (`hazirlanan`, into `cikti`) gives the same items and weight, and `kovex kur` of its import the same weight.
void ayni_agirliklar(const AnalizOzeti& dogrudan, const os::RunResult& kopru, const fs::path& hazirlanan,
                     const fs::path& cikti, const os::RunResult& kur) {
  ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
  const AnalizOzeti koprunun = analiz_ozeti(hazirlanan, cikti);
  EXPECT_EQ(koprunun.kalem, dogrudan.kalem);
  EXPECT_EQ(koprunun.agirlik, dogrudan.agirlik);
  ASSERT_EQ(kur.exit_code, 0) << kur.out;
  const double kg = json::parse(kur.out).at("kutle").at("kg").get<double>();
  EXPECT_EQ(text::replace(fmt::format("Ağırlık  {:.1f} kg", kg), ".", ","), dogrudan.agirlik);
}

/// A covered tray of two products, each of one solid, as Kovex writes it, then changed as other writers lay a file
/// out. Every road takes which solid is which part from the file's structure, so each change gives the same parts
/// and kilograms on every road: the analysis of the file, the analysis of what the bridge prepared of it, and the
/// import of `kovex kur`. A solid that no product holds is refused by every road alike.
TEST_F(KopruKomutu, EveryRoadTakesTheSameSolidsForTheSameProducts) {
  ASSERT_EQ(
      kovex({"kur", os::to_text(test::examples_dir() / "kapakli-tepsi.kovex"), "-o", os::to_text(dir / "kt.step")})
          .exit_code,
      0);
  // Representations named after the feature that made each body, so that the analysis reads the file itself.
  const std::string yazilan = Regex(R"(SHAPE_REPRESENTATION\('[^']*')")
                                  .replace(os::read_file(dir / "kt.step"), "SHAPE_REPRESENTATION('Fillet1'");
  // The tray's own records, below the assembly's: its product, its definition and the representation of its shape.
  const Match urun = Regex(R"(#([0-9]+) = PRODUCT\('tepsi','Tepsi','',\(#([0-9]+)\)\);)").search(yazilan);
  ASSERT_TRUE(urun);
  const Match bicim = Regex(fmt::format(R"(#([0-9]+) = PRODUCT_DEFINITION_FORMATION\('[^']*','[^']*',#{}\);)", urun[1]))
                          .search(yazilan);
  ASSERT_TRUE(bicim);
  const Match tanim =
      Regex(fmt::format(R"(#([0-9]+) = PRODUCT_DEFINITION\('design','',#{},#([0-9]+)\);)", bicim[1])).search(yazilan);
  ASSERT_TRUE(tanim);
  const Match sekli =
      Regex(fmt::format(R"(#([0-9]+) = PRODUCT_DEFINITION_SHAPE\('[^']*','[^']*',#{}\);)", tanim[1])).search(yazilan);
  ASSERT_TRUE(sekli);
  const Match tepsi =
      Regex(fmt::format(R"(#([0-9]+) = SHAPE_DEFINITION_REPRESENTATION\(#{},#([0-9]+)\);)", sekli[1])).search(yazilan);
  ASSERT_TRUE(tepsi);
  // Its placement in the assembly: the usage, and the relation of its representation to the assembly's.
  const Match kullanim =
      Regex(fmt::format(R"(#([0-9]+) = NEXT_ASSEMBLY_USAGE_OCCURRENCE\('[^']*','[^']*','[^']*',#([0-9]+),#{},\$\);)",
                        tanim[1]))
          .search(yazilan);
  ASSERT_TRUE(kullanim);
  const Match yer_sekli =
      Regex(fmt::format(R"(#([0-9]+) = PRODUCT_DEFINITION_SHAPE\('[^']*','[^']*',\s*#{}\);)", kullanim[1]))
          .search(yazilan);
  ASSERT_TRUE(yer_sekli);
  const Match yerlesimi =
      Regex(fmt::format(R"(CONTEXT_DEPENDENT_SHAPE_REPRESENTATION\(#([0-9]+),#{}\);)", yer_sekli[1])).search(yazilan);
  const Match kati = Regex(R"(MANIFOLD_SOLID_BREP\('',#([0-9]+)\);)").search(yazilan);
  const Match baglam = Regex(R"(SHAPE_REPRESENTATION\('Fillet1',\(#([0-9]+),#[0-9]+\),#([0-9]+)\);)").search(yazilan);
  ASSERT_TRUE(yerlesimi && kati && baglam);
  const auto ekle = [&](const std::string& kayitlar) {
    return text::replace(yazilan, "ENDSEC;\nEND-ISO", kayitlar + "ENDSEC;\nEND-ISO");
  };
  struct Durum {
    const char* ne;
    std::string metin;
    int sac_parcasi = 0;  ///< What the structure gives; 0 where the file is refused.
  };
  const Durum durumlar[] = {
      {"products renamed apart from their representations",
       text::replace(text::replace(yazilan, "PRODUCT('tepsi','Tepsi'", "PRODUCT('Plate A','Plate A'"),
                     "PRODUCT('tepsi-kapagi','Tepsi kapağı'", "PRODUCT('Plate B','Plate B'"),
       2},
      {"solids named after features",
       Regex(R"(MANIFOLD_SOLID_BREP\('')").replace(yazilan, "MANIFOLD_SOLID_BREP('Boss-Extrude1'"), 2},
      // A third product that the writer gave the tray's representation, placed in the assembly where the tray is:
      // the kernel reads the two as one.
      {"two products sharing one representation",
       ekle(fmt::format("#90001 = SHAPE_DEFINITION_REPRESENTATION(#90002,#{});\n"
                        "#90002 = PRODUCT_DEFINITION_SHAPE('','',#90003);\n"
                        "#90003 = PRODUCT_DEFINITION('design','',#90004,#{});\n"
                        "#90004 = PRODUCT_DEFINITION_FORMATION('','',#90005);\n"
                        "#90005 = PRODUCT('tepsi-2','Tepsi 2','',(#{}));\n"
                        "#90006 = CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(#{},#90007);\n"
                        "#90007 = PRODUCT_DEFINITION_SHAPE('','',#90008);\n"
                        "#90008 = NEXT_ASSEMBLY_USAGE_OCCURRENCE('3','','',#{},#90003,$);\n",
                        tepsi[2], tanim[2], urun[2], yerlesimi[1], kullanim[2])),
       3},
      {"a solid of no product",
       ekle(fmt::format("#90001 = ADVANCED_BREP_SHAPE_REPRESENTATION('Extra',(#{},#90002),#{});\n"
                        "#90002 = MANIFOLD_SOLID_BREP('',#{});\n",
                        baglam[1], baglam[2], kati[1])),
       0},
  };
  const std::string ithal = R"({"ozellikler": [{"id": "s", "tur": "step", "kaynak": "kt.step"}]})";
  for (const Durum& durum : durumlar) {
    SCOPED_TRACE(durum.ne);
    const fs::path yer = dir / "yollar";
    os::discard(yer);
    const fs::path step = write("yollar/ice/kt.step", durum.metin);
    const AnalizOzeti dogrudan = analiz_ozeti(step, yer / "a1");
    const os::RunResult kopru = kovex({"kopru", os::to_text(step), "-o", os::to_text(yer / "h")});
    const os::RunResult kur = kovex({"kur", os::to_text(write("yollar/m.kovex", ithal))});
    if (durum.sac_parcasi == 0) {
      const std::string neden = fmt::format("#90002 MANIFOLD_SOLID_BREP: {}", step::SAHIPSIZ_KATI);
      EXPECT_EQ(dogrudan.cikis, 1);
      EXPECT_THAT(dogrudan.metin, testing::HasSubstr(neden));
      EXPECT_EQ(kopru.exit_code, 1);
      EXPECT_THAT(kopru.err, testing::HasSubstr(neden));
      EXPECT_EQ(kur.exit_code, 1);
      EXPECT_THAT(kur.out, testing::HasSubstr(neden));
      continue;
    }
    EXPECT_EQ(dogrudan.cikis, 0) << dogrudan.metin;
    EXPECT_THAT(dogrudan.kalem, testing::HasSubstr(fmt::format("{} sac parçası", durum.sac_parcasi)));
    ayni_agirliklar(dogrudan, kopru, yer / "h" / "kt.step", yer / "a2", kur);
  }
}

/// Writers that give each placement of a part a definition of its own give the definitions one representation, which
/// the kernel reads as one product. Each placement is the part that its usage names on every road: one part placed
/// twice under one name, two parts under two.
TEST_F(KopruKomutu, PlacementsGivenDefinitionsOfTheirOwnAreThePartsTheirUsagesName) {
  // Two files of one tray under two numbers, so that the bridge writes each placement a definition of its own, as
  // another writer does: two placements of one part share one.
  write("tepsi.kovex", os::read_file(test::examples_dir() / "tepsi.kovex"));
  write("tepsi-2.kovex",
        text::replace(os::read_file(test::examples_dir() / "tepsi.kovex"), R"("no": "tepsi")", R"("no": "tepsi-2")"));
  const fs::path model = write("iki.kovex", R"({"no": "iki", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "tepsi", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "tepsi-2", "m": [1, 0, 0, 500, 0, 1, 0, 0, 0, 0, 1, 0]}]})");
  ASSERT_EQ(kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "iki")}).exit_code, 0);
  const std::string yazilan = os::read_file(dir / "iki" / "iki.step");
  // The bridge wrote the root and a definition for each placement: the second's takes the first's representation,
  // and its own keeps no solid.
  const std::vector<Match> sekiller =
      Regex(R"(#([0-9]+) = SHAPE_DEFINITION_REPRESENTATION\(#([0-9]+),#([0-9]+)\);)").find_all(yazilan);
  ASSERT_EQ(sekiller.size(), 3u);
  const std::string ilk = sekiller[1][3], ikinci = sekiller[2][3];
  std::string metin =
      text::replace(yazilan, fmt::format("SHAPE_DEFINITION_REPRESENTATION(#{},#{});", sekiller[2][2], ikinci),
                    fmt::format("SHAPE_DEFINITION_REPRESENTATION(#{},#{});", sekiller[2][2], ilk));
  metin = text::replace(metin, fmt::format("REPRESENTATION_RELATIONSHIP('','',#{},", ikinci),
                        fmt::format("REPRESENTATION_RELATIONSHIP('','',#{},", ilk));
  const Match temsil =
      Regex(fmt::format(R"(#{} = ADVANCED_BREP_SHAPE_REPRESENTATION\('[^']*',\(#([0-9]+),\s*#([0-9]+)\)\s*,)", ikinci))
          .search(metin);
  ASSERT_TRUE(temsil);
  metin = Regex(fmt::format(R"(\(#{},\s*#{}\))", temsil[1], temsil[2])).replace(metin, fmt::format("(#{})", temsil[1]));
  // The two files' trays are one part to the writer that wrote this: one name.
  for (const char* ad : {"'Tepsi (tepsi)'", "'Tepsi (tepsi-2)'"}) metin = text::replace(metin, ad, "'Tepsi'");
  metin = Regex(fmt::format(R"(#{} = MANIFOLD_SOLID_BREP\([^;]*\);\n)", temsil[2])).replace(metin, "");
  const std::vector<Match> urunler = Regex(R"(PRODUCT\('Tepsi','Tepsi')").find_all(metin);
  ASSERT_EQ(urunler.size(), 2u);
  std::string adlari = metin;
  adlari.replace(urunler[1].start(), urunler[1][0].size(), "PRODUCT('Tepsi B','Tepsi B'");

  const std::string ithal = R"({"ozellikler": [{"id": "s", "tur": "step", "kaynak": "iki.step"}]})";
  for (const auto& [step, tek_ad] : {std::pair{metin, true}, std::pair{adlari, false}}) {
    SCOPED_TRACE(tek_ad ? "one name" : "two names");
    const fs::path yer = dir / "yollar";
    os::discard(yer);
    const fs::path dosya = write("yollar/ice/iki.step", step);
    const AnalizOzeti dogrudan = analiz_ozeti(dosya, yer / "a1");
    EXPECT_EQ(dogrudan.cikis, 0) << dogrudan.metin;
    EXPECT_THAT(dogrudan.kalem, testing::HasSubstr(tek_ad ? "1 sac parçası" : "2 sac parçası"));
    const os::RunResult kopru = kovex({"kopru", os::to_text(dosya), "-o", os::to_text(yer / "h")});
    const os::RunResult kur = kovex({"kur", os::to_text(write("yollar/m.kovex", ithal))});
    ayni_agirliklar(dogrudan, kopru, yer / "h" / "iki.step", yer / "a2", kur);
  }
}

TEST_F(KopruKomutu, AStepThatCrashesTheKernelFailsAsUnreadable) {
  const fs::path kaynak = dir / "plaka.step";
  test::cekirdegi_bozan_step_yaz(kaynak);
  const os::RunResult sonuc = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir / "h")});
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.err, testing::HasSubstr("STEP dosyası okunamadı: plaka.step"));
}

/// A stretch of zeros in the middle of a real part, as a damaged disk or a broken download leaves it: the kernel read
/// about half of these to a memory fault.
TEST_F(KopruKomutu, RealPartsWithZeroedBytesFailOrPassButNeverCrash) {
  SKIP_WITHOUT_SAMPLES();
  constexpr std::pair<double, std::size_t> HASARLAR[] = {{0.5, 500}, {2.0 / 3, 50}};
  for (const fs::path& parca : test::sample_files("bent", ".step")) {
    const std::string saglam = os::read_file(parca);
    for (const auto& [yer, uzunluk] : HASARLAR) {
      std::string bozuk = saglam;
      bozuk.replace(static_cast<std::size_t>(yer * static_cast<double>(bozuk.size())), uzunluk, uzunluk, '\0');
      const fs::path kaynak = write("bozuk.step", bozuk);
      const os::RunResult sonuc = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir / "h")});
      EXPECT_THAT(sonuc.exit_code, testing::AnyOf(0, 1)) << parca.filename() << " at " << yer << ": " << sonuc.err;
      os::discard(dir / "h");
    }
  }
}

/// The texts of the first row of the sheet that holds `aranan`.
std::vector<std::string> satir(const std::vector<xlsx::Sheet>& sayfalar, std::string_view sayfa,
                               std::string_view aranan) {
  const auto bulunan = std::ranges::find(sayfalar, sayfa, &xlsx::Sheet::name);
  if (bulunan == sayfalar.end()) return {};
  for (const auto& hucreler : bulunan->table()) {
    std::vector<std::string> metinler;
    for (const Cell& hucre : hucreler) metinler.push_back(hucre.to_text());
    if (std::ranges::find(metinler, aranan) != metinler.end()) return metinler;
  }
  return {};
}

TEST_F(KopruKomutu, TheAnalysisOfThePreparedModelHasItsSheetCutsAndBolts) {
  const fs::path model = write("tezgah.kovex", MODEL);
  const std::vector<xlsx::Sheet> rapor = hazirla_ve_analiz_et(model, "TZ-100.step", dir.path());
  ASSERT_FALSE(rapor.empty());
  EXPECT_THAT(satir(rapor, "Sac Parçaları", "TZ-100-P02"), testing::IsSupersetOf({"146", "300"}));
  EXPECT_THAT(satir(rapor, "Profil Kesim", "TZ-100-K01-01"), testing::IsSupersetOf({"1040", "2"}));
  EXPECT_THAT(satir(rapor, "Profil Kesim", "TZ-100-K01-02"), testing::IsSupersetOf({"540", "2"}));
  // The bolts are bought, not made, and weighed as modelled.
  const std::string civata = "Silindir başlı imbus cıvata ISO 4762 M10x30";
  EXPECT_THAT(satir(rapor, "Satınalma", civata), testing::IsSupersetOf({"4", "0.032"}));
  EXPECT_THAT(satir(rapor, "Cıvata Listesi", civata), testing::IsSupersetOf({"ISO 4762", "M10x30", "4"}));
  EXPECT_THAT(satir(rapor, "Üretim Parçaları", civata), testing::IsEmpty());
}

/// A steel box with an aluminium lid, each a model of its own. By hand: the box is a 200 × 100 × 30 block less a
/// 190 × 90 × 25 pocket, 172,500 mm³ at 7.85 (1.354125 kg, its centre 8.804 mm up); the lid is 200 × 100 × 2 at 2.7,
/// 40,000 mm³ (0.108 kg, 31 mm up). Weighed as steel, the whole would be 1.668125 kg and the lid 0.314 kg.
TEST_F(KopruKomutu, EachPartOfAnAssemblyWeighsAsItsOwnModel) {
  write("KT-1.kovex", R"({"ad": "Kutu", "no": "KT-1", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [200, 100]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 30},
    {"id": "e2", "tur": "eskiz", "duzlem": {"o": [0, 0, 30]}, "sekiller": [{"t": "dikdortgen", "a": [5, 5], "b": [195, 95]}]},
    {"id": "x2", "tur": "ekstruzyon", "eskiz": "e2", "mesafe": 25, "yon": -1, "islem": "kes"}]})");
  write("KP-1.kovex", R"({"ad": "Kapak", "no": "KP-1", "yogunluk": 2.7, "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [200, 100]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 2}]})");
  const std::string model = os::to_text(write("KM-1.kovex", R"({"ad": "Kapaklı kutu", "no": "KM-1", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "KT-1", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "KP-1", "m": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 30]}]})"));

  const os::RunResult kur = kovex({"kur", model});
  ASSERT_EQ(kur.exit_code, 0) << kur.err;
  const Json kutle = json::parse(kur.out).at("kutle");
  EXPECT_NEAR(kutle.at("kg").get<double>(), 1.354125 + 0.108, 1e-6);
  EXPECT_NEAR(kutle.at("merkez").at(2).get<double>(), (1.354125 * 8.80435 + 0.108 * 31) / 1.462125, 1e-3);

  // Its drawing weighs it so, in the title block and in the parts list.
  ASSERT_EQ(kovex({"cizim", model, "-o", os::to_text(dir / "resim.dxf")}).exit_code, 0);
  std::vector<std::string> yazilar;
  for (const dxffile::Entity& varlik : dxffile::read(dir / "resim.dxf").entities) {
    if (const auto* yazi = varlik.as<dxffile::Text>()) yazilar.push_back(yazi->content);
  }
  EXPECT_THAT(yazilar, testing::IsSupersetOf({"1,46 kg", "1,35", "0,11"}));

  const std::vector<xlsx::Sheet> rapor = hazirla_ve_analiz_et(model, "KM-1.step", dir.path());
  ASSERT_FALSE(rapor.empty());
  EXPECT_THAT(satir(rapor, "BOM Ağacı", "KP-1"), testing::Contains("0.108"));
  EXPECT_THAT(satir(rapor, "BOM Ağacı", "KT-1"), testing::Contains("1.354"));
}

/// The rows of a sheet, as texts.
std::vector<std::vector<std::string>> satirlar(const std::vector<xlsx::Sheet>& sayfalar, std::string_view sayfa) {
  std::vector<std::vector<std::string>> metinler;
  const auto bulunan = std::ranges::find(sayfalar, sayfa, &xlsx::Sheet::name);
  if (bulunan == sayfalar.end()) return metinler;
  for (const auto& hucreler : bulunan->table()) {
    metinler.emplace_back();
    for (const Cell& hucre : hucreler) metinler.back().push_back(hucre.to_text());
  }
  return metinler;
}

/// The object ids of the report's tree at its first level, below the root, in its order.
std::vector<std::string> ilk_seviye(const std::vector<xlsx::Sheet>& rapor) {
  const auto agac = satirlar(rapor, "BOM Ağacı");
  std::vector<std::string> ust;
  if (agac.empty()) return ust;
  const auto sutun = [&](std::string_view ad) {
    return static_cast<std::size_t>(std::ranges::find(agac[0], ad) - agac[0].begin());
  };
  for (const auto& s : agac) {
    if (s.size() > std::max(sutun("ObjektId"), sutun("Seviye")) && s[sutun("Seviye")] == "1")
      ust.push_back(s[sutun("ObjektId")]);
  }
  return ust;
}

/// A steel plate and an aluminium lid of one thickness, neither of a grade: the lid's model names only its density.
/// By hand, the plate's 300 × 200 × 2 blank weighs 0.942 kg at 7.85 and the lid's 200 × 100 × 2 one 0.108 kg at 2.7;
/// their plate need with the 10 % allowance is 0.066 m², 1.036 kg, and 0.022 m², 0.119 kg. Weighed, nested and priced
/// as steel, the lid's blank was 0.314 kg, one plate need of 1.4 kg, one sheet, and a steel price.
TEST_F(KopruKomutu, APartOfItsOwnDensityIsWeighedNestedAndPricedAsItsMaterialNotAsSteel) {
  write("PL-1.kovex", R"({"ad": "Plaka", "no": "PL-1", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [300, 200]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 2}]})");
  write("KP-1.kovex", R"({"ad": "Kapak", "no": "KP-1", "yogunluk": 2.7, "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [200, 100]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 2}]})");
  const std::string model = os::to_text(write("KM-2.kovex", R"({"ad": "Kapaklı plaka", "no": "KM-2", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "PL-1", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "KP-1", "m": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 50]}]})"));
  // The shop's steel price: a row of sheet without a grade.
  os::write_file(data_dir / "fiyatlar.json", R"({"hammadde": [{"tur": "Sac", "fiyat_kg": 1.2}], "satinalma": []})");

  const std::vector<xlsx::Sheet> rapor = hazirla_ve_analiz_et(model, "KM-2.step", dir.path());
  ASSERT_FALSE(rapor.empty());
  const std::string kendi = "2.7 kg/dm³";

  // The blank's weight, and the grade it is listed under.
  EXPECT_THAT(satir(rapor, "Sac Parçaları", "KP-1"), testing::IsSupersetOf<std::string>({kendi, "0.108", "0.11"}));
  EXPECT_THAT(satir(rapor, "Sac Parçaları", "PL-1"), testing::Contains("0.94"));
  // Its plate need apart from the steel's, each at its own density; and nested on a sheet of its own.
  std::vector<std::vector<std::string>> ihtiyac;
  for (const auto& s : satirlar(rapor, "Levha İhtiyacı")) {
    // A cell left empty, the grade of a part that names none, reads "None".
    if (s.size() > 7 && s[0] == "2") ihtiyac.push_back({s[1] == "None" ? "" : s[1], s[6], s[7]});
  }
  EXPECT_THAT(ihtiyac, testing::UnorderedElementsAre(std::vector<std::string>{"", "0.066", "1"},
                                                     std::vector<std::string>{kendi, "0.022", "0.1"}));
  std::set<std::string> gruplar;
  for (const auto& s : satirlar(rapor, "Nesting")) {
    if (s.size() > 4 && s[0] == "2" && s[2] == "1") gruplar.insert(s[1]);
  }
  EXPECT_THAT(gruplar, testing::UnorderedElementsAre("Yapı çeliği", kendi));
  // The steel row prices the steel plate, never the lid: its line is unpriced and the job names it.
  EXPECT_THAT(satir(rapor, "Teklif", "Sac 2 mm"), testing::IsSupersetOf({"0.942", "1.2"}));
  EXPECT_THAT(satir(rapor, "Teklif", "Sac 2 mm " + kendi), testing::IsSupersetOf<std::string>({"0.108", "fiyat yok"}));
  EXPECT_THAT(
      satir(rapor, "Uyarılar", "Hammadde fiyatı yok: Sac 2 mm " + kendi + " (fiyat dosyasında \"tur\": \"Sac\")"),
      testing::Contains("FIYAT"));
}

/// Kovex writes no density of its own into a model: a model's "yogunluk" is one that its user gave, and it holds in a
/// shop of another steel, even where it is steel's 7.85. A model that gives none is of the shop's steel. By hand, at a
/// shop's 7.7: the plate's 300 × 200 × 2 blank weighs 0.924 kg, and the lid's 200 × 100 × 2 one 0.314 kg at its 7.85.
TEST_F(KopruKomutu, AModelsOwnDensityHoldsInAShopOfAnotherSteelAndAModelOfNoneIsTheShops) {
  write("PL-1.kovex", R"({"ad": "Plaka", "no": "PL-1", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [300, 200]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 2}]})");
  write("KP-1.kovex", R"({"ad": "Kapak", "no": "KP-1", "yogunluk": 7.85, "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [200, 100]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 2}]})");
  const std::string model = os::to_text(write("KM-3.kovex", R"({"ad": "Kapaklı plaka", "no": "KM-3", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "PL-1", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "KP-1", "m": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 50]}]})"));
  os::write_file(data_dir / "ayarlar.json", R"({"hammadde_ayarlari": {"yogunluk_kg_dm3": 7.7}})");

  const std::vector<xlsx::Sheet> rapor = hazirla_ve_analiz_et(model, "KM-3.step", dir.path());
  ASSERT_FALSE(rapor.empty());
  EXPECT_THAT(satir(rapor, "Sac Parçaları", "PL-1"), testing::Contains("0.924"));
  EXPECT_THAT(satir(rapor, "Sac Parçaları", "KP-1"), testing::Contains("0.314"));
}

/// The report of `morvel analiz` of a file, none where it fails.
std::vector<xlsx::Sheet> analiz_et(const fs::path& dosya, const fs::path& cikti) {
  const os::RunResult analiz = os::run(
      {os::sibling_program("morvel"), {"analiz", os::to_text(dosya), "-o", os::to_text(cikti)}}, {.time_limit_s = 300});
  if (analiz.exit_code != 0) {
    ADD_FAILURE() << analiz.err;
    return {};
  }
  return xlsx::read(cikti / "rapor.xlsx");
}

/// Each part takes its number from its own product, which the file's structure gives, never by looking its name up:
/// products of one name and different ids are as many parts, whether the name is also the id of one (which its name
/// then numbers) or beside an empty id, each of its own number, and of the same number and name on every road: the
/// analysis of the file, of what the bridge prepared of it, and of what `kovex kur` built of it.
TEST_F(KopruKomutu, EachPartTakesItsNumberFromItsOwnProductOnEveryRoad) {
  ASSERT_EQ(
      kovex({"kur", os::to_text(test::examples_dir() / "kapakli-tepsi.kovex"), "-o", os::to_text(dir / "kt.step")})
          .exit_code,
      0);
  const std::string yazilan = os::read_file(dir / "kt.step");
  const std::string tepsi = "PRODUCT('tepsi','Tepsi'", kapak = "PRODUCT('tepsi-kapagi','Tepsi kapağı'";
  ASSERT_THAT(yazilan, testing::HasSubstr(tepsi));
  ASSERT_THAT(yazilan, testing::HasSubstr(kapak));
  using Parcalar = std::vector<std::vector<std::string>>;  ///< Each part's number and name.
  const struct {
    const char* ne;
    std::string tepsi, kapak;
    Parcalar parcalar;
  } durumlar[] = {
      {"names apart from their ids", tepsi, kapak, {{"tepsi", "Tepsi"}, {"tepsi-kapagi", "Tepsi kapağı"}}},
      {"one name, two ids", tepsi, "PRODUCT('TK-2','Tepsi'", {{"tepsi", "Tepsi (tepsi)"}, {"TK-2", "Tepsi (TK-2)"}}},
      {"one name, the id of one and beside the id of the other",
       "PRODUCT('Tepsi','Tepsi'",
       "PRODUCT('Tepsi_1','Tepsi'",
       {{"Tepsi", "Tepsi"}, {"Tepsi_1", "Tepsi (Tepsi_1)"}}},
      {"one name, beside an id and beside none",
       tepsi,
       "PRODUCT('','Tepsi'",
       {{"tepsi", "Tepsi (tepsi)"}, {"Tepsi", "Tepsi"}}},
  };
  const std::string ithal = R"({"ozellikler": [{"id": "s", "tur": "step", "kaynak": "kt.step"}]})";
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.ne);
    const fs::path yer = dir / "yollar";
    os::discard(yer);
    const fs::path step =
        write("yollar/ice/kt.step", text::replace(text::replace(yazilan, tepsi, durum.tepsi), kapak, durum.kapak));
    const os::RunResult kopru = kovex({"kopru", os::to_text(step), "-o", os::to_text(yer / "h")});
    ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
    const os::RunResult kur =
        kovex({"kur", os::to_text(write("yollar/m.kovex", ithal)), "-o", os::to_text(yer / "kur.step")});
    ASSERT_EQ(kur.exit_code, 0) << kur.out;
    for (const fs::path& dosya : {step, yer / "h" / "kt.step", yer / "kur.step"}) {
      Parcalar parcalar;
      for (const auto& s :
           satirlar(analiz_et(dosya, yer / ("rapor-" + os::to_text(dosya.parent_path().filename()))), "BOM Ağacı")) {
        if (s.size() > 3 && s[1] == "1") parcalar.push_back({s[3], text::trim(s[0])});
      }
      EXPECT_EQ(parcalar, durum.parcalar) << dosya;
    }
  }
}

/// A welded frame that Kovex writes as one solid, with no record of its members, reaches the shop as the bars that
/// its members are cut from, whether the analysis reads its STEP alone or the bridge prepares it first: a rectangle
/// of angle, whose sharp heels its faces take for a bent sheet, and a railing of round tube, which they take for one
/// tube. Its members' cut lengths and their sawn weight, which is the kernel's, are the same on both roads.
TEST_F(KopruKomutu, AFrameWrittenAsOneSolidIsBoughtAsItsBarsOnEveryRoad) {
  const struct {
    std::string_view ad, yol, profil;
    std::vector<std::vector<std::string>> kesimler;  ///< The part, its cut length and count.
    std::string_view kg;
  } durumlar[] = {
      {"Kosebent",
       R"({"t": "dikdortgen", "a": [0, 0], "b": [650, 450]})",
       R"({"t": "cizgi", "a": [0, 0], "b": [50, 0]}, {"t": "cizgi", "a": [50, 0], "b": [50, 5]},
          {"t": "cizgi", "a": [50, 5], "b": [5, 5]}, {"t": "cizgi", "a": [5, 5], "b": [5, 50]},
          {"t": "cizgi", "a": [5, 50], "b": [0, 50]}, {"t": "cizgi", "a": [0, 50], "b": [0, 0]})",
       {{"Köşebent 50x50x5 L=650 (45° / 45°)", "650", "2"}, {"Köşebent 50x50x5 L=450 (45° / 45°)", "450", "2"}},
       "7.775"},
      {"Korkuluk",
       R"({"t": "cizgi", "a": [0, 0], "b": [0, 1000]}, {"t": "cizgi", "a": [0, 1000], "b": [1000, 1000]},
          {"t": "cizgi", "a": [1000, 1000], "b": [1000, 0]})",
       R"({"t": "daire", "c": [0, 0], "r": 21.2}, {"t": "daire", "c": [0, 0], "r": 18.6})",
       {{"Boru 42.4x2.6 L=1042.4 (45° / 45°)", "1042", "1"}, {"Boru 42.4x2.6 L=1021.2 (0° / 45°)", "1021", "2"}},
       "7.656"},
  };
  for (const auto& d : durumlar) {
    const fs::path yer = dir / d.ad;
    const fs::path model = write(fmt::format("{}.kovex", d.ad), fmt::format(R"({{"ad": "{0}", "no": "{0}",
      "ozellikler": [{{"id": "yol", "tur": "eskiz", "sekiller": [{1}]}},
                     {{"id": "i", "tur": "iskelet", "eskiz": "yol", "profil": {{"sekiller": [{2}]}}}}]}})",
                                                                            d.ad, d.yol, d.profil));
    const fs::path step = yer / "cerceve.step";
    os::make_dirs(yer);
    ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(step)}).exit_code, 0);
    const os::RunResult kopru = kovex({"kopru", os::to_text(step), "-o", os::to_text(yer / "hazir")});
    ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
    for (const fs::path& dosya : {step, fs::path(text::trim(kopru.out))}) {
      const std::vector<xlsx::Sheet> rapor = analiz_et(dosya, yer / os::to_text(dosya.stem()));
      ASSERT_FALSE(rapor.empty()) << dosya;
      std::vector<std::vector<std::string>> kesimler;
      for (const auto& s : satirlar(rapor, "Profil Kesim")) {
        if (s.size() > 7 && s[4] != "TOPLAM" && s[4] != "ObjektId") kesimler.push_back({s[5], s[6], s[7]});
      }
      EXPECT_EQ(kesimler, d.kesimler) << dosya;
      EXPECT_EQ(satirlar(rapor, "BOM Ağacı").at(1).at(9), d.kg) << dosya;
    }
  }
}

/// A frame of a profile from the size tables is bought as one bar under one name on every road, the name that the
/// trade gives its section, so that one price row prices it: through the bridge of the model, which knows the
/// profile's name, and through the model's STEP, which knows only the solid. A 40 × 40 × 3 box of EN 10219 corners
/// (2t outside, t inside) is 3 thick, not the 2.8 that its area gives a sharp box; a Ø42.4 × 3.2 railing whose post
/// meets the rail in a T-joint, and stays a solid of its own, is one tube with its rail, not a Ø42.5 beside it; an
/// angle L 40 × 40 × 4 is a "Köşebent" on both roads.
TEST_F(KopruKomutu, AFrameOfACatalogueProfileIsOneBarOnEveryRoad) {
  const auto profil = [](std::string_view ad) {
    for (const kovexbox::ProfilAilesi& aile : kovexbox::aileler()) {
      for (const kovexbox::ProfilKaydi& kayit : aile.profiller) {
        if (kayit.ad == ad) return json::write(Json{{"ad", kayit.ad}, {"sekiller", kayit.sekiller}});
      }
    }
    ADD_FAILURE() << ad;
    return std::string("{}");
  };
  const std::string kosebent = R"({"ad": "L 40×40×4", "sekiller": [
    {"t": "cizgi", "a": [0, 0], "b": [40, 0]}, {"t": "cizgi", "a": [40, 0], "b": [40, 4]},
    {"t": "cizgi", "a": [40, 4], "b": [4, 4]}, {"t": "cizgi", "a": [4, 4], "b": [4, 40]},
    {"t": "cizgi", "a": [4, 40], "b": [0, 40]}, {"t": "cizgi", "a": [0, 40], "b": [0, 0]}]})";
  const struct {
    std::string_view no, yol;
    std::string profil;
    std::pair<std::string, std::string> cubuk;  ///< Its kind and section, as the cut list gives them.
  } durumlar[] = {
      {"F02",
       R"({"t": "dikdortgen", "a": [0, 0], "b": [800, 600]}, {"t": "cizgi", "a": [0, 300], "b": [800, 300]})",
       profil("KUTU 40x40x3"),
       {"Kutu profil", "40x40x3"}},
      {"F04",
       R"({"t": "cizgi", "a": [0, 0], "b": [0, 900]}, {"t": "cizgi", "a": [0, 900], "b": [1200, 900]},
          {"t": "cizgi", "a": [1200, 900], "b": [1200, 0]}, {"t": "cizgi", "a": [600, 0], "b": [600, 900]})",
       profil("BORU 42.4x3.2"),
       {"Boru", "42.4x3.2"}},
      {"F01", R"({"t": "dikdortgen", "a": [0, 0], "b": [800, 600]})", kosebent, {"Köşebent", "40x40x4"}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.no);
    const fs::path yer = dir / d.no;
    const fs::path model = write(fmt::format("{}.kovex", d.no), fmt::format(R"({{"ad": "Çerçeve", "no": "{}",
      "ozellikler": [{{"id": "yol", "tur": "eskiz", "sekiller": [{}]}},
                     {{"id": "i", "tur": "iskelet", "eskiz": "yol", "profil": {}}}]}})",
                                                                            d.no, d.yol, d.profil));
    const fs::path step = yer / fmt::format("{}.step", d.no);
    os::make_dirs(yer);
    ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(step)}).exit_code, 0);
    const std::vector<xlsx::Sheet> yollar[] = {analiz_et(step, yer / "step"),
                                               hazirla_ve_analiz_et(model, fmt::format("{}.step", d.no), yer)};
    for (const std::vector<xlsx::Sheet>& rapor : yollar) {
      ASSERT_FALSE(rapor.empty());
      std::set<std::pair<std::string, std::string>> cubuklar;
      int gruplar = 0;
      for (const auto& s : satirlar(rapor, "Profil Kesim")) {
        if (s.size() < 5 || s[4] == "ObjektId") continue;
        if (s[4] == "TOPLAM") {
          ++gruplar;
        } else {
          cubuklar.emplace(s[0], s[1]);
        }
      }
      EXPECT_THAT(cubuklar, testing::ElementsAre(d.cubuk));
      EXPECT_EQ(gruplar, 1);
      // One welded frame below the root, by the model's own number, though the kernel leaves a post of round tube
      // that meets its rail in a T-joint a solid of its own.
      EXPECT_THAT(ilk_seviye(rapor), testing::ElementsAre(std::string(d.no)));
    }
  }
}

/// A frame of round tube whose crossbar meets its posts in T-joints is left by the kernel in two solids. Placed twice
/// in an assembly, directly and in a sub-assembly, it is two frames of four members each, on the bridge's road as on
/// its STEP's: by hand, a 842.4 top rail (800 + 42.4, mitred), two 621.2 posts (600 + 21.2) and a 757.6 crossbar (800 -
/// 42.4, cut square) a frame, 5.685 m of tube in all. The bridge took each placement's crossbar for a second copy of
/// its frame without it: four frames of three members, 8.339 m, and no crossbar.
TEST_F(KopruKomutu, AFrameInPiecesPlacedTwiceIsTwoFramesOfAllTheirMembers) {
  write("FR-03.kovex", test_modelleri::BORU_CERCEVE);
  write("AG-1.kovex", R"({"ad": "Ara grup", "no": "AG-1", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "FR-03", "sabit": true, "m": [0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1000]}]})");
  const fs::path model = write("UM-1.kovex", R"({"ad": "Üst montaj", "no": "UM-1", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "FR-03", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "AG-1", "sabit": true, "m": [1, 0, 0, 3000, 0, 1, 0, 0, 0, 0, 1, 0]}]})");
  const fs::path step = dir / "kur" / "UM-1.step";
  ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(step)}).exit_code, 0);
  const std::vector<xlsx::Sheet> yollar[] = {hazirla_ve_analiz_et(model, "UM-1.step", dir / "kopru"),
                                             analiz_et(step, dir / "step")};
  for (const std::vector<xlsx::Sheet>& rapor : yollar) {
    std::string toplam;
    std::multiset<std::string> kesimler;  // each cut's length, as sawn, and its count
    for (const auto& s : satirlar(rapor, "Profil Kesim")) {
      if (s.size() < 9 || s[4] == "ObjektId") continue;
      if (s[4] == "TOPLAM") {
        toplam = s[8];
      } else {
        kesimler.insert(s[6] + " × " + s[7]);
      }
    }
    EXPECT_EQ(toplam, "5.685");
    EXPECT_THAT(kesimler, testing::UnorderedElementsAre("842 × 2", "758 × 2", "621 × 4"));
  }
}

/// The example stand, a welded frame with two gussets and two end caps, is numbered alike on the bridge's road and on
/// its STEP's: the frame is the model itself (1004), and a gusset and an end cap go by their whole names. The bridge
/// made up "1004-K01" for the frame and left the analysis to number the others by their first words, "Takviye" and
/// "Uç", which two gussets of other sizes would share.
TEST_F(KopruKomutu, AFrameBesideItsGussetsIsTheModelOnEveryRoad) {
  const fs::path model = write("1004.kovex", os::read_file(test::examples_dir() / "sehpa.kovex"));
  const fs::path step = dir / "kur" / "1004.step";
  ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(step)}).exit_code, 0);
  const std::vector<xlsx::Sheet> yollar[] = {hazirla_ve_analiz_et(model, "1004.step", dir / "kopru"),
                                             analiz_et(step, dir / "step")};
  for (const std::vector<xlsx::Sheet>& rapor : yollar) {
    EXPECT_THAT(ilk_seviye(rapor), testing::ElementsAre("1004", "Takviye sacı 5×100×100", "Uç kapağı 8×80×80"));
  }
}

/// A warning that the bridge hands on for several parts is said once in the job's summary, with the figures that all of
/// them give: a model of two frames, a railing and a rectangle beside it, both of Ø42.4 tube whose profile is named for
/// Ø48.3, warns of both, and the summary names the profile and its sizes as the model gives them, with "…" for the
/// part alone.
TEST_F(KopruKomutu, AWarningOfSeveralPartsKeepsTheFiguresTheyShare) {
  const fs::path model = write("F05.kovex", R"({"ad": "Korkuluk", "no": "F05", "ozellikler": [
    {"id": "yol", "tur": "eskiz", "sekiller": [{"t": "cizgi", "a": [0, 0], "b": [0, 900]},
      {"t": "cizgi", "a": [0, 900], "b": [1200, 900]}, {"t": "cizgi", "a": [1200, 900], "b": [1200, 0]},
      {"t": "cizgi", "a": [600, 0], "b": [600, 900]}]},
    {"id": "i", "tur": "iskelet", "eskiz": "yol", "profil": {"ad": "BORU 48.3x3.2", "sekiller": [
      {"t": "daire", "c": [0, 0], "r": 21.2}, {"t": "daire", "c": [0, 0], "r": 18}]}},
    {"id": "yol2", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [2000, 0], "b": [2800, 600]}]},
    {"id": "i2", "tur": "iskelet", "eskiz": "yol2", "profil": {"ad": "BORU 48.3x3.2", "sekiller": [
      {"t": "daire", "c": [0, 0], "r": 21.2}, {"t": "daire", "c": [0, 0], "r": 18}]}}]})");
  const os::RunResult kopru = kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "hazir")});
  ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
  const os::RunResult analiz =
      os::run({os::sibling_program("morvel"), {"analiz", text::trim(kopru.out), "-o", os::to_text(dir / "rapor")}},
              {.time_limit_s = 300});
  std::string satir;
  for (const std::string& s : text::lines(analiz.out)) {
    if (text::contains(s, "Profilin adı")) satir = s;
  }
  EXPECT_THAT(satir,
              testing::HasSubstr("MALZEME 2: …: Profilin adı 'BORU 48.3x3.2' 48.3 × 48.3 mm diyor, çizilen kesit "
                                 "42.4 × 42.4 mm"))
      << analiz.out;
}

/// A tube with a spigot turned on each end is bought as its length of tube, and weighs its solid: Ø32 × 2 tube,
/// 100 mm long, is π × 60 mm² over its length, and each spigot turns π × 31 mm² off over 10 mm, so the part holds
/// 16,901.8 mm³ of steel, 0.133 kg, where its stock weighs 1.48 kg a metre. The same on both roads.
TEST_F(KopruKomutu, AMachinedBarWeighsItsSolidAndIsBoughtAsItsStock) {
  const fs::path model = write("burc.kovex", R"({"ad": "Burc", "no": "BR-1", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "daire", "c": [0, 0], "r": 16}, {"t": "daire", "c": [0, 0], "r": 14}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 100},
    {"id": "e2", "tur": "eskiz", "sekiller": [{"t": "daire", "c": [0, 0], "r": 17}, {"t": "daire", "c": [0, 0], "r": 15}]},
    {"id": "x2", "tur": "ekstruzyon", "eskiz": "e2", "mesafe": 10, "islem": "kes"},
    {"id": "e3", "tur": "eskiz", "duzlem": {"o": [0, 0, 90]},
     "sekiller": [{"t": "daire", "c": [0, 0], "r": 17}, {"t": "daire", "c": [0, 0], "r": 15}]},
    {"id": "x3", "tur": "ekstruzyon", "eskiz": "e3", "mesafe": 10, "islem": "kes"}]})");
  const fs::path step = dir / "burc.step";
  const os::RunResult kur = kovex({"kur", os::to_text(model), "-o", os::to_text(step)});
  ASSERT_EQ(kur.exit_code, 0) << kur.err;
  EXPECT_NEAR(json::parse(kur.out).at("kutle").at("kg").get<double>(), 16901.8 * 7.85e-6, 1e-5);
  const os::RunResult kopru = kovex({"kopru", os::to_text(step), "-o", os::to_text(dir / "hazir")});
  ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
  for (const fs::path& dosya : {step, fs::path(text::trim(kopru.out))}) {
    const std::vector<xlsx::Sheet> rapor = analiz_et(dosya, dir / os::to_text(dosya.parent_path().filename()));
    ASSERT_FALSE(rapor.empty()) << dosya;
    std::vector<std::vector<std::string>> kalemler;
    for (const auto& s : satirlar(rapor, "BOM Ağacı")) {
      if (s.size() > 9 && s[1] != "0" && s[1] != "Seviye") kalemler.push_back({text::trim(s[0]), s[7], s[6], s[9]});
    }
    EXPECT_EQ(kalemler, (std::vector<std::vector<std::string>>{{"Burc", "PC", "1", "0.133"},
                                                               {"Boru 32x2 mm", "M", "0.1", "1.48"}}))
        << dosya;
  }
}

/// A part is known by its number and its name on every road: the model's STEP alone, the model prepared by the
/// bridge, and that STEP prepared by the bridge. A hinge numbered HNG-60 and named "Menteşe" is bought on each, never
/// a sheet part "HNG" of revision 60; a plate numbered DP-21, placed alone three times, is part DP-21 of no revision;
/// and a plate whose name begins with a figure, "6082 bağlantı plakası", keeps its number BP-12 in its STEP. A model
/// of a name and no number, "Support tube", is numbered by its whole name, never "Support". The one solid of a model
/// is the model itself, on the bridge's road as well: never a number made up for it, as BP-12-P01; so is a frame
/// placed in an assembly, whose bars are numbered after it (F02-01), never after the assembly (MT-5-K01). A model
/// whose one solid is a part of another number, placed ("Tek parça grubu" holding DP-21) or imported ("İthal plaka"
/// importing PL-01 "Taban plakası"), is the root by its own name on every road, and the part below it keeps its own.
TEST_F(KopruKomutu, APartKeepsItsNumberAndNameOnEveryRoad) {
  write("HNG-60.kovex", R"({"ad": "Menteşe", "no": "HNG-60", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [60, 40]},
                                             {"t": "daire", "c": [15, 20], "r": 3}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 2}]})");
  write("DP-21.kovex", R"({"ad": "Dayanma plakası", "no": "DP-21", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [120, 80]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 5}]})");
  write("F02.kovex", R"({"ad": "Kutu çerçeve", "no": "F02", "ozellikler": [
    {"id": "yol", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [800, 600]}]},
    {"id": "i", "tur": "iskelet", "eskiz": "yol", "profil": {"sekiller": [
      {"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]}, {"t": "dikdortgen", "a": [-17, -17], "b": [17, 17]}]}}]})");
  const fs::path grup = write("MT-5.kovex", R"({"ad": "Kapı grubu", "no": "MT-5", "ozellikler": [
    {"id": "h", "tur": "parca", "no": "HNG-60", "sabit": true},
    {"id": "f", "tur": "parca", "no": "F02", "m": [1, 0, 0, 0, 0, 1, 0, 500, 0, 0, 1, 0]},
    {"id": "d1", "tur": "parca", "no": "DP-21", "m": [1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0]},
    {"id": "d2", "tur": "parca", "no": "DP-21", "m": [1, 0, 0, 300, 0, 1, 0, 0, 0, 0, 1, 0]},
    {"id": "d3", "tur": "parca", "no": "DP-21", "m": [1, 0, 0, 500, 0, 1, 0, 0, 0, 0, 1, 0]}]})");
  const fs::path plaka = write("BP-12.kovex", R"({"ad": "6082 bağlantı plakası", "no": "BP-12", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [100, 60]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 3}]})");
  const fs::path destek = write("destek.kovex", R"({"ad": "Support tube", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [100, 60]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 3}]})");
  const fs::path tek = write("MT-6.kovex", R"({"ad": "Tek parça grubu", "no": "MT-6", "ozellikler": [
    {"id": "d1", "tur": "parca", "no": "DP-21", "m": [1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0]}]})");
  const fs::path ithal_parca = write("PL-01.kovex", R"({"ad": "Taban plakası", "no": "PL-01", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [160, 70]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 7}]})");
  os::make_dirs(dir / "ice");
  ASSERT_EQ(kovex({"kur", os::to_text(ithal_parca), "-o", os::to_text(dir / "ice" / "PL-01.step")}).exit_code, 0);
  const fs::path ithal = write("IM-01.kovex", R"({"ad": "İthal plaka", "no": "IM-01", "ozellikler": [
    {"id": "s1", "tur": "step", "kaynak": "PL-01.step", "ad": "Dış plaka"}]})");
  // By model: the root's name, then each item below it.
  const std::map<std::string, std::vector<std::vector<std::string>>> beklenen = {
      {"MT-5",
       {{"Kapı grubu"},
        {"Menteşe", "HNG-60", "None", "Satınalma", "1"},
        {"Kutu çerçeve", "F02", "None", "Montaj grubu", "1"},
        {"Dayanma plakası", "DP-21", "None", "Üretim parçası", "3"}}},
      {"BP-12", {{"6082 bağlantı plakası"}, {"6082 bağlantı plakası", "BP-12", "None", "Üretim parçası", "1"}}},
      {"destek", {{"Support tube"}, {"Support tube", "Support tube", "None", "Üretim parçası", "1"}}},
      {"MT-6", {{"Tek parça grubu"}, {"Dayanma plakası", "DP-21", "None", "Üretim parçası", "1"}}},
      {"IM-01", {{"İthal plaka"}, {"Taban plakası", "PL-01", "None", "Üretim parçası", "1"}}}};

  std::vector<fs::path> yollar;
  for (const fs::path& model : {grup, plaka, destek, tek, ithal}) {
    const fs::path yer = dir / os::to_text(model.stem());
    const fs::path step = yer / "model.step";
    os::make_dirs(yer);
    ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(step)}).exit_code, 0);
    yollar.push_back(step);
    for (const fs::path& kaynak : {model, step}) {
      const fs::path hazir = yer / ("hazir-" + os::to_text(kaynak.extension()).substr(1));
      const os::RunResult kopru = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(hazir)});
      ASSERT_EQ(kopru.exit_code, 0) << kopru.err;
      yollar.emplace_back(text::trim(kopru.out));
    }
  }
  for (const fs::path& dosya : yollar) {
    const std::vector<xlsx::Sheet> rapor = analiz_et(dosya, dosya.parent_path() / "rapor");
    ASSERT_FALSE(rapor.empty()) << dosya;
    const std::string model = os::to_text(*dosya.lexically_relative(dir.path()).begin());
    std::vector<std::vector<std::string>> kalemler;
    for (const auto& s : satirlar(rapor, "BOM Ağacı")) {
      // The root is the model by its name on every road, its STEP's as well, which a file name does not give.
      if (s.size() > 6 && s[1] == "0") {
        EXPECT_EQ(text::trim(s[0]), beklenen.at(model).front()[0]) << dosya;
      }
      if (s.size() > 6 && s[1] == "1") kalemler.push_back({text::trim(s[0]), s[3], s[4], s[5], s[6]});
      if (s.size() > 6 && s[1] == "2" && s[5] == "Üretim parçası") {
        EXPECT_THAT(s[3], testing::StartsWith("F02-")) << dosya;
      }
    }
    EXPECT_EQ(kalemler, std::vector(beklenen.at(model).begin() + 1, beklenen.at(model).end())) << dosya;
  }
}

// A library file is named as its shop likes; the part is numbered as its own model, and so its drawing, numbers it.
TEST_F(KopruKomutu, APlacedPartIsNumberedAsItsOwnModelNotByItsFile) {
  write("a_taban.kovex", R"({"ad": "Taban", "no": "A-702", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [200, 100]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 5}]})");
  write("b1_zbraket.kovex", R"({"ad": "Braket", "no": "B-201", "ozellikler": [
    {"id": "e1", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [60, 40]}]},
    {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 3}]})");
  const std::string model = os::to_text(write("MT-7.kovex", R"({"ad": "Taban grubu", "no": "MT-7", "ozellikler": [
    {"id": "p1", "tur": "parca", "no": "a_taban", "sabit": true},
    {"id": "p2", "tur": "parca", "no": "b1_zbraket", "m": [1, 0, 0, 20, 0, 1, 0, 20, 0, 0, 1, 5]}]})"));

  ASSERT_EQ(kovex({"cizim", model, "-o", os::to_text(dir / "resim.dxf")}).exit_code, 0);
  std::vector<std::string> yazilar;
  for (const dxffile::Entity& varlik : dxffile::read(dir / "resim.dxf").entities) {
    if (const auto* yazi = varlik.as<dxffile::Text>()) yazilar.push_back(yazi->content);
  }
  EXPECT_THAT(yazilar, testing::IsSupersetOf({"A-702", "B-201"}));
  EXPECT_THAT(yazilar, testing::Not(testing::Contains(testing::AnyOf("a_taban", "b1_zbraket"))));

  const std::vector<xlsx::Sheet> rapor = hazirla_ve_analiz_et(model, "MT-7.step", dir.path());
  ASSERT_FALSE(rapor.empty());
  std::vector<std::string> numaralar;
  for (const auto& s : satirlar(rapor, "BOM Ağacı")) {
    if (s.size() > 4 && s[1] == "1") numaralar.push_back(s[3]);
  }
  EXPECT_THAT(numaralar, testing::UnorderedElementsAre("A-702", "B-201"));
}

}  // namespace
}  // namespace morvel::kovexcore
