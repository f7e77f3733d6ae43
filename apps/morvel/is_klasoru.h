// The output folder as the home of one job: what a run brings replaces whatever the last run there wrote.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/os/file_lock.h"

namespace morvel::program {

/// What the last job wrote into a folder, by the list that its run left there.
struct OncekiIs {
  std::string kaynak;                           ///< The name of the file that was analysed.
  std::vector<std::filesystem::path> dosyalar;  ///< Relative to the folder.
};

/// An output folder held for one run while this lives: two runs never mix their files in it, and a staging folder or
/// file found in it meanwhile is one of a run that was killed, which is removed.
class IsKlasoru {
 public:
  /// Makes the folder where it is missing, and waits for a run that holds it as long as a store's lock is waited for.
  /// A link in it through which the run would write, its lock's file among them, is refused by name before anything is
  /// written: the folder is the given one, but nothing of a run goes outside it.
  explicit IsKlasoru(std::filesystem::path klasor);

  const std::filesystem::path& yol() const { return klasor_; }
  /// The prefix of the staging folders that runs make in it.
  static constexpr char TASLAK_ONEKI[] = ".morvel-";

  /// Moves the files of `taslak` (relative to it) into the folder, replacing those of the same name, and removes what
  /// the last job wrote that this one does not write again: a thickness or a part that it no longer has, the
  /// production package of another run. A run killed on the way leaves every file listed for the next. Gives what
  /// was removed and whose it was; nothing where the folder holds no list, as one written by hand or by an older
  /// program.
  OncekiIs yerlestir(const std::filesystem::path& taslak, const std::vector<std::filesystem::path>& dosyalar,
                     const std::string& kaynak);

 private:
  void kalanlari_sil() const;
  static os::FileLock kilitle(const std::filesystem::path& klasor);

  std::filesystem::path klasor_;
  os::FileLock kilit_;
};

}  // namespace morvel::program
