// Files and folders on the standard library, with errors that name the path.
#include "base/os/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "base/error.h"
#include "base/os/native.h"
#include "base/os/plain_name.h"
#include "base/os/system.h"
#include "base/random.h"
#include "base/text.h"

namespace morvel::os {

void native::check(std::error_code error, std::string_view action, const fs::path& path) {
  if (error) throw SystemError("{}: {} ({})", action, to_text(path), error.message());
}

std::error_code native::last_errno() { return {errno, std::generic_category()}; }

namespace {

using native::check;
using File = std::unique_ptr<std::FILE, void (*)(std::FILE*)>;

constexpr std::string_view kCannotRead = "Dosya okunamadı";
constexpr std::string_view kCannotWrite = "Dosya yazılamadı";
constexpr std::string_view kCannotMakeDir = "Klasör oluşturulamadı";
constexpr std::string_view kCannotWriteIn = "Klasöre yazılamadı";

void check_errno(bool succeeded, std::string_view action, const fs::path& path) {
  if (!succeeded) check(errno != 0 ? native::last_errno() : make_error_code(std::errc::io_error), action, path);
}

/// Opens `path`; a failure names `shown`, the file that the user knows of (a staging file stands for its target).
File open(const fs::path& path, native::Access access, const fs::path& shown) {
  const std::string_view action = access == native::Access::kRead ? kCannotRead : kCannotWrite;
  // The system would stop reading the name at the NUL, and open some other file.
  if (path.native().find(fs::path::value_type{}) != path.native().npos) {
    check(make_error_code(std::errc::invalid_argument), action, shown);
  }
  File file(native::open_file(path, access), [](std::FILE* stream) { std::fclose(stream); });
  if (!file && access == native::Access::kRead && (is_special(path) || is_dir(path))) {
    throw SystemError("{}: {} ({})", action, to_text(shown), not_a_file_reason(path));
  }
  check_errno(file != nullptr, action, shown);
  return file;
}

File open(const fs::path& path, native::Access access) { return open(path, access, path); }

void write_bytes(const fs::path& path, std::span<const std::string_view> pieces, const fs::path& shown) {
  File file = open(path, native::Access::kOverwrite, shown);
  for (const std::string_view bytes : pieces) {
    check_errno(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size(), kCannotWrite,
                shown);
  }
  check_errno(std::fclose(file.release()) == 0, kCannotWrite, shown);
}

void write_bytes(const fs::path& path, std::string_view bytes, const fs::path& shown) {
  write_bytes(path, std::span(&bytes, 1), shown);
}

fs::file_status status_of(const fs::path& path) {
  std::error_code ignored;
  return fs::status(path, ignored);
}

template <class Iterator>
std::vector<fs::path> sorted_entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  Iterator entry(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && entry != Iterator(); entry.increment(error)) entries.push_back(entry->path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

fs::path to_path(std::string_view text) { return std::u8string(text.begin(), text.end()); }

std::string to_text(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string lower_extension(const fs::path& path) { return text::lower(to_text(path.extension())); }

fs::path with_appended(fs::path path, std::string_view suffix) { return path += to_path(suffix); }

fs::path resolve(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path.empty() ? "." : path, error);
  if (error) return path.lexically_normal();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

bool exists(const fs::path& path) { return fs::exists(status_of(path)); }
bool is_file(const fs::path& path) { return fs::is_regular_file(status_of(path)); }
bool is_dir(const fs::path& path) { return fs::is_directory(status_of(path)); }
bool is_special(const fs::path& path) {
  const fs::file_status status = status_of(path);
  return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

std::optional<fs::path> link_target(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return std::nullopt;
  fs::path target = fs::read_symlink(path, error);
  if (error) return fs::path();
  return target;
}

bool in_system_folder(const fs::path& resolved) {
  // The folders of the file system hierarchy that the system and its packages own; a user's files lie elsewhere.
  static constexpr std::array<std::string_view, 13> kSystemFolders{
      "/bin", "/boot", "/dev", "/etc", "/lib", "/lib64", "/proc", "/root", "/run", "/sbin", "/sys", "/usr", "/var"};
  const std::string path = resolved.generic_string();
  return std::ranges::any_of(kSystemFolders, [&](std::string_view folder) {
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
  });
}

std::string_view not_a_file_reason(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error == std::errc::too_many_symbolic_link_levels) return "kendine dönen bir bağlantı";
  if (fs::is_regular_file(status)) return {};
  if (fs::is_directory(status)) return "bir klasör, dosya değil";
  return fs::exists(status) ? "normal bir dosya değil" : "bulunamadı";
}

std::vector<fs::path> list_dir(const fs::path& folder) { return sorted_entries<fs::directory_iterator>(folder); }

std::vector<fs::path> list_files_below(const fs::path& folder) {
  std::vector<fs::path> files = sorted_entries<fs::recursive_directory_iterator>(folder);
  std::erase_if(files, [](const fs::path& path) { return !is_file(path); });
  return files;
}

fs::path make_dirs(const fs::path& folder) {
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  check(error, kCannotMakeDir, folder);
  return folder;
}

void rename(const fs::path& from, const fs::path& to) { check(native::replace_file(from, to), "Dosya taşınamadı", to); }

void copy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  check(error, "Dosya kopyalanamadı", from);
}

bool remove(const fs::path& path) {
  std::error_code error;
  const bool removed = fs::remove(path, error);
  check(error, "Dosya silinemedi", path);
  return removed;
}

void discard(const fs::path& path) noexcept {
  std::error_code ignored;
  if (!path.empty()) fs::remove_all(path, ignored);
}

void touch(const fs::path& path) {
  std::error_code error;
  fs::last_write_time(path, fs::file_time_type::clock::now(), error);
  check(error, kCannotWrite, path);
}

void make_executable(const fs::path& path) {
  std::error_code error;
  fs::permissions(path, fs::perms::owner_all, error);
  check(error, kCannotWrite, path);
}

std::string read_file(const fs::path& path, std::size_t max_bytes) {
  constexpr std::size_t kPieceBytes = 64 * 1024;
  const File file = open(path, native::Access::kRead);

  // The size is only a hint, since the file may grow or be a pipe. One byte more finds the end in the same read.
  std::error_code no_size;
  const std::uintmax_t size = fs::file_size(path, no_size);
  std::size_t piece = no_size ? kPieceBytes : size + 1;

  std::string bytes;
  while (bytes.size() < max_bytes && !std::feof(file.get())) {
    const std::size_t held = bytes.size();
    bytes.resize(held + std::min(piece, max_bytes - held));
    bytes.resize(held + std::fread(bytes.data() + held, 1, bytes.size() - held, file.get()));
    check_errno(!std::ferror(file.get()), kCannotRead, path);
    piece = kPieceBytes;
  }
  return bytes;
}

void read_pieces(const fs::path& path, const std::function<void(std::string_view piece)>& take) {
  constexpr std::size_t kPieceBytes = 1024 * 1024;
  const File file = open(path, native::Access::kRead);
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  while (!std::feof(file.get())) {
    const std::size_t read = std::fread(piece.get(), 1, kPieceBytes, file.get());
    check_errno(!std::ferror(file.get()), kCannotRead, path);
    if (read > 0) take({piece.get(), read});
  }
}

void write_file(const fs::path& path, std::string_view bytes) { write_bytes(path, bytes, path); }

void write_atomic(const fs::path& path, std::string_view bytes, const fs::path& staging) {
  write_atomic(path, std::span(&bytes, 1), staging);
}

void write_atomic(const fs::path& path, std::span<const std::string_view> pieces, const fs::path& staging) {
  StagedFile staged(path, staging);
  write_bytes(staged.path(), pieces, path);
  staged.commit();
}

OutputFile::OutputFile(fs::path path, Mode mode)
    : path_(std::move(path)),
      file_(open(path_, mode == Mode::kAppend ? native::Access::kAppend : native::Access::kOverwrite)) {}

void OutputFile::write(std::string_view bytes) {
  if (bytes.empty()) return;
  check_errno(file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size(), kCannotWrite, path_);
}

void OutputFile::flush() { check_errno(file_ && std::fflush(file_.get()) == 0, kCannotWrite, path_); }

void OutputFile::close() {
  if (file_) check_errno(std::fclose(file_.release()) == 0, kCannotWrite, path_);
}

namespace {

constexpr int kStagingDigits = 8;
constexpr std::string_view kStagingEnd = ".tmp";

// The staged name is the target's and more, so a target whose name is as long as may be needs a shorter one. The cut
// depends on the length of the suffix alone, which is fixed; `room` is kept free for what another name adds to it.
std::string staging_name(const fs::path& target, std::string_view digits, std::size_t room = 0) {
  return fit_name(to_text(target.filename()), fmt::format(".{}{}", digits, kStagingEnd), kMaxNameBytes - room);
}

}  // namespace

namespace {

/// Ends the name of the mark beside a staging file of write_cache_file, which its writer holds locked until the
/// staging file is gone: renamed to its target, or removed.
constexpr std::string_view kMarkEnd = ".lock";

/// Takes the lock of the file at once, or tells why not: `timed_out` where another holds it.
std::error_code lock_now(const fs::path& path, std::intptr_t& handle) {
  return native::lock_file(path, handle, [](double) { return false; });
}

/// A staging name for a cache entry, with its mark locked while this lives and removed when it goes.
class MarkedStaging {
 public:
  explicit MarkedStaging(const fs::path& target) {
    for (;;) {
      // The mark's name is the staging file's and its ending, and must fit as well.
      path_ = target.parent_path() / to_path(staging_name(target, random_hex(kStagingDigits), kMarkEnd.size()));
      const std::error_code error = lock_now(mark(), handle_);
      // Only a sweep takes the mark of a name so new, and it then removes it: another name will do.
      if (error == std::errc::timed_out) continue;
      check(error, kCannotWrite, target);
      // A sweep that took the mark between its making and its locking removed it, and the lock is on no name then.
      if (os::exists(mark())) return;
      native::unlock_file(handle_);
    }
  }
  ~MarkedStaging() {
    std::error_code ignored;
    fs::remove(mark(), ignored);
    native::unlock_file(handle_);
  }
  MarkedStaging(const MarkedStaging&) = delete;
  MarkedStaging& operator=(const MarkedStaging&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path mark() const { return with_appended(path_, kMarkEnd); }

  fs::path path_;
  std::intptr_t handle_ = -1;
};

}  // namespace

void write_cache_file(const fs::path& path, std::string_view bytes, bool flush) {
  // A later run of the same job writes many an entry again as it stands; then the disk has nothing to do.
  try {
    std::error_code unknown;
    if (fs::file_size(path, unknown) == bytes.size() && !unknown && read_file(path) == bytes) return;
  } catch (const SystemError&) {
    // Gone as it was read: it is written anew.
  }
  // The mark outlives the staging file, so that no sweep ever sees the one without the other while its writer lives.
  const MarkedStaging staging(path);
  StagedFile staged(path, staging.path());
  write_bytes(staged.path(), bytes, path);
  staged.commit(flush);
}

void sweep_cache(const fs::path& folder) {
  for (const fs::path& mark : list_files_below(folder)) {
    const std::string name = to_text(mark.filename());
    if (!name.ends_with(fmt::format("{}{}", kStagingEnd, kMarkEnd))) continue;
    std::intptr_t handle = -1;
    // Held, its writer lives; and a mark that cannot be locked is not ours to remove.
    if (lock_now(mark, handle)) continue;
    // A staging file, or a work folder with all that it holds.
    discard(mark.parent_path() / to_path(std::string_view(name).substr(0, name.size() - kMarkEnd.size())));
    std::error_code ignored;
    fs::remove(mark, ignored);
    native::unlock_file(handle);
  }
}

StagedFile::StagedFile(fs::path target, fs::path staging) : target_(std::move(target)), staging_(std::move(staging)) {
  if (staging_.empty()) staging_ = target_.parent_path() / to_path(staging_name(target_, random_hex(kStagingDigits)));
}

std::vector<fs::path> StagedFile::left_behind(const fs::path& target) {
  const std::string pattern = staging_name(target, std::string(kStagingDigits, '0'));
  const std::string_view stem =
      std::string_view(pattern).substr(0, pattern.size() - kStagingDigits - kStagingEnd.size());
  std::vector<fs::path> left;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
    const std::string name = to_text(entry.path().filename());
    if (name.size() != pattern.size() || !name.starts_with(stem) || !name.ends_with(kStagingEnd)) continue;
    const std::string_view digits = std::string_view(name).substr(stem.size(), kStagingDigits);
    if (std::ranges::all_of(digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
      left.push_back(entry.path());
  }
  return left;
}

StagedFile::~StagedFile() {
  std::error_code ignored;
  if (!committed_ && is_file(staging_)) fs::remove(staging_, ignored);
}

void StagedFile::commit(bool flush) {
  // Without the flush, a power cut could leave the new name on a file whose content never arrived.
  if (flush) check(native::flush_to_disk(staging_), kCannotWrite, target_);
  check(native::replace_file(staging_, target_), kCannotWrite, target_);
  committed_ = true;
}

TempDir::TempDir(std::string_view prefix, const fs::path& parent) {
  const fs::path stem = (parent.empty() ? temp_dir() : parent) / to_path(prefix);
  std::error_code error;
  do {
    path_ = with_appended(stem, random_hex());
    error = native::make_private_dir(path_);
  } while (error == std::errc::file_exists);
  // The folder's name is ours: the user knows the one it was to stand in.
  check(error, kCannotWriteIn, stem.parent_path());
}

TempDir::~TempDir() { discard(path_); }

TempDir::TempDir(TempDir&& other) noexcept : path_(other.release()) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  if (this != &other) discard(std::exchange(path_, other.release()));
  return *this;
}

fs::path TempDir::release() { return std::exchange(path_, {}); }

/// The mark goes last, so that no sweep ever sees the folder without it while its owner lives.
struct CacheWorkDir::Held {
  explicit Held(const fs::path& stem) : staging(stem) {
    check(native::make_private_dir(staging.path()), kCannotWriteIn, stem.parent_path());
  }
  ~Held() { discard(staging.path()); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  MarkedStaging staging;
};

CacheWorkDir::CacheWorkDir(std::string_view prefix, const fs::path& parent)
    : held_(std::make_unique<Held>(parent / to_path(prefix))) {}
CacheWorkDir::~CacheWorkDir() = default;
CacheWorkDir::CacheWorkDir(CacheWorkDir&&) noexcept = default;
CacheWorkDir& CacheWorkDir::operator=(CacheWorkDir&&) noexcept = default;

const fs::path& CacheWorkDir::path() const { return held_->staging.path(); }

}  // namespace morvel::os
