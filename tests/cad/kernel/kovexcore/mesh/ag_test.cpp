// Display meshes enclose their bodies, name their solids, and are made no more often than needed.
#include "cad/kernel/kovexcore/mesh/ag.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <future>

#include "base/encoding.h"
#include "base/number.h"
#include "base/os/files.h"
#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/mesh/ag_ikili.h"
#include "cad/kernel/kovexcore/mesh/ag_olcumu.h"
#include "cad/kernel/kovexcore/mesh/kumele.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "support/cad/cad.h"
#include "support/common/samples.h"

namespace morvel::kovexcore {
namespace {

using test::IsNear;
using test::kutu_kati;
using testing::ElementsAre;

// `sira` counts triples, not numbers: triple 2 is elements 6 to 8. The section must be at least 3
// · (`sira` + 1) long.
template <class Oge>
Vec3 uclu(std::span<const Oge> bolum, std::size_t sira) {
  return {bolum[3 * sira], bolum[3 * sira + 1], bolum[3 * sira + 2]};
}

/// The volume that a package's triangles enclose: positive only if they are wound outward.
double ucgen_hacmi(const AgPaketi& paket) {
  const CozulmusAg cozulmus = ag_coz(paket.baytlar);
  const auto konum = cozulmus.dizi<float>("konum");
  const auto indeks = cozulmus.dizi<std::uint32_t>("indeks");
  double toplam = 0;
  for (std::size_t ilk = 0; ilk < indeks.size(); ilk += 3) {
    // Each triangle forms a tetrahedron with the origin, of signed volume a · (b × c) / 6. Over a
    // closed surface the parts outside the body cancel, so the origin may lie anywhere. The
    // indices point into the whole `konum` section, not into one face's part.
    toplam += uclu(konum, indeks[ilk]).dot(uclu(konum, indeks[ilk + 1]).cross(uclu(konum, indeks[ilk + 2]))) / 6;
  }
  return toplam;
}

TopoDS_Shape yerlestir(const TopoDS_Shape& sekil, Vec3 yer, double radyan = 0) {
  gp_Trsf donme;
  donme.SetRotation(gp::OZ(), radyan);
  // The right-hand factor acts first: the shape turns about the global Z axis and is then shifted.
  // `Moved` keeps the underlying geometry shared and changes only the location, which the tests of
  // shared blocks rely on.
  return sekil.Moved(oteleme(vec(yer)) * donme);
}

GovdeKaydi adli(std::string ad, const TopoDS_Shape& sekil) {
  return {.ad = std::move(ad), .ic = "iç", .sekil = sekil, .oz = "s"};
}

/// The binary mesh, made from cached blocks, against the classic one, which is read from each face where it lies.
void klasikle_karsilastir(const TopoDS_Shape& govde, std::span<const GovdeKaydi> adlilar = {}) {
  // Both meshes come from the same shape and must list faces, edges and bodies in the same order,
  // since everything below is compared by position.
  const auto paket = ag_ikili(govde, adlilar);
  const EkranAgi ekran = ag(govde, adlilar);
  ASSERT_EQ(paket->meta.sayilar.yuz, ekran.yuzler.size());
  ASSERT_EQ(paket->meta.sayilar.kenar, ekran.kenarlar.size());
  EXPECT_EQ(Json(paket->meta.govdeler), Json(ekran.govdeler));

  const CozulmusAg bolumler = ag_coz(paket->baytlar);
  const auto u32 = [&](std::string_view ad, std::size_t sira) { return bolumler.dizi<std::uint32_t>(ad)[sira]; };
  const auto f64 = [&](std::string_view ad, std::size_t sira) { return uclu(bolumler.dizi<double>(ad), sira); };
  for (std::size_t sira = 0; sira < ekran.yuzler.size(); ++sira) {
    const AgYuzu& yuz = ekran.yuzler[sira];
    // `yuzKose` and `yuzBas` hold running starts with one extra entry at the end, so a face's size
    // is the difference of two neighbours. That is why `sira + 1` is valid for the last face as
    // well.
    const std::uint32_t ilk = u32("yuzKose", sira);
    ASSERT_EQ(u32("yuzKose", sira + 1) - ilk, yuz.konum.size());
    ASSERT_EQ(u32("yuzBas", sira + 1) - u32("yuzBas", sira), 3 * yuz.indeks.size());
    EXPECT_THAT(uclu(bolumler.dizi<float>("konum"), ilk + 1), IsNear(yuz.konum[1], 1e-3));
    // Binary indices are global: the classic index within the face plus the face's first vertex.
    EXPECT_EQ(u32("indeks", u32("yuzBas", sira) + 1), ilk + yuz.indeks[0][1]);
    // A face that belongs to no named body is written as −1, where the classic record leaves `g`
    // unset.
    EXPECT_EQ(bolumler.dizi<std::int32_t>("yuzG")[sira], yuz.g.value_or(-1));
    // Every face has room for three triples (origin, normal, x direction). A curved face fills
    // them with values that are not finite, so the absence of a plane shows in the numbers
    // themselves.
    ASSERT_EQ(f64("yuzDuzlem", 3 * sira).finite(), yuz.duzlem.has_value());
    if (!yuz.duzlem) continue;
    EXPECT_THAT(f64("yuzDuzlem", 3 * sira), IsNear(yuz.duzlem->o, 1e-3));
    EXPECT_THAT(f64("yuzDuzlem", 3 * sira + 1), IsNear(yuz.duzlem->n, 1e-8));
    EXPECT_THAT(f64("yuzDuzlem", 3 * sira + 2), IsNear(yuz.duzlem->x, 1e-8));
  }
  for (std::size_t sira = 0; sira < ekran.kenarlar.size(); ++sira) {
    const AgKenari& kenar = ekran.kenarlar[sira];
    // Edges are stored as segments of two points each, and `kenarBas` counts segments. The first
    // point is therefore at twice the start, and the last just before twice the next start.
    EXPECT_THAT(f64("kenar", 2 * u32("kenarBas", sira)), IsNear(kenar.n.front(), 1e-3));
    EXPECT_THAT(f64("kenar", 2 * u32("kenarBas", sira + 1) - 1), IsNear(kenar.n.back(), 1e-3));
    EXPECT_THAT(f64("kenarOrta", sira), IsNear(kenar.m, 1e-3));
    EXPECT_EQ(bolumler.dizi<std::int32_t>("kenarG")[sira], kenar.g.value_or(-1));
  }
}

TEST(AgIkili, TrianglesEncloseADrilledPlate) {
  const TopoDS_Shape plaka = test::govde_kur(
      test::blok(100, 60, 10) + R"(, {"id": "d", "tur": "delik", "duzlem": {"o": [50, 30, 10]}, "cap": 11})");
  const auto paket = ag_ikili(plaka, {}, 2.7);
  // The exact volume is 60000 − π · 5.5² · 10. The mesh may differ by about 0.1 %, because flat
  // triangles only approximate the round hole.
  EXPECT_NEAR(ucgen_hacmi(*paket), 59049.668, 59);
  // Six sides and the hole's wall make 7 faces; 12 straight edges, two circles and the wall's seam
  // make 15 edges.
  EXPECT_EQ(std::pair(paket->meta.sayilar.yuz, paket->meta.sayilar.kenar), std::pair(7uL, 15uL));
  // The summary is computed from the exact shape, not from triangles: 59049.7 mm³ at 2.7 g/cm³ is
  // 0.159 kg.
  EXPECT_EQ(Json(paket->meta.ozet.value()), json::parse(R"({"kati": 1, "hacim_mm3": 59049.7, "kg": 0.159,
      "alan_mm2": 15355.5, "merkez": [50, 30, 5], "yogunluk": 2.7, "boyut": [100, 60, 10],
      "kutu": [[0, 0, 0], [100, 60, 10]]})"));
}

TEST(AgIkili, ManyPlacedCubesAreOneBlockAndTakeTheFastSummary) {
  const TopoDS_Shape kup = kutu_kati({10, 10, 10});
  Sekiller kupler;
  for (int sira = 0; sira < 600; ++sira) {
    const int satir = sira / 30;
    // 30 cubes in a row and 20 rows, 20 mm apart, all placed copies of a single shape.
    kupler.push_back(yerlestir(kup, {20.0 * (sira % 30), 20.0 * satir, 0}));
  }
  kupler[7].Reverse();
  KonumHavuzu havuz;
  // One representative for all 600, the reversed one included: neither place nor orientation makes
  // a new block.
  EXPECT_EQ(ag_kumele(kupler, havuz).temsil.size(), 1u);

  // Progress is read back after the call, so the scope has to be open before the meshing starts
  // and stay open until then.
  const IlerlemeKapsami kapsam;
  const auto paket = ag_ikili(kap(kupler));
  EXPECT_EQ(ilerleme_al(), (AsamaDurumu{Asama::ag, 0.9853, "Gövdeler yerleştiriliyor (512/600)"}));

  // The reversed cube is wound inward, but its volume and area count like the others'.
  EXPECT_NEAR(ucgen_hacmi(*paket), 598000, 1e-3);
  EXPECT_EQ(std::pair(paket->meta.sayilar.yuz, paket->meta.sayilar.ucgen), std::pair(3600uL, 7200uL));
  const GovdeOzeti ozet = paket->meta.ozet.value();
  EXPECT_EQ(std::tie(ozet.kati, ozet.hacim_mm3, ozet.alan_mm2), std::tuple(600u, 600000, 360000));
  // The mean of the cubes' centres, 5 + 20 · 14.5 and 5 + 20 · 9.5. Had the reversed cube counted
  // as negative, the centre would have shifted.
  EXPECT_EQ(ozet.merkez, (Vec3{295, 195, 5}));
  EXPECT_EQ(ozet.kutu, (Box3{{0, 0, 0}, {590, 390, 10}}));

  // A loose face has no volume but still widens the box, here from 10 to 50 in height.
  kupler.push_back(yuzler(kutu_kati({1, 1, 50}))[0]);
  EXPECT_EQ(ag_ikili(kap(kupler))->meta.ozet->boyut, (Vec3{590, 390, 50}));
}

TEST(AgIkili, AgreesWithTheClassicMeshOnEveryKindOfUnit) {
  const TopoDS_Shape mil = BRepPrimAPI_MakeCylinder(5, 20).Shape();
  gp_Trsf ayna;
  // Mirrors across the plane x = −30. Such a transformation has a negative determinant, which
  // flips the winding of the triangles, and `Moved` is told below not to throw on it.
  ayna.SetMirror(gp_Ax2({-30, 0, 0}, gp::DX()));
  const TopoDS_Shape donuk = yerlestir(mil, {40, 0, 0}, 0.6);
  const Sekiller ictekiler = {donuk, yerlestir(mil, {0, 40, 0}).Reversed()};
  // A bare vertex, a single face, a solid, a nested compound with a turned and a reversed copy,
  // and the mirrored solid.
  const Sekiller parcalar = {alt_sekiller(kutu_kati({1, 1, 1}), TopAbs_VERTEX)[0], yuzler(kutu_kati({3, 4, 5}))[0], mil,
                             kap(ictekiler), mil.Moved(ayna, /*theRaiseExc=*/false)};
  // Both records share one geometry and differ only by location, so a match that ignored the
  // location would mix up the names.
  const GovdeKaydi adlilar[] = {adli("dönük", donuk), adli("düz", mil)};
  klasikle_karsilastir(kap(parcalar), adlilar);
}

TEST(AgIkili, LooseFacesShareTheirEdgesAndBelongToNoBody) {
  const TopoDS_Shape kup = yerlestir(kutu_kati({10, 10, 10}), {1, 2, 3}, 0.3);
  const TopoDS_Shape kabuk = kap(alt_sekiller(kup, TopAbs_FACE));
  const GovdeKaydi adlilar[] = {adli("küp", kup)};
  klasikle_karsilastir(kabuk, adlilar);
  // Each edge is shared by two faces and listed once: 12, not 24.
  EXPECT_EQ(ag_ikili(kabuk)->meta.sayilar.kenar, 12u);

  // Bodies without any face must still be told apart.
  const Sekiller kenarlar = alt_sekiller(kup, TopAbs_EDGE);
  EXPECT_NE(ag_ikili(kenarlar[0])->baytlar, ag_ikili(kenarlar[1])->baytlar);
}

TEST(AgIkili, KeepsTheLastTwoResultsWhileTheyHold) {
  const TopoDS_Shape mil = BRepPrimAPI_MakeCylinder(50, 20).Shape();
  // Results are compared as handles below: equality means that the same package came back, not
  // merely equal content.
  const auto ilk = ag_ikili(mil);
  // The stages of a full run, in order. A cache hit, as seen further down, goes through `kesif`
  // and `onbellek` only.
  EXPECT_THAT(son_ag_olcumu().sure.keys(), ElementsAre("kesif", "anahtar", "ag", "step_onbellek_yaz", "govde_esle",
                                                       "blok", "yerlestir", "ozet", "paketle"));
  // Another density is another result, so the cache now holds two. Asking for `ilk` again makes
  // `hafif` the older one.
  const auto hafif = ag_ikili(mil, {}, 2.7);
  EXPECT_EQ(ag_ikili(mil), ilk);
  EXPECT_TRUE(son_ag_olcumu().isabet);
  EXPECT_THAT(son_ag_olcumu().bellek.keys(), ElementsAre("kesif", "onbellek"));

  // Orientation is part of the key as well. This third result pushes out `hafif`, the least
  // recently used, so `ilk` still comes back while `hafif` has to be made anew.
  EXPECT_NEAR(ucgen_hacmi(*ag_ikili(mil.Reversed())), -ucgen_hacmi(*ilk), 1e-3);
  EXPECT_EQ(ag_ikili(mil), ilk);
  EXPECT_NE(ag_ikili(mil, {}, 2.7), hafif);

  // Meshing the shape from outside replaces the triangles stored on it. The cached package no
  // longer fits them and must not be returned, although the shape is the same.
  const BRepMesh_IncrementalMesh daha_ince(mil, 0.001);
  EXPECT_GT(ag_ikili(mil)->meta.sayilar.ucgen, ilk->meta.sayilar.ucgen);
}

TEST(AgIkili, ThreadsMayMeshOneBodyAtOnce) {
  const TopoDS_Shape mil = BRepPrimAPI_MakeCylinder(50, 20).Shape();
  // `std::launch::async` forces real threads; the default policy could run the work only at
  // `get()`, one call after the other.
  auto klasik = std::async(std::launch::async, [&] { return ag(mil); });
  auto ikili = std::async(std::launch::async, [&] { return ag_ikili(mil); });
  // Two binary calls for one body end with one package, whichever of them came first.
  EXPECT_EQ(ag_ikili(mil), ikili.get());
  EXPECT_EQ(klasik.get().yuzler.size(), 3u);
}

TEST(AgIkili, RealAssembliesEncloseTheirVolume) {
  SKIP_WITHOUT_SAMPLES();
  for (const auto& satir : text::csv_parse(os::read_file(test::sample("assemblies/step-reference.csv")))) {
    const std::optional<double> beklenen = num::parse_real(satir.at(2));
    // Rows whose third column is not a number have no reference volume and are passed over.
    if (!beklenen) continue;
    SCOPED_TRACE(satir.at(0));
    const auto icerik = step_oku(test::sample("assemblies") / os::to_path(satir.at(0)));
    std::vector<GovdeKaydi> adlilar;
    for (const AdliKati& parca : icerik->parcalar) adlilar.push_back(adli(parca.ad, parca.kati));
    const auto paket = ag_ikili(icerik->sekil, adlilar);
    EXPECT_EQ(paket->meta.govdeler.size(), kati_sayisi(icerik->sekil));
    // The exact volume must be within 0.1 % of the reference, the triangles' within 1 %, as they
    // cut across curved faces.
    EXPECT_NEAR(paket->meta.ozet.value().hacim_mm3, *beklenen, 1e-3 * *beklenen);
    EXPECT_NEAR(ucgen_hacmi(*paket), *beklenen, 0.01 * *beklenen);
  }
}

TEST(GovdeEsle, ByIdentityAndThenByTheNearestBoxAroundTheCentre) {
  const TopoDS_Shape kup = kutu_kati({100, 100, 100});
  const GovdeKaydi adlilar[] = {adli("büyük", kup), adli("uzak", kutu_kati({50, 50, 50})),
                                adli("yakın", kutu_kati({30, 30, 30}))};
  // A function, so that each call builds a new shape: the three small boxes lie in the same place
  // but are not identical.
  const auto kucuk = [] { return kutu_kati({10, 20, 10}); };
  const Sekiller parcalar = {kucuk(), kutu_kati({5, 5, 5}, {200, 0, 0}), kup, kucuk(), kucuk()};
  KonumHavuzu havuz;
  const GovdeEslemesi esleme = govde_esle(parcalar, adlilar, havuz);
  // The third solid takes "büyük" by identity before any box is tried. The first, centred at (5,
  // 10, 5), takes "yakın", whose box centre (15, 15, 15) is closer than that of "uzak" at (25, 25,
  // 25). The fourth gets "uzak", as a record is used once, and the last finds none left. The
  // numbers index `govdeler`, which follows the solids' order, not that of `adlilar`.
  EXPECT_THAT(esleme.numaralar, ElementsAre(0, -1, 1, 2, -1));
  ASSERT_EQ(esleme.govdeler.size(), 3u);
  // The mass is that of the matched solid, not of the record's shape: 2000 mm³ at 7.85 g/cm³ is
  // 0.0157 kg, rounded to 0.016.
  EXPECT_EQ(Json(esleme.govdeler[0]), json::parse(R"({"ad": "yakın", "ic": "iç", "oz": "s", "kg": 0.016,
                                                      "merkez": [5, 10, 5], "boyut": [10, 20, 10]})"));
  EXPECT_EQ(std::tie(esleme.govdeler[1].ad, esleme.govdeler[1].kg), std::tuple("büyük", 7.85));
}

TEST(GovdeEsle, APlateIsNotTakenForTheBoltInItsHole) {
  // The bolt's box holds the plate's centre, and the plate comes first among the solids.
  const KurCiktisi cikti = test::kur_ozellikler(test::blok(100, 100, 20) + R"(,
      {"id": "d", "tur": "delik", "duzlem": {"o": [0, 0, 20]}, "konum": [50, 50], "tip": "gecis", "std": "M10"},
      {"id": "c", "tur": "standart", "tip": "civata", "boyut": "M10", "boy": 50, "delik": "d", "delikSira": 0})");
  ASSERT_THAT(test::hata_metinleri(cikti), testing::IsEmpty());
  const Sekiller parcalar = katilar(cikti.govde);
  ASSERT_EQ(parcalar.size(), 2u);
  // Confirms the setup: if the bolt came first, it would claim its record at once and the test
  // would prove nothing.
  ASSERT_FALSE(parcalar[0].IsSame(cikti.govdeler.at(0).sekil));
  KonumHavuzu havuz;
  const GovdeEslemesi esleme = govde_esle(parcalar, cikti.govdeler, havuz);
  EXPECT_THAT(esleme.numaralar, ElementsAre(-1, 0));
  ASSERT_EQ(esleme.govdeler.size(), 1u);
  EXPECT_EQ(esleme.govdeler[0].ad, "ISO 4017 M10×50");
  EXPECT_NEAR(esleme.govdeler[0].kg, hacim(cikti.govdeler.at(0).sekil) * YOGUNLUK, 1e-3);
  // The plate would weigh about 1.5 kg, so this limit tells clearly which solid the mass was taken
  // from.
  EXPECT_LT(esleme.govdeler[0].kg, 0.1);
}

TEST(Ag, NormalsPointOutOfTheBodyAndRecordsAreFlatLists) {
  const EkranAgi ekran = ag(kutu_kati({10, 10, 10}));
  for (const AgYuzu& yuz : ekran.yuzler) {
    // The plane's origin is the middle of the face, 5 mm from the cube's centre along the normal.
    EXPECT_EQ(yuz.duzlem->o, (Vec3{5, 5, 5} + yuz.duzlem->n * 5));
    const auto [a, b, c] = yuz.indeks[0];
    // The two sides that meet at the triangle's first corner are 10 long and perpendicular, so
    // their cross product has length 100; its direction shows the winding.
    EXPECT_EQ((yuz.konum[b] - yuz.konum[a]).cross(yuz.konum[c] - yuz.konum[a]), yuz.duzlem->n * 100);
  }
  const Json kayit = ekran;
  // Without named bodies the key `g` is left out altogether rather than written as null.
  EXPECT_THAT(json::keys(kayit["yuzler"][0]), ElementsAre("konum", "indeks", "duzlem"));
  EXPECT_EQ(kayit["kenarlar"][0], json::parse(R"({"n": [0, 0, 0, 0, 0, 10], "m": [0, 0, 5]})"));
  EXPECT_EQ(json::write(ag({})), R"({"yuzler": [], "kenarlar": [], "govdeler": [], "ozet": null})");
}

TEST(YuzeyAgi, TagsFacesWithTheirFeatureInsideOneBox) {
  const YuzeyKaydi yuzeyler[] = {{"a", yuzler(kutu_kati({1, 2, 3}))[0]},
                                 {"b", yuzler(kutu_kati({1, 1, 1}, {5, 5, 5}))[0]}};
  const Json kayit = yuzey_agi(yuzeyler);
  EXPECT_EQ(kayit["yuzler"][1]["oz"], "b");
  // The last of 4 + 4 edges; a straight one is two points, six numbers in a flat list.
  EXPECT_EQ(kayit["kenarlar"][7]["n"].size(), 6u);
  // The box spans both faces: the first lies in x = 0 and the second in x = 5, which is why the
  // largest x is 5 and not 6.
  EXPECT_EQ(kayit["kutu"], json::parse("[[0, 0, 0], [5, 6, 6]]"));
  EXPECT_EQ(json::write(yuzey_agi({})), R"({"yuzler": [], "kenarlar": [], "kutu": null})");
}

}  // namespace
}  // namespace morvel::kovexcore
