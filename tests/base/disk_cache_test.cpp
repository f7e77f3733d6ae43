// Byte strings kept on disk between programs.
#include "base/disk_cache.h"

#include <sys/stat.h>

#include <chrono>
#include <future>
#include <thread>

#include "base/build.h"
#include "base/cache_file.h"
#include "base/digest.h"
#include "base/os/file_lock.h"

#include "base/os/files.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using testing::ElementsAre;
using testing::Optional;
using DiskCacheTest = test::FreshData;

/// Puts the entry's time of last use `seconds` into the past.
void age(const fs::path& folder, std::string_view bytes, int seconds) {
  // An entry's file ends with the value put into it, so the caller picks an entry by its last
  // bytes; files that end otherwise keep their times.
  for (const fs::path& file : os::list_dir(folder)) {
    if (!os::read_file(file).ends_with(bytes)) continue;
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }
}

TEST_F(DiskCacheTest, AnEntryIsWholeOrNoneAndOutlivesItsWriter) {
  // The length 4 is needed: read as a plain C string, the literal would stop at its zero byte and
  // leave only "a". The value thus has 5,004 bytes, with a zero and a line end among them.
  const std::string bytes = std::string("a\0b\n", 4) + std::string(5'000, 'x');
  // The writing object is gone at the end of this statement, so what `later` finds has to come
  // from the folder.
  DiskCache(dir / "c", 1 << 20).put("key", bytes);
  const DiskCache later(dir / "c", 1 << 20);
  EXPECT_THAT(later.find("key"), Optional(bytes));
  EXPECT_EQ(later.find("other key"), std::nullopt);

  // A byte changed on the disk, the size kept, is no entry.
  const fs::path entry = os::list_dir(dir / "c").front();
  std::string held = os::read_file(entry);
  // The value stands at the end of the file, so this turns its last x into y. Only a check of the
  // contents can notice, as the length is the same.
  held.back() = 'y';
  os::write_file(entry, held);
  EXPECT_EQ(later.find("key"), std::nullopt);

  // A folder that cannot be made holds nothing, and fails nobody.
  os::write_file(dir / "file", "");
  // "file" is a plain file, so no folder can be made below it. The constructor, put and find must
  // all return normally; a find that comes up empty is all the caller sees.
  const DiskCache nowhere(dir / "file" / "c", 1 << 20);
  nowhere.put("key", bytes);
  EXPECT_EQ(nowhere.find("key"), std::nullopt);
}

TEST_F(DiskCacheTest, TheEntriesUsedLeastRecentlyGoPastItsSize) {
  // 2,500 bytes have room for two values of 1,000 but not for three, so the third put must drop
  // exactly one.
  const DiskCache cache(dir.path(), 2'500);
  cache.put("a", std::string(1'000, 'a'));
  cache.put("b", std::string(1'000, 'b'));
  // The puts follow one another too quickly for their times to give a dependable order, so the
  // ages are set by hand.
  age(dir.path(), "a", 20);
  age(dir.path(), "b", 10);
  // Finding an entry renews its time. Without that "a", at 20 seconds, would be the oldest and go;
  // with it "b", at 10 seconds, is.
  ASSERT_TRUE(cache.find("a"));  // Now the last one used.
  cache.put("c", std::string(1'000, 'c'));
  EXPECT_TRUE(cache.find("a"));
  EXPECT_EQ(cache.find("b"), std::nullopt);
  EXPECT_TRUE(cache.find("c"));
}

TEST_F(DiskCacheTest, AnotherBuildsEntriesGoBeforeItsOwn) {
  {
    // The block bounds the time in which the program counts as another build: the entry is put
    // inside it, and everything after the brace runs as this build again.
    const OtherBuild before("the build before");
    DiskCache(dir.path(), 2'500).put("old build", std::string(1'000, 'o'));
  }
  const DiskCache cache(dir.path(), 2'500);
  cache.put("a", std::string(1'000, 'a'));
  age(dir.path(), "a", 20);  // Older than the other build's entry, but this build may ask for it again.
  // The third entry takes the folder past 2,500 bytes. By age alone "a" would go, being 20 seconds
  // old while the other build's entry was only just written.
  cache.put("b", std::string(1'000, 'b'));
  EXPECT_TRUE(cache.find("a"));
  EXPECT_TRUE(cache.find("b"));
  std::size_t entries = 0;
  // The comparison adds 1 for a name ending in .bin and 0 for any other, so further files in the
  // folder would not upset the count.
  for (const fs::path& file : os::list_dir(dir.path())) entries += os::to_text(file.filename()).ends_with(".bin");
  EXPECT_EQ(entries, 2u);
  {
    const OtherBuild before("the build before");
    // The lookup has to be made as the other build again: this build would not find that entry
    // even if it were still on the disk.
    EXPECT_EQ(DiskCache(dir.path(), 2'500).find("old build"), std::nullopt);
  }
}

TEST_F(DiskCacheTest, AnEntryFoundUnderAnotherKeysNameIsNone) {
  const DiskCache cache(dir / "c", 1 << 20);
  cache.put("a", "the model of part A");
  cache.put("b", "the model of part B");
  // Which file belongs to which key does not matter, since the exchange below is the same either
  // way round.
  const fs::path a = dir / "c" / os::list_dir(dir / "c").at(0).filename();
  const fs::path b = dir / "c" / os::list_dir(dir / "c").at(1).filename();
  // Both sound, exchanged by name as a restore or a hand might leave them.
  const std::string held_a = os::read_file(a);
  os::write_file(a, os::read_file(b));
  os::write_file(b, held_a);
  // Both files are undamaged, so checking the bytes alone would let "a" return the model of part
  // B. The entry must also be tied to the key it was put under.
  EXPECT_EQ(cache.find("a"), std::nullopt);
  EXPECT_EQ(cache.find("b"), std::nullopt);
}

using CacheFileTest = test::FreshData;

/// Each way that a file entry may be found other than it was kept, with what it leaves in its place.
struct Damage {
  // Names the folder of the case as well as the failure message, so it must be unique in the table
  // and usable as a file name.
  const char* name;
  // A plain function pointer, so the lambdas in the table capture nothing and work only on the two
  // paths given.
  void (*apply)(const fs::path& entry, const fs::path& other);
};

const Damage kDamages[] = {
    {"a bit flipped",
     [](const fs::path& e, const fs::path&) {
       std::string held = os::read_file(e);
       // Index 3 is the "t" of "picture"; 0x74 ^ 0x10 is 0x64, a "d". The length stays the same.
       held[3] ^= 0x10;
       os::write_file(e, held);
     }},
    {"a digit changed",
     [](const fs::path& e, const fs::path&) {
       std::string held = os::read_file(e);
       // Turns "15 pixels" into "16 pixels", a text as plausible and as long as the first. The
       // kept bytes must contain a 5, or find would give no usable index.
       held[held.find('5')] = '6';
       os::write_file(e, held);
     }},
    {"cut short", [](const fs::path& e, const fs::path&) { os::write_file(e, os::read_file(e).substr(0, 7)); }},
    {"emptied", [](const fs::path& e, const fs::path&) { os::write_file(e, ""); }},
    {"a folder in its place",
     [](const fs::path& e, const fs::path&) {
       os::remove(e);
       os::make_dirs(e);
     }},
    {"a pipe in its place",
     [](const fs::path& e, const fs::path&) {
       os::remove(e);
       // Opening a pipe for reading waits until someone writes to it, so holds must look at the
       // kind of file before it reads, or the test would hang here.
       ASSERT_EQ(::mkfifo(os::to_text(e).c_str(), 0600), 0);
     }},
    {"a link to another entry",
     [](const fs::path& e, const fs::path& o) {
       os::remove(e);
       fs::create_symlink(o, e);
     }},
    {"exchanged with another entry, seal and all",
     [](const fs::path& e, const fs::path& o) {
       // The entry and the seal beside it move together, so each pair still agrees with itself and
       // only the key can give the exchange away.
       for (const char* end : {"", ".seal"}) {
         const fs::path x = os::with_appended(e, end), y = os::with_appended(o, end);
         const std::string held = os::read_file(x);
         os::write_file(x, os::read_file(y));
         os::write_file(y, held);
       }
     }},
};

TEST_F(CacheFileTest, AFileEntryIsServedOnlyAsItWasKeptForItsKey) {
  for (const Damage& damage : kDamages) {
    // Each damage works in a folder of its own, so nothing spoiled by one case reaches the next.
    const fs::path folder = dir / "gorsel" / damage.name;
    const fs::path entry = cache_file::keep(folder / "p1.png", "p1", "picture 1 of 15 pixels");
    const fs::path other = cache_file::keep(folder / "p2.png", "p2", "picture 2 of 25 pixels");
    // Where the cache cannot be written, keep returns another path; the damage would then be done
    // to a copy outside this folder.
    ASSERT_EQ(entry, folder / "p1.png");
    ASSERT_TRUE(cache_file::holds(entry, "p1"));
    EXPECT_FALSE(cache_file::holds(entry, "p2")) << "the key is the entry's own";
    damage.apply(entry, other);
    EXPECT_FALSE(cache_file::holds(entry, "p1")) << damage.name;
  }
}

TEST_F(CacheFileTest, AFolderIsServedOnlyWithEveryFileAsItWasSealed) {
  const auto made = [&](const char* name) {
    const fs::path folder = dir / name;
    os::write_file(os::make_dirs(folder / "dxf") / "A.dxf", "0\nSECTION\n");
    os::write_file(folder / "B.step", "ISO-10303-21;");
    // The seal comes last because it covers the files present at that moment; one written later
    // would count as a change.
    cache_file::seal_folder(folder, name);
    return folder;
  };
  // One change to each folder. The first swaps one digit and keeps all 13 bytes, so comparing
  // sizes would miss it.
  const std::pair<const char*, void (*)(const fs::path&)> changes[] = {
      {"a file changed", [](const fs::path& f) { os::write_file(f / "B.step", "ISO-10303-22;"); }},
      {"a file more", [](const fs::path& f) { os::write_file(f / "C.dxf", ""); }},
      {"a file less", [](const fs::path& f) { os::remove(f / "dxf" / "A.dxf"); }},
      {"sealed for another key", [](const fs::path& f) { cache_file::seal_folder(f, "another"); }},
      {"no seal", [](const fs::path& f) { os::remove(f / ".seal"); }},
  };
  EXPECT_TRUE(cache_file::sealed(made("whole"), "whole"));
  for (const auto& [name, change] : changes) {
    const fs::path folder = made(name);
    change(folder);
    EXPECT_FALSE(cache_file::sealed(folder, name)) << name;
  }
}

TEST_F(CacheFileTest, ACacheThatCannotBeWrittenLeavesTheBytesWithTheProcess) {
  // A file where the cache's folder would be, and a folder where the entry would be: neither fails the caller.
  os::write_file(dir / "onbellek", "");
  os::make_dirs(dir / "kontur" / "p.dxf");
  for (const fs::path& wanted : {dir / "onbellek" / "model" / "p.dxf", dir / "kontur" / "p.dxf"}) {
    // keep still returns a usable path, only not the wanted one, so callers must go on with what
    // it returns.
    const fs::path kept = cache_file::keep(wanted, "p", "the contour the job chose");
    EXPECT_NE(kept, wanted);
    EXPECT_EQ(kept.filename(), "p.dxf") << "readers name what they write after it";
    EXPECT_EQ(os::read_file(kept), "the contour the job chose");
    EXPECT_TRUE(cache_file::holds(kept, "p"));
  }
  // Both entries are called p.dxf and neither folder can be made. If their replacements shared a
  // path, the second write would overwrite bytes the first caller still uses.
  EXPECT_NE(cache_file::write(dir / "onbellek" / "a" / "p.dxf", "1"),
            cache_file::write(dir / "onbellek" / "b" / "p.dxf", "2"))
      << "entries of one name in two folders stay apart";
}

TEST_F(CacheFileTest, TheCacheIsHeldToItsSizeOldestFirstWithWhatARunMayHoldKept) {
  const fs::path cache = dir / "onbellek";
  const auto aged = [](const fs::path& path, int hours) {
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(hours);
    for (const fs::path& file : os::is_dir(path) ? os::list_files_below(path) : std::vector<fs::path>{path})
      fs::last_write_time(file, then);
    // Filling the folder has just renewed its own time, so that is set back along with its files.
    fs::last_write_time(path, then);
  };
  // A picture with its seal, a prepared folder, a disk cache's entry and a file beside the areas: 1,000 bytes each.
  const std::string bytes(1'000, 'x');
  const fs::path picture = cache_file::keep(cache / "gorsel" / "a.png", "a", bytes);
  os::write_file(os::make_dirs(cache / "step" / "f1") / "A.step", bytes);
  cache_file::seal_folder(cache / "step" / "f1", "f1");
  DiskCache(cache / "kati", 1 << 20).put("k", std::string(1'000 - 62, 'k'));
  os::write_file(cache / "old_n2.json", bytes);
  os::write_file(os::make_dirs(cache / "step" / ".kopru-live") / "B.step", bytes);  // A run's staging.
  aged(picture, 40);
  aged(os::with_appended(picture, ".seal"), 40);
  aged(cache / "step" / "f1", 30);
  aged(os::list_dir(cache / "kati").at(0), 20);
  aged(cache / "old_n2.json", 10);
  aged(cache / "step" / ".kopru-live", 50);

  // Without this the folder, at 30 hours, would go right after the picture, before the disk
  // cache's entry at 20.
  EXPECT_TRUE(cache_file::sealed(cache / "step" / "f1", "f1"));  // A use: now the newest.
  // The picture (40 hours) and the disk cache's entry (20) go, leaving the folder and old_n2.json
  // with 2,000 bytes and a seal. The staging folder's 1,000 are not counted, or old_n2.json would
  // have to go too.
  const cache_file::Bounded held = cache_file::bound(cache, 2'200, std::chrono::seconds(600));
  EXPECT_EQ(held.removed, 2u);
  EXPECT_FALSE(os::exists(picture));
  EXPECT_FALSE(os::exists(os::with_appended(picture, ".seal"))) << "a seal goes with its entry";
  EXPECT_EQ(DiskCache(cache / "kati", 1 << 20).find("k"), std::nullopt);
  EXPECT_TRUE(os::is_file(cache / "old_n2.json"));
  EXPECT_TRUE(cache_file::sealed(cache / "step" / "f1", "f1"));
  EXPECT_TRUE(os::is_file(cache / "step" / ".kopru-live" / "B.step")) << "a staging folder is its run's";

  // What was used within the last ten minutes stays, even past the size.
  EXPECT_EQ(cache_file::bound(cache, 0, std::chrono::seconds(600)).removed, 1u);
  // With no bytes allowed, old_n2.json, 10 hours old, is the one removal; the folder was used
  // moments ago by the checks above.
  EXPECT_TRUE(cache_file::sealed(cache / "step" / "f1", "f1"));
}

// After an update, the entries of the build before are never looked up again: they go before this build's, however
// recently they were used, but never one that a run may hold now.
TEST_F(CacheFileTest, AnotherBuildsEntriesGoFirst) {
  const fs::path cache = dir / "onbellek";
  const auto aged = [](const fs::path& path, int hours) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(hours));
  };
  const std::string bytes(1'000, 'x');
  const fs::path own_old = cache / "gorsel" / (digest::cache_name("own old") + ".png");
  const fs::path own_new = cache / "gorsel" / (digest::cache_name("own new") + ".png");
  fs::path before_new;
  fs::path before_live;
  {
    const OtherBuild before("the build before");
    // The name has to be made while `before` stands. All four files hold the same bytes, so the
    // name is all that tells one build's entry from another's.
    before_new = cache / "kati" / (digest::cache_name("before") + ".entry");
    before_live = cache / "kati" / (digest::cache_name("live") + ".entry");
  }
  for (const fs::path& file : {own_old, own_new, before_new, before_live})
    os::write_file(os::make_dirs(file.parent_path()) / file.filename(), bytes);
  aged(own_old, 48);
  aged(own_new, 2);
  aged(before_new, 1);

  // Of 4,000 bytes 1,500 must go, which takes two entries: first before_new, though only an hour
  // old, then own_old at 48 hours, since before_live is spared. By age alone own_new, at 2 hours,
  // would have gone instead of before_new.
  EXPECT_EQ(cache_file::bound(cache, 2'500, std::chrono::seconds(600)).removed, 2u);
  EXPECT_FALSE(os::exists(before_new));
  EXPECT_TRUE(os::exists(before_live)) << "used within the last ten minutes";
  EXPECT_FALSE(os::exists(own_old));
  EXPECT_TRUE(os::exists(own_new));
}

TEST_F(CacheFileTest, TheOwnFolderOfAKilledProcessIsRemovedAndThatOfALiveOneStays) {
  const auto made = [&](const char* name) {
    const fs::path folder = os::make_dirs(dir / name);
    os::write_file(folder / "A.step", "ISO-10303-21;");
    // All three folders have a lock file, so its presence proves nothing; what counts is whether
    // someone holds it.
    os::write_file(os::with_appended(folder, ".lock"), "");
    return folder;
  };
  const fs::path dead = made("morvel-onbellek.0dead.tmp");
  const fs::path live = made("morvel-onbellek.11fe.tmp");
  const fs::path other = made("someone-else.0dead.tmp");
  // A live process holds its folder's mark, here from another thread as from another program.
  std::promise<void> held, release;
  std::jthread owner([&] {
    const os::FileLock holding(os::with_appended(live, ".lock"), 0);
    held.set_value();
    release.get_future().wait();
  });
  // Without this wait the sweep could run before the lock is taken and remove the live folder.
  held.get_future().wait();
  cache_file::sweep_own_folders(dir.path());
  // The jthread joins when it leaves scope, so the owner must be released first or the test would
  // never end.
  release.set_value();
  EXPECT_FALSE(os::exists(dead));
  EXPECT_FALSE(os::exists(os::with_appended(dead, ".lock")));
  EXPECT_TRUE(os::is_file(live / "A.step"));
  // Its lock is free and its ending is that of the dead folder; only the start of its name keeps
  // it from the sweep.
  EXPECT_TRUE(os::is_file(other / "A.step"));

  // This process's own folder is one such, and the sweep of another leaves it.
  const fs::path mine = cache_file::own_folder();
  cache_file::sweep_own_folders(mine.parent_path());
  EXPECT_TRUE(os::is_dir(mine));
}

}  // namespace
}  // namespace morvel
