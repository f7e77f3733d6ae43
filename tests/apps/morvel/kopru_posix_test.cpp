// "morvel analiz" and the CAD bridge that it runs: neither outlives the other unseen.
#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/number.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/regex.h"
#include "base/text.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"
#include "support/common/samples.h"
#include "support/liste/liste.h"
#include "support/stepfile/stepfile.h"

namespace morvel {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

/// A file of a process in /proc; empty once the process is gone, which it may be between the opening and the reading.
std::string proc_dosyasi(int surec, std::string_view ad) {
  try {
    std::ifstream dosya(fmt::format("/proc/{}/{}", surec, ad));
    return {std::istreambuf_iterator<char>(dosya), std::istreambuf_iterator<char>()};
  } catch (const std::exception&) {  // The reading of a process that has just ended fails.
    return {};
  }
}

/// The state letter and the parent of a process, from its line in /proc; no value once it is gone or a zombie.
std::optional<int> ebeveyni(int surec) {
  const std::string satir = proc_dosyasi(surec, "stat");
  const std::size_t son = satir.rfind(')');
  if (son == satir.npos || son + 2 >= satir.size() || satir[son + 2] == 'Z') return std::nullopt;
  const std::vector<std::string> alanlar = text::words(satir.substr(son + 2));
  return alanlar.size() > 1 ? num::parse_int(alanlar[1]) : std::nullopt;
}

/// The arguments of a process, each ended by a NUL.
std::string komutu(int surec) { return proc_dosyasi(surec, "cmdline"); }

/// The child of `surec` that runs "kovex kopru", waiting for it up to `sure`.
std::optional<int> koprusu(int surec, std::chrono::seconds sure) {
  for (const auto bitim = std::chrono::steady_clock::now() + sure; std::chrono::steady_clock::now() < bitim;) {
    DIR* klasor = ::opendir("/proc");
    std::optional<int> bulunan;
    while (const dirent* giris = klasor ? ::readdir(klasor) : nullptr) {
      const std::optional<int> aday = num::parse_int(giris->d_name);
      if (aday && ebeveyni(*aday) == surec && text::contains(komutu(*aday), std::string_view("kopru\0", 6))) {
        bulunan = aday;
      }
    }
    if (klasor) ::closedir(klasor);
    if (bulunan) return bulunan;
    std::this_thread::sleep_for(5ms);
  }
  return std::nullopt;
}

bool bitti(int surec, std::chrono::seconds sure) {
  for (const auto bitim = std::chrono::steady_clock::now() + sure; std::chrono::steady_clock::now() < bitim;) {
    if (!ebeveyni(surec)) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

class KopruSureci : public test::FreshData {
 protected:
  /// "morvel analiz" of an assembly whose parts have no names, which goes through the bridge.
  os::Process analiz() const {
    return os::Process(
        {os::sibling_program("morvel"),
         {"analiz", os::to_text(test::sample("assemblies/Injection V2.0 CAD.step")), "-o", os::to_text(dir / "out")}},
        os::Process::Errors::kMergeWithOutput);
  }
};

TEST_F(KopruSureci, ABridgeThatDiesIsAFailureAmongTheLinesToHeed) {
  SKIP_WITHOUT_SAMPLES();
  os::Process morvel = analiz();
  const std::optional<int> kopru = koprusu(morvel.id(), 60s);
  ASSERT_TRUE(kopru);
  ::kill(*kopru, SIGKILL);
  std::string cikti;
  for (auto satir = morvel.read_line(300); satir.status == os::Process::Line::Status::kRead;
       satir = morvel.read_line(300)) {
    cikti += satir.text + '\n';
  }
  EXPECT_EQ(morvel.wait(60), 1) << cikti;
  EXPECT_THAT(cikti, HasSubstr("HATA STEP dosyası"));
  EXPECT_THAT(cikti, HasSubstr("CAD köprüsü çöktü (sinyal 9)"));
}

TEST_F(KopruSureci, AKilledAnalysisLeavesNoBridgeRunning) {
  SKIP_WITHOUT_SAMPLES();
  os::Process morvel = analiz();
  const std::optional<int> kopru = koprusu(morvel.id(), 60s);
  ASSERT_TRUE(kopru);
  ::kill(morvel.id(), SIGKILL);
  morvel.wait(10);
  EXPECT_TRUE(bitti(*kopru, 5s));
  if (!bitti(*kopru, 0s)) ::kill(*kopru, SIGKILL);
}

/// The programs as installed, copied into `klasor`, with a shell script of `govde` standing in for the bridge; gives
/// the folder. `kovex` there is the real bridge.
fs::path kopru_yerine(const fs::path& klasor, std::string_view govde) {
  const fs::path bin = os::make_dirs(klasor);
  const fs::path kurulu = os::sibling_program("morvel").parent_path();
  for (const char* ad : {"arayuz", "profiller", "morvel-pdf"}) fs::create_symlink(kurulu / ad, bin / ad);
  fs::copy_file(kurulu / "morvel", bin / "morvel");
  os::write_file(bin / "kovex", fmt::format("#!/bin/sh\n{}\n", govde));
  os::make_executable(bin / "kovex");
  return bin;
}

/// A summary without the lines that name the folders of its run.
std::string yollarsiz(std::string_view ozet, std::initializer_list<fs::path> klasorler) {
  std::string kalan;
  for (const std::string& satir : text::lines(ozet)) {
    if (std::ranges::any_of(klasorler, [&](const fs::path& k) { return text::contains(satir, os::to_text(k)); }))
      continue;
    kalan += satir + '\n';
  }
  return kalan;
}

/// A model saved anew while the bridge starts to read it: what the bridge prepared is kept for the bytes that it read,
/// never for those that the file held a moment before, so the file as it stands is read as a fresh data directory
/// reads it.
TEST_F(KopruSureci, AModelSavedWhileTheBridgeStartsIsKeptForTheBytesTheBridgeRead) {
  // Two nameless solids, so that only the bridge tells the parts apart; the second revision is twice as thick.
  const auto revizyon = [](double kalinlik) {
    return test::Urun{
        "T", {}, {{"A", test::delikli_plaka({100, 50, kalinlik}, {{30, 25}}, 10)}, {"B", test::kutu({80, 40, 3})}}};
  };
  const fs::path model = test::step_yaz(revizyon(2), dir / "montaj.step", /*sarili_egriler=*/true);
  const std::string ilk = os::read_file(model);
  const std::string ikinci =
      os::read_file(test::step_yaz(revizyon(4), os::make_dirs(dir / "yeni") / "montaj.step", true));

  // The programs as installed, but with a bridge that saves the other revision over the model as it starts.
  const fs::path bin =
      kopru_yerine(dir / "bin", fmt::format("cp '{}' '{}'\nexec '{}' \"$@\"", os::to_text(dir / "yeni" / "montaj.step"),
                                            os::to_text(model), os::to_text(os::sibling_program("kovex"))));
  const os::RunResult yarisan =
      os::run({bin / "morvel", {"analiz", os::to_text(model), "-o", os::to_text(dir / "o1")}}, {.time_limit_s = 300});
  ASSERT_NE(yarisan.exit_code, 2) << yarisan.err;
  ASSERT_EQ(os::read_file(model), ikinci) << "the stand-in saved the other revision";

  for (const std::string* bytes : {&ilk, &ikinci}) {
    os::write_file(model, *bytes);
    const auto calistir = [&](const fs::path& veri, const char* klasor) {
      return os::run({.program = os::sibling_program("morvel"),
                      .arguments = {"analiz", os::to_text(model), "-o", os::to_text(dir / klasor)},
                      .environment = {{"PELMORA_VERI", os::to_text(veri)}}},
                     {.time_limit_s = 300});
    };
    const os::RunResult sicak = calistir(data_dir.path(), "o2");
    const os::RunResult taze = calistir(dir / (bytes == &ilk ? "veri1" : "veri2"), "o3");
    EXPECT_EQ(sicak.exit_code, taze.exit_code) << sicak.out << taze.out;
    EXPECT_EQ(yollarsiz(sicak.out, {dir.path(), data_dir.path()}), yollarsiz(taze.out, {dir.path(), data_dir.path()}));
    EXPECT_THAT(taze.out, HasSubstr(bytes == &ilk ? "Sac 2 mm" : "Sac 4 mm"));
  }
}

/// A product of two solids, which the faces read as its first alone: where the bridge, which tells them apart, fails
/// on the file, the other solid is never lost in silence. The run fails and says what was left out, and a file whose
/// records all hold together is not called damaged.
TEST_F(KopruSureci, AProductOfTwoSolidsThatTheBridgeCannotReadFailsTheRunByName) {
  SKIP_WITHOUT_SAMPLES();
  const fs::path step = dir / "kaplama" / "Veneer V1.step";
  fs::create_directories(step.parent_path());
  fs::copy_file(test::sample("case/Veneer V1.step"), step);
  const auto analiz = [&](const fs::path& morvel, const char* klasor) {
    return os::run({.program = morvel,
                    .arguments = {"analiz", os::to_text(step), "-o", os::to_text(dir / klasor)},
                    .environment = {{"PELMORA_VERI", os::to_text(dir / klasor / "veri")}}},
                   {.time_limit_s = 300});
  };

  // Through the bridge both solids are weighed, whatever the cutting check then makes of them.
  const os::RunResult okunan = analiz(os::sibling_program("morvel"), "o1");
  EXPECT_THAT(okunan.exit_code, testing::AnyOf(0, 3)) << okunan.out << okunan.err;
  EXPECT_THAT(okunan.out, HasSubstr("Ağırlık  1,7 kg"));
  EXPECT_THAT(okunan.out, Not(HasSubstr("Okunamayan bir dosyanın")));

  // A plane whose axis points nowhere, which the bridge refuses: the file is damaged, by that record.
  const std::string metin = os::read_file(step);
  const Match duzlem = Regex(R"(PLANE *\( *'[^']*' *, *(#[0-9]+) *\))").search(metin);
  const Match eksen =
      Regex(Regex::escape(duzlem[1]) + R"( *= *AXIS2_PLACEMENT_3D *\( *'[^']*' *, *#[0-9]+ *, *(#[0-9]+))")
          .search(metin);
  const std::string yon = eksen[1];
  const fs::path yonsuz = dir / "yonsuz" / "Veneer V1.step";
  fs::create_directories(yonsuz.parent_path());
  os::write_file(yonsuz, Regex(Regex::escape(yon) + R"(( *= *DIRECTION *\( *'[^']*' *, *)\([^)]*\))")
                             .replace(metin, yon + "\\1(0.,0.,0.)", 1));
  const os::RunResult bozuk = os::run({.program = os::sibling_program("morvel"),
                                       .arguments = {"analiz", os::to_text(yonsuz), "-o", os::to_text(dir / "o4")},
                                       .environment = {{"PELMORA_VERI", os::to_text(dir / "o4" / "veri")}}},
                                      {.time_limit_s = 300});
  EXPECT_EQ(bozuk.exit_code, 1) << bozuk.out << bozuk.err;
  EXPECT_THAT(bozuk.err, HasSubstr(fmt::format("HATA STEP dosyası bozuk (Veneer V1.step): 1 bozuk yer, örneğin {} yönü "
                                               "sıfır uzunlukta",
                                               yon)));

  // The kernel's failure on a file that it reads as one without geometry, as it once read this one respelt.
  const fs::path bin =
      kopru_yerine(dir / "bin", "echo \"kovex: STEP dosyasında geometri yok: Veneer V1.step\" >&2\nexit 1");
  const os::RunResult kalan = analiz(bin / "morvel", "o2");
  EXPECT_EQ(kalan.exit_code, 1) << kalan.out << kalan.err;
  EXPECT_THAT(kalan.err, HasSubstr("HATA STEP dosyası okunamadı (Veneer V1.step): CAD köprüsünden geçirilemedi (1 "
                                   "üründe birden çok katı var), bir ürünün katılarından yalnız biri okundu, öbürleri "
                                   "kesime ve ağırlığa alınmadı"));
  EXPECT_THAT(kalan.out, HasSubstr("Okunamayan bir dosyanın parçaları bu işte yok"));
  EXPECT_THAT(kalan.out + kalan.err, Not(HasSubstr("dosyası bozuk")));
  EXPECT_THAT(kalan.out, Not(HasSubstr("Bozuk bir dosya")));

  // As a list part's own model, asked for the area of a sheet line that has none, the file is unread alike.
  const fs::path liste =
      test::liste_yaz(step.parent_path() / "KS.xlsx", {{"Level", "Part No", "Description", "Qty", "Unit"},
                                                       {0, "KS", "Kasa", 1, "PC"},
                                                       {1, "Veneer", "Kaplama", 1, "PC"},
                                                       {2, "S08", "Sac 0.8 mm", 0, "M2"}});
  os::write_file(dir / "profil.json", R"({"ad": "kaplama", "excel": {"tanima": ["Level", "Part No", "Description",
    "Qty", "Unit"], "kolonlar": {"seviye": "Level", "objekt_id": "Part No", "ad": "Description", "miktar": "Qty",
    "birim": "Unit"}}, "birimler": {"PC": "PC", "M2": "M2"}, "cizim_kaliplari": {"STP": "{objekt_id} *.step"}})");
  // A bridge that dies on the file says nothing of it either: the model is unread there too, and so named.
  const fs::path cokuk = kopru_yerine(dir / "cokuk", "kill -9 $$");
  for (const auto& [morvel, neden] :
       {std::pair{bin, "STEP dosyasında geometri yok"}, std::pair{cokuk, "CAD köprüsü çöktü (sinyal 9)"}}) {
    const fs::path cikti = dir / ("o3" + morvel.filename().string());
    const os::RunResult listede = os::run({.program = morvel / "morvel",
                                           .arguments = {"analiz", os::to_text(liste), "--profil",
                                                         os::to_text(dir / "profil.json"), "-o", os::to_text(cikti)},
                                           .environment = {{"PELMORA_VERI", os::to_text(cikti / "veri")}}},
                                          {.time_limit_s = 300});
    EXPECT_EQ(listede.exit_code, 1) << listede.out << listede.err;
    EXPECT_THAT(listede.err, HasSubstr("STEP modeli okunamadı (Veneer V1.step): CAD köprüsünden geçirilemedi"));
    EXPECT_THAT(listede.err, HasSubstr(neden));
    EXPECT_THAT(listede.out + listede.err, Not(HasSubstr("bozuk")));
  }
}

}  // namespace
}  // namespace morvel
