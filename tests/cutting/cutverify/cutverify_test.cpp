// The checks of sheets, parts and stock.
#include "cutting/cutverify/cutverify.h"

#include "geometry/cutgeom/parca.h"

#include "support/common/expect.h"
#include "support/dxf/drawings.h"
#include "support/nesting/is.h"

namespace morvel::cutverify {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// Each row as "level|sheet|part|check|message".
std::vector<std::string> metinler(const Satirlar& satirlar) {
  std::vector<std::string> sonuc;
  for (const KontrolSatiri& satir : satirlar) {
    // Thickness and grade are left out here; hucreler() gives them as cells of their own.
    sonuc.push_back(fmt::format("{}|{}|{}|{}|{}", seviye_adi(satir.seviye), satir.levha_metni(), satir.objekt_id,
                                satir.kontrol, satir.aciklama));
  }
  return sonuc;
}

// A 100 mm square with its lower left corner at (x, y); the default y sits exactly on the 10 mm
// margin. Skipping the label keeps its findings out of tests about margins and gaps.
CizilenParca kare(std::string oid, double x, double y = 10) {
  return {.oid = std::move(oid), .dis = Box2{{x, y}, {x + 100, y + 100}}.corners(), .etiket_atla = true};
}

// Checks the pieces as sheet 2 of 1000×500 with a 10 mm margin, which is why the expected rows
// carry a 2.
std::vector<std::string> levhada(const std::vector<CizilenParca>& parcalar, double bosluk = 8) {
  return metinler(levha_dogrula({.en = 1000, .boy = 500}, parcalar, 10, bosluk, 3, "S235JR", 2));
}

TEST(LevhaDogrula, MarginAndGapAllowHalfAMillimetre) {
  // Each shortfall here is 0.4 mm: A starts at 9.6, B starts 7.6 after A's end at 109.6, and C
  // ends at 990.4 and 490.4 where the margin ends at 990 and 490.
  EXPECT_THAT(levhada({kare("A", 9.6), kare("B", 117.2), kare("C", 890.4, 390.4)}), IsEmpty());
  // Now each is 0.6 mm short: A starts at 9.4, C ends at 490.6, and the gap from 109.4 to 116.8 is
  // 7.4. Margin rows come before those about pairs.
  EXPECT_THAT(
      levhada({kare("A", 9.4), kare("B", 116.8), kare("C", 500, 390.6)}),
      ElementsAre("HATA|2|A|SINIR|parça levha kenar payını (10 mm) aşıyor: kutu 9.4,10.0 – 109.4,110.0, levha 1000×500",
                  StartsWith("HATA|2|C|SINIR"), "HATA|2|A|BOŞLUK|B ile arası 7.4 mm (< 8 mm)"));
  // With no gap asked for, two pieces may share a side.
  EXPECT_THAT(levhada({kare("A", 10), kare("B", 110)}, 0), IsEmpty());
  // Three pieces that all overlap give one row per pair, on the piece that comes first, and no
  // further row for the missing gap.
  EXPECT_THAT(levhada({kare("A", 10), kare("B", 30), kare("C", 50)}),
              ElementsAre("HATA|2|A|ÇAKIŞMA|B ile üst üste", "HATA|2|A|ÇAKIŞMA|C ile üst üste",
                          "HATA|2|B|ÇAKIŞMA|C ile üst üste"));
}

TEST(LevhaDogrula, LabelsAndBendsMustLieOnThePart) {
  CizilenParca parca = kare("A", 10);
  parca.etiket_atla = false;
  // Two of the three entries are false, hence two bend notes without room. Of the bend lines, the
  // one at y = 60 crosses the part, while y = 160 is past its upper edge at 110.
  parca.bukum_yazi = {true, false, false};
  parca.bukum_cizgi = {{Vec2{10, 60}, Vec2{110, 60}}, {Vec2{10, 160}, Vec2{110, 160}}};
  EXPECT_THAT(levhada({parca}), ElementsAre(StartsWith("UYARI|2|A|YAZI|etiket parçaya sığmadı"),
                                            "UYARI|2|A|BÜKÜM|2 büküm yazısı parçaya sığmadı (çizgi var)",
                                            "UYARI|2|A|BÜKÜM|büküm çizgisi parça dışında"));

  // First over a slot, then beside it, then turned so that it leaves the lower edge.
  parca = kare("A", 10);
  parca.etiket_atla = false;
  parca.delikler = {Box2{{20, 59}, {100, 61}}.corners()};
  parca.etiket = {.cx = 60, .cy = 60, .h = 10, .satirlar = {"4711"}, .oranlar = {1}};
  EXPECT_THAT(levhada({parca}), ElementsAre("HATA|2|A|YAZI|etiket malzeme dışına taşıyor (3 köşe)"));
  // The centre is now 15 mm above the lower edge at y = 10: enough for the label lying flat, too
  // little for its half length once it is turned by 90 degrees.
  parca.etiket->cy = 25;
  EXPECT_THAT(levhada({parca}), IsEmpty());
  parca.etiket->aci = 90;
  EXPECT_THAT(levhada({parca}), ElementsAre("HATA|2|A|YAZI|etiket malzeme dışına taşıyor (3 köşe)"));

  // Across a bend line, then on a bend note beside it, then clear of both.
  const auto uzerinde = ElementsAre("UYARI|2|A|YAZI|etiket büküm çizgisinin ya da büküm yazısının üzerinde");
  parca = kare("A", 10);
  parca.etiket_atla = false;
  parca.etiket = {.cx = 60, .cy = 60, .h = 10, .satirlar = {"4711"}, .oranlar = {1}};
  parca.bukum_cizgi = {{Vec2{10, 62}, Vec2{110, 62}}};
  EXPECT_THAT(levhada({parca}), uzerinde);
  // The line moves well away, so the finding must now come from the note, whose box starts at y =
  // 63 and reaches into the label around y = 60.
  parca.bukum_cizgi = {{Vec2{10, 90}, Vec2{110, 90}}};
  parca.bukum_notlari = {Box2{{40, 63}, {80, 70}}.corners()};
  EXPECT_THAT(levhada({parca}), uzerinde);
  parca.bukum_notlari = {Box2{{40, 80}, {80, 88}}.corners()};
  EXPECT_THAT(levhada({parca}), IsEmpty());
}

using ParcaDogrula = test::DxfFiles;

TEST_F(ParcaDogrula, EveryPieceIsAccountedFor) {
  test::KesimIsi is;
  // The two rows of A are counted together, and the two pieces placed below satisfy them. E is far
  // below one piece, so nothing of it can be placed, and that must be said rather than passed
  // over.
  is.sac({"A", 1, 1, 0.5}).sac({"A", 1, 1, 2}).sac({"B", 160, 310, 2}).sac({"C 1", 0, 0, 4}).sac({"D", 1, 1, 3});
  is.sac({"E", 1, 1, 1e-7});
  // Both pieces of A lie at the same place without a finding, since this check counts pieces and
  // leaves their position to levha_dogrula. B is complete with one piece placed and one in
  // sigmayan; D has one of three.
  const GrupSonucu grup{
      .kalinlik = 5,
      .kalite = YAPI_CELIGI,
      .levhalar = {{.en = 10, .boy = 10, .parcalar = {{"A", "", 0, 0, 10, 4}, {"A", "", 0, 0, 10, 4}}},
                   {.en = 400,
                    .boy = 500,
                    .kaynak = LevhaKaynagi::kOzel,
                    .parcalar = {{"D", "", 0, 0, 1, 1}, {"B", "", 0, 0, 160, 310}}}},
      .sigmayan = {{"B", "Kapak", 160, 310}},
      .dxfsiz_idler = {"C 1"}};
  // Rows on parts come first, then those on sheets. B's size grows by the margin on both sides,
  // 310 + 20 by 160 + 20. Sheet 1 holds 2 × 40 of 100 mm², so 80 %. The special sheet holds 49601
  // of 200000 mm², about 25 %, and gets the order notice instead of a fill warning.
  EXPECT_THAT(
      metinler(parca_dogrula(is.ha.sac_parcalar, {&grup, 1})),
      ElementsAre(
          StartsWith("HATA||B|SINIR|1 adet standart levhaya sığmıyor: parça 310×160 mm, kenar payıyla 330×180 mm"),
          StartsWith("HATA||C 1|ADET|ebatı bilinmiyor; 4 adet levhaya yerleştirilmedi"),
          "HATA||D|ADET|BOM 3 adet, levhalarda 1, sığmayan 0",
          StartsWith("HATA||E|ADET|BOM adedi 1e-07 tam parça vermiyor; levhaya yerleştirilmedi"),
          StartsWith("UYARI|1||DOLULUK|levha %80 dolu (hedef %93)"),
          StartsWith("UYARI|2|B|ÖZEL LEVHA|standart ebatlara sığmayan parça için 400×500 mm levha SİPARİŞ "
                     "edilmeli (2 parça yerleşti, kullanım %25)")));
}

TEST_F(ParcaDogrula, ContourAndBendsAreComparedWithTheList) {
  // The figures agree at first: 0.2 m² × 5 mm × 7.85 gives 7.85 kg. The sides may be listed in
  // either order, and 2 mm of difference is accepted.
  Kalem kalem{.objekt_id = "A", .net_kg = 7.85, .ebat_mm = std::pair{1002.0, 200.0}};
  analiz::SacParca sac{
      .parca = &kalem, .malzeme = {.kalinlik = 5}, .teorik_kg_m2 = 5 * 7.85, .dxf_yolu = save(test::plate(200, 1000))};
  double esik = 0.05;
  // The part is on no sheet here; counts have the test above.
  const auto bulgular = [&] {
    std::vector<std::string> satirlar = metinler(parca_dogrula({&sac, 1}, {}, {}, esik));
    std::erase_if(satirlar, [](const std::string& satir) { return satir.starts_with("HATA||A|ADET|"); });
    return satirlar;
  };
  EXPECT_THAT(bulgular(), IsEmpty());

  // 7.85 kg against 7 is 12 % more, above the threshold of 5 %, and 1003 against 1000 is one
  // millimetre more than was accepted before.
  kalem.net_kg = 7;
  kalem.ebat_mm = {200, 1003};
  EXPECT_THAT(bulgular(), ElementsAre(StartsWith("UYARI||A|AĞIRLIK|kontur 7.85 kg, BOM 7 kg (%+12)"),
                                      "UYARI||A|EBAT|açıklama 200×1003, DXF 200.0×1000.0"));
  // The density and the threshold are those that the analysis read from the shop's settings.
  esik = 0.15;
  EXPECT_THAT(bulgular(), ElementsAre(StartsWith("UYARI||A|EBAT")));
  esik = 0.05;
  // With the lower density the contour weighs 0.2 × 5 × 2.7 = 2.7 kg, so the weight row stays away
  // at the strict threshold too.
  kalem.net_kg = 2.7;
  sac.teorik_kg_m2 = 5 * 2.7;
  EXPECT_THAT(bulgular(), ElementsAre(StartsWith("UYARI||A|EBAT")));

  // The weight is now far off and the size still differs, yet only the bend is reported once the
  // part has bend data. A bend word without a line is a warning; notes with stated bends but no
  // line are an error.
  kalem.net_kg = 0.4;
  sac.bukum = {.var = true, .kesin = true};
  EXPECT_THAT(
      bulgular(),
      ElementsAre(StartsWith("UYARI||A|BÜKÜM|çizimde 1 büküm kelimesi var ama büküm çizgisi çizilemedi (kaynak: -)")));
  sac.bukum->notlar = {{2, 90}, {2, 45}};
  EXPECT_THAT(bulgular(), ElementsAre(StartsWith("HATA||A|BÜKÜM|çizimde 2 büküm notu var")));

  sac.bukum->cizgiler = {{0, 50, 200, 50}};
  sac.bukum->kaynaklar = {bukumkayit::kPdfVektorBelirsiz};
  // A file that cannot be read becomes a warning and does not end the check, because the part is
  // then drawn as a rectangle.
  sac.dxf_yolu = write("bozuk.dxf", "?");
  EXPECT_THAT(bulgular(),
              ElementsAre(StartsWith("UYARI||A|BÜKÜM|1 büküm çizgisi çizildi ama çizgi seçimi belirsiz (çizimde 2 not"),
                          "UYARI||A|DXF|bozuk.dxf okunamadı; dikdörtgenle çizildi"));

  // An outline that does not close cannot be cut; leader lines beside a closed one are not cut, and are named.
  dxffile::Document acik;
  acik.add_polyline(Box2{{0, 0}, {200, 1003}}.corners(), false);
  // Assigning the whole struct also drops the bend data, thickness and theoretical weight of the
  // cases above.
  sac = {.parca = &kalem, .dxf_yolu = save(acik)};
  EXPECT_THAT(bulgular(), ElementsAre(StartsWith("HATA||A|KONTUR|dış hat kapalı zincir oluşturmuyor")));
  dxffile::Document oklu = test::plate(200, 1000);
  // The three lines start at (0, 500), (50, 500) and (100, 500) and meet at (300, 1100), where the
  // fourth goes on. They make four open lines, reported in one row with the start of the first.
  for (int i = 0; i < 3; ++i) oklu.add(dxffile::Line{{50.0 * i, 500}, {300, 1100}}, "diry a zavity");
  oklu.add(dxffile::Line{{300, 1100}, {400, 1100}}, "diry a zavity");
  sac.dxf_yolu = save(oklu);
  EXPECT_THAT(bulgular(), ElementsAre("UYARI||A|KONTUR|dış hatla kapanmayan açık çizgiler kesilmedi: 4 (diry a "
                                      "zavity), ilki (0.00, 500.00)",
                                      "UYARI||A|EBAT|açıklama 200×1003, DXF 200.0×1000.0"));
  // The open lines reach x = 400 and y = 1100, but the box is still that of the closed outline, so
  // the size comparison above is not distorted by them.
  EXPECT_EQ(cutgeom::parca_geometri(*sac.dxf_yolu)->kutu, (Box2{{0, 0}, {200, 1000}}));

  // A flat pattern that its reader could not vouch for is no blank to cut as drawn, however well it is drawn.
  kalem.acinim_yaklasik = true;
  sac = {.parca = &kalem, .dxf_yolu = save(test::plate(200, 1003))};
  EXPECT_THAT(bulgular(), ElementsAre(StartsWith("HATA||A|AÇINIM|açınım yaklaşık")));

  // Nor is a part whose contour, solid and list figures all disagree.
  kalem.acinim_yaklasik = false;
  // The text in taniklar_celisiyor opens the message, and the instruction not to cut is added
  // after it.
  sac = {.parca = &kalem, .dxf_yolu = save(test::plate(200, 1003)), .taniklar_celisiyor = "üçü birbirini tutmuyor"};
  EXPECT_THAT(bulgular(), ElementsAre("HATA||A|KONTUR|üçü birbirini tutmuyor; hangisinin doğru olduğu belirlenmeden "
                                      "KESİME GÖNDERMEYİN"));
}

TEST(StokDogrula, ReportsFaultsAndUseRowByRow) {
  // stok_no is a zero-based index into stok, while a row without a name is shown counted from one:
  // index 0 is "stok 1". Sheets 1 and 3 come from it, sheet 2 from index 4 and sheet 4 from index
  // 6.
  const Levha stoktan{.kaynak = LevhaKaynagi::kStok, .stok_no = 0};
  const Levha adetsizden{.kaynak = LevhaKaynagi::kStok, .stok_no = 4};
  const Levha kullanilandan{.kaynak = LevhaKaynagi::kStok, .stok_no = 6};
  const GrupSonucu grup{.kalinlik = 10, .kalite = "S355", .levhalar = {stoktan, adetsizden, stoktan, kullanilandan}};
  // Thickness and count may come as text or number. Raf repeats the first row although its grade
  // differs in case and spaces and its sides are swapped. A count of 1.9 is one whole sheet, so
  // two used are too many. "12,5" with a comma is no number, and that row gets no line on its use.
  const std::vector<StokLevhaKaydi> stok{
      {"", "10", "S355", 1500, 3000, 1.9},       {"Raf", 10.0, " s355 ", 3000, 1500, "2"},
      {"Virgül", "12,5", "", 1, 1, 1},           {"Boş", {}, "", {}, {}, 0},
      {"Adetsiz", 10, "S355", 1500, 3000},       {"Bitti", 10, "S355", 1250, 2500, 0},
      {"Kullanılan", 10, "S355", 1000, 2000, 0}, {"Eksi", 10, "S355", 1000, 1000, -1},
  };
  const Satirlar satirlar = stok_dogrula(stok, {&grup, 1});
  EXPECT_THAT(
      metinler(satirlar),
      ElementsAre(
          "HATA||stok 1|STOK|1 adet stokta, 2 adet kullanıldı",
          "BİLGİ||stok 1|STOK|10 mm S355 1500×3000: 2/1 kullanıldı (10 mm S355 levha 1, 10 mm S355 levha 3)",
          "UYARI||Raf|STOK|'stok 1' ile aynı levha; tek kayıtta adet artırılabilir",
          StartsWith("BİLGİ||Raf|STOK|10 mm s355 3000×1500: uygun grup var (10 mm S355) ama"),
          "HATA||Virgül|STOK|sayısal olmayan değer", StartsWith("HATA||Boş|STOK|kalınlık girilmemiş"),
          "HATA||Boş|STOK|ölçü geçersiz (0×0)",
          "BİLGİ||Boş|STOK|0 mm genel yapı çeliği 0×0: bu BOM'da bu kalınlık/kalitede parça yok; 0/0 kullanıldı",
          // Nesting takes a row without a count for one sheet, and so does the check.
          "UYARI||Adetsiz|STOK|'stok 1' ile aynı levha; tek kayıtta adet artırılabilir",
          "BİLGİ||Adetsiz|STOK|10 mm S355 1500×3000: 1/1 kullanıldı (10 mm S355 levha 2)",
          // A sheet that the shop has run out of is no fault while nothing is taken from it.
          StartsWith("BİLGİ||Bitti|STOK|10 mm S355 1250×2500: uygun grup var (10 mm S355) ama"),
          "HATA||Kullanılan|STOK|0 adet stokta, 1 adet kullanıldı",
          "BİLGİ||Kullanılan|STOK|10 mm S355 1000×2000: 1/0 kullanıldı (10 mm S355 levha 4)", "HATA||Eksi|STOK|adet -1",
          "HATA||Eksi|STOK|-1 adet stokta, 0 adet kullanıldı",
          StartsWith("BİLGİ||Eksi|STOK|10 mm S355 1000×1000: uygun grup var")));
  // Only errors and warnings are counted; the BİLGİ rows are not.
  EXPECT_EQ(ozet(satirlar), (Ozet{7, 2}));
  EXPECT_EQ(satirlar.at(4).hucreler(), (Row{"HATA", "", "", "", "Virgül", "STOK", "sayısal olmayan değer"}));
}

// Errors come before warnings, then thickness decides, then the sheet. As text 10 sorts before 2,
// so b precedes c and d. kSayi compares thickness as a number and moves b behind them, but sheets
// remain texts: c on sheet 10 still precedes d on sheet 2.
TEST(Sirala, ThicknessesAndSheetsCompareAsTexts) {
  Satirlar satirlar{{Seviye::kUyari, 1.0, "", {}, "e"},
                    {Seviye::kHata, 2.0, "", 2, "d"},
                    {Seviye::kHata, 2.0, "", 10, "c"},
                    {Seviye::kHata, 10.0, "", {}, "b"},
                    {Seviye::kHata, "", "", {}, "a"}};
  const auto sirayla = [&](KalinlikSirasi sira) {
    sirala(satirlar, sira);
    std::string idler;
    for (const KontrolSatiri& satir : satirlar) idler += satir.objekt_id;
    return idler;
  };
  EXPECT_EQ(sirayla(KalinlikSirasi::kMetin), "abcde");
  EXPECT_EQ(sirayla(KalinlikSirasi::kSayi), "acdbe");
}

/// A label that fits no piece of a part is one finding, however many pieces lie on however many sheets, and the audit
/// that reads back no text on them says the same again.
TEST(Birlestir, OneFindingPerProblemPerPartWithThePiecesItTouches) {
  const auto satir = [](int levha, std::string id, std::string kontrol, std::string aciklama) {
    return KontrolSatiri{Seviye::kUyari, 2.0, "S235JR", levha, std::move(id), std::move(kontrol), std::move(aciklama)};
  };
  // P has three YAZI rows on two sheets; its DXF YAZI row is absorbed and not counted as a piece.
  // R has no YAZI row, so its DXF YAZI row stays, with its sheet. Rows without a part, such as
  // DOLULUK, are kept per sheet.
  Satirlar satirlar{
      satir(1, "P", "YAZI", "sığmadı"),      satir(1, "P", "YAZI", "sığmadı"),      satir(2, "P", "YAZI", "sığmadı"),
      satir(1, "P", "DXF YAZI", "yazı yok"), satir(1, "R", "DXF YAZI", "yazı yok"), satir(1, "Q", "YAZI", "sığmadı"),
      satir(3, "Q", "YAZI", "sığmadı"),      satir(1, "", "DOLULUK", "%40"),        satir(2, "", "DOLULUK", "%40")};
  // Separates the rows of P, so that merging only neighbours would not be enough.
  satirlar.insert(satirlar.begin() + 1, satir(1, "Q", "YAZI", "sığmadı"));
  birlestir(satirlar);
  EXPECT_THAT(metinler(satirlar),
              ElementsAre("UYARI||P|YAZI|sığmadı (3 parça, levha 1, 2)", "UYARI||Q|YAZI|sığmadı (3 parça, levha 1, 3)",
                          "UYARI|1|R|DXF YAZI|yazı yok", "UYARI|1||DOLULUK|%40", "UYARI|2||DOLULUK|%40"));
  EXPECT_EQ(ozet(satirlar), (Ozet{0, 5}));
}

using HizliKontrol = test::DxfFiles;

TEST_F(HizliKontrol, JudgesOutlinesRatherThanBoxes) {
  // A 101 mm square, stated in whole cells, in the bay of an L. Turned, the L has an arm there.
  test::KesimIsi is;
  is.sac({.id = "L", .en = 300, .boy = 300, .dxf = save(test::outline(test::ornek_kontur(0, 300, 300)))})
      .sac({"K", 101, 101});
  // The cell of 105 mm would end at 314, beyond the margin at 310, while the real outline ends at
  // 310 exactly. K also lies wholly inside the box of L, so judging by boxes would report it twice
  // over.
  const Yerlesim kare{"K", "", 209, 209, 105, 105, false, Box2{{209, 209}, {310, 310}}.corners()};
  GrupSonucu grup{.kalinlik = 5,
                  .kalite = YAPI_CELIGI,
                  .levhalar = {{.en = 320, .boy = 320, .parcalar = {{"L", "", 10, 10, 300, 300}, kare}}}};
  EXPECT_THAT(kesim_kontrol_hizli({&grup, 1}, is.ha.sac_parcalar, {}), IsEmpty());

  // The box of L is square and stays where it is when turned; only the outline inside it changes,
  // and with it the verdict.
  grup.levhalar[0].parcalar[0].dondu = true;
  const std::vector<StokLevhaKaydi> stok{{"", 3, "", 1, 1, 1}};
  EXPECT_THAT(metinler(kesim_kontrol_hizli({&grup, 1}, is.ha.sac_parcalar, {}, stok)),
              ElementsAre("HATA|1|L|ÇAKIŞMA|K ile üst üste", StartsWith("BİLGİ||stok 1")));
}

}  // namespace
}  // namespace morvel::cutverify
