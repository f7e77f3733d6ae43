// The 3D view by both roads. The kernel's own glTF reader checks what is written.
#include "visuals/glbview/glbview.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <RWGltf_CafReader.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFPrs_DocumentExplorer.hxx>
#include <nlohmann/json.hpp>

#include "base/encoding.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/glb/glb.h"
#include "intake/profil/profil.h"
#include "support/cad/cad.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/stepfile/stepfile.h"
#include "visuals/glbview/kaynak.h"
#include "visuals/glbview/uretim.h"

namespace morvel::glbview {
namespace {

using test::IsNear;
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::StartsWith;

// Compares centre and size rather than corners, with one tolerance for both. The caller fits tol
// to the unit: 1e-6 where the model is in metres, 1e-3 where it is in millimetres.
auto Kutu(Vec3 merkez, Vec3 olcu, double tol) {
  return AllOf(testing::Property(&Box3::center, IsNear(merkez, tol)),
               testing::Property(&Box3::size, IsNear(olcu, tol)));
}

// Tests fill bom, ha and dir through parca and sac, convert with yuk, and read the result back
// with govdeler. The pointers kept in bom.kok and ha are used after further calls of bom.ekle, so
// the references it returns must stay valid while the Bom grows.
class Gorunum : public test::FreshData {
 protected:
  Gorunum() { bom.kok = &bom.ekle({.objekt_id = "T", .rev = "01", .sinif = MONTAJ}); }

  // The item always has revision 01, and dosya_rev changes only the file name. With "00" the item
  // is listed, but its file does not fit the profile's pattern for it.
  void parca(const std::string& no, Vec3 olcu, const std::string& dosya_rev = "01") {
    bom.ekle(*bom.kok, {.objekt_id = no, .rev = "01", .sinif = URETIM});
    test::step_yaz({no, test::kutu(olcu, {7, 8, 9})}, dir / fmt::format("{}_{}_MOD.stp", no, dosya_rev));
  }

  // The sheet's item is added without a parent, apart from the one that parca or a test puts below
  // the root. Thickness and grade can therefore reach a model's row only by way of the part
  // number.
  void sac(const std::string& no, double kalinlik, const std::string& kalite) {
    ha.sac_parcalar.push_back(
        {.parca = &bom.ekle({.objekt_id = no}), .malzeme = {.kalinlik = kalinlik, .kalite = kalite}});
  }

  ModelYuku yuk(const fs::path& dosya) const { return model_verisi(dir / dosya, bom, &ha, profil); }

  /// The box of every body, in the file's own unit.
  std::vector<Box3> govdeler(const ModelYuku& model) const {
    const Handle(TDocStd_Document) belge = new TDocStd_Document("BinXCAF");
    RWGltf_CafReader okuyucu;
    okuyucu.SetDocument(belge);
    EXPECT_TRUE(okuyucu.Perform(os::to_text(write("okunan.glb", text::base64_decode(model.glb))).c_str(), {}));
    std::vector<Box3> kutular;
    // Only leaves are visited, so a part placed twice gives two boxes and the assembly nodes above
    // them give none.
    for (XCAFPrs_DocumentExplorer gez(belge, XCAFPrs_DocumentExplorerFlags_OnlyLeafNodes); gez.More(); gez.Next()) {
      Bnd_Box sinir;
      // RefLabel holds the part's own shape without its placement, and Location is the whole
      // path's placement from the root down. Without Moved, both plates of the assembly test would
      // lie on the same spot.
      BRepBndLib::Add(XCAFDoc_ShapeTool::GetShape(gez.Current().RefLabel).Moved(gez.Current().Location), sinir);
      Box3& kutu = kutular.emplace_back();
      // Get throws on a void box, so a body without any geometry fails the test here. The values
      // include the box's gap, which the tolerances given to Kutu must absorb.
      sinir.Get(kutu.min.x, kutu.min.y, kutu.min.z, kutu.max.x, kutu.max.y, kutu.max.z);
    }
    return kutular;
  }

  Bom bom;
  analiz::HammaddeAnalizi ha;
  const profil::Profil profil{json::parse(R"({"ad": "t", "cizim_kaliplari": {"STP": "{objekt_id}_{rev}_MOD.stp"}})")};
};

TEST(AdCoz, KeepsWhatIsNoRevision) {
  // Each row is a node name, the number expected from it and the revision. Two digits after the
  // underscore count as a revision, while three are dropped and leave it empty; "-03-1" stays part
  // of the number.
  const std::array<std::string, 3> ornekler[] = {{"k123ugm7_05", "k123", "05"},
                                                 {"K123_001", "K123", ""},
                                                 {"K123-03-1", "K123-03-1", ""},
                                                 {"Gusset~2", "Gusset", ""},
                                                 {"Sol kapak Default", "Sol kapak Default", ""}};
  for (const auto& [dugum, no, rev] : ornekler) EXPECT_EQ(ad_coz(dugum), (step::ParcaNo{no, rev})) << dugum;
}

TEST_F(Gorunum, AssemblyIsInMetresAndItsNodesAreMatched) {
  const test::Urun plaka{"K123_01", test::kutu({200, 100, 2})};
  test::step_yaz({"T", {}, {plaka, plaka.konumda({300, 0, 0}), {"Yabancı_1", test::kutu({1, 1, 1})}}},
                 dir / "Şase.STEP");
  // The node is called K123_01, the item k123 with revision 07. They must still match, so case is
  // ignored, and the row reports the item's spelling and revision, not the node's.
  bom.ekle(*bom.kok, {.objekt_id = "k123", .rev = "07", .ad = "Plaka", .net_kg = 0.314, .sinif = URETIM});
  // Of two sheets spelled alike the first counts: the row below expects 2.0 and S235, not 9.
  sac("K123", 2, "S235");
  sac("K123", 9, "later");

  const ModelYuku model = yuk("Şase.STEP");
  // The plate of 200 x 100 x 2 mm becomes 0.2 x 0.1 x 0.002, with its centre at x = 0.1. The
  // second is moved by 300 mm, so its centre is at 0.1 + 0.3 = 0.4.
  EXPECT_THAT(govdeler(model), ElementsAre(Kutu({0.1, 0.05, 0.001}, {0.2, 0.1, 0.002}, 1e-6),
                                           Kutu({0.4, 0.05, 0.001}, {0.2, 0.1, 0.002}, 1e-6), testing::_));
  EXPECT_EQ(model.boyut, text::base64_decode(model.glb).size());
  const Json belge = yuk_json(model);
  EXPECT_THAT(json::keys(belge), ElementsAre("ok", "glb", "boyut", "dosya", "duzen", "olcek", "parcalar"));
  EXPECT_THAT(json::write(belge), HasSubstr(R"("dosya": "Şase.STEP", "duzen": "montaj", "olcek": 1000.0)"));
  const std::string eslesen =
      R"({"dugum": "K123_01", "objekt_id": "k123", "rev": "07", "ad": "Plaka", )"
      R"("sinif": "URETIM", "kalinlik": 2.0, "kalite": "S235", "net_kg": 0.314, "eslesti": true})";
  const std::string yabanci = R"({"dugum": "Yabancı_1", "objekt_id": "Yabancı", "rev": "", "ad": "", "sinif": "", )"
                              R"("kalinlik": null, "kalite": "", "net_kg": null, "eslesti": false})";
  // There is a row for each placement, so the plate's row comes twice. The rows go in as arguments
  // because fmt would read their braces as fields in the format string.
  EXPECT_EQ(json::write(belge["parcalar"]), fmt::format("[{0}, {0}, {1}]", eslesen, yabanci));

  // Spelled with a line break before each "=" and tabs, as the standard allows, the kernel reads the same assembly.
  const std::string metin = os::read_file(dir / "Şase.STEP");
  // The commas are replaced first, then each "\n#12 = " becomes "\n#12\n= ". The pattern needs the
  // leading line break, so references to #12 inside a record stay as they are.
  write("Yeniden.STEP", Regex(R"(\n(#[0-9]+) ?= ?)").replace(text::replace(metin, ",", ",\t"), R"(\n\1\n= )"));
  const ModelYuku yeniden = yuk("Yeniden.STEP");
  EXPECT_THAT(govdeler(yeniden), ElementsAre(Kutu({0.1, 0.05, 0.001}, {0.2, 0.1, 0.002}, 1e-6),
                                             Kutu({0.4, 0.05, 0.001}, {0.2, 0.1, 0.002}, 1e-6), testing::_));
  EXPECT_EQ(json::write(yuk_json(yeniden)["parcalar"]), json::write(belge["parcalar"]));
}

TEST_F(Gorunum, LoosePartsLieFlatInRows) {
  // Sizes are given in different axis orders on purpose of the check below: each part must end
  // with its longest side along x, its shortest along y and the middle one along z.
  parca("C", {1, 40, 60});
  parca("A", {100, 200, 2});
  parca("B", {150, 2, 80});
  parca("ESKI", {5, 5, 5}, "00");
  // A second item with the same number and revision must not add a second body: three parts are
  // still expected.
  bom.ekle(*bom.kok, {.objekt_id = "A", .rev = "01", .sinif = URETIM});
  sac("A", 9, "earlier");
  sac("a", 2, "S235");

  EXPECT_TRUE(model_var_mi(dir / "liste.xlsx", bom, profil));
  const ModelYuku model = yuk("liste.xlsx");
  EXPECT_EQ(std::tuple(model.duzen, model.olcek(), model.dosya), std::tuple(Duzen::izgara, 1.0, "3 parça STEP"));
  // Larger parts come first, 80 mm apart. A fills x 0 to 200 and z 0 to 100; the next row starts
  // at z = 180 with B, x 0 to 150, and C follows at x = 230. Every part rests on y = 0, whatever
  // offset its file had.
  EXPECT_THAT(govdeler(model),
              ElementsAre(Kutu({100, 1, 50}, {200, 2, 100}, 1e-3), Kutu({75, 1, 220}, {150, 2, 80}, 1e-3),
                          Kutu({260, 0.5, 200}, {60, 1, 40}, 1e-3)));
  std::string satirlar;
  for (const DugumBilgisi& satir : model.parcalar)
    satirlar += fmt::format("{}={}{} ", satir.dugum, satir.objekt_id, satir.kalite);
  // The P numbers follow the order of the items, C, A, B, while the rows follow the layout. A
  // takes its grade from the sheet spelled "a".
  EXPECT_EQ(satirlar, "P1=AS235 P2=B P0=C ");

  // Written only now, since the root's own model would have replaced the grid in the checks above.
  // The root has revision 01, the file 00.
  test::step_yaz({"T", test::kutu({1, 1, 1})}, dir / "T_00_MOD.stp");
  EXPECT_EQ(yuk("liste.xlsx").dosya, "T_00_MOD.stp") << "the root's model comes first, of any revision";
}

TEST_F(Gorunum, ACacheEntryChangedOnDiskIsConvertedAgain) {
  parca("A", {10, 10, 1});
  ASSERT_TRUE(yuk("liste.xlsx").ok);
  const auto onbellegi_doldur = [&](const std::string& icerik) {
    for (const fs::path& girdi : os::list_files_below(data_dir / "onbellek/glb")) {
      // Only the .glb files are overwritten; whatever else the cache keeps beside them stays, so
      // an entry no longer agrees with it.
      if (os::lower_extension(girdi) == ".glb") os::write_file(girdi, icerik);
    }
  };
  // A sound model of another part in the entry's place, and an emptied entry: each is made again from the file.
  for (const std::string& icerik :
       {glb::write(std::vector<glb::Node>{{"P7", {{{}, {}, {}}, {0, 1, 2}}}}), std::string()}) {
    onbellegi_doldur(icerik);
    // P0 can only come from a new conversion: the planted model would give P7, and the emptied
    // entry no row.
    EXPECT_THAT(yuk("liste.xlsx").parcalar, ElementsAre(Field(&DugumBilgisi::dugum, "P0")));
  }
}

TEST_F(Gorunum, AConversionSweepsTheWorkFoldersOfKilledOnes) {
  // Each holds a copy of its model, which may be large.
  const fs::path olu = data_dir / "onbellek/glb/is/glb.0badc0de.tmp";
  write(olu / "A.stp", "ISO-10303-21;");
  // The lock file exists but nobody holds it, which is how a killed process leaves its folder.
  write(os::with_appended(olu, ".lock"), "");
  parca("A", {10, 10, 1});
  ASSERT_TRUE(yuk("liste.xlsx").ok);
  EXPECT_THAT(os::list_dir(data_dir / "onbellek/glb/is"), ElementsAre());
}

TEST_F(Gorunum, AModelEditedWithItsSizeAndTimeKeptIsConvertedAgain) {
  parca("A", {10, 10, 1});
  // Thickness 2 instead of 1 keeps the text equally long. The name b.stp does not fit the
  // profile's pattern, so this file is not taken for a part.
  const auto sonra = os::read_file(test::step_yaz({"A", test::kutu({10, 10, 2}, {7, 8, 9})}, dir / "b.stp"));
  ASSERT_TRUE(yuk("liste.xlsx").ok);
  const std::size_t bir_surum = os::list_files_below(data_dir / "onbellek/glb").size();
  test::rewrite_keeping_time(dir / "A_01_MOD.stp", sonra);
  ASSERT_TRUE(yuk("liste.xlsx").ok);
  // The first version's files stay beside the new ones, so the count doubles.
  EXPECT_EQ(os::list_files_below(data_dir / "onbellek/glb").size(), 2 * bir_surum) << "each version of the model";
}

TEST_F(Gorunum, FailuresAreReportedInThePayload) {
  EXPECT_FALSE(model_var_mi(dir / "liste.xlsx", bom, profil));
  EXPECT_EQ(json::write(yuk_json(yuk("liste.xlsx"))), R"({"ok": false, "hata": "3B model için STEP dosyası yok"})");
  write("yapi.STP", "#1=PRODUCT('T');");
  EXPECT_THAT(yuk("yapi.STP").hata, StartsWith("Bu STEP dosyasında geometri yok"));

  parca("BOZUK", {1, 1, 1});
  // The bare word gets past the check for missing geometry, so the failure comes from the
  // conversion and carries another message.
  write("BOZUK_01_MOD.stp", "ADVANCED_FACE");
  EXPECT_THAT(yuk("BOZUK_01_MOD.stp").hata,
              AllOf(StartsWith("3B model üretilemedi: STEP dosyası 3B modele çevrilemedi"),
                    testing::EndsWith("olabilir: BOZUK_01_MOD.stp")));
  // No failure so far may leave anything in the cache, not even an empty work folder's file.
  EXPECT_THAT(os::list_files_below(data_dir / "onbellek"), ElementsAre());

  parca("A", {10, 10, 1});
  const test::CapturedLog gunluk;
  // BOZUK is item 0 and fails, yet A keeps the number P1: a failed part leaves a gap and does not
  // stop the others.
  EXPECT_THAT(yuk("liste.xlsx").parcalar, ElementsAre(Field(&DugumBilgisi::dugum, "P1")));
  EXPECT_THAT(gunluk.records(),
              testing::Contains(StartsWith("pelmora.glbview: 3B: BOZUK_01_MOD.stp dönüştürülemedi: ")));
}

TEST_F(Gorunum, AFileThatCrashesTheKernelIsReportedAsUnconvertible) {
  test::cekirdegi_bozan_step_yaz(dir / "plaka.stp");
  EXPECT_THAT(yuk("plaka.stp").hata, HasSubstr("STEP dosyası 3B modele çevrilemedi (CAD çekirdeği kodu 4)"));
  EXPECT_THAT(os::list_files_below(data_dir / "onbellek" / "glb"), ElementsAre());
  parca("A", {10, 10, 1});
  // A sound file still converts afterwards, so the crash neither ends this process nor blocks
  // later conversions.
  EXPECT_TRUE(yuk("A_01_MOD.stp").ok);
}

TEST_F(Gorunum, SampleMachineKeepsAllItsSolids) {
  SKIP_WITHOUT_SAMPLES();
  const ModelYuku model = yuk(test::sample_files("assemblies", ".step").at(0));
  EXPECT_EQ(govdeler(model).size(), model.parcalar.size());
  EXPECT_EQ(model.parcalar.size(), 48U);  // Of 50 solids: those of one product share a node.

  const auto [noktalar, koseler] = glb::merged_mesh(text::base64_decode(model.glb));
  double hacim_m3 = 0;
  for (std::size_t i = 0; i < koseler.size(); i += 3) {
    // Each triangle and the origin span a tetrahedron of signed volume a·(b×c)/6. Over closed
    // surfaces the parts outside the solid cancel out, provided that all triangles wind outwards;
    // a solid turned inside out would be subtracted.
    hacim_m3 += noktalar[koseler[i]].dot(noktalar[koseler[i + 1]].cross(noktalar[koseler[i + 2]])) / 6;
  }
  // The factor 1e-9 turns cubic millimetres into cubic metres. Dividing makes the 0.02 a relative
  // tolerance of 2 %.
  EXPECT_NEAR(hacim_m3 / 10412907.3e-9, 1, 0.02);  // Flat triangles cut a little off every round face.
}

}  // namespace
}  // namespace morvel::glbview
