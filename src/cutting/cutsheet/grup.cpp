// The layout of a group's band. All lengths are in mm.
#include "cutting/cutsheet/grup.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "base/append.h"
#include "base/clock.h"
#include "base/text.h"
#include "cutting/cutverify/cutverify.h"

namespace morvel::cutsheet {
namespace {

using cutdoc::Hiza;
using cutdoc::KesimEtiketi;
using cutdoc::yazi;
using cutverify::Satirlar;
using cutverify::Seviye;
using dxffile::Document;
namespace katman = cutdoc::katman;

// Lays out a band from its base line upwards in a fixed sequence: heading, sheets, parts that did
// not fit, parts without a size, and the table on top. One Siralar cursor passes through all these
// steps and remembers the widest row, so the frame can only be drawn once the table stands. Pieces
// are checked in the shape in which they were drawn, moved to the sheet's own coordinates. The
// verdicts are placed by the frame, so kontrolu_ciz and is_kararini_ciz need the GrupCizimi that
// grubu_ciz returned.
constexpr double kIlkSira = 300;  // Above the base line.
constexpr double kYanAralik = 300;
constexpr double kSiraAraligi = 500;
constexpr double kSiraGenisligi = 14000;
constexpr double kEnDarBant = 6000;
constexpr double kCercevePayi = 150;
constexpr double kTabloUstu = 330;  // From the table to the frame; its title stands there.
constexpr double kBantUstu = 400;
constexpr double kSagYaziPayi = 100;

// The two lines of the heading strip, above the base line.
constexpr double kUstSatir = 60;
constexpr double kAltSatir = 10;

// Text heights.
constexpr double kBaslikYazisi = 80;
constexpr double kAltBaslikYazisi = 50;
constexpr double kKararYazisi = 45;
constexpr double kLevhaYazisi = 40;
constexpr double kListeYazisi = 35;
constexpr double kAciklamaYazisi = 28;
constexpr double kBulguYazisi = 26;

constexpr std::size_t kBulguUzunlugu = 160;

constexpr std::string_view kKatmanAciklamasi =
    "Katmanlar: PARCA kesim konturu, DELIK ic kontur, BUKUM bukum cizgisi/notu (B: adet, R yaricap, aci, yon; cizgi "
    "konumu yoksa parca cizimine bakin), YAZI parca no / en x boy x kalinlik / ad";

void baslik_yaz(Document& doc, std::string_view metin, double yukseklik, Vec2 konum, Hiza hiza = Hiza::kSol) {
  yazi(doc, metin, yukseklik, konum, {hiza, katman::BASLIK});
}

/// Lays boxes side by side in rows that follow each other upwards.
struct Siralar {
  Vec2 imlec;            ///< The lower left corner of the next box.
  double yukseklik = 0;  ///< Of the current row.
  double genislik = 0;   ///< Of the widest row.

  // Steps over the tallest box of the row plus 500: from y 300 with a sheet 1500 high to y 2300.
  // An empty row still costs the 500. The widest row is kept, since it counts for the whole band.
  void yeni_sira() {
    imlec = {0, imlec.y + yukseklik + kSiraAraligi};
    yukseklik = 0;
  }

  /// Takes the next place and gives its corner.
  Vec2 yer_ayir(Vec2 ebat) {
    const Vec2 kose = imlec;
    imlec.x += ebat.x + kYanAralik;
    // The gap after the last box is left out: two boxes 3000 wide give 6300 here, while the cursor
    // stands at 6600.
    genislik = std::max(genislik, kose.x + ebat.x);
    yukseklik = std::max(yukseklik, ebat.y);
    return kose;
  }
};

// Moves a drawn piece so that the sheet's lower left corner becomes the origin. It works on its
// own copy, whose lists are then moved into the result.
cutverify::CizilenParca levhaya_gore(ParcaCizimi cizim, const std::string& oid, Vec2 kose) {
  for (Vec2& nokta : cizim.dis) nokta -= kose;
  for (Vec2& nokta : std::views::join(cizim.delikler)) nokta -= kose;
  for (Vec2& nokta : std::views::join(cizim.bukum_notlari)) nokta -= kose;
  if (cizim.etiket) {
    cizim.etiket->cx -= kose.x;
    cizim.etiket->cy -= kose.y;
  }
  std::vector<std::array<Vec2, 2>> bukum_cizgi;
  // Of a bend line only its two ends go on to the check.
  for (const CizilenBukum& cizgi : cizim.bukum_yan) bukum_cizgi.push_back({cizgi.bas - kose, cizgi.son - kose});
  return {.oid = oid,
          .dis = std::move(cizim.dis),
          .delikler = std::move(cizim.delikler),
          .etiket = std::move(cizim.etiket),
          .bukum_yazi = std::move(cizim.bukum_yazi),
          .bukum_cizgi = std::move(bukum_cizgi),
          .bukum_notlari = std::move(cizim.bukum_notlari)};
}

Satirlar levhalari_ciz(Document& doc, const GrupSonucu& grup, const Parcalar& parcalar, const NestingAyari* kontrol,
                       Siralar& siralar) {
  constexpr double kLevhaUstu = 50;
  Satirlar satirlar;
  for (int no = 0; const Levha& levha : grup.levhalar) {
    ++no;
    // With sheets 6000 wide the second ends at 12300 and stays, while the third would end at 18600
    // and opens a new row. The test for x above 0 keeps a sheet wider than the limit from leaving
    // an empty row before it.
    if (siralar.imlec.x > 0 && siralar.imlec.x + levha.en > kSiraGenisligi) siralar.yeni_sira();
    const Vec2 ebat{levha.en, levha.boy};
    const Vec2 kose = siralar.yer_ayir(ebat);
    cutdoc::damgala(doc.add_polyline(Box2{kose, kose + ebat}.corners(), true, katman::LEVHA),
                    KesimEtiketi::levha(cutdoc::grup_metni(grup.kalinlik, grup.kalite), no, levha.en, levha.boy));
    baslik_yaz(doc,
               fmt::format("Levha {}  {:.0f}x{:.0f}  {} {}  kullanim %{:.0f}", no, levha.en, levha.boy,
                           levha.kaynak_adi(), levha.etiket, levha.kullanim() * 100),
               kLevhaYazisi, kose + Vec2{0, levha.boy + kLevhaUstu});
    // The number must be raised before this call, since levhayi_doldur counts sheets from 1.
    append(satirlar, levhayi_doldur(doc, grup, no, parcalar, kose, kontrol));
  }
  return satirlar;
}

/// Untagged, since they are on no sheet.
void sigmayanlari_ciz(Document& doc, std::span<const KutuParca> sigmayanlar, Siralar& siralar) {
  constexpr double kSiraAlti = 80;
  if (sigmayanlar.empty()) return;
  siralar.yeni_sira();
  // The title hangs in the 500 gap below its row, clear of the sheet titles that stand 50 above
  // the row beneath.
  baslik_yaz(doc, "SIGMAYAN PARCALAR (standart levhadan buyuk)", kAltBaslikYazisi, {0, siralar.imlec.y - kSiraAlti});
  // This row is never broken; however long it gets, the frame widens with it.
  for (const KutuParca& parca : sigmayanlar) {
    const Vec2 ebat{parca.en, parca.boy};
    parcayi_yerlestir(doc, {}, {.konum = siralar.yer_ayir(ebat), .ebat = ebat, .etiket = parca.objekt_id});
  }
}

void ebatsizlari_yaz(Document& doc, std::span<const std::string> adlar, Siralar& siralar) {
  constexpr double kSatirAraligi = 70;
  constexpr double kBaslikAlti = 20;
  constexpr double kBaslikPayi = 120;
  if (adlar.empty()) return;
  siralar.yeni_sira();
  for (const std::string& ad : adlar) {
    // The row height doubles as the offset of the next line, so the list grows upwards: the third
    // name stands 140 above the first. After three names the title comes at 230 and the row ends
    // at 330.
    yazi(doc, ad, kListeYazisi, {0, siralar.imlec.y + siralar.yukseklik});
    siralar.yukseklik += kSatirAraligi;
  }
  baslik_yaz(doc, "EBATI BILINMEYEN PARCALAR (DXF yok) - kesim oncesi ebat girilmeli:", kAltBaslikYazisi,
             {0, siralar.imlec.y + siralar.yukseklik + kBaslikAlti});
  siralar.yukseklik += kBaslikPayi;
}

void cerceveyi_ciz(Document& doc, const GrupSonucu& grup, const GrupCizimi& bant) {
  const Box2& cerceve = bant.cerceve;
  doc.add_polyline(cerceve.corners(), true, katman::BASLIK);
  // The frame begins 150 below the base line and this rule lies 150 above it, so the strip between
  // them holds the heading and the verdict.
  const double serit_ustu = bant.taban + kCercevePayi;
  doc.add(dxffile::Line{{cerceve.min.x, serit_ustu}, {cerceve.max.x, serit_ustu}}, katman::BASLIK);
  baslik_yaz(doc,
             fmt::format("Tarih {}   Levha {} adet   Kullanim %{:.0f}   Fire %{:.0f}", clock::today().dotted(),
                         grup.levhalar.size(), (1 - grup.fire()) * 100, grup.fire() * 100),
             kLevhaYazisi, {cerceve.max.x - kSagYaziPayi, bant.taban + kUstSatir}, Hiza::kSag);
}

// Only errors turn the verdict. Two warnings without an error still read as OK, with ", 2 uyari"
// added.
std::string karar_metni(cutverify::Ozet ozet) {
  std::string metin = ozet.hata == 0 ? "KONTROL: OK - cakisma/bosluk/sinir/adet/yazi hatasi yok"
                                     : fmt::format("KONTROL: {} HATA - KESIME GONDERMEYIN", ozet.hata);
  if (ozet.uyari > 0) metin += fmt::format(", {} uyari", ozet.uyari);
  return metin;
}

}  // namespace

Satirlar levhayi_doldur(Document& doc, const GrupSonucu& grup, int no, const Parcalar& parcalar, Vec2 kose,
                        const NestingAyari* kontrol) {
  // A number outside 1 to the count of sheets throws here, before anything is drawn.
  const Levha& levha = grup.levhalar.at(no - 1);
  const std::string grup_metni = cutdoc::grup_metni(grup.kalinlik, grup.kalite);
  std::vector<cutverify::CizilenParca> cizimler;
  for (int sira = 0; const Yerlesim& yer : levha.parcalar) {
    const Box2 kutu = cutverify::gercek_kutu(yer);
    // A part number that is not in the list falls back to empty part data. The running number from
    // 0 keeps the tags of two pieces of the same part on one sheet apart.
    ParcaCizimi cizim = parcayi_yerlestir(doc, parcalar.value_or(yer.objekt_id, {}),
                                          {.konum = kose + kutu.min,
                                           .ebat = kutu.size(),
                                           .dondu = yer.dondu,
                                           .etiket = yer.objekt_id,
                                           .kimlik = KesimEtiketi::parca(grup_metni, no, sira++, yer.objekt_id)});
    // This gives the drawn shapes away, so nothing after it in the loop may read them.
    if (kontrol) cizimler.push_back(levhaya_gore(std::move(cizim), yer.objekt_id, kose));
  }
  if (!kontrol) return {};
  return cutverify::levha_dogrula(levha, cizimler, kontrol->kenar_payi_mm, kontrol->bosluk(), grup.kalinlik,
                                  grup.kalite, no);
}

// Counts from the base line to 400 above the frame: a frame that ends 5000 above the base line
// needs 5400. The 150 of the frame below the base line is not in it.
double GrupCizimi::yukseklik() const { return cerceve.max.y + kBantUstu - taban; }

GrupCizimi grubu_ciz(Document& doc, const GrupSonucu& grup, const Parcalar& parcalar, double y0,
                     std::string_view baslik, const NestingAyari* kontrol) {
  baslik_yaz(doc, baslik, kBaslikYazisi, {0, y0 + kUstSatir});
  baslik_yaz(doc, kKatmanAciklamasi, kAciklamaYazisi, {0, y0 + kAltSatir});

  Siralar siralar{.imlec = {0, y0 + kIlkSira}};
  // The frame stays empty until the table is placed; only the base line and the findings are known
  // here.
  GrupCizimi bant{.taban = y0, .levha_satirlari = levhalari_ciz(doc, grup, parcalar, kontrol, siralar)};
  sigmayanlari_ciz(doc, grup.sigmayan, siralar);
  ebatsizlari_yaz(doc, grup.dxfsiz_adlar, siralar);
  siralar.yeni_sira();
  const Box2 tablo = tablo_ciz(doc, grup, parcalar, siralar.imlec);

  // The heading needs room even over few or small sheets, so the band is never narrower than 6000.
  // A table wider than the rows widens it further.
  const double genislik = std::max({siralar.genislik, kEnDarBant, tablo.max.x});
  // The table is the topmost item, so its upper edge sets the height of the frame.
  bant.cerceve = {{-kCercevePayi, y0 - kCercevePayi}, {genislik + kCercevePayi, tablo.max.y + kTabloUstu}};
  cerceveyi_ciz(doc, grup, bant);
  return bant;
}

// Takes the findings by value because it reorders them. The verdict, 45 high at 10 above the base
// line, ends just under the date line at 60.
void kontrolu_ciz(Document& doc, const GrupCizimi& bant, Satirlar satirlar) {
  constexpr Vec2 kIlkBulgu{20, -50};  // From the frame's lower left corner.
  constexpr double kBulguAraligi = 40;
  yazi(doc, karar_metni(cutverify::ozet(satirlar)), kKararYazisi,
       {bant.cerceve.max.x - kSagYaziPayi, bant.taban + kAltSatir}, {Hiza::kSag, katman::KONTROL});

  // Within the errors, and within the rest, the order of the checks is kept.
  std::ranges::stable_partition(satirlar, [](const auto& satir) { return satir.seviye == Seviye::kHata; });
  Vec2 konum = bant.cerceve.min + kIlkBulgu;
  // Every finding that the verdict counts is listed.
  for (const cutverify::KontrolSatiri& satir : satirlar) {
    const std::string metin = fmt::format("{} {} {} levha {}: {}", cutverify::seviye_adi(satir.seviye), satir.kontrol,
                                          satir.objekt_id, satir.levha_metni(), satir.aciklama);
    yazi(doc, text::left(metin, kBulguUzunlugu), kBulguYazisi, konum, {Hiza::kSol, katman::KONTROL});
    // The list runs downwards out of the frame, so its length never changes the band's own height.
    konum.y -= kBulguAraligi;
  }
}

void is_kararini_ciz(Document& doc, const GrupCizimi& ilk_bant, const Satirlar& satirlar) {
  // Stands 445 above the first band's frame: the 400 that yukseklik adds and one text height more.
  yazi(doc, "TUM IS " + karar_metni(cutverify::ozet(satirlar)), kKararYazisi,
       {ilk_bant.cerceve.max.x - kSagYaziPayi, ilk_bant.taban + ilk_bant.yukseklik() + kKararYazisi},
       {Hiza::kSag, katman::KONTROL});
}

}  // namespace morvel::cutsheet
