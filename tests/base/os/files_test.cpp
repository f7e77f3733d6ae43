// Files, folders and finding things.
#include "base/os/files.h"

#include <array>
#include <chrono>

#include "base/os/file_lock.h"
#include "base/os/plain_name.h"
#include "base/os/system.h"
#include "base/text.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using Files = test::FreshData;

TEST_F(Files, KeepEveryByteAndNameThePathOnFailure) {
  const std::string bytes = "a\0b\r\n\xFF"s + std::string(200'000, 'x');
  const fs::path file = write(os::to_path("Şase ölçü.bin"), bytes);
  EXPECT_TRUE(os::read_file(file) == bytes);
  EXPECT_EQ(os::read_file(file, 3), "a\0b"s);
  EXPECT_EQ(os::read_file(write("empty", "")), "");

  EXPECT_ERROR(os::read_file(dir / "none.dxf"), SystemError, HasSubstr("none.dxf"));
  // The cause is the user's mistake, not the system call that met it.
  EXPECT_ERROR(os::read_file(dir.path()), SystemError, HasSubstr("(bir klasör, dosya değil)"));
  EXPECT_THROW(os::read_file(os::with_appended(file, "\0.dxf"s)), SystemError);
  EXPECT_THROW(os::make_dirs(file), SystemError);
}

TEST(PortableName, MakesEachRunOfOtherCharactersOneHyphen) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"PL 8x2500.5+A", "PL-8x2500.5+A"},
      {"Ç1 ön", "-1-n"},
      {"a / b\\c", "a-b-c"},
      {"--x", "--x"},
      {"..", ".."},
      {"", ""},
  };
  for (const auto& [name, portable] : cases) EXPECT_EQ(os::portable_name(name), portable) << name;
}

TEST(FileStem, ReplacesWhatAFileSystemRefusesOrHides) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"MS-100 Şase", "MS-100 Şase"},
      {"MS\t100\n2", "MS_100_2"},
      {"a\x01\x7f/b", "a_b"},
      {"..", "_"},
      {".gizli", "_gizli"},
      {"son. ", "son_"},
      {"a/:b", "a_b"},
      {"CON", "CON_"},
      {"nul.x", "nul_.x"},
      {"COM1", "COM1_"},
      {"CONSOLE", "CONSOLE"},
      {"", ""},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(os::file_stem(name), stem) << name;
}

TEST_F(Files, ANameTooLongIsCutToOneThatStaysApartAndCanBeReplaced) {
  const std::string uzun = "MS-100" + std::string(240, 'X');
  const std::string ad = os::fit_name(uzun + "_Kesim_Listesi", ".dxf");
  EXPECT_EQ(ad.size(), os::kMaxNameBytes);
  EXPECT_TRUE(ad.starts_with("MS-100XXX"));
  EXPECT_TRUE(ad.ends_with(".dxf"));
  EXPECT_NE(ad, os::fit_name(uzun + "_Kesim_Listesj", ".dxf"));
  EXPECT_EQ(os::fit_name("MS-100_Kesim_Listesi", ".dxf"), "MS-100_Kesim_Listesi.dxf");

  // Cut between two letters of two bytes each, never inside one.
  const std::string turkce = os::fit_name(text::repeat("ş", 200), ".json");
  EXPECT_EQ(turkce.size(), os::kMaxNameBytes - 1);
  EXPECT_TRUE(turkce.starts_with(text::repeat("ş", 120) + "~"));

  // The replace stages the file under a name of its own that fits too.
  os::write_atomic(dir / os::to_path(ad), "yeni");
  const std::array<std::string_view, 3> parcalar{"ye", "", "ni"};
  os::write_atomic(dir / os::to_path(ad), parcalar);
  EXPECT_EQ(os::read_file(dir / os::to_path(ad)), "yeni");
  EXPECT_THAT(os::list_dir(dir.path()), ElementsAre(dir / os::to_path(ad)));

  // So does a cache entry's, with the mark beside it that ends in one more word.
  os::write_cache_file(dir / os::to_path(ad), "önbellek");
  EXPECT_EQ(os::read_file(dir / os::to_path(ad)), "önbellek");
  EXPECT_THAT(os::list_dir(dir.path()), ElementsAre(dir / os::to_path(ad)));
}

TEST(LowerExtension, IsThePointAndTheLastPartOfTheFileName) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Parça.STEP", ".step"}, {"ÇİZİM.PDF", ".pdf"}, {"a.tar.GZ", ".gz"},
      {"iş.d/README", ""},     {".bashrc", ""},       {"son.", "."},
  };
  for (const auto& [name, extension] : cases) EXPECT_EQ(os::lower_extension(os::to_path(name)), extension) << name;
}

TEST_F(Files, AnUnfinishedReplaceLeavesOnlyTheOldFile) {
  const fs::path store = write("stok.json", "old");
  {
    const os::StagedFile staged(store);
    os::write_file(staged.path(), "half");
  }
  EXPECT_EQ(os::read_file(store), "old");

  const fs::path blocked = write("taken/inner", "").parent_path();
  EXPECT_THROW(os::write_atomic(blocked, "new"), SystemError);
  // A failure names the file the caller asked for, never the staging file that stands for it.
  EXPECT_ERROR(os::write_atomic(dir / "none/rapor.xlsx", "new"), SystemError,
               "Dosya yazılamadı: " + os::to_text(dir / "none/rapor.xlsx") + " (No such file or directory)");
  os::write_atomic(store, "new");
  EXPECT_EQ(os::read_file(store), "new");
  EXPECT_THAT(os::list_dir(dir.path()), ElementsAre(store, blocked));
}

TEST_F(Files, ASweepOfACacheTakesTheStagingFilesOfDeadWritersAlone) {
  const auto staged = [&](const fs::path& name) {
    write(name, "half");
    return write(os::with_appended(name, ".lock"), "");
  };
  staged("a.json.0badc0de.tmp");        // Killed while it wrote: nobody holds its mark.
  staged("gorsel/p.png.00000001.tmp");  // Below, as well.
  const fs::path live = staged("a.json.1ce1ce1c.tmp");
  const os::FileLock writing(live);       // A writer that still writes, of this program or another.
  write("step/x.step.2222bbbb.tmp", "");  // Staged by some other writer, with no mark to tell of it.
  write("a.json", "{}");
  os::write_cache_file(dir / "b.json", "[]");

  os::sweep_cache(dir.path());
  std::vector<std::string> left;
  for (const fs::path& file : os::list_files_below(dir.path()))
    left.push_back(os::to_text(file.lexically_relative(dir.path())));
  EXPECT_THAT(left, ElementsAre("a.json", "a.json.1ce1ce1c.tmp", "a.json.1ce1ce1c.tmp.lock", "b.json",
                                "step/x.step.2222bbbb.tmp"));
  EXPECT_EQ(os::read_file(dir / "b.json"), "[]");
  // Written again as it stands, an entry is left alone; with other bytes, it is replaced.
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(dir / "b.json", long_ago);
  os::write_cache_file(dir / "b.json", "[]");
  EXPECT_EQ(fs::last_write_time(dir / "b.json"), long_ago);
  os::write_cache_file(dir / "b.json", "{}");
  EXPECT_EQ(os::read_file(dir / "b.json"), "{}");
  EXPECT_ERROR(os::write_cache_file(dir / "none" / "c.json", ""), SystemError, HasSubstr("none/c.json"));
}

TEST_F(Files, ASweepOfACacheTakesTheWorkFoldersOfKilledRunsAlone) {
  write("glb.0badc0de.tmp/model.stp", "half");  // Its run was killed: nobody holds its mark.
  write("glb.0badc0de.tmp.lock", "");
  std::optional<os::CacheWorkDir> live(std::in_place, "glb", dir.path());
  write(live->path() / "model.stp", "half");
  write("glb-1ce1ce1c/model.stp", "");  // Some other folder, with no mark to tell of it.

  os::sweep_cache(dir.path());
  EXPECT_THAT(
      os::list_dir(dir.path()),
      testing::UnorderedElementsAre(live->path(), os::with_appended(live->path(), ".lock"), dir / "glb-1ce1ce1c"));
  EXPECT_TRUE(os::exists(live->path() / "model.stp"));
  live.reset();
  EXPECT_THAT(os::list_dir(dir.path()), ElementsAre(dir / "glb-1ce1ce1c"));
}

TEST_F(Files, ATemporaryFolderThatCannotBeMadeNamesTheFolderItWasToStandIn) {
  EXPECT_ERROR(os::TempDir(".morvel-", dir / "yok"), SystemError,
               "Klasöre yazılamadı: " + os::to_text(dir / "yok") + " (No such file or directory)");
}

TEST_F(Files, ATemporaryFolderGoesWithItsLastOwner) {
  {
    os::TempDir owner("first-", dir.path());
    {
      os::TempDir second("second-", dir.path());
      os::write_file(second / "part.dxf", "");
      owner = std::move(second);
    }
    EXPECT_THAT(os::list_dir(dir.path()), ElementsAre(owner.path()));
    EXPECT_THAT(os::list_files_below(dir.path()), ElementsAre(owner / "part.dxf"));
  }
  EXPECT_TRUE(os::list_dir(dir.path()).empty());
}

TEST_F(Files, ResourcesAreFoundFromOutsideTheProgramFolder) {
  EXPECT_TRUE(os::is_file(os::resource("arayuz/lib/DejaVuSans.ttf")));
  EXPECT_EQ(os::resource("none"), os::program_dir() / "none");
  EXPECT_EQ(os::expand_home("~/Kovex"), os::home_dir() / "Kovex");
  EXPECT_EQ(os::expand_home("~Kovex"), "~Kovex");
}

}  // namespace
}  // namespace morvel
