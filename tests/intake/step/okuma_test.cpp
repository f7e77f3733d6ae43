// What every road asks of a STEP file before its geometry: its length unit, its declared uncertainty, its damage.
#include "intake/step/okuma.h"

#include <chrono>
#include <memory>
#include <thread>

#include "base/text.h"
#include "support/common/expect.h"

namespace morvel::step {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A context of one length unit with its uncertainty, and a point in it, written in a style of record.
struct Yazim {
  // Used in failure messages alone; it is never written into the text.
  std::string_view ad;
  std::string_view esittir;  ///< Between the number and the record.
  std::string_view satir;    ///< What ends a line.
  std::string_view yorum;    ///< What stands between records.
  std::uint64_t ilk_no = 1;  ///< Where the numbering starts.
};

// Builds a whole file whose records #1 to #9 keep their roles in every unit: the length unit is #3
// whichever birim is chosen, so the later records need no cases of their own. Only INCH writes #2
// and #4; the other units leave those numbers out. belirsizlik is printed by fmt in its shortest
// form, so a value below 0.0001 would come out like 1e-05, an exponent without a decimal point,
// which the number grammar does not allow.
std::string metin(const Yazim& y, std::string_view birim, double belirsizlik = 0.01) {
  // Maps a record's role, counted from 1, to its number in this style: with ilk_no 2147483648,
  // no(1) is 2147483648 and no(9) is 2147483656. The sum is taken in 64 bits.
  const auto no = [&](int n) { return y.ilk_no + n - 1; };
  // The doubled braces are fmt's escape for the single ones inside the schema's name.
  std::string s = fmt::format(
      "ISO-10303-21;{0}HEADER;{0}FILE_SCHEMA(('AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM_LF "
      "{{ 1 0 10303 442 1 1 4 }}'));{0}ENDSEC;{0}DATA;{0}",
      y.satir);
  // Appends to s at once, so the order of the calls is the order of the records in the file.
  const auto kayit = [&](int n, std::string govde) {
    s += fmt::format("{}#{}{}{};{}", y.yorum, no(n), y.esittir, govde, y.satir);
  };
  // Written for every unit, though only the inch refers to it. In the METRE file it is a
  // millimetre unit that no context assigns, so a reader that took the first length unit it met
  // would answer 1 instead of 1000.
  kayit(1, fmt::format("( LENGTH_UNIT ( ) NAMED_UNIT ( * ) SI_UNIT ( .MILLI., .METRE. ) )"));
  if (birim == "INCH") {
    kayit(2, fmt::format("LENGTH_MEASURE_WITH_UNIT ( LENGTH_MEASURE ( 25.4 ), #{} )", no(1)));
    // The inch is 25.4 of the unit #1, and it names #4 before that record is written, so
    // references must resolve forwards too.
    kayit(3, fmt::format("( CONVERSION_BASED_UNIT ( 'INCH', #{} ) LENGTH_UNIT ( ) NAMED_UNIT ( #{} ) )", no(2), no(4)));
    kayit(4, "DIMENSIONAL_EXPONENTS ( 1., 0., 0., 0., 0., 0., 0. )");
  } else if (birim == "METRE") {
    // No prefix, hence the plain metre: 1000 mm.
    kayit(3, "( LENGTH_UNIT ( ) NAMED_UNIT ( * ) SI_UNIT ( $, .METRE. ) )");
  } else {
    kayit(3, "( LENGTH_UNIT ( ) NAMED_UNIT ( * ) SI_UNIT ( .MILLI., .METRE. ) )");
  }
  kayit(5, "( NAMED_UNIT ( * ) PLANE_ANGLE_UNIT ( ) SI_UNIT ( $, .RADIAN. ) )");
  // The uncertainty is measured in #3, the file's own unit: 0.001 in the INCH file is 0.0254 mm.
  kayit(6, fmt::format("UNCERTAINTY_MEASURE_WITH_UNIT ( LENGTH_MEASURE ( {} ), #{}, 'distance_accuracy_value', 'x' )",
                       belirsizlik, no(3)));
  // Lists an angle unit beside the length unit, so the reader has to tell them apart by kind.
  kayit(7, fmt::format("( GEOMETRIC_REPRESENTATION_CONTEXT ( 3 ) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT ( ( #{} ) ) "
                       "GLOBAL_UNIT_ASSIGNED_CONTEXT ( ( #{}, #{} ) ) REPRESENTATION_CONTEXT ( 'NONE', 'WORKSPACE' ) )",
                       no(6), no(3), no(5)));
  // The damage tests search for this coordinate list, or pieces of it, by its exact spelling; a
  // change here must be made there as well.
  kayit(8, "CARTESIAN_POINT ( 'NONE', ( 1.5, -2.E-3, 0. ) )");
  kayit(9, fmt::format("SHAPE_REPRESENTATION ( '', ( #{} ), #{} )", no(8), no(7)));
  s += fmt::format("ENDSEC;{0}END-ISO-10303-21;{0}", y.satir);
  return s;
}

// Tests pick styles by index, so the order counts: [0] must end its lines with "\n", [1] must put
// spaces around "=" for the replacements to match, and [4] must start beyond 32 bits. The comment
// in the fourth style holds what looks like a record #1, which would clash with the real one if
// comments were not skipped.
constexpr Yazim YAZIMLAR[] = {
    {"compact", "=", "\n", ""},
    {"spaced", " = ", "\n", ""},
    {"CRLF", " =", "\r\n", ""},
    {"comments", "=", "\n", "/* a comment; #1=X(); */ "},
    {"numbers beyond 2^31", " = ", "\n", "", 2'147'483'648ULL},
};

TEST(StepOkuma, ALengthUnitAndItsUncertaintyAreReadWhateverTheRecordsLookLike) {
  for (const Yazim& yazim : YAZIMLAR) {
    for (const auto& [birim, mm] : {std::pair{"MM", 1.0}, {"INCH", 25.4}, {"METRE", 1000.0}}) {
      const Birimler okunan = birimler(VarlikTablosu(metin(yazim, birim, 0.001)));
      EXPECT_EQ(okunan.uzunluk_mm, mm) << yazim.ad << " " << birim;
      // Stops the test here, as the next line dereferences the optional.
      ASSERT_TRUE(okunan.belirsizlik_mm) << yazim.ad << " " << birim;
      // The conversion multiplies, so its last bits may differ from the product taken here; the
      // unit itself is compared exactly.
      EXPECT_NEAR(*okunan.belirsizlik_mm, 0.001 * mm, 1e-12) << yazim.ad << " " << birim;
    }
  }
  // A file that declares no unit is in millimetres; two contexts that disagree leave the unit unknown.
  EXPECT_EQ(birimler(VarlikTablosu("DATA;#1=CARTESIAN_POINT('',(0.,0.,0.));ENDSEC;")).uzunluk_mm, 1.0);
  // The text searched for matches the end of the data section alone, since the header's ENDSEC is
  // followed by DATA. The added context #21 is in millimetres while #7 is in inches.
  const std::string ikisi = text::replace(metin(YAZIMLAR[0], "INCH"), "ENDSEC;\nEND",
                                          "#20=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
                                          "#21=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#20))"
                                          "REPRESENTATION_CONTEXT('',''));\nENDSEC;\nEND");
  EXPECT_EQ(birimler(VarlikTablosu(ikisi)).uzunluk_mm, std::nullopt);
}

// Returns the texts of the damage kept in ilkler, without the total. The view carries its length,
// so a NUL byte inside the text reaches the table.
std::vector<std::string> hasar_metinleri(std::string_view s) {
  std::vector<std::string> sonuc;
  for (const DosyaHasari& hasar : hasarlar(VarlikTablosu(std::string(s))).ilkler) sonuc.push_back(hasar.metin);
  return sonuc;
}

TEST(StepOkuma, NoStyleOfWritingIsDamage) {
  for (const Yazim& yazim : YAZIMLAR) {
    for (const char* birim : {"MM", "INCH", "METRE"})
      EXPECT_THAT(hasar_metinleri(metin(yazim, birim)), IsEmpty()) << yazim.ad << " " << birim;
  }
}

TEST(StepOkuma, EveryKindOfDamageIsNamedWithItsRecord) {
  const std::string saglam = metin(YAZIMLAR[1], "MM");
  // Checks first that the text to be replaced is there; otherwise an unchanged sound file would be
  // judged and the failure would point at the wrong thing.
  const auto bozuk = [&](std::string_view eski, std::string_view yeni) {
    EXPECT_TRUE(text::contains(saglam, eski)) << eski;
    return hasar_metinleri(text::replace(saglam, eski, yeni));
  };
  // Messages on overflow or an unreadable number quote the token whole with its sign, whereas the
  // one for an infinity drops the minus and keeps the letters' case.
  const std::pair<std::string_view, std::string_view> sayilar[] = {
      {"1.E999", "#8 kaydında bir sayı taşıyor (1.E999)"},
      {"-1.E400", "#8 kaydında bir sayı taşıyor (-1.E400)"},
      {"NaN", "#8 kaydında sayı yerine NaN yazılmış"},
      {"inf", "#8 kaydında sayı yerine inf yazılmış"},
      {"-INF", "#8 kaydında sayı yerine INF yazılmış"},
      {"1.#INF", "#8 kaydında okunamayan bir sayı var (1.#INF)"},
      {"1x.5", "#8 kaydında okunamayan bir sayı var (1x.5)"},
      // What the standard does not write is no number, never read as another one.
      {"-+1.", "#8 kaydında okunamayan bir sayı var (-+1.)"},
      {"- 1.", "#8 kaydında okunamayan bir sayı var (- 1.)"},
      {"-.-5", "#8 kaydında okunamayan bir sayı var (-.-5)"},
      {".5", "#8 kaydında okunamayan bir sayı var (.5)"},
      {"1E5", "#8 kaydında okunamayan bir sayı var (1E5)"},
      {"1.2.3", "#8 kaydında okunamayan bir sayı var (1.2.3)"},
      {"1..5", "#8 kaydında okunamayan bir sayı var (1..5)"},
      {"1.-2", "#8 kaydında okunamayan bir sayı var (1.-2)"},
      {"197.049998709647.5", "#8 kaydında okunamayan bir sayı var (197.049998709647.5)"},
      {"1.E+", "#8 kaydında okunamayan bir sayı var (1.E+)"},
      {"#1.5", "#8 kaydında okunamayan bir başvuru var (#1.5)"},
      {"0.5&", "#8 kaydında okunamayan bir sayı var (0.5&)"},
  };
  // "1.5," stands once in the file, as the first coordinate. ElementsAre with one text also
  // demands that a bad number raises no second complaint, such as one about the point's
  // coordinates.
  for (const auto& [sayi, neden] : sayilar) EXPECT_THAT(bozuk("1.5,", std::string(sayi) + ","), ElementsAre(neden));

  EXPECT_THAT(bozuk("( #8 )", "( #80 )"), ElementsAre("#9 kaydı olmayan #80 kaydına başvuruyor"));
  EXPECT_THAT(bozuk("( 1.5, -2.E-3, 0. )", "( 1.5, -2.E-3, 0., 4. )"), ElementsAre("#8 noktasında 4 koordinat var"));
  // A finite number, so it does not overflow; it is refused for its distance.
  EXPECT_THAT(bozuk("( 1.5, -2.E-3, 0. )", "( 1.5, -2.E12, 0. )"),
              ElementsAre("#8 noktası hesaplanamayacak kadar uzakta"));
  // Without its name, the record has the coordinate list where a string belongs.
  EXPECT_THAT(bozuk("'NONE', ( 1.5", "( 1.5"), ElementsAre("#8 CARTESIAN_POINT kaydının nitelikleri türüne uymuyor"));
  // The length 7 is given because a string made from the literal alone would end at the NUL.
  EXPECT_THAT(bozuk("( 1.5,", std::string("( 1.5\0,", 7)), ElementsAre("#8 kaydında NUL baytı var"));
  EXPECT_THAT(bozuk("HEADER;", std::string("HEADER;\x01", 8)),
              ElementsAre(testing::StartsWith("STEP dosyasında yeri olmayan bir bayt")));
  // Nothing refers to #9, so renaming it leaves the repeated number as the only damage.
  EXPECT_THAT(bozuk("#9 = ", "#8 = "), ElementsAre(testing::StartsWith("#8: numarası ikinci kez verilmiş")));
}

/// A shape placed through a mapped item by the operator #13, and the same operator as the transformation of a relation
/// between two shape representations.
std::string yerlesimli(std::string_view isletici, std::string_view temsil = "SHAPE_REPRESENTATION") {
  // temsil is the type of #10, the representation that holds the mapped item; #21, the shape being
  // mapped, stays a SHAPE_REPRESENTATION. Direction #4 lies at 45 degrees to #3, for axes that are
  // not perpendicular.
  return fmt::format(
      "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=DIRECTION('',(0.,0.,1.));\n"
      "#3=DIRECTION('',(1.,0.,0.));\n#4=DIRECTION('',(1.,1.,0.));\n#5=DIRECTION('',(0.,1.,0.));\n"
      "#10={}('',(#11),#99);\n#11=MAPPED_ITEM('',#12,#13);\n#12=REPRESENTATION_MAP(#20,#21);\n#13={};\n"
      "#20=AXIS2_PLACEMENT_3D('',#1,#2,#3);\n#21=SHAPE_REPRESENTATION('',(#20),#99);\n"
      "#99=REPRESENTATION_CONTEXT('','3D');\nENDSEC;\nEND-ISO-10303-21;\n",
      temsil, isletici);
}

TEST(StepOkuma, APlacementInSpaceThatTakesAPointOrADirectionOfAPlaneIsNamed) {
  // The operator leaves its axes as $, so #3 is used by the placement #20 alone and flattening it
  // gives one damage.
  const std::string saglam = yerlesimli("CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',$,$,#1,$,$)");
  EXPECT_THAT(hasar_metinleri(saglam), IsEmpty());
  const auto yanlis = [](std::string_view kayit, std::string_view no) {
    return fmt::format("{} kaydı 2 koordinatlı {} kaydına başvuruyor, 3 koordinatlıya başvurmalı", kayit, no);
  };
  // The point is the origin of the operator too; the direction is the placement's alone.
  EXPECT_THAT(
      hasar_metinleri(text::replace(saglam, "#1=CARTESIAN_POINT('',(0.,0.,0.))", "#1=CARTESIAN_POINT('',(0.,0.))")),
      ElementsAre(yanlis("#13 CARTESIAN_TRANSFORMATION_OPERATOR_3D", "#1"), yanlis("#20 AXIS2_PLACEMENT_3D", "#1")));
  EXPECT_THAT(hasar_metinleri(text::replace(saglam, "#3=DIRECTION('',(1.,0.,0.))", "#3=DIRECTION('',(1.,0.))")),
              ElementsAre(yanlis("#20 AXIS2_PLACEMENT_3D", "#3")));
}

TEST(StepOkuma, APlacementThatScalesStretchesOrShearsIsNamed) {
  // Missing axes and a missing scale are allowed, a scale of 1.0000001 passes as 1, and the last
  // operator spreads its attributes over the parts of a complex record.
  const std::string_view RIJIT[] = {
      "CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',#3,#5,#1,1.,#2)",
      "CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',$,$,#1,$,$)",
      "CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',#3,$,#1,1.0000001,#2)",
      "(CARTESIAN_TRANSFORMATION_OPERATOR(#3,#5,#1,1.) CARTESIAN_TRANSFORMATION_OPERATOR_3D(#2) "
      "FUNCTIONALLY_DEFINED_TRANSFORMATION('','') GEOMETRIC_REPRESENTATION_ITEM() REPRESENTATION_ITEM(''))",
  };
  for (const std::string_view isletici : RIJIT)
    EXPECT_THAT(hasar_metinleri(yerlesimli(isletici)), IsEmpty()) << isletici;

  // In order: scaled up, scaled down, axes at 45 degrees, one leading string missing so that #3
  // falls in its place, a negative scale, and scales that differ by axis. In the last, the base
  // part gives 1. and the non-uniform part adds 2. and 1.; the message names the two that differ.
  const std::pair<std::string_view, std::string_view> KATISIZ[] = {
      {"CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',#3,#5,#1,2.,#2)",
       "#13 yerleşimi parçayı 2 kat ölçekliyor; yerleşim yalnızca döndürür ve kaydırır"},
      {"CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',$,$,#1,0.5,$)",
       "#13 yerleşimi parçayı 0.5 kat ölçekliyor; yerleşim yalnızca döndürür ve kaydırır"},
      {"CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',#4,#3,#1,1.,$)",
       "#13 yerleşiminin eksenleri birbirine dik değil: parçayı eğiyor"},
      {"CARTESIAN_TRANSFORMATION_OPERATOR_3D('',#3,#5,#1,2.,#2)",
       "#13 yerleşimi okunamıyor: nitelikleri türüne uymuyor"},
      {"CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',#3,#5,#1,-1.,#2)", "#13 yerleşiminin ölçeği okunamıyor (-1.)"},
      {"(CARTESIAN_TRANSFORMATION_OPERATOR(#3,#5,#1,1.) CARTESIAN_TRANSFORMATION_OPERATOR_3D(#2) "
       "CARTESIAN_TRANSFORMATION_OPERATOR_NON_UNIFORM_3D(2.,1.) FUNCTIONALLY_DEFINED_TRANSFORMATION('','') "
       "GEOMETRIC_REPRESENTATION_ITEM() REPRESENTATION_ITEM(''))",
       "#13 yerleşimi parçayı bir yönde uzatıyor (ölçekleri 1., 2.)"},
  };
  for (const auto& [isletici, neden] : KATISIZ)
    EXPECT_THAT(hasar_metinleri(yerlesimli(isletici)), ElementsAre(neden)) << isletici;

  // The same operator placing one shape representation in another.
  std::string iliskide = yerlesimli("CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',#3,#5,#1,2.,#2)", "DRAUGHTING_MODEL");
  EXPECT_THAT(hasar_metinleri(iliskide), IsEmpty()) << "a drawing may scale what it shows";
  // The relation #30 makes the same operator place one SHAPE_REPRESENTATION in another, so the
  // scale that was allowed in the drawing becomes damage.
  iliskide =
      text::replace(iliskide, "#99=",
                    "#30=(REPRESENTATION_RELATIONSHIP('','',#21,#21) "
                    "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#13) SHAPE_REPRESENTATION_RELATIONSHIP());\n"
                    "#99=");
  EXPECT_THAT(hasar_metinleri(iliskide), ElementsAre(testing::StartsWith("#13 yerleşimi parçayı 2 kat ölçekliyor")));
}

TEST(StepOkuma, ANumberIsTooLargeOrTooFarByItsValueNotByHowItIsWritten) {
  // Most numbers are judged by their digits and exponent without being read, so the cases sit at the limits and are
  // written with leading zeros, fractions and exponents that move them across.
  const std::string saglam = metin(YAZIMLAR[1], "MM");
  const auto hasarlari = [&](std::string_view nokta) {
    return hasar_metinleri(text::replace(saglam, "( 1.5, -2.E-3, 0. )", nokta));
  };
  // 309 digits, worth 1.8E308, just over the largest double of about 1.797E308.
  const std::string cok_basamak = "18" + std::string(307, '0') + ".";
  // The same values in shifted spellings: 0.00018E312 is 1.8E308 and overflows, while 0.17E309 is
  // 1.7E308 and fits. 1.E-400 is too small for a double, which is not an overflow.
  const std::pair<std::string, bool> tasan[] = {
      {"1.7E308", false},      {"1.8E308", true},  {"0.00018E312", true}, {"-0.00017E312", false}, {cok_basamak, true},
      {"0000001.E307", false}, {"1.E-400", false}, {"1.E+308", false},    {"99999.E304", true},    {"0.17E309", false},
  };
  for (const auto& [sayi, tasar] : tasan) {
    const std::vector<std::string> bulunan = hasarlari(fmt::format("( {}, 0., 0. )", sayi));
    // Looks for the overflow's own word instead of an empty list, because 1.7E308 fits a double
    // yet is still reported as too far away.
    EXPECT_EQ(!bulunan.empty() && text::contains(bulunan.front(), "taşıyor"), tasar) << sayi;
  }
  // The limit is 1E9 in either direction and is itself allowed: 0.000000001E18 is exactly 1E9 and
  // passes, 0.0000000011E18 is 1.1E9 and does not.
  const std::pair<std::string_view, bool> uzak[] = {
      {"999999999.999", false}, {"1000000000.001", true}, {"0.000000001E18", false}, {"0.0000000011E18", true},
      {"-1000000001", true},    {"1.E9", false},          {"1.000001E9", true},      {"0001.E9", false},
      {"-0.1E10", false},       {"0.10000001E10", true},
  };
  for (const auto& [sayi, uzakta] : uzak) {
    EXPECT_EQ(hasarlari(fmt::format("( 0., {}, 0. )", sayi)).size(), uzakta ? 1U : 0U) << sayi;
  }
}

// A large file's records are scanned in ranges, by the caller and by a thread beside it, and its damage is told in the
// order of the file whichever of them found it, to the same count.
TEST(StepOkuma, TheDamageOfALargeFileIsToldInFileOrderWhoeverScansIt) {
  std::string s = "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n";
  std::vector<std::string> beklenen;
  for (int no = 1; no <= 6000; ++no) {
    // Tested before 11, so a multiple of both, such as 77, is expected as a NaN and not as a
    // missing reference. That makes 857 NaNs and 468 missing references, 1325 in all.
    if (no % 7 == 0) {
      s += fmt::format("#{}=CARTESIAN_POINT('',(1.,NaN,0.));\n", no);
      beklenen.push_back(fmt::format("#{} kaydında sayı yerine NaN yazılmış", no));
    } else if (no % 11 == 0) {
      // Numbers end at 6000, so one raised by 100000 never exists.
      s += fmt::format("#{}=VERTEX_POINT('',#{});\n", no, no + 100'000);
      beklenen.push_back(fmt::format("#{} kaydı olmayan #{} kaydına başvuruyor", no, no + 100'000));
    } else {
      s += fmt::format("#{}=CARTESIAN_POINT('',({}.5,-2.,0.));\n", no, no);
    }
  }
  s += "ENDSEC;\nEND-ISO-10303-21;\n";
  const auto tablo = std::make_shared<const VarlikTablosu>(s);
  const auto metinler = [](const Hasarlar& hasarlar) {
    std::vector<std::string> sonuc;
    for (const DosyaHasari& hasar : hasarlar.ilkler) sonuc.push_back(hasar.metin);
    return sonuc;
  };
  // The first limit cuts the list at records 7, 11, 14, 21 and 22, the second lets everything
  // through; toplam must be the full count in both.
  for (const std::size_t azami : {std::size_t{5}, beklenen.size()}) {
    const std::vector<std::string> ilkler(beklenen.begin(), beklenen.begin() + static_cast<std::ptrdiff_t>(azami));
    const Hasarlar tek = hasarlar(*tablo, azami);
    EXPECT_EQ(tek.toplam, beklenen.size());
    EXPECT_EQ(metinler(tek), ilkler);
    // The caller takes what is left at once, or after the thread beside it had the time to scan it all.
    for (const auto bekleme : {std::chrono::milliseconds(0), std::chrono::milliseconds(50)}) {
      HasarTaramasi tarama(tablo, azami);
      std::this_thread::sleep_for(bekleme);
      const Hasarlar iki = tarama.al();
      EXPECT_EQ(iki.toplam, beklenen.size()) << bekleme.count();
      EXPECT_EQ(metinler(iki), ilkler) << bekleme.count();
    }
  }
}

TEST(StepOkuma, APlainSpellingIsTheFilesTableNumberedFromOneBeyond32Bits) {
  // The inch is the unit that fills all nine numbers, so the renumbered file must run from 1 to 9
  // without a gap.
  const std::string buyuk = metin(YAZIMLAR[4], "INCH");
  const std::string duz = duz_yazim(buyuk);
  const VarlikTablosu tablo{duz};
  std::vector<VarlikNo> numaralar;
  for (const Varlik& varlik : tablo) numaralar.push_back(varlik.no);
  EXPECT_THAT(numaralar, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
  // A complex record's type is everything within its outer parentheses, with the references inside
  // already renumbered.
  EXPECT_EQ(tablo.tip(3), "CONVERSION_BASED_UNIT ( 'INCH', #2 ) LENGTH_UNIT ( ) NAMED_UNIT ( #4 )");
  // The parameters keep the spaces next to the parentheses.
  EXPECT_EQ(tablo.param(9), " '', ( #8 ), #7 ");
  EXPECT_EQ(birimler(tablo).uzunluk_mm, 25.4);
  EXPECT_THAT(hasar_metinleri(duz), IsEmpty());
  // Every style of writing gives the same plain text, one statement to a line, its numbers kept where they fit.
  const std::string sade = duz_yazim(metin(YAZIMLAR[0], "INCH"));
  for (const Yazim& yazim : YAZIMLAR) {
    if (yazim.ilk_no == 1) {
      EXPECT_EQ(duz_yazim(metin(yazim, "INCH")), sade) << yazim.ad;
    }
  }
  // The space between the type and its parenthesis goes, those inside the parentheses stay.
  EXPECT_THAT(text::lines(sade), testing::Contains("#9=SHAPE_REPRESENTATION( '', ( #8 ), #7 );"));
  // The header's comments, line breaks and a data section that names itself are written plainly.
  EXPECT_EQ(duz_yazim("ISO-10303-21;\nHEADER;/* DATA; */\nFILE_NAME('a;\n b',\t'x');ENDSEC;\n"
                      "DATA('main',('AUTOMOTIVE_DESIGN'));#1\n=\tA(1.,\t'x\ty');ENDSEC;END-ISO-10303-21;"),
            "ISO-10303-21;\nHEADER;\nFILE_NAME('a; b', 'x');\nENDSEC;\nDATA;\n#1=A(1., 'x\ty');\nENDSEC;\n"
            "END-ISO-10303-21;\n");
  // Numbers and strings in the one form that every reader takes alike.
  const std::string kayitlar = duz_yazim(
      R"(DATA;#1=B_SPLINE(+003,(-007.50e-1,0.E+00,+1.),'\X\41\N\\X4\0001F600\X0\\\\S\G','Plain','It''s',#2);)");
  EXPECT_THAT(text::lines(kayitlar),
              testing::Contains(
                  R"(#1=B_SPLINE(3,(-7.50E-1,0.E+00,1.),'A\X4\0001F600\X0\\\\X2\00C7\X0\','Plain','It''s',#2);)"));
}

}  // namespace
}  // namespace morvel::step
