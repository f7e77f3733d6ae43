// Welded frames: cut lists that a saw operator would work out, and the plates and welds that are added to them.
#include <BRepClass3d_SolidClassifier.hxx>
#include <numbers>

#include "base/os/files.h"
#include "cad/kernel/kovexcore/frame/frame.h"
#include "support/cad/cad.h"
#include "support/common/places.h"

namespace morvel::kovexcore {

// Builds welded frames from a path sketch and a profile, then adds gussets, end caps and welds,
// and compares the solids with cut lists and volumes worked out by hand. The frame feature yields
// a body, a cut list and one reference point for each member; later features name the frame by its
// id and find their place by a sketch point or a line number. They therefore have to come after
// the frame in the list. Plates stay separate solids with a name of their own, while welds are
// fused into the members.
void PrintTo(const KesimSatiri& satir, std::ostream* out) {
  *out << fmt::format("{} x {} at {}/{}", satir.adet, satir.boy, satir.a1, satir.a2);
}

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

/// 40 × 40 × 2 with sharp corners: 304 mm².
const std::string KUTU =
    R"({"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]}, {"t": "dikdortgen", "a": [-18, -18], "b": [18, 18]})";
// Outer radius 30 and wall 2; as with the box, the second outline makes the section hollow.
const std::string BORU = R"({"t": "daire", "c": [0, 0], "r": 28}, {"t": "daire", "c": [0, 0], "r": 30})";

const std::string CERCEVE = R"({"t": "dikdortgen", "a": [0, 0], "b": [1000, 500]})";
const std::string TEK_CIZGI = cizgiler({{0, 0}, {500, 0}});
// The second line ends on the middle of the first, which makes a T joint at (400, 0) and no corner
// at the end of the first line.
const std::string T_YOLU = dizi({cizgiler({{0, 0}, {1000, 0}}), cizgiler({{400, 0}, {400, 300}})});

// `alanlar` may be empty, and then the separating comma has to go too or the JSON would not parse.
// An empty `profil` gives an empty list of shapes, which one of the refusals relies on.
std::string iskelet_kaydi(const std::string& yol, std::string_view alanlar = {}, const std::string& profil = KUTU) {
  return dizi({eskiz("yol", yol), kayit("i", "iskelet",
                                        fmt::format(R"("eskiz": "yol", "profil": {{"sekiller": [{}]}}{}{})", profil,
                                                    alanlar.empty() ? "" : ", ", alanlar))});
}

/// A feature on the frame "i".
std::string ek(std::string_view tur, std::string_view alanlar) {
  // The feature's type doubles as its id, so two features of one kind made this way would share an
  // id. The pattern test names its source "takviye" for the same reason.
  return kayit(tur, tur, fmt::format(R"("iskelet": "i", {})", alanlar));
}

// The check does not stop the test, so the output comes back even when errors were reported, and
// later checks fail on their own.
KurCiktisi kur_hatasiz(std::initializer_list<std::string> ozellikler) {
  KurCiktisi cikti = kur_ozellikler(dizi(ozellikler));
  EXPECT_THAT(cikti.hatalar, IsEmpty());
  return cikti;
}

TEST(Iskelet, AMitredRectangleIsOneSolidWithItsCutList) {
  const KurCiktisi cikti = kur_hatasiz({iskelet_kaydi(CERCEVE)});
  EXPECT_EQ(kati_sayisi(cikti.govde), 1u);
  // Mitred members fill the section along the axis exactly: 304 · (2 · 1000 + 2 · 500).
  EXPECT_NEAR(hacim(cikti.govde), 912000, 1e-2);
  const IskeletKaydi& ozet = cikti.iskelet.at("i");
  // A mitred piece is listed by its longest side, which goes half a width past the axis at both
  // ends: 1000 + 2 · 20.
  EXPECT_THAT(ozet.liste, ElementsAre(KesimSatiri{1040, 45, 45, 2}, KesimSatiri{540, 45, 45, 2}));
  // The total is 2 · (1040 + 540) = 3160. At 0.00785 kg per mm² and metre, 304 mm² gives 2.386
  // kg/m, and the weight is taken over the cut length, 2.3864 · 3.16 = 7.54, not over the 3000 of
  // axis.
  EXPECT_EQ(std::tie(ozet.profil, ozet.parca, ozet.toplam_mm, ozet.kg_m, ozet.kg),
            std::tuple("Profil", 4, 3160, 2.386, 7.54));
  ASSERT_EQ(cikti.iskelet_uyeler.size(), 4u);
  // The reference point is the middle of the member moved out to a corner of its section, here by
  // -20 in both directions.
  EXPECT_LT(cikti.iskelet_uyeler[0].nokta.distance({500, -20, -20}), TOL);
}

/// A profile is bought by its name, so a name that says another section than the one drawn is said: the weight is the
/// drawn section's.
TEST(Iskelet, AProfileNamedForAnotherSectionIsSaid) {
  const std::string kalin = R"({"t": "dikdortgen", "a": [-25, -25], "b": [25, 25]}, )"
                            R"({"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]})";
  // Puts the given name and section on the same straight line, so nothing but the agreement
  // between the two decides whether a message appears.
  const auto kur = [&](std::string_view ad, const std::string& kesit) {
    return kur_ozellikler(
        dizi({eskiz("yol", TEK_CIZGI),
              kayit("i", "iskelet",
                    fmt::format(R"("eskiz": "yol", "profil": {{"ad": "{}", "sekiller": [{}]}})", ad, kesit))}));
  };
  const KurCiktisi yanlis = kur("Kutu 40x40x2", kalin);
  // The frame is built in spite of the message, with the drawn section of 2500 - 1600 = 900 mm²:
  // 900 · 0.00785 = 7.065.
  EXPECT_EQ(yanlis.iskelet.at("i").kg_m, 7.065);
  EXPECT_THAT(hata_metinleri(yanlis),
              ElementsAre("Profilin adı 'Kutu 40x40x2' 40 × 40 mm diyor, çizilen kesit 50 × 50 mm; ağırlık ve kesim "
                          "çizilen kesitle yapıldı"));
  // These names agree with their section or, like "IPE 100", give no pair of sizes to compare. A
  // tube's name is understood in either case, with or without the diameter sign.
  for (const auto& [ad, kesit] : {std::pair<std::string_view, std::string>{"Kutu 40x40x2", KUTU},
                                  {"Boru Ø60x2", BORU},
                                  {"BORU 60x2", BORU},
                                  {"Tube 60x2", BORU},
                                  {"IPE 100", kalin},
                                  {"Kutu 50x50x5", kalin}}) {
    EXPECT_THAT(hata_metinleri(kur(ad, kesit)), IsEmpty()) << ad;
  }
  // A tube's name is its diameter and wall, never a box of the two.
  EXPECT_THAT(hata_metinleri(kur("BORU 42.4x3.2", BORU)),
              ElementsAre("Profilin adı 'BORU 42.4x3.2' 42.4 × 42.4 mm diyor, çizilen kesit 60 × 60 mm; ağırlık ve "
                          "kesim çizilen kesitle yapıldı"));
  // A catalogue's name alone is no section, and the message names the field.
  EXPECT_THAT(hata_metinleri(kur_ozellikler(dizi(
                  {eskiz("yol", TEK_CIZGI), kayit("i", "iskelet", R"("eskiz": "yol", "profil": "KUTU 40x40x3")")}))),
              ElementsAre("İskeletin profili ('profil') bir kesit kaydı olmalı (ad ve sekiller); 'KUTU 40x40x3' "
                          "yalnızca bir ad"));
}

TEST(Iskelet, EachJointGivesItsLengthsAndAngles) {
  const std::string dirsek = cizgiler({{-1000, 0}, {0, 0}, {0, 500}});
  // The branch stops at y = 30, which is 30 from the other member's axis but only 10 from its
  // face. An extension of 30 reaches it and 25 does not, so the allowance is measured to the axis.
  const std::string eksik_t = dizi({cizgiler({{0, 0}, {1000, 0}}), cizgiler({{400, 300}, {400, 30}})});
  const struct {
    std::string yol;
    const char* alanlar;
    std::vector<KesimSatiri> liste;
    double eksen_boyu;  // The volume is this times the section; 0 where members overlap.
  } durumlar[] = {
      {dirsek, R"("bosluk": 2)", {{1018.6, 0, 45, 1}, {518.6, 0, 45, 1}}, 1500 - 2 * std::numbers::sqrt2},
      {dirsek, R"("birlesim": "alin1", "bosluk": 2)", {{1020, 0, 0, 1}, {478, 0, 0, 1}}, 1498},
      {dirsek, R"("birlesimler": [{"nokta": [0, 0.5], "tur": "alin2"}])", {{980, 0, 0, 1}, {520, 0, 0, 1}}, 1500},
      {dirsek, R"("gonye": false)", {{1000, 0, 0, 1}, {500, 0, 0, 1}}, 0},
      {dirsek, R"("gonye": 0, "aci": 45)", {{1028.3, 0, 45, 1}, {528.3, 0, 45, 1}}, 1500},
      {dizi({cizgiler({{-1000, 0}, {-0.0004, 0}}), cizgiler({{0, 0}, {0, 500}})}),
       "",
       {{1020, 0, 45, 1}, {520, 0, 45, 1}},
       0},
      {dizi({dirsek, cizgiler({{0, 0}, {500, 0}})}), "", {{1000, 0, 0, 1}, {500, 0, 0, 2}}, 0},
      {T_YOLU, R"("bosluk": 1)", {{1000, 0, 0, 1}, {279, 0, 0, 1}}, 1279},
      {eksik_t, R"("uzat": 30)", {{1000, 0, 0, 1}, {280, 0, 0, 1}}, 1280},
      {eksik_t, R"("uzat": 25)", {{1000, 0, 0, 1}, {270, 0, 0, 1}}, 1270},
      // A brace of 500 at 3:4:5 loses 25 on its axis, and its tip stands out by 15.
      {dizi({cizgiler({{0, 0}, {1000, 0}}), cizgiler({{400, 0}, {700, 400}})}),
       "",
       {{1000, 0, 0, 1}, {490, 0, 36.9, 1}},
       1475},
  };
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.yol + durum.alanlar);
    const KurCiktisi cikti = kur_hatasiz({iskelet_kaydi(durum.yol, durum.alanlar)});
    EXPECT_EQ(cikti.iskelet.at("i").liste, durum.liste);
    // Overlapping members are fused into one body, so their volume is no longer the sum of their
    // lengths times the section.
    if (durum.eksen_boyu == 0) continue;
    EXPECT_NEAR(hacim(cikti.govde), 304 * durum.eksen_boyu, 0.1);
  }
}

TEST(Iskelet, TheReferencePointOfARoundTubeLiesOnIt) {
  const KurCiktisi cikti = kur_hatasiz({iskelet_kaydi(TEK_CIZGI, "", BORU)});
  // On a box the point is a corner of the section; the same corner of a tube's bounding square
  // would lie outside the metal, so the point must come from the outline itself.
  const Vec3 nokta = cikti.iskelet_uyeler.at(0).nokta;
  EXPECT_NEAR(nokta.x, 250, TOL);
  EXPECT_EQ(BRepClass3d_SolidClassifier(cikti.govde, pnt(nokta), TOL).State(), TopAbs_ON);
}

TEST(Iskelet, Refusals) {
  // A circle is no use as a path, and a point is no use as a profile. The text "nan" gets as far
  // as the range check and must fail there, whereas "1,5" with a comma is no number at all. The
  // joint with a single coordinate has no place and no kind.
  retleri_dene("",
               {{iskelet_kaydi(CERCEVE, "", ""), "İskelet için bir profil seçin"},
                {iskelet_kaydi(CERCEVE, "", R"({"t": "nokta", "p": [0, 0]})"), "Profilde şekil yok"},
                {iskelet_kaydi(BORU), "Yol çiziminde çizgi yok: iskelet düz çizgiler boyunca kurulur"},
                {iskelet_kaydi(R"({"t": "dikdortgen", "a": [0, 0], "b": [9, 0]})"), "Geometri hatası (DivisionByZero)"},
                {iskelet_kaydi(CERCEVE, R"("birlesim": "lehim")"),
                 "Köşe birleştirme gönye, alın 1 geçer ya da alın 2 geçer olmalı"},
                {iskelet_kaydi(CERCEVE, R"("bosluk": "1,5")"), "Kaynak boşluğu (mm) sayı olmalı"},
                {iskelet_kaydi(CERCEVE, R"("uzat": "nan")"), "T birleşim uzatma payı (mm) 0 ile 1000 arasında olmalı"},
                {iskelet_kaydi(CERCEVE, R"("birlesimler": [{"nokta": [1]}])"),
                 "Köşeye özel birleştirmede nokta [x, y] ve tür gerekir"}});
}

TEST(Takviye, LiesInTheInnerCornerAsAPlateOfItsOwn) {
  const struct {
    const char* alanlar;
    const char* ad;
    double hacim;
    Vec3 alt, ust;
  } durumlar[] = {
      {R"("kirma": "unread")", "Takviye sacı 6×80×80", 19200, {420, 20, -3}, {500, 100, 3}},
      {R"("kalinlik": 8, "a": 100, "b": 60, "tur2": "kirik", "konum": "kenar")",
       "Takviye sacı 8×100×60",
       8 * (3000 - 112.5),
       {420, 20, 12},
       {520, 80, 20}},
      // Turning the through member round turns the corner's normal over too.
      {R"("yon2": -1, "konum": "ust")", "Takviye sacı 6×80×80", 19200, {300, 20, -20}, {380, 100, -14}},
  };
  for (const auto& durum : durumlar) {
    SCOPED_TRACE(durum.alanlar);
    const KurCiktisi cikti =
        kur_hatasiz({iskelet_kaydi(T_YOLU), ek("takviye", std::string(R"("nokta": [400, 0.5], )") + durum.alanlar)});
    // The T is one solid, and the gusset must not be fused into it.
    EXPECT_EQ(kati_sayisi(cikti.govde), 2u);
    const GovdeKaydi& levha = cikti.govdeler.at(0);
    EXPECT_EQ(levha.ad, durum.ad);
    EXPECT_NEAR(isaretli_hacim(levha.sekil), durum.hacim, 1e-6);
    EXPECT_THAT(levha.sekil, Kaplar(durum.alt, durum.ust));
  }
}

TEST(Takviye, ItsCopiesAreNamedBodiesButNoPlates) {
  const KurCiktisi cikti =
      kur_hatasiz({iskelet_kaydi(CERCEVE), ek("takviye", R"("nokta": [0, 0])"),
                   kayit("d", "desen", R"("kaynak": "takviye", "tip": "ayna", "duzlem": {"o": [500, 0, 0]})")});
  // The original keeps its plate thickness of 6. The mirrored copy takes over the name but belongs
  // to the pattern "d", and it has no plate thickness.
  ASSERT_EQ(cikti.govdeler.size(), 2u);
  EXPECT_EQ(cikti.govdeler[0].sac_levha, 6);
  const GovdeKaydi& kopya = cikti.govdeler[1];
  EXPECT_EQ(std::tie(kopya.ad, kopya.oz, kopya.sac_levha),
            std::tuple("Takviye sacı 6×80×80", Kimlik("d"), std::nullopt));
  // Compares identity and not geometry: the recorded body must be the very solid that is in the
  // result, or it could not be found there again.
  EXPECT_TRUE(katilar(cikti.govde).back().IsSame(kopya.sekil));
}

TEST(Iskelet, AMovedFrameTakesItsMembersAndGussetsAlong) {
  // Sends (x, y, z) to (-y, x, z + 100). The highest y therefore becomes the lowest x, which is
  // why the expected box swaps and negates its bounds.
  const std::string ceyrek_tur = kayit("t", "tasi", R"("aci": 90, "eksen": [0, 0, 1], "d": [0, 0, 100])");
  const Box3 yerinde =
      sinirlar(kur_hatasiz({iskelet_kaydi(CERCEVE), ek("takviye", R"("nokta": [0, 0])")}).govdeler.at(0).sekil);
  // The gusset comes after the move but still names its corner in sketch coordinates, so the
  // frame's record has to carry the move along.
  const KurCiktisi cikti = kur_hatasiz({iskelet_kaydi(CERCEVE), ceyrek_tur, ek("takviye", R"("nokta": [0, 0])")});
  EXPECT_THAT(cikti.govdeler.at(0).sekil, Kaplar(Vec3{-yerinde.max.y, yerinde.min.x, yerinde.min.z + 100},
                                                 Vec3{-yerinde.min.y, yerinde.max.x, yerinde.max.z + 100}));
  ASSERT_EQ(cikti.iskelet_uyeler.size(), 4u);
  // A member's point lies on its outline, by which the analysis finds its solid.
  for (const IskeletUyesi& uye : cikti.iskelet_uyeler) {
    EXPECT_EQ(BRepClass3d_SolidClassifier(cikti.govde, pnt(uye.nokta), TOL).State(), TopAbs_ON);
  }
  // The point (500, -20, -20) of the unmoved frame, turned and lifted by 100.
  EXPECT_LT(cikti.iskelet_uyeler[0].nokta.distance({20, 500, 80}), TOL);
  EXPECT_THAT(cikti.iskelet.at("i").liste, ElementsAre(KesimSatiri{1040, 45, 45, 2}, KesimSatiri{540, 45, 45, 2}));
}

TEST(Takviye, Refusals) {
  const auto kosede = [](std::string alanlar) { return ek("takviye", R"("nokta": [0, 0], )" + alanlar); };
  retleri_dene(
      iskelet_kaydi(dizi({cizgiler({{-500, 0}, {0, 0}, {500, 0}}), cizgiler({{0, 0}, {0, 100}})})),
      {{kosede(R"("kalinlik": 0)"), "Takviye kalınlığı (mm) 0 (hariç) ile 200 arasında olmalı"},
       {kosede(R"("sekil": "kirik", "b": 60, "kirma": 60)"), "Köşe kırma boyu kenar boylarından küçük olmalı"},
       {kayit("t", "takviye"),
        "Takviye: profil iskeleti seçilmemiş ya da kurulamadı (önce bir Profil iskeleti ekleyin)"},
       {ek("takviye", R"("nokta": [0.54, 0])"),
        "Takviye: verilen noktada iskeletin bir köşesi yok (en yakın köşe 0.5 mm uzakta)"},
       {ek("takviye", R"("nokta": [500, 0])"), "Takviye: bu köşede iki profil buluşmuyor"},
       {kosede(R"("cizgiler": [])"),
        "Takviye: bu köşede ikiden çok profil var; hangi iki profilin arasına konacağını \"cizgiler\" ile (iskelet "
        "çizgi sıraları) belirtin"},
       {kosede(R"("cizgiler": [1])"), "Takviye: çizgi sıraları iki tam sayı olmalı"},
       {kosede(R"("cizgiler": [0, 1])"), "Takviye: iki profil aynı doğrultuda; köşe oluşturmuyor"},
       {kosede(R"("cizgiler": [2.7, 0], "a": 100.6)"), "Takviye kenarı b (100.6 mm) profil boyundan uzun"},
       {kosede(R"("cizgiler": [1, 2], "kalinlik": 41)"),
        "Takviye kalınlığı (41 mm) iki profilin ortak genişliğinden (40.0 mm) büyük"}});
}

TEST(Kapak, ShorteningKeepsTheOverallLength) {
  // Drawn away from the sketch origin, so the cap has to follow the outline and not the axis.
  const std::string kayik = R"({"t": "dikdortgen", "a": [0, 0], "b": [40, 20]})";
  // Both ends must give the same overall box, and 1.7 is read as end 1.
  for (const char* uc : {R"("uc": 0)", R"("uc": 1.7)"}) {
    const KurCiktisi cikti = kur_hatasiz(
        {iskelet_kaydi(TEK_CIZGI, "", kayik), ek("kapak", std::string(R"("cizgi": 0, "kisalt": true, )") + uc)});
    EXPECT_THAT(cikti.govde, Kaplar(Vec3{}, Vec3{500, 40, 20}));
    // The cap is 4 thick and the member gives up exactly that: 500 - 4 = 496. The weight follows
    // the shortened member, 800 · 0.00785 · 0.496 = 3.11, without the cap.
    EXPECT_NEAR(hacim(katilar(cikti.govde).at(0)), 496 * 800, 1e-3);
    EXPECT_EQ(cikti.govdeler.at(0).ad, "Uç kapağı 4×40×20");
    EXPECT_EQ(cikti.iskelet_uyeler.at(0).boy, 496);
    EXPECT_THAT(cikti.iskelet.at("i").liste, ElementsAre(KesimSatiri{496, 0, 0, 1}));
    EXPECT_EQ(cikti.iskelet.at("i").kg, 3.11);
  }
}

TEST(Kapak, FollowsTheProfilesOutline) {
  const std::string sonda = ek("kapak", R"("cizgi": 0, "uc": 1, "ofset": 2, "pah": 5)");
  const GovdeKaydi disk = kur_hatasiz({iskelet_kaydi(TEK_CIZGI, "", BORU), sonda}).govdeler.at(0);
  // A round profile gets a disk of 2 · (30 + 2) = 64, and the chamfer asked for has no corner to
  // act on.
  EXPECT_EQ(disk.ad, "Uç kapağı 4×Ø64");
  EXPECT_THAT(disk.sekil, Kaplar(Vec3{500, -32, -32}, Vec3{504, 32, 32}));
  // The box grows to 44 · 44, and four chamfers of 5 take 4 · 12.5 = 50 off it.
  EXPECT_NEAR(hacim(kur_hatasiz({iskelet_kaydi(TEK_CIZGI), sonda}).govdeler.at(0).sekil), (44 * 44 - 50) * 4, 1e-6);
}

TEST(Kapak, Refusals) {
  const auto serbest = [](std::string alanlar) { return ek("kapak", R"("cizgi": 1, "uc": 1, )" + alanlar); };
  retleri_dene(
      iskelet_kaydi(dizi({TEK_CIZGI, cizgiler({{100, 0}, {100, 25}})})),
      {{ek("kapak", R"("cizgi": -1, "uc": 0)"), "Uç kapağı: profil çizgisi ve ucu (0 baş, 1 son) geçerli olmalı"},
       {ek("kapak", R"("cizgi": 1, "uc": 0)"),
        "Uç kapağı yalnız başka profile değmeyen, dik kesilmiş serbest uca konur (bu uç bir köşede ya da T "
        "birleşimde)"},
       {serbest(R"("kisalt": 1, "kalinlik": 4.5)"), "Profil boyu (5 mm) kapak kalınlığını (4.5 mm) karşılamıyor"},
       {serbest(R"("ofset": -20)"), "Kapak ofseti profil ölçüsünden büyük içeri çekilemez"},
       {serbest(R"("pah": 20)"), "Kapak köşe pahı kapağın yarı ölçüsünden küçük olmalı"}});
}

TEST(Kaynak, ACornerSeamIsFusedWithTheMembersAndNotWithThePlates) {
  const KurCiktisi cikti = kur_hatasiz(
      {iskelet_kaydi(cizgiler({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}})), ek("takviye", R"("nokta": [1000, 0])"),
       ek("kapak", R"("cizgi": 0, "uc": 0, "kisalt": true)"), ek("kaynak", R"("nokta": [1000, 500])")});
  const Sekiller parcalar = katilar(cikti.govde);
  ASSERT_EQ(parcalar.size(), 3u);
  // The axis is 1000 + 500 + 1000 less 4 for the cap. The seam has a triangular section of 5 · 5 /
  // 2 = 12.5 over the width of 40, which adds 500 to the frame's own solid.
  EXPECT_NEAR(hacim(parcalar[0]), 304 * 2496 + 500, 1e-2);
  // The plates follow the frame in the order in which they were recorded, and as the same shapes,
  // so the weld did not touch them.
  EXPECT_TRUE(parcalar[1].IsSame(cikti.govdeler.at(0).sekil));
  EXPECT_TRUE(parcalar[2].IsSame(cikti.govdeler.at(1).sekil));
  EXPECT_EQ(cikti.kaynaklar.at(0).boy_mm, 40);
}

/// A seam along X from the origin, outside a block that starts there.
std::string hat_kaynagi(double boy, std::string_view alanlar) {
  return kayit("k", "kaynak",
               fmt::format(R"("bas": [0, 0, 0], "bitis": [{}, 0, 0], "yon1": [0, -2, 0], {})", boy, alanlar));
}

TEST(Kaynak, AnIntermittentSeamIsCutShortAtItsEnd) {
  // Pieces of 50 start at 0, 100 and 200, and the last is cut off where the line ends: 50 + 50 +
  // 30 = 130 of the 230.
  const KurCiktisi cikti =
      kur_hatasiz({blok(300, 10, 10), hat_kaynagi(230, R"("yon2": [0, 0, 1], "dikis": "kesikli")")});
  const KaynakKaydi& dikis = cikti.kaynaklar.at(0);
  EXPECT_EQ(std::tie(dikis.dikis, dikis.hat_mm, dikis.boy_mm, dikis.parca), std::tuple(Dikis::kesikli, 230, 130, 3));
  // The triangle of 12.5 lies wholly outside the block, so its volume is added in full.
  EXPECT_NEAR(hacim(cikti.govde), 30000 + 12.5 * 130, 1e-3);
}

TEST(Kaynak, AMissedSeamWarnsAndAFailedOneLeavesNoRecord) {
  // Calls the weld directly with its own context, to see what is left in the records after an
  // exception and after a mere warning.
  const Json oz = json::parse(hat_kaynagi(50, R"("yon2": [0, 0, 1])"));
  Sekiller uzaktakiler;
  while (uzaktakiler.size() < 24) uzaktakiler.push_back(kutu_kati({1, 1, 1}, {2.0 * uzaktakiler.size(), 50, 0}));
  Baglam o;
  // The only solid is registered as a standard part, and that does not count as something to weld
  // to.
  o.govdeler.push_back({.sekil = uzaktakiler[0], .standart = true});
  EXPECT_ERROR(kaynak(uzaktakiler[0], oz, {}, o), KovexHata, "Kaynağın kaynayacağı bir profil ya da gövde yok");
  EXPECT_THAT(o.kaynaklar, IsEmpty());

  // A seam that touches nothing is no solid of the body either.
  EXPECT_EQ(kati_sayisi(kaynak(kap(uzaktakiler), oz, {}, o)), 24u);
  EXPECT_THAT(o.hatalar,
              ElementsAre(KurHatasi{"k", "Kaynak dikişi gövdeye değmiyor: dikiş yerini kontrol edin", true}));
}

// A seam in the corner of two round tubes meets each only along a line and would stay a solid of its own, which every
// road would take for a part. Whatever the section and the joint, a weld adds no solid, and its record stays.
TEST(Kaynak, AWeldAddsNoSolidOfItsOwnToAnyFrame) {
  const std::pair<std::string, std::string> YOLLAR[] = {
      {T_YOLU, R"("nokta": [400, 0])"},
      {T_YOLU, R"("nokta": [400, 0], "yon2": -1)"},
      {cizgiler({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}), R"("nokta": [1000, 500])"},
  };
  for (const std::string& profil : {KUTU, BORU}) {
    for (const auto& [yol, yer] : YOLLAR) {
      const KurCiktisi yalin = kur_hatasiz({iskelet_kaydi(yol, {}, profil)});
      const KurCiktisi kaynakli = kur_hatasiz({iskelet_kaydi(yol, {}, profil), ek("kaynak", yer)});
      // Compared with the same frame without the weld, so the test does not depend on how many
      // solids the joint gives by itself.
      EXPECT_EQ(kati_sayisi(kaynakli.govde), kati_sayisi(yalin.govde)) << profil << " " << yer;
      EXPECT_EQ(kaynakli.kaynaklar.size(), 1u) << profil << " " << yer;
    }
  }
}

TEST(Kaynak, Refusals) {
  // The name of the seam type is case sensitive. A direction given as the number -1 only makes
  // sense beside a frame corner, and the second direction must be square to the seam, so 0.01
  // along x is already too much. Opposite directions enclose no corner. A length of 1002 at a step
  // of 2 makes 501 pieces, one over the limit.
  retleri_dene(
      blok(300, 10, 10),
      {{hat_kaynagi(50, R"("dikis": "Tam")"), "Dikiş türü tam ya da kesikli olmalı"},
       {hat_kaynagi(50, R"("dikis": "kesikli", "adim": 49)"), "Kesikli dikişte adım, parça boyundan küçük olamaz"},
       {hat_kaynagi(50, R"("yon2": -1)"),
        "Kaynak yeri için bir köşe (iskelet + nokta) ya da dikiş uçları (bas, bitis) ve iki yüz yönü (yon1, yon2) "
        "gerekir"},
       {hat_kaynagi(0.4, R"("yon2": [0, 0, 1])"), "Kaynak dikişi çok kısa (başlangıç ve bitiş noktası aynı)"},
       {hat_kaynagi(50, R"("yon2": [0.01, 0, 1])"), "Kaynak yüz yönleri dikiş çizgisine dik olmalı"},
       {hat_kaynagi(50, R"("yon2": [0, 1, 0])"),
        "Kaynak yüzleri aynı doğrultuda: dikiş iki yüzün arasındaki köşeye konur"},
       {hat_kaynagi(1002, R"("yon2": [0, 0, 1], "dikis": "kesikli", "parcaBoy": 1, "adim": 2)"),
        "Kesikli dikişte çok fazla parça var (en çok 500); adımı büyütün"}});
}

TEST(Iskelet, TheExampleStandBuilds) {
  // Goes through a stored model instead of records made here, so it also covers reading a whole
  // file.
  const KurCiktisi cikti = kur_model(os::read_file(examples_dir() / "sehpa.kovex"));
  EXPECT_THAT(cikti.hatalar, IsEmpty());
  EXPECT_EQ(kati_sayisi(cikti.govde), 5u);
}

}  // namespace
}  // namespace morvel::kovexcore
