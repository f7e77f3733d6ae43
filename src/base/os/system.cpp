// Finding folders, resources and programs, in the same way on every platform.
#include "base/os/system.h"

#include <algorithm>
#include <vector>

#include "base/os/files.h"
#include "base/os/native.h"

namespace morvel::os {
namespace {

constexpr bool kWindows = kPlatform == Platform::kWindows;
constexpr char kPathSeparator = kWindows ? ';' : ':';

// The program file that `path` stands for; Windows leaves the extension out.
std::optional<fs::path> program_at(const fs::path& path) {
  if (kWindows && !path.has_extension()) {
    for (const std::string_view extension : {".exe", ".com"}) {
      if (fs::path file = with_appended(path, extension); is_executable(file)) return file;
    }
  }
  return is_executable(path) ? std::optional(path) : std::nullopt;
}

}  // namespace

fs::path temp_dir() {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  native::check(error, "Geçici klasör bulunamadı", folder);
  return folder;
}

fs::path expand_home(const fs::path& path) {
  if (path.empty() || *path.begin() != "~") return path;
  fs::path expanded = home_dir();
  std::for_each(std::next(path.begin()), path.end(), [&](const fs::path& name) { expanded /= name; });
  return expanded;
}

fs::path program_dir() { return program_path().parent_path(); }

fs::path resource(const fs::path& relative) {
  const fs::path folder = program_dir();
  const fs::path beside = folder / relative;
  const fs::path in_bin = folder.parent_path() / "bin" / relative;
  return !os::exists(beside) && os::exists(in_bin) ? in_bin : beside;
}

fs::path sibling_program(std::string_view name) {
  return resource(with_appended(to_path(name), kWindows ? ".exe" : ""));
}

std::optional<fs::path> find_program(std::string_view name) {
  const fs::path program = to_path(name);
  if (program.has_parent_path()) return program_at(program);

  const std::string folders = env("PATH").value_or(kWindows ? "" : "/bin:/usr/bin");
  for (std::size_t start = 0; start < folders.size();) {
    const std::size_t end = std::min(folders.find(kPathSeparator, start), folders.size());
    // An empty entry would mean the working folder, which may be full of a customer's files.
    if (end > start) {
      if (auto found = program_at(to_path(folders.substr(start, end - start)) / program)) return found;
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace morvel::os
