// Models prepared for the parts-list analysis: the names each solid gets, and what the side file says of it.
#include <fmt/format.h>
#include <BRepAdaptor_Curve.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "cubuklar.h"
#include "geometry/cutgeom/parca.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "intake/step/step.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::kovexbridge {
namespace {

using namespace test;
using kovexbase::Sekiller;
using kovexcore::GovdeKaydi;
using kovexcore::YanSonuclar;
using morvel::test::kutu_kati;
using testing::ElementsAre;
using testing::IsEmpty;

struct Hazirlanan {
  HazirlikSonucu sonuc;
  Json yan;
  std::vector<std::string> adlar;  ///< Of the solids in the STEP, in order.
};

/// By the job's K factor `k`: a model's sheet of another is unfolded again from its faces.
Hazirlanan hazirla_oku(const os::TempDir& dizin, const ModelBilgisi& model, const Sekiller& katilar,
                       const YanSonuclar& cikti = {}, std::string_view kalite = "",
                       std::optional<double> k = test::ATOLYE_K) {
  Hazirlanan h{.sonuc = hazirla(model, kovexbase::kap(katilar), cikti, dizin.path(), k, kalite)};
  h.yan = json::parse(os::read_file(std::filesystem::path(h.sonuc.yol).replace_extension(".morvel.json")));
  for (const kovexcore::AdliKati& kati : kovexcore::step_oku(h.sonuc.yol, {.acik = false})->parcalar) {
    h.adlar.push_back(kati.ad);
  }
  return h;
}

GovdeKaydi kayit(const TopoDS_Shape& sekil, std::string ic, int ornek = 0) {
  return {.ic = std::move(ic), .sekil = sekil, .ornek = ornek};
}

/// The sections of a 40 × 40 × 2 box tube and of a Ø42.4 × 2.6 round tube, as the shapes of a frame's profile.
constexpr std::string_view KUTU_40 =
    R"({"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]}, {"t": "dikdortgen", "a": [-18, -18], "b": [18, 18]})";
constexpr std::string_view BORU_42 =
    R"({"t": "daire", "c": [0, 0], "r": 21.2}, {"t": "daire", "c": [0, 0], "r": 18.6})";

/// A 50 × 50 × 5 angle, its heel on the member's axis.
constexpr std::string_view L50 =
    R"({"t": "cizgi", "a": [0, 0], "b": [50, 0]}, {"t": "cizgi", "a": [50, 0], "b": [50, 5]},
    {"t": "cizgi", "a": [50, 5], "b": [5, 5]}, {"t": "cizgi", "a": [5, 5], "b": [5, 50]},
    {"t": "cizgi", "a": [5, 50], "b": [0, 50]}, {"t": "cizgi", "a": [0, 50], "b": [0, 0]})";

/// A welded frame "i" of the profile around a 1000 × 500 rectangle, mitred at its corners, and the features `ekler`.
kovexcore::KurCiktisi dikdortgen_iskelet(std::string_view profil, std::initializer_list<std::string> ekler = {}) {
  std::string ozellikler = dizi(
      {eskiz("yol", R"({"t": "dikdortgen", "a": [0, 0], "b": [1000, 500]})"),
       morvel::test::kayit("i", "iskelet", fmt::format(R"("eskiz": "yol", "profil": {{"sekiller": [{}]}})", profil))});
  for (const std::string& ek : ekler) ozellikler += ", " + ek;
  return kur_ozellikler(ozellikler);
}

TEST(Hazirla, NamesUnnamedSolidsBySignature) {
  const os::TempDir dizin;
  const TopoDS_Shape blok = kutu_kati({100, 50, 30});
  const Hazirlanan h = hazirla_oku(dizin, {}, {blok, yatir(blok), kutu_kati({60, 50, 30}, {300, 0, 0})});
  EXPECT_EQ(h.sonuc.yol, dizin / "Kovex.step");
  EXPECT_THAT(h.adlar, ElementsAre("Kovex-P01", "Kovex-P01", "Kovex-P02"));
  EXPECT_EQ(std::tuple(h.sonuc.parca, h.sonuc.govde), std::tuple(2, 3));
  EXPECT_EQ(h.yan["kok"], "Kovex");
  EXPECT_EQ(h.yan["kaynak"], "Kovex");
  EXPECT_EQ(h.yan["uretilen"], json::parse(R"(["Kovex-P01", "Kovex-P02"])"));
  EXPECT_EQ(h.yan["gruplar"], Json::array());
}

TEST(Hazirla, ARecordNameOverDifferentSolidsBecomesANumberedGroup) {
  const os::TempDir dizin;
  const TopoDS_Shape a = kutu_kati({100, 50, 30});
  const TopoDS_Shape b = kutu_kati({80, 50, 30}, {200, 0, 0});
  const TopoDS_Shape c = kutu_kati({70, 50, 30}, {400, 0, 0});
  const TopoDS_Shape d = kutu_kati({60, 50, 30}, {600, 0, 0});
  YanSonuclar cikti;
  // A name already in use is not made up a second time, for a group or for a solid without a record.
  cikti.govdeler = {kayit(a, "A"), kayit(b, "A"), kayit(c, "A-P01"), kayit(d, "")};
  cikti.govdeler.back().ad = "";
  const Hazirlanan h = hazirla_oku(dizin, {.no = "AB_120 A"}, {a, b, c, d}, cikti);
  EXPECT_EQ(h.sonuc.yol, dizin / "AB-120-A.step");
  EXPECT_EQ(h.yan["kok"], "AB-120-A");
  EXPECT_THAT(h.adlar, ElementsAre("A-P01x", "A-P02", "A-P01", "AB-120-A-P01"));
  EXPECT_EQ(h.yan["gruplar"], json::parse(R"(["A"])"));
  EXPECT_EQ(h.yan["uretilen"], json::parse(R"(["A-P01x", "A-P02", "AB-120-A-P01"])"));
}

TEST(Hazirla, APartPlacedFromTheLibraryKeepsItsNumber) {
  const os::TempDir dizin;
  const TopoDS_Shape flans = kutu_kati({120, 120, 16});
  const TopoDS_Shape kopya = kutu_kati({120, 120, 16}, {500, 0, 0});
  const TopoDS_Shape kol = kutu_kati({100, 50, 30}, {0, 300, 0});
  const TopoDS_Shape kol_ucu = kutu_kati({80, 50, 30}, {200, 300, 0});
  const TopoDS_Shape kapak = kutu_kati({200, 100, 3}, {0, 600, 0});
  const TopoDS_Shape dayanma = kutu_kati({120, 80, 5}, {0, 900, 0});
  const TopoDS_Shape destek = kutu_kati({100, 60, 4}, {0, 1200, 0});
  YanSonuclar cikti;
  cikti.govdeler = {{.ad = "flans", .ic = "Bağlantı flanşı", .sekil = flans, .no = "flans"},
                    {.ad = "flans", .ic = "Bağlantı flanşı", .sekil = kopya, .no = "flans"},
                    {.ad = "kol", .ic = "Kol takımı", .sekil = kol, .no = "kol"},
                    {.ad = "kol", .ic = "Kol takımı", .sekil = kol_ucu, .no = "kol"},
                    {.ad = "kapak", .ic = "kapak", .sekil = kapak, .no = "kapak"},
                    {.ad = "DP-21", .sekil = dayanma, .no = "DP-21"},
                    {.ic = "Support tube", .sekil = destek, .no = "Support tube"}};
  const Hazirlanan h = hazirla_oku(dizin, {.no = "M"}, {flans, kopya, kol, kol_ucu, kapak, dayanma, destek}, cikti);
  // The faces describe the plate; its number goes ahead of whatever else is said of it.
  EXPECT_THAT(h.adlar, ElementsAre("Bağlantı flanşı", "Bağlantı flanşı", "kol-P01", "kol-P02", "kapak", "DP-21",
                                   "Support tube"));
  EXPECT_EQ(h.yan["parcalar"]["Bağlantı flanşı"], json::parse(R"({"no": "flans"})"));
  // A name that is its number reads back as that number; one that would lose its revision or a word does not.
  EXPECT_FALSE(h.yan["parcalar"].contains("kapak"));
  EXPECT_EQ(h.yan["parcalar"]["DP-21"], json::parse(R"({"no": "DP-21"})"));
  EXPECT_EQ(h.yan["parcalar"]["Support tube"], json::parse(R"({"no": "Support tube"})"));
  // Split into numbered solids, the part is a sub-assembly of its name.
  EXPECT_EQ(h.yan["parcalar"]["Kol takımı"], json::parse(R"({"no": "kol"})"));
  EXPECT_EQ(h.yan["parcalar"]["kol-P01"].begin().key(), "sac_degil");
}

/// Two library parts that share a display name are two parts, each under its own number: neither a sub-assembly of
/// the name nor one part to the analysis.
TEST(Hazirla, LibraryPartsOfOneNameAndTwoNumbersStayApart) {
  const os::TempDir dizin;
  const TopoDS_Shape kucuk = kutu_kati({100, 60, 4});
  const TopoDS_Shape buyuk = kutu_kati({200, 80, 6}, {0, 0, 100});
  YanSonuclar cikti;
  cikti.govdeler = {{.ad = "delikli1", .ic = "Delikli plaka", .sekil = kucuk, .no = "delikli1"},
                    {.ad = "delikli2", .ic = "Delikli plaka", .sekil = buyuk, .no = "delikli2"}};
  const Hazirlanan h = hazirla_oku(dizin, {.no = "M-1"}, {kucuk, buyuk}, cikti);
  EXPECT_THAT(h.adlar, ElementsAre("Delikli plaka (delikli1)", "Delikli plaka (delikli2)"));
  EXPECT_EQ(h.yan["gruplar"], Json::array());
  EXPECT_EQ(h.yan["parcalar"]["Delikli plaka (delikli1)"]["no"], "delikli1");
  EXPECT_EQ(h.yan["parcalar"]["Delikli plaka (delikli2)"]["no"], "delikli2");
}

/// A bracket placed in both hands is two parts, each with its own number and flat pattern; a plate mirrored is the
/// same blank turned over, and stays one part.
TEST(Hazirla, AMirroredPlacementIsAPartOfItsOwnHand) {
  const os::TempDir dizin;
  const TopoDS_Shape sol = braket();
  const TopoDS_Shape plaka = fark(kutu_kati({120, 40, 8}, {0, 0, 200}), silindir(10, 20, {20, 13, 195}));
  const Sekiller katilar{sol, yatir(sol, 90, {300, 0, 0}), yansit(sol, {1, 0, 0}, {-100, 0, 0}), plaka,
                         yansit(plaka, {0, 1, 0}, {0, -100, 0})};
  YanSonuclar cikti;
  for (std::size_t i = 0; i < katilar.size(); ++i) {
    const bool braket_mi = i < 3;
    cikti.govdeler.push_back({.ad = braket_mi ? "braket" : "plaka",
                              .ic = braket_mi ? "Köşe braketi" : "Taban plakası",
                              .sekil = katilar[i],
                              .no = braket_mi ? "braket" : "plaka"});
  }
  const Hazirlanan h = hazirla_oku(dizin, {.no = "M"}, katilar, cikti);
  EXPECT_THAT(h.adlar,
              ElementsAre("Köşe braketi", "Köşe braketi", "Köşe braketi (ayna)", "Taban plakası", "Taban plakası"));
  EXPECT_EQ(h.yan["gruplar"], Json::array());
  EXPECT_EQ(h.yan["parcalar"]["Köşe braketi"]["no"], "braket");
  EXPECT_EQ(h.yan["parcalar"]["Köşe braketi (ayna)"]["no"], "braket-AYNA");
  std::map<std::string, double> adetler;
  for (const Kalem& kalem : step::step_oku(h.sonuc.yol).kalemler) adetler[kalem.ad] += kalem.miktar;
  EXPECT_EQ(adetler["Köşe braketi"], 2);
  EXPECT_EQ(adetler["Köşe braketi (ayna)"], 1);
  EXPECT_EQ(adetler["Taban plakası"], 2);

  // Unnamed, the other hand is numbered after the first.
  const os::TempDir dizin2;
  EXPECT_THAT(hazirla_oku(dizin2, {.no = "M"}, {sol, yansit(sol, {0, 0, 1}, {0, 0, 100}), plaka}).adlar,
              ElementsAre("M-P01", "M-P01-AYNA", "M-P02"));
}

TEST(Hazirla, AGroupPlacedTwiceIsWrittenOnceAndPlacedTwice) {
  const os::TempDir dizin;
  Sekiller katilar;
  YanSonuclar cikti;
  for (const int ornek : {1, 2}) {
    const double x = 1000.0 * ornek;
    for (const TopoDS_Shape& kati : {kutu_kati({100, 50, 30}, {x, 0, 0}), kutu_kati({80, 50, 30}, {x + 200, 0, 0})}) {
      katilar.push_back(kati);
      cikti.govdeler.push_back(kayit(kati, "Ayak", ornek));
    }
  }
  const Hazirlanan h = hazirla_oku(dizin, {.no = "M1"}, katilar, cikti);
  EXPECT_THAT(h.adlar, ElementsAre("Ayak-P01", "Ayak-P02", "Ayak-P01", "Ayak-P02"));
  EXPECT_EQ(h.sonuc.govde, 4);
  const OkumaSonucu bom = step::step_oku(h.sonuc.yol);
  const auto ayak = std::ranges::find(bom.kalemler, "Ayak", &Kalem::ad);
  ASSERT_NE(ayak, bom.kalemler.end());
  EXPECT_EQ(ayak->miktar, 2);
}

TEST(Hazirla, FiftyTurnedCopiesOfATubeAreOnePart) {
  for (const std::string ad : {"", "Taşıyıcı boru Ø48"}) {
    SCOPED_TRACE(ad);
    const os::TempDir dizin;
    const TopoDS_Shape tup = boru(48.3, 2.6, 6000);
    Sekiller katilar;
    YanSonuclar cikti;
    for (int i = 0; i < 50; ++i) {
      katilar.push_back(yatir(tup, 7.3 * i, {100.0 * i, 3.0 * i, -11.0 * i}));
      if (!ad.empty()) cikti.govdeler.push_back(kayit(katilar.back(), ad));
    }
    const Hazirlanan h = hazirla_oku(dizin, {.no = "Şase_1"}, katilar, cikti);
    EXPECT_EQ(h.sonuc.yol, dizin / "-ase-1.step");
    EXPECT_EQ(h.sonuc.parca, 1);
    const OkumaSonucu bom = step::step_oku(h.sonuc.yol);
    const auto parca = std::ranges::find_if(bom.kalemler, [](const Kalem& k) { return k.miktar == 50; });
    ASSERT_NE(parca, bom.kalemler.end());
    EXPECT_EQ(parca->ad, ad.empty() ? "Şase-1-P01" : ad);
  }
}

TEST(Hazirla, ABarGetsItsSectionUnlessTheSheetSolverReadsIt) {
  const os::TempDir dizin;
  // The analysis takes a flat bar for a plate on its own.
  const TopoDS_Shape lama = yatir(cubuk({{0, 0}, {40, 0}, {40, 5}, {0, 5}}, 1000));
  const TopoDS_Shape mil = silindir(40, 500, {0, 200, 0});
  YanSonuclar cikti;
  cikti.govdeler = {kayit(lama, "Lama parça"), kayit(mil, "Mil")};
  const Hazirlanan h = hazirla_oku(dizin, {.no = "P"}, {lama, mil}, cikti);
  // Weighed as its solid, π × 20² × 500 mm³ of steel, and bought as its length of bar.
  EXPECT_EQ(h.yan["parcalar"], json::parse(R"({"Mil": {"profil": {"tur": "Yuvarlak çubuk", "kesit": "40",
      "boy": 500.0, "kg_m": 9.865, "ad": "Yuvarlak çubuk 40 mm"}, "kg": 4.9323}})"));
  EXPECT_EQ(std::tuple(h.sonuc.profil, h.sonuc.sac_disi), std::tuple(1, 0));
}

TEST(Hazirla, ASolidThatIsNoSheetPartIsMarkedSo) {
  const os::TempDir dizin;
  Points2 altigen;
  for (int i = 0; i < 6; ++i) altigen.push_back(Vec2{12, 0}.rotated(i * M_PI / 3));
  const TopoDS_Shape somun = fark(cubuk(altigen, 15.88), silindir(12, 20, {0, 0, -2}));
  const Hazirlanan h = hazirla_oku(dizin, {.no = "S"}, {somun});
  const Json* parca = json::find(h.yan["parcalar"], "S-P01");
  ASSERT_TRUE(parca);
  EXPECT_THAT(json::if_truthy(*parca, "sac_degil").text_or(""),
              testing::MatchesRegex("kalınlık 15.88 mm, genişlik [0-9.]+ mm: çubuk ya da blok, levha değil"));
  // The analysis weighs it by the kernel's volume.
  EXPECT_NEAR(json::to_real(json::get(*parca, "hacim_mm3")), kovexbase::hacim(somun), 0.1);
  EXPECT_EQ(h.sonuc.sac_disi, 1);

  // What no test recognises is still described, so that no reader takes it for nothing.
  const TopoDS_Shape kama = cubuk({{0, 0}, {100, 0}, {0, 60}}, 200);
  const Hazirlanan k = hazirla_oku(dizin, {.no = "W"}, {kama});
  EXPECT_EQ(k.yan["parcalar"]["W-P01"],
            json::parse(R"({"sac_degil": "levha, boru ya da çubuk olarak tanınmadı", "hacim_mm3": 600000.0})"));
  EXPECT_EQ(k.sonuc.sac_disi, 1);
}

/// A sheet split where its bend meets the next wall, as a case's veneer is: its faces unfold it across the bend
/// that ends it, with the steel that the kernel weighs, so it is left to the analysis to cut as a bent sheet, neither
/// bought as a bar nor refused.
TEST(Hazirla, ASheetEndingInItsBendIsCutFromItsFaces) {
  const os::TempDir dizin;
  const TopoDS_Shape sac = yatir(bukumde_biten_sac());
  const Hazirlanan h = hazirla_oku(dizin, {.no = "V"}, {sac});
  EXPECT_THAT(h.yan["parcalar"], IsEmpty());
  EXPECT_EQ(std::tuple(h.sonuc.profil, h.sonuc.sac_disi), std::tuple(0, 0));

  const sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(h.sonuc.yol, test::ATOLYE_K);
  ASSERT_EQ(okunan.katilar.size(), 1u);
  const sheetgeom::SacGeometri& yuzler = okunan.katilar.begin()->second.value();
  // 39 mm of flat and a quarter turn at 24.2 + 0.27311 × 0.8 mm.
  const double boy = 39 + std::numbers::pi / 2 * (24.2 + test::ATOLYE_K * 0.8);
  EXPECT_EQ(std::tuple(yuzler.kalinlik, yuzler.bukum, yuzler.en, yuzler.boy, yuzler.yaklasik),
            std::tuple(0.8, 1, 77.4, 490.0, false));
  EXPECT_NEAR(yuzler.alan_mm2, boy * 490, 0.01);
  EXPECT_TRUE(sheetgeom::sac_degil(yuzler, kovexbase::hacim(sac)).empty());
}

TEST(Hazirla, AnOutsideStepIsNumberedAsTheAnalysisNumbersIt) {
  for (const auto& [dosya, no] : {std::pair{"12345_02 kapak.step", "12345"},
                                  {"PRJ-V1 1000.04 Plate.step", "PRJ-V1 1000.04 Plate"},
                                  {"~kopya.stp", "~kopya"}}) {
    EXPECT_EQ(step_modeli(dosya).kok_no, no) << dosya;
  }
}

TEST(Hazirla, AFastenerIsBoughtAsItIsNamedAndWeighed) {
  // A bolt's shank alone would pass for a round bar, and its head for a block that is no sheet.
  const os::TempDir dizin;
  const TopoDS_Shape civata = silindir(10, 50);
  YanSonuclar cikti;
  cikti.govdeler = {
      {.ad = "ISO 4017 M10×50", .ic = "Altı köşe başlı cıvata ISO 4017 M10x50", .sekil = civata, .standart = true}};
  const Hazirlanan h = hazirla_oku(dizin, {.no = "C"}, {civata, kutu_kati({100, 100, 20}, {100, 0, 0})}, cikti);
  EXPECT_THAT(h.adlar, ElementsAre("Altı köşe başlı cıvata ISO 4017 M10x50", "C-P01"));
  // π · 5² · 50 mm³ of steel, by which the analysis weighs it at the shop's density.
  EXPECT_EQ(h.yan["parcalar"]["Altı köşe başlı cıvata ISO 4017 M10x50"],
            json::parse(R"({"aciklama": "Standart parça", "standart": {"kg": 0.0308, "hacim_mm3": 3927.0}})"));
  EXPECT_EQ(std::tuple(h.sonuc.profil, h.sonuc.sac_disi), std::tuple(0, 0));
}

TEST(Hazirla, AnAngleWithASharpHeelIsBoughtRolled) {
  // Its faces unfold about the inner crease, but a press brake leaves no sharp heel.
  const os::TempDir dizin;
  const TopoDS_Shape kosebent = cubuk({{0, 0}, {30, 0}, {30, 3}, {3, 3}, {3, 30}, {0, 30}}, 160);
  const Hazirlanan h = hazirla_oku(dizin, {.no = "K"}, {kosebent});
  const Json* parca = json::find(h.yan["parcalar"], "K-P01");
  ASSERT_TRUE(parca);
  EXPECT_EQ(json::get(json::get(*parca, "profil"), "ad"), "Köşebent 30x30x3 mm");
  EXPECT_EQ(h.sonuc.profil, 1);
}

/// Two sheets of the model, an L and a U, far apart.
kovexcore::KurCiktisi iki_sac() {
  const auto sac = [](std::string_view id, const Points2& kesit) {
    return dizi({eskiz(fmt::format("e{}", id), cizgiler(kesit)),
                 fmt::format(R"({{"id": "{}", "tur": "sac", "eskiz": "e{}", "kalinlik": 2, "mesafe": 300, "k": 0.5}})",
                             id, id)});
  };
  kovexcore::KurCiktisi cikti = kur_ozellikler(
      dizi({sac("L", {{0, 0}, {100, 0}, {100, 50}}), sac("U", {{0, 500}, {0, 400}, {80, 400}, {80, 500}})}));
  EXPECT_THAT(cikti.hatalar, IsEmpty());
  return cikti;
}

TEST(Hazirla, SheetsOfTheModelAreUnfoldedUnderDistinctFileNames) {
  const os::TempDir dizin;
  kovexcore::KurCiktisi cikti = iki_sac();
  const Sekiller katilar = kovexbase::katilar(cikti.govde);
  ASSERT_EQ(katilar.size(), 2u);
  // Ş1 and Ç1 have one safe form.
  cikti.govdeler = {kayit(katilar[0], "Ş1"), kayit(katilar[1], "Ç1")};
  const Hazirlanan h = hazirla_oku(dizin, {.no = "S"}, katilar, cikti);
  const Json& parcalar = h.yan["parcalar"];
  ASSERT_EQ(parcalar.size(), 2u);
  const Json& l = parcalar["Ş1"];
  EXPECT_EQ(l["aciklama"], "Bükümlü sac 2 mm");
  EXPECT_EQ(l["sac"]["kalinlik"], 2.0);
  EXPECT_NEAR(json::to_real(l["sac"]["alan_mm2"]), 88027.43 / 2, 0.05);
  EXPECT_EQ(l["sac"]["bukum"], 1);
  EXPECT_EQ(l["sac"]["boy"], 300.0);
  EXPECT_EQ(os::to_path(json::to_text(l["sac"]["dxf"])), dizin / "S-acinim" / "-1.dxf");
  EXPECT_EQ(os::to_path(json::to_text(parcalar["Ç1"]["sac"]["dxf"])), dizin / "S-acinim" / "-1-2.dxf");
  EXPECT_EQ(parcalar["Ç1"]["sac"]["bukum"], 2);
  for (const char* ad : {"Ş1", "Ç1"}) EXPECT_TRUE(os::is_file(os::to_path(json::to_text(parcalar[ad]["sac"]["dxf"]))));
}

/// A plate whose hole is rounded over on one face: the round lies on a torus, whose volume the faces cannot tell, so
/// the kernel is asked for the plate.
TopoDS_Shape yuvarlatilmis_delikli_plaka() {
  const TopoDS_Shape plaka = fark(kutu_kati({300, 200, 10}), silindir(40, 30, {150, 100, -10}));
  BRepFilletAPI_MakeFillet yuvarla(plaka);
  for (TopExp_Explorer kenar(plaka, TopAbs_EDGE); kenar.More(); kenar.Next()) {
    const BRepAdaptor_Curve egri(TopoDS::Edge(kenar.Current()));
    if (egri.GetType() == GeomAbs_Circle && std::abs(egri.Value(0).Z() - 10) < 1e-6) {
      yuvarla.Add(2, TopoDS::Edge(kenar.Current()));
    }
  }
  return yuvarla.Shape();
}

/// A flat pattern that cannot be written fails the preparation by its part, whichever step drew it: it went on as no
/// plate or no sheet, and the analysis then cut the part from its faces, or not at all.
TEST(Hazirla, AFlatPatternThatCannotBeWrittenFailsThePreparationByName) {
  kovexcore::KurCiktisi saclar = iki_sac();
  const Sekiller bukululer = kovexbase::katilar(saclar.govde);
  saclar.govdeler = {kayit(bukululer[0], "L"), kayit(bukululer[1], "U")};
  const TopoDS_Shape levha = yuvarlatilmis_delikli_plaka();
  const struct {
    const char* ne;
    Sekiller katilar;
    YanSonuclar cikti;
    const char* parca;
    const char* hata;
  } ornekler[] = {
      {"the model's own sheets", bukululer, saclar, "L", "L açınımının DXF'i yazılamadı"},
      {"a plate that the kernel finds", {levha}, {}, "P-P01", "P-P01 levhasının DXF'i yazılamadı"},
  };
  for (const auto& ornek : ornekler) {
    SCOPED_TRACE(ornek.ne);
    const os::TempDir dizin;
    const Hazirlanan h = hazirla_oku(dizin, {.no = "P"}, ornek.katilar, ornek.cikti);
    const Json& sac = h.yan["parcalar"][ornek.parca]["sac"];
    ASSERT_TRUE(sac.is_object()) << h.yan;
    EXPECT_TRUE(os::is_file(os::to_path(json::to_text(sac["dxf"]))));

    // A file where the folder of flat patterns goes, as a disk that is full or a folder that may not be written.
    const os::TempDir dolu;
    os::write_file(dolu / "P-acinim", "");
    try {
      hazirla({.no = "P"}, kovexbase::kap(ornek.katilar), ornek.cikti, dolu.path(), test::ATOLYE_K);
      ADD_FAILURE() << "the preparation went on without the flat pattern";
    } catch (const Error& hata) {
      EXPECT_THAT(hata.what(), testing::HasSubstr(ornek.hata));
      EXPECT_THAT(hata.what(), testing::HasSubstr("P-acinim"));
    }
  }
}

TEST(Hazirla, AFlatPatternOfTheRecordsThatMissesAnOpeningIsNotCut) {
  // A U tray whose base a 40 × 30 window is cut through from a sketch below it, where the records' flat pattern does
  // not look.
  const std::string pencere =
      R"({"id": "p", "tur": "eskiz", "duzlem": {"o": [0, 0, -20], "n": [0, 0, 1], "x": [1, 0, 0]},
          "sekiller": [{"t": "dikdortgen", "a": [40, 50], "b": [80, 80]}]},
         {"id": "px", "tur": "ekstruzyon", "eskiz": "p", "mesafe": 40, "islem": "kes"})";
  kovexcore::KurCiktisi cikti = kur_ozellikler(
      dizi({eskiz("e", cizgiler({{0, 100}, {0, 0}, {120, 0}, {120, 100}}), R"({"o": [0, 0, 0], "n": [0, -1, 0]})"),
            R"({"id": "s", "tur": "sac", "eskiz": "e", "kalinlik": 3, "mesafe": 180, "k": 0.5, "yon": -1})", pencere}));
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  const Sekiller katilar = kovexbase::katilar(cikti.govde);
  ASSERT_EQ(katilar.size(), 1u);
  cikti.govdeler = {kayit(katilar[0], "Tepsi")};
  const os::TempDir dizin;
  const Hazirlanan h = hazirla_oku(dizin, {.no = "T"}, katilar, cikti, "", 0.5);
  // The faces of the STEP then give the flat pattern, with the window, at the job's K factor.
  const Json& sac = h.yan["parcalar"]["Tepsi"]["sac"];
  EXPECT_EQ(std::tuple(sac["en"], sac["boy"], sac["bukum"], json::flag(sac, "yaklasik")),
            std::tuple(180.0, 310.1, 2, false));
  const auto cizilen = cutgeom::parca_geometri(os::to_path(json::to_text(sac["dxf"])));
  ASSERT_TRUE(cizilen);
  EXPECT_EQ(cizilen->delikler.size(), 1u);
  EXPECT_NEAR(cizilen->net_alan() * 3, kovexbase::hacim(katilar[0]), 0.5);
}

TEST(Hazirla, ASheetWithAHoleInTheMiddleOfItsFirstRegionKeepsItsRecordsFlatPattern) {
  // An L bracket with a hole drilled where the middle of its base is, and the same hole off the middle: both are the
  // model's own sheet, unfolded at its K factor where that is the job's, not by the faces.
  for (const char* konum : {"[48, 40]", "[20, 20]"}) {
    kovexcore::KurCiktisi cikti = kur_ozellikler(dizi(
        {eskiz("e", cizgiler({{0, 0}, {100, 0}, {100, 50}}), R"({"o": [0, 0, 0], "n": [0, -1, 0]})"),
         R"({"id": "s", "tur": "sac", "eskiz": "e", "kalinlik": 2, "radyus": 2, "k": 0.5, "mesafe": 80, "yon": -1})",
         fmt::format(R"({{"id": "d", "tur": "delik", "cap": 12, "konum": {},
                         "duzlem": {{"o": [0, 0, 2], "n": [0, 0, 1], "x": [1, 0, 0]}}}})",
                     konum)}));
    ASSERT_THAT(cikti.hatalar, IsEmpty()) << konum;
    const Sekiller katilar = kovexbase::katilar(cikti.govde);
    ASSERT_EQ(katilar.size(), 1u);
    cikti.govdeler = {kayit(katilar[0], "L")};
    const os::TempDir dizin;
    const Hazirlanan h = hazirla_oku(dizin, {.no = "L"}, katilar, cikti, "", 0.5);
    ASSERT_TRUE(h.yan["parcalar"].contains("L")) << konum << ": " << json::write(h.yan["parcalar"]);
    const Json& sac = h.yan["parcalar"]["L"]["sac"];
    EXPECT_EQ(std::tuple(sac["en"], sac["boy"], sac["bukum"]), std::tuple(80.0, 146.7, 1)) << konum;
  }
}

TEST(Hazirla, NamesTooLongForAFileAreCutApart) {
  const os::TempDir dizin;
  kovexcore::KurCiktisi cikti = iki_sac();
  const Sekiller katilar = kovexbase::katilar(cikti.govde);
  ASSERT_EQ(katilar.size(), 2u);
  const std::string uzun(250, 'A');
  cikti.govdeler = {kayit(katilar[0], uzun + "1"), kayit(katilar[1], uzun + "2")};
  const Hazirlanan h = hazirla_oku(dizin, {.no = std::string(250, 'N')}, katilar, cikti, "", 0.5);
  EXPECT_LE(os::to_text(h.sonuc.yol.filename()).size(), 255u);
  std::vector<std::filesystem::path> dxfler;
  for (const std::string& ad : {uzun + "1", uzun + "2"}) {
    dxfler.push_back(os::to_path(json::to_text(h.yan["parcalar"][ad]["sac"]["dxf"])));
    EXPECT_TRUE(os::is_file(dxfler.back()));
    EXPECT_LE(os::to_text(dxfler.back().filename()).size(), 255u);
  }
  EXPECT_NE(dxfler[0], dxfler[1]);
}

TEST(Hazirla, AWeldedFrameIsOneGroupWithItsCutList) {
  const os::TempDir dizin;
  const kovexcore::KurCiktisi cikti =
      dikdortgen_iskelet(KUTU_40, {morvel::test::kayit("t", "takviye", R"("iskelet": "i", "nokta": [1000, 0])"),
                                   morvel::test::kayit("k", "kaynak", R"("iskelet": "i", "nokta": [1000, 500])")});
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  const Hazirlanan h = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(cikti.govde), cikti);
  ASSERT_EQ(h.adlar.size(), 2u);
  EXPECT_EQ(h.adlar[0], "F-K01");
  const Json kaynak = json::parse(R"([{"a": 5.0, "boy_mm": 40.0, "dikis": 1}])");
  EXPECT_EQ(h.yan["kaynak"], kaynak);
  // A member mitred at both ends weighs its length less one width of bar: 304 mm² × 1000 mm and × 500 mm of steel.
  EXPECT_EQ(h.yan["parcalar"]["F-K01"], json::parse(R"j({"aciklama": "Kaynaklı iskelet", "alt": [
      {"no": "F-K01-01", "ad": "Kutu profil 40x40x2 L=1040 (45° / 45°)", "adet": 2,
       "profil": {"tur": "Kutu profil", "kesit": "40x40x2", "boy": 1040.0, "kg_m": 2.386,
                  "ad": "Kutu profil 40x40x2 mm"},
       "kg": 2.3864},
      {"no": "F-K01-02", "ad": "Kutu profil 40x40x2 L=540 (45° / 45°)", "adet": 2,
       "profil": {"tur": "Kutu profil", "kesit": "40x40x2", "boy": 540.0, "kg_m": 2.386,
                  "ad": "Kutu profil 40x40x2 mm"},
       "kg": 1.1932}],
      "kaynak": [{"a": 5.0, "boy_mm": 40.0, "dikis": 1}]})j"));
  EXPECT_EQ(h.sonuc.kaynak_mm, 40);
}

TEST(Hazirla, AWeldedFrameWithoutItsRecordsIsBoughtAsTheMembersItsSolidShows) {
  // Kovex's own frame as its STEP brings it: one solid, its members fused and welded, with no record of them.
  const os::TempDir dizin;
  const kovexcore::KurCiktisi cikti =
      dikdortgen_iskelet(KUTU_40, {morvel::test::kayit("k", "kaynak", R"("iskelet": "i", "nokta": [1000, 500])")});
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  const Hazirlanan h = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(cikti.govde));
  ASSERT_EQ(h.adlar, std::vector<std::string>{"F-P01"});
  // The same bars, lengths, mitres and sawn weights as the frame's own records give.
  EXPECT_EQ(h.yan["parcalar"]["F-P01"], json::parse(R"j({"aciklama": "Kaynaklı iskelet", "alt": [
      {"no": "F-P01-01", "ad": "Kutu profil 40x40x2 L=1040 (45° / 45°)", "adet": 2,
       "profil": {"tur": "Kutu profil", "kesit": "40x40x2", "boy": 1040.0, "kg_m": 2.386,
                  "ad": "Kutu profil 40x40x2 mm"},
       "kg": 2.3864},
      {"no": "F-P01-02", "ad": "Kutu profil 40x40x2 L=540 (45° / 45°)", "adet": 2,
       "profil": {"tur": "Kutu profil", "kesit": "40x40x2", "boy": 540.0, "kg_m": 2.386,
                  "ad": "Kutu profil 40x40x2 mm"},
       "kg": 1.1932}]})j"));
  EXPECT_EQ(std::tuple(h.sonuc.profil, h.sonuc.sac_disi), std::tuple(0, 0));

  // A frame of round tube, whose sides hold no straight edge but their seams: Ø42.4 × 2.6, 2.552 kg/m.
  const kovexcore::KurCiktisi boru = dikdortgen_iskelet(BORU_42);
  ASSERT_THAT(boru.hatalar, IsEmpty());
  const Hazirlanan b = hazirla_oku(dizin, {.no = "R"}, kovexbase::katilar(boru.govde));
  std::vector<std::tuple<std::string, int, double>> satirlar;
  for (const Json& satir : b.yan["parcalar"]["R-P01"]["alt"]) {
    satirlar.emplace_back(satir["ad"], satir["adet"], satir["kg"]);
  }
  EXPECT_THAT(satirlar, ElementsAre(std::tuple("Boru 42.4x2.6 L=1042.4 (45° / 45°)", 2, 2.552),
                                    std::tuple("Boru 42.4x2.6 L=542.4 (45° / 45°)", 2, 1.276)));

  // The same frame turned as copies lie in an assembly: about X, and about a slanted axis.
  for (const auto& [eksen, derece] : {std::pair(gp::DX(), 125.0), std::pair(gp_Dir(1, 2, 3), 105.0)}) {
    gp_Trsf donme;
    donme.SetRotation(gp_Ax1(gp::Origin(), eksen), derece * M_PI / 180);
    donme.SetTranslationPart(gp_Vec(0, 400, 0));
    const Hazirlanan t = hazirla_oku(dizin, {.no = "R"}, {kovexbase::donustur(boru.govde, donme)});
    std::vector<std::pair<std::string, int>> turnmus;
    double kg = 0;
    for (const Json& satir : t.yan["parcalar"]["R-P01"]["alt"]) {
      turnmus.emplace_back(satir["ad"], satir["adet"]);
      kg += satir["adet"].get<int>() * satir["kg"].get<double>();
    }
    EXPECT_THAT(turnmus, ElementsAre(std::pair("Boru 42.4x2.6 L=1042.4 (45° / 45°)", 2),
                                     std::pair("Boru 42.4x2.6 L=542.4 (45° / 45°)", 2)))
        << derece << "° about " << eksen.X() << " " << eksen.Y() << " " << eksen.Z();
    // The members as sawn weigh what the solid weighs.
    EXPECT_NEAR(kg, kovexbase::hacim(boru.govde) * 7.85e-6, 1e-3) << derece;
  }
}

/// Frames that the sheet facts of their faces take for something else: a rectangle of angle, whose every bend has a
/// sharp heel, for a bent sheet; a railing of round tube for the one tube of its longest member; a box frame whose
/// crossbar meets its sides at their middles, where their sections are no longer their own.
TEST(Hazirla, AFrameThatItsFacesTakeForASheetOrATubeIsBoughtAsItsMembers) {
  const os::TempDir dizin;
  constexpr std::string_view KUTU_80 =
      R"({"t": "dikdortgen", "a": [-40, -20], "b": [40, 20]}, {"t": "dikdortgen", "a": [-37, -17], "b": [37, 17]})";
  using Satir = std::tuple<std::string, int, double>;
  const struct {
    std::string_view yol, profil;
    std::vector<Satir> satirlar;
    bool yatik = false;  ///< Turned as a copy in an assembly lies.
  } durumlar[] = {
      {R"({"t": "dikdortgen", "a": [0, 0], "b": [650, 450]})",
       L50,
       {{"Köşebent 50x50x5 L=650 (45° / 45°)", 2, 2.3167}, {"Köşebent 50x50x5 L=450 (45° / 45°)", 2, 1.571}}},
      {R"({"t": "cizgi", "a": [0, 0], "b": [0, 1000]}, {"t": "cizgi", "a": [0, 1000], "b": [1000, 1000]},
          {"t": "cizgi", "a": [1000, 1000], "b": [1000, 0]})",
       BORU_42,
       {{"Boru 42.4x2.6 L=1042.4 (45° / 45°)", 1, 2.552}, {"Boru 42.4x2.6 L=1021.2 (0° / 45°)", 2, 2.552}}},
      // Placed turned about X and moved, as in an assembly, where the kernel asked from one member finds none of the
      // steel that it shares with another at a mitre, and the rail weighed 1.302 kg; turned alone, the posts share
      // theirs unevenly, 1.321 and 1.268 kg, and their row of two weighs what both do.
      {R"({"t": "cizgi", "a": [0, 0], "b": [0, 828]}, {"t": "cizgi", "a": [0, 828], "b": [816, 828]},
          {"t": "cizgi", "a": [816, 828], "b": [816, 0]})",
       R"({"t": "daire", "c": [0, 0], "r": 16.85}, {"t": "daire", "c": [0, 0], "r": 14.85})",
       {{"Boru 33.7x2 L=849.7 (45° / 45°)", 1, 1.2758}, {"Boru 33.7x2 L=844.9 (0° / 45°)", 2, 1.2946}},
       true},
      {R"({"t": "dikdortgen", "a": [0, 0], "b": [800, 500]}, {"t": "cizgi", "a": [0, 250], "b": [800, 250]})",
       KUTU_80,
       {{"Kutu profil 80x40x3 L=880 (45° / 45°)", 2, 4.2955},
        {"Kutu profil 80x40x3 L=720", 1, 3.866},
        {"Kutu profil 80x40x3 L=580 (45° / 45°)", 2, 2.6847}}},
  };
  for (const auto& d : durumlar) {
    const kovexcore::KurCiktisi cikti = kur_ozellikler(
        dizi({eskiz("yol", d.yol),
              morvel::test::kayit("i", "iskelet",
                                  fmt::format(R"("eskiz": "yol", "profil": {{"sekiller": [{}]}})", d.profil))}));
    ASSERT_THAT(cikti.hatalar, IsEmpty());
    gp_Trsf donme;
    if (d.yatik) {
      donme.SetRotation(gp::OX(), std::atan2(-0.732052252048, -0.681248486437));
      donme.SetTranslationPart(gp_Vec(0, 400, 0));
    }
    const Hazirlanan h = hazirla_oku(dizin, {.no = "F"}, {kovexbase::donustur(cikti.govde, donme)});
    std::vector<Satir> satirlar;
    double kg = 0;
    for (const Json& satir : h.yan["parcalar"]["F-P01"]["alt"]) {
      satirlar.emplace_back(satir["ad"], satir["adet"], satir["kg"]);
      kg += satir["adet"].get<int>() * satir["kg"].get<double>();
    }
    EXPECT_EQ(satirlar, d.satirlar) << d.yol;
    // The members as sawn weigh what the solid weighs.
    EXPECT_NEAR(kg, kovexbase::hacim(cikti.govde) * 7.85e-6, 1e-3) << d.yol;
  }
}

/// A frame of 50 × 50 × 5 angle, 400 × 300, with a rung across it in T-joints. Kovex lays every flange inwards, the
/// rung's upwards: 80 mm under the top rail, their flanges overlap by 20 mm over the rung's 300, and the fused steel
/// there is a channel 80 wide, whose ends past the rung are the rail's, not the posts'; 55 mm under it, the rung lies
/// within the rail's box, and the two read as one channel 55 wide along the rail. The members' records hold the
/// overlap twice; read from the solid alone, one rail or the rung was gone and a "U profil" bought in its place, at
/// exit 0. Neither road can buy bars that make such a frame: both name it, so that the job cuts none of it, and weigh
/// its solid. 150 mm under the rail the rung is a member as the others are.
TEST(Hazirla, AFrameWhoseMembersOverlapIsNoFrameTheJobCanMake) {
  const os::TempDir dizin;
  const auto merdiven = [](double y) {
    return kur_ozellikler(dizi(
        {eskiz("yol", fmt::format(R"({{"t": "dikdortgen", "a": [0, 0], "b": [400, 300]}},
                                     {{"t": "cizgi", "a": [0, {0}], "b": [400, {0}]}})",
                                  y)),
         morvel::test::kayit("i", "iskelet", fmt::format(R"("eskiz": "yol", "profil": {{"sekiller": [{}]}})", L50))}));
  };
  const struct {
    double y;
    std::string_view kayitli, katidan;  ///< Why each road refuses it.
  } durumlar[] = {{220, "kayıtları 30,0 cm³ çeliği iki kez sayıyor", "kendi boyundaki çubuktan %2,3 ağır"},
                  {245, "kayıtları 67,5 cm³ çeliği iki kez sayıyor", "üyeleri kesim boylarında"}};
  for (const auto& d : durumlar) {
    const kovexcore::KurCiktisi ic_ice = merdiven(d.y);
    ASSERT_THAT(ic_ice.hatalar, IsEmpty());
    const double hacim = kovexbase::hacim(ic_ice.govde);
    const Hazirlanan kayitli = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(ic_ice.govde), ic_ice);
    const Hazirlanan katidan = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(ic_ice.govde));
    for (const auto& [parca, neden] : {std::pair(kayitli.yan["parcalar"]["F-K01"], d.kayitli),
                                       std::pair(katidan.yan["parcalar"]["F-P01"], d.katidan)}) {
      EXPECT_FALSE(parca.contains("alt")) << d.y;
      EXPECT_THAT(parca.value("sac_degil", ""), testing::HasSubstr(neden)) << d.y;
      EXPECT_NEAR(parca.value("hacim_mm3", 0.0), hacim, 0.1) << d.y;
    }
  }

  const kovexcore::KurCiktisi ayri = merdiven(150);
  ASSERT_THAT(ayri.hatalar, IsEmpty());
  const std::vector<std::pair<std::string, int>> satirlar = {{"Köşebent 50x50x5 L=300", 1},
                                                             {"Köşebent 50x50x5 L=300 (45° / 45°)", 2},
                                                             {"Köşebent 50x50x5 L=400 (45° / 45°)", 2}};
  const Hazirlanan iki = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(ayri.govde), ayri);
  const Hazirlanan bir = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(ayri.govde));
  for (const Json& grup : {iki.yan["parcalar"]["F-K01"], bir.yan["parcalar"]["F-P01"]}) {
    std::vector<std::pair<std::string, int>> bulunan;
    for (const Json& satir : grup["alt"]) bulunan.emplace_back(satir["ad"], satir["adet"]);
    std::ranges::sort(bulunan);
    EXPECT_EQ(bulunan, satirlar);
  }
}

/// The rows of a frame's cut list: the name and the count of each.
std::vector<std::pair<std::string, int>> kesim_satirlari(const Json& grup) {
  std::vector<std::pair<std::string, int>> satirlar;
  for (const Json& satir : grup["alt"]) satirlar.emplace_back(satir["ad"], satir["adet"]);
  return satirlar;
}

/// The solid of a member is the one holding the most of it. The first member's point is at half its length on its
/// section's outer corner, underneath: a slot sawn across its underside there takes the point, and so does a block
/// placed against it that comes first among the solids. Neither may take the member off the frame's cut list.
TEST(Hazirla, AFrameMemberGoesToTheSolidHoldingMostOfIt) {
  const os::TempDir dizin;
  const struct {
    std::string_view profil;
    double alt, derinlik;  // mm, the underside of the section and how deep the slot goes into it
    std::string_view uzun, kisa;
  } durumlar[] = {{KUTU_40, -20, 5, "Kutu profil 40x40x2 L=1040 (45° / 45°)", "Kutu profil 40x40x2 L=540 (45° / 45°)"},
                  {BORU_42, -21.2, 7, "Boru 42.4x2.6 L=1042.4 (45° / 45°)", "Boru 42.4x2.6 L=542.4 (45° / 45°)"}};
  for (const auto& d : durumlar) {
    const kovexcore::KurCiktisi cikti = dikdortgen_iskelet(
        d.profil, {eskiz("e2", R"({"t": "dikdortgen", "a": [495, -25], "b": [505, 25]})",
                         fmt::format(R"({{"o": [0, 0, {}], "n": [0, 0, 1], "x": [1, 0, 0]}})", d.alt)),
                   morvel::test::kayit("x2", "ekstruzyon",
                                       fmt::format(R"("eskiz": "e2", "mesafe": {}, "islem": "kes")", d.derinlik))});
    ASSERT_THAT(cikti.hatalar, IsEmpty());
    const Hazirlanan h = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(cikti.govde), cikti);
    EXPECT_THAT(kesim_satirlari(h.yan["parcalar"]["F-K01"]),
                ElementsAre(std::pair(std::string(d.uzun), 2), std::pair(std::string(d.kisa), 2)))
        << d.profil;
  }

  const kovexcore::KurCiktisi cikti = dikdortgen_iskelet(KUTU_40);
  ASSERT_THAT(cikti.hatalar, IsEmpty());
  Sekiller katilar = kovexbase::katilar(cikti.govde);
  const TopoDS_Shape blok = kutu_kati({20, 60, 10}, {490, -30, -30});
  katilar.insert(katilar.begin(), blok);
  const Hazirlanan h = hazirla_oku(dizin, {.no = "F"}, katilar, cikti);
  std::vector<std::string> iskeletler;
  for (const auto& [ad, parca] : h.yan["parcalar"].items()) {
    if (parca.contains("alt")) iskeletler.push_back(ad);
  }
  EXPECT_THAT(iskeletler, ElementsAre("F-K01"));
  EXPECT_THAT(kesim_satirlari(h.yan["parcalar"]["F-K01"]),
              ElementsAre(std::pair(std::string("Kutu profil 40x40x2 L=1040 (45° / 45°)"), 2),
                          std::pair(std::string("Kutu profil 40x40x2 L=540 (45° / 45°)"), 2)));
}

TEST(Hazirla, ABarAndAFrameWeighWhatTheirGradeOrTheModelsDensityWeighs) {
  const os::TempDir dizin;
  const TopoDS_Shape mil = silindir(40, 500);
  YanSonuclar cikti;
  cikti.govdeler = {kayit(mil, "Mil")};
  // π × 20² mm² of aluminium at 2.7 kg/dm³ is 3.393 kg a metre, where steel's would be 9.865.
  for (const auto& [model, kalite] :
       {std::pair{ModelBilgisi{.no = "P"}, "EN AW-6061"}, std::pair{ModelBilgisi{.no = "P", .yogunluk = 2.7}, ""}}) {
    const Hazirlanan h = hazirla_oku(dizin, model, {mil}, cikti, kalite);
    EXPECT_EQ(h.yan["parcalar"]["Mil"]["profil"]["kg_m"], 3.393) << kalite;
    EXPECT_EQ(h.yan["agirlik_yogunlugu"], 2.7) << kalite;
    EXPECT_EQ(h.yan.contains("yogunluk"), model.yogunluk.has_value());
  }

  const kovexcore::KurCiktisi iskelet = dikdortgen_iskelet(KUTU_40);
  ASSERT_THAT(iskelet.hatalar, IsEmpty());
  const Hazirlanan h = hazirla_oku(dizin, {.no = "F"}, kovexbase::katilar(iskelet.govde), iskelet, "6061");
  const Json& uye = h.yan["parcalar"]["F-K01"]["alt"][0];
  EXPECT_EQ(uye["profil"]["kg_m"], 0.821);  // 304 mm² at 2.7 kg/dm³
  EXPECT_NEAR(json::to_real(uye["kg"]), 304 * 1000 * 2.7e-6, 1e-3);
}

TEST(Hazirla, ABlockAsThickAsThePlatesIsBoughtNotCutFromThem) {
  const os::TempDir dizin;
  const TopoDS_Shape plaka = kutu_kati({300, 200, 20});
  const TopoDS_Shape blok = kutu_kati({40, 30, 20}, {0, 400, 0});
  YanSonuclar cikti;
  cikti.govdeler = {kayit(plaka, "Plaka"), kayit(blok, "Blok")};
  const Hazirlanan h = hazirla_oku(dizin, {.no = "B"}, {plaka, blok}, cikti);
  EXPECT_FALSE(h.yan["parcalar"]["Blok"].contains("sac")) << h.yan["parcalar"]["Blok"];
  EXPECT_THAT(json::to_text(h.yan["parcalar"]["Blok"]["sac_degil"]), testing::HasSubstr("çubuk ya da blok"));
}

TEST(Hazirla, RefusesABodyWithoutSolids) {
  const os::TempDir dizin;
  EXPECT_ERROR(hazirla({}, TopoDS_Shape(), {}, dizin.path(), test::ATOLYE_K), kovexcore::KovexHata,
               "Analiz edilecek bir katı yok. Önce bir parça çizin ya da STEP dosyası alın.");
  EXPECT_ERROR(hazirla({}, kovexbase::kap({}), {}, dizin.path(), test::ATOLYE_K), kovexcore::KovexHata,
               "Analiz edilecek bir katı yok");
  EXPECT_THAT(os::list_dir(dizin.path()), IsEmpty());
}

}  // namespace
}  // namespace morvel::kovexbridge
