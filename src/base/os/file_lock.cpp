// Lock files, with a count of the locks that each thread holds.
#include "base/os/file_lock.h"

#include <fmt/core.h>

#include <map>

#include "base/log.h"
#include "base/os/files.h"
#include "base/os/native.h"

namespace morvel::os {
namespace {

constexpr Logger kLog(LOCK_LOG);

struct Held {
  std::intptr_t handle = -1;
  int times = 0;
};

/// The locks of this thread. The system's lock would make a nested one wait for the outer one, forever.
std::map<fs::path, Held>& held_here() {
  thread_local std::map<fs::path, Held> held;
  return held;
}

/// Who holds the lock, for a message: " (tutan süreç 4521 (morvel))", or nothing where the system does not tell.
std::string holder_of(const fs::path& path) {
  const std::optional<std::string> holder = native::lock_holder(path);
  return holder ? fmt::format(" (tutan süreç {})", *holder) : "";
}

std::error_code lock(const fs::path& path, std::intptr_t& handle, double time_limit_s) {
  bool noticed = false;
  return native::lock_file(path, handle, [&](double waited_s) {
    if (!noticed && waited_s >= FileLock::kNoticeAfterS) {
      noticed = true;
      kLog.warning("Kilit bekleniyor: {}{}; en çok {:g} sn beklenecek", to_text(path), holder_of(path), time_limit_s);
    }
    return waited_s < time_limit_s;
  });
}

}  // namespace

FileLock::FileLock(const fs::path& path, double time_limit_s) : path_(resolve(path)) {
  const auto [entry, first] = held_here().try_emplace(path_);
  if (first) {
    const std::error_code error = lock(path_, entry->second.handle, time_limit_s);
    if (error) held_here().erase(entry);
    if (error == std::errc::timed_out) {
      throw LockTimeout("Kilit {:g} sn içinde alınamadı: {}{}", time_limit_s, to_text(path_), holder_of(path_));
    }
    native::check(error, "Dosya kilitlenemedi", path_);
  }
  ++entry->second.times;
}

FileLock::~FileLock() {
  const auto entry = held_here().find(path_);
  if (--entry->second.times > 0) return;
  native::unlock_file(entry->second.handle);
  held_here().erase(entry);
}

}  // namespace morvel::os
