// Zip archives: written by one container writer of our own, whose entries can be deflated side by side, and read
// over libzip. Both work on memory only, so that files are opened in one place, base/os.
#include "formats/zip/zip.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <new>
#include <set>
#include <utility>

#include "base/deflate.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/os/files.h"
#include "base/os/thread.h"

namespace morvel::zip {
namespace {

constexpr std::size_t kPieceBytes = 256 << 10;
constexpr int kDeflateLevel = 6;
/// An entry is deflated in pieces of this size side by side, at most so many of them at once.
constexpr std::size_t kDeflatePieceBytes = 1 << 20;
constexpr std::size_t kPiecesDeflating = 8;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Handle = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using OpenEntry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

[[noreturn]] void fail_reading(std::string_view reason) { throw InvalidValue("Zip arşivi okunamadı: {}", reason); }
std::string limit_text(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  return bytes % kMiB == 0 ? fmt::format("{} MiB", bytes / kMiB) : fmt::format("{} bayt", bytes);
}

[[noreturn]] void fail_writing(std::string_view reason) { throw InvalidValue("Zip arşivi yazılamadı: {}", reason); }

/// A source that refers to `bytes` without copying them.
Source source_over(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  if (!source) throw std::bad_alloc();
  return source;
}

/// The archive takes a reference of its own to `source`.
Handle open_archive(const Source& source, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  Handle archive(zip_open_from_source(source.get(), flags, &error), zip_discard);
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (!archive) fail_reading(reason);
  zip_source_keep(source.get());
  return archive;
}

// The records of the archive's layout, little-endian throughout.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate.
constexpr std::uint16_t kNamesInUtf8 = 1 << 11;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kFirstDay = (0 << 9) | (1 << 5) | 1;  // 1 January 1980, which keeps the bytes of a run alike.
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

void put16(std::string& out, std::uint64_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint64_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

/// What the local and the central header share, from the version needed to the length of the name.
void put_entry_facts(std::string& out, const DeflatedEntry& entry) {
  put16(out, kVersion);
  put16(out, kNamesInUtf8);
  put16(out, kDeflated);
  put16(out, 0);  // The time of day.
  put16(out, kFirstDay);
  put32(out, entry.crc);
  put32(out, entry.deflated.size());
  put32(out, entry.size);
  put16(out, entry.name.size());
}

}  // namespace

// One container writer for every archive: each entry is deflated on its own and the archive put together after.
std::string pack(std::span<const Entry> entries) {
  std::vector<DeflatedEntry> deflated;
  for (const Entry& entry : entries) {
    EntryDeflater deflater(entry.name, kDeflateLevel);
    deflater.add(entry.bytes);
    deflated.push_back(std::move(deflater).finish());
  }
  std::string bytes;
  pack(deflated, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void write(const fs::path& file, std::span<const Entry> entries) { os::write_atomic(file, pack(entries)); }

// The entry is cut into pieces of a fixed size, whatever the sizes handed in, so that the same bytes always give the
// same archive; each piece is deflated on the pool while the caller goes on, and a few wait at most.
struct EntryDeflater::State {
  DeflatedEntry entry;
  int level;
  std::string gathered;
  std::deque<os::Pending<std::string>> deflating;

  void hand_over(std::string piece, bool last) {
    deflating.push_back(os::in_parallel(
        [piece = std::move(piece), level = level, last] { return deflate::compress_piece(piece, level, last); }));
    while (deflating.size() > kPiecesDeflating || (last && !deflating.empty())) {
      entry.deflated += deflating.front().get();
      deflating.pop_front();
    }
  }
};

EntryDeflater::EntryDeflater(std::string name, int level)
    : state_(new State{.entry = {.name = std::move(name)}, .level = level}) {}
EntryDeflater::~EntryDeflater() = default;
EntryDeflater::EntryDeflater(EntryDeflater&&) noexcept = default;

void EntryDeflater::add(std::string_view bytes) {
  state_->entry.crc = digest::crc32(bytes, state_->entry.crc);
  state_->entry.size += bytes.size();
  while (!bytes.empty()) {
    const std::size_t room = kDeflatePieceBytes - state_->gathered.size();
    state_->gathered.append(bytes.substr(0, room));
    bytes.remove_prefix(std::min(room, bytes.size()));
    if (state_->gathered.size() == kDeflatePieceBytes) state_->hand_over(std::exchange(state_->gathered, {}), false);
  }
}

DeflatedEntry EntryDeflater::finish() && {
  state_->hand_over(std::exchange(state_->gathered, {}), true);
  state_->entry.deflated.shrink_to_fit();  // Entries wait for each other to be packed.
  return std::move(state_->entry);
}

void pack(std::span<const DeflatedEntry> entries, const std::function<void(std::string_view)>& write) {
  if (entries.empty()) fail_writing("arşiv boş");
  if (entries.size() > std::numeric_limits<std::uint16_t>::max()) fail_writing("çok fazla girdi");
  std::uint64_t written = 0;
  std::string header;
  std::string directory;
  std::set<std::string_view> names;
  for (const DeflatedEntry& entry : entries) {
    if (entry.name.empty() || entry.name.size() > std::numeric_limits<std::uint16_t>::max())
      fail_writing("geçersiz girdi adı");
    if (!names.insert(entry.name).second) fail_writing(entry.name + " iki kez var");
    if (entry.size > kMax32 || entry.deflated.size() > kMax32 || written > kMax32)
      fail_writing(entry.name + " çok büyük");
    put32(directory, kCentralHeader);
    put16(directory, kVersion);  // Made by: MS-DOS attributes, version 2.0.
    put_entry_facts(directory, entry);
    for (int none = 0; none < 4; ++none) put16(directory, 0);  // extra field, comment, disk, internal attributes
    put32(directory, 0);                                       // external attributes
    put32(directory, written);
    directory += entry.name;

    header.clear();
    put32(header, kLocalHeader);
    put_entry_facts(header, entry);
    put16(header, 0);  // extra field
    header += entry.name;
    write(header);
    write(entry.deflated);
    written += header.size() + entry.deflated.size();
  }
  if (written > kMax32 || directory.size() > kMax32) fail_writing("arşiv çok büyük");
  const std::size_t directory_size = directory.size();
  put32(directory, kEndOfDirectory);
  put16(directory, 0);  // this disk
  put16(directory, 0);  // the directory's disk
  put16(directory, entries.size());
  put16(directory, entries.size());
  put32(directory, directory_size);
  put32(directory, written);
  put16(directory, 0);  // comment
  write(directory);
}

struct Archive::State {
  std::string bytes;
  std::size_t unpacked_bytes_left = 0;
  std::size_t max_unpacked_bytes = 0;
  Handle handle{nullptr, zip_discard};
};

Archive::Archive(std::string bytes, std::size_t max_unpacked_bytes)
    : state_(new State{std::move(bytes), max_unpacked_bytes, max_unpacked_bytes}) {
  if (state_->bytes.empty()) fail_reading("dosya boş");
  // Every local header is held to its entry in the central directory, which other readers may take instead.
  try {
    state_->handle = open_archive(source_over(state_->bytes), ZIP_RDONLY | ZIP_CHECKCONS);
  } catch (const InvalidValue&) {
    state_->handle = open_archive(source_over(state_->bytes), ZIP_RDONLY);
    refuse_names_twice();
    fail_reading("merkez dizini girdilerin yerel başlıklarıyla uyuşmuyor");
  }
  refuse_names_twice();
}

void Archive::refuse_names_twice() const {
  // Names are matched without regard to letter case, as a workbook's part names are, so two that differ only in it
  // are one name twice: readers would take either.
  std::set<std::string> seen;
  for (const std::string& name : names()) {
    std::string key = name;
    std::ranges::transform(key, key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    if (!seen.insert(std::move(key)).second) fail_reading(name + " adlı girdi iki kez var");
  }
}

Archive::~Archive() = default;

std::vector<std::string> Archive::names() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(state_->handle.get(), 0);
  for (zip_int64_t index = 0; index < count; ++index)
    if (const char* name = zip_get_name(state_->handle.get(), index, 0)) names.emplace_back(name);
  return names;
}

bool Archive::contains(const std::string& name) const {
  return zip_name_locate(state_->handle.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::string Archive::read(const std::string& name) {
  std::string bytes;
  stream(name, [&](std::string_view piece) { bytes += piece; });
  return bytes;
}

void Archive::stream(const std::string& name, const std::function<void(std::string_view)>& consume) {
  const OpenEntry entry(zip_fopen(state_->handle.get(), name.c_str(), ZIP_FL_NOCASE), zip_fclose);
  if (!entry) fail_reading(name + ": " + zip_strerror(state_->handle.get()));
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  while (const zip_int64_t result = zip_fread(entry.get(), piece.get(), kPieceBytes)) {
    if (result < 0) fail_reading(name + ": " + zip_file_strerror(entry.get()));
    const auto size = static_cast<std::size_t>(result);
    if (size > state_->unpacked_bytes_left)
      fail_reading(fmt::format("açılmış boyutu çok büyük: {} sınırını aşıyor ({})",
                               limit_text(state_->max_unpacked_bytes), name));
    state_->unpacked_bytes_left -= size;
    consume({piece.get(), size});
  }
}

std::size_t Archive::unpacked_bytes_left() const { return state_->unpacked_bytes_left; }

void Archive::set_unpacked_bytes_left(std::size_t bytes) { state_->unpacked_bytes_left = bytes; }

}  // namespace morvel::zip
