// Exports read back, and imports of sound and unsound files.
#include "cad/exchange/kovexformats/kovexformats.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Interface_Static.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax2.hxx>

#include "base/number.h"
#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/exchange/kovexformats/brep_denetimi.h"
#include "cad/exchange/kovexformats/ucgenleme.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "formats/xml/xml.h"
#include "formats/zip/zip.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;
using testing::StartsWith;

/// The name and the signed volume of each object in a mesh file.
using Nesneler = std::vector<std::pair<std::string, double>>;

// The name has to match exactly, while the volume may be off by 1e-6 in either direction, since it
// is a sum of many rounded products.
auto Nesne(std::string ad, double hacim) { return Pair(std::move(ad), DoubleNear(hacim, 1e-6)); }

// Signed volume of the tetrahedron between the origin and one triangle. Summed over a closed mesh,
// the parts outside the body cancel, so the sum is the enclosed volume wherever the body lies,
// positive when the triangles wind outward. For corners (6,0,0), (0,6,0), (0,0,6) the cross
// product is (36,0,0), the dot product 216 and the result 36; swapping two corners gives -36.
double koni_hacmi(Vec3 a, Vec3 b, Vec3 c) { return a.dot(b.cross(c)) / 6; }

// Adds up the cone volumes of each object's faces as the lines go by. The corner list is kept from
// one object to the next, because OBJ numbers its vertices through the whole file.
Nesneler obj_nesneleri(const fs::path& yol) {
  Nesneler nesneler;
  Points3 koseler;
  for (const std::string& satir : text::lines(os::read_file(yol))) {
    const std::vector<std::string> soz = text::words(satir);
    // OBJ indices start at 1, so index 1 is koseler[0]; at() turns an index without a vertex into
    // a failure instead of a wrong volume.
    const auto kose = [&](int i) { return koseler.at(num::to_int(soz.at(i)) - 1); };
    // The rest of the line is taken rather than the second word, so a space left in a name would
    // show up in the comparison.
    if (soz[0] == "o") nesneler.emplace_back(satir.substr(2), 0);
    if (soz[0] == "v") koseler.push_back({num::to_real(soz[1]), num::to_real(soz[2]), num::to_real(soz[3])});
    if (soz[0] == "f") nesneler.back().second += koni_hacmi(kose(1), kose(2), kose(3));
  }
  return nesneler;
}

// The 3MF counterpart of obj_nesneleri. It also holds the package to exactly these three entries
// in this order, and measures the volumes from the model's XML.
Nesneler uc_mf_nesneleri(const fs::path& yol) {
  zip::Archive paket(os::read_file(yol), 1 << 24);
  EXPECT_THAT(paket.names(), ElementsAre("[Content_Types].xml", "_rels/.rels", "3D/3dmodel.model"));
  const xml::Element model = xml::parse(paket.read("3D/3dmodel.model"));
  Nesneler nesneler;
  Points3 koseler;
  // The loop relies on document order: an object comes before its vertices, and those before its
  // triangles, because a triangle is added to the last object and looked up in the corners
  // gathered so far.
  for (const xml::Element* oge : model.walk()) {
    const auto sayi = [&](std::string_view ad) { return num::to_real(oge->attribute(ad).value()); };
    const auto kose = [&](std::string_view ad) { return koseler.at(num::trunc_int(sayi(ad))); };
    if (oge->name == "object") nesneler.emplace_back(oge->attribute("name").value(), 0);
    // Each 3MF mesh numbers its vertices from zero again, so corners left from the previous object
    // would make the indices point at the wrong body.
    if (oge->name == "vertices") koseler.clear();
    if (oge->name == "vertex") koseler.push_back({sayi("x"), sayi("y"), sayi("z")});
    if (oge->name == "triangle") nesneler.back().second += koni_hacmi(kose("v1"), kose("v2"), kose("v3"));
  }
  // An object is only part of the print when the build section refers to it, so there must be as
  // many build items as objects.
  EXPECT_EQ(model.child("build")->children.size(), nesneler.size());
  return nesneler;
}

// Writes triangles as text STL. The normals are all zero, so the order of the corners is the only
// sign of which way a triangle faces.
std::string stl_metni(const std::vector<std::array<Vec3, 3>>& ucgenler) {
  std::string metin = "solid deneme\n";
  for (const auto& ucgen : ucgenler) {
    metin += "facet normal 0 0 0\nouter loop\n";
    for (const auto& [x, y, z] : ucgen) metin += fmt::format("vertex {} {} {}\n", x, y, z);
    metin += "endloop\nendfacet\n";
  }
  return metin + "endsolid deneme\n";
}

class Aktarim : public test::FreshData {
 protected:
  // The format argument overrides the one in ayar and also becomes the extension. The file name
  // has a non-ASCII letter and a dot inside its stem, so a reader that cuts at the first dot or
  // mangles the encoding gives a part name other than "şase.1".
  fs::path yaz(const TopoDS_Shape& govde, const std::string& bicim, DisaAyari ayar = {}) const {
    ayar.bicim = bicim;
    return disa_aktar(govde, dir / "yeni" / ("şase.1." + bicim), ayar);
  }

  // Three different edge lengths and a corner away from the origin make swapped axes or a lost
  // location visible in the bounds. The volume is 100 × 50 × 30 = 150,000.
  const TopoDS_Shape blok = test::kutu_kati({100, 50, 30}).Moved(oteleme({5, 6, 7}));
  const YuzeyKaydi yuzey{"y1", yuzler(test::kutu_kati({10, 10, 10})).front()};
};

// Follows the block through export, direct import and conversion to STEP. The STL and IGES names
// differ in case on purpose: the reported format is lower case for both.
TEST_F(Aktarim, ABlockComesBackAsTheSameSolidAndConvertsToStep) {
  for (const std::string bicim : {"STL", "iges", "brep"}) {
    SCOPED_TRACE(bicim);
    const fs::path yol = yaz(blok, bicim);
    const IceAktarim okunan = ice_oku(yol);
    EXPECT_NEAR(isaretli_hacim(okunan.sekil), 150'000, 1e-6);
    EXPECT_THAT(okunan.sekil, test::Kaplar(Vec3{5, 6, 7}, Vec3{105, 56, 37}));

    const fs::path hedef = dir / "ice" / (bicim + ".step");
    // Only the STL answer carries a triangle count: six rectangular faces of two triangles each
    // make 12.
    EXPECT_EQ(json::write(step_e_cevir(yol, hedef)), bicim == "STL" ? R"({"bicim": "stl", "ucgen": 12, "kati": true})"
                                                                    : R"({"bicim": ")" + bicim + R"(", "kati": true})");
    // The part takes the stem of the source file, not that of the target, which is called STL.step
    // or the like.
    EXPECT_EQ(step_oku(hedef)->parcalar.at(0).ad, "şase.1");
    EXPECT_NEAR(hacim(step_oku(hedef)->sekil), 150'000, 1e-6);
  }
  // Binary STL has an 80-byte header, a 4-byte count and 50 bytes for each triangle: 84 + 12 × 50
  // = 684.
  EXPECT_EQ(fs::file_size(yaz(blok, "stl")), 684);
  // An empty format name gives a STEP file, and without a name in the settings the part is called
  // "Kovex".
  EXPECT_EQ(step_oku(yaz(blok, ""))->parcalar.at(0).ad, "Kovex");
}

// A mirror turns the winding of triangles round. The block is tried plain, with the mirror in its
// location and put through donustur; an exporter that ignored the mirror would give -150,000.
TEST_F(Aktarim, MeshesFaceOutwardEvenWhenMirrored) {
  gp_Trsf ayna;
  ayna.SetMirror(gp_Ax2({}, {1, 0, 0}));
  // The false argument lets the kernel accept a mirroring location, which it would otherwise
  // refuse with an exception.
  for (const TopoDS_Shape& govde : {blok, blok.Moved(ayna, false), donustur(blok, ayna)}) {
    EXPECT_THAT(obj_nesneleri(yaz(govde, "obj")), ElementsAre(Nesne("Parca", 150'000)));
    EXPECT_THAT(uc_mf_nesneleri(yaz(govde, "3mf")), ElementsAre(Nesne("Parca", 150'000)));
  }
}

// The list deliberately differs from the compound: the second entry is a box that the compound
// does not hold, so it yields no object, and the block has no entry, so it is written last among
// the bodies as "Parca". The unnamed third entry is called by its place in the list, Govde3,
// although the entry before it was dropped.
TEST_F(Aktarim, NamedBodiesBecomeObjectsAndTheRestOfTheBodyIsNotLost) {
  const Sekiller parcalar = {blok, test::kutu_kati({1, 1, 1}), test::kutu_kati({2, 2, 2}), test::kutu_kati({3, 3, 3})};
  const GovdeKaydi adlilar[] = {{.ad = " Şase 1/2", .ic = "<a&b>\t\"c\"\x01", .sekil = parcalar[1]},
                                {.ad = "Sonradan kesildi", .sekil = test::kutu_kati({100, 50, 40})},
                                {.sekil = donustur(parcalar[2], {})},
                                {.ad = "3\" L'", .sekil = parcalar[3]}};
  const DisaAyari ayar{.adlilar = adlilar, .yuzeyler = {&yuzey, 1}};
  // In OBJ each space, quote, tab or other special character becomes one underscore, while the
  // letter Ş stays. The leading space of the first name is trimmed. Yuzey1 has no volume because
  // the face lies in a plane through the origin, which makes its cones flat.
  EXPECT_THAT(obj_nesneleri(yaz(kap(parcalar), "obj", ayar)),
              ElementsAre(Nesne("Şase_1_2__a_b___c__", 1), Nesne("Govde3", 8), Nesne("3__L_", 27),
                          Nesne("Parca", 150'000), Nesne("Yuzey1", 0)));
  // 3MF keeps the characters that OBJ replaces, escaped in the XML, but drops \x01, which XML 1.0
  // cannot hold.
  EXPECT_THAT(uc_mf_nesneleri(yaz(kap(parcalar), "3mf", ayar)),
              ElementsAre(Nesne("Şase 1/2 <a&b>\t\"c\"", 1), Nesne("Govde3", 8), Nesne("3\" L'", 27),
                          Nesne("Parca", 150'000), Nesne("Yuzey1", 0)));
}

// The two names of an entry are joined only when they say different things. Equal names appear
// once, a longer inner name that contains the other stands alone, and a difference of only letter
// case or × against x counts as none, which leaves the outer spelling. The remaining body takes
// the name in the settings instead of "Parca".
TEST_F(Aktarim, ObjectsAreNamedOnceAndTheMainBodyAfterTheModel) {
  const Sekiller parcalar = {blok, test::kutu_kati({1, 1, 1}), test::kutu_kati({2, 2, 2}), test::kutu_kati({3, 3, 3})};
  const GovdeKaydi adlilar[] = {
      {.ad = "Takviye sacı 5×100×100", .ic = "Takviye sacı 5×100×100", .sekil = parcalar[1]},
      {.ad = "ISO 4762 M10×30", .ic = "Silindir başlı imbus cıvata ISO 4762 M10x30", .sekil = parcalar[2]},
      {.ad = "Uç kapağı 8×80×80", .ic = "uç kapağı 8x80x80", .sekil = parcalar[3]}};
  EXPECT_THAT(uc_mf_nesneleri(yaz(kap(parcalar), "3mf", {.ad = "Sehpa", .adlilar = adlilar})),
              ElementsAre(Nesne("Takviye sacı 5×100×100", 1), Nesne("Silindir başlı imbus cıvata ISO 4762 M10x30", 8),
                          Nesne("Uç kapağı 8×80×80", 27), Nesne("Sehpa", 150'000)));
  EXPECT_THAT(obj_nesneleri(yaz(blok, "obj", {.ad = "Sehpa"})), ElementsAre(Nesne("Sehpa", 150'000)));
}

// The kernel stores a triangulation inside the shape, and shapes that share geometry share it.
// File size stands in for the triangle count here, so a coarse export after a fine one must return
// to exactly the first size.
TEST_F(Aktarim, TheQualityHoldsWhateverWasMeshedBefore) {
  const TopoDS_Shape silindir = BRepPrimAPI_MakeCylinder(100, 10).Shape();
  const auto boyut = [&](const TopoDS_Shape& govde, const char* kalite) {
    return fs::file_size(yaz(govde, "stl", {.kalite = kalite}));
  };
  const auto kaba = boyut(silindir, "kaba");
  EXPECT_GT(boyut(silindir, "ince"), kaba);
  EXPECT_EQ(boyut(silindir, "kaba"), kaba);
  // The shape here already carries a fine mesh when the export begins, and the coarse export must
  // not reuse it.
  EXPECT_EQ(boyut(ag_olustur(silindir, "ince"), "kaba"), kaba);
  // A quality that is not recognised, here because of its capital letter, is meshed as "orta" and
  // not refused.
  EXPECT_EQ(boyut(silindir, "İnce"), boyut(silindir, "orta"));
}

/// Of a mesh for export: how many edges no triangle runs back along, matched by where their ends lie since each face
/// brings its own nodes, and the volume that the triangles enclose.
std::pair<std::size_t, double> acik_kenarlar_ve_hacim(const UcgenAgi& ag) {
  // Rounds a position to a millionth of a unit so that it can be a map key: nodes at 1.0 and
  // 1.0000002 both become 1000000 and count as one place.
  const auto yer = [&](std::size_t dugum) {
    const Vec3 p = ag.dugumler.at(dugum);
    return std::tuple(std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6));
  };
  // Edges are counted with their direction. In a closed mesh with consistent winding, two
  // neighbouring triangles run along their common edge in opposite directions.
  std::map<std::pair<decltype(yer(0)), decltype(yer(0))>, int> kenarlar;
  double hacmi = 0;
  for (const Ucgen& ucgen : ag.ucgenler) {
    const Vec3 a = ag.dugumler.at(ucgen[0]), b = ag.dugumler.at(ucgen[1]), c = ag.dugumler.at(ucgen[2]);
    hacmi += a.dot(b.cross(c)) / 6;
    for (int k = 0; k < 3; ++k) ++kenarlar[{yer(ucgen[k]), yer(ucgen[(k + 1) % 3])}];
  }
  std::size_t acik = 0;
  for (const auto& [kenar, adet] : kenarlar) {
    const auto ters = kenarlar.find({kenar.second, kenar.first});
    // The counts must agree, not just exist, or an edge used twice one way and once back would
    // pass. A single triangle on its own gives 3 open edges.
    if (ters == kenarlar.end() || ters->second != adet) ++acik;
  }
  return {acik, hacmi};
}

// A face of many holes, as a perforated plate has two of, meshes into a closed shell that holds the plate's volume
// but for the chords of its holes; and so do the shop's sheet parts.
TEST_F(Aktarim, APerforatedPlateMeshesClosedToItsVolume) {
  // The hole centres run from 10 to 100 both ways, ten in a row, so holes of radius 4 leave 2
  // units between them and 6 to the border of the plate.
  std::string sekiller = R"({"t": "dikdortgen", "a": [0, 0], "b": [110, 110]})";
  for (int i = 0; i < 100; ++i) {
    sekiller += fmt::format(R"(, {{"t": "daire", "c": [{}, {}], "r": 4}})", 10 + 10 * (i % 10), 10 + 10 * (i / 10));
  }
  const TopoDS_Shape sac =
      test::govde_kur(test::eskiz("e", sekiller) + R"(, {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 3})");
  // Chords cut inside each hole's circle, so the meshed holes are slightly too small and the
  // volume slightly too large; half a percent allows for that, while the count of open edges must
  // be exactly zero.
  EXPECT_THAT(acik_kenarlar_ve_hacim(ucgenler(ag_olustur(sac, "orta"))),
              Pair(0, DoubleNear(hacim(sac), hacim(sac) * 0.005)));
}

// Runs only where the sample files are present. The allowance is one percent here, against half
// for the plate.
TEST_F(Aktarim, TheShopsSheetPartsMeshClosedToTheirVolume) {
  SKIP_WITHOUT_SAMPLES();
  for (const fs::path& dosya : test::sample_files("bent", ".step")) {
    const TopoDS_Shape parca = step_oku(dosya)->sekil;
    EXPECT_THAT(acik_kenarlar_ve_hacim(ucgenler(ag_olustur(parca, "orta"))),
                Pair(0, DoubleNear(hacim(parca), hacim(parca) * 0.01)))
        << dosya;
  }
}

TEST_F(Aktarim, ExportFailures) {
  EXPECT_ERROR(yaz(blok, "STP"), KovexHata, "Desteklenmeyen dışa aktarma biçimi: stp");
  // The format is checked before the target folder is made, so a refused export leaves nothing
  // behind.
  EXPECT_FALSE(os::exists(dir / "yeni"));
  // Goes through the table of export formats itself, so a format added there is held to the same
  // message for an empty body.
  for (const DisaBicimi& satir : DISA) {
    EXPECT_ERROR(yaz({}, std::string(satir.bicim)), KovexHata, "Dışa aktarılacak bir katı ya da yüzey yok");
  }
  // A folder that already sits at the target path makes the write fail on opening.
  const fs::path klasor = os::make_dirs(dir / "klasör");
  for (const std::string bicim : {"IGES", "BREP", "STL"}) {
    // The system's words name the file and the cause.
    EXPECT_ERROR(disa_aktar(blok, klasor, {.bicim = bicim}), KovexHata,
                 StartsWith(bicim + " dosyası yazılamadı (Dosya yazılamadı: " + os::to_text(klasor) + " ("));
  }
  // This kernel setting belongs to the whole process, so an IGES export that changed it and then
  // failed would alter later exports unless it put the value back.
  EXPECT_EQ(Interface_Static::IVal("write.iges.brep.mode"), 0);
}

// The four faces wind inward, which would give a volume of -36; the import must turn the solid
// round. The fifth triangle has its corners on one line: it is counted in ucgen but makes no face.
TEST_F(Aktarim, OnlyOneClosedShellBecomesASolidWhicheverWayItWinds) {
  const Vec3 o, x{6, 0, 0}, y{0, 6, 0}, z{0, 0, 6};
  const std::array<Vec3, 3> dogrusal{o, x, x / 2};
  const IceAktarim ice_donuk =
      ice_oku(write("a.stl", stl_metni({{o, x, y}, {o, z, x}, {o, y, z}, {x, z, y}, dogrusal})));
  EXPECT_NEAR(isaretli_hacim(ice_donuk.sekil), 36, 1e-9);
  EXPECT_EQ(yuz_sayisi(ice_donuk.sekil), 4);
  EXPECT_EQ(ice_donuk.bilgi.ucgen, 5);

  // Two separate boxes are two closed shells, and these are not made into a solid.
  EXPECT_FALSE(ice_oku(yaz(kap(Sekiller{blok, test::kutu_kati({1, 1, 1})}), "stl")).bilgi.kati);
  EXPECT_ERROR(ice_oku(write("b.stl", stl_metni({dogrusal}))), KovexHata, "STL dosyasından yüzey kurulamadı: b.stl");
}

/// Corners that a mesh repeats for each triangle, a little apart, are one vertex; a triangle wound the other way
/// is turned round with its neighbours. The tetrahedron is then a valid solid.
TEST_F(Aktarim, CornersWithinTheToleranceAreSewnWhicheverWayEachTriangleWinds) {
  // The third triangle winds against the others, and yakin misses z by 0.00005. Raising the tip
  // that much over a base of area 18 changes the volume by 18 × 0.00005 / 3 = 0.0003, which the
  // tolerance of 1e-3 below covers.
  const Vec3 o, x{6, 0, 0}, y{0, 6, 0}, z{0, 0, 6}, yakin{0, 0, 6.00005};
  const IceAktarim ice = ice_oku(write("a.stl", stl_metni({{o, x, y}, {o, z, x}, {o, z, y}, {x, yakin, y}})));
  ASSERT_TRUE(ice.bilgi.kati);
  EXPECT_NEAR(isaretli_hacim(ice.sekil), 36, 1e-3);
  EXPECT_TRUE(gecerli(ice.sekil));
}

/// Triangles that touch nowhere are each a face of their own, however many they are.
TEST_F(Aktarim, TrianglesThatShareNoEdgeStayFacesOfTheirOwn) {
  std::vector<std::array<Vec3, 3>> ayri;
  for (int i = 0; i < 2000; ++i) {
    // Fifty columns by forty rows, 3 units apart with legs of 1, so neighbours are well clear of
    // one another.
    const Vec3 o{3.0 * (i % 50), 3.0 * (i / 50), 0};
    ayri.push_back({o, o + Vec3{1, 0, 0}, o + Vec3{0, 1, 0}});
  }
  const IceAktarim ice = ice_oku(write("a.stl", stl_metni(ayri)));
  EXPECT_FALSE(ice.bilgi.kati);
  EXPECT_EQ(yuz_sayisi(ice.sekil), 2000);
  EXPECT_TRUE(alt_sekiller(ice.sekil, TopAbs_SHELL).empty());
}

// An empty body is still exportable when a surface comes with it. The conversion succeeds and
// reports the missing solid as a warning, and the area of 10 × 10 must survive.
TEST_F(Aktarim, SurfacesAreConvertedWithAWarning) {
  for (const auto& [bicim, uyari] :
       {std::pair{"stl", "STL kapalı bir katıya dikilemedi"}, {"iges", "Dosyada katı yok"}}) {
    const fs::path hedef = dir / fmt::format("{}.step", bicim);
    EXPECT_THAT(step_e_cevir(yaz({}, bicim, {.yuzeyler = {&yuzey, 1}}), hedef).uyari.value(), StartsWith(uyari));
    EXPECT_NEAR(yuzey_alani(step_oku(hedef)->sekil), 100, 1e-6);
  }
}

TEST_F(Aktarim, ImportFailures) {
  // A lone edge can be written as BREP but has no face or solid, so its import must say that there
  // is no geometry.
  const TopoDS_Shape kenar = tekil_kenarlar(blok).front();
  std::vector<std::array<Vec3, 3>> cok(STL_UCGEN_SINIRI + 1, {Vec3{}, {1, 0, 0}, {0, 1, 0}});
  // The first two files do not exist, yet the complaint is about their type: the extension is
  // checked before the file is looked for. The list of triangles is one over the limit.
  const std::pair<fs::path, std::string> durumlar[] = {
      {dir / "a.STEP", "Desteklenmeyen dosya türü: .STEP"},
      {dir / "a.sldprt", "Desteklenmeyen dosya türü: .sldprt"},
      {dir / "a.igs", "Dosya bulunamadı: a.igs"},
      {write("b.stl", ""), "STL dosyası okunamadı ya da boş: b.stl"},
      {write("c.stl", stl_metni(cok)), "STL çok büyük (60001 üçgen; sınır 60000)."},
      {write("d.brp", "çöp"), "BREP dosyası okunamadı: d.brp"},
      {yaz(kenar, "brep"), "BREP dosyasında geometri yok: şase.1.brep"}};
  for (const auto& durum : durumlar) EXPECT_ERROR(ice_oku(durum.first), KovexHata, StartsWith(durum.second));
}

TEST_F(Aktarim, AFileCutShortIsRefused) {
  const Vec3 o, x{6, 0, 0}, y{0, 6, 0}, z{0, 0, 6};
  // The last entry is a binary STL whose header starts with "solid", the word that opens the text
  // form, so that word alone must not decide how the file is read.
  const std::pair<std::string, std::string> dosyalar[] = {
      {"BREP", os::read_file(yaz(blok, "brep"))},
      {"IGES", os::read_file(yaz(blok, "iges"))},
      {"STL", os::read_file(yaz(blok, "stl"))},
      {"STL", stl_metni({{o, x, y}, {o, z, x}, {o, y, z}, {x, z, y}})},
      {"STL", "solid" + os::read_file(yaz(blok, "stl")).substr(5)}};
  for (const auto& [bicim, tam] : dosyalar) {
    // Forty or so lengths, starting with the empty file. For the binary STL of 684 bytes the step
    // is 17, so the cuts run 0, 17, 34 and so on to 663.
    for (std::size_t boy = 0; boy < tam.size() - 10; boy += tam.size() / 40) {
      EXPECT_ERROR(ice_oku(write("a." + bicim, tam.substr(0, boy))), KovexHata,
                   StartsWith(bicim + " dosyası okunamadı"));
    }
  }
  // Bytes after the last triangle that the header counts are no harm.
  for (const std::size_t i : {2, 4}) {
    EXPECT_TRUE(ice_oku(write("b.stl", dosyalar[i].second + std::string(10, '\0'))).bilgi.kati);
  }
}

/// Curves and surfaces of every kind that holds another, with B-spline and Bezier poles, a location, and a mesh with
/// normals.
TopoDS_Shape her_turden_geometri() {
  TopoDS_Compound sekil;
  BRep_Builder yapici;
  yapici.MakeCompound(sekil);
  TopoDS_Shape kutu = test::kutu_kati({10, 10, 10}).Moved(oteleme({1, 2, 3}));
  // The mesh is stored in the shape, which is what makes the written file contain a triangulation
  // section.
  BRepMesh_IncrementalMesh(kutu, 1);
  yapici.Add(sekil, kutu);
  const Handle(Geom_Curve) cember = new Geom_TrimmedCurve(new Geom_Circle(gp_Ax2(), 5), 0, 1);
  yapici.Add(sekil, BRepBuilderAPI_MakeEdge(new Geom_OffsetCurve(cember, 2, gp::DZ()), 0, 1));
  TColgp_Array1OfPnt egri(1, 3);
  egri.SetValue(1, {0, 0, 0});
  egri.SetValue(2, {1, 1, 0});
  egri.SetValue(3, {2, 0, 0});
  const Handle(Geom_Surface) donel = new Geom_SurfaceOfRevolution(new Geom_BezierCurve(egri), gp::OX());
  // Three surfaces inside one another: an offset of a trimmed patch of the surface of revolution,
  // which itself holds the Bezier curve.
  yapici.Add(sekil,
             BRepBuilderAPI_MakeFace(
                 new Geom_OffsetSurface(new Geom_RectangularTrimmedSurface(donel, 0.0, 1.0, 0.0, 1.0), 1), 1e-6));
  TColgp_Array2OfPnt ag(1, 3, 1, 3);
  for (int i = 1; i <= 3; ++i) {
    // The remainder makes the heights uneven, for example 0 at (2,2) and 1 at (3,3), so the fitted
    // surface is not a plane.
    for (int j = 1; j <= 3; ++j) ag.SetValue(i, j, gp_Pnt(i, j, i * j % 4));
  }
  yapici.Add(sekil, BRepBuilderAPI_MakeFace(GeomAPI_PointsToBSplineSurface(ag).Surface(), 1e-6));
  return sekil;
}

TEST(BrepDenetimi, PassesWhatTheKernelWritesAndRefusesCountsBeyondTheFile) {
  std::ostringstream yazilan;
  // Triangles and normals are both written; the format has room for normals from version 3 on.
  BRepTools::Write(her_turden_geometri(), yazilan, true, true, TopTools_FormatVersion_VERSION_3);
  EXPECT_NO_THROW(brep_sayilarini_denetle(yazilan.str()));

  // The sections of a BREP file follow a fixed order, so each case needs empty sections ahead of
  // the one that it spoils.
  const std::string bas = "DBRep_DrawableShape\n\nCASCADE Topology V3, (c) Open Cascade\nLocations 0\nCurve2ds 0\n";
  const std::string cokgensiz = bas + "Curves 0\nPolygon3D 0\nPolygonOnTriangulations 0\n";
  std::string ic_ice = bas + "Curves 1\n";
  // Each "8 0 1" is a trimmed curve that holds the next curve, so 33 of them pass the limit of 32.
  for (int i = 0; i < 33; ++i) ic_ice += "8 0 1\n";
  const std::pair<std::string, std::string> durumlar[] = {
      {bas + "Curves 1\n7 0 0 3 100000000 2\n", "BREP: 300000004 sayı"},
      {bas + "Curves 0\nPolygon3D 1\n100000000 0\n", "BREP: 300000000 sayı"},
      {bas + "Curves 0\nPolygon3D 0\nPolygonOnTriangulations 1\n100000000 1 2\n", "BREP: 100000000 sayı"},
      {cokgensiz + "Surfaces 1\n9 0 0 0 0 3 3 65536 65536 2 2\n", "BREP: 12884901896 sayı"},
      {cokgensiz + "Surfaces 0\nTriangulations 1\n50000000 1 0 0 0\n", "BREP: 150000003 sayı"},
      {ic_ice + "1 0 0 0 1 0 0\n", "BREP: eğri ve yüzeyler 32 kattan derin"},
      {bas + "Curves 1\n1 0 0 0 1 0 0-1\n", "BREP: sayı bekleniyordu"},
      {"CASCADE Topology V4\n", "BREP sürüm satırı yok"}};
  // The number reported is what the counts call for. The B-spline curve needs 3 × 100,000,000
  // coordinates and 2 × 2 knot values, 300,000,004. The surface needs 3 × 65536 × 65536 + 8 =
  // 12,884,901,896; in 32 bits the product of the pole counts would wrap to zero, so the sum has
  // to be done wider.
  for (const auto& [metin, hata] : durumlar)
    EXPECT_ERROR(brep_sayilarini_denetle(metin), InvalidValue, StartsWith(hata));
}

TEST_F(Aktarim, ANumberChangedOrMadeInfiniteGivesAnErrorOrTheSameMeasurableSolid) {
  // Every fifth number of the block's files, one at a time, one higher or minus infinity. A BREP file is the kernel's
  // own, so any change that is not refused leaves the block as it was; an IGES file may move a corner and so change
  // the volume, but what it gives stays inside the largest coordinate it announces and inside its box.
  const Regex sayi(R"((?<![0-9.eE+-])[0-9]+(?![0-9.eE]))");
  for (const std::string bicim : {"brep", "iges"}) {
    const std::string tam = os::read_file(yaz(blok, bicim));
    int sira = 0;
    for (Match m = sayi.search(tam); m; m = sayi.search(tam, m.end())) {
      if (++sira % 5) continue;
      for (const std::string& yeni : {std::to_string(num::to_int64(m[0]) + 1), std::string("-inf")}) {
        const std::string nerede = fmt::format("{} @{}: {} -> {}", bicim, m.start(), m[0], yeni);
        // The change is made in a copy, so the positions found in tam stay valid and each file
        // differs from the sound one in a single number.
        const fs::path yol = write("d." + bicim, std::string(tam).replace(m.start(), m.end() - m.start(), yeni));
        std::optional<IceAktarim> okunan;
        try {
          okunan = ice_oku(yol);
        } catch (const KovexHata&) {
          // A refusal is a good outcome, but only as KovexHata; another kind of exception leaves
          // the loop and fails the test.
          continue;
        }
        if (bicim == "brep") {
          EXPECT_NEAR(isaretli_hacim(okunan->sekil), 150'000, 1e-6) << nerede;
        } else {
          EXPECT_NO_THROW(isaretli_hacim(okunan->sekil)) << nerede;
          const Box3 kutu = test::sinirlar(okunan->sekil);
          EXPECT_TRUE(kutu.min.x >= -107 && kutu.min.y >= -107 && kutu.min.z >= -107)
              << nerede << " " << testing::PrintToString(kutu.min);
          EXPECT_TRUE(kutu.max.x <= 107 && kutu.max.y <= 107 && kutu.max.z <= 107)
              << nerede << " " << testing::PrintToString(kutu.max);
          for (const TopoDS_Shape& kati : katilar(okunan->sekil)) {
            // The bounds checked above lie in a cube from -107 to 107, whose side is 214, so no
            // solid inside it can hold more.
            EXPECT_LE(isaretli_hacim(kati), 214.0 * 214 * 214) << nerede;
            EXPECT_GE(isaretli_hacim(kati), 0) << nerede;
          }
        }
      }
    }
  }
}

TEST_F(Aktarim, ABrepThatWouldCrashTheKernelIsRefused) {
  const std::string bas = "DBRep_DrawableShape\n\nCASCADE Topology V3, (c) Open Cascade\nLocations 0\nCurve2ds 0\n";
  const std::string yuzeyler = bas + "Curves 0\nPolygon3D 0\nPolygonOnTriangulations 0\nSurfaces 1\n";
  std::string derin = bas + "Curves 1\n";
  // Far deeper than the 32 levels that brep_sayilarini_denetle accepts; a reader that calls itself
  // for each level could run out of stack here.
  for (int i = 0; i < 20'000; ++i) derin += "8 0 1\n";
  // Each of the others builds on a line or a plane without a direction, which the kernel cannot make.
  const std::string metinler[] = {derin + "1 0 0 0 1 0 0\n", bas + "Curves 1\n9 1 0 0 1 1 0 0 0 0 0 0\n",
                                  yuzeyler + "7 0 0 0 1 0 0 1 0 0 0 0 0 0\n",
                                  yuzeyler + "10 0 1 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0\n"};
  for (const std::string& metin : metinler) {
    EXPECT_ERROR(ice_oku(write("a.brep", metin)), KovexHata, "BREP dosyası okunamadı: a.brep");
  }
}

}  // namespace
}  // namespace morvel::kovexformats
