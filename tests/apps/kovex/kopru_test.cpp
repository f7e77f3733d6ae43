// The command "kovex kopru", run as a user would.
#include <nlohmann/json.hpp>

#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"
#include "formats/xlsx/reader.h"
#include "support/cad/cad.h"
#include "support/common/fixtures.h"
#include "support/common/places.h"
#include "support/common/samples.h"

namespace morvel::kovexcore {
namespace {

using KopruKomutu = test::FreshData;

os::RunResult kovex(std::vector<std::string> argumanlar) {
  return os::run({os::sibling_program("kovex"), std::move(argumanlar)}, {.time_limit_s = 120});
}

/// A bent sheet, a welded frame with a gusset, and a flange held by four bolts, apart from each other.
constexpr std::string_view MODEL = R"({"ad": "Tezgah", "no": "TZ_100", "ozellikler": [
  {"id": "es", "tur": "eskiz", "sekiller": [{"t": "cizgi", "a": [0, 0], "b": [100, 0]},
                                             {"t": "cizgi", "a": [100, 0], "b": [100, 50]}]},
  {"id": "s", "tur": "sac", "eskiz": "es", "kalinlik": 2, "mesafe": 300, "k": 0.5},
  {"id": "yol", "tur": "eskiz", "duzlem": {"o": [0, 0, 1000]},
   "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [1000, 500]}]},
  {"id": "i", "tur": "iskelet", "eskiz": "yol", "profil": {"sekiller": [
    {"t": "dikdortgen", "a": [-20, -20], "b": [20, 20]}, {"t": "dikdortgen", "a": [-18, -18], "b": [18, 18]}]}},
  {"id": "k", "tur": "kaynak", "iskelet": "i", "nokta": [1000, 500]},
  {"id": "e1", "tur": "eskiz", "duzlem": {"o": [0, 2000, 0]}, "sekiller": [
    {"t": "daire", "c": [0, 0], "r": 60}, {"t": "daire", "c": [0, 0], "r": 22}]},
  {"id": "x1", "tur": "ekstruzyon", "eskiz": "e1", "mesafe": 16},
  {"id": "e2", "tur": "eskiz", "yuzey": true, "duzlem": {"o": [40, 2000, 16], "n": [0, 0, 1], "x": [1, 0, 0]},
   "sekiller": [{"t": "daire", "c": [5, 0], "r": 5.5}, {"t": "daire", "c": [-40, 45], "r": 5.5},
                {"t": "daire", "c": [-85, 0], "r": 5.5}, {"t": "daire", "c": [-40, -45], "r": 5.5}]},
  {"id": "d1", "tur": "delik", "eskiz": "e2", "tip": "kademe", "std": "M10"},
  {"id": "c1", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 0},
  {"id": "c2", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 1},
  {"id": "c3", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 2},
  {"id": "c4", "tur": "standart", "tip": "imbus", "boyut": "M10", "boy": 30, "delik": "d1", "delikSira": 3}]})";

TEST_F(KopruKomutu, PreparesAModelAndPrintsThePathOfItsStep) {
  const fs::path model = write("tezgah.kovex", MODEL);
  const os::RunResult sonuc = kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "hazir")});
  ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err;
  const fs::path step = dir / "hazir" / "TZ-100.step";
  EXPECT_EQ(text::trim(sonuc.out), os::to_text(step));
  const Json yan = json::parse(os::read_file(dir / "hazir" / "TZ-100.morvel.json"));
  EXPECT_EQ(yan["ad"], "Tezgah");
  EXPECT_EQ(yan["parcalar"]["TZ-100-K01"]["aciklama"], "Kaynaklı iskelet");
  const auto sac = std::ranges::find_if(yan["parcalar"], [](const Json& p) { return json::has(p, "sac"); });
  ASSERT_NE(sac, yan["parcalar"].end());
  EXPECT_EQ((*sac)["aciklama"], "Bükümlü sac 2 mm");
  EXPECT_EQ((*sac)["sac"]["en"], 146.7);
  EXPECT_TRUE(os::is_file(os::to_path(json::to_text((*sac)["sac"]["dxf"]))));
  EXPECT_EQ(step_oku(step)->parcalar.size(), kati_sayisi(step_oku(step)->sekil));
}

TEST_F(KopruKomutu, AModelWithAFailedFeatureIsPreparedButFails) {
  const fs::path model = write("m.kovex", R"({"no": "M", "ozellikler": [
    {"id": "e", "tur": "eskiz", "sekiller": [{"t": "dikdortgen", "a": [0, 0], "b": [100, 50]}]},
    {"id": "x", "tur": "ekstruzyon", "eskiz": "e", "mesafe": 10}, {"id": "r", "tur": "radyus"}]})");
  const os::RunResult sonuc = kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "h")});
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.err, testing::HasSubstr("kovex: r: "));
  EXPECT_TRUE(os::is_file(dir / "h" / "M.step"));
}

TEST_F(KopruKomutu, PreparesAnOutsideStepButNeverOverIt) {
  const fs::path model = write("tezgah.kovex", MODEL);
  ASSERT_EQ(kovex({"kur", os::to_text(model), "-o", os::to_text(dir / "TZ-7.step")}).exit_code, 0);
  const fs::path kaynak = dir / "TZ-7.step";
  ASSERT_TRUE(os::is_file(kaynak));
  const std::string once = os::read_file(kaynak);
  const os::RunResult ayni = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir.path())});
  EXPECT_EQ(ayni.exit_code, 1);
  EXPECT_THAT(ayni.err, testing::HasSubstr("kaynağın üstüne"));
  EXPECT_EQ(os::read_file(kaynak), once);

  const os::RunResult sonuc = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir / "h"), "--kalite", " 6061 "});
  ASSERT_EQ(sonuc.exit_code, 0) << sonuc.err;
  EXPECT_EQ(text::trim(sonuc.out), os::to_text(dir / "h" / "TZ-7.step"));
  const Json yan = json::parse(os::read_file(dir / "h" / "TZ-7.morvel.json"));
  EXPECT_EQ(yan["kok_no"], "TZ-7");
  EXPECT_EQ(yan["kalite"], "6061");
}

TEST_F(KopruKomutu, AStepThatCrashesTheKernelFailsAsUnreadable) {
  const fs::path kaynak = dir / "plaka.step";
  test::cekirdegi_bozan_step_yaz(kaynak);
  const os::RunResult sonuc = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir / "h")});
  EXPECT_EQ(sonuc.exit_code, 1);
  EXPECT_THAT(sonuc.err, testing::HasSubstr("STEP dosyası okunamadı: plaka.step"));
}

/// A stretch of zeros in the middle of a real part, as a damaged disk or a broken download leaves it: the kernel read
/// about half of these to a memory fault.
TEST_F(KopruKomutu, RealPartsWithZeroedBytesFailOrPassButNeverCrash) {
  SKIP_WITHOUT_SAMPLES();
  constexpr std::pair<double, std::size_t> HASARLAR[] = {{0.5, 500}, {2.0 / 3, 50}};
  for (const fs::path& parca : test::sample_files("bent", ".step")) {
    const std::string saglam = os::read_file(parca);
    for (const auto& [yer, uzunluk] : HASARLAR) {
      std::string bozuk = saglam;
      bozuk.replace(static_cast<std::size_t>(yer * static_cast<double>(bozuk.size())), uzunluk, uzunluk, '\0');
      const fs::path kaynak = write("bozuk.step", bozuk);
      const os::RunResult sonuc = kovex({"kopru", os::to_text(kaynak), "-o", os::to_text(dir / "h")});
      EXPECT_THAT(sonuc.exit_code, testing::AnyOf(0, 1)) << parca.filename() << " at " << yer << ": " << sonuc.err;
      os::discard(dir / "h");
    }
  }
}

/// The texts of the first row of the sheet that holds `aranan`.
std::vector<std::string> satir(const std::vector<xlsx::Sheet>& sayfalar, std::string_view sayfa,
                               std::string_view aranan) {
  const auto bulunan = std::ranges::find(sayfalar, sayfa, &xlsx::Sheet::name);
  if (bulunan == sayfalar.end()) return {};
  for (const auto& hucreler : bulunan->table()) {
    std::vector<std::string> metinler;
    for (const Cell& hucre : hucreler) metinler.push_back(hucre.to_text());
    if (std::ranges::find(metinler, aranan) != metinler.end()) return metinler;
  }
  return {};
}

TEST_F(KopruKomutu, TheAnalysisOfThePreparedModelHasItsSheetCutsAndBolts) {
  const fs::path model = write("tezgah.kovex", MODEL);
  ASSERT_EQ(kovex({"kopru", os::to_text(model), "-o", os::to_text(dir / "hazir")}).exit_code, 0);
  const os::RunResult analiz =
      os::run({os::sibling_program("morvel"),
               {"analiz", os::to_text(dir / "hazir" / "TZ-100.step"), "-o", os::to_text(dir / "rapor")}},
              {.time_limit_s = 300});
  ASSERT_EQ(analiz.exit_code, 0) << analiz.err;
  const std::vector<xlsx::Sheet> rapor = xlsx::read(dir / "rapor" / "rapor.xlsx");
  EXPECT_THAT(satir(rapor, "Sac Parçaları", "TZ-100-P02"), testing::IsSupersetOf({"146.7", "300"}));
  EXPECT_THAT(satir(rapor, "Profil Kesim", "TZ-100-K01-01"), testing::IsSupersetOf({"1040", "2"}));
  EXPECT_THAT(satir(rapor, "Profil Kesim", "TZ-100-K01-02"), testing::IsSupersetOf({"540", "2"}));
  // The bolts are bought, not made, and weighed as modelled.
  const std::string civata = "Silindir başlı imbus cıvata ISO 4762 M10x30";
  EXPECT_THAT(satir(rapor, "Satınalma", civata), testing::IsSupersetOf({"4", "0.032"}));
  EXPECT_THAT(satir(rapor, "Cıvata Listesi", civata), testing::IsSupersetOf({"ISO 4762", "M10x30", "4"}));
  EXPECT_THAT(satir(rapor, "Üretim Parçaları", civata), testing::IsEmpty());
}

}  // namespace
}  // namespace morvel::kovexcore
