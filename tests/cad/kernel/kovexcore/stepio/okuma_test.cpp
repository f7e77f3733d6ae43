// The STEP import, its two caches and the feature built on it.
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <chrono>
#include <map>
#include <thread>

#include "base/build.h"
#include "base/digest.h"
#include "base/encoding.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/stepio/cozumleme.h"
#include "cad/kernel/kovexcore/stepio/disk_onbellegi.h"
#include "cad/kernel/kovexcore/stepio/metin_denetimi.h"
#include "cad/kernel/kovexcore/stepio/stepio.h"
#include "cad/kernel/kovexcore/stepio/yerlesim.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "intake/step/okuma.h"
#include "intake/step/urun_sekli.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"

namespace morvel::kovexcore {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;

class StepOkuma : public test::FreshData {
 protected:
  /// A group of two solids placed twice, and a loose face between them and a last solid.
  fs::path montaj_yaz(const fs::path& ad) const {
    const TopoDS_Shape kup = test::kutu_kati({10, 10, 10});
    const MontajKatisi parcalar[] = {{"Şasi", kap(Sekiller{kup, test::kutu_kati({1, 1, 1}, {20, 0, 0})}), "Grup"},
                                     {"Yüzey", yuzler(test::kutu_kati({5, 5, 5})).front()},
                                     {"Pim", test::kutu_kati({1, 2, 3}, {0, 50, 0})}};
    step_montaj_yaz(parcalar, dir / ad, "Kök", {{"Grup", 2}});
    return dir / ad;
  }

  static void expect_montaj(const StepIcerigi& icerik) {
    EXPECT_THAT(icerik.parcalar,
                ElementsAre(FieldsAre("Şasi", _, 1, ""), FieldsAre("Şasi", _, 1, ""), FieldsAre("Şasi", _, 2, ""),
                            FieldsAre("Şasi", _, 2, ""), FieldsAre("Yüzey", _, 0, ""), FieldsAre("Pim", _, 4, "")));
    EXPECT_NEAR(order::sum(katilar(icerik.sekil), hacim), 2008, 1e-6);
    EXPECT_THAT(icerik.parcalar.back().kati, test::Kaplar(Vec3{0, 50, 0}, Vec3{1, 52, 3}));
  }

  /// The same content under a name that the memory cache has not seen.
  fs::path kopya(const fs::path& yol) { return write(fmt::format("ice/kopya{}.step", ++kopyalar), os::read_file(yol)); }

  /// Reads eight other files, which push every earlier import out of memory but not off the disk, as a fresh process
  /// starts.
  void bellegi_doldur() {
    for (int i = 0; i < 8; ++i) {
      const fs::path dolgu = dir / fmt::format("dolgu/{}.step", ++dolgular);  // Outside ice/: not on disk.
      step_yaz(test::kutu_kati({1, 1, 1.0 + dolgular}), dolgu);
      step_oku(dolgu);
    }
  }

  static std::string anahtar(const fs::path& yol) { return step_diskte_anahtar(content_digest(yol)); }

  /// The file of the disk cache's entry for the file's bytes.
  fs::path kayit(const fs::path& yol) const { return onbellek / (digest::cache_name(anahtar(yol)) + ".bin"); }

  const fs::path onbellek = dir / "ice/onbellek";
  int kopyalar = 0;
  int dolgular = 0;
};

TEST_F(StepOkuma, SolidsKeepTheirProductsNameAndPlacementNumber) {
  const IlerlemeKapsami kapsam;
  ilerleme_ayarla(Asama::kurma, 0.5, "x1");
  expect_montaj(*step_oku(montaj_yaz("a.step")));
  EXPECT_EQ(ilerleme_al(), (AsamaDurumu{Asama::kurma, 0.5, "x1"}));
  EXPECT_THAT(os::list_dir(dir.path()), ElementsAre(dir / "a.step"));
}

TEST_F(StepOkuma, UnusableFilesAreNamedInTheMessage) {
  const std::string bos =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
      "FILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\n"
      "ENDSEC;\nEND-ISO-10303-21;\n";
  EXPECT_ERROR(step_oku(dir / "yok.step"), KovexHata, "STEP dosyası okunamadı: yok.step (bulunamadı)");
  os::make_dirs(dir / "klasör.step");
  EXPECT_ERROR(step_oku(dir / "klasör.step"), KovexHata,
               "STEP dosyası okunamadı: klasör.step (bir klasör, dosya değil)");
  EXPECT_ERROR(step_oku(write("ice/çöp.step", "çöp")), KovexHata, "STEP dosyası okunamadı: çöp.step");
  EXPECT_ERROR(step_oku(write("ice/sıfır.step", "")), KovexHata, "STEP dosyası okunamadı: sıfır.step");
  EXPECT_ERROR(step_oku(write("boş.step", bos)), KovexHata, "STEP dosyasında geometri yok: boş.step");
}

TEST_F(StepOkuma, ANumberBeyondADoubleOrAReferenceToNothingIsRefusedBeforeTheKernelReadsIt) {
  const fs::path kutu = dir / "kutu.step";
  step_yaz(test::kutu_kati({10, 20, 30}), kutu);
  const std::string metin = os::read_file(kutu);
  // The first coordinate of the first point, and the record that holds it.
  const std::size_t bas = metin.find("CARTESIAN_POINT('',(") + std::string_view("CARTESIAN_POINT('',(").size();
  const std::size_t boy = metin.find(',', bas) - bas;
  const std::size_t satir = metin.rfind('\n', bas) + 1;
  const std::string kayit = text::trim(metin.substr(satir, metin.find('=', satir) - satir));
  const auto yerine = [&](std::string_view sayi) { return std::string(metin).replace(bas, boy, sayi); };

  const std::pair<std::string, std::string_view> tasanlar[] = {
      {"1.E999", "1.E999"}, {"-1.E400", "-1.E400"}, {"1" + std::string(400, '0') + ".", "100000000000000000000…"}};
  for (const auto& [tasan, gosterilen] : tasanlar) {
    EXPECT_ERROR(step_oku(write("ice/tasan.step", yerine(tasan))), KovexHata,
                 fmt::format("STEP dosyası bozuk: {} kaydında bir sayı taşıyor ({}): tasan.step", kayit, gosterilen));
  }
  // A reference to a record that is not there would leave a face out of a solid called whole.
  const std::size_t basvuru = metin.find(",#", metin.find("ADVANCED_FACE")) + 1;
  const std::size_t basvuru_sonu = metin.find_first_of(",)", basvuru);
  const std::size_t yuz = metin.rfind('\n', basvuru) + 1;
  EXPECT_ERROR(step_oku(write("ice/eksik.step", std::string(metin).replace(basvuru, basvuru_sonu - basvuru, "#99999"))),
               KovexHata,
               fmt::format("STEP dosyası bozuk: {} kaydı olmayan #99999 kaydına başvuruyor: eksik.step",
                           text::trim(metin.substr(yuz, metin.find('=', yuz) - yuz))));
  EXPECT_ERROR(step_oku(write("ice/nul.step", std::string(metin).insert(bas, 1, '\0'))), KovexHata,
               fmt::format("STEP dosyası bozuk: {} kaydında NUL baytı var: nul.step", kayit));
  EXPECT_ERROR(step_oku(write("ice/vt.step", std::string(metin).insert(bas, 1, '\x0b'))), KovexHata,
               fmt::format("STEP dosyası bozuk: {} kaydında 0x0B baytı var: vt.step", kayit));
  // A bit flipped in a digit may give a letter, which the kernel drops with all after it.
  EXPECT_ERROR(step_oku(write("ice/harf.step", yerine("1x.5"))), KovexHata,
               fmt::format("STEP dosyası bozuk: {} kaydında okunamayan bir sayı var (1x.5): harf.step", kayit));
  // In a text or a comment it is no number, and one too small for a double is zero.
  const std::string zararsiz = text::replace(yerine("1.E-400"), "FILE_NAME('", "FILE_NAME('1.E999 /* 1.E999 */");
  EXPECT_NO_THROW(step_oku(write("ice/zararsiz.step", zararsiz)));
  // Nor is a comment before a record, a record number beyond 2^31 or a line ended by CR LF any damage: the box is read
  // whole. The kernel holds numbers in 32 bits, and reads a copy numbered from 1.
  const std::string buyuk = Regex("#([0-9]+)").replace(metin, [](const Match& m) {
    return fmt::format("#{}", *num::parse_int64(m[1]) + (std::int64_t{1} << 31));
  });
  const std::string yazimlar = text::replace(Regex("(?m)^#([0-9]+)").replace(buyuk, "/* kayıt */ #\\1"), "\n", "\r\n");
  EXPECT_NEAR(hacim(step_oku(write("ice/yazimlar.step", yazimlar))->sekil), 10 * 20 * 30, 1e-6);
}

/// The kernel reads a product whose shape record was deleted as one without geometry, and a record given another's
/// tail as whatever it makes of it.
TEST_F(StepOkuma, ARecordThatLostItsParametersOrAProductThatLostItsShapeIsRefused) {
  const std::string metin = os::read_file(montaj_yaz("ice/a.step"));
  const auto bozuk = [&](std::string_view desen, std::string_view yerine) {
    return write("ice/bozuk.step", Regex(desen).replace(metin, yerine, 1));
  };
  EXPECT_ERROR(
      step_oku(bozuk(R"(#[0-9]+ = SHAPE_DEFINITION_REPRESENTATION[^;]*;)", "")), KovexHata,
      testing::MatchesRegex("STEP dosyası bozuk: #[0-9]+ ürünü \\(.*\\) hiçbir şekle bağlı değil: bozuk.step"));
  EXPECT_ERROR(
      step_oku(bozuk(R"(CARTESIAN_POINT\('',\(([^)]*)\)\))", "CARTESIAN_POINT('',(\\1),(0.,35.),.UNSPECIFIED.)")),
      KovexHata, testing::HasSubstr("CARTESIAN_POINT kaydının nitelikleri türüne uymuyor: bozuk.step"));
  EXPECT_ERROR(step_oku(bozuk(R"(VECTOR\('',(#[0-9]+),([^)]*)\))", "VECTOR('',\\1,(\\2))")), KovexHata,
               testing::HasSubstr("VECTOR kaydının nitelikleri türüne uymuyor: bozuk.step"));
}

/// A direction of no length, along which the kernel would build a plane, a line or a placement as it likes (a plane
/// of another normal gave a brace 3 % less steel, a line another length gave a part beyond a kilometre), is refused
/// by its record, however its zeros are written. One that a part is placed along only moves the part, which the
/// kernel places along a direction of its own: that file is read.
TEST_F(StepOkuma, ADirectionOfNoLengthIsRefusedByItsRecord) {
  const std::string metin = os::read_file(montaj_yaz("ice/a.step"));
  const std::string yonler[] = {"(0.,0.,0.)", "( -0.E+00 , 0.0 , 0. )", "(0.E-999,-0.,0.00)"};
  for (const char* kayit : {R"(PLANE\('[^']*',(#[0-9]+)\))", R"(VECTOR\('[^']*',(#[0-9]+),)"}) {
    // The direction that the first such record leads to: a plane's axis, or a line's.
    std::string no = Regex(kayit).search(metin)[1];
    if (std::string_view(kayit).starts_with("PLANE")) {
      no = Regex(Regex::escape(no) + R"( = AXIS2_PLACEMENT_3D\('[^']*',#[0-9]+,(#[0-9]+))").search(metin)[1];
    }
    for (const std::string& yon : yonler) {
      const std::string bozuk = Regex(Regex::escape(no) + R"( = DIRECTION\('([^']*)',\([^)]*\)\))")
                                    .replace(metin, no + " = DIRECTION('\\1'," + yon + ")");
      ASSERT_NE(bozuk, metin) << kayit;
      EXPECT_ERROR(step_oku(write("ice/yonsuz.step", bozuk)), KovexHata,
                   fmt::format("STEP dosyası bozuk: {} yönü sıfır uzunlukta: yonsuz.step", no))
          << kayit << " " << yon;
    }
  }
  const std::string yerlesim =
      Regex(R"(ITEM_DEFINED_TRANSFORMATION\('[^']*','[^']*',#[0-9]+,(#[0-9]+)\))").search(metin)[1];
  ASSERT_FALSE(yerlesim.empty());
  const std::string yon =
      Regex(Regex::escape(yerlesim) + R"( = AXIS2_PLACEMENT_3D\('[^']*',#[0-9]+,#[0-9]+,(#[0-9]+)\))").search(metin)[1];
  const std::string yerinde = Regex(Regex::escape(yon) + R"( = DIRECTION\('([^']*)',\([^)]*\)\))")
                                  .replace(metin, yon + " = DIRECTION('\\1',(0.,0.,0.))");
  ASSERT_NE(yerinde, metin);
  EXPECT_NO_THROW(step_oku(write("ice/yerlesim.step", yerinde)));
}

/// A vertex moved to another point of the file, or two points that traded their numbers, leave every record well
/// formed; the kernel widens its tolerance to make the edges meet, and would weigh the solid wrong without a word.
TEST_F(StepOkuma, AVertexMovedToAnotherPointIsRefused) {
  const fs::path kutu = dir / "kutu.step";
  step_yaz(test::kutu_kati({10, 20, 30}), kutu);
  const std::string metin = os::read_file(kutu);
  const std::vector<Match> noktalar = Regex(R"(VERTEX_POINT\('',(#[0-9]+)\))").find_all(metin);
  ASSERT_GE(noktalar.size(), 2U);
  std::string tasinmis = metin;
  tasinmis.replace(noktalar[0].start(1), noktalar[0][1].size(), noktalar[1][1]);
  EXPECT_ERROR(step_oku(write("ice/tasinmis.step", tasinmis)), KovexHata,
               testing::AllOf(testing::StartsWith("STEP dosyası bozuk: "), testing::EndsWith(": tasinmis.step")));
  // Pointed at the other end of its own straight edge, a vertex stays on the line, and the edge has no length left;
  // the loops through it no longer go on from where their edges end, which the text shows before the kernel reads.
  const std::string kapali = Regex(R"(EDGE_CURVE\('',#[0-9]+,(#[0-9]+),)").replace(metin, "EDGE_CURVE('',\\1,\\1,", 1);
  ASSERT_NE(kapali, metin);
  const fs::path kapali_yolu = write("ice/kapali.step", kapali);
  EXPECT_ERROR(step_oku(kapali_yolu), KovexHata,
               testing::MatchesRegex("STEP dosyası bozuk: #[0-9]+ halkasında #[0-9]+ kenarı, önceki kenarın bittiği "
                                     "köşeden başlamıyor: kapali.step"));
  const sheetgeom::KatiOkumasi yuzleri = sheetgeom::katilari_oku(kapali_yolu, test::ATOLYE_K);
  ASSERT_EQ(yuzleri.kefilsiz.size(), 1U);
  EXPECT_THAT(yuzleri.kefilsiz.begin()->second.neden,
              testing::MatchesRegex(".*#[0-9]+ kenarı bir doğru boyunca, ama iki ucu da #[0-9]+ köşesi.*"));
}

/// A control point of a B-spline face moved, as one pointed at another point of the file is: the kernel reads the
/// solid with the face bulging away from its edges and weighs it another volume.
TEST_F(StepOkuma, AControlPointMovedOffItsEdgesIsRefused) {
  const fs::path kutu = dir / "ice/spline.step";
  step_yaz(BRepBuilderAPI_NurbsConvert(test::kutu_kati({10, 20, 30}), true).Shape(), kutu);
  const std::string metin = os::read_file(kutu);
  EXPECT_NEAR(hacim(step_oku(kutu)->sekil), 10 * 20 * 30, 1e-6);
  const Match kontrol = Regex(R"(B_SPLINE_SURFACE_WITH_KNOTS\('',1,1,\(\s*\((#[0-9]+))").search(metin);
  ASSERT_TRUE(kontrol);
  const Regex nokta(fmt::format(R"({} = CARTESIAN_POINT\('',\(([^,]+),([^,]+),([^)]+)\)\))", kontrol[1]));
  const std::string tasinmis = nokta.replace(metin, [&](const Match& m) {
    return fmt::format("{} = CARTESIAN_POINT('',({},{},{}))", kontrol[1], *num::parse_real(m[1]) + 0.5,
                       *num::parse_real(m[2]) + 0.5, *num::parse_real(m[3]) + 0.5);
  });
  ASSERT_NE(tasinmis, metin);
  EXPECT_ERROR(step_oku(write("ice/tasinmis.step", tasinmis)), KovexHata,
               testing::MatchesRegex("STEP dosyası bozuk: #[0-9]+ yüzünün kenarları yüzeyinden [0-9.]+ mm uzakta.*: "
                                     "tasinmis.step"));
}

/// Two loops that traded their numbers leave every record well formed and every edge used as before, but a face's loop
/// no longer lies on its surface. Of the right hinge's assembly, the wall of a pin's hole and a plane of its bracket:
/// the kernel cannot build them, leaves that solid out, and what it reads of the rest holds together, 652 mm³ of the
/// 1,090.
TEST_F(StepOkuma, ASolidThatTheKernelLeavesOutIsRefused) {
  SKIP_WITHOUT_SAMPLES();
  const std::string metin = os::read_file(test::sample("hinges/13_5_hinge_R_assy.stp"));
  const std::string a = "#4258=EDGE_LOOP(";
  const std::string b = "#4683=EDGE_LOOP(";
  ASSERT_TRUE(text::contains(metin, a) && text::contains(metin, b));
  const std::string bozuk = text::replace(text::replace(text::replace(metin, a, "#X"), b, a), "#X", b);
  EXPECT_ERROR(
      step_oku(write("ice/mentese.stp", bozuk)), KovexHata,
      testing::MatchesRegex("STEP dosyası bozuk: .*#4685 yüzünün kenarları yüzeyinden .* mm uzakta.*: mentese.stp"));
}

TEST(StepOrnekleri, NoUndamagedSampleIsRefusedAsDamaged) {
  SKIP_WITHOUT_SAMPLES();
  for (const char* klasor : {"bent", "shredder", "assemblies"}) {
    for (const fs::path& dosya : test::sample_files(klasor, ".step"))
      EXPECT_NO_THROW(metni_denetle(os::read_file(dosya), os::to_text(dosya.filename()))) << dosya;
  }
}

TEST_F(StepOkuma, AFileThatCrashesTheKernelFailsAloneAndIsNotStored) {
  const fs::path bozuk = dir / "ice/bozuk.step";
  test::cekirdegi_bozan_step_yaz(bozuk);
  EXPECT_ERROR(step_oku(bozuk), KovexHata, "STEP dosyası okunamadı: bozuk.step");
  EXPECT_ERROR(step_oku(bozuk), KovexHata, "STEP dosyası okunamadı: bozuk.step");
  EXPECT_FALSE(os::exists(onbellek));
  expect_montaj(*step_oku(montaj_yaz("ice/a.step")));
}

TEST_F(StepOkuma, TheLastEightFilesStayInMemoryUntilTheyChange) {
  const fs::path yol = dir / "ice/a.step";
  step_yaz(test::kutu_kati({1, 1, 1}), yol);
  const auto ilk = step_oku(yol);
  // A copy of the same bytes is the same import.
  EXPECT_EQ(step_oku(kopya(yol)), ilk);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(step_oku(yol), ilk);
    const fs::path baska = dir / fmt::format("ice/b{}.step", i);
    step_yaz(test::kutu_kati({1, 1, 2.0 + i}), baska);
    step_oku(baska);
  }
  EXPECT_NE(step_oku(yol), ilk);

  step_yaz(test::kutu_kati({10, 10, 10}), yol);
  EXPECT_NEAR(hacim(step_oku(yol)->sekil), 1000, 1e-6);
  // An edit of the same size whose time was put back, as `cp -p` or an archive gives, is another file all the same.
  const std::string onceki = os::read_file(yol);
  const auto zaman = fs::last_write_time(yol);
  step_yaz(test::kutu_kati({10, 10, 20}), yol);
  ASSERT_EQ(os::read_file(yol).size(), onceki.size());
  fs::last_write_time(yol, zaman);
  EXPECT_NEAR(hacim(step_oku(yol)->sekil), 2000, 1e-6);
}

TEST_F(StepOkuma, ThreadsReadingOneFileShareOneImport) {
  const fs::path yol = montaj_yaz("ice/a.step");
  std::vector<std::shared_ptr<const StepIcerigi>> okunan(4);
  {
    std::vector<std::jthread> iplikler;
    for (auto& icerik : okunan) {
      iplikler.emplace_back([&] {
        const IlerlemeKapsami kapsam;
        icerik = step_oku(yol);
      });
    }
  }
  expect_montaj(*okunan[0]);
  for (const auto& icerik : okunan) EXPECT_EQ(icerik, okunan[0]);
  EXPECT_EQ(step_oku(yol), okunan[0]);
  EXPECT_EQ(ilerleme_al(), AsamaDurumu());
}

TEST_F(StepOkuma, WhatAnotherProcessImportedComesFromTheDisk) {
  const fs::path yol = montaj_yaz("ice/a.step");
  const fs::path model = write("m.kovex", R"({"ozellikler": [{"id": "s", "tur": "step", "kaynak": "a.step"}]})");
  ASSERT_TRUE(os::run({os::sibling_program("kovex"), {"kur", os::to_text(model)}}).succeeded());
  expect_montaj(*step_oku(yol));

  // A name that only the record has shows where the import came from.
  std::optional<StepDiskKaydi> diskteki = step_diskten_oku(onbellek, anahtar(yol));
  ASSERT_TRUE(diskteki);
  diskteki->icerik.parcalar.back().ad = "Diskten";
  step_diske_yaz(onbellek, anahtar(yol), *diskteki);
  bellegi_doldur();
  EXPECT_EQ(step_oku(kopya(yol))->parcalar.back().ad, "Diskten");
  {
    // An import folder outlives updates, and another build may read the file otherwise.
    const OtherBuild baska("başka");
    bellegi_doldur();
    EXPECT_EQ(step_oku(kopya(yol))->parcalar.back().ad, "Pim");
  }
  bellegi_doldur();
  EXPECT_EQ(step_oku(kopya(yol), {.acik = false})->parcalar.back().ad, "Pim");

  // A changed byte anywhere in the entry is no record: the file is parsed again, and its record stored afresh.
  std::string entry = os::read_file(kayit(yol));
  entry[entry.size() / 2] ^= 1;
  os::write_file(kayit(yol), entry);
  bellegi_doldur();
  expect_montaj(*step_oku(kopya(yol)));
  EXPECT_TRUE(step_diskten_oku(onbellek, anahtar(yol)));
}

TEST_F(StepOkuma, TheDiskKeyChangesWithAnyByteOfTheFile) {
  // Of a 1.9 MB file, a key made from samples left most bytes unread: a stretch zeroed there found the old record.
  const std::string ilk(1'900'000, 'a');
  const std::string ilkinin = anahtar(write("ice/a.step", ilk));
  for (const std::size_t konum : {std::size_t{0}, std::size_t{100'000}, std::size_t{1'234'567}, ilk.size() - 1}) {
    std::string degisik = ilk;
    degisik[konum] = '\0';
    EXPECT_NE(anahtar(write("ice/a.step", degisik)), ilkinin) << konum;
  }
  EXPECT_EQ(anahtar(write("ice/b.step", ilk)), ilkinin);
}

TEST_F(StepOkuma, TheDisplayTriangulationIsStoredOnce) {
  const fs::path yol = montaj_yaz("ice/a.step");
  const TopoDS_Shape govde = step_oku(yol)->sekil;
  const BRepMesh_IncrementalMesh ag(govde, 0.05);
  step_mesh_kaydet(test::kutu_kati({1, 1, 1}), 0.01);
  step_mesh_kaydet(govde, 0.05);
  step_mesh_kaydet(govde, 0.4);

  const TopoDS_Shape diskten = step_oku(kopya(yol))->sekil;
  TopLoc_Location yer;
  EXPECT_TRUE(BRep_Tool::Triangulation(yuzler(diskten).front(), yer));
  step_mesh_kaydet(diskten, 0.4);
  EXPECT_EQ(step_diskten_oku(onbellek, anahtar(yol))->mesh, 0.05);
}

TEST_F(StepOkuma, TheFolderIsHeldToItsBoundAndLosesWhatEarlierBuildsLeft) {
  // Records of an earlier build were two files each, and a write that died left a third.
  for (const char* eski : {"eski.brep", "eski.json", "eski.json.123.tmp"}) write(fs::path("ice/onbellek") / eski, "");
  const TopoDS_Shape kup = test::kutu_kati({1, 1, 1});
  const StepDiskKaydi kayit{{kup, {{"Küp", kup, 1}}}};
  step_diske_yaz(onbellek, "0", kayit);
  const std::uintmax_t bir_kayit = os::list_dir(onbellek).size() == 1 ? fs::file_size(os::list_dir(onbellek)[0]) : 0;
  ASSERT_GT(bir_kayit, 0U) << "the old files are gone and one entry stands";

  // Room for two: each new record takes out the one used longest ago.
  for (int i = 1; i <= 4; ++i) step_diske_yaz(onbellek, std::to_string(i), kayit, 2 * bir_kayit);
  std::string kalanlar;
  for (int i = 0; i <= 4; ++i) kalanlar += step_diskten_oku(onbellek, std::to_string(i)) ? std::to_string(i) : "";
  EXPECT_EQ(kalanlar, "34");

  // A folder that cannot be written is no failure: the file is parsed again next time.
  write("ice/yer", "");
  step_diske_yaz(dir / "ice/yer", "5", kayit);
  EXPECT_FALSE(step_diskten_oku(dir / "ice/yer", "5"));
}

/// Where the kernel could read a file only as one shape, the import says so to its user: the note crosses from the
/// worker and comes back from the disk with the shape.
TEST_F(StepOkuma, AReadingThatLostItsPartsSaysSoFromTheWorkerAndTheDisk) {
  const TopoDS_Shape kup = test::kutu_kati({1, 1, 1});
  const StepIcerigi okunan{kup, {{"", kup}}, "parçaları ayrılamadı"};
  EXPECT_EQ(parcalari_coz(kup, parca_kaydi(okunan)).eksik, okunan.eksik);
  step_diske_yaz(onbellek, "k", {okunan});
  const std::optional<StepDiskKaydi> diskten = step_diskten_oku(onbellek, "k");
  ASSERT_TRUE(diskten);
  EXPECT_EQ(diskten->icerik.eksik, okunan.eksik);
}

TEST_F(StepOkuma, TheFeatureFusesItsFileAndNumbersInstancesAcrossImports) {
  step_yaz(test::kutu_kati({10, 10, 10}), dir / "ice/a.step", "A");
  step_yaz(test::kutu_kati({10, 10, 10}, {5, 0, 0}), dir / "ice/b.step", "B");
  const KurCiktisi cikti = test::kur_ozellikler(R"({"id": "s1", "tur": "step", "kaynak": "a.step", "ad": "İlk"},
                                                   {"id": "s2", "tur": "step", "kaynak": "b.step"})",
                                                {.kaynak = dir / "ice"});
  EXPECT_THAT(test::hata_metinleri(cikti), IsEmpty());
  EXPECT_NEAR(hacim(cikti.govde), 1500, 1e-6);
  std::vector<std::string> govdeler;
  for (const GovdeKaydi& govde : cikti.govdeler)
    govdeler.push_back(fmt::format("{}/{}/{}", govde.ad, govde.ic, govde.ornek));
  EXPECT_THAT(govdeler, ElementsAre("İlk/A/1", "/B/2"));
}

TEST_F(StepOkuma, TheFeatureReadsOnlyInsideTheImportFolder) {
  step_yaz(test::kutu_kati({1, 1, 1}), dir / "a.step");
  const auto hatalar = [](const std::string& kaynak, const fs::path& klasor) {
    return test::hata_metinleri(
        test::kur_ozellikler(json::write({{"id", "s"}, {"tur", "step"}, {"kaynak", kaynak}}), {.kaynak = klasor}));
  };
  for (const std::string& kaynak : {std::string(), std::string("../a.step"), os::to_text(dir / "a.step")}) {
    EXPECT_THAT(hatalar(kaynak, os::make_dirs(dir / "ice")),
                ElementsAre("İçe aktarılan STEP'in kaynağı belirtilmemiş"));
  }
  EXPECT_THAT(hatalar("a.step", {}), ElementsAre("İçe aktarılan STEP'lerin klasörü bilinmiyor"));
}

/// Where a product and its signed volume lie, which a mirror turns inside out.
struct Okunan {
  std::string ad;
  int ornek = 0;
  Vec3 alt, ust;
  double hacim = 0;

  explicit Okunan(const AdliKati& parca)
      : ad(parca.ad),
        ornek(parca.ornek),
        alt(test::sinirlar(parca.kati).min),
        ust(test::sinirlar(parca.kati).max),
        hacim(isaretli_hacim(parca.kati)) {}
};

void expect_ayni(const StepIcerigi& yerlesimlerden, const StepIcerigi& butun) {
  ASSERT_EQ(yerlesimlerden.parcalar.size(), butun.parcalar.size());
  for (std::size_t i = 0; i < butun.parcalar.size(); ++i) {
    const Okunan a(yerlesimlerden.parcalar[i]), b(butun.parcalar[i]);
    EXPECT_EQ(std::tie(a.ad, a.ornek), std::tie(b.ad, b.ornek)) << i;
    EXPECT_LT(a.alt.distance(b.alt) + a.ust.distance(b.ust), 1e-6) << i << " " << a.ad;
    EXPECT_NEAR(a.hacim, b.hacim, 1e-6) << i << " " << a.ad;
  }
  EXPECT_NEAR(isaretli_hacim(yerlesimlerden.sekil), isaretli_hacim(butun.sekil), 1e-6);
}

/// A machine that places its parts many times: a plate on a row and once turned, a frame placed three times that holds
/// a tube twice and the plate once more, and a bracket with its mirror image placed twice beside it.
TEST_F(StepOkuma, AFileReadByItsPlacementsIsReadAsTheKernelReadsEveryPlacement) {
  const TopoDS_Shape plaka = test::kutu_kati({100, 60, 10});
  const TopoDS_Shape boru = test::kutu_kati({20, 20, 500}, {0, 0, 20});
  const TopoDS_Shape braket = kap(Sekiller{test::kutu_kati({80, 5, 60}), test::kutu_kati({5, 50, 60}, {0, 5, 0})});
  gp_Trsf donme;
  donme.SetRotation(gp_Ax1({10, 20, 0}, gp_Dir(1, 2, 3)), 0.7);
  gp_Trsf ayna;
  ayna.SetMirror(gp_Ax2({-10, 0, 0}, gp::DX()));
  std::vector<MontajKatisi> parcalar;
  for (int i = 0; i < 4; ++i) parcalar.push_back({"Plaka", plaka.Moved(oteleme({150.0 * i, 0, 0}))});
  parcalar.push_back({"Plaka", plaka.Moved(donme)});
  parcalar.push_back({"Boru", boru, "Çerçeve"});
  parcalar.push_back({"Boru", boru.Moved(oteleme({300, 0, 0})), "Çerçeve"});
  parcalar.push_back({"Plaka", plaka.Moved(oteleme({0, 0, 520})), "Çerçeve"});
  for (const TopoDS_Shape& kati : katilar(braket)) parcalar.push_back({"Braket", kati.Moved(oteleme({0, 200, 0}))});
  for (const double y : {200.0, 400.0}) {
    for (const TopoDS_Shape& kati : katilar(braket)) {
      parcalar.push_back({"Braket ayna", kati.Moved(oteleme({0, y, 0}) * ayna, /*theRaiseExc=*/false)});
    }
  }
  const fs::path yol = dir / "makine.step";
  step_montaj_yaz(parcalar, yol, "Makine", {{"Çerçeve", 3}});
  const std::optional<StepIcerigi> yerlesimlerden = yerlesimlerden_cozumle(yol, os::read_file(yol));
  ASSERT_TRUE(yerlesimlerden);
  const StepIcerigi butun = step_cozumle(yol, /*yerlesimlerden=*/false);
  expect_ayni(*yerlesimlerden, butun);
  EXPECT_EQ(butun.parcalar.size(), 5 + 3 * 3 + 2 + 4);
  std::map<std::string, double> hacimler;
  for (const AdliKati& parca : butun.parcalar) hacimler[parca.ad] += hacim(parca.kati);
  const auto yaklasik = [](double hacim) { return testing::DoubleNear(hacim, 1e-3); };
  EXPECT_THAT(hacimler,
              ElementsAre(Pair("Boru", yaklasik(6 * 200'000)), Pair("Braket", yaklasik(24'000 + 15'000)),
                          Pair("Braket ayna", yaklasik(2 * (24'000 + 15'000))), Pair("Plaka", yaklasik(8 * 60'000))));
  EXPECT_THAT(butun.parcalar.back().kati, test::Kaplar(Vec3{-25, 405, 0}, Vec3{-20, 455, 60}));
}

/// The placements and the products' solids are read along the same ties, each as the kernel reads it. A writer that
/// gives the shape of each placement as a list of one reference, where the standard writes the reference alone, is
/// still read for its products' solids, but its placements are left to the kernel, which the plan cannot say it reads
/// them as.
TEST_F(StepOkuma, ATieWrittenOtherwiseIsReadForItsSolidsAndLeftToTheKernelForItsPlacements) {
  std::vector<MontajKatisi> parcalar;
  for (int i = 0; i < 3; ++i)
    parcalar.push_back({"Plaka", test::kutu_kati({100, 60, 10}).Moved(oteleme({150.0 * i, 0, 0}))});
  const fs::path duz = dir / "duz.step";
  step_montaj_yaz(parcalar, duz, "Sira");
  const std::string metin = os::read_file(duz);
  ASSERT_TRUE(yerlesimlerden_cozumle(duz, metin));

  const fs::path liste = dir / "liste.step";
  os::write_file(liste, Regex(R"(PRODUCT_DEFINITION_SHAPE\('([^']*)','([^']*)',#([0-9]+)\))")
                            .replace(metin, "PRODUCT_DEFINITION_SHAPE('\\1','\\2',(#\\3))"));
  EXPECT_FALSE(yerlesimlerden_cozumle(liste, os::read_file(liste)));
  const auto sekiller = [](const fs::path& yol) {
    std::vector<std::vector<step::VarlikNo>> katilar;
    for (const auto& [tanim, sekil] : step::urun_sekilleri(*step::varliklar_oku(yol))) katilar.push_back(sekil.katilar);
    return katilar;
  };
  EXPECT_EQ(sekiller(liste), sekiller(duz));
  EXPECT_EQ(step_cozumle(liste, /*yerlesimlerden=*/false).parcalar.size(), 3u);
}

/// Those whose placements the plan reads: a file whose contexts do not agree on one length unit is left to the kernel.
TEST(StepOrnekleri, AssembliesReadByTheirPlacementsAreReadAsTheKernelReadsThem) {
  SKIP_WITHOUT_SAMPLES();
  int okunan = 0;
  for (const auto& [klasor, uzanti] : {std::pair{"assemblies", ".step"}, std::pair{"hinges", ".stp"}}) {
    for (const fs::path& dosya : test::sample_files(klasor, uzanti)) {
      const std::optional<StepIcerigi> yerlesimlerden = yerlesimlerden_cozumle(dosya, os::read_file(dosya));
      if (!yerlesimlerden) continue;
      SCOPED_TRACE(os::to_text(dosya.filename()));
      expect_ayni(*yerlesimlerden, step_cozumle(dosya, /*yerlesimlerden=*/false));
      ++okunan;
    }
  }
  EXPECT_GT(okunan, 0);
}

/// Where the reference volume was taken by the kernel's integration at no stated precision, which is off on faces
/// bounded by spline curves: the volume integrated to 1e-9, which a mesh of 0.01 mm confirms within 5e-5. One solid of
/// the injection machine does not close cleanly, and no integration settles on it better than 4e-6 of the whole; its
/// figure is the one to the precision every weight is taken at.
const std::map<std::string, double, std::less<>> INTEGRALI_DUZELEN = {{"Bottom Tray V1.step", 60356.4},
                                                                      {"CPU Duct V1.step", 52261.5},
                                                                      {"Internal V1.step", 237214.0},
                                                                      {"SHRPRO-V1 1120.13-A Shaft 1.step", 1145701.9},
                                                                      {"SHRPRO-V1 1130.02-A Shaft 2.step", 1275342.7},
                                                                      {"Injection V2.0 CAD.step", 10412942.4}};

TEST(StepOrnekleri, RealFilesHaveTheirKnownSolidsAndVolume) {
  SKIP_WITHOUT_SAMPLES();
  for (const fs::path klasor : {"shredder", "bent", "assemblies"}) {
    const auto satirlar = text::csv_parse(os::read_file(test::sample(klasor / "step-reference.csv")));
    for (const auto& satir : std::span(satirlar).subspan(1)) {
      const TopoDS_Shape sekil = step_oku(test::sample(klasor / os::to_path(satir.at(0))))->sekil;
      const auto duzelen = INTEGRALI_DUZELEN.find(satir.at(0));
      const double beklenen = duzelen != INTEGRALI_DUZELEN.end() ? duzelen->second : num::to_real(satir.at(2));
      EXPECT_EQ(kati_sayisi(sekil), num::to_int(satir.at(1))) << satir.at(0);
      EXPECT_NEAR(order::sum(katilar(sekil), hacim), beklenen, 0.05 + 1e-6 * beklenen) << satir.at(0);
    }
  }
}

}  // namespace
}  // namespace morvel::kovexcore
