// Part numbers, and the product structure as a parts list.
#include "intake/step/step.h"

#include <map>

#include "intake/step/urun_sekli.h"

#include "services/ceviri/ceviri.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/stepfile/stepfile.h"

namespace morvel::step {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(ParcaNo, AProductNamedByThePathOfItsFileIsNumberedByTheFile) {
  const std::pair<std::pair<std::string_view, std::string_view>, std::string_view> ornekler[] = {
      {{R"(P:\E-Switch Secure\Models\500SSPxS2M2xEA.stp)", ""}, "500SSPxS2M2xEA"},
      {{"/home/cad/parts/KX-1.step", ""}, "KX-1"},
      {{"", R"(\\server\share\Bracket 2.SLDPRT)"}, "Bracket 2"},
      {{"A/B", ""}, "A/B"},
      {{"3:1 REDUCER", ""}, "3:1"},
  };
  for (const auto& [ad, no] : ornekler) EXPECT_EQ(urun_numarasi(ad.first, ad.second).no, no) << ad.first;
}

TEST(ParcaNo, ReadsNumberAndRevisionOutOfProductNames) {
  const std::array<std::string, 3> ornekler[] = {
      {"KX40021ugm000~02 Default", "KX40021", "02"},
      {"7750031ugm000~01_MODEL", "7750031", "01"},
      {"  HX-2210_MOD-03", "HX-2210", "03"},
      {"PN-2023-01-15", "PN-2023-01", "15"},
      {"DP-21-P01", "DP-21-P01", ""},
      {"SA-31_F2", "SA-31", ""},
      {"DP-21", "DP", "21"},
      {"DP-210", "DP-210", ""},
      {"Konsol-07-Default", "Konsol", "07"},
      {"X_12_34", "X", "12"},
      {"Konsol-07 VarsayÄ±lan", "Konsol", "07"},
      {"Kılıf-01", "Kılıf", "01"},
      {"Gövde-06", "Gövde-06", ""},
      {"Part 7 Standard", "Part", ""},
      {"_Default", "_Default", ""},
      {"KX40021_003", "KX40021", ""},
      {"KX40021ugm000~2", "KX40021ugm000", ""},
      {"M10-20.5", "M10-20.5", ""},
      {"", "", ""},
  };
  for (const auto& [ad, no, rev] : ornekler) EXPECT_EQ(parca_no(ad), (ParcaNo{no, rev})) << ad;
  EXPECT_EQ(ad_temizle("Konsol-07_Varsayılan"), "Konsol-07");
  EXPECT_EQ(ad_temizle("Konsol-07-Default"), "Konsol-07-Default");
}

/// The leaves of a level list by part name, with their numbers in the whole product.
std::map<std::string, double> yaprak_adetleri(const std::vector<Kalem>& kalemler) {
  std::map<std::string, double> adetler;
  std::vector<double> carpanlar{1};
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    carpanlar.resize(kalemler[i].seviye + 1);
    carpanlar.push_back(carpanlar.back() * kalemler[i].miktar);
    const bool yaprak = i + 1 == kalemler.size() || kalemler[i + 1].seviye <= kalemler[i].seviye;
    if (yaprak) adetler[kalemler[i].ad] += carpanlar.back();
  }
  return adetler;
}

class StepOku : public test::FreshData {
 protected:
  /// Gives the number of the product's definition. The product's id is `ad`; its name is `isim`.
  int urun(std::string_view ad, std::string_view isim = "") {
    const int no = sonraki_no_ += 3;
    ekle(
        fmt::format("#{1}=PRODUCT('{0}','{4}',$,());#{2}=PRODUCT_DEFINITION_FORMATION_WITH_SPECIFIED_SOURCE('',$,#{1});"
                    "#{3}=PRODUCT_DEFINITION('',$,#{2});",
                    ad, no - 2, no - 1, no, isim));
    return no;
  }

  void kullan(int ebeveyn, int cocuk, std::string_view aciklama = "") {
    ekle(fmt::format("#{}=NEXT_ASSEMBLY_USAGE_OCCURRENCE('','','{}',#{},#{},$);", ++sonraki_no_, aciklama, ebeveyn,
                     cocuk));
  }

  /// Gives the definition a shape of one solid of the type, in a representation of the name.
  void sekil_ver(int tanim, std::string_view temsil_adi, std::string_view kati = "MANIFOLD_SOLID_BREP") {
    const int no = sonraki_no_ += 4;
    ekle(
        fmt::format("#{0}=PRODUCT_DEFINITION_SHAPE('','',#{4});#{1}=SHAPE_DEFINITION_REPRESENTATION(#{0},#{2});"
                    "#{2}=ADVANCED_BREP_SHAPE_REPRESENTATION('{5}',(#{3}),$);#{3}={6}('',$);",
                    no - 3, no - 2, no - 1, no, tanim, temsil_adi, kati));
  }

  void ekle(std::string_view varliklar) { metin_ += varliklar; }
  fs::path dosya(const std::string& kok = "T") const { return write(kok + ".stp", metin_); }

  /// Each item as "level|position|number|revision|name|quantity|category".
  static std::vector<std::string> satirlar(const OkumaSonucu& sonuc) {
    std::vector<std::string> hepsi;
    for (const Kalem& k : sonuc.kalemler) {
      hepsi.push_back(
          fmt::format("{}|{}|{}|{}|{}|{}|{}", k.seviye, k.pos, k.objekt_id, k.rev, k.ad, k.miktar, k.kategori));
    }
    return hepsi;
  }

 private:
  std::string metin_;
  int sonraki_no_ = 100;
};

TEST_F(StepOku, CountsThePiecesThatTheKernelCounts) {
  const std::string ad = "Çok uzun adlı; #12 numaralı ve satır sonunda bölünecek kadar uzun bir ürünün tam adı budur";
  const test::Urun p{ad, test::kutu({10, 20, 2})};
  const test::Urun s{"S", {}, {p, p.konumda({20, 0, 0}), p.konumda({40, 0, 0})}};
  const fs::path yol = test::step_yaz({"T", {}, {s, s.konumda({0, 50, 0}), p.konumda({0, 0, 9})}}, dir / "T.stp");

  const OkumaSonucu sonuc = step_oku(yol);
  EXPECT_THAT(satirlar(sonuc), ElementsAre("0||T||T|1|", "1|0100|S||S|2|", "2|010001|Çok||" + ad + "|3|Make",
                                           "1|0200|Çok||" + ad + "|1|Make"));
  EXPECT_EQ(yaprak_adetleri(sonuc.kalemler).at(ad), test::cekirdekle_oku(yol));
  EXPECT_THAT(sonuc.notlar, ElementsAre(testing::StartsWith("STEP ürün yapısından BOM (3 ürün, 3 ilişki). Ağırlık")));
  EXPECT_EQ(yapi_eksik(yol), "");
}

TEST_F(StepOku, MergesLeavesOfOneNameAndMarksThoseWithGeometry) {
  const int kok = urun("T");
  const int plaka = urun("Plate_02");
  const int grup = urun("Grup");
  kullan(kok, plaka, " Sol plaka ");
  kullan(kok, grup);
  kullan(kok, plaka);
  kullan(kok, urun("Plate_02"));
  kullan(grup, urun("Bolt"));
  const int ikiz_grup = urun("Grup");
  kullan(kok, ikiz_grup);
  kullan(ikiz_grup, grup);
  // Geometry is the product's by the file's structure, whatever it is named; a solid named as a product that holds no
  // shape is not its.
  sekil_ver(plaka, "Fillet1");
  sekil_ver(grup, "Grup", "BREP_WITH_VOIDS");
  ekle("#1=MANIFOLD_SOLID_BREP('bolt',$);");
  EXPECT_THAT(
      satirlar(step_oku(dosya())),
      ElementsAre("0||T||T|1|", "1|0100|Plate|02|Sol plaka|3|Make", "1|0200|Grup||Grup|1|", "2|020001|Bolt||Bolt|1|",
                  "1|0300|Grup||Grup|1|", "2|030001|Grup||Grup|1|", "3|03000101|Bolt||Bolt|1|"));
}

TEST_F(StepOku, PartsThatShareOnlyTheirFirstWordKeepTheirNames) {
  const int kok = urun("T");
  const int cerceve = urun("Tube frame");
  kullan(kok, urun("Tube 34x26"));
  kullan(kok, cerceve);
  kullan(cerceve, urun("Tube 26x2"));
  kullan(cerceve, urun("Tube 34x26 Default"));
  kullan(kok, urun("Bolt M8"));
  kullan(kok, urun("Plate_02"));
  kullan(kok, urun("Plate 5"));
  EXPECT_THAT(satirlar(step_oku(dosya())),
              ElementsAre("0||T||T|1|", "1|0100|Tube 34x26||Tube 34x26|1|", "1|0200|Tube frame||Tube frame|1|",
                          "2|020001|Tube 26x2||Tube 26x2|1|", "2|020002|Tube 34x26||Tube 34x26 Default|1|",
                          "1|0300|Bolt||Bolt M8|1|", "1|0400|Plate_02||Plate_02|1|", "1|0500|Plate 5||Plate 5|1|"));
}

TEST_F(StepOku, FileNameNumbersTheRoot) {
  const int kok = urun("K7_03");
  sekil_ver(kok, "");
  const OkumaSonucu tek = step_oku(dosya("A100_07_weld"));
  EXPECT_THAT(satirlar(tek), ElementsAre("0||A100|07|K7_03|1|", "1|0100|K7|03|K7_03|1|Make"));
  EXPECT_EQ(tek.notlar.back(), "STEP tek parça: montaj yapısı yok; parça seviye-1 olarak listelendi");

  kullan(kok, urun("P"));
  const Kalem ayni = step_oku(dosya("k7_09")).kalemler.front();
  EXPECT_EQ(ayni.objekt_id + ayni.rev + ayni.notlar, "K703");
  const Kalem farkli = step_oku(dosya("A100_7")).kalemler.front();
  EXPECT_EQ(farkli.objekt_id + "/" + farkli.cizim_no + "/" + farkli.cizim_rev, "A100/A100/03");
  EXPECT_EQ(farkli.notlar, "STEP ürün adı: K7_03");
}

TEST_F(StepOku, LoneFileWhosePrefixOtherPartsShareIsNumberedByItsName) {
  const std::string ad = "PRJ-V1 1000.04-A Plate";
  urun(ad);
  const auto parca = [&] { return step_oku(dosya(ad)).kalemler.at(1); };
  write(ad + ".pdf", "");
  EXPECT_EQ(parca().objekt_id, "PRJ-V1");

  write("PRJ-V1 1000.05-A Cover - 5mm_QTY-1.dxf", "");
  const Kalem ayri = parca();
  EXPECT_EQ(ayri.objekt_id + "|" + ayri.cizim_no + "|" + ayri.rev, ad + "|" + ad + "|");
  EXPECT_EQ(step_oku(dosya(ad)).kalemler.front().objekt_id, ad);
}

TEST_F(StepOku, AFastenerNamedByItsDesignationIsNumberedByItsWholeName) {
  // Alone in its file, and beside another part in an assembly: never "ISO" or "DIN", which every fastener of the
  // standard's body would share.
  urun("ISO 7089 16");
  EXPECT_THAT(satirlar(step_oku(dosya("pul"))),
              ElementsAre("0||pul||ISO 7089 16|1|", "1|0100|ISO 7089 16||ISO 7089 16|1|"));
  const int kok = urun("T");
  kullan(kok, urun("Plate_02"));
  kullan(kok, urun("DIN 127 B10"));
  kullan(kok, urun("ISO4017 M8x30"));
  EXPECT_THAT(satirlar(step_oku(dosya())),
              ElementsAre("0||T||T|1|", "1|0100|Plate|02|Plate_02|1|", "1|0200|DIN 127 B10||DIN 127 B10|1|",
                          "1|0300|ISO4017 M8x30||ISO4017 M8x30|1|"));
}

/// A product of a name and no id has no number, and the file says so: its name numbers it as written, never cut to
/// its first word nor split at a revision, and leaves of that name under one parent are one part.
TEST_F(StepOku, AProductOfNoIdIsNumberedByItsWholeName) {
  urun("", "Support tube");
  EXPECT_THAT(satirlar(step_oku(dosya("destek"))),
              ElementsAre("0||destek||Support tube|1|", "1|0100|Support tube||Support tube|1|"));
  const int kok = urun("T");
  kullan(kok, urun("", "Konsol-07"));
  kullan(kok, urun("", "Konsol-07"));
  kullan(kok, urun("Konsol-07"));
  EXPECT_THAT(satirlar(step_oku(dosya())),
              ElementsAre("0||T||T|1|", "1|0100|Konsol-07||Konsol-07|2|", "1|0200|Konsol|07|Konsol-07|1|"));
}

TEST_F(StepOku, SeveralTopsGetARootAndCyclesEnd) {
  const int a = urun("A");
  const int b = urun("B");
  kullan(a, b);
  kullan(b, a);
  EXPECT_THAT(satirlar(step_oku(dosya("x_01"))), ElementsAre("0||x_01||x_01 (0 üst ürün)|1|"));
  kullan(urun("T"), a);
  kullan(urun("U"), urun("P"));
  const OkumaSonucu okunan = step_oku(dosya("y"));
  EXPECT_THAT(satirlar(okunan),
              ElementsAre("0||y||y (2 üst ürün)|1|", "1|0100|T||T|1|", "2|010001|A||A|1|", "3|01000101|B||B|1|",
                          "4|0100010101|A||A|1|", "1|0200|U||U|1|", "2|020001|P||P|1|"));
  // The root's name is the reader's, which an English document gives in English; the products' are the file's.
  EXPECT_TRUE(okunan.kalemler.front().ad_turetilmis);
  EXPECT_FALSE(okunan.kalemler.at(1).ad_turetilmis);
  EXPECT_EQ(ceviri::cevir(okunan.kalemler.front().ad, "en"), "y (2 top products)");
}

TEST_F(StepOku, RefusesAChainOfMoreThanAThousandLevels) {
  int son = urun("T");
  for (int seviye = 1; seviye <= 1000; ++seviye) {
    const int alt = urun("P");
    kullan(std::exchange(son, alt), alt);
  }
  EXPECT_EQ(step_oku(dosya()).kalemler.back().seviye, 1000);
  kullan(son, urun("P"));
  EXPECT_ERROR(step_oku(dosya()), InvalidValue, HasSubstr("çok derin"));
}

TEST_F(StepOku, IncompleteStructuresAreNamed) {
  kullan(urun("T"), 1);
  ekle(
      "#1=PRODUCT_DEFINITION_WITH_ASSOCIATED_DOCUMENTS('');#2=MANIFOLD_SOLID_BREP('',$);#3=BREP_WITH_VOIDS('');"
      "#4=SHAPE_REPRESENTATION('',(#2,#3));");
  EXPECT_EQ(yapi_eksik(dosya()), "1 montaj ilişkisi çözülemedi");
  ekle("#5=MANIFOLD_SOLID_BREP('',$);#6=ADVANCED_BREP_SHAPE_REPRESENTATION('',(#2,#5));");
  EXPECT_EQ(yapi_eksik(dosya()), "1 üründe birden çok katı var");
}

/// The layouts in which writers give a part its body: in the representation of its shape, in one that a plain
/// relation or a mapped item leads to; never through the placements of an assembly, or a representation of another
/// part's.
TEST_F(StepOku, ASolidIsFoundByTheProductWhoseShapeHoldsIt) {
  const int montaj = urun("Montaj");
  const int duz = urun("Duz");
  const int iliskili = urun("Iliskili");
  const int eslenen = urun("Eslenen");
  for (const int parca : {duz, iliskili, eslenen}) kullan(montaj, parca);
  const auto sekil = [&](int tanim, int no, std::string_view ogeler) {
    ekle(
        fmt::format("#{0}=PRODUCT_DEFINITION_SHAPE('','',#{1});#{2}=SHAPE_DEFINITION_REPRESENTATION(#{0},#{3});"
                    "#{3}=SHAPE_REPRESENTATION('Fillet1',({4}),$);",
                    no, tanim, no + 1, no + 2, ogeler));
  };
  sekil(montaj, 10, "#1");
  sekil(duz, 20, "#2,#3");
  sekil(iliskili, 30, "#1");
  sekil(eslenen, 40, "#43");
  ekle(
      "#1=AXIS2_PLACEMENT_3D('',$,$,$);#2=MANIFOLD_SOLID_BREP('Eslenen',$);#3=BREP_WITH_VOIDS('',$,$);"
      "#4=MANIFOLD_SOLID_BREP('Montaj',$);#5=MANIFOLD_SOLID_BREP('',$);"
      // The part's placements, and the representation of its body beside them.
      "#35=ADVANCED_BREP_SHAPE_REPRESENTATION('Duz',(#1,#5),$);#36=SHAPE_REPRESENTATION_RELATIONSHIP('','',#32,#35);"
      // A mapped item of a representation that no product is given.
      "#43=MAPPED_ITEM('',#44,#1);#44=REPRESENTATION_MAP(#1,#45);#45=ADVANCED_BREP_SHAPE_REPRESENTATION('',(#4),$);"
      // The assembly's placements of its parts, and a plain relation to a part's own representation.
      "#50=(REPRESENTATION_RELATIONSHIP('','',#22,#12)REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#51)"
      "SHAPE_REPRESENTATION_RELATIONSHIP());#52=SHAPE_REPRESENTATION_RELATIONSHIP('','',#12,#22);"
      "#60=ADVANCED_BREP_SHAPE_REPRESENTATION('Montaj',(#61),$);#61=MANIFOLD_SOLID_BREP('',$);");
  const auto tablo = varliklar_oku(dosya());
  const OrderedMap<VarlikNo, UrunSekli> sekiller = urun_sekilleri(*tablo);
  const auto katilari = [&](int tanim) { return sekiller.find(tanim)->katilar; };
  EXPECT_THAT(katilari(montaj), testing::IsEmpty());
  EXPECT_THAT(katilari(duz), ElementsAre(2, 3));
  EXPECT_THAT(katilari(iliskili), ElementsAre(5));
  EXPECT_THAT(katilari(eslenen), ElementsAre(4));
  EXPECT_THAT(sahipsiz_katilar(*tablo, sekiller), ElementsAre(61));
}

TEST(StepSamples, MachineHasItsLeafPieces) {
  SKIP_WITHOUT_SAMPLES();
  const auto adetler = yaprak_adetleri(step_oku(test::sample_files("assemblies", ".step").at(0)).kalemler);
  double toplam = 0;
  for (const auto& [ad, adet] : adetler) toplam += adet;
  EXPECT_EQ(toplam, 47);
  EXPECT_EQ(adetler.size(), 35U);
}

}  // namespace
}  // namespace morvel::step
