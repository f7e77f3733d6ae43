// The production package: part entries, proposed groups, raw material and stock codes, and the file.
#include "projects/selvopack/selvopack.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "base/os/files.h"
#include "host/oku/oku.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/urun/urun.h"

namespace morvel::selvopack {
namespace {

using testing::ElementsAre;

// Each character that is neither letter nor digit becomes one hyphen, and runs are not merged: the
// blank, slash and blank in "DC01 / 1.0330" give three. Hyphens at the ends are dropped, which
// leaves nothing of "--". Stock items are matched by these codes, so a change here would split one
// material into two.
TEST(Kod, CodesAreUpperCaseLettersAndNumbers) {
  const std::pair<const char*, const char*> kOrnekler[] = {{"S235JR", "S235JR"},
                                                           {"s355j2+n", "S355J2-N"},
                                                           {" 1.4301 ", "1-4301"},
                                                           {"DC01 / 1.0330", "DC01---1-0330"},
                                                           {"ø20", "Ø20"},
                                                           {"40×5", "40-5"},
                                                           {"--", ""},
                                                           {"straße", "STRASSE"}};
  for (const auto& [metin, beklenen] : kOrnekler) EXPECT_EQ(kod(metin), beklenen) << metin;
  // The thickness keeps its decimal comma, which kod would turn into a hyphen, and a whole number
  // is written without decimals.
  EXPECT_EQ(sac_kodu(2.5, "S235JR"), "SAC-S235JR-2,5");
  EXPECT_EQ(sac_kodu(3.0, "S235JR"), "SAC-S235JR-3");
  // A missing grade is written as X in a sheet code, while a missing section in a profile code
  // just leaves its place empty.
  EXPECT_EQ(sac_kodu(1.25, ""), "SAC-X-1,25");
  EXPECT_EQ(profil_kodu("40x40x3", "S235JR"), "PRF-40X40X3-S235JR");
  EXPECT_EQ(profil_kodu("", "S355"), "PRF--S355");
}

/// Root 100 with the frame 110 (coated; a bent 3 mm plate and a tube), a flat 3 mm plate and a bought part.
class Paket : public test::FreshData {
 protected:
  // Builds the tree first, then the analysis and the costing that refer to it. The package numbers
  // the entries depth first: n0 is the root, n1 the frame, n2 and n3 its parts C and D, n4 the
  // plate E and n5 the bought part F.
  Paket() {
    Kalem& b = urun.montaj(urun.kok(), {.objekt_id = "110", .ad = "Frame", .kaplama = " RAL 7035 "});
    Kalem& c = urun.parca(b, {.objekt_id = "C", .net_kg = 1.2});
    Kalem& d = urun.parca(b, {.objekt_id = "D", .miktar = 2, .net_kg = 0.8});
    Kalem& e = urun.parca(urun.kok(), {.objekt_id = "E", .miktar = 3, .net_kg = 1.1});
    urun.satinalma(urun.kok(), {.objekt_id = "F"});
    urun.kok().objekt_id = "100";
    const malzeme::Malzeme sac3{.tur = "Sac", .kalinlik = 3.0, .kalite = "S235JR"};
    // The analysis holds pointers into the tree. The order matters too: op.sac_saatleri below is
    // matched to this list by position, so its empty first element belongs to C and the second to
    // E.
    ha.sac_parcalar = {{.parca = &c, .malzeme = sac3, .bukum = BukumBilgisi{.var = true, .tahmini_sayi = 1}},
                       {.parca = &e, .malzeme = sac3}};
    ha.kesimler = {{.parca = &d, .malzeme = {.tur = "Boru", .kesit = "40x40x3", .kalite = "S235JR"}, .boy_mm = 1250}};
    // These are the rounded hours of the costing. They differ slightly from the exact ones set
    // further down, so a test can tell which of the two the package took.
    op.parcalar = {{.objekt_id = "E", .adet = 3, .kesim_saat = 1.5}};
    op.gruplar = {{.objekt_id = "110", .adet = 2, .islem = operasyon::GrupIslemi::kaynak, .saat = 3.0},
                  {.objekt_id = "100", .adet = 1, .islem = operasyon::GrupIslemi::montaj, .saat = 1.23}};
    // The hours as charged, unrounded, and the loading of two sheets, which is no part's.
    op.sac_saatleri = {{}, {.kesim = 1.500003}};
    // Matched by position to op.gruplar: 3.0 belongs to the welding of 110, 1.23456 to the
    // assembly of 100.
    op.grup_saatleri = {3.0, 1.23456};
    op.levha_hazirliklari = {{{3, "Yapı çeliği", 2}, 1.0 / 6}};
  }

  // Declared before ha and so destroyed after it, because ha points to parts of this tree.
  test::UrunAgaci urun;
  analiz::HammaddeAnalizi ha;
  operasyon::OperasyonSonucu op;
};

TEST_F(Paket, EntriesPointToEarlierOnesAndCarryTheirHours) {
  // The drawings are keyed by the part's objekt_id, here for E alone.
  const Json paket = paket_olustur(urun.bom, ha, op, {{"E", {{"DRW", "E.pdf"}, {"DXF", "≠rev: E_01.dxf"}}}});
  const Json& p = paket["parcalar"];
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0]["ust"], nullptr);
  // The exact 1.23456 shows that the hours come from grup_saatleri and not from the 1.23 in the
  // group.
  EXPECT_EQ(p[0]["sureler_saat"]["montaj"], 1.23456);
  // Loading the sheets belongs to no single part, so the root carries it as cutting time: 1/6
  // hour, rounded to five decimals.
  EXPECT_EQ(p[0]["sureler_saat"]["kesim"], 0.16667);
  // Hours in an entry are for one piece: 3.0 for the group's 2 pieces gives 1.5.
  EXPECT_EQ(p[1]["sureler_saat"]["kaynak"], 1.5);
  EXPECT_EQ(p[2]["ust"], "n1");
  EXPECT_EQ(p[2]["stok_kod"], "SAC-S235JR-3");
  EXPECT_EQ(p[2]["malzeme"], "3 mm S235JR");
  EXPECT_EQ(p[3]["tur"], "profil");
  // The cut length of 1250 mm, in metres for one piece.
  EXPECT_EQ(p[3]["m_adet"], 1.25);
  // 1.500003 hours over 3 pieces is 0.500001, which five decimals bring to 0.5.
  EXPECT_EQ(p[4]["sureler_saat"]["kesim"], 0.5);
  EXPECT_EQ(p[4]["etkin"], 3);
  // The DXF, whose name carries the "≠rev:" mark of another revision, is left out; only the
  // drawing that fits goes along.
  EXPECT_EQ(p[4]["cizim"], Json({{"DRW", "E.pdf"}}));
  EXPECT_EQ(p[5]["sinif"], "satinalma");
  EXPECT_EQ(paket["proje"]["kod"], "100");
}

/// What Selvo plans: each entry's hours for one of it, times how many of it the job makes.
std::map<std::string, double> geplante_saatler(const Json& paket) {
  // Multiplying by etkin undoes the division that made the hours per piece, so the sums can be
  // compared with the costing's figures for the whole job.
  std::map<std::string, double> saatler;
  for (const Json& p : paket["parcalar"]) {
    for (const auto& [islem, saat] : p["sureler_saat"].items())
      saatler[islem] += saat.get<double>() * p["etkin"].get<double>();
  }
  return saatler;
}

// All hours grow with the number of products except the loading of the sheets, which is charged
// once for the job. For 5 products cutting must come to 5 × 0.2 + 1/6 = 1.1667 hours. Dividing by
// the wrong quantity would still pass for 1 product, hence the 3 and the 5.
TEST(PaketSaatleri, PlanTheHoursThatTheCostingChargesForAnyNumberOfProducts) {
  for (const double urun_adedi : {1.0, 3.0, 5.0}) {
    // A welded frame with a plate of two pieces in each product; the costing's figures are for the whole job.
    test::UrunAgaci urun(urun_adedi);
    Kalem& cerceve = urun.montaj(urun.kok(), {.objekt_id = "110", .ad = "Frame"});
    Kalem& plaka = urun.parca(cerceve, {.objekt_id = "P", .miktar = 2});
    analiz::HammaddeAnalizi ha;
    ha.sac_parcalar = {{.parca = &plaka, .malzeme = {.tur = "Sac", .kalinlik = 3.0, .kalite = "S235JR"}}};
    operasyon::OperasyonSonucu op;
    op.gruplar = {{.objekt_id = "110", .adet = urun_adedi, .islem = operasyon::GrupIslemi::kaynak},
                  {.objekt_id = "K", .adet = urun_adedi, .islem = operasyon::GrupIslemi::montaj}};
    op.sac_saatleri = {{.kesim = 0.2 * urun_adedi, .bukum = 0.1 * urun_adedi}};
    op.grup_saatleri = {1.5 * urun_adedi, 2.7 * urun_adedi};
    op.levha_hazirliklari = {{{3, "Yapı çeliği", 2}, 1.0 / 6}};

    const std::map<std::string, double> saat = geplante_saatler(paket_olustur(urun.bom, ha, op));
    // The tolerance leaves room for hours rounded to five decimals: an error of up to 0.000005 in
    // an entry is multiplied by as many as 10 plates.
    EXPECT_NEAR(saat.at("kesim"), 0.2 * urun_adedi + 1.0 / 6, 1e-4) << urun_adedi;
    EXPECT_NEAR(saat.at("bukum"), 0.1 * urun_adedi, 1e-4) << urun_adedi;
    EXPECT_NEAR(saat.at("kaynak"), 1.5 * urun_adedi, 1e-4) << urun_adedi;
    EXPECT_NEAR(saat.at("montaj"), 2.7 * urun_adedi, 1e-4) << urun_adedi;
  }
}

TEST_F(Paket, GroupsFollowTheWorkedExample) {
  const Json gruplar = paket_olustur(urun.bom, ha, op)["oneri_gruplar"];
  ASSERT_EQ(gruplar.size(), 3u);
  // The welded frame takes its parts with it, and its route joins what they need: laser and
  // bending for C, the saw for the tube D, then welding, and painting because the frame is coated.
  EXPECT_EQ(gruplar[0], Json::parse(R"({"ad": "110 Frame", "rota": ["laser_cut", "saw", "bend", "fabrication", "weld",
      "qc_weld", "paint", "qc_paint"], "parcalar": ["n1", "n2", "n3"]})"));
  // E lies outside the welded frame, so it goes into a cutting group named by thickness and grade.
  // It has no bend, hence no bending step.
  EXPECT_EQ(gruplar[1], Json::parse(R"({"ad": "Kesim 3 mm S235JR", "rota": ["laser_cut", "qc_final"],
      "parcalar": ["n4"]})"));
  // The root gets an assembly group of its own. The bought part n5 is in none of the three groups.
  EXPECT_EQ(gruplar[2], Json::parse(R"({"ad": "Montaj 100", "rota": ["assembly", "qc_final"], "parcalar": ["n0"]})"));
}

TEST_F(Paket, RawMaterialIsSummedByStockItem) {
  // Two 1000×2000×3 blanks of S235JR.
  Kalem& g = urun.parca(urun.kok(), {.objekt_id = "G", .miktar = 2, .ebat_mm = {{1000, 2000}}});
  // Replaces the fixture's plates, so C and E add nothing to the sheet total; the tube in
  // ha.kesimler stays.
  ha.sac_parcalar = {{.parca = &g, .malzeme = {.tur = "Sac", .kalinlik = 3.0, .kalite = "S235JR"}}};
  ha.sac_parcalar[0].ebat = dxf::Ebat{.en_mm = 1000, .boy_mm = 2000};
  // One blank covers 2 m², which at 23.55 kg/m² weighs 47.1 kg; two of them make the 94.2 kg
  // expected. The tube comes to 1.25 m × 2 pieces = 2.5 m.
  ha.sac_parcalar[0].teorik_kg_m2 = 23.55;
  EXPECT_THAT(hammadde_listesi(ha),
              ElementsAre(Json::parse(R"({"kod": "SAC-S235JR-3", "ad": "Sac 3 mm S235JR", "birim": "kg",
                                         "miktar": 94.2, "tur": "sac"})"),
                          Json::parse(R"({"kod": "PRF-40X40X3-S235JR", "ad": "Boru 40x40x3 S235JR", "birim": "m",
                                         "miktar": 2.5, "tur": "profil"})")));
}

TEST_F(Paket, TheFileIsNamedByCodeRevisionAndTime) {
  // The file name carries the time to the second, so the clock has to be fixed before anything is
  // written.
  const test::FixedClock saat({{2026, 1, 15}, 14, 30, 5});
  urun.kok().objekt_id = "47 11";
  const fs::path yol = paket_yaz(paket_olustur(urun.bom, ha, op), dir / "gelen");
  // The blank in the code becomes a hyphen, and the lone hyphen between the underscores takes the
  // place of the revision, which this product does not have.
  EXPECT_EQ(yol.filename(), "47-11_-_20260115-143005.selvo");
  const std::string metin = os::read_file(yol);
  // Pins the order of the first keys and the indent of one blank, not just the content.
  EXPECT_TRUE(metin.starts_with("{\n \"format\": \"brevit-selvo-proje\",\n \"surum\": 1,")) << metin.substr(0, 60);
  // Only the finished file may be in the folder; a temporary one left behind would be counted
  // here.
  EXPECT_EQ(os::list_dir(dir / "gelen").size(), 1u);
  // A Turkish name in Turkish capitals, with its dotted İ.
  urun.kok().objekt_id = "üretim durumu";
  EXPECT_EQ(paket_yaz(paket_olustur(urun.bom, ha, op), dir / "gelen").filename(),
            "ÜRETİM-DURUMU_-_20260115-143005.selvo");
}

// One overload writes a finished Json, the other goes from the tree straight to the file. Both
// must agree byte for byte, so a change to the layout or order of keys in one has to be made in
// the other as well.
TEST_F(Paket, WrittenEntryByEntryItIsTheSameFile) {
  const test::FixedClock saat({{2026, 1, 15}, 14, 30, 5});
  const CizimHaritasi cizim{{"E", {{"DRW", "E.pdf"}}}};
  const PaketBilgisi bilgi{.musteri = "Müşteri", .morvel_surum = "1.2"};
  const fs::path butun = paket_yaz(paket_olustur(urun.bom, ha, op, cizim, bilgi), dir / "butun");
  // A folder of its own, because under the fixed clock both files get the same name and the second
  // would take the place of the first.
  const fs::path akan = paket_yaz(urun.bom, ha, op, cizim, bilgi, dir / "akan");
  EXPECT_EQ(akan.filename(), butun.filename());
  EXPECT_EQ(os::read_file(akan), os::read_file(butun));
}

// Runs the whole path from an example parts list to the package, with the reader passed in as a
// function. Parents must come first so that a reader of the package can attach each entry in a
// single pass.
TEST(DosyadanPaket, EveryMadePartIsInOneGroupAndEveryParentComesFirst) {
  const fs::path liste = test::examples_dir() / "sehpa_isi/MS-100_A.xlsx";
  const Json paket = dosyadan_paket(liste, [](const fs::path& yol) { return oku::oku(yol, nullptr, false); });
  std::set<std::string> onceki, uretim;
  for (const Json& p : paket["parcalar"]) {
    // The entry's own id is added only after this check, so an entry naming itself or a later one
    // as its parent fails.
    EXPECT_TRUE(p["ust"].is_null() || onceki.contains(p["ust"].get<std::string>())) << p["id"];
    onceki.insert(p["id"].get<std::string>());
    if (p["sinif"] == "uretim") uretim.insert(p["id"].get<std::string>());
  }
  // A multiset keeps duplicates: a part that stands in two groups appears twice here and breaks
  // the comparison below, where a plain set would hide it.
  std::multiset<std::string> gruplanan;
  for (const Json& g : paket["oneri_gruplar"]) {
    for (const Json& id : g["parcalar"]) {
      // Groups may also list entries of another class; those are not counted here.
      if (uretim.contains(id.get<std::string>())) gruplanan.insert(id.get<std::string>());
    }
  }
  // Without this, a package with no made parts would pass, since two empty sets are equal.
  EXPECT_FALSE(uretim.empty());
  EXPECT_EQ(gruplanan, std::multiset<std::string>(uretim.begin(), uretim.end()));
  EXPECT_THAT(paket["proje"]["kaynak_dosya"], os::to_text(liste));
  // No drawings are handed in, so an entry with a CON drawing shows that dosyadan_paket finds them
  // itself.
  EXPECT_TRUE(std::ranges::any_of(paket["parcalar"], [](const Json& p) { return p["cizim"].contains("CON"); }));
}

}  // namespace
}  // namespace morvel::selvopack
