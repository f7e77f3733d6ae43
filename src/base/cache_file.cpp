// A seal is text: a line with the digest of the key, then a line for each file with the check sum of its bytes, their
// size and the file's path within what is sealed.
#include "base/cache_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/log.h"
#include "base/os/file_lock.h"
#include "base/os/files.h"
#include "base/os/system.h"

namespace morvel::cache_file {
namespace {

namespace fs = std::filesystem;

constexpr Logger kLog("onbellek");

/// Beside a file, `<name>.seal`; in a folder, this file.
constexpr std::string_view kSealEnd = ".seal";
/// The process's own folders, in the system's temporary folder, each a cache work folder (`os::CacheWorkDir`): named
/// "<prefix>.<random>.tmp", with the mark "….tmp.lock" beside it that its process holds locked while it lives.
constexpr std::string_view kOwnPrefix = "morvel-onbellek";
constexpr std::string_view kOwnEnd = ".tmp";
constexpr std::string_view kMarkEnd = ".lock";

/// The longest seal that is read: a line for each of some thousand files.
constexpr std::size_t kSealMaxBytes = 4 << 20;

std::string key_line(std::string_view key) { return fmt::format("key {}\n", digest::sha1(key)); }

std::string file_line(std::string_view bytes, std::string_view name) {
  return fmt::format("{:08x} {} {}\n", digest::crc32(bytes), bytes.size(), name);
}

fs::path seal_of(const fs::path& file) { return os::with_appended(file, kSealEnd); }

/// The seal that the folder's files, as they stand, would be given; none where one cannot be read.
std::optional<std::string> folder_seal(const fs::path& folder, std::string_view key) {
  std::string seal = key_line(key);
  for (const fs::path& file : os::list_files_below(folder)) {
    const std::string name = os::to_text(file.lexically_relative(folder).generic_string());
    if (name == kSealEnd) continue;
    if (!os::is_file(file)) return std::nullopt;
    seal += file_line(os::read_file(file), name);
  }
  return seal;
}

/// One entry as `bound` takes it out: the file or folder with its seal.
struct Unit {
  std::vector<fs::path> parts;
  std::uintmax_t bytes = 0;
  std::int64_t used_ns = 0;  ///< The latest time of its parts.
  bool other_build = false;  ///< Its name is another build's, which this one never looks up.
};

void add_part(Unit& unit, const fs::path& part) {
  unit.parts.push_back(part);
  const std::vector<fs::path> files = os::is_dir(part) ? os::list_files_below(part) : std::vector<fs::path>{part};
  for (const fs::path& file : files) {
    if (const std::optional<FileStamp> stamp = FileStamp::of(file)) {
      unit.bytes += stamp->size;
      unit.used_ns = std::max(unit.used_ns, stamp->modified_ns);
    }
  }
  if (const std::optional<FileStamp> stamp = FileStamp::of(part))
    unit.used_ns = std::max(unit.used_ns, stamp->modified_ns);
}

/// The entries in an area, or beside the areas, by the name of each without its seal's ending.
void collect(const fs::path& folder, bool areas, std::map<fs::path, Unit>& units) {
  for (const fs::path& part : os::list_dir(folder)) {
    const std::string name = os::to_text(part.filename());
    if (name.starts_with(".")) continue;
    if (areas && os::is_dir(part)) {
      collect(part, false, units);
      continue;
    }
    fs::path entry = part;
    if (name.ends_with(kSealEnd)) entry.replace_filename(os::to_path(name.substr(0, name.size() - kSealEnd.size())));
    Unit& unit = units[entry];
    add_part(unit, part);
    unit.other_build = unit.other_build || digest::names_other_build(os::to_text(entry.filename()));
  }
}

bool reads_as(const fs::path& seal, std::string_view expected) {
  if (!os::is_file(seal)) return false;
  return os::read_file(seal, kSealMaxBytes) == expected;
}

/// An entry that held the bytes already is left as it was by the write, and is used now all the same; in a cache that
/// may only be read, it ages as it was made.
void touch_used(const fs::path& file) {
  try {
    os::touch(file);
  } catch (const SystemError&) {
  }
}

}  // namespace

void mark_used(const fs::path& entry) {
  try {
    os::touch(os::is_dir(entry) ? entry / kSealEnd : seal_of(entry));
  } catch (const SystemError&) {
    // A cache that its user may only read serves all the same; its entries then age as they were made.
  }
}

Bounded bound(const fs::path& folder, std::uintmax_t max_bytes, std::chrono::seconds in_use) {
  std::map<fs::path, Unit> found;
  collect(folder, true, found);
  std::vector<const Unit*> units;
  Bounded result;
  for (const auto& [entry, unit] : found) {
    units.push_back(&unit);
    result.held_bytes += unit.bytes;
  }
  // Another build's entries serve no run of this one: they go before this build's, the oldest first in each.
  std::ranges::stable_sort(units, {}, [](const Unit* unit) { return std::pair(!unit->other_build, unit->used_ns); });
  const auto recent_ns = static_cast<std::int64_t>((clock::unix_seconds() - static_cast<double>(in_use.count())) * 1e9);
  for (const Unit* oldest : units) {
    if (result.held_bytes <= max_bytes) break;
    if (oldest->used_ns >= recent_ns) continue;
    for (const fs::path& part : oldest->parts) os::discard(part);
    result.held_bytes -= oldest->bytes;
    ++result.removed;
  }
  return result;
}

void sweep_own_folders(const fs::path& parent) {
  for (const fs::path& mark : os::list_dir(parent)) {
    const std::string name = os::to_text(mark.filename());
    const std::string_view folder =
        std::string_view(name).substr(0, name.size() - std::min(name.size(), kMarkEnd.size()));
    if (!name.starts_with(kOwnPrefix) || !name.ends_with(kMarkEnd) || !folder.ends_with(kOwnEnd)) continue;
    try {
      // Had at once, the mark's process has ended; one that lives holds it for as long as its folder stands.
      const os::FileLock free(mark, 0);
      os::discard(mark.parent_path() / os::to_path(folder));
      os::remove(mark);
    } catch (const SystemError&) {
      // Its process lives, or the folder is not ours to take.
    }
  }
}

namespace {

os::CacheWorkDir made_own() {
  // A process that was killed left its folder, with copies of what it read: the first process after it removes it.
  sweep_own_folders(os::temp_dir());
  return os::CacheWorkDir(kOwnPrefix, os::temp_dir());
}

}  // namespace

const fs::path& own_folder() {
  static const os::CacheWorkDir own = made_own();
  return own.path();
}

void note_unwritable(const fs::path& where, std::string_view why) {
  static std::atomic<bool> noted = false;
  if (noted.exchange(true)) return;
  kLog.warning("Önbelleğe yazılamadı ({}): {}; bulunan sonuçlar bu iş için ayrıca tutuldu, sonraki iş yeniden hesaplar",
               os::to_text(where), why);
}

fs::path write(const fs::path& file, std::string_view bytes) {
  try {
    os::make_dirs(file.parent_path());
    os::write_cache_file(file, bytes);
    touch_used(file);
    return file;
  } catch (const SystemError& why) {
    note_unwritable(file, why.what());
  }
  // Under a folder named for the entry's own, so that two entries of one file name in different folders stay apart.
  const fs::path own = own_folder() / digest::sha1(os::to_text(file.parent_path())).substr(0, 16) / file.filename();
  os::make_dirs(own.parent_path());
  os::write_atomic(own, bytes);
  return own;
}

fs::path keep(const fs::path& file, std::string_view key, std::string_view bytes) {
  const fs::path kept = write(file, bytes);
  try {
    // Written after the file, so that a run killed in between leaves a file that is no entry.
    os::write_cache_file(seal_of(kept), key_line(key) + file_line(bytes, os::to_text(kept.filename())));
  } catch (const SystemError& why) {
    note_unwritable(seal_of(kept), why.what());
  }
  return kept;
}

bool holds(const fs::path& file, std::string_view key) {
  try {
    if (!os::is_file(file)) return false;
    if (!reads_as(seal_of(file), key_line(key) + file_line(os::read_file(file), os::to_text(file.filename()))))
      return false;
    mark_used(file);
    return true;
  } catch (const SystemError&) {
    return false;  // Removed as it was read, or never readable.
  }
}

void seal_folder(const fs::path& folder, std::string_view key) {
  const std::optional<std::string> seal = folder_seal(folder, key);
  if (!seal) throw SystemError("{}: mühürlenecek klasörde normal dosya olmayan bir şey var", os::to_text(folder));
  os::write_atomic(folder / kSealEnd, *seal);
}

bool sealed(const fs::path& folder, std::string_view key) {
  try {
    if (!os::is_dir(folder)) return false;
    const std::optional<std::string> seal = folder_seal(folder, key);
    if (!seal || !reads_as(folder / kSealEnd, *seal)) return false;
    mark_used(folder);
    return true;
  } catch (const SystemError&) {
    return false;
  }
}

}  // namespace morvel::cache_file
