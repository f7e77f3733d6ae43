// Zip archives over libzip. It works on memory only, so that files are opened in one place, base/os.
#include "formats/zip/zip.h"

#include <zip.h>

#include <new>

#include "base/error.h"
#include "base/os/files.h"

namespace morvel::zip {
namespace {

constexpr std::size_t kPieceBytes = 256 << 10;
constexpr int kDeflateLevel = 6;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Handle = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using OpenEntry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

[[noreturn]] void fail_reading(std::string_view reason) { throw InvalidValue("Zip arşivi okunamadı: {}", reason); }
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

void add_entry(zip_t* archive, const Entry& entry) {
  Source source = source_over(entry.bytes);
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
  if (index < 0) fail_writing(zip_strerror(archive));
  static_cast<void>(source.release());  // The archive owns it now.
  if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kDeflateLevel) < 0) fail_writing(zip_strerror(archive));
}

std::string contents_of(zip_source_t* source) {
  zip_stat_t status;
  if (zip_source_stat(source, &status) < 0 || zip_source_open(source) < 0)
    fail_writing(zip_error_strerror(zip_source_error(source)));
  std::string bytes(status.size, '\0');
  const zip_int64_t size = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  if (size != std::ssize(bytes)) fail_writing(zip_error_strerror(zip_source_error(source)));
  return bytes;
}

}  // namespace

std::string pack(std::span<const Entry> entries) {
  if (entries.empty()) fail_writing("arşiv boş");
  const Source output = source_over({});
  Handle archive = open_archive(output, ZIP_TRUNCATE);
  for (const Entry& entry : entries) add_entry(archive.get(), entry);
  if (zip_close(archive.get()) < 0) fail_writing(zip_strerror(archive.get()));
  static_cast<void>(archive.release());  // Closing has freed it.
  return contents_of(output.get());
}

void write(const fs::path& file, std::span<const Entry> entries) { os::write_atomic(file, pack(entries)); }

struct Archive::State {
  std::string bytes;
  std::size_t unpacked_bytes_left = 0;
  Handle handle{nullptr, zip_discard};
};

Archive::Archive(std::string bytes, std::size_t max_unpacked_bytes)
    : state_(new State{std::move(bytes), max_unpacked_bytes}) {
  if (state_->bytes.empty()) fail_reading("dosya boş");
  state_->handle = open_archive(source_over(state_->bytes), ZIP_RDONLY);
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
    if (size > state_->unpacked_bytes_left) fail_reading("açılmış boyutu çok büyük");
    state_->unpacked_bytes_left -= size;
    consume({piece.get(), size});
  }
}

}  // namespace morvel::zip
