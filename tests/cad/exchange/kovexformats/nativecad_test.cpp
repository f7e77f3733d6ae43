// The conversion of native CAD files, with a reader that answers what each test gives it.
#include "cad/exchange/kovexformats/nativecad.h"

#include "base/text.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;
using testing::ElementsAre;
using testing::StartsWith;

class Nativecad : public test::FreshData {
 protected:
  // The reader is set for the whole process, so it is cleared after each test.
  // NothingIsWrittenWhenNothingCanBeRead depends on this: its first check needs that no reader is
  // set.
  ~Nativecad() override { nativecad_geo_ayarla({}); }

  // The reader ignores the path and returns its own copy of the given geometry, so the source file
  // need not exist; only its name matters, for the part names, the messages and whether it is an
  // assembly.
  SwCeviriBilgisi cevir(const fs::path& kaynak, const GeometriSonucu& geometri) const {
    nativecad_geo_ayarla([=](const fs::path&) { return geometri; });
    return sw_step_e_cevir(kaynak, hedef);
  }

  std::string yazilan_adlar() const {
    return text::join(step_oku(hedef)->parcalar, " ", [](const AdliKati& parca) { return parca.ad; });
  }

  // A closed tetrahedron with outward triangles and a volume of 6 × 6 × 6 / 6 = 36. Its corner
  // indices start at 0.
  static AgGovdesi dortyuzlu(std::string ad) {
    return {std::move(ad), {{0, 0, 0}, {6, 0, 0}, {0, 6, 0}, {0, 0, 6}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}};
  }

  const fs::path hedef = dir / "ice/a.step";
  const TopoDS_Shape kup = test::kutu_kati({10, 10, 10});
};

TEST_F(Nativecad, APartBecomesOneProduct) {
  EXPECT_EQ(
      json::write(cevir("Mil.sldprt", {.sekil = kup, .katilar = {{"A", kup}, {"B", test::kutu_kati({1, 1, 1})}}})),
      R"({"bicim": "nativecad", "kati": true, "uyari": "", "uyarilar": [], "yalniz_goruntu": [], "bilesen": 2, )"
      R"("montaj": false, "sw_ozet": {"yalniz": [], "yalniz_hepsi": false, "bulunamayan": [], "bastirilan": 0, )"
      R"("diger": []}})");
  // In a part file both solids take the file's stem, and their own names A and B are dropped.
  EXPECT_EQ(yazilan_adlar(), "Mil Mil");

  // A mesh body without a name takes the stem too. It encloses a volume and is written as such,
  // yet kati stays false because it came from a mesh.
  const SwCeviriBilgisi ag = cevir("Mil.sldprt", {.ag = {{dortyuzlu("")}}});
  EXPECT_THAT(ag.uyarilar, ElementsAre("Bu parça yalnız görüntü olarak açıldı; düzenlenemez"));
  EXPECT_THAT(ag.yalniz_goruntu, ElementsAre("Mil"));
  EXPECT_FALSE(ag.kati);
  EXPECT_NEAR(hacim(step_oku(hedef)->sekil), 36, 1e-6);
}

TEST_F(Nativecad, AnAssemblyKeepsWhatItCanAndSaysWhatItCouldNot) {
  GeometriSonucu geometri{
      .uyari = {"bastırılmış bileşen: x", "önemsiz", "y kutusundan taşıyor", "bastırılmış bileşen: z"},
      .sekil = kup,
      .katilar = {{"Plaka", kup}},
      .bilesenler = {{"parca", "Plaka"}, {"yok", "Vida", "dosya yok"}, {"yok", "Pul"}}};
  // Eight bodies with seven different names, given in reverse. The warning counts and sorts the
  // different names and lists six, while the STEP file keeps all eight in the order given.
  for (const char* ad : {"G", "F", "E", "D", "C", "B", "A", "A"}) geometri.ag.govdeler.push_back(dortyuzlu(ad));
  geometri.ag.govdeler.push_back({.ad = "Dev"});
  // One triangle over the limit and no corners at all: the body must be left out for its size
  // before its indices are looked at, since an index without a corner ends the conversion.
  geometri.ag.govdeler.back().ucgen.resize(SW_AG_UCGEN_SINIRI + 1);

  const SwCeviriBilgisi bilgi = cevir("Masa.SLDASM", geometri);
  const std::string dev = "Dev: ağ çok büyük (120001 üçgen; sınır 120000); bu bileşen alınmadı";
  // Messages about suppressed components are merged into a count, "önemsiz" is dropped, and a
  // missing component without a reason gets "açılamadı".
  EXPECT_THAT(
      bilgi.uyarilar,
      ElementsAre("7 bileşen yalnız görüntü olarak açıldı (katı çözülemedi; düzenlenemez): A, B, C, D, E, F ...", dev,
                  "2 bileşen alınamadı: Vida (dosya yok), Pul (açılamadı)", "2 bastırılmış bileşen atlandı",
                  "y kutusundan taşıyor"));
  EXPECT_THAT(bilgi.sw_ozet.diger, ElementsAre(dev, "y kutusundan taşıyor"));
  EXPECT_THAT(bilgi.sw_ozet.bulunamayan, ElementsAre("Vida", "Pul"));
  // One solid and eight mesh bodies; the oversized one and the two that could not be opened are
  // not counted.
  EXPECT_EQ(bilgi.bilesen, 9);
  EXPECT_EQ(yazilan_adlar(), "Plaka G F E D C B A A");
}

TEST_F(Nativecad, NothingIsWrittenWhenNothingCanBeRead) {
  EXPECT_ERROR(sw_step_e_cevir("a.sldprt", hedef), KovexHata,
               StartsWith("Nativecad dosyası açılamadı: a.sldprt. Neden: bu"));
  EXPECT_ERROR(cevir("a.sldprt", {.tur = "yok"}), KovexHata,
               "Nativecad dosyası açılamadı: a.sldprt. Neden: dosya çözülemedi");
  // The list of solids alone is not enough: without sekil the result counts as having no geometry.
  EXPECT_ERROR(cevir("a.sldprt", {.katilar = {{"A", kup}}}), KovexHata,
               "Nativecad dosyasından geometri alınamadı: a.sldprt. Neden: geometri bulunamadı");
  // When no body is left, the reasons for leaving them out come first and the reader's own
  // warnings follow.
  EXPECT_ERROR(cevir("a.sldprt", {.uyari = {"eski sürüm"}, .ag = {{{.ad = "Boş"}}}}), KovexHata,
               testing::EndsWith("Neden: Boş: Üçgen ağından yüzey kurulamadı: Boş; bu bileşen alınmadı; eski sürüm"));

  AgGovdesi tasan = dortyuzlu("A");
  // With four corners the highest index is 3. An index of 4 ends the whole conversion, even though
  // sekil holds a usable solid, and no file is written.
  tasan.ucgen.back() = {1, 2, 4};
  EXPECT_THROW(cevir("a.sldprt", {.sekil = kup, .ag = {{tasan}}}), InvalidValue);
  EXPECT_FALSE(os::exists(hedef));
}

}  // namespace
}  // namespace morvel::kovexformats
