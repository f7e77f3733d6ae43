// Lock files, with a count of the locks that each thread holds.
#include "base/os/file_lock.h"

#include <map>

#include "base/os/files.h"
#include "base/os/native.h"

namespace morvel::os {
namespace {

struct Held {
  std::intptr_t handle = -1;
  int times = 0;
};

/// The locks of this thread. The system's lock would make a nested one wait for the outer one, forever.
std::map<fs::path, Held>& held_here() {
  thread_local std::map<fs::path, Held> held;
  return held;
}

}  // namespace

FileLock::FileLock(const fs::path& path) : path_(resolve(path)) {
  const auto [entry, first] = held_here().try_emplace(path_);
  if (first) {
    const std::error_code error = native::lock_file(path_, entry->second.handle);
    if (error) held_here().erase(entry);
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
