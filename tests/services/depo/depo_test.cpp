// The data directory, the store convention, and the settings, lists and profiles kept with it.
#include "services/depo/depo.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include "base/os/files.h"
#include "base/os/system.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel::depo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Depo = test::FreshData;

/// A user who has never run this version. The platform's place lies below `dir`.
class IlkKullanim : public test::FreshData {
 protected:
  // Initialising `dizin` has already called veri_dizini(), so its folder is discarded again and
  // the next call in a test meets a first use.
  IlkKullanim() { os::discard(dizin); }

  // The file holds the name of the folder it lies in, so its text tells a test which older folder
  // was copied.
  void eski_dizin_kur(const char* ad) const { write(dizin.parent_path() / ad / "profiller" / "a.json", ad); }

  // Members are initialised in the order they are declared, so these three variables must stay
  // above `dizin`, whose initialiser calls veri_dizini() and has to see them.
  const test::ScopedEnv secim{"PELMORA_VERI", ""};
  const test::ScopedEnv ev{"HOME", os::to_text(dir.path())};
  const test::ScopedEnv appdata{"APPDATA", os::to_text(dir.path())};
  const fs::path dizin = veri_dizini();
};

// With two older folders present, the one named "Brevit QVT" wins over "Pelmora". The three
// entries counted below are these two, which stay where they are, and the new folder.
TEST_F(IlkKullanim, CopiesTheNewestOlderFolderOnce) {
  eski_dizin_kur("Pelmora");
  eski_dizin_kur("Brevit QVT");
  EXPECT_EQ(os::read_file(veri_dizini() / "profiller" / "a.json"), "Brevit QVT");
  EXPECT_TRUE(os::is_dir(dizin / "log"));
  EXPECT_EQ(os::list_dir(dizin.parent_path()).size(), 3U);
  // Deleting the copied profile shows that the copy is made once: a second copy on the next call
  // would bring the file back.
  EXPECT_TRUE(profil_sil("a"));
  EXPECT_FALSE(os::exists(veri_dizini() / "profiller" / "a.json"));
}

// The path is the very one the platform would give, with an older folder beside it, yet naming it
// through PELMORA_VERI keeps the copy from being made.
TEST_F(IlkKullanim, AChosenFolderStartsEmpty) {
  eski_dizin_kur("Brevit QVT");
  const test::ScopedEnv secilen("PELMORA_VERI", os::to_text(dizin));
  EXPECT_TRUE(os::list_files_below(veri_dizini()).empty());
}

TEST_F(Depo, AStoreIsLaidOverItsDefaults) {
  const Json varsayilan = json::parse(R"({"a": 1, "b": {"c": 2, "d": 3}, "e": [1, 2], "g": {"h": 1}})");
  const auto yol = write("d.json", R"({"f": "ş", "b": {"x": 9, "c": 5}, "e": [7], "g": null, "a": {"i": NaN}})");
  // Objects on both sides are merged key by key: in "b", "c" goes from 2 to 5, "d" stays and "x"
  // is added. Anything else from the file replaces the default whole, be it a list, a null over an
  // object or an object over a number. Keys keep the order of the defaults, and those found only
  // in the file follow.
  EXPECT_EQ(json::write(oku_json(yol, varsayilan)),
            R"({"a": {"i": NaN}, "b": {"c": 5, "d": 3, "x": 9}, "e": [7], "g": null, "f": "ş"})");
}

TEST_F(Depo, ABrokenStoreReadsAsTheDefaultsWithAWarning) {
  const test::CapturedLog gunluk;
  const Json varsayilan = {{"a", 1}};
  // A store that does not exist yet is the ordinary first run, so it gives the defaults without a
  // word in the log.
  EXPECT_EQ(oku_json(dir / "yok.json", varsayilan), varsayilan);
  EXPECT_TRUE(gunluk.records().empty());
  // A store that is not UTF-8 is as broken as one cut short: it is named, and its defaults are used.
  for (const auto& yol : {write("kesik.json", R"({"a": 2)"), dir.path(), write("latin.json", "{\"a\": \"\xFE\"}")}) {
    // The second path is the directory itself, which exists but cannot be read as a store; it is
    // treated like the two files with bad contents.
    EXPECT_EQ(oku_json(yol, varsayilan), varsayilan);
    EXPECT_EQ(gunluk.records().back(), "pelmora.depo: Bozuk JSON, varsayılan kullanıldı: " + os::to_text(yol));
  }
  // This text is valid JSON but no object, so there is nothing to lay over the defaults, and the
  // call throws instead of falling back.
  EXPECT_THROW(oku_json(write("liste.json", "[]"), varsayilan), InvalidValue);
}

TEST_F(Depo, ASaveKeepsEachBrokenStoreUnderANameOfItsOwn) {
  // Given to yaz_json as the test of what counts as a sound store. "[1]" and "{}" both parse but
  // fail it, so they are set aside just like the two texts that cannot be read.
  const auto kayitlari_var = [](const Json& belge) { return json::has(belge, "kayitlar"); };
  const Json yeni = {{"kayitlar", 1}};
  const std::pair<const char*, const char*> bozuklar[] = {
      {"{\"kesik", "d.json.bozuk"}, {"\xFE", "d.json.bozuk.2"}, {"[1]", "d.json.bozuk.3"}, {"{}", "d.json.bozuk.4"}};
  for (const auto& [icerik, kopya] : bozuklar) {
    // Each round puts a broken store back under the same name. The copy takes the first free
    // ending, .bozuk, then .bozuk.2 and so on, so no earlier copy is overwritten.
    yaz_json(write("d.json", icerik), yeni, kayitlari_var);
    EXPECT_EQ(os::read_file(dir / kopya), icerik);
    EXPECT_EQ(okunabilen_json(dir / "d.json"), std::optional(yeni));
  }
  const test::CapturedLog gunluk;
  // The store now passes the check, so this save adds no copy: the directory holds d.json, its
  // four copies and the lock.
  yaz_json(dir / "d.json", yeni, kayitlari_var);
  EXPECT_EQ(os::list_dir(dir.path()).size(), 6U);  // With the store's lock file.
  EXPECT_TRUE(gunluk.records().empty());
  // Without a check of the caller's own, a text that does not parse still counts as broken and
  // becomes the fifth copy.
  yaz_json(write("d.json", "{"), yeni);
  EXPECT_THAT(gunluk.records(),
              ElementsAre("pelmora.depo: Bozuk dosya d.json.bozuk.5 olarak saklandı, yerine yenisi yazıldı: " +
                          os::to_text(dir / "d.json")));
}

TEST_F(Depo, AStoreWhoseNameLeavesNoRoomForTheStagingEndingStillSaves) {
  // The staging file's name is cut to what the file system takes.
  const auto yol = write(std::string(239, 'a') + ".json", "{}");
  // The name is 244 bytes long, 239 letters and ".json". With ".kilit" it comes to 250, still
  // within the usual limit of 255, so the lock file's name needs no cutting.
  yaz_json(yol, {{"a", 1}});
  EXPECT_EQ(oku_json(yol, json::empty_object()), Json({{"a", 1}}));
  // The exact list also shows that no staging file is left behind.
  EXPECT_THAT(os::list_dir(yol.parent_path()), ElementsAre(yol, os::with_appended(yol, ".kilit")));
}

TEST_F(Depo, AFailedSaveLeavesTheStoreAsItWas) {
  const auto kilitsiz = write("d.json", "{}");
  // Writing a file below "d.json.kilit" makes a directory of that name, so the lock file cannot be
  // opened and the save must fail before it touches the store.
  write("d.json.kilit/engel", "");
  EXPECT_THROW(yaz_json(kilitsiz, {{"a", 1}}), SystemError);
  EXPECT_EQ(os::read_file(kilitsiz), "{}");

  // This name has no room for ".bozuk", so the broken store cannot be set aside.
  const auto uzun = write(std::string(248, 'a') + ".json", "{");
  // The name has 253 bytes, and six more would make 259, past the usual limit of 255. The save
  // gives up rather than overwrite contents it could not keep.
  EXPECT_THROW(yaz_json(uzun, {{"a", 1}}), SystemError);
  EXPECT_EQ(os::read_file(uzun), "{");
}

TEST_F(Depo, PartialSettingsAreSavedComplete) {
  // Only two values are given. The missing ones are filled in at every depth before writing, so
  // the table of speeds has all ten entries although one was named.
  ayarlar_kaydet({{"dil", "en"}, {"operasyon_ayarlari", {{"kesim_hizi_mm_dk", {{"3", 3500}}}}}});
  const std::string metin = os::read_file(data_dir / "ayarlar.json");
  const auto okunan = nlohmann::json::parse(metin);  // Not our own reader.
  EXPECT_EQ(okunan.size(), 18U);
  EXPECT_EQ(okunan["operasyon_ayarlari"]["kesim_hizi_mm_dk"].size(), 10U);
  EXPECT_THAT(metin, HasSubstr("  \"dil\": \"en\","));
  // Numbers keep their kind in the file: 75.0 is written with its decimal and 6000 without one.
  // The leading spaces check the indent of two for each level.
  EXPECT_THAT(metin, HasSubstr("  \"kg_gun\": 75.0,"));
  EXPECT_THAT(metin, HasSubstr("    \"cubuk_boyu_mm\": 6000,"));
}

TEST_F(Depo, TheCacheIsHeldToTheSizeThatTheSettingsGive) {
  // Two revisions' entries of 10 MB each, used yesterday and the day before.
  for (const auto& [ad, saat] : {std::pair("eski.png", 48), std::pair("yeni.png", 24)}) {
    const fs::path girdi = write(data_dir / "onbellek" / "gorsel" / ad, std::string(10 << 20, 'x'));
    // The time of the last write stands for the last use, which decides what goes first.
    fs::last_write_time(girdi, fs::file_time_type::clock::now() - std::chrono::hours(saat));
  }
  onbellegi_sinirla(ayarlar_yukle());
  EXPECT_TRUE(os::exists(data_dir / "onbellek" / "gorsel" / "eski.png")) << "1024 MB by default";
  // ayarlar_kaydet returns the completed settings, so its result can be handed straight on. The
  // two entries take 20 MB, over the 16 allowed; removing the older one leaves 10 and the newer
  // may stay.
  onbellegi_sinirla(ayarlar_kaydet({{"onbellek_mb", 16}}));
  EXPECT_FALSE(os::exists(data_dir / "onbellek" / "gorsel" / "eski.png"));
  EXPECT_TRUE(os::exists(data_dir / "onbellek" / "gorsel" / "yeni.png"));
}

TEST_F(Depo, OnlyTheRoundedKFactorLoadsAsTheDefault) {
  // Each pair is the value saved and the value loaded. Only the number 0.27 is turned into
  // 0.27311; 0.28 and the text "0.27" come back as they were.
  const std::pair<Json, Json> ornekler[] = {{0.27, 0.27311}, {0.28, 0.28}, {"0.27", "0.27"}};
  for (const auto& [kayitli, yuklenen] : ornekler) {
    // The replacement belongs to loading: what the save returns still has the value that was
    // given.
    EXPECT_EQ(ayarlar_kaydet({{"hammadde_ayarlari", {{"bukum_k", kayitli}}}})["hammadde_ayarlari"]["bukum_k"], kayitli);
    EXPECT_EQ(ayarlar_yukle()["hammadde_ayarlari"]["bukum_k"], yuklenen);
  }
  // A block that is not an object has no "bukum_k" to look at, and must pass through loading
  // unharmed.
  ayarlar_kaydet({{"hammadde_ayarlari", "yok"}});
  EXPECT_EQ(ayarlar_yukle()["hammadde_ayarlari"], "yok");
}

TEST_F(Depo, ASettingsBlockIsOverlaidOneLevelDeep) {
  // The given table takes the place of the default one whole, so "kesim" is its only entry, while
  // the block's other keys keep their defaults. ayarlar_kaydet differs: it fills such inner tables
  // too.
  const Json blok = ayar_blogu("operasyon_ayarlari", {{"saat_ucreti", {{"kesim", 50}}}});
  EXPECT_EQ(blok.size(), 12U);
  EXPECT_EQ(json::write(blok["saat_ucreti"]), R"({"kesim": 50})");
}

TEST_F(Depo, RecentFilesAreTheNewestThatStillExist) {
  const auto ac = [&](const char* ad) { return os::to_text(write(ad, "")); };
  const std::string a = ac("a"), b = ac("b"), c = ac("c");
  for (const auto& yol : {a, b, c}) son_dosya_ekle(yol);
  // After a, b and c the list reads c, b, a. Adding b again moves it to the front instead of
  // listing it twice.
  EXPECT_THAT(son_dosya_ekle(b), ElementsAre(b, c, a));
  os::remove(dir / "b");
  // File b is gone from the disk, so it is dropped before the limit of 1 is applied; otherwise the
  // list would come out empty instead of holding c.
  EXPECT_THAT(son_dosya_ekle(b, 1), ElementsAre(c));
  EXPECT_THAT(json::to_texts(ayarlar_yukle()["son_dosyalar"]), ElementsAre(c));
}

TEST_F(Depo, PriceListAndStockAreCompletedOnLoadOnly) {
  fiyatlar_kaydet({{"satinalma", {1}}});
  stok_kaydet({{"levhalar", {2}}});
  // The saved file has just the key that was given. The empty lists are added by the loading
  // functions and are not written back.
  EXPECT_EQ(okunabilen_json(data_dir / "fiyatlar.json")->size(), 1U);
  EXPECT_EQ(json::write(fiyatlar_yukle()), R"({"hammadde": [], "satinalma": [1]})");
  EXPECT_EQ(json::write(stok_yukle()), R"({"levhalar": [2], "cubuklar": []})");
}

TEST_F(Depo, ProfilesAreSavedUnderASafeName) {
  const std::pair<const char*, std::string> adlar[] = {
      {" Müşteri A-1/2 ", "müşteri_a-1_2"}, {"IŞIK", "işik"}, {"İzmir", "i_zmir"}, {"x²", "x²"}, {"../", "___"}};
  for (const auto& [ad, guvenli] : adlar) {
    // Outer spaces are trimmed, letters are made small, and spaces and slashes become "_". "I"
    // becomes a dotted "i", and "İ" gives the two characters "i_". Dots are replaced as well, so
    // "../" cannot climb out of the folder.
    Json profil = {{"ad", ad}};
    EXPECT_EQ(profil_kaydet(profil), data_dir / "profiller" / os::to_path(guvenli + ".json"));
    // profil_kaydet changes the caller's object, so the name inside the profile agrees with the
    // name of its file.
    EXPECT_EQ(profil["ad"], guvenli);
    EXPECT_TRUE(profil_sil(guvenli));
    EXPECT_FALSE(profil_sil(guvenli));
  }
  // Nothing is left of this name once it is trimmed, so there is no file name to make.
  Json adsiz = {{"ad", " \t"}};
  EXPECT_ERROR(profil_kaydet(adsiz), InvalidValue, "Profil adı boş olamaz");
}

TEST_F(Depo, DeletingAProfileCannotLeaveItsFolder) {
  stok_kaydet(VARSAYILAN_STOK());
  // Taken literally, this name would lead from the profile folder to stok.json just above it. The
  // call reports that nothing was deleted.
  EXPECT_FALSE(profil_sil("../stok"));
  EXPECT_TRUE(os::exists(data_dir / "stok.json"));
}

TEST_F(Depo, OnlyTheFirstLogSetUpCounts) {
  const LogLevel onceki = logging::level();
  const fs::path yol = gunluk_kur();
  // The second call returns the same path but does not apply its level, so the debug line below
  // stays out of the file.
  EXPECT_EQ(gunluk_kur(LogLevel::kDebug), data_dir / "log" / "pelmora.log");
  Logger("pelmora").debug("ayrıntı");
  Logger("pelmora").info("bilgi");
  // The log is shared by the whole process: the file is detached and the earlier level restored,
  // so that later tests do not write here.
  logging::detach_file();
  logging::set_level(onceki);
  EXPECT_THAT(os::read_file(yol), testing::AllOf(HasSubstr(" INFO pelmora: bilgi"), testing::Not(HasSubstr("DEBUG"))));
}

}  // namespace
}  // namespace morvel::depo
