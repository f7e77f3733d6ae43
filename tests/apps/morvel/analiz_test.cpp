// The command "morvel analiz", run as a user would.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "base/json.h"
#include "base/os/file_lock.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/xlsx/reader.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"
#include "support/dxf/drawings.h"
#include "support/kaynak/kaynak.h"
#include "support/liste/liste.h"
#include "support/stepfile/stepfile.h"

namespace morvel {
namespace {

using namespace testing;

class AnalizKomutu : public test::FreshData {
 protected:
  os::RunResult analiz(const fs::path& dosya, std::vector<std::string> secenekler = {}) const {
    secenekler.insert(secenekler.begin(), {"analiz", os::to_text(dosya), "-o", os::to_text(cikti)});
    return os::run({os::sibling_program("morvel"), secenekler}, {.time_limit_s = 300});
  }

  /// What the folder shows a user, without the run's own bookkeeping.
  std::vector<std::string> yazilanlar() const {
    std::vector<std::string> adlar;
    for (const fs::path& dosya : os::list_dir(cikti)) {
      if (!os::to_text(dosya.filename()).starts_with(".")) adlar.push_back(os::to_text(dosya.filename()));
    }
    return adlar;
  }

  const fs::path ornek = test::examples_dir() / "sehpa_isi/MS-100_A.xlsx";
  const fs::path cikti = dir / "out";
};

/// The words of `metin` that are Turkish: a word with a letter that English does not have, or one of the words that
/// our sentences are made of. A path or a file name is a name, not a word, and `adlar` are the user's own.
std::vector<std::string> turkce_sozcukler(std::string metin, std::initializer_list<std::string_view> adlar) {
  static const Regex HARF("[çğıöşüÇĞİÖŞÜ]");
  static const Regex SOZCUK(
      "^(?:ve|ile|yok|için|bir|levhada?|parça(?:sı|lar)?|dosya(?:sı)?|uyarı|hata|kesim|kalem(?:i|in)?|sac|"
      "satınalma|ağırlık|teklif|ürün|veri|yazıldı|klasör(?:de|üne)?|bulunamadı|adet|toplam|tarih|gün|saat|fiyat)$",
      Regex::kIgnoreCase);
  for (std::string_view ad : adlar) metin = text::replace(metin, ad, " ");
  // A value in double quotes is written as a data file must hold it ("tur": "Sac"), in the file's own words.
  metin = Regex(R"("[^"\n]*")").replace(metin, " ");
  std::vector<std::string> turkce;
  for (std::string sozcuk : text::words(metin)) {
    if (sozcuk.find('/') != std::string::npos || Regex(R"(\w\.\w)").contains(sozcuk)) continue;
    sozcuk = text::trim(sozcuk, ",.;:()'\"—%");
    if (HARF.contains(sozcuk) || SOZCUK.contains(sozcuk)) turkce.push_back(sozcuk);
  }
  return turkce;
}

/// Every text of a list and of the shop's data beside it, longest first: the names that a document shows as written.
std::vector<std::string> liste_ve_atolye_metinleri(const fs::path& liste) {
  std::vector<std::string> metinler;
  for (const xlsx::Sheet& sayfa : xlsx::read(liste)) {
    for (const Row& satir : sayfa.table())
      for (const Cell& hucre : satir)
        if (hucre.is_text() && !text::trim(hucre.to_text()).empty()) metinler.push_back(text::trim(hucre.to_text()));
  }
  const std::function<void(const Json&)> topla = [&](const Json& deger) {
    if (deger.is_string()) metinler.push_back(deger.get<std::string>());
    for (const Json& oge : deger.is_structured() ? deger : Json::array()) topla(oge);
  };
  for (const fs::path& dosya : os::list_dir(liste.parent_path() / "veri"))
    if (os::is_file(dosya)) topla(json::read_user_file(dosya));
  std::ranges::stable_sort(metinler, std::greater{}, &std::string::size);
  return metinler;
}

TEST_F(AnalizKomutu, TheExampleJobIsWrittenWhole) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const os::RunResult sonuc = analiz(ornek, {"--adet", "2", "--dil", "en"});
  EXPECT_EQ(sonuc.exit_code, 0);
  EXPECT_EQ(sonuc.err, "");
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("Weight    326.3 kg"), HasSubstr("34 parts on "),
                               HasSubstr("Quotation 1,457.66 EUR"), Not(HasSubstr("no price"))));
  EXPECT_THAT(turkce_sozcukler(sonuc.out, {"Motor sehpası"}), IsEmpty()) << sonuc.out;
  // Its profile asks only for the contours that the customer sends, and every one of them is there.
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("Status    The cutting check is clean, and there are no warnings\n"),
                               HasSubstr("Warnings  none\n")));
  EXPECT_THAT(yazilanlar(), ElementsAre(AllOf(StartsWith("MS-100_A_2"), EndsWith(".selvo")), "is_emirleri.html",
                                        "kaynak_takip.xlsx", "kesim", "rapor.xlsx", "teklif.html"));
  EXPECT_TRUE(os::is_file(cikti / "kesim/MS-100_Barfit.dxf"));

  // Every label, row and finding of the report is English, on every sheet: what the list and the shop wrote, its
  // names and the shop's suppliers and shelves, is theirs and stays as written.
  const std::vector<std::string> kendi_metinleri = liste_ve_atolye_metinleri(ornek);
  const std::vector<xlsx::Sheet> rapor = xlsx::read(cikti / "rapor.xlsx");
  EXPECT_EQ(rapor.at(0).name, "Summary");
  std::vector<std::string> etiketler;
  for (const xlsx::Sheet& sayfa : rapor) {
    EXPECT_THAT(turkce_sozcukler(sayfa.name, {}), IsEmpty()) << sayfa.name;
    for (const Row& satir : sayfa.table()) {
      if (sayfa.name == "Quotation") etiketler.push_back(cell_at(satir, 0).to_text());
      for (const Cell& hucre : satir) {
        if (!hucre.is_text()) continue;
        std::string metin = hucre.to_text();
        for (const std::string& kendi : kendi_metinleri) metin = text::replace(metin, kendi, " ");
        EXPECT_THAT(turkce_sozcukler(metin, {}), IsEmpty()) << sayfa.name << ": " << hucre.to_text();
      }
    }
  }
  EXPECT_THAT(etiketler, IsSupersetOf({"RAW MATERIAL", "Raw material total", "PURCHASED PARTS", "Labour", "Direct cost",
                                       "TOTAL COST", "QUOTATION PRICE"}));
  // The quotation, apart from what the shop's settings and the list say.
  std::string teklif = os::read_file(cikti / "teklif.html");
  teklif = Regex("<style>.*?</style>|<[^>]*>", Regex::kDotAll).replace(teklif, " ");
  EXPECT_THAT(turkce_sozcukler(teklif, {"Örnek Metal Ltd.", "Sanayi Sitesi", "Örnek Makina A.Ş.", "Motor sehpası",
                                        "Siparişten sonra 10 iş günü", "%50 siparişte, %50 teslimde"}),
              IsEmpty());
}

/// The quotation of ten products: its unit price times ten is its total, and its weights say of how many they are.
TEST_F(AnalizKomutu, TheQuotationOfSeveralProductsAgreesWithItself) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const os::RunResult sonuc = analiz(ornek, {"--adet", "10"});
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_THAT(sonuc.out, HasSubstr("Teklif   7.288,30 EUR"));
  EXPECT_THAT(os::read_file(cikti / "teklif.html"),
              AllOf(HasSubstr("<b>728,83 EUR</b> × 10 "), HasSubstr("<div class=\"tutar\">7.288,30 EUR</div>"),
                    HasSubstr("<th>Net ağırlık (kg), 1 adet</th><td>163,2</td>"),
                    HasSubstr("<th>Gereken adam-gün, 10 adet</th>")));
}

TEST_F(AnalizKomutu, TheShredderIsNestedPieceForPiece) {
  SKIP_WITHOUT_SAMPLES();
  const os::RunResult sonuc = analiz(test::sample("shredder/parts-list.xlsx"),
                                     {"--profil", os::to_text(test::sample("shredder/profile.json"))});
  // The rolled mesh sieves have a bend note and no flat-pattern view to place it: the cutting check stops them. The
  // control panel's back draws its two upper tabs twice, 0.35 mm apart, so that its lines branch: its model is the
  // union of the regions, which is cut, and the inner strokes are named. The control panel is cut by its outline,
  // and the two stray lines inside its tabs are named. The 14 mm sieve's solid cannot be unrolled: its contour, which
  // agrees with the list's area and weight, is cut, as its 10 mm twin's is.
  EXPECT_EQ(sonuc.exit_code, 3) << sonuc.err;
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("52 sac parçası"), HasSubstr("levhada 251 parça"), HasSubstr("120,9 kg"),
                               HasSubstr("KONTROL: 2 hata")));
  EXPECT_THAT(sonuc.err, AllOf(HasSubstr("BÜKÜM, 2 mm, SHRPRO-V1 1140.05-A"),
                               HasSubstr("BÜKÜM, 2 mm, SHRPRO-V1 1140.06-A"), Not(HasSubstr("1420.0"))));

  // One list of findings and one count: the summary's, the report's sheet and that of the file of all groups.
  const Match sayilar = Regex(R"(KONTROL: (\d+) hata, (\d+) uyarı)").search(sonuc.out);
  ASSERT_TRUE(sayilar);
  std::map<std::string, int> satirlar;
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    if (sayfa.name != "Kesim Kontrol") continue;
    for (const Row& satir : sayfa.table()) {
      ++satirlar[cell_at(satir, 0).to_text()];
      const std::string aciklama = cell_at(satir, 6).to_text();
      if (cell_at(satir, 4).to_text() == "SHRPRO-V1 1420.07-A" &&
          aciklama.starts_with("kesim yolları 12 yerde dallanıyor; STEP modelinin açınımı (103.43 × 154.00 mm") &&
          aciklama.ends_with("çizilen bölgelerin birleşimiyle tutuyor, o kesildi; 10 çizgi kesilmedi, ilki (295.90, "
                             "416.82)")) {
        ++satirlar["UYARI 1420.07-A"];
      }
    }
  }
  EXPECT_EQ(satirlar["HATA"], std::stoi(sayilar[1]));
  EXPECT_EQ(satirlar["UYARI"], std::stoi(sayilar[2]));
  EXPECT_EQ(satirlar["UYARI 1420.07-A"], 1);
  EXPECT_THAT(os::read_file(cikti / "kesim/SHREDDER_Kesim_Listesi.dxf"),
              HasSubstr(fmt::format("TUM IS KONTROL: {} HATA - KESIME GONDERMEYIN, {} uyari", sayilar[1], sayilar[2])));

  // In English, the summary, the lines to heed and the report's findings say the same in English.
  const os::RunResult ingilizce =
      analiz(test::sample("shredder/parts-list.xlsx"),
             {"--profil", os::to_text(test::sample("shredder/profile.json")), "--dil", "en"});
  EXPECT_EQ(ingilizce.exit_code, 3);
  EXPECT_THAT(turkce_sozcukler(ingilizce.out + ingilizce.err, {}), IsEmpty()) << ingilizce.out << ingilizce.err;
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    if (sayfa.name != "Cutting Check" && sayfa.name != "Warnings") continue;
    for (const Row& satir : sayfa.table()) {
      for (const std::size_t sutun :
           sayfa.name == "Warnings" ? std::vector<std::size_t>{0, 3} : std::vector<std::size_t>{0, 2, 5, 6})
        EXPECT_THAT(turkce_sozcukler(cell_at(satir, sutun).to_text(), {}), IsEmpty()) << sayfa.name;
    }
  }
}

/// Twenty-five shredders put hundreds of pieces whose labels do not fit on their sheets: each part's problem is one
/// finding, which counts its pieces, and the summary, the report and the file of all groups count and list the same.
TEST_F(AnalizKomutu, ManyProductsGiveEachPartsFindingOnce) {
  SKIP_WITHOUT_SAMPLES();
  const os::RunResult sonuc = analiz(test::sample("shredder/parts-list.xlsx"),
                                     {"--profil", os::to_text(test::sample("shredder/profile.json")), "--adet", "25"});
  EXPECT_EQ(sonuc.exit_code, 3) << sonuc.err;
  const Match sayilar = Regex(R"(KONTROL: (\d+) hata, (\d+) uyarı)").search(sonuc.out);
  ASSERT_TRUE(sayilar);
  std::map<std::string, int> satirlar;
  std::set<std::string> bulgular;
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    if (sayfa.name != "Kesim Kontrol") continue;
    for (const Row& satir : sayfa.table()) {
      ++satirlar[cell_at(satir, 0).to_text()];
      const std::string parca = cell_at(satir, 4).text_or_empty();
      if (!parca.empty()) {
        EXPECT_TRUE(bulgular.insert(parca + " " + cell_at(satir, 5).to_text()).second) << parca;
        EXPECT_NE(cell_at(satir, 5).to_text(), "DXF YAZI") << parca << ": the drawing's own YAZI says it";
      }
    }
  }
  EXPECT_EQ(satirlar["HATA"], std::stoi(sayilar[1]));
  EXPECT_EQ(satirlar["UYARI"], std::stoi(sayilar[2]));
  EXPECT_LT(satirlar["UYARI"], 30);
  const std::string dxf = os::read_file(cikti / "kesim/SHREDDER_Kesim_Listesi.dxf");
  EXPECT_THAT(dxf,
              HasSubstr(fmt::format("TUM IS KONTROL: {} HATA - KESIME GONDERMEYIN, {} uyari", sayilar[1], sayilar[2])));
  EXPECT_THAT(dxf, HasSubstr("etiket parcaya sigmadi (parca no tablo/katalogdan okunmali) (100 parca"));

  // The summary says each cause once, with its count and the parts it names, what is cut and weighed first.
  std::map<std::string, int> cumleler;
  for (const std::string& satir : text::lines(sonuc.out + sonuc.err)) ++cumleler[text::trim(satir)];
  for (const auto& [cumle, kez] : cumleler) EXPECT_LE(kez, 3) << cumle;
  const std::size_t kesim = sonuc.out.find("         KESIM 2: BÜKÜM:");
  const std::size_t agirlik = sonuc.out.find("         KG 9: Grup kg BOM'da yok; alt kalemlerden … kg hesaplandı — ");
  const std::size_t kalite = sonuc.out.find(
      "         CIZIM 52: Çizim başlığında BOM kalitesi 'S235JR' bulunamadı — SHRPRO-V1 1000.02-A, SHRPRO-V1 "
      "1000.03-A, "
      "SHRPRO-V1 1100.01-A, SHRPRO-V1 1100.02-A, SHRPRO-V1 1100.06-A ve 47 parça daha\n");
  ASSERT_NE(kalite, std::string::npos) << sonuc.out;
  EXPECT_LT(kesim, agirlik);
  EXPECT_LT(agirlik, kalite);
  EXPECT_THAT(sonuc.out, StartsWith("Durum    KESİME GÖNDERMEYİN: kesim kontrolü 2 hata buldu"));
}

TEST_F(AnalizKomutu, RatesOfZeroAndAStockSheetWithoutACountStopNothing) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  os::write_file(data_dir / "ayarlar.json",
                 R"({"operasyon_ayarlari": {"boya_m2_saat": 0, "kaynak_kg_saat": 0, "kesim_hizi_mm_dk": {"10": 0}}})");
  os::write_file(data_dir / "stok.json",
                 R"({"levhalar": [{"etiket": "Raf 2", "kalinlik": 10, "kalite": "S235JR", "en": 1000, "boy": 1500}]})");
  const os::RunResult sonuc = analiz(ornek);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("BILGI 3"), HasSubstr("0 hata")));
  EXPECT_THAT(yazilanlar(), ElementsAre(EndsWith(".selvo"), "is_emirleri.html", "kaynak_takip.xlsx", "kesim",
                                        "rapor.xlsx", "teklif.html"));
}

// The example's stock holds a sheet and an angle bar, each of which the job is cut from; the second run is cut from
// what the first left.
TEST_F(AnalizKomutu, AJobRecordedAsCutTakesItsSteelOutOfStockAndKeepsWhatItWasCutFrom) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const os::RunResult ilk = analiz(ornek, {"--kesildi"});
  EXPECT_EQ(ilk.exit_code, 0) << ilk.err;
  EXPECT_THAT(ilk.out, AllOf(HasSubstr("1 levha stoktan düşüldü"), HasSubstr("1 çubuk stoktan düşüldü")));
  const Json stok = json::read_user_file(data_dir / "stok.json");
  EXPECT_EQ(stok["levhalar"][0]["adet"], 0);
  EXPECT_EQ(stok["cubuklar"][0]["adet"], 0);

  const os::RunResult ikinci = analiz(ornek, {"--kesildi"});
  EXPECT_THAT(ikinci.out, HasSubstr("0 levha stoktan düşüldü, 1 artık kullanıldı"));
  const Json izler = json::read_user_file(data_dir / "kesim_izleri.json")["projeler"]["MS-100"];
  ASSERT_EQ(izler.size(), 2U);
  const auto alanlar = [](const Json& kayitlar, const char* ad) {
    std::vector<std::string> degerler;
    for (const Json& kayit : kayitlar) degerler.push_back(kayit[ad]);
    return degerler;
  };
  EXPECT_THAT(alanlar(izler[0]["levhalar"], "etiket"), Contains("Raf 2"));
  EXPECT_THAT(alanlar(izler[0]["cubuklar"], "kaynak"), Contains("Stok: Raf 7"));
  EXPECT_THAT(alanlar(izler[1]["levhalar"], "artik_id"), Contains(testing::Ne("")));
}

TEST_F(AnalizKomutu, DamagedSettingsOrPricesAreNamedAmongTheLinesToHeedAndFailTheRun) {
  const fs::path veri = ornek.parent_path() / "veri";
  // Cut off, saved in a code page that is not UTF-8, or grown past what a store is read to (a sparse gibibyte).
  for (const std::string_view dosya : {"ayarlar.json", "fiyatlar.json"}) {
    for (const int bozulma : {0, 1, 2}) {
      for (const fs::path& kayit : os::list_dir(veri))
        if (os::is_file(kayit)) os::write_file(data_dir / kayit.filename(), os::read_file(kayit));
      const std::string metin = os::read_file(data_dir / dosya);
      os::write_file(data_dir / dosya, bozulma == 0   ? metin.substr(0, metin.size() / 2)
                                       : bozulma == 1 ? "\xFE" + metin
                                                      : metin);
      if (bozulma == 2) fs::resize_file(data_dir / dosya, std::uintmax_t{1} << 30);
      const os::RunResult sonuc = analiz(ornek);
      EXPECT_EQ(sonuc.exit_code, 1) << dosya;
      EXPECT_THAT(sonuc.err, HasSubstr(fmt::format("HATA {} bozuk, yerine varsayılanlar kullanıldı", dosya)));
      EXPECT_THAT(yazilanlar(), Contains("teklif.html"));
    }
  }
}

TEST_F(AnalizKomutu, ASettingOrPriceBeyondItsRangeFailsTheRunByNameAndIsNeverQuoted) {
  struct Ornek {
    const char* dosya;
    const char* metin;
    const char* hata;
  };
  const Ornek ornekler[] = {
      {"ayarlar.json", R"({"adam_gun_maliyeti": 160.0, "kar_marji": 1e308})", "HATA ayarlar.json: kar_marji 1e+308"},
      {"ayarlar.json", R"({"adam_gun_maliyeti": 160.0, "kar_marji": -500})", "HATA ayarlar.json: kar_marji -500"},
      {"fiyatlar.json", R"({"hammadde": [{"tur": "Sac", "kalite": "S235JR", "fiyat_kg": -0.95}]})",
       "HATA fiyatlar.json: hammadde satırı 1 (Sac S235JR) fiyat_kg -0.95"},
  };
  const auto ornek_verisi = [&] {
    for (const fs::path& kayit : os::list_dir(ornek.parent_path() / "veri"))
      if (os::is_file(kayit)) os::write_file(data_dir / kayit.filename(), os::read_file(kayit));
  };
  for (const auto& [dosya, metin, hata] : ornekler) {
    ornek_verisi();
    os::write_file(data_dir / dosya, metin);
    const os::RunResult sonuc = analiz(ornek);
    EXPECT_EQ(sonuc.exit_code, 1) << metin;
    EXPECT_THAT(sonuc.err, HasSubstr(hata));
    EXPECT_THAT(sonuc.out, AllOf(Not(HasSubstr("inf")), Not(HasSubstr("Teklif   -"))));
    EXPECT_THAT(yazilanlar(), Contains("teklif.html"));
  }
  // A misspelt key is named, and so is the default that took its place.
  ornek_verisi();
  os::write_file(data_dir / "ayarlar.json", R"({"adam_gun_maliyet": 160.0})");
  const os::RunResult sonuc = analiz(ornek);
  EXPECT_EQ(sonuc.exit_code, 0);
  EXPECT_THAT(sonuc.err, HasSubstr("UYARI ayarlar.json: bilinmeyen anahtar 'adam_gun_maliyet'"));
  EXPECT_THAT(sonuc.out, HasSubstr("varsayılanlar kullanıldı: kg_gun 75, adam_gun_maliyeti 0"));
}

/// The summary reads what changes the money before what only informs, whatever came first: the example job without
/// prices finds the missing drawings before the missing prices. Warnings that differ in more than the part are not
/// one.
TEST_F(AnalizKomutu, TheSummaryPutsWhatChangesTheMoneyBeforeWhatOnlyInforms) {
  const os::RunResult sonuc = analiz(ornek);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  const std::size_t fiyat = sonuc.out.find("FIYAT 1: Hammadde fiyatı yok: ");
  const std::size_t cizim = sonuc.out.find("CIZIM 12: DRW dosyası klasörde bulunamadı");
  ASSERT_NE(cizim, std::string::npos) << sonuc.out;
  EXPECT_LT(fiyat, cizim) << sonuc.out;
  // Two prices missing of one part, which differ in a figure alone, are two causes.
  EXPECT_THAT(
      sonuc.out,
      AllOf(
          HasSubstr("FIYAT 1: Hammadde fiyatı yok: Sac 3 mm S235JR (fiyat dosyasında \"tur\": \"Sac\") — MS-100\n"),
          HasSubstr("FIYAT 1: Hammadde fiyatı yok: Sac 10 mm S235JR (fiyat dosyasında \"tur\": \"Sac\") — MS-100\n")));
}

/// A refused price takes its row out, so that its material or part is unpriced and counted so, never priced at 0.
TEST_F(AnalizKomutu, ARefusedPriceLeavesItsItemUnpriced) {
  const std::pair<std::string_view, std::string_view> bozulmalar[] = {
      {R"("fiyat_kg": 0.95)", R"("fiyat_kg": -0.95)"},
      {R"("fiyat_kg": 0.95)", R"("fiyat_kg": 1e12)"},
      {R"("fiyat_kg": 0.95)", R"("fiyat_kg": "0,95")"},
      {R"("fiyat_adet": 0.62)", R"("fiyat_adet": -0.62)"},
  };
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const std::string fiyatlar = os::read_file(data_dir / "fiyatlar.json");
  const auto fiyatlari_yaz = [&](std::string_view deger, std::string_view yerine) {
    os::write_file(data_dir / "fiyatlar.json", text::replace(fiyatlar, deger, yerine));
  };
  for (const auto& [deger, yerine] : bozulmalar) {
    fiyatlari_yaz(deger, yerine);
    const os::RunResult sonuc = analiz(ornek);
    EXPECT_EQ(sonuc.exit_code, 1) << yerine;
    EXPECT_THAT(sonuc.err, HasSubstr("; fiyat satırı kullanılmadı")) << yerine;
    EXPECT_THAT(sonuc.out, AllOf(HasSubstr("(eksik: 1 kalemin fiyatı yok)"), HasSubstr("FIYAT 1"))) << yerine;
  }
  // A price of 0 is the shop's own, and is said.
  fiyatlari_yaz(R"("fiyat_kg": 0.95)", R"("fiyat_kg": "0")");
  const os::RunResult sifir = analiz(ornek);
  EXPECT_EQ(sifir.exit_code, 0) << sifir.err;
  EXPECT_THAT(sifir.out, AllOf(HasSubstr("hammadde satırı 2 (Sac S235JR) fiyat_kg \"0\"; fiyatı 0 sayıldı"),
                               Not(HasSubstr("eksik"))));
}

/// A frame of two 10 mm plates of two structural steels, S355JR and S235JR, which share sheets.
fs::path iki_kaliteli_liste(const fs::path& dosya) {
  return test::liste_yaz(dosya, {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                 {1, "G1", "Frame", 1, "pcs"},
                                 {2, "P1", "PL 10x200x300", 2, "pcs", "S355JR"},
                                 {2, "P2", "PL 10x100x100", 1, "pcs", "S235JR"}});
}

/// Structural steels share sheets, but a stock sheet serves their group only where it is of every grade asked or above.
TEST_F(AnalizKomutu, AStockSheetOfALowerGradeCutsNoneOfAGroupThatAsksForAHigherOne) {
  const fs::path liste = iki_kaliteli_liste(dir / "kalite.xlsx");
  const auto stok_satiri = [&](std::string_view kalite) {
    os::write_file(data_dir / "stok.json",
                   fmt::format(R"({{"levhalar": [{{"etiket": "Raf 2", "kalinlik": 10, "kalite": "{}", "en": 1000,
                                   "boy": 1500, "adet": 1}}]}})",
                               kalite));
    const os::RunResult sonuc = analiz(liste);
    EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
    for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
      if (sayfa.name != "Kesim Kontrol") continue;
      for (const Row& satir : sayfa.table()) {
        for (const Cell& hucre : satir) {
          if (text::contains(hucre.text_or_empty(), "Raf 2") || !text::contains(hucre.text_or_empty(), "kullanıldı"))
            continue;
          return hucre.to_text();
        }
      }
    }
    return std::string();
  };
  EXPECT_THAT(stok_satiri("S235JR"),
              HasSubstr("bu kalınlıktaki parçalar daha yüksek bir kalite istiyor (10 mm S235JR, S355JR); 0/1"));
  EXPECT_THAT(stok_satiri("S355J2"), HasSubstr("1/1 kullanıldı"));
}

/// Structural steels that share sheets are bought as the highest grade that their parts ask for, and the remnant of
/// such a sheet is kept as that grade: a group of S235JR and S355JR parts is cut from S355JR.
TEST_F(AnalizKomutu, SheetsBoughtForStructuralSteelsTogetherAreOfTheHighestGradeAsked) {
  const fs::path liste = iki_kaliteli_liste(dir / "kalite.xlsx");
  const os::RunResult sonuc = analiz(liste);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  std::set<std::string> alinan, artik;
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    if (sayfa.name != "Nesting") continue;
    for (const Row& satir : sayfa.table()) {
      // The placements: a sheet, its source and a piece on it.
      if (satir.size() >= 12 && text::starts_with_any(satir[4].text_or_empty(), {"standart", "özel"}))
        alinan.insert(satir[1].text_or_empty());
      if (satir.size() > 2 && satir[0].text_or_empty() == "Yeni artık") artik.insert(satir[2].text_or_empty());
    }
  }
  EXPECT_THAT(alinan, ElementsAre("S355JR"));
  EXPECT_THAT(artik, ElementsAre("S355JR"));
}

TEST_F(AnalizKomutu, AnAssemblyInCentimetresThatTheBridgeRefusesFailsTheRun) {
  SKIP_WITHOUT_SAMPLES();
  // Without the bridge its lengths cannot be read, so no part would be cut and the job would weigh nothing.
  std::string metin = os::read_file(test::sample("assemblies/Injection V2.0 CAD.step"));
  metin.insert(metin.find("PRODUCT('") + 9, 1, '\0');
  const os::RunResult sonuc = analiz(write("Injection V2.0 CAD.step", metin));
  EXPECT_EQ(sonuc.exit_code, 1) << sonuc.out;
  EXPECT_THAT(sonuc.err, HasSubstr("HATA STEP dosyası"));
}

TEST_F(AnalizKomutu, AListThatNoProfileKnowsNamesTheProfilesToChooseFrom) {
  const os::RunResult sonuc = analiz(test::liste_yaz(dir / "tuhaf.xlsx", {{"Şey", "Öbür şey"}, {"a", "b"}}));
  EXPECT_EQ(sonuc.exit_code, 1);
  // Each profile that reads a workbook is named with the headers it looks for; one that looks for none would only
  // refuse the list in its turn.
  EXPECT_THAT(sonuc.err, AllOf(HasSubstr("format tanınmadı: hiçbir profil bu listenin başlıklarını tanımıyor"),
                               HasSubstr("Profillerin aradığı başlıklar: 'dorvika' (Stf, ObjektId, Benennung, Menge, "
                                         "ME)"),
                               Not(HasSubstr("'genel'"))));
  const os::RunResult ingilizce = analiz(dir / "tuhaf.xlsx", {"--dil", "en"});
  EXPECT_THAT(ingilizce.err, AllOf(HasSubstr("the format was not recognised"), HasSubstr("'dorvika' (Stf, ObjektId")));
  EXPECT_THAT(turkce_sozcukler(ingilizce.err, {}), IsEmpty()) << ingilizce.err;
}

/// What is refused before any analysis says why in the language asked for, and a wrong file type names the right ones.
TEST_F(AnalizKomutu, RefusalsBeforeTheAnalysisSpeakTheLanguageAskedFor) {
  const fs::path csv = write("liste.csv", "a;b\n");
  // A workbook whose central directory names its sheet otherwise than the sheet's own header does.
  std::string kitap = os::read_file(test::liste_yaz(dir / "kitap.xlsx", {{"Level", "Part No"}, {1, "G1"}}));
  for (std::size_t yer = kitap.find("sheet1.xml", kitap.rfind("PK\x01\x02")); yer != std::string::npos;
       yer = kitap.find("sheet1.xml", yer + 1))
    kitap.replace(yer, 6, "sheetQ");
  const fs::path uyusmayan = write("uyusmayan.xlsx", kitap);
  const std::vector<std::tuple<fs::path, std::vector<std::string>, std::string>> durumlar{
      {csv, {"--dil", "en"}, "unsupported file type: .csv; a parts list must be an Excel workbook"},
      {dir / "yok.xlsx", {"--dil", "en"}, "file not found: "},
      {csv, {"--adet", "two", "--dil", "en"}, "'two' is not a number of products"},
      {uyusmayan,
       {"--dil", "en"},
       "the Excel file uyusmayan.xlsx could not be read: the zip archive could not be read: its central directory "
       "does not agree with the entries' local headers"},
  };
  for (const auto& [dosya, secenekler, beklenen] : durumlar) {
    const os::RunResult sonuc = analiz(dosya, secenekler);
    EXPECT_NE(sonuc.exit_code, 0);
    EXPECT_THAT(sonuc.err, HasSubstr(beklenen));
    EXPECT_THAT(turkce_sozcukler(sonuc.err, {}), IsEmpty()) << sonuc.err;
  }
  EXPECT_THAT(analiz(csv).err, HasSubstr("Desteklenmeyen dosya türü: .csv; parça listesi bir Excel çalışma kitabı"));

  // A key of the settings written twice is named in English too.
  os::write_file(data_dir / "ayarlar.json", R"({"kg_gun": 75, "kg_gun": 80})");
  const os::RunResult ayarli = analiz(ornek, {"--dil", "en"});
  EXPECT_THAT(ayarli.err,
              HasSubstr("ayarlar.json: kg_gun is written twice, and which one holds is not clear; the last was read"));
}

TEST_F(AnalizKomutu, AComparisonWithAnOlderRevisionIsSaidInOneLine) {
  std::vector<Row> satirlar = {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                               {1, "G1", "Frame", 1, "pcs"},
                               {2, "P1", "PL 8x200x300", 2, "pcs", "S235JR"},
                               {2, "P2", "PL 3x100x100", 1, "pcs", "S235JR"}};
  const fs::path eski = test::liste_yaz(dir / "eski.xlsx", satirlar);
  satirlar[2][3] = 3;
  satirlar.pop_back();
  const fs::path yeni = test::liste_yaz(dir / "yeni.xlsx", satirlar);
  EXPECT_THAT(analiz(yeni, {"--onceki", os::to_text(eski)}).out,
              HasSubstr("Revizyon eski.xlsx ile 3 fark: 1 ÇIKTI, 1 MİKTAR, 1 ETKİN MİKTAR (raporun Revizyon Farkı "
                        "sayfasında)\n"));
  EXPECT_THAT(analiz(eski, {"--onceki", os::to_text(eski)}).out, HasSubstr("Revizyon eski.xlsx ile fark yok\n"));
  EXPECT_THAT(analiz(yeni, {"--onceki", os::to_text(eski), "--dil", "en"}).out,
              HasSubstr("Revision  3 differences from eski.xlsx: 1 REMOVED, 1 QUANTITY, 1 EFFECTIVE QUANTITY (in the "
                        "report's Revision Diff sheet)\n"));

  // The product's own row is compared as every other.
  std::vector<Row> urun = {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                           {0, "MS-100", "Motor sehpası", 1, "pcs"},
                           {1, "P1", "PL 8x200x300", 2, "pcs", "S235JR"}};
  const fs::path a = test::liste_yaz(dir / "MS-100_A.xlsx", urun);
  urun[1][2] = "Motor sehpası büyük";
  const fs::path b = test::liste_yaz(dir / "MS-100_B.xlsx", urun);
  EXPECT_THAT(analiz(b, {"--onceki", os::to_text(a)}).out,
              HasSubstr("Revizyon MS-100_A.xlsx ile 1 fark: 1 AÇIKLAMA (raporun Revizyon Farkı sayfasında)\n"));
}

/// Drawings beside the list that are damaged, or links that lead nowhere, into the system, back to themselves or out
/// of the job's folder: under --dil en the summary and every sheet of the report say so in English.
TEST_F(AnalizKomutu, DamagedAndLinkedDrawingsAreToldInTheUsersLanguage) {
  const fs::path is = dir / "is";
  os::copy(ornek.parent_path(), is);
  os::discard(is / "veri");  // The default profile, which asks for the drawing PDFs too.
  os::copy(is / "MS-130_A_CON.dxf", dir / "disari.dxf");
  for (const char* ad : {"MS-121_A_CON.dxf", "MS-122_A_CON.dxf", "MS-130_A_CON.dxf"}) os::discard(is / ad);
  fs::create_symlink(dir / "yok.dxf", is / "MS-121_A_CON.dxf");
  fs::create_symlink("/etc/passwd", is / "MS-122_A_CON.dxf");
  fs::create_symlink(dir / "disari.dxf", is / "MS-130_A_CON.dxf");
  fs::create_symlink("dongu.pdf", is / "dongu.pdf");
  write("is/MS-140_A_DRW.pdf", "%PDF-1.4 bozuk");
  write("is/MS-115_A_CON.dxf",
        "0\nSECTION\n2\nENTITIES\n0\nARC\n8\n0\n10\n0\n20\n0\n40\n-5\n50\n0\n51\n90\n0\nENDSEC\n0\nEOF\n");
  const os::RunResult sonuc = analiz(is / "MS-100_A.xlsx", {"--dil", "en"});
  EXPECT_EQ(sonuc.exit_code, 3) << sonuc.err;
  EXPECT_THAT(sonuc.out,
              AllOf(HasSubstr("MS-122_A_CON.dxf: a link to /etc/passwd (a system file); not read"),
                    HasSubstr("dongu.pdf: a link to " + os::to_text(os::resolve(is / "dongu.pdf")) +
                              " (a link that leads back to itself); not read"),
                    HasSubstr("MS-130_A_CON.dxf: a link to the file " + os::to_text(os::resolve(dir / "disari.dxf")) +
                              " outside the job's folder; read from there"),
                    HasSubstr("MS-115_A_CON.dxf could not be read (damaged DXF: a negative ARC radius (-5))"),
                    HasSubstr("the PDF MS-140_A_DRW.pdf could not be read: the file is damaged or not a PDF"),
                    HasSubstr("COUNT: its size is not known")));
  EXPECT_THAT(turkce_sozcukler(sonuc.out, {"Motor sehpası"}), IsEmpty()) << sonuc.out;
  // The damaged drawing is still cited where the floor looks for it, since a viewer may open it, but as unreadable.
  const std::string okunamayan = "MS-140_A_DRW.pdf (could not be read)";
  EXPECT_THAT(os::read_file(cikti / "is_emirleri.html"), HasSubstr("<td>" + okunamayan + "</td>"));
  std::set<std::string> okunamayani_anan;

  const std::vector<std::string> kendi_metinleri = liste_ve_atolye_metinleri(ornek);
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    for (const Row& satir : sayfa.table()) {
      for (const Cell& hucre : satir) {
        if (!hucre.is_text()) continue;
        if (hucre.to_text() == okunamayan) okunamayani_anan.insert(sayfa.name);
        std::string metin = hucre.to_text();
        for (const std::string& kendi : kendi_metinleri) metin = text::replace(metin, kendi, " ");
        EXPECT_THAT(turkce_sozcukler(metin, {}), IsEmpty()) << sayfa.name << ": " << hucre.to_text();
      }
    }
  }
  EXPECT_THAT(okunamayani_anan, ElementsAre("Manufactured Parts", "Work Orders"));
}

/// A model that is no sheet part, one whose points are damaged and one cut short: under --dil en what the STEP
/// readers find is said in English, in the summary, the lines to heed and every text of the report.
TEST_F(AnalizKomutu, WhatTheStepReadersFindIsToldInTheUsersLanguage) {
  const std::string blok = os::read_file(test::step_yaz({"Blok", test::kutu({100, 60, 40})}, dir / "blok.step"));
  const std::string bozuk = text::replace(blok, "CARTESIAN_POINT(", "CARTESIAN_PXINT(");
  const struct {
    const char* ad;
    std::string metin;
    const char* beklenen;
  } durumlar[] = {
      {"blok", blok, "not a sheet part (thickness 40 mm, width 60 mm: a bar or a block, not a plate)"},
      {"bozuk", bozuk, "is not a point but a CARTESIAN_PXINT"},
      {"kesik", blok.substr(0, blok.size() / 2), "could not be read: it has no end, and may have been cut short"},
  };
  for (const auto& [ad, metin, beklenen] : durumlar) {
    SCOPED_TRACE(ad);
    os::discard(cikti);
    const os::RunResult sonuc = analiz(write(fmt::format("{}/{}.step", ad, ad), metin), {"--dil", "en"});
    EXPECT_NE(sonuc.exit_code, 0);
    EXPECT_THAT(sonuc.out + sonuc.err, HasSubstr(beklenen));
    EXPECT_THAT(turkce_sozcukler(sonuc.out + sonuc.err, {}), IsEmpty()) << sonuc.out << sonuc.err;
    if (!os::is_file(cikti / "rapor.xlsx")) continue;
    for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
      for (const Row& satir : sayfa.table()) {
        for (const Cell& hucre : satir) {
          if (!hucre.is_text()) continue;
          EXPECT_THAT(turkce_sozcukler(hucre.to_text(), {}), IsEmpty()) << sayfa.name << ": " << hucre.to_text();
        }
      }
    }
  }
}

/// The cells of a sheet of the report, by its name.
std::vector<std::string> sayfa_metinleri(const fs::path& rapor, std::string_view ad) {
  std::vector<std::string> metinler;
  for (const xlsx::Sheet& sayfa : xlsx::read(rapor)) {
    if (sayfa.name != ad) continue;
    for (const Row& satir : sayfa.table())
      for (const Cell& hucre : satir)
        if (hucre.is_text()) metinler.push_back(text::trim(hucre.to_text()));
  }
  return metinler;
}

/// The raw material that the engine names from a model's plate, box section and angle is its Turkish word in the
/// price file, the stock and the package, and the reader's own word in the report: under --dil en each name column
/// says it in English. A raw material that the list itself names stays as the list wrote it.
TEST_F(AnalizKomutu, RawMaterialThatTheEngineNamesIsShownInTheUsersLanguage) {
  const TopoDS_Shape kutu = BRepAlgoAPI_Cut(test::kutu({40, 40, 500}), test::kutu({32, 32, 600}, {4, 4, -50})).Shape();
  const TopoDS_Shape kosebent = test::prizma({{0, 0}, {30, 0}, {30, 3}, {3, 3}, {3, 30}, {0, 30}}, 400);
  const fs::path step = test::step_yaz({"Frame",
                                        {},
                                        {{"Plate", test::kutu({200, 100, 3})},
                                         test::Urun{"Tube", kutu}.konumda({400, 0, 0}),
                                         test::Urun{"Angle", kosebent}.konumda({600, 0, 0})}},
                                       os::make_dirs(dir / "frame") / "frame.step");
  const std::vector<std::string> adlar{"Sac 3 mm", "Kutu profil 40x40x4 mm", "Köşebent 30x30x3 mm"};
  const std::vector<std::string> ingilizce{"Sheet 3 mm", "Box section 40x40x4 mm", "Angle 30x30x3 mm"};
  const auto adlari = [&](const std::vector<std::string>& hepsi) {
    std::vector<std::string> bulunan;
    for (const std::string& ad : hepsi) {
      const bool aranan =
          std::ranges::find(adlar, ad) != adlar.end() || std::ranges::find(ingilizce, ad) != ingilizce.end();
      if (aranan && std::ranges::find(bulunan, ad) == bulunan.end()) bulunan.push_back(ad);
    }
    std::ranges::sort(bulunan);
    return bulunan;
  };
  std::vector<std::string> turkce_adlar = adlar;
  std::ranges::sort(turkce_adlar);

  ASSERT_NE(analiz(step).exit_code, 1);
  EXPECT_EQ(adlari(sayfa_metinleri(cikti / "rapor.xlsx", "BOM Ağacı")), turkce_adlar);
  // Without the moment it was made.
  const auto paketi_oku = [&] {
    for (const fs::path& dosya : os::list_dir(cikti)) {
      if (os::to_text(dosya.extension()) == ".selvo")
        return Regex(R"("olusturma": "[^"]*")").replace(os::read_file(dosya), "");
    }
    return std::string();
  };
  const std::string paket = paketi_oku();
  os::discard(cikti);

  ASSERT_NE(analiz(step, {"--dil", "en"}).exit_code, 1);
  std::vector<std::string> ingilizce_adlar = ingilizce;
  std::ranges::sort(ingilizce_adlar);
  const fs::path rapor = cikti / "rapor.xlsx";
  for (const char* sayfa : {"BOM Tree", "Raw Material Detail", "Raw Material Summary"})
    EXPECT_EQ(adlari(sayfa_metinleri(rapor, sayfa)), ingilizce_adlar) << sayfa;
  EXPECT_THAT(sayfa_metinleri(rapor, "Manufactured Parts"),
              AllOf(Contains("Sheet 3 mm 0.02 M2"), Contains("Box section 40x40x4 mm 0.5 M"),
                    Contains("Angle 30x30x3 mm 0.4 M")));
  for (const xlsx::Sheet& sayfa : xlsx::read(rapor)) {
    for (const Row& satir : sayfa.table()) {
      for (const Cell& hucre : satir) {
        if (!hucre.is_text()) continue;
        EXPECT_THAT(turkce_sozcukler(hucre.to_text(), {}), IsEmpty()) << sayfa.name << ": " << hucre.to_text();
      }
    }
  }
  // The package, which prices and stock match on, names them in Turkish in both languages.
  EXPECT_EQ(paketi_oku(), paket);
  os::discard(cikti);

  const fs::path liste = test::liste_yaz(dir / "liste.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit"},
                                                              {1, "P1", "Plate", 1, "pcs"},
                                                              {2, "RM-10", "Sac 10 mm - S235JR", 0.06, "M2"}});
  ASSERT_NE(analiz(liste, {"--dil", "en"}).exit_code, 1);
  EXPECT_THAT(sayfa_metinleri(cikti / "rapor.xlsx", "BOM Tree"), Contains("Sac 10 mm - S235JR"));
}

/// A plate wider than one of the sheet sizes: the plate requirement says that it does not fit that size, in the
/// user's language.
TEST_F(AnalizKomutu, APlateCountThatASheetSizeCannotHoldSaysSoInTheUsersLanguage) {
  const fs::path liste =
      test::liste_yaz(dir / "genis.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                           {1, "G1", "Frame", 1, "pcs"},
                                           {2, "P1", "PL 20x1600x2000", 1, "pcs", "S235JR"}});
  ASSERT_NE(analiz(liste).exit_code, 1);
  EXPECT_THAT(sayfa_metinleri(cikti / "rapor.xlsx", "Levha İhtiyacı"), Contains("1 (sığmaz)"));
  ASSERT_NE(analiz(liste, {"--dil", "en"}).exit_code, 1);
  EXPECT_THAT(sayfa_metinleri(cikti / "rapor.xlsx", "Plate Requirement"), Contains("1 (does not fit)"));
}

/// An older revision named as the user types it, beside the list in the folder the run starts in, is priced and
/// nested from that folder's drawings as the list is; and the sheet of the changes is English under --dil en, its
/// counts and weights figures.
TEST_F(AnalizKomutu, TheRevisionSheetReadsTheOlderListBesideItInTheUsersLanguage) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const fs::path is = dir / "is";
  os::copy(ornek.parent_path(), is);
  std::vector<Row> satirlar = xlsx::read(ornek).at(0).table();
  const auto plaka = std::ranges::find_if(satirlar, [](const Row& satir) { return cell_at(satir, 2) == "MS-121"; });
  ASSERT_NE(plaka, satirlar.end());
  (*plaka)[5] = 2;
  test::liste_yaz(is / "MS-100_eski.xlsx", satirlar);
  const os::RunResult sonuc =
      os::run({"/bin/sh",
               {"-c", fmt::format("cd '{}' && exec '{}' analiz MS-100_A.xlsx --onceki MS-100_eski.xlsx -o out --dil en",
                                  os::to_text(is), os::to_text(os::sibling_program("morvel")))}},
              {.time_limit_s = 300});
  ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err;

  const std::vector<xlsx::Sheet> rapor = xlsx::read(is / "out/rapor.xlsx");
  const auto sayfa = std::ranges::find(rapor, "Revision Diff", &xlsx::Sheet::name);
  ASSERT_NE(sayfa, rapor.end());
  const std::vector<Row> tablo = sayfa->table();
  const auto satir = [&](std::string_view etiket) {
    const auto bulunan = std::ranges::find_if(tablo, [&](const Row& r) { return cell_at(r, 0) == etiket; });
    return bulunan == tablo.end() ? Row{} : *bulunan;
  };
  EXPECT_EQ(cell_at(satir("Sheets"), 1), "3 → 2 (-1)");  // Two plates of 10 mm need a third sheet.
  EXPECT_EQ(cell_at(satir("Old item count"), 1), 27);
  EXPECT_EQ(cell_at(satir("New total kg (raw material + purchased)"), 1), 163.2);
  // The change of the plate's raw material in the table of changes, beside its count among the summary's kinds.
  const auto etkin = std::ranges::find_if(
      tablo, [](const Row& r) { return cell_at(r, 0) == "EFFECTIVE QUANTITY" && cell_at(r, 2) == "HM-S10"; });
  ASSERT_NE(etkin, tablo.end());
  EXPECT_EQ(cell_at(*etkin, 4), 1.619);
  EXPECT_EQ(cell_at(*etkin, 5), 0.8095);
  const std::vector<std::string> kendi_metinleri = liste_ve_atolye_metinleri(ornek);
  for (const Row& r : tablo) {
    for (const Cell& hucre : r) {
      if (!hucre.is_text()) continue;
      std::string metin = hucre.to_text();
      for (const std::string& kendi : kendi_metinleri) metin = text::replace(metin, kendi, " ");
      EXPECT_THAT(turkce_sozcukler(metin, {}), IsEmpty()) << hucre.to_text();
    }
  }
}

TEST_F(AnalizKomutu, PartNumbersTooLongForAFileNameStillGiveEveryFile) {
  const std::string uzun(240, '7');
  const fs::path liste =
      test::liste_yaz(dir / "uzun.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                          {1, "G" + uzun, "Frame", 1, "pcs"},
                                          {2, "P" + uzun, "PL 8x200x300", 2, "pcs", "S235JR"},
                                          {2, "R" + uzun, "PL 3x100x100", 1, "pcs", "S235JR"}});
  const os::RunResult sonuc = analiz(liste);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  std::vector<std::string> kesim;
  for (const fs::path& dosya : os::list_files_below(cikti)) {
    const std::string ad = os::to_text(dosya.filename());
    EXPECT_LE(ad.size(), 255u) << ad;
    if (dosya.parent_path().filename() == "kesim") kesim.push_back(ad);
  }
  EXPECT_THAT(kesim, Contains(AllOf(StartsWith("G777"), EndsWith("_Kesim_8mm_Yapi_celigi.dxf"))));
  EXPECT_THAT(kesim, Contains(AllOf(StartsWith("G777"), EndsWith("_Kesim_3mm_Yapi_celigi.dxf"))));
}

TEST_F(AnalizKomutu, WhatMustNotBeCutIsPrintedAndGivesStatus3) {
  os::write_file(data_dir / "ayarlar.json", R"({"nesting_ayarlari": {"ozel_levha": false}})");
  write("out/kesim/eski.dxf", "");
  const fs::path liste =
      test::liste_yaz(dir / "dev.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                         {1, "G1", "Frame", 1, "pcs"},
                                         {2, "P1", "PL 8x2500x7000", 1, "pcs", "S235JR"}});
  const os::RunResult sonuc = analiz(liste);
  EXPECT_EQ(sonuc.exit_code, 3);
  EXPECT_THAT(sonuc.err, AllOf(HasSubstr("HATA SINIR, 8 mm, P1: "), HasSubstr("eski.dxf")));
  EXPECT_THAT(yazilanlar(), Contains("rapor.xlsx"));
}

/// Each made part of a list ends as cut, or stops the cutting by name: one that the list gives a thickness alone is cut
/// from its contour and weighs it, one without a contour cannot be nested, and one with nothing at all to cut from is
/// no silent gap in the quotation.
TEST_F(AnalizKomutu, EveryMadePartIsCutOrNamedByTheCuttingCheck) {
  write("kasa.json", R"({"ad": "kasa",
      "excel": {"tanima": ["Level", "Part No", "Description", "Qty", "Unit", "Material", "Make/Buy"],
                "kolonlar": {"seviye": "Level", "objekt_id": "Part No", "ad": "Description", "miktar": "Qty",
                             "birim": "Unit", "norm": "Material", "kategori": "Make/Buy"}},
      "birimler": {"pcs": "PC"},
      "cizim_kaliplari": {"CON": "{objekt_id}.dxf"},
      "hammadde_turetme": [{"desen": "(?P<kalinlik>\\d+(?:,\\d+)?) ?mm", "ad_kalibi": "Sac {kalinlik} mm - {kalite}"}]})");
  const fs::path liste =
      test::liste_yaz(dir / "kasa.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Material", "Make/Buy"},
                                          {0, "KASA", "Case", 1, "pcs"},
                                          {1, "P1", "Side Plate 4 mm", 2, "pcs", "S235JR"},
                                          {1, "P2", "Bracket 2 mm", 1, "pcs", "S235JR"},
                                          {1, "P3", "Clip", 1, "pcs", "", "Make"}});
  dxffile::save(test::plate(200, 100), dir / "P1.dxf");
  const os::RunResult sonuc = analiz(liste, {"--profil", os::to_text(dir / "kasa.json")});
  EXPECT_EQ(sonuc.exit_code, 3) << sonuc.out << sonuc.err;
  // 2 × 0.02 m² of 4 mm steel.
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("2 sac parçası"), HasSubstr("Ağırlık  1,3 kg"), HasSubstr("KONTROL: 2 hata")));
  EXPECT_THAT(sonuc.err, AllOf(HasSubstr("HATA ADET, 2 mm, P2: ebatı bilinmiyor"),
                               HasSubstr("HATA HESAP, P3: üretim parçası 'Clip', listenin 5. satırı")));
  EXPECT_THAT(sonuc.out, AllOf(HasSubstr("(eksik: 1 parça ne kesilir ne satın alınır: P3 Clip"),
                               HasSubstr("Teklif eksik: 1 parça")));
  EXPECT_THAT(os::read_file(cikti / "teklif.html"), HasSubstr("Teklif eksik: ne kesilen ne satın alınan"));
}

/// A job weighs what its parts weigh, wherever each weight came from: plates weighed from their contours count beside
/// a row whose weight the list states, in the summary, the tree's root, the Summary sheet and what packaging and
/// freight charge.
TEST_F(AnalizKomutu, PlatesWeighedFromTheirContoursCountBesideAWeighedRow) {
  write("cerceve.json", R"({"ad": "cerceve",
      "excel": {"tanima": ["Level", "Part No", "Description", "Qty", "Unit", "Weight"],
                "kolonlar": {"seviye": "Level", "objekt_id": "Part No", "ad": "Description", "miktar": "Qty",
                             "birim": "Unit", "net_kg": "Weight"}},
      "birimler": {"pcs": "PC"},
      "cizim_kaliplari": {"CON": "{objekt_id}.dxf"},
      "hammadde_turetme": [{"desen": "(?P<kalinlik>\\d+(?:,\\d+)?) ?mm", "ad_kalibi": "Sac {kalinlik} mm - {kalite}"}]})");
  dxffile::save(test::plate(250, 200), dir / "P1.dxf");
  dxffile::save(test::plate(250, 150), dir / "P2.dxf");
  std::vector<Row> satirlar = {{"Level", "Part No", "Description", "Qty", "Unit", "Weight"},
                               {0, "FR", "Frame", 1, "pcs"},
                               {1, "P1", "Side plate 3 mm", 2, "pcs"},
                               {1, "P2", "Top plate 3 mm", 1, "pcs"}};
  const std::vector<std::string> profil = {"--profil", os::to_text(dir / "cerceve.json")};
  // 3 mm of steel weighs 23.55 kg/m²: 2 × 0.05 m² and 0.0375 m² are 3.238 kg.
  const os::RunResult plakalar = analiz(test::liste_yaz(dir / "FR.xlsx", satirlar), profil);
  ASSERT_EQ(plakalar.exit_code, 0) << plakalar.out << plakalar.err;
  EXPECT_THAT(plakalar.out, HasSubstr("Ağırlık  3,2 kg"));

  satirlar.push_back({1, "B1", "Hex bolt ISO 4017 M6x16 8.8", 36, "pcs", 0.005});
  const os::RunResult civatali = analiz(test::liste_yaz(dir / "FR.xlsx", satirlar), profil);
  ASSERT_EQ(civatali.exit_code, 0) << civatali.out << civatali.err;
  EXPECT_THAT(civatali.out, HasSubstr("Ağırlık  3,4 kg"));
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    for (const Row& satir : sayfa.table()) {
      const std::string etiket = cell_at(satir, 0).text_or_empty();
      if (sayfa.name == "Özet" && (etiket.starts_with("Seviye-1 kalemler toplam kg") || etiket == "Kök net ağırlık")) {
        EXPECT_NEAR(cell_at(satir, 1).to_real(), 3.4, 0.05) << etiket;
      }
      if (sayfa.name == "BOM Ağacı" && cell_at(satir, 3).text_or_empty() == "FR") {
        EXPECT_NEAR(cell_at(satir, 10).to_real(), 3.4, 0.05);
      }
    }
  }
}

/// A list may buy a bar as a line of its own, by its length alone: the job's weight leaves it out, and the summary and
/// the printed quotation's weights both say so, in either language.
TEST_F(AnalizKomutu, ABarLineOfNoWeightIsNamedUnderTheQuotationsWeights) {
  const fs::path liste = test::liste_yaz(
      dir / "RF-100_A.xlsx",
      {{"Stf", "Pos", "ObjektId", "Rev", "Benennung", "Menge", "ME", "Size", "Nettogewicht"},
       {"0", "", "RF-100", "A", "Raf", 1, "ST"},
       {".1", "0010", "RF-110", "A", "Ayak", 4, "ST", "", 3.737},
       {"..2", "0010", "HM-K60", "", "Kutu profil 60x60x3 mm - S235JR", 0.72, "M", "EN 10219", 5.19},
       {".1", "0020", "HM-T40", "", "Tube 40 x 40 x 3mm", 6, "M"},
       {".1", "0030", "C-1290", "", "Altı köşe cıvata ISO 4014 M12x90 8.8", 4, "ST", "ISO 4014", 0.094}});
  const os::RunResult turkce = analiz(liste);
  EXPECT_THAT(turkce.out, HasSubstr("Ağırlık  15,3 kg (1 hammadde kaleminin ağırlığı bilinmiyor, dahil değil)"))
      << turkce.err;
  EXPECT_THAT(os::read_file(cikti / "teklif.html"),
              AllOf(HasSubstr("<th>Net ağırlık (kg)</th><td>15,3</td>"),
                    HasSubstr("<td colspan=\"2\" class=\"uyari\">⚠ 1 hammadde kaleminin ağırlığı bilinmiyor, dahil "
                              "değil</td>")));

  const os::RunResult ingilizce = analiz(liste, {"--dil", "en"});
  EXPECT_THAT(ingilizce.out, HasSubstr("15.3 kg (the weight of 1 raw-material line is not known and not included)"))
      << ingilizce.err;
  EXPECT_THAT(os::read_file(cikti / "teklif.html"),
              HasSubstr("⚠ The weight of 1 raw-material line is not known and not included</td>"));
}

/// A plate drawn for the laser whose raw material is written in words the reader does not know is on no sheet: the
/// cutting check stops the job naming the words and a form that is read, and the form that is read is cut.
TEST_F(AnalizKomutu, ADrawnPlateOfUnreadMaterialStopsTheCutByName) {
  write("braket.json", R"({"ad": "braket",
      "excel": {"tanima": ["Level", "Part No", "Description", "Qty", "Unit"],
                "kolonlar": {"seviye": "Level", "objekt_id": "Part No", "ad": "Description", "miktar": "Qty",
                             "birim": "Unit"}},
      "birimler": {"pcs": "PC"},
      "cizim_kaliplari": {"CON": "{objekt_id}_CON.dxf"}})");
  dxffile::save(test::plate(200, 100), dir / "PL-1_CON.dxf");
  const auto liste = [&](const char* malzeme) {
    return test::liste_yaz(dir / "BR-1.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit"},
                                               {0, "BR-1", "Bracket", 1, "pcs"},
                                               {1, "PL-1", "Plate", 2, "pcs"},
                                               {2, "RM-1", malzeme, 0.02, "M2"}});
  };
  const std::vector<std::string> profil = {"--profil", os::to_text(dir / "braket.json")};
  const os::RunResult okunan = analiz(liste("Sheet 10 mm - S355J2"), profil);
  EXPECT_EQ(okunan.exit_code, 0) << okunan.out << okunan.err;
  EXPECT_THAT(okunan.out, AllOf(HasSubstr("1 sac parçası"), HasSubstr("1 levhada 2 parça")));

  for (const char* malzeme : {"mild steel 10mm", "304 stainless 1.5mm", "AL 5052-H32 1/8in", "PL10 S355J2",
                              "Sheet 10 mm S355J2", "Sheet 3/8in - A36"}) {
    const os::RunResult sonuc = analiz(liste(malzeme), profil);
    EXPECT_EQ(sonuc.exit_code, 3) << malzeme << sonuc.out << sonuc.err;
    EXPECT_THAT(sonuc.out, AllOf(Not(HasSubstr("Kesim kontrolü temiz")), HasSubstr("Levha    yok"),
                                 HasSubstr(fmt::format("Malzeme açıklaması '{}' tanınmadı; okunan bir biçim: "
                                                       "'Sheet 10 mm - S355J2'",
                                                       malzeme))))
        << malzeme;
    EXPECT_THAT(sonuc.err, HasSubstr(fmt::format("HATA MALZEME, PL-1: 'Plate' levha olarak çizilmiş (PL-1_CON.dxf), "
                                                 "ama hammaddesi okunmadı ('{}'); hiçbir levhada değil, kesilmez",
                                                 malzeme)))
        << malzeme;
  }
}

/// A STEP part that neither the faces nor the kernel can read is lost to a damaged file; one that is no sheet part,
/// tube or bar is named among the lines that call for attention. Neither weighs nothing in silence.
TEST_F(AnalizKomutu, StepPartsThatCannotBeCutAreSaidWithTheirStatus) {
  const fs::path kama = test::step_yaz({"Kama", test::prizma({{0, 0}, {100, 0}, {0, 60}}, 200)}, dir / "kama.step");
  const os::RunResult sac_degil = analiz(kama);
  EXPECT_EQ(sac_degil.exit_code, 3) << sac_degil.err;
  EXPECT_THAT(sac_degil.err,
              HasSubstr("HATA HAMMADDE, Kama: Kama (kama.step): sac parçası değil (levha, boru ya da çubuk olarak "
                        "tanınmadı); hammaddesi yok, ne kesilir ne satın alınır, katısı 4,710 kg"));
  EXPECT_THAT(sac_degil.out, AllOf(HasSubstr("Ağırlık  4,7 kg"),
                                   HasSubstr("Teklif   0,00 EUR (eksik: 1 parça ne kesilir ne satın alınır: Kama)")));

  // A bought part of no known material is left out of the weight, which says so.
  const fs::path disli = test::step_yaz({"Spur gear", test::kademeli_disk({{40, 10, 20}})}, dir / "disli.step");
  EXPECT_THAT(analiz(disli).out, HasSubstr("Ağırlık  0,0 kg (1 satınalma kaleminin ağırlığı bilinmiyor, dahil değil)"));

  const fs::path plaka = test::step_yaz({"Plaka", test::delikli_plaka({100, 60, 4}, {{50, 30}}, 10)}, dir / "p.step");
  // A hole of a curve that no reader follows, and directions zeroed, on which the kernel fails.
  std::string metin = text::replace(os::read_file(plaka), "CIRCLE(", "UNREAD_CURVE(");
  os::write_file(plaka, Regex(R"(VECTOR\('',#[0-9]+)").replace(metin, "VECTOR('',#0"));
  const os::RunResult bozuk = analiz(plaka);
  EXPECT_EQ(bozuk.exit_code, 1);
  EXPECT_THAT(bozuk.err, HasSubstr("HATA STEP dosyası bozuk (p.step): Plaka parçası okunamadı"));
  EXPECT_THAT(yazilanlar(), Contains("rapor.xlsx"));
}

/// A STEP file is text: a record that does not parse, a byte that has no place in it, a reference to nothing or a
/// number that overflows is damage. The part that rests on it is lost to a damaged file, never weighed as whatever the
/// damage left of it.
TEST_F(AnalizKomutu, DamageUnderAStepPartLosesItToADamagedFile) {
  // Its edges wrapped in surface curves, as Kovex writes them.
  const fs::path braket = test::step_yaz(
      {"Braket", test::delik_ac(test::bukulu_sac({.kollar = {60, 40}, .acilar = {90}}), {30, 0, 50}, {0, 1, 0}, 10)},
      dir / "braket.step", /*sarili_egriler=*/true);
  const os::RunResult saglam = analiz(braket);
  ASSERT_EQ(saglam.exit_code, 0) << saglam.err;
  EXPECT_THAT(saglam.out, HasSubstr("1 sac parçası"));

  const std::string metin = os::read_file(braket);
  const std::size_t kati = metin.find("MANIFOLD_SOLID_BREP");
  const std::string_view nokta = R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+))";
  const std::pair<std::string_view, std::string_view> bozulmalar[] = {
      {"= ORIENTED_EDGE", "= OZIENTED_EDGE"},
      {nokta, "= CARTESIAN_POINT('',(\\1<NUL><NUL>"},
      {nokta, "= CARTESIAN_POINT('',(\\1\x01"},
      {nokta, "= CARTESIAN_POINT('',(1.E999"},
      {nokta, "= CARTESIAN_POINT('',(-1.E400"},
      {R"(VERTEX_POINT\('',#[0-9]+)", "VERTEX_POINT('',#987654"},
      {R"(= CARTESIAN_POINT\('',\(([-0-9.E+]+),[^;]*;)", "= CARTESIAN_POINT('',(\\1;"},
      {R"(#[0-9]+ = CARTESIAN_POINT[^;]*;)", ""},
      // Parameters that do not fit the kind: a point given another record's tail, a list where a reference stands.
      {R"(= CARTESIAN_POINT\('',\(([^)]*)\)\))", "= CARTESIAN_POINT('',(\\1),(0.,35.),.UNSPECIFIED.)"},
      {nokta, "= CARTESIAN_POINT('',(\\1,7.5"},
      {R"(= ORIENTED_EDGE\('',\*,\*,(#[0-9]+),)", "= ORIENTED_EDGE('',*,*,(\\1),"},
  };
  for (const auto& [desen, yerine] : bozulmalar) {
    const std::string bozuk = metin.substr(0, kati) + Regex(desen).replace(metin.substr(kati), yerine, 1);
    os::write_file(dir / "bozuk.step", text::replace(bozuk, "<NUL>", std::string(1, '\0')));
    os::discard(cikti);
    const os::RunResult okunan = analiz(dir / "bozuk.step");
    EXPECT_EQ(okunan.exit_code, 1) << yerine << "\n" << okunan.out << okunan.err;
    EXPECT_THAT(okunan.err, HasSubstr("HATA STEP dosyası bozuk (bozuk.step): Braket parçası okunamadı")) << yerine;
    EXPECT_THAT(yazilanlar(), Contains("rapor.xlsx")) << yerine;
  }
}

/// Nothing refers to the record that gives a product its shape, so deleting it leaves no reference to nothing: the
/// part, or the parts placed in an assembly, would go missing from a file that reads as whole.
TEST_F(AnalizKomutu, AProductThatLostItsShapeIsADamagedFile) {
  const fs::path braket = test::step_yaz({"Braket", test::bukulu_sac({.kollar = {60, 40}, .acilar = {90}})},
                                         dir / "braket.step", /*sarili_egriler=*/true);
  // Two unnamed solids, so that the file goes through the bridge.
  const fs::path montaj = test::step_yaz(
      {"T", {}, {{"A", test::delikli_plaka({100, 50, 2}, {{30, 25}}, 10)}, {"B", test::kutu({80, 40, 3})}}},
      dir / "montaj.step", /*sarili_egriler=*/true);
  for (const fs::path& dosya : {braket, montaj}) {
    const std::string metin = os::read_file(dosya);
    ASSERT_EQ(analiz(dosya).exit_code, 0) << dosya;
    os::write_file(dir / "bozuk.step",
                   Regex(R"(#[0-9]+ = SHAPE_DEFINITION_REPRESENTATION[^;]*;)").replace(metin, "", 1));
    os::discard(cikti);
    const os::RunResult okunan = analiz(dir / "bozuk.step");
    EXPECT_EQ(okunan.exit_code, 1) << dosya << "\n" << okunan.out << okunan.err;
    EXPECT_THAT(okunan.err,
                AllOf(HasSubstr("HATA STEP dosyası bozuk (bozuk.step): "), HasSubstr("hiçbir şekle bağlı değil")))
        << dosya;
    EXPECT_THAT(yazilanlar(), Contains("rapor.xlsx")) << dosya;
  }
}

/// A file that goes through the CAD bridge is read by the kernel, which takes damage for geometry as well as it can:
/// damage that the faces show in it is said, and the run fails, whatever the kernel made of the parts.
TEST_F(AnalizKomutu, DamageInAFileThatTheBridgeReadsIsSaid) {
  // Two solids whose representations have no names, so that only the bridge tells the parts apart, their edges on
  // surfaces as Kovex writes them.
  const fs::path montaj = test::step_yaz(
      {"T", {}, {{"A", test::delikli_plaka({100, 50, 2}, {{30, 25}}, 10)}, {"B", test::kutu({80, 40, 3})}}},
      dir / "montaj.step", /*sarili_egriler=*/true);
  const std::string metin = os::read_file(montaj);
  const os::RunResult saglam = analiz(montaj);
  ASSERT_EQ(saglam.exit_code, 0) << saglam.err;
  EXPECT_THAT(saglam.out, HasSubstr("2 sac parçası"));

  const std::pair<std::string_view, std::string_view> bozulmalar[] = {
      {R"(= DIRECTION\('',\(0\.,0\.,1\.\)\))", "= DIRECTION('',(0.,0.,1.E300))"},
      // Refused by the bridge before the kernel reads it, in a record that the faces do not follow.
      {R"(LENGTH_MEASURE\(1\.E-07\))", "LENGTH_MEASURE(1.E999)"},
      // A reference to nothing where only the kernel looks: the curve of an edge on a face's own surface.
      {R"(PCURVE\('',(#[0-9]+),#[0-9]+\))", "PCURVE('',\\1,#987654)"},
      {"PRODUCT\\('A'", "PRODUCT('A\x01'"},
  };
  for (const auto& [desen, yerine] : bozulmalar) {
    os::write_file(dir / "bozuk.step", Regex(desen).replace(metin, yerine, 1));
    os::discard(cikti);
    const os::RunResult okunan = analiz(dir / "bozuk.step");
    EXPECT_EQ(okunan.exit_code, 1) << yerine << "\n" << okunan.out << okunan.err;
    EXPECT_THAT(okunan.err, HasSubstr("HATA STEP dosyası bozuk (bozuk.step): ")) << yerine;
    EXPECT_THAT(yazilanlar(), Contains("rapor.xlsx")) << yerine;
  }
}

/// A face whose sense was turned, so that its surface faces into the solid while its loops still run as its neighbours'
/// do, would weigh the solid with its share of the volume turned too. Each such face sends the part to the kernel,
/// which makes the shell agree again: the part weighs as before, on the analysis and on the kernel's own road.
TEST_F(AnalizKomutu, AFaceTurnedAgainstItsNeighboursIsReadByTheKernel) {
  const fs::path plaka =
      test::step_yaz({"Plaka", test::delikli_plaka({300, 200, 10}, {{100, 100}}, 40)}, dir / "plaka.step");
  const std::string metin = os::read_file(plaka);
  const auto agirlik = [](const os::RunResult& sonuc) {
    const Match satir = Regex(R"(Ağırlık\s+(\S+) kg)").search(sonuc.out);
    return satir ? satir[1] : "";
  };
  // `kovex kur` finds its imports in ice/ beside the model.
  const auto kur = [&](const fs::path& step) {
    os::copy(step, os::make_dirs(dir / "ice") / "parca.step");
    const fs::path model = write("m.kovex", R"({"ozellikler": [{"id": "s", "tur": "step", "kaynak": "parca.step"}]})");
    const os::RunResult sonuc =
        os::run({os::sibling_program("kovex"), {"kur", os::to_text(model)}}, {.time_limit_s = 120});
    const auto ozet = json::try_parse(sonuc.out);
    return ozet ? json::get(json::get(*ozet, "kutle"), "kg").dump() : sonuc.err;
  };
  const os::RunResult saglam = analiz(plaka);
  ASSERT_EQ(saglam.exit_code, 0) << saglam.err;
  ASSERT_EQ(agirlik(saglam), "4,6");
  const std::string cekirdegin_kg = kur(plaka);

  const Regex yuz(R"((#[0-9]+) = ADVANCED_FACE\(('[^']*',\([^)]*\),#[0-9]+),\.([TF])\.\))");
  int dondurulen = 0;
  for (const Match& bulunan : yuz.find_all(metin)) {
    const std::string dondu =
        fmt::format("{} = ADVANCED_FACE({},.{}.)", bulunan[1], bulunan[2], bulunan[3] == "T" ? "F" : "T");
    os::write_file(dir / "donuk.step", text::replace(metin, bulunan[0], dondu));
    ++dondurulen;
    os::discard(cikti);
    const os::RunResult okunan = analiz(dir / "donuk.step");
    EXPECT_EQ(okunan.exit_code, 0) << bulunan[1] << "\n" << okunan.out << okunan.err;
    EXPECT_EQ(agirlik(okunan), "4,6") << bulunan[1];
    EXPECT_THAT(okunan.out, HasSubstr(bulunan[1] + " yüzünün yönü komşularına ters")) << bulunan[1];
    EXPECT_THAT(okunan.out, HasSubstr("geometri çekirdeğiyle okundu")) << bulunan[1];
    EXPECT_EQ(kur(dir / "donuk.step"), cekirdegin_kg) << bulunan[1];
  }
  EXPECT_EQ(dondurulen, 7) << "the plate's six sides and its hole";
}

/// What each road makes of one part's STEP file, as `morvel analiz` sums it up (exit status, items, weight, sheets):
/// the file itself, the bridge's STEP of it, and the STEP of a model that imports it. Each road writes beside the
/// folder of `step`.
std::vector<std::string> yollarin_ozetleri(const fs::path& step) {
  const fs::path yer = step.parent_path().parent_path() / ("yollar-" + os::to_text(step.stem()));
  const auto kovex = [](std::vector<std::string> argumanlar) {
    return os::run({os::sibling_program("kovex"), std::move(argumanlar)}, {.time_limit_s = 120});
  };
  const auto ozet = [&](const fs::path& dosya, const char* cikti) {
    const os::RunResult sonuc =
        os::run({os::sibling_program("morvel"), {"analiz", os::to_text(dosya), "-o", os::to_text(yer / cikti)}},
                {.time_limit_s = 300});
    std::string satirlar = fmt::format("rc={}", sonuc.exit_code);
    for (const std::string& satir : text::split(sonuc.out, "\n")) {
      if (text::starts_with_any(satir, {"Durum", "Kalem", "Ağırlık", "Levha", "Teklif"}) ||
          text::contains(satir, "sac parçası değil") || text::contains(satir, "Teklif eksik"))
        satirlar += "\n" + satir;
    }
    return satirlar;
  };
  std::vector<std::string> ozetler{ozet(step, "kendisi")};
  const os::RunResult kopru = kovex({"kopru", os::to_text(step), "-o", os::to_text(yer / "hazir")});
  EXPECT_EQ(kopru.exit_code, 0) << step << kopru.err;
  ozetler.push_back(ozet(yer / "hazir" / step.filename(), "kopru"));
  const fs::path model = yer / "m.kovex";
  os::write_file(model, fmt::format(R"({{"ozellikler": [{{"id": "s", "tur": "step", "kaynak": "{}"}}]}})",
                                    os::to_text(step.filename())));
  os::make_dirs(yer / "ice");
  os::copy(step, yer / "ice" / step.filename());
  const os::RunResult kur = kovex({"kur", os::to_text(model), "-o", os::to_text(yer / "kur.step")});
  EXPECT_EQ(kur.exit_code, 0) << step << kur.err;
  ozetler.push_back(ozet(yer / "kur.step", "kur"));
  return ozetler;
}

/// A bent panel whose exporter left two faces of no area along its bend's tangent lines is the sheet part that the
/// same panel without them is, on every road.
TEST_F(AnalizKomutu, FacesOfNoAreaAlongABendChangeNoRoadsVerdict) {
  const TopoDS_Shape panel =
      test::bukulu_sac({.kalinlik = 0.8, .radyus = 3, .kollar = {150, 100}, .acilar = {90}, .en = 120});
  const std::vector<std::string> duz = yollarin_ozetleri(test::step_yaz({"Veneer", panel}, dir / "duz.step"));
  ASSERT_THAT(duz, Each(HasSubstr("1 sac parçası")));
  ASSERT_THAT(duz, Each(Not(HasSubstr("sac parçası değil"))));
  const fs::path alansiz = test::step_yaz({"Veneer", test::alansiz_yuzlerle(panel)}, dir / "veneer.step");
  EXPECT_EQ(yollarin_ozetleri(alansiz), duz);
}

/// A part that a road leaves out, neither cut nor bought, whatever the reason it gives, leaves the job incomplete on
/// every road: the cutting check stops it (exit 3), the status says what to do, and the price says "eksik" and names
/// the part. Each solid below reaches another of the reasons of the rule of sheet parts.
TEST_F(AnalizKomutu, EveryPartThatNoRoadCutsOrBuysLeavesTheJobIncomplete) {
  const TopoDS_Shape plaka = test::kutu({200, 100, 10});
  const struct {
    const char* ad;
    TopoDS_Shape kati;
  } parcalar[] = {
      {"Kama", test::prizma({{0, 0}, {100, 0}, {0, 60}}, 200)},
      {"Blok", test::kutu({100, 60, 40})},
      {"Cep", BRepAlgoAPI_Cut(plaka, test::kutu({100, 50, 6}, {50, 25, 5})).Shape()},
      {"Kademe", BRepAlgoAPI_Cut(plaka, test::kutu({200, 40, 4}, {0, 0, 6})).Shape()},
  };
  for (const auto& [ad, kati] : parcalar) {
    const fs::path step = test::step_yaz({ad, kati}, os::make_dirs(dir / ad) / (std::string(ad) + ".step"));
    for (const std::string& yol : yollarin_ozetleri(step)) {
      EXPECT_THAT(yol, AllOf(StartsWith("rc=3"), HasSubstr("sac parçası değil"),
                             HasSubstr("Teklif eksik: 1 parça ne kesilir ne satın alınır"),
                             HasSubstr(fmt::format("(eksik: 1 parça ne kesilir ne satın alınır: {})", ad)),
                             Not(HasSubstr("Kesim kontrolü temiz"))))
          << ad;
    }
  }
}

/// A plate milled thinner in places beyond what its thickness tolerance takes is no sheet part, and says why, on every
/// road; one whose floors only rim a bore through it, as counterbores do, is cut as one, and so is one with a mark sunk
/// in it. A turned bush with a flange is none.
TEST_F(AnalizKomutu, APlateWithABlindPocketIsNoSheetPartOnEveryRoadAndACounterboredOneIs) {
  const TopoDS_Shape plaka = test::kutu({200, 100, 10});
  const TopoDS_Shape cepli = BRepAlgoAPI_Cut(plaka, test::kutu({100, 50, 6}, {50, 25, 5})).Shape();
  const TopoDS_Shape havsali =
      BRepAlgoAPI_Cut(test::delik_ac(plaka, {100, 50, 0}, {0, 0, 1}, 11),
                      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(100, 50, 4), gp::DZ()), 9, 7).Shape())
          .Shape();
  EXPECT_THAT(yollarin_ozetleri(test::step_yaz({"Cep", cepli}, os::make_dirs(dir / "a") / "cep.step")),
              Each(AllOf(HasSubstr("0 sac parçası"), HasSubstr("Ağırlık  1,4 kg"),
                         HasSubstr("sac parçası değil (kör cep ya da kademe: 10 mm levhada 5 mm derinde 5000 mm² "
                                   "taban, bir deliğin tabanı değil; levhanın çeliğinden %12.5 eksik (kalınlık "
                                   "toleransı 0.5 mm, %5))"))));
  EXPECT_THAT(yollarin_ozetleri(test::step_yaz({"Havsa", havsali}, os::make_dirs(dir / "b") / "havsa.step")),
              Each(AllOf(HasSubstr("1 sac parçası"), Not(HasSubstr("sac parçası değil")))));

  // A 1 mm panel, 220 × 570, with a maker's mark of three letters sunk 0.5 mm, and the same panel with a quarter of
  // its area pocketed half its depth: 0.025 % and 12.5 % of its steel, where its tolerance takes 6 %.
  const TopoDS_Shape panel = test::kutu({220, 570, 1});
  TopoDS_Shape logolu = panel;
  for (const double x : {20.0, 25.0, 30.0})
    logolu = BRepAlgoAPI_Cut(logolu, test::kutu({3, 7, 1}, {x, 20, 0.5})).Shape();
  EXPECT_THAT(yollarin_ozetleri(test::step_yaz({"Logo", logolu}, os::make_dirs(dir / "c") / "logo.step")),
              Each(AllOf(StartsWith("rc=0"), HasSubstr("1 sac parçası"), Not(HasSubstr("sac parçası değil")))));
  const TopoDS_Shape yarim = BRepAlgoAPI_Cut(panel, test::kutu({110, 285, 1}, {55, 142.5, 0.5})).Shape();
  EXPECT_THAT(yollarin_ozetleri(test::step_yaz({"Cepli", yarim}, os::make_dirs(dir / "d") / "cepli.step")),
              Each(AllOf(HasSubstr("0 sac parçası"),
                         HasSubstr("sac parçası değil (kör cep ya da kademe: 1 mm levhada 0.5 mm derinde 31350 mm² "
                                   "taban, bir deliğin tabanı değil; levhanın çeliğinden %12.5 eksik"))));
  const TopoDS_Shape burc = test::kademeli_disk({{8, 4, 3}, {9, 4, 1}});
  EXPECT_THAT(yollarin_ozetleri(test::step_yaz({"Burc", burc}, os::make_dirs(dir / "e") / "burc.step")),
              Each(AllOf(HasSubstr("0 sac parçası"), HasSubstr("sac parçası değil (kör cep ya da kademe: 4 mm"))));
}

/// A 10 mm plate (0.5 mm under nominal, 5 %) with a Ø6 hole drilled in along it from its side lacks 9.4 % of the
/// plate of its outline, all of it the hole's, and is a sheet part on every road; the same plate with a groove of R5
/// milled across a skin lacks 6.5 %, which shows from the skin, and is none.
TEST_F(AnalizKomutu, APlateDrilledFromItsSideIsASheetPartOnEveryRoadAndAGroovedOneIsNone) {
  const TopoDS_Shape plaka = test::kutu({80, 60, 10});
  const auto boyuna = [&](double z, double r) {
    return BRepAlgoAPI_Cut(plaka, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-1, 30, z), gp::DX()), r, 82).Shape()).Shape();
  };
  EXPECT_THAT(yollarin_ozetleri(test::step_yaz({"Delikli", boyuna(5, 3)}, os::make_dirs(dir / "a") / "yan.step")),
              Each(AllOf(StartsWith("rc=0"), HasSubstr("1 sac parçası"), Not(HasSubstr("sac parçası değil")))));
  EXPECT_THAT(yollarin_ozetleri(test::step_yaz({"Oluklu", boyuna(10, 5)}, os::make_dirs(dir / "b") / "oluk.step")),
              Each(AllOf(HasSubstr("0 sac parçası"),
                         HasSubstr("sac parçası değil (hacim 45 cm³, levha olsaydı 48 cm³; levhanın çeliğinden %6.54 "
                                   "eksik (kalınlık toleransı 0.5 mm, %5))"))));
}

/// A placement that doubles what it places would give its part eight times its steel, which no road weighs: the
/// analysis, the kernel's own road and the bridge each refuse the file, naming the placement.
TEST_F(AnalizKomutu, AScaledPlacementIsRefusedByNameOnEveryRoad) {
  const fs::path montaj = test::step_yaz({"T",
                                          {},
                                          {{"A", test::delikli_plaka({100, 50, 2}, {{30, 25}}, 10)},
                                           test::Urun{"B", test::kutu({80, 40, 3})}.konumda({0, 0, 100})}},
                                         dir / "montaj.step");
  const std::string metin = os::read_file(montaj);
  const Match yer = Regex(R"((#[0-9]+) = ITEM_DEFINED_TRANSFORMATION\('','',#[0-9]+,(#[0-9]+)\);)").search(metin);
  ASSERT_TRUE(yer);
  const Match nokta = Regex(fmt::format(R"({} = AXIS2_PLACEMENT_3D\('',(#[0-9]+),)", yer[2])).search(metin);
  ASSERT_TRUE(nokta);
  const fs::path olcekli = os::make_dirs(dir / "ice") / "olcekli.step";
  os::write_file(olcekli, text::replace(metin, yer[0],
                                        fmt::format("{} = CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',$,$,{},2.,$);",
                                                    yer[1], nokta[1])));
  const std::string neden = fmt::format("{} yerleşimi parçayı 2 kat ölçekliyor", yer[1]);

  const os::RunResult okunan = analiz(olcekli);
  EXPECT_EQ(okunan.exit_code, 1) << okunan.out << okunan.err;
  EXPECT_THAT(okunan.err, HasSubstr(neden));
  const auto kovex = [](std::vector<std::string> argumanlar) {
    return os::run({os::sibling_program("kovex"), std::move(argumanlar)}, {.time_limit_s = 120});
  };
  const os::RunResult kopru = kovex({"kopru", os::to_text(olcekli), "-o", os::to_text(dir / "h")});
  EXPECT_EQ(kopru.exit_code, 1);
  EXPECT_THAT(kopru.err, HasSubstr(neden));
  const fs::path model = write("m.kovex", R"({"ozellikler": [{"id": "s", "tur": "step", "kaynak": "olcekli.step"}]})");
  const os::RunResult kur = kovex({"kur", os::to_text(model)});
  EXPECT_EQ(kur.exit_code, 1);
  EXPECT_THAT(kur.out, HasSubstr(neden));
}

TEST_F(AnalizKomutu, ANestingCutShortByItsTimeBudgetIsPointedOut) {
  os::write_file(data_dir / "ayarlar.json", R"({"nesting_ayarlari": {"sure_butcesi_sn": 1e-9}})");
  EXPECT_THAT(analiz(ornek).err, HasSubstr("süre bütçesini aştı"));
}

TEST_F(AnalizKomutu, AFileThatCannotBeAnalysedGivesOneLineAndNoOutput) {
  for (const fs::path& dosya :
       {dir / "yok.xlsx", write("bos.xlsx", ""), write("yarim.xlsx", os::read_file(ornek, 2000)),
        write("yazi.pdf", "merhaba"), write("not.txt", "merhaba"), dir.path()}) {
    const os::RunResult sonuc = analiz(dosya);
    EXPECT_EQ(sonuc.exit_code, 1) << dosya;
    EXPECT_THAT(text::lines(sonuc.err), ElementsAre(StartsWith("morvel: "))) << dosya;
    EXPECT_FALSE(os::exists(cikti)) << dosya;
  }
}

TEST_F(AnalizKomutu, AnOutputFolderThatCannotBeMadeIsAnError) {
  write("out", "bir dosya");
  const os::RunResult sonuc = analiz(ornek);
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.err, HasSubstr(os::to_text(cikti)));
}

/// An operator loads the whole folder onto the laser: after two jobs, one way round or the other, it holds the last
/// one's files alone, and what a killed run left in it is gone.
TEST_F(AnalizKomutu, TwoJobsIntoOneFolderLeaveTheLastOneAlone) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const fs::path liste =
      test::liste_yaz(dir / "plaka.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                           {1, "G1", "Frame", 1, "pcs"},
                                           {2, "P1", "PL 8x200x300", 2, "pcs", "S235JR"},
                                           {2, "P2", "PL 5x100x100", 1, "pcs", "S235JR"}});
  for (const bool ornek_once : {true, false}) {
    os::discard(cikti);
    // What a killed run leaves: its staging folder, and a half-written list.
    write("out/.morvel-0badf00d/kesim/yarim.dxf", "");
    write("out/.morvel.json.0badf00d.tmp", "{");
    const os::RunResult ilk = ornek_once ? analiz(ornek) : analiz(liste);
    ASSERT_EQ(ilk.exit_code, 0) << ilk.err;
    EXPECT_FALSE(os::exists(cikti / ".morvel-0badf00d"));
    EXPECT_FALSE(os::exists(cikti / ".morvel.json.0badf00d.tmp"));
    const os::RunResult ikinci = ornek_once ? analiz(liste) : analiz(ornek);
    ASSERT_EQ(ikinci.exit_code, 0) << ikinci.err;
    const std::string eski = ornek_once ? "MS-100" : "G1";
    const std::string yeni = ornek_once ? "G1" : "MS-100";
    std::size_t yenisi = 0;
    for (const fs::path& dosya : os::list_files_below(cikti)) {
      const std::string ad = os::to_text(dosya.lexically_relative(cikti));
      if (ad.starts_with(".")) continue;
      EXPECT_THAT(ad, Not(HasSubstr(eski))) << ornek_once;
      yenisi += text::contains(ad, yeni) || text::contains(ad, ornek_once ? "P1" : "MS-1");
    }
    EXPECT_GT(yenisi, 3u);
    EXPECT_THAT(ikinci.out,
                HasSubstr(fmt::format("Silindi  önceki işin ({})", ornek_once ? "MS-100_A.xlsx" : "plaka.xlsx")));
    EXPECT_THAT(ikinci.err, Not(HasSubstr("bu işe ait olmayan")));
    EXPECT_THAT(yazilanlar(), ElementsAre(AllOf(StartsWith(yeni), EndsWith(".selvo")), "is_emirleri.html",
                                          "kaynak_takip.xlsx", "kesim", "rapor.xlsx", "teklif.html"));
  }
}

TEST_F(AnalizKomutu, AFullDiskLeavesTheEarlierFilesAlone) {
  if (os::kPlatform == os::Platform::kWindows) GTEST_SKIP() << "needs a limit on file sizes";
  write("out/rapor.xlsx", "eski");
  // In blocks of 512 bytes: the stores fit, and the cutting drawings do not.
  const os::RunResult sonuc =
      os::run({"sh",
               {"-c", R"(trap '' XFSZ; ulimit -f 60; exec "$@")", "sh", os::to_text(os::sibling_program("morvel")),
                "analiz", os::to_text(ornek), "-o", os::to_text(cikti)}});
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.err, HasSubstr("morvel: "));
  EXPECT_THAT(yazilanlar(), ElementsAre("rapor.xlsx"));
  EXPECT_EQ(os::read_file(cikti / "rapor.xlsx"), "eski");
  // A job whose documents the shop does not have is in neither record.
  EXPECT_FALSE(os::exists(data_dir / "projeler.json"));
  EXPECT_FALSE(os::exists(data_dir / "derlem.json"));
}

TEST_F(AnalizKomutu, RunsAtOnceOnOneDataDirectoryKeepEveryRecord) {
  constexpr int kIsler = 8;
  std::vector<os::RunResult> sonuclar(kIsler);
  {
    std::vector<std::jthread> isler;
    for (int i = 0; i < kIsler; ++i) {
      const fs::path liste = test::liste_yaz(dir / fmt::format("is{}.xlsx", i),
                                             {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                              {1, fmt::format("G{}", i), "Frame", 1, "pcs"},
                                              {2, fmt::format("P{}", i), "PL 8x100x200", 1, "pcs", "S235JR"}});
      isler.emplace_back([&, i, liste] {
        sonuclar[i] = os::run({os::sibling_program("morvel"),
                               {"analiz", os::to_text(liste), "-o", os::to_text(dir / fmt::format("out{}", i))}},
                              {.time_limit_s = 300});
      });
    }
  }
  for (const os::RunResult& sonuc : sonuclar) EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_EQ(json::parse(os::read_file(data_dir / "projeler.json")).size(), std::size_t{kIsler});
  EXPECT_EQ(json::parse(os::read_file(data_dir / "derlem.json"))["kayitlar"].size(), std::size_t{kIsler});
}

/// Runs killed at any point, side by side on one data directory: the archive and the corpus name only jobs whose
/// documents are in their folder, and every run that ended is in both.
TEST_F(AnalizKomutu, RunsKilledAtRandomLeaveARecordOnlyWithTheirDocuments) {
  constexpr int kIsler = 16;
  std::vector<fs::path> listeler;
  for (int i = 0; i < kIsler; ++i) {
    listeler.push_back(test::liste_yaz(dir / fmt::format("is{}.xlsx", i),
                                       {{"Level", "Part No", "Description", "Qty", "Unit", "Material"},
                                        {1, fmt::format("G{}", i), "Frame", 1, "pcs"},
                                        {2, fmt::format("P{}", i), "PL 8x100x200", 1, "pcs", "S235JR"}}));
  }
  std::mt19937 rastgele(54);
  std::uniform_real_distribution<double> sure(0.02, 1.0);
  std::vector<os::RunResult> sonuclar(kIsler);
  {
    std::vector<std::jthread> isler;
    for (int i = 0; i < kIsler; ++i) {
      // Every third run is left to end, the others are killed when their time is up, wherever they are.
      const double sinir = i % 3 == 0 ? 300 : sure(rastgele);
      isler.emplace_back([&, i, sinir] {
        sonuclar[i] = os::run({os::sibling_program("morvel"),
                               {"analiz", os::to_text(listeler[i]), "-o", os::to_text(dir / fmt::format("out{}", i))}},
                              {.time_limit_s = sinir});
      });
    }
  }
  const auto belgeleri_var = [&](const std::string& liste) {
    const auto yer = std::ranges::find(listeler, os::to_path(liste));
    if (yer == listeler.end()) return false;
    const fs::path klasor = dir / fmt::format("out{}", yer - listeler.begin());
    return std::ranges::all_of(std::initializer_list<std::string_view>{"rapor.xlsx", "teklif.html", "is_emirleri.html",
                                                                       "kaynak_takip.xlsx", "kesim"},
                               [&](std::string_view ad) { return os::exists(klasor / ad); });
  };
  std::set<std::string> arsivdekiler;
  if (os::exists(data_dir / "projeler.json")) {
    for (const Json& kayit : json::parse(os::read_file(data_dir / "projeler.json"))) {
      const std::string liste = json::text(kayit, "dosya");
      EXPECT_TRUE(belgeleri_var(liste)) << liste;
      arsivdekiler.insert(liste);
    }
  }
  std::set<std::string> derlemdekiler;
  if (os::exists(data_dir / "derlem.json")) {
    const Json derlem = json::parse(os::read_file(data_dir / "derlem.json"));
    for (const auto& [liste, kayit] : derlem["kayitlar"].items()) {
      EXPECT_TRUE(belgeleri_var(liste)) << liste;
      derlemdekiler.insert(liste);
    }
  }
  int bitenler = 0;
  for (int i = 0; i < kIsler; ++i) {
    if (sonuclar[i].outcome != os::Outcome::kExited) continue;
    ++bitenler;
    const std::string liste = os::to_text(listeler[i]);
    EXPECT_EQ(sonuclar[i].exit_code, 0) << sonuclar[i].err;
    EXPECT_TRUE(arsivdekiler.contains(liste) && derlemdekiler.contains(liste)) << liste;
  }
  EXPECT_GE(bitenler, kIsler / 3);
  // The next run of each folder sweeps what a killed one left there.
  {
    std::vector<std::jthread> isler;
    for (int i = 0; i < kIsler; ++i) {
      if (sonuclar[i].outcome == os::Outcome::kExited) continue;
      isler.emplace_back([&, i] {
        sonuclar[i] = os::run({os::sibling_program("morvel"),
                               {"analiz", os::to_text(listeler[i]), "-o", os::to_text(dir / fmt::format("out{}", i))}},
                              {.time_limit_s = 300});
      });
    }
  }
  for (int i = 0; i < kIsler; ++i) {
    EXPECT_TRUE(sonuclar[i].succeeded()) << sonuclar[i].err;
    for (const fs::path& girdi : os::list_dir(dir / fmt::format("out{}", i))) {
      EXPECT_FALSE(os::to_text(girdi.filename()).starts_with(".morvel-")) << girdi;
    }
  }
}

TEST_F(AnalizKomutu, ARunSweepsTheCacheFilesThatKilledWritersLeftAndNoOtherWritersFiles) {
  const fs::path liste = test::liste_yaz(dir / "is.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit"},
                                                           {1, "G1", "Frame", 1, "pcs"},
                                                           {2, "B1", "Bolt ISO 4017 M12x40", 8, "pcs"}});
  const fs::path onbellek = data_dir / "onbellek";
  const auto yarim = [&](const fs::path& yol) {
    os::make_dirs(yol.parent_path());
    os::write_file(yol, "yarım");
    os::write_file(os::with_appended(yol, ".lock"), "");
  };
  yarim(onbellek / "gorsel" / "p.png.0badc0de.tmp");
  yarim(onbellek / "model" / "k" / "P1.dxf.00000001.tmp");
  const fs::path yazilan = onbellek / "b.json.1ce1ce1c.tmp";
  yarim(yazilan);
  const os::FileLock yaziyor(os::with_appended(yazilan, ".lock"));  // Another run, that still writes it.

  const os::RunResult sonuc = analiz(liste);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  std::vector<fs::path> kalanlar;
  for (const fs::path& dosya : os::list_files_below(onbellek)) kalanlar.push_back(dosya.lexically_relative(onbellek));
  EXPECT_THAT(kalanlar, ElementsAre("b.json.1ce1ce1c.tmp", "b.json.1ce1ce1c.tmp.lock"));
}

TEST_F(AnalizKomutu, StoresThatCannotBeReadOrWrittenAreSaid) {
  const fs::path liste = test::liste_yaz(dir / "is.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit"},
                                                           {1, "G1", "Frame", 1, "pcs"},
                                                           {2, "B1", "Bolt ISO 4017 M12x40", 8, "pcs"}});
  os::write_file(data_dir / "stok.json", R"({"levhalar": [)");
  os::write_file(data_dir / "projeler.json", "[{");
  os::RunResult sonuc = analiz(liste);
  EXPECT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_THAT(text::lines(sonuc.out),
              IsSupersetOf({"Kayıtlar Bozuk JSON, varsayılan kullanıldı: " + os::to_text(data_dir / "stok.json"),
                            "         Bozuk dosya projeler.json.bozuk olarak saklandı, yerine yenisi yazıldı: " +
                                os::to_text(data_dir / "projeler.json")}));
  EXPECT_THAT(os::read_file(data_dir / "log/pelmora.log"), HasSubstr("projeler.json.bozuk olarak saklandı"));

  os::remove(data_dir / "projeler.json");
  os::make_dirs(data_dir / "projeler.json");
  sonuc = analiz(liste);
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.err, HasSubstr("morvel: Analiz arşive yazılamadı: Dosya yazılamadı: " +
                                   os::to_text(data_dir / "projeler.json")));
  EXPECT_THAT(yazilanlar(), Contains("rapor.xlsx"));
}

/// A small English list, a leg's box section in whatever unit the user wrote it: a unit of its kind reads as the list
/// does in metres, and a cell that cannot be meant as written fails the run by its row. A bolt's two lengths are its
/// length and its thread's.
TEST_F(AnalizKomutu, EveryCellReadsInItsUnitOrFailsTheRunByItsRow) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const auto liste = [&](const Cell& boy, const Cell& birim, const Cell& civatalar) {
    return test::liste_yaz(dir / "en.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit", "Weight kg"},
                                             {0, "EN-100", "Frame", 1, "pcs"},
                                             {1, "EN-110", "Leg", 4, "pcs"},
                                             {2, "EN-111", "SHS 40x40x3 - S235JR", boy, birim},
                                             {1, "EN-120", "Hex bolt ISO 4014 - M16 x 120 x 38", civatalar, "pcs", 0.2},
                                             {1, "EN-130", "Hex nut ISO 4032 M16", 4, "pcs", 0.03}});
  };
  const auto rakamlar = [](const os::RunResult& sonuc) {
    std::vector<std::string> satirlar;
    for (const std::string& satir : text::split(sonuc.out, "\n")) {
      if (text::starts_with_any(satir, {"Kalem", "Ağırlık", "Teklif"})) satirlar.push_back(satir);
    }
    return satirlar;
  };
  const os::RunResult duz = analiz(liste(0.72, "M", 4));
  ASSERT_EQ(duz.exit_code, 0) << duz.err;
  EXPECT_THAT(duz.out, HasSubstr("1 profil kesimi"));
  Row civata;
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    if (sayfa.name != "Cıvata Listesi") continue;
    for (const Row& satir : sayfa.table()) {
      if (cell_at(satir, 10).to_text() == "EN-120") civata = satir;
    }
  }
  EXPECT_EQ(cell_at(civata, 6).try_real(), 120.0);

  for (const auto& [boy, birim] : std::vector<std::pair<Cell, Cell>>{{720, "MM"}, {72, "cm"}, {"720 mm", "M"}}) {
    const os::RunResult sonuc = analiz(liste(boy, birim, 4));
    EXPECT_EQ(sonuc.exit_code, 0) << boy.to_text() << " " << birim.to_text() << sonuc.err;
    EXPECT_EQ(rakamlar(sonuc), rakamlar(duz)) << boy.to_text() << " " << birim.to_text();
  }
  const struct {
    Cell boy, birim, civatalar;
    const char* hata;
  } reddedilenler[] = {
      {2, "LTR", 4, "HATA Satır 4: birim 'L' bilinmiyor"},
      {0.72, "M", "four", "HATA Satır 5: miktar okunamadı ('four'): sayı değil; 0 sayıldı"},
      {0.72, "M", 2.5, "HATA Satır 5: miktar '2.5' PC için olamaz"},
  };
  for (const auto& [boy, birim, civatalar, hata] : reddedilenler) {
    const os::RunResult sonuc = analiz(liste(boy, birim, civatalar));
    EXPECT_EQ(sonuc.exit_code, 1) << hata;
    EXPECT_THAT(sonuc.err, HasSubstr(hata));
    EXPECT_THAT(yazilanlar(), Contains("teklif.html"));
  }
}

/// A package of a bolt and two plates: a weight written with a decimal comma fails the run by its row, and an empty
/// revision cell leaves the bolt its size.
TEST_F(AnalizKomutu, ADrawingPackagesTableIsReadCellByCell) {
  const auto ciz = [&](const char* ad, const test::PaketCizimi& cizim) {
    return test::paket_cizimi(cizim).save(dir / ad);
  };
  const auto paket = [&](const char* agirlik, const char* rev = "A", const char* antet = "ASSEM 8.1 kg") {
    return ciz("TOP_A.pdf", {"TOP TOP A",
                             antet,
                             "- -",
                             {fmt::format("10|PL1|{}|PLATE|{} kg|2", rev, agirlik), "20|PL2|A|PLATE|3 kg|1",
                              "30|DIN933||M8 HEX BOLT|0.1 kg|1"}});
  };
  ciz("PL1_A.pdf", {"PLATE PL1 A", "PART 2.5 kg", "S235 PLT_4MM"});
  ciz("PL2_A.pdf", {"PLATE PL2 A", "PART 3 kg", "S235 PLT_4MM"});
  // Their contours, of the area that their weights give at 4 mm.
  dxffile::save(test::plate(200, 398), dir / "PL1_A_CON.dxf");
  dxffile::save(test::plate(300, 318.5), dir / "PL2_A_CON.dxf");
  const os::RunResult okunan = analiz(paket("2.5"));
  EXPECT_EQ(okunan.exit_code, 0) << okunan.err;
  EXPECT_THAT(okunan.out, HasSubstr("Ağırlık  8,1 kg"));
  std::string dis;
  for (const xlsx::Sheet& sayfa : xlsx::read(cikti / "rapor.xlsx")) {
    if (sayfa.name != "Cıvata Listesi") continue;
    for (const Row& satir : sayfa.table()) {
      if (cell_at(satir, 10).to_text() == "DIN933") dis = cell_at(satir, 4).to_text();
    }
  }
  EXPECT_EQ(dis, "M8");
  // The plates' raw material is named by the engine from their code, and so in the reader's language.
  EXPECT_THAT(sayfa_metinleri(cikti / "rapor.xlsx", "BOM Ağacı"), Contains("Sac 4 mm - S235"));
  ASSERT_EQ(analiz(paket("2.5"), {"--dil", "en"}).exit_code, 0);
  EXPECT_THAT(sayfa_metinleri(cikti / "rapor.xlsx", "BOM Tree"), Contains("Sheet 4 mm - S235"));

  const os::RunResult reddedilen = analiz(paket("2,5"));
  EXPECT_EQ(reddedilen.exit_code, 1);
  EXPECT_THAT(reddedilen.err, HasSubstr("HATA TOP parça listesi, satır 10: ağırlık '2,5' okunmadı"));

  // A title block that says a tenth of what its parts weigh does not give the job its weight.
  const os::RunResult yanlis_antet = analiz(paket("2.5", "A", "ASSEM 0.81 kg"));
  EXPECT_EQ(yanlis_antet.exit_code, 0) << yanlis_antet.err;
  EXPECT_THAT(yanlis_antet.out, HasSubstr("Ağırlık  8,1 kg"));

  // Listed at rev B, with rev A's drawing alone: the plate is cut from neither, and the job is not whole.
  const os::RunResult baska_rev = analiz(paket("2.5", "B"));
  EXPECT_EQ(baska_rev.exit_code, 3) << baska_rev.out << baska_rev.err;
  EXPECT_THAT(baska_rev.out + baska_rev.err, HasSubstr("listedeki rev B çizimi (PL1_B.pdf) pakette yok"));
  EXPECT_THAT(baska_rev.out, Not(HasSubstr("Kesim kontrolü temiz")));
}

/// The designer's own drawings, renamed as a package's would be, have a parts table without a weight column: the
/// refusal says what the drawing lacks.
TEST_F(AnalizKomutu, ADrawingRefusedAsAPackageSaysWhatItLacks) {
  const auto ciz = [&](const char* ad, std::string_view tur) {
    return test::PdfBuilder()
        .text_below({60, 300}, "1 SPR-V1 1000.03 Slider rod 2", 8)
        .text_below({60, 320}, "ITEM ITEM ID ITEM NAME QTY", 8)
        .text_below({60, 400}, fmt::format("NAME ID REVISION {}", tur), 8)
        .save(dir / ad);
  };
  const os::RunResult montaj = analiz(ciz("SPR-V1 1000.00_A.pdf", "ASSEM"));
  EXPECT_EQ(montaj.exit_code, 1);
  EXPECT_THAT(montaj.err, HasSubstr("ana montaj çiziminin parça listesi okunamadı (ilk sayfasında WEIGHT yok)"));
  const os::RunResult tursuz = analiz(ciz("SPR-V1 1000.01_A.pdf", "GENERAL ARRANGEMENT"));
  EXPECT_EQ(tursuz.exit_code, 1);
  EXPECT_THAT(tursuz.err, HasSubstr("format tanınmadı"));
  EXPECT_THAT(tursuz.err, HasSubstr("Çizim paketinin ana çizimi sayılmadı: ilk sayfasında WEIGHT, ASSEM yok."));
}

/// The summary names the data directory that the prices and settings came from, and says when this run made it: a
/// misspelt PELMORA_VERI gives an empty one, whose quotation is not the shop's.
TEST_F(AnalizKomutu, TheSummaryNamesTheDataDirectoryAndSaysWhenItWasMade) {
  os::copy(ornek.parent_path() / "veri", data_dir.path());
  const os::RunResult sonuc = analiz(ornek);
  EXPECT_THAT(text::lines(sonuc.out), Contains("Veri     " + os::to_text(data_dir.path())));
  const fs::path yanlis = data_dir / "yazim_hatasi";
  const os::RunResult yeni = os::run({os::sibling_program("morvel"),
                                      {"analiz", os::to_text(ornek), "-o", os::to_text(cikti)},
                                      {},
                                      {{"PELMORA_VERI", os::to_text(yanlis)}}},
                                     {.time_limit_s = 300});
  EXPECT_THAT(yeni.out, HasSubstr("Veri     " + os::to_text(yanlis) + " (yoktu, bu çalıştırmada oluşturuldu"));
}

TEST_F(AnalizKomutu, BadUsageGivesStatus2) {
  for (const std::vector<std::string>& secenekler :
       {std::vector<std::string>{"--adet", "0"}, {"--adet", "x"}, {"--dil", "de"}, {"--yok"}}) {
    EXPECT_EQ(analiz(ornek, secenekler).exit_code, 2) << secenekler.front();
  }
  EXPECT_THAT(analiz(ornek, {"--adet", "abc"}).err,
              HasSubstr("--adet: 'abc' bir ürün adedi değil: 1 ile 2147483647 arasında bir tam sayı verin"));
}

/// The help and a wrong use are told before the line is parsed, in the language that the line or else the saved
/// settings ask for.
TEST_F(AnalizKomutu, TheHelpSpeaksTheLanguageOfTheLineOrOfTheSettings) {
  const auto morvel = [](std::vector<std::string> argumanlar) {
    return os::run({os::sibling_program("morvel"), std::move(argumanlar)}, {.time_limit_s = 60});
  };
  const os::RunResult turkce = morvel({"analiz", "--help"});
  EXPECT_EQ(turkce.exit_code, 0);
  EXPECT_THAT(turkce.out, AllOf(HasSubstr("Usage: morvel analiz [OPTIONS] dosya"), HasSubstr("Çıktı klasörü")));

  os::write_file(data_dir / "ayarlar.json", R"({"dil": "en"})");
  const struct {
    std::vector<std::string> argumanlar;
    int durum;
    const char* beklenen;
  } durumlar[] = {
      {{"--help"}, 0, "Makes the report, cutting files, quotation and work orders of a parts list"},
      {{"analiz", "--help"}, 0, "Usage: morvel analiz [OPTIONS] file"},
      {{"derlem", "--help"}, 0, "add files to the pool"},
      {{"analiz", "--adet", "0", "x.xlsx"}, 2, "'0' is not a number of products"},
      {{"analiz"}, 2, "file is required"},
  };
  for (const auto& [argumanlar, durum, beklenen] : durumlar) {
    const os::RunResult sonuc = morvel(argumanlar);
    EXPECT_EQ(sonuc.exit_code, durum) << argumanlar.back();
    EXPECT_THAT(sonuc.out + sonuc.err, HasSubstr(beklenen));
    EXPECT_THAT(turkce_sozcukler(sonuc.out + sonuc.err, {}), IsEmpty()) << sonuc.out << sonuc.err;
  }
  // The line asks before the settings do.
  EXPECT_THAT(morvel({"analiz", "--help", "--dil", "tr"}).out, HasSubstr("Çıktı klasörü"));
  os::discard(data_dir / "ayarlar.json");
  EXPECT_THAT(morvel({"analiz", "--help", "--dil", "en"}).out, HasSubstr("Output folder"));
  EXPECT_FALSE(os::exists(data_dir / "profiller")) << "the help made the data directory's folders";
}

}  // namespace
}  // namespace morvel
