// From raw-material lines and drawing files to sheet parts, bar cuts and warnings.
#include "analysis/analiz/analiz.h"
#include "analysis/analiz/sifir_miktar.h"

#include <fmt/format.h>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <gp_Ax2.hxx>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/os/files.h"
#include "base/regex.h"
#include "geometry/cutgeom/parca.h"
#include "host/oku/oku.h"
#include "services/depo/depo.h"
#include "support/common/expect.h"
#include "support/dxf/drawings.h"
#include "support/liste/liste.h"
#include "support/pdf/pdf_builder.h"
#include "support/stepfile/stepfile.h"
#include "support/urun/urun.h"

namespace morvel::analiz {
namespace {

using std::nullopt;
using testing::ElementsAre;
using testing::IsEmpty;

class Analiz : public test::FreshData {
 protected:
  // The settings come as JSON text, and null leaves those of the profile in force: a kerf of 2 mm
  // and a density of 7.85. The folder is passed on each call; a test about an analysis without one
  // calls analiz_et itself with nullopt.
  HammaddeAnalizi analiz(std::string_view ayar = "null") {
    return analiz_et(urun.bom, profil, dir.path(), json::parse(ayar));
  }
  // The warnings live in the tree and not in the result, so this must be called after the
  // analysis. A second run on the same tree finds those of the first still there.
  std::vector<std::string> uyarilar() const { return test::uyari_metinleri(urun.bom); }

  test::UrunAgaci urun;
  // The patterns decide which file a part is given: part A of revision 1 has its contour in
  // A_1.dxf, its flat drawing in A-flat.dxf, its drawing sheet in A.pdf and its model in A.stp.
  const profil::Profil profil = test::profil_yap(R"({
      "hammadde_ayarlari": {"kerf_mm": 2, "yogunluk_kg_dm3": 7.85},
      "cizim_kaliplari": {"CON": "{objekt_id}_{rev}.dxf", "DXF": "{objekt_id}-flat.dxf",
                          "DRW": "{objekt_id}.pdf", "STP": "{objekt_id}.stp"}})");
};

// A description and its unit decide together: the sheet in M2 becomes a sheet part, the angle in M
// a bar cut, while the sheet in KG becomes neither and brings no warning. The line whose
// description is not recognised is still listed as a material, which makes four.
TEST_F(Analiz, TypeAndUnitDecideWhatALineBecomes) {
  Kalem& parca = urun.parca(urun.kok(), {.objekt_id = "P", .miktar = 4, .net_kg = 38, .ebat_mm = {{2000, 1000}}});
  urun.hammadde(parca, {.ad = "Sac 3 mm - S235JR", .miktar = 1.5, .birim = "M2", .net_kg = 23.55});
  urun.hammadde(parca, {.ad = "Köşebent 40x40x4 mm", .miktar = 1.25, .birim = "M"});
  urun.hammadde(parca, {.ad = "Sac 3 mm", .birim = "KG"});
  urun.hammadde(parca, {.objekt_id = "H", .ad = "Tutkal", .birim = "M"});

  const HammaddeAnalizi ha = analiz();

  EXPECT_EQ(ha.malzemeler.size(), 4u);
  // 1.25 m per part becomes one length of 1250 mm, and the parent's quantity of 4 becomes the
  // number of pieces.
  ASSERT_EQ(ha.kesimler.size(), 1u);
  EXPECT_EQ(ha.kesimler[0].boy_mm, 1250);
  EXPECT_EQ(ha.kesimler[0].adet(), 4);
  // The row can be worked out by hand. The blank of 1 × 2 m is 2 m², of which 1.5 m² is used, so
  // 25 % is waste. The sheet weighs 1.5 × 23.55 = 35.33 kg net and 2 × 23.55 = 47.1 kg gross, and
  // the listed 38 kg lies 7.6 % above the net. Four parts need 8 m² gross and 6 m² net.
  EXPECT_THAT(sac_parcalari(ha), ElementsAre(Row{"P", "", "",    3,   "S235JR", 4, 1000, 2000,          2,   1.5,
                                                 25,  38, 35.33, 7.6, 47.1,     8, 6,    "açıklamadan", "-", "(kök)"}));
  EXPECT_THAT(uyarilar(),
              ElementsAre("MALZEME H: Malzeme açıklaması 'Tutkal' tanınmadı; okunan bir biçim: 'Sheet 10 mm - S355J2'; "
                          "tür 'Diğer' olarak listelendi"));
}

TEST_F(Analiz, AGradeOfNoFamilyIsNamedWhereItIsWeighedAsSteel) {
  // A density past what any material weighs, or past what a number holds, is no density the grade is written as.
  const std::string DOKUZLAR = std::string(400, '9') + " kg/dm3";
  // The first three grades and the density written with a decimal comma pass without a word. The
  // other four are weighed as steel and must be named, in the order of their lines.
  const std::string kaliteler[] = {"S235JR",  "7075",       "C11000",        "Titanium",
                                   "XYZ-999", "2,7 kg/dm3", "100000 kg/dm3", DOKUZLAR};
  for (const std::string& kalite : kaliteler) {
    urun.sac(urun.kok(), {.objekt_id = kalite, .ebat_mm = {{100, 100}}}, fmt::format("Sac 2 mm - {}", kalite), 0.01);
  }
  // A sheet without a grade names nothing that could be unknown, so the steel density is taken for
  // it without a warning.
  urun.sac(urun.kok(), {.objekt_id = "G", .ebat_mm = {{100, 100}}}, "Sac 2 mm", 0.01);
  analiz_et(urun.bom, profil, nullopt);
  std::vector<std::string> malzeme;
  for (const std::string& uyari : uyarilar()) {
    // Only the warnings about materials count here; a warning of another kind would otherwise
    // upset the exact list below.
    if (uyari.starts_with("MALZEME")) malzeme.push_back(uyari);
  }
  EXPECT_THAT(malzeme,
              ElementsAre(testing::HasSubstr("'Titanium' kalitesi tanınmadı; çelik yoğunluğuyla (7.85 kg/dm³)"),
                          testing::HasSubstr("'XYZ-999' kalitesi tanınmadı"),
                          testing::HasSubstr("'100000 kg/dm3' kalitesi tanınmadı"),
                          testing::HasSubstr("'" + DOKUZLAR + "' kalitesi tanınmadı")));
}

TEST_F(Analiz, TheCallersSettingsLieOverTheProfiles) {
  // The two settings are merged key by key: the density of the caller replaces 7.85, and the kerf
  // that the caller does not mention stays at 2. Settings that are no JSON object are refused
  // rather than ignored.
  EXPECT_EQ(json::write(analiz(R"({"yogunluk_kg_dm3": 8})").ayar()), R"({"kerf_mm": 2, "yogunluk_kg_dm3": 8})");
  EXPECT_THROW(analiz("[1]"), InvalidValue);
}

// The five parts run through the cases: A has its contour, B has one of revision 0 instead of 1, C
// has only a flat drawing, D has a file that is no drawing, and E has neither a file nor a listed
// size. B's number also holds a colon and a space, which must survive into the file name.
TEST_F(Analiz, TheContourGivesTheSizeEvenUnderAnotherRevision) {
  for (const char* ad : {"A_1.dxf", "B: 2_0.dxf", "C-flat.dxf"}) dxffile::save(test::plate(300, 200), dir / ad);
  write("D_1.dxf", "no drawing");
  for (const char* id : {"A", "B: 2", "C", "D"}) {
    // The listed 400 × 500 mm differs from the drawn 300 × 200 mm, so the size of a result shows
    // which source it was taken from.
    urun.sac(urun.kok(), {.objekt_id = id, .rev = "1", .ebat_mm = {{400, 500}}}, "Sac 3 mm", 0.05);
  }
  urun.sac(urun.kok(), {.objekt_id = "E"}, "Sac 3 mm", 0.05);

  // This run must come before the one with the folder: it shows that the list's size is used and
  // leaves no warnings behind that the later exact comparison would find.
  EXPECT_EQ(analiz_et(urun.bom, profil, nullopt).sac_parcalar.at(0).ebat, (dxf::Ebat{400, 500, "açıklamadan"}));
  EXPECT_THAT(uyarilar(), IsEmpty()) << "without a folder no file is missed";

  const auto saclar = analiz().sac_parcalar;
  ASSERT_EQ(saclar.size(), 5u);
  // A size is held with its smaller side first, so the plate drawn as 300 × 200 is expected as 200
  // × 300.
  EXPECT_EQ(saclar[0].ebat, (dxf::Ebat{200, 300, "A_1.dxf"}));
  EXPECT_EQ(saclar[1].ebat, (dxf::Ebat{200, 300, "B: 2_0.dxf"}));
  EXPECT_EQ(saclar[1].dxf_yolu, dir / "B: 2_0.dxf");
  // The flat drawing is taken as the file to cut but does not replace the size of the list, unlike
  // a contour.
  EXPECT_EQ(saclar[2].ebat, (dxf::Ebat{400, 500, "açıklamadan"}));
  EXPECT_EQ(saclar[2].dxf_yolu, dir / "C-flat.dxf");
  // D had a listed size too, yet ends without one: a contour that is present but cannot be read
  // casts doubt on the list, and the sheets are estimated from the net area instead.
  EXPECT_EQ(saclar[3].ebat, nullopt);
  EXPECT_EQ(saclar[4].dxf_yolu, nullopt);
  // A contour that is there but does not read is damaged, not missing.
  EXPECT_THAT(uyarilar(),
              ElementsAre("DXF B: 2: CON.dxf farklı revizyonla kullanıldı: ≠rev: B: 2_0.dxf",
                          "DXF D: D_1.dxf okunamadı (DXF bozuk: 1. satırda grup kodu yok); ebatı bilinmiyor, "
                          "levha tahmini BOM m² × fire varsayımıyla yapıldı",
                          "DXF E: CON.dxf bulunamadı; levha tahmini BOM m² × fire varsayımıyla yapıldı"));
}

/// A link in a contour's place that is not followed (it leads back to itself, nowhere, or into the system's folders)
/// is a contour that cannot be read: the part loses the list's size, as with a damaged file, and is not called one
/// without a contour.
TEST_F(Analiz, ALinkInTheContoursPlaceThatIsNotFollowedIsUnreadableNotMissing) {
  // The target is relative to the folder of the link, so this one names itself. The second leads
  // to a name that does not exist. The third leads to a file that does exist, so it is refused for
  // where it lies.
  fs::create_symlink("F_1.dxf", dir / "F_1.dxf");
  fs::create_symlink(dir / "gone.dxf", dir / "G_1.dxf");
  fs::create_symlink("/proc/self/status", dir / "H_1.dxf");
  // The reasons are put together only now that the links exist, since two of the paths are
  // resolved through the links themselves. Resolving also keeps the test independent of where its
  // folder lies.
  const std::pair<const char*, std::string> parcalar[] = {
      {"F", fmt::format("{} konumuna bağlantı, kendine dönen bir bağlantı", os::to_text(os::resolve(dir / "F_1.dxf")))},
      {"G", fmt::format("{} konumuna bağlantı, bulunamadı", os::to_text(os::resolve(dir / "gone.dxf")))},
      {"H", fmt::format("{} konumuna bağlantı, bir sistem dosyası", os::to_text(os::resolve(dir / "H_1.dxf")))}};
  std::vector<std::string> beklenen;
  for (const auto& [id, neden] : parcalar) {
    urun.sac(urun.kok(), {.objekt_id = id, .rev = "1", .ebat_mm = {{400, 500}}}, "Sac 3 mm", 0.05);
    beklenen.push_back(
        fmt::format("DXF {}: {}_1.dxf okunamadı ({}); ebatı bilinmiyor, levha tahmini BOM m² × fire "
                    "varsayımıyla yapıldı",
                    id, id, neden));
  }
  // Both the size and the file must be empty; a size of 400 × 500 here would mean that the part
  // had fallen back to the list as one without a contour does.
  for (const SacParca& sac : analiz().sac_parcalar) {
    EXPECT_EQ(sac.ebat, nullopt) << sac.parca->objekt_id;
    EXPECT_EQ(sac.dxf_yolu, nullopt) << sac.parca->objekt_id;
  }
  EXPECT_THAT(uyarilar(), testing::ElementsAreArray(beklenen));
}

TEST_F(Analiz, AreasAndWeightsThatCannotBeRightAreReported) {
  urun.sac(urun.kok(), {.objekt_id = "A", .ebat_mm = {{1000, 2000}}}, "Sac 3 mm", 2.03, 24.5);
  urun.sac(urun.kok(), {.objekt_id = "B", .ebat_mm = {{1000, 2000}}}, "Sac 3 mm", 2.05, 26);
  // A small part's 0.00066 m², which the list rounds to 0.0007, fits its blank of 0.000672 m².
  urun.sac(urun.kok(), {.objekt_id = "C", .ebat_mm = {{26, 25.85}}}, "Sac 3 mm", 0.0007, 24);
  // With a density of 8 the theoretical weight of 3 mm sheet is a round 3 × 8 = 24 kg/m².
  analiz(R"({"yogunluk_kg_dm3": 8})");
  EXPECT_THAT(uyarilar(),
              ElementsAre("DXF B: DXF brüt alanı (2.000 m²) BOM net alanından (2.05 m²) küçük; DXF kontrol edilmeli",
                          "AGIRLIK H: kg/m² 26, teorik 24.0 (kalınlık 3 mm × 8)"));
}

// The density set by the caller serves only the sheet without a grade: 3 × 8 = 24. The others are
// weighed by their own, such as 3 × 2.7 = 8.1 for 6061 and 2 × 7.9 = 15.8 for 1.4301. A weight of
// zero counts as none given, but a stated weight that disagrees is kept and reported, as with the
// 23.55.
TEST_F(Analiz, ASheetIsWeighedByItsGradeAndALineWithoutWeightTakesIt) {
  const struct {
    const char* ad;
    std::optional<double> kg_m2;
    double beklenen;
  } ornekler[] = {
      {"Sac 3 mm", nullopt, 24},
      {"Sac 3 mm - 6061", 0, 8.1},
      {"Sac 3 mm - 6061", 8.1, 8.1},
      {"Sac 3 mm - EN AW-5754", 23.55, 23.55},
      {"Sac 2 mm - 1.4301", nullopt, 15.8},
  };
  for (const auto& ornek : ornekler) urun.sac(urun.kok(), {.objekt_id = "P"}, ornek.ad, 0.5, ornek.kg_m2);
  const HammaddeAnalizi ha = analiz_et(urun.bom, profil, nullopt, json::parse(R"({"yogunluk_kg_dm3": 8})"));
  for (std::size_t i = 0; i < std::size(ornekler); ++i) {
    const SacParca& sac = ha.sac_parcalar.at(i);
    EXPECT_NEAR(sac.hammadde->net_kg.value(), ornekler[i].beklenen, 1e-9) << ornekler[i].ad;
    // The line holds half a square metre, so its total is half the weight per square metre.
    EXPECT_NEAR(sac.hammadde->toplam_kg().value(), ornekler[i].beklenen / 2, 1e-9) << ornekler[i].ad;
  }
  EXPECT_THAT(uyarilar(), ElementsAre("AGIRLIK H: kg/m² 23.55, teorik 8.0 (kalınlık 3 mm × 2.67)"));
}

// A flat pattern that the reader of the list already attached is used even without a folder. Its
// size is measured from the file, and a note that begins with STEP supplies the bends. The second
// part has neither that note nor an existing file: its listed size stands, and no bends are taken
// from the note.
TEST_F(Analiz, AReadersFlatPatternStandsInForTheContour) {
  const fs::path acinim = dir / "acinim.dxf";
  dxffile::save(test::plate(300, 200), acinim);
  urun.sac(urun.kok(), {.notlar = "STEP; 3 büküm", .dxf_yolu = acinim}, "Sac 3 mm", 0.05);
  urun.sac(urun.kok(), {.notlar = "3 büküm", .ebat_mm = {{400, 500}}, .dxf_yolu = dir / "yok.dxf"}, "Sac 3 mm", 0.05);

  const auto saclar = analiz_et(urun.bom, profil, nullopt).sac_parcalar;

  EXPECT_EQ(saclar.at(0).ebat, (dxf::Ebat{200, 300, "acinim.dxf"}));
  EXPECT_EQ(saclar[0].dxf_yolu, acinim);
  EXPECT_EQ(saclar[0].bukum, (BukumBilgisi{true, false, {}, {}, {"step-geometri"}, 3}));
  EXPECT_EQ(saclar.at(1).ebat, (dxf::Ebat{400, 500, "STEP açınımı"}));
  EXPECT_EQ(saclar[1].bukum, nullopt);
}

// The sides are compared with the 100 × 180 mm of the solid. Flat part B is 0.9 mm off on each
// side and keeps its contour. Bends allow more, since a flat length depends on how the bend is
// reckoned: with two of them 6.9 mm is accepted and 7.1 mm refused.
TEST_F(Analiz, AContourOfAnotherSizeThanThePartsSolidIsAnotherPartsDrawing) {
  const fs::path acinim = dir / "acinim.dxf";
  dxffile::save(test::plate(100, 180), acinim);
  const struct {
    const char* id;
    const char* notlar;
    Vec2 kontur;
    bool kendi;
  } ornekler[] = {
      {"A", "STEP", {160, 470}, false},
      {"B", "STEP", {100.9, 179.1}, true},
      {"C", "STEP; 2 büküm", {106.9, 180}, true},
      {"D", "STEP; 2 büküm", {107.1, 180}, false},
  };
  for (const auto& ornek : ornekler) {
    dxffile::save(test::plate(ornek.kontur.x, ornek.kontur.y), dir / fmt::format("{}_1.dxf", ornek.id));
    urun.sac(urun.kok(),
             {.objekt_id = ornek.id, .rev = "1", .notlar = ornek.notlar, .ebat_mm = {{180, 100}}, .dxf_yolu = acinim},
             "Sac 3 mm", 0.018);
  }
  const auto saclar = analiz().sac_parcalar;
  for (std::size_t i = 0; i < std::size(ornekler); ++i) {
    const bool kendi = ornekler[i].kendi;
    // A refused contour must lose the file as well as the size, or the part would be nested by one
    // outline and cut by another.
    EXPECT_EQ(saclar.at(i).dxf_yolu, kendi ? dir / fmt::format("{}_1.dxf", ornekler[i].id) : acinim) << i;
    EXPECT_EQ(saclar[i].ebat->dosya, kendi ? fmt::format("{}_1.dxf", ornekler[i].id) : "STEP açınımı") << i;
  }
  EXPECT_THAT(uyarilar(),
              ElementsAre("DXF A: CON.dxf A_1.dxf (160 × 470 mm) parçanın STEP katısıyla (100 × 180 mm) uyuşmuyor; "
                          "başka bir parçanın çizimi sayıldı, parça STEP dış hattından kesildi",
                          testing::StartsWith("DXF D: CON.dxf D_1.dxf (107.1 × 180 mm)")));
}

// The arms of 50 and 30 mm and the bend between them make the contour's 84.2 mm. The first run has
// a model but no drawing sheet, and the part does not count as bent; once the sheet notes a bend,
// the model supplies the place of its line.
TEST_F(Analiz, TheModelLocatesTheBendsThatTheDrawingOnlyNotes) {
  test::step_yaz({"P", test::bukulu_sac({.kollar = {50, 30}, .acilar = {90}, .en = 100})}, dir / "P.stp");
  dxffile::save(test::plate(84.2, 100), dir / "P_1.dxf");
  urun.sac(urun.kok(), {.objekt_id = "P"}, "Sac 2 mm", 0.008);
  EXPECT_FALSE(analiz().sac_parcalar.at(0).bukumlu());

  test::PdfBuilder().text({50, 100}, "UP 90° R2").save(dir / "P.pdf");
  const BukumBilgisi bukum = analiz().sac_parcalar.at(0).bukum.value();
  ASSERT_EQ(bukum.cizgiler.size(), 1u);
  EXPECT_EQ(bukum.cizgiler[0].kaynak, CizgiKaynagi::step);
}

TEST_F(Analiz, AModelsFlatIsKeptByWhatItHoldsSoThatNoOtherReadingOfItCutsIt) {
  test::step_yaz({"P", test::bukulu_sac({.kollar = {50, 30}, .acilar = {90}, .en = 100})}, dir / "P.stp");
  // Each run reads a list of its own, as another job would.
  const auto acinim = [&](const char* k) {
    // The variable has to stay set while the analysis runs, because the flat pattern is unfolded
    // within that call.
    const test::ScopedEnv degisken("PELMORA_BUKUM_K", k);
    test::UrunAgaci liste;
    liste.sac(liste.kok(), {.objekt_id = "P"}, "Sac 2 mm", 0.008);
    const SacParca sac = analiz_et(liste.bom, profil, dir.path(), json::null()).sac_parcalar.at(0);
    return std::pair{sac.dxf_yolu.value(), sac.ebat.value()};
  };
  // The neutral axis at a third of the thickness or at its middle: the bend takes 0.53 mm more in the second.
  const auto [ucte_bir, ucte_bir_ebat] = acinim("0.33");
  const auto [yarim, yarim_ebat] = acinim("0.5");
  // Were both patterns kept under one name, the second run would overwrite the first, and a job
  // still holding that path would cut the wrong length.
  EXPECT_NE(ucte_bir, yarim);
  // The bend of 90° lengthens by π/2 times the shift of the neutral axis, which is 0.17 of the 2
  // mm thickness: about 0.53 mm.
  EXPECT_NEAR(yarim_ebat.en_mm - ucte_bir_ebat.en_mm, std::numbers::pi / 2 * 0.17 * 2, 0.06);
  for (const auto& [dosya, ebat] : {std::pair{ucte_bir, ucte_bir_ebat}, std::pair{yarim, yarim_ebat}}) {
    // Both files are read back after both runs, so a file that the later run had replaced would
    // show the wrong size here.
    const dxf::Ebat okunan = dxf::dxf_ebat(dosya).value();
    EXPECT_NEAR(okunan.en_mm, ebat.en_mm, 1e-6) << dosya;
    EXPECT_NEAR(okunan.boy_mm, ebat.boy_mm, 1e-6) << dosya;
  }
  // The same model with the same factor leads to the same file again, so repeated jobs do not pile
  // up copies.
  EXPECT_EQ(acinim("0.33").first, ucte_bir);
}

// Three parts share a zero area. KALIN has a model of another thickness than its list, BOZUK a
// file that is no model, and P a model that fits. Only P is filled, and only its zero warning is
// withdrawn.
TEST_F(Analiz, AnAreaRoundedToZeroIsTakenFromTheModel) {
  for (const char* ad : {"P.stp", "KALIN.stp"}) test::step_yaz({"P", test::kutu({40, 30, 3})}, dir / ad);
  write("BOZUK.stp", "no model");
  const auto ekle = [&](const char* id, const char* malzeme) -> Kalem& {
    Kalem& parca = urun.sac(urun.kok(), {.objekt_id = id, .miktar = 2, .ebat_mm = {{30, 40}}}, malzeme, 0);
    // The raw-material line gets a number of its own, since the zero warning is found again by
    // that number and not by the part's.
    parca.cocuklar[0]->objekt_id = std::string("H-") + id;
    // This plays the warning that a list's reader leaves on a zero quantity, which the analysis
    // must take back once it has filled the area.
    urun.bom.uyar("OKUMA", *parca.cocuklar[0], "Miktar sıfır");
    return parca;
  };
  ekle("KALIN", "Sac 4 mm");
  ekle("BOZUK", "Sac 3 mm");
  const Kalem& parca = ekle("P", "Sac 3 mm");

  const auto saclar = analiz().sac_parcalar;

  EXPECT_EQ(saclar.at(0).net_m2, 0);
  // The model's 40 × 30 mm are 0.0012 m². Two parts double that to 0.0024 m² on the line, and 3600
  // mm³ of steel at 7.85 weigh 28.26 g, held as 0.0283 kg.
  EXPECT_EQ(saclar.at(2).net_m2, 0.0012);
  EXPECT_EQ(parca.cocuklar[0]->etkin_miktar, 0.0024);
  EXPECT_EQ(parca.net_kg, 0.0283);
  EXPECT_THAT(uyarilar(),
              ElementsAre("OKUMA H-KALIN: Miktar sıfır", "OKUMA H-BOZUK: Miktar sıfır",
                          "MALZEME KALIN: listede 4 mm, STEP modelinde 3 mm kalınlık; liste kalınlığı kullanıldı",
                          "BILGI P: BOM'da sac alanı 0 ya da yok; STEP modelinden 1200 mm² ve 28.3 g hesaplandı"));
}

/// Each line whose area was filled takes back the first of the reader's zero warnings on its number that is still
/// there, as it would one at a time: a number on several lines may carry several.
TEST(SifirUyarilari, TakeBackAsManyOfEachNumbersFirstZeroWarningsAsWereFilled) {
  Bom bom;
  // Only an OKUMA warning that states a zero quantity may go. The KG entry speaks of zero but is
  // of another kind, and the one on the unit is of the right kind but says something else.
  bom.uyarilar = std::vector<Uyari>{
      {"OKUMA", "H-1", "Sac 3 mm", "Miktar sıfır veya boş (0 M2)"},
      {"OKUMA", "H-2", "Sac 3 mm", "Miktar sıfır veya boş (0 M2)"},
      {"KG", "H-1", "Sac 3 mm", "Miktar sıfır değil"},
      {"OKUMA", "H-1", "Sac 3mm", "Miktar sıfır veya boş (0 m2)"},
      {"OKUMA", "H-1", "Sac 3 mm", "Beklenmeyen birim 'QQ'"},
      {"OKUMA", "H-1", "Sac 4 mm", "Miktar sıfır veya boş (0 M2)"},
  };
  SifirUyarilari geri_alinacak;
  // H-1 is filled twice, so its first two zero warnings go and the one on the 4 mm sheet stays.
  // H-3 has no warning at all, which must be harmless.
  for (const char* no : {"H-1", "H-3", "H-1"}) geri_alinacak.ekle(Kalem{.objekt_id = no});
  geri_alinacak.geri_al(bom);
  // Taking back uses up what was noted: a second call must not remove the third zero warning of
  // H-1.
  geri_alinacak.geri_al(bom);
  EXPECT_THAT(test::uyari_metinleri(bom),
              ElementsAre("OKUMA H-2: Miktar sıfır veya boş (0 M2)", "KG H-1: Miktar sıfır değil",
                          "OKUMA H-1: Beklenmeyen birim 'QQ'", "OKUMA H-1: Miktar sıfır veya boş (0 M2)"));
  // The index of what is there still finds a warning given again.
  bom.uyar("OKUMA", Kalem{.objekt_id = "H-2", .ad = "Sac 3 mm"}, "Miktar sıfır veya boş (0 M2)");
  // The repeated warning is recognised as already present and not added, although the removals
  // moved it from second place to first.
  EXPECT_EQ(bom.uyarilar.size(), 4);
}

// The weight is that of the box: 100 × 50 × 2 mm is 10000 mm³, which at 7.85 makes 78.5 g, told as
// 0.079 kg. N has a listed weight, and that alone is enough to keep its identical model from being
// mentioned.
TEST_F(Analiz, AMadePartWithoutWeightOrMaterialIsToldWhatItsModelWeighs) {
  test::step_yaz({"M", test::kutu({100, 50, 2})}, dir / "M.stp");
  test::step_yaz({"N", test::kutu({100, 50, 2})}, dir / "N.stp");
  urun.parca(urun.kok(), {.objekt_id = "M", .sinif = URETIM});
  urun.parca(urun.kok(), {.objekt_id = "N", .net_kg = 0.08, .sinif = URETIM});
  analiz();
  EXPECT_THAT(uyarilar(), ElementsAre("KG M: listede ağırlığı ve hammadde satırı yok; STEP modeline göre 2 mm sac, "
                                      "0.005 m², 0.079 kg"));
}

TEST_F(Analiz, AListPartsOwnModelGivesItsOutlineAndRefusesAnotherPartsContour) {
  // A: its contour drawn at 5:1; B: no contour; C: a contour that is its own; D: the list's thickness is not the
  // model's.
  for (const char* id : {"A", "B", "C"})
    test::step_yaz({id, test::kutu({198, 198, 3})}, dir / fmt::format("{}.stp", id));
  test::step_yaz({"D", test::kutu({100, 50, 1.5})}, dir / "D.stp");
  // Five times 198 is 990, so the contour has the right shape at the wrong scale, and the model's
  // size has to overrule it.
  dxffile::save(test::plate(990, 990), dir / "A_1.dxf");
  dxffile::save(test::plate(198.4, 197.8), dir / "C_1.dxf");
  // The area of 0.0392 m² is 198 × 198 mm rounded, so for these parts the list agrees with the
  // model.
  for (const char* id : {"A", "B", "C"}) urun.sac(urun.kok(), {.objekt_id = id, .rev = "1"}, "Sac 3 mm", 0.0392);
  urun.sac(urun.kok(), {.objekt_id = "D", .rev = "1"}, "Sac 2 mm", 0.005);

  const auto saclar = analiz().sac_parcalar;
  const std::pair<const char*, Vec2> beklenen[] = {{"STEP modeli", {198, 198}},
                                                   {"STEP modeli", {198, 198}},
                                                   {"C_1.dxf", {197.8, 198.4}},
                                                   {"STEP modeli", {50, 100}}};
  for (std::size_t i = 0; i < std::size(beklenen); ++i) {
    ASSERT_TRUE(saclar.at(i).ebat) << i;
    EXPECT_EQ(saclar[i].ebat->dosya, beklenen[i].first) << i;
    EXPECT_NEAR(saclar[i].ebat->en_mm, beklenen[i].second.x, 0.06) << i;
    EXPECT_NEAR(saclar[i].ebat->boy_mm, beklenen[i].second.y, 0.06) << i;
    // Even B, for which no contour lies in the folder, has a file to cut: the outline taken from
    // the model is available as a drawing.
    EXPECT_TRUE(saclar[i].dxf_yolu) << i;
  }
  EXPECT_EQ(saclar[2].dxf_yolu, dir / "C_1.dxf");
  EXPECT_THAT(uyarilar(),
              ElementsAre("DXF A: CON.dxf A_1.dxf (990 × 990 mm) parçanın STEP katısıyla (198 × 198 mm) "
                          "uyuşmuyor; başka bir parçanın çizimi sayıldı, parça STEP dış hattından kesildi",
                          "MALZEME D: listede 2 mm, STEP modelinde 1.5 mm kalınlık; liste kalınlığı kullanıldı"));
}

TEST_F(Analiz, ADamagedModelGivesNoOutlineAndFailsTheRun) {
  // One circle of the hole given another radius: its edge stands 2 mm off the bore, so the hole would be cut too small.
  test::step_yaz({"P", test::delikli_plaka({100, 60, 3}, {{50, 30}}, 10)}, dir / "P.stp");
  // The diameter of 10 appears in the model as a radius of 5. The number of replacements is
  // limited to one, so a single circle changes and no longer fits the bore, while the
  // back-reference keeps its placement.
  write("P.stp", Regex(R"(CIRCLE\('',(#[0-9]+),5\.\))").replace(os::read_file(dir / "P.stp"), "CIRCLE('',\\1,3.)", 1));
  urun.sac(urun.kok(), {.objekt_id = "P", .rev = "1"}, "Sac 3 mm", 0.006);

  const auto saclar = analiz().sac_parcalar;
  ASSERT_EQ(saclar.size(), 1U);
  // The check leaves open whether the part has a size from elsewhere; what it forbids is a size
  // taken from the damaged model.
  EXPECT_FALSE(saclar[0].ebat && saclar[0].ebat->dosya == "STEP modeli");
  EXPECT_THAT(uyarilar(), testing::Contains(testing::StartsWith("BOZUK P: STEP modeli bozuk (P.stp): ")));
}

/// What one sheet part of an analysis cuts and weighs: its blank, holes, area and weight; or the damage that lost it.
struct Kesilen {
  std::optional<Vec2> ebat;
  std::size_t delik = 0;
  double m2 = 0;
  double kg = 0;
  bool bozuk = false;
  bool yaklasik = false;  ///< The cutting check stops the outline as only roughly the blank's.
};

// Reduces a run to values that can be compared between two ways of reading. Unless there is
// exactly one sheet part with both a size and a file, only the damage flag is filled and the rest
// stays empty or zero.
Kesilen kesilen(const HammaddeAnalizi& ha, const Bom& bom) {
  const bool bozuk = std::ranges::any_of(bom.uyarilar, [](const Uyari& u) { return u.tur == BOZUK_DOSYA; });
  if (ha.sac_parcalar.size() != 1 || !ha.sac_parcalar[0].ebat || !ha.sac_parcalar[0].dxf_yolu) return {.bozuk = bozuk};
  const SacParca& sac = ha.sac_parcalar[0];
  // The holes are counted in the file that would be cut, so a hole that was lost when the flat
  // pattern was written shows up. A file without a usable geometry counts as having none.
  const auto geometri = cutgeom::parca_geometri(*sac.dxf_yolu);
  return {.ebat = Vec2{sac.ebat->en_mm, sac.ebat->boy_mm},
          .delik = geometri ? geometri->delikler.size() : 0,
          .m2 = sac.net_m2,
          .kg = sac.parca->net_kg.value_or(0),
          .bozuk = bozuk,
          .yaklasik = sac.parca->acinim_yaklasik};
}

// Every shape is read twice, once as a file on its own and once as the model of a list part, and
// both must cut and weigh the same. No expected figures are written down: the lone reading is the
// measure for the other.
TEST_F(Analiz, AListPartsOwnModelIsReadAsALoneStepFileOfItIs) {
  const TopoDS_Shape plaka = test::delikli_plaka({100, 60, 4}, {{50, 30}}, 10);
  // A hole sunk askew meets the faces in curves that are no circles about the cone's axis: the faces cannot tell the
  // volume, and the kernel weighs the plate.
  const TopoDS_Shape havsali =
      BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCone(gp_Ax2({50, 30, 0.5}, gp_Dir(0.3, 0, 1)), 4.5, 8.5, 4).Shape())
          .Shape();
  // Bent and sunk askew, the kernel weighs it, but its flat pattern is only roughly the blank's.
  const TopoDS_Shape braket =
      test::delik_ac(test::bukulu_sac({.kollar = {50, 30}, .acilar = {90}}), {25, 0, 50}, {0, 1, 0}, 6);
  const TopoDS_Shape havsali_braket =
      BRepAlgoAPI_Cut(braket, BRepPrimAPI_MakeCone(gp_Ax2({25, -3, 50}, gp_Dir(0.3, 1, 0)), 3, 9, 6).Shape()).Shape();
  const struct {
    const char* ne;
    TopoDS_Shape sekil;
    const char* bozulma = nullptr;  ///< A circle's radius written otherwise: its edge stands off the bore.
    const char* kalinlik = "Sac 4 mm";
  } ornekler[] = {{"faces that vouch", plaka},
                  {"a volume the faces cannot tell", havsali},
                  {"an edge off its surface", plaka, "CIRCLE('',\\1,3.)"},
                  {"a rough flat pattern", havsali_braket, nullptr, "Sac 2 mm"}};
  for (const auto& ornek : ornekler) {
    // Each round overwrites the same P.stp, so both readings below must be finished before the
    // next shape is written.
    const fs::path model = test::step_yaz({"P", ornek.sekil}, dir / "P.stp");
    if (ornek.bozulma)
      write("P.stp", Regex(R"(CIRCLE\('',(#[0-9]+),5\.\))").replace(os::read_file(model), ornek.bozulma, 1));

    const Json ayarlar = depo::ayarlar_yukle();
    const Json& hammadde = json::get(ayarlar, "hammadde_ayarlari");
    Bom tek = oku::oku(model, nullptr, true, ayarlar);
    const Kesilen tek_basina = kesilen(analiz_et(tek, *tek.profil, dir.path(), hammadde), tek);
    test::UrunAgaci liste;
    // The line has an area of zero, which forces area and weight to come from the model; a listed
    // area would be kept and hide a difference.
    liste.sac(liste.kok(), {.objekt_id = "P", .rev = "1"}, ornek.kalinlik, 0);
    // The witness is built from the same settings that the lone reading used, so that a differing
    // density or bend factor cannot be the cause of a mismatch.
    const Kesilen listede =
        kesilen(analiz_et(liste.bom, profil, dir.path(), hammadde, oku::model_tanigi(ayarlar)), liste.bom);

    EXPECT_EQ(listede.bozuk, tek_basina.bozuk) << ornek.ne;
    ASSERT_EQ(listede.ebat.has_value(), tek_basina.ebat.has_value()) << ornek.ne;
    // When the lone reading yields no outline, the list part was just shown to have none either,
    // and nothing is left to compare.
    if (!tek_basina.ebat) continue;
    EXPECT_NEAR(listede.ebat->x, tek_basina.ebat->x, 0.05) << ornek.ne;
    EXPECT_NEAR(listede.ebat->y, tek_basina.ebat->y, 0.05) << ornek.ne;
    EXPECT_EQ(listede.delik, tek_basina.delik) << ornek.ne;
    EXPECT_NEAR(listede.m2, tek_basina.m2, 1e-6) << ornek.ne;
    EXPECT_NEAR(listede.kg, tek_basina.kg, 1e-4) << ornek.ne;
    EXPECT_EQ(listede.yaklasik, tek_basina.yaklasik) << ornek.ne;
  }
}

/// A job reads the shop's settings once, checks them, and unfolds and weighs its parts' own models by that copy: a
/// settings file saved anew while the job runs changes nothing of it.
TEST_F(Analiz, AJobUnfoldsAndWeighsItsModelsByTheSettingsThatItChecked) {
  test::step_yaz({"P", test::bukulu_sac({.kollar = {50, 30}, .acilar = {90}})}, dir / "P.stp");
  // The material settings and the witness are both made from the one copy handed in. If either
  // were loaded anew inside the analysis, the comparison after the second save would fail.
  const auto listede = [&](const Json& ayarlar) {
    test::UrunAgaci liste;
    liste.sac(liste.kok(), {.objekt_id = "P", .rev = "1"}, "Sac 2 mm", 0);
    const HammaddeAnalizi ha =
        analiz_et(liste.bom, profil, dir.path(), json::get(ayarlar, "hammadde_ayarlari"), oku::model_tanigi(ayarlar));
    const Kesilen kesilen_ = kesilen(ha, liste.bom);
    return std::tuple(kesilen_.ebat.value().x, kesilen_.ebat.value().y, kesilen_.m2, kesilen_.kg);
  };
  depo::ayarlar_kaydet({{"hammadde_ayarlari", {{"yogunluk_kg_dm3", 7.7}, {"bukum_k", 0.5}}}});
  const Json denetlenen = depo::ayarlar_yukle();
  const auto beklenen = listede(denetlenen);
  // At K 0.5 the neutral axis of the 2 mm sheet lies 1 mm deep. With an inner radius of 2 mm the
  // bend takes π/2 × 3 = 4.71 mm, and with the arms of 50 and 30 mm that makes 84.7 mm.
  EXPECT_NEAR(std::get<0>(beklenen), 84.7, 0.05) << "unfolded at K 0.5";

  depo::ayarlar_kaydet({{"hammadde_ayarlari", {{"yogunluk_kg_dm3", 8.0}, {"bukum_k", 0.2}}}});
  // The figures are compared without a tolerance, since the same model and the same settings must
  // give the same numbers to the last digit.
  EXPECT_EQ(listede(denetlenen), beklenen);
  const auto yeni = listede(depo::ayarlar_yukle());
  // This proves that the save did matter: with the settings loaded again, the smaller bend factor
  // changes the length and the new density the weight. Without it, the equality above could hold
  // for settings that have no effect.
  EXPECT_NE(std::get<0>(yeni), std::get<0>(beklenen));
  EXPECT_NE(std::get<3>(yeni), std::get<3>(beklenen));
}

/// A witness that fails on a list part's model, as the kernel's program that cannot be started does, is said on the
/// part and fails the run as a damaged model does; a fault of the engine's own is not taken for a part without a model.
TEST_F(Analiz, AModelThatTheWitnessFailsOnIsSaidNotTakenForNone) {
  const TopoDS_Shape plaka = test::delikli_plaka({100, 60, 4}, {{50, 30}}, 10);
  // A hole sunk askew, whose volume the faces cannot tell: the witness is asked.
  test::step_yaz(
      {"P", BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCone(gp_Ax2({50, 30, 0.5}, gp_Dir(0.3, 0, 1)), 4.5, 8.5, 4).Shape())
                .Shape()},
      dir / "P.stp");
  test::UrunAgaci liste;
  // The listed 0.006 m² is the full 100 × 60 mm, so the witness is asked here for the outline and
  // not to fill an area of zero.
  liste.sac(liste.kok(), {.objekt_id = "P", .rev = "1"}, "Sac 4 mm", 0.006);
  // The failure is thrown as a SystemError, the kind that is turned into a warning on the part;
  // the logic_error further down has to pass through the analysis untouched.
  const sheetgeom::ModelTanigi baslamayan = [](const fs::path&, bool) -> std::optional<sheetgeom::ModelKatilari> {
    throw SystemError("kovex başlatılamadı");
  };
  analiz_et(liste.bom, profil, dir.path(), json::null(), baslamayan);
  EXPECT_THAT(test::uyari_metinleri(liste.bom),
              testing::Contains(testing::HasSubstr("STEP modeli bozuk (P.stp): kovex başlatılamadı")));

  const sheetgeom::ModelTanigi hatali = [](const fs::path&, bool) -> std::optional<sheetgeom::ModelKatilari> {
    throw std::logic_error("bir hata");
  };
  test::UrunAgaci ikinci;
  ikinci.sac(ikinci.kok(), {.objekt_id = "P", .rev = "1"}, "Sac 4 mm", 0.006);
  EXPECT_THROW(analiz_et(ikinci.bom, profil, dir.path(), json::null(), hatali), std::logic_error);
}

/// A sheet line of no area takes it from the part's model, whatever else the part was read by: a model that its
/// witness cannot read is said on the part as a damaged model, and a fault of the engine's own fails the job.
TEST_F(Analiz, AModelThatCannotGiveAZeroAreaIsSaidNotPassedOver) {
  const TopoDS_Shape plaka = test::delikli_plaka({100, 60, 4}, {{50, 30}}, 10);
  // A hole sunk askew, whose volume the faces cannot tell: the witness is asked.
  test::step_yaz(
      {"P", BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCone(gp_Ax2({50, 30, 0.5}, gp_Dir(0.3, 0, 1)), 4.5, 8.5, 4).Shape())
                .Shape()},
      dir / "P.stp");
  const sheetgeom::ModelTanigi baslamayan = [](const fs::path&, bool) -> std::optional<sheetgeom::ModelKatilari> {
    throw SystemError("kovex başlatılamadı");
  };
  const sheetgeom::ModelTanigi hatali = [](const fs::path&, bool) -> std::optional<sheetgeom::ModelKatilari> {
    throw std::logic_error("bir hata");
  };
  // A witness can also report damage without throwing, in the result it returns. Both ways must
  // end in the same sentence on the part, with only the reason differing.
  const sheetgeom::ModelTanigi hasarli = [](const fs::path&, bool) -> std::optional<sheetgeom::ModelKatilari> {
    return sheetgeom::ModelKatilari{.hasar = "#12: kayıt yok"};
  };
  // The thickness equals that of the model, so the check that compares the two cannot be what
  // stops the area from being filled.
  malzeme::Malzeme sac{.tur = "Sac", .kalinlik = 4};
  for (const auto& [tanik, neden] : {std::pair{baslamayan, "kovex başlatılamadı"}, {hasarli, "#12: kayıt yok"}}) {
    test::UrunAgaci liste;
    Kalem& parca = liste.sac(liste.kok(), {.objekt_id = "P"}, "Sac 4 mm", 0);
    SifirUyarilari geri_alinacak;
    // The step is called directly, without the rest of the analysis, so that the warning can only
    // stem from the attempt to fill the zero area.
    sifir_miktar_tamamla(liste.bom, geri_alinacak, parca, *parca.cocuklar[0], sac, dir / "P.stp", 7.85, std::nullopt,
                         tanik);
    // A failed attempt must leave the quantity at zero; a partly filled line would be taken for a
    // known area.
    EXPECT_EQ(parca.cocuklar[0]->miktar, 0);
    EXPECT_THAT(test::uyari_metinleri(liste.bom),
                ElementsAre(fmt::format("BOZUK P: STEP modeli bozuk (P.stp): {}; modelinden açınım, delik ve büküm "
                                        "alınmadı",
                                        neden)));
  }
  test::UrunAgaci liste;
  Kalem& parca = liste.sac(liste.kok(), {.objekt_id = "P"}, "Sac 4 mm", 0);
  SifirUyarilari geri_alinacak;
  EXPECT_THROW(sifir_miktar_tamamla(liste.bom, geri_alinacak, parca, *parca.cocuklar[0], sac, dir / "P.stp", 7.85,
                                    std::nullopt, hatali),
               std::logic_error);
}

// Three areas are weighed against each other. For M the contour's 60000 mm² agrees with the listed
// 0.06 m² and outvotes the model's 5000 mm². For L the contour and the model agree, so the outline
// is kept, but the net area stays the list's. For N, 5000, 60000 and 20000 mm² leave no majority,
// and the part is marked as not to be cut.
TEST_F(Analiz, ContourModelAndListDecideByMajorityAndTheOddOneIsNamed) {
  // Each part has a 2 mm model; the list gives its area, or its weight alone (W: 300 × 200 × 2 mm of steel is 0.942
  // kg).
  const struct {
    const char* id;
    Vec3 model;
    std::optional<Vec2> kontur;
    double m2;
    std::optional<double> kg;
    const char* kesilen;  ///< The file that the outline's size comes from.
    bool celiski;
  } ornekler[] = {
      {"M", {100, 50, 2}, Vec2{300, 200}, 0.06, {}, "M_1.dxf", false},       // the odd model
      {"W", {100, 50, 2}, Vec2{300, 200}, 0, 0.942, "W_1.dxf", false},       // the same, weighed
      {"D", {300, 200, 2}, Vec2{990, 990}, 0.06, {}, "STEP modeli", false},  // the odd contour
      {"L", {300, 200, 2}, Vec2{300.4, 200}, 0.03, {}, "L_1.dxf", false},    // the odd list area
      {"B", {100, 59.19, 2}, {}, 0.003, {}, "STEP modeli", false},           // the same, without a contour
      {"N", {100, 50, 2}, Vec2{300, 200}, 0.02, {}, "STEP modeli", true},    // none agree
  };
  for (const auto& ornek : ornekler) {
    test::step_yaz({ornek.id, test::kutu(ornek.model)}, dir / fmt::format("{}.stp", ornek.id));
    // B gets no contour file, which leaves only its model and its list; the model then gives the
    // outline, and the warning names the list's area.
    if (ornek.kontur)
      dxffile::save(test::plate(ornek.kontur->x, ornek.kontur->y), dir / fmt::format("{}_1.dxf", ornek.id));
    urun.sac(urun.kok(), {.objekt_id = ornek.id, .rev = "1", .net_kg = ornek.kg}, "Sac 2 mm", ornek.m2);
  }

  const auto saclar = analiz().sac_parcalar;

  for (std::size_t i = 0; i < std::size(ornekler); ++i) {
    ASSERT_TRUE(saclar.at(i).ebat) << ornekler[i].id;
    EXPECT_EQ(saclar[i].ebat->dosya, ornekler[i].kesilen) << ornekler[i].id;
    // Only N may carry the mark of contradicting witnesses; an outvoted source is reported as a
    // warning but does not hold the part back.
    EXPECT_EQ(saclar[i].taniklar_celisiyor.empty(), !ornekler[i].celiski) << ornekler[i].id;
  }
  // W has no listed area, so it is filled from the source that won: the contour's 0.06 m², and not
  // the 0.005 m² of its model.
  EXPECT_EQ(saclar[1].net_m2, 0.06) << "an outvoted model gives no area";
  EXPECT_THAT(
      uyarilar(),
      ElementsAre("DXF M: STEP katısının açınımı (50 × 100 mm, 5000 mm²) CON.dxf M_1.dxf (200 × 300 mm, 60000 mm²) "
                  "ve listeyle (0.06 m²) uyuşmuyor; çoğunluk kontura uydu, parça DXF'ten kesildi",
                  testing::StartsWith("DXF W: STEP katısının açınımı (50 × 100 mm, 5000 mm²) CON.dxf W_1.dxf (200 × "
                                      "300 mm, 60000 mm²) ve listeyle (0.942 kg) uyuşmuyor"),
                  "BILGI W: BOM'da sac alanı 0 ya da yok; kontur çiziminden (W_1.dxf) 60000 mm² ve 942.0 g hesaplandı",
                  testing::StartsWith("DXF D: CON.dxf D_1.dxf (990 × 990 mm) parçanın STEP katısıyla (200 × 300 mm) "
                                      "uyuşmuyor"),
                  "MALZEME L: listede 0.03 m², STEP modelinde 60000 mm² alan; liste alanı kullanıldı",
                  "MALZEME B: listede 0.003 m², STEP modelinde 5919 mm² alan; liste alanı kullanıldı",
                  "DXF N: CON.dxf N_1.dxf (200 × 300 mm, 60000 mm²), STEP katısının açınımı (50 × 100 mm, 5000 mm²) "
                  "ve liste (0.02 m²) birbirini tutmuyor; parça STEP dış hattından çizildi, kesime gönderilmemeli",
                  testing::StartsWith("DXF N: DXF brüt alanı (0.005 m²)")));
}

}  // namespace
}  // namespace morvel::analiz
