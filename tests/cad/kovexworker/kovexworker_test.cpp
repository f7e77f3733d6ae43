// The client against a real worker process whose jobs misbehave on request.
#include "cad/kovexworker/kovexworker.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <future>

#include "base/os/system.h"
#include "base/text.h"
#include "cad/kernel/kovexbase/brep.h"
#include "cad/kernel/kovexbase/hata.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::kovexworker {
namespace {

using namespace kovexbase;
using testing::ElementsAre;
using testing::StartsWith;

// Sends jobs through calistir to a separate worker process and checks what comes back when they
// succeed, crash, hang or fail. The constructor names the worker's program and the destructor
// clears it, so the setting does not outlast a test. Each job carries a fallback that counts its
// own runs, so a bare number as the result shows that it ran in this process. The tests read the
// process id and run count that say returns to tell a restarted worker, a fresh run and a
// remembered result apart.
class Isci : public test::FreshData {
 protected:
  // Members are initialized before this body runs, so program already holds its path although it
  // is declared further down.
  Isci() { komut_ayarla(os::Command{program}); }
  ~Isci() override { komut_ayarla(std::nullopt); }

  IsSonucu yap(std::string ad, const Json& oz = Json::object(), const IsSecenekleri& secenekler = {}) {
    const auto yerel = [this](const TopoDS_Shape&, const Json&) -> IsSonucu { return Json(++yerel_sayac); };
    return calistir({std::move(ad), yerel}, kup, oz, secenekler);
  }

  /// Which process ran the job, and how many it has run.
  Json say(const Json& oz) { return std::get<Json>(yap("say", oz, {.sonuc_json = true})); }

  const fs::path program = os::sibling_program("deneme_iscisi");
  const TopoDS_Shape kup = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  int yerel_sayac = 0;
};

TEST_F(Isci, JobsOfSeveralThreadsRunInAnotherProcessAndGetTheirOwnResults) {
  EXPECT_NE(say({}).at("surec"), os::process_id());
  std::vector<std::future<IsSonucu>> isler;
  for (int olcek = 1; olcek <= 4; ++olcek) {
    // The copy of olcek keeps each thread's scale fixed while the loop moves on. All four futures
    // are started before the first get, so the jobs can overlap; the volumes must be 1000, 8000,
    // 27000 and 64000.
    isler.push_back(std::async(std::launch::async, [=, this] { return yap("olcekle", {{"ölçek", olcek}}); }));
  }
  for (int olcek = 1; olcek <= 4; ++olcek) {
    EXPECT_NEAR(hacim(std::get<TopoDS_Shape>(isler[olcek - 1].get())), 1000 * olcek * olcek * olcek, 1e-6);
  }
}

TEST_F(Isci, TheLast48ResultsAreRememberedWhateverTheKeyOrder) {
  const Json ilk = say({{"a", 1}, {"b", 2}});
  for (int i = 0; i < 47; ++i) say({{"i", i}});
  // Jobs 1 to 48 fill the memory, so the first is still answered from it. This hit does not renew
  // its age: job 49 pushes it out, and asking once more runs it as number 50.
  EXPECT_EQ(say({{"b", 2}, {"a", 1}}), ilk);
  say({{"i", 47}});
  EXPECT_EQ(say({{"a", 1}, {"b", 2}}).at("sira"), 50);
}

TEST_F(Isci, ACrashOrATimeOutFailsOnlyThatJobAndIsNotTriedAgain) {
  const std::tuple<std::string, IsSecenekleri, std::string> durumlar[] = {
      {"ol", {}, "Bu kenarlarda bu değer hesaplanamıyor"},
      {"ol", {.kayip_mesaji = "Dosya okunamadı: a.step"}, "Dosya okunamadı: a.step"},
      {"uyu", {.zaman = 0.05}, "Bu işlem çok uzun sürdü ve durduruldu"},
      {"uyu", {.zaman = 0.05, .zaman_mesaji = "Kesit uzun sürdü"}, "Kesit uzun sürdü"}};
  for (const auto& [ad, secenekler, mesaj] : durumlar) {
    // The message makes each case's request its own, so the second crash is not answered by the
    // remembered failure of the first.
    const Json oz = {{"durum", mesaj}};
    const auto bozuk_is = [&, ad = ad, secenekler = secenekler] { yap(ad, oz, secenekler); };
    const Json eski = say({{"once", mesaj}});
    EXPECT_ERROR(bozuk_is(), KovexHata, StartsWith(mesaj));
    const Json yeni = say({{"sonra", mesaj}});
    EXPECT_NE(yeni.at("surec"), eski.at("surec"));
    // The same request fails again from memory. Had it reached the worker, the process would have
    // been replaced and the next id would differ.
    EXPECT_ERROR(bozuk_is(), KovexHata, StartsWith(mesaj));
    EXPECT_EQ(say({{"yine", mesaj}}).at("surec"), yeni.at("surec"));
  }
}

TEST_F(Isci, AShapeComesBackWithItsRecord) {
  const auto sonuc = std::get<KayitliSekil>(yap("adli", {{"adlar", {"Kapak", "Gövde"}}}));
  EXPECT_NEAR(hacim(sonuc.sekil), 1000, 1e-6);
  EXPECT_EQ(sonuc.kayit, Json({{"adlar", {"Kapak", "Gövde"}}}));
}

TEST_F(Isci, ResultsThatTheCallerKeepsAreNotRemembered) {
  const IsSecenekleri tutmadan{.sonuc_json = true, .sonucu_tut = false};
  const Json ilk = std::get<Json>(yap("say", {}, tutmadan));
  EXPECT_EQ(std::get<Json>(yap("say", {}, tutmadan)).at("sira"), ilk.at("sira").get<int>() + 1);
}

TEST_F(Isci, AJobsOwnFailureKeepsTheWorkerAndIsNotRemembered) {
  EXPECT_ERROR(yap("reddet"), KovexHata, "Sığmıyor 1");
  EXPECT_ERROR(yap("sifir_yon"), KovexHata, "Geometri hatası (Standard_ConstructionError)");
  EXPECT_ERROR(yap("bos"), KovexHata, "İşlem sonucu okunamadı");
  EXPECT_ERROR(yap("olcekle", {{"ölçek", 2}}, {.sonuc_json = true}), KovexHata, "İşlem sonucu okunamadı");
  // The count goes from 1 to 2 across the three other failures. A restarted worker or a remembered
  // failure would say 1 again.
  EXPECT_ERROR(yap("reddet"), KovexHata, "Sığmıyor 2");
}

TEST_F(Isci, WithoutAWorkerJobsRunHereAndAreNotRemembered) {
  komut_ayarla(os::Command{dir / "yok"});
  EXPECT_EQ(say({}), 1);
  EXPECT_EQ(say({}), 2);
}

TEST_F(Isci, OnlyZeroSwitchesItOff) {
  for (const std::string deger : {"0", "", "00", "false"}) {
    const test::ScopedEnv ayar("PELMORA_ISCI", deger);
    EXPECT_EQ(kapali(), deger == "0");
  }
}

TEST_F(Isci, TheLoopAnswersEveryRequestAndEndsWithItsInput) {
  const auto istek = [&](std::string_view ad, const fs::path& girdi) {
    return json::write({{"is", ad}, {"girdi", os::to_text(girdi)}, {"cikti", os::to_text(dir / "c")}, {"oz", {}}}) +
           "\n";
  };
  const fs::path saglam = write("saglam", brep_baytlari(kup));
  // The blank line gets no answer. The bad JSON, the unknown job, the absent input and the
  // unreadable shape each get an error, and the last request still succeeds.
  const std::string girdi = " \nnot JSON\n" + istek("yok", saglam) + istek("say", dir / "yok") +
                            istek("say", write("bozuk", "not a shape")) + istek("say", saglam);
  const os::RunResult sonuc = os::run({program}, {.input = girdi});
  EXPECT_TRUE(sonuc.succeeded());

  std::vector<std::string> yanitlar = text::lines(sonuc.out);
  // Lines without the @@ mark are not answers, so other output of the process does not disturb the
  // comparison.
  std::erase_if(yanitlar, [](const std::string& satir) { return !satir.starts_with("@@"); });
  const auto hata = StartsWith(R"(@@{"ok": false, "hata": "Geometri hatası ()");
  EXPECT_THAT(yanitlar, ElementsAre(R"(@@{"hazir": true})", hata, hata, hata, hata, R"(@@{"ok": true})"));
}

}  // namespace
}  // namespace morvel::kovexworker
