// PNG and JPEG in and out, and TIFF in. libgd allocates whatever size a file declares, so the size is checked here
// first.
#include <climits>
#include <cstdarg>
#include <mutex>
#include <optional>
#include <ranges>

#include "base/error.h"
#include "base/os/files.h"
#include "base/text.h"
#include "formats/image/canvas.h"
#include "formats/image/image.h"

namespace morvel::image {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8";
constexpr std::string_view kJpegEnd = "\xFF\xD9";
using namespace std::string_view_literals;
// The sv suffix keeps the NUL inside the signature; a view made from a plain literal would stop
// before it.
constexpr std::string_view kTiffLittleEndian = "II*\0"sv;
constexpr std::string_view kTiffBigEndian = "MM\0*"sv;
constexpr std::size_t kTiffEntryBytes = 12;
constexpr std::uint32_t kTiffShort = 3;
constexpr std::uint32_t kTiffWidthTag = 256;
constexpr std::uint32_t kTiffHeightTag = 257;
/// The length, type and check sum around the data of a PNG chunk.
constexpr std::size_t kChunkFrameBytes = 12;

[[noreturn]] void fail_damaged() { throw InvalidValue("Resim okunamadı: dosya bozuk"); }

// Reads `count` bytes, four at most, with the first as the highest: 01 02 gives 258. A range
// beyond the end throws, so the parsers below pass on offsets from the file without testing them
// first.
std::uint32_t big_endian(std::string_view bytes, std::size_t offset, std::size_t count) {
  if (offset + count > bytes.size()) fail_damaged();
  std::uint32_t value = 0;
  for (const unsigned char byte : bytes.substr(offset, count)) value = value << 8 | byte;
  return value;
}

std::uint32_t little_endian(std::string_view bytes, std::size_t offset, std::size_t count) {
  if (offset + count > bytes.size()) fail_damaged();
  std::uint32_t value = 0;
  // Goes from the last byte to the first, so 2C 01 gives 300.
  for (const unsigned char byte : bytes.substr(offset, count) | std::views::reverse) value = value << 8 | byte;
  return value;
}

/// The width and height of the first image of a TIFF file, from the entries of its first directory.
void check_tiff_size(std::string_view bytes) {
  const bool little = bytes.starts_with(kTiffLittleEndian);
  const auto number = [&](std::size_t offset, std::size_t count) {
    return little ? little_endian(bytes, offset, count) : big_endian(bytes, offset, count);
  };
  // Bytes 4 to 7 of the header hold the offset of the first directory, which starts with a
  // two-byte count of its entries.
  const std::size_t directory = number(4, 4);
  std::optional<std::uint32_t> width, height;
  for (std::uint32_t entry = 0, count = number(directory, 2); entry < count; ++entry) {
    const std::size_t at = directory + 2 + entry * kTiffEntryBytes;
    const std::uint32_t tag = number(at, 2);
    // An entry is tag (2 bytes), type (2), count (4) and value (4). A short fills only the first
    // two bytes of the value; reading four in a big-endian file would turn 300 into 19,660,800.
    const std::uint32_t value = number(at + 8, number(at + 2, 2) == kTiffShort ? 2 : 4);
    if (tag == kTiffWidthTag) width = value;
    if (tag == kTiffHeightTag) height = value;
  }
  // Without both entries there is nothing to check, so the file is refused before libgd sees it.
  if (!width || !height) fail_damaged();
  check_size(*width, *height);
}

void check_png_size(std::string_view bytes) {
  const std::size_t chunk = kPngSignature.size();
  // A chunk starts with a four-byte length and a four-byte type, so the width is at byte 16 and
  // the height at 20. Reading the width first also proves the file long enough for substr below,
  // which would otherwise throw another kind of error.
  const std::uint32_t width = big_endian(bytes, chunk + 8, 4);
  if (bytes.substr(chunk + 4, 4) != "IHDR") fail_damaged();
  check_size(width, big_endian(bytes, chunk + 12, 4));
}

/// Walks the segments to the frame header and gives its offset.
std::size_t find_jpeg_frame(std::string_view bytes) {
  // Each round moves on by at least one byte, and big_endian throws past the end, so the walk ends
  // for a file without a frame header too.
  for (std::size_t offset = kJpegSignature.size();;) {
    if (big_endian(bytes, offset, 1) != 0xFF) fail_damaged();
    const std::uint32_t marker = big_endian(bytes, offset + 1, 1);
    const bool is_padding = marker == 0xFF;
    // Markers without a length field are not expected between the signature and the frame header,
    // so meeting one counts as damage.
    const bool has_no_length = marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD9);
    // C4, C8 and CC lie in the range of the frame markers but are not frame headers. Markers below
    // C0 pass this test as well, which is why has_no_length is acted on first.
    const bool is_frame = marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (has_no_length) fail_damaged();
    if (is_frame) return offset;
    // The length counts its own two bytes but not the marker's two: a length of 16 moves on by 18.
    // Of a run of FF bytes one is skipped at a time, since the next may begin the real marker.
    offset += is_padding ? 1 : 2 + big_endian(bytes, offset + 2, 2);
  }
}

void check_jpeg(std::string_view bytes) {
  const std::size_t frame = find_jpeg_frame(bytes);
  // After the marker (2 bytes), length (2) and precision (1) comes the height, and then the width.
  check_size(big_endian(bytes, frame + 7, 2), big_endian(bytes, frame + 5, 2));
  // libgd would complete a cut-off picture in grey and report success.
  if (bytes.find(kJpegEnd, frame) == bytes.npos) fail_damaged();
}

gdImagePtr decode_checked(std::string_view bytes) {
  static std::once_flag silenced;
  std::call_once(silenced, gdSetErrorMethod, [](int, const char*, va_list) {});

  // libgd takes the size as an int, so this has to come before the cast.
  if (bytes.size() > INT_MAX) fail_damaged();
  const int size = static_cast<int>(bytes.size());
  void* data = const_cast<char*>(bytes.data());  // libgd only reads it.
  if (bytes.starts_with(kPngSignature)) {
    check_png_size(bytes);
    return gdImageCreateFromPngPtr(size, data);
  }
  if (bytes.starts_with(kJpegSignature)) {
    check_jpeg(bytes);
    return gdImageCreateFromJpegPtr(size, data);
  }
  if (bytes.starts_with(kTiffLittleEndian) || bytes.starts_with(kTiffBigEndian)) {
    check_tiff_size(bytes);
    return gdImageCreateFromTiffPtr(size, data);
  }
  throw InvalidValue("Resim okunamadı: PNG, JPEG ya da TIFF değil");
}

std::string take_encoded(void* data, int size) {
  // Takes libgd's buffer over at once, so that it is freed even if building the string throws.
  const std::unique_ptr<void, decltype(&gdFree)> owner(data, gdFree);
  if (!owner) throw InvalidValue("Resim kodlanamadı");
  return std::string(static_cast<const char*>(data), size);
}

/// libgd always states a resolution, by which a workbook would scale the picture.
std::string without_resolution(std::string png) {
  for (std::size_t offset = kPngSignature.size(); offset < png.size();) {
    // The stated length covers the data alone: a pHYs chunk with 9 bytes of data occupies 21.
    const std::size_t chunk_size = big_endian(png, offset, 4) + kChunkFrameBytes;
    // Each chunk carries its own check sum, so cutting one out whole leaves the others valid.
    if (png.compare(offset + 4, 4, "pHYs") == 0) return png.erase(offset, chunk_size);
    offset += chunk_size;
  }
  return png;
}

}  // namespace

Image Image::decode(std::string_view bytes) {
  const gdImagePtr picture = decode_checked(bytes);
  if (picture == nullptr) fail_damaged();
  // Owns the picture before the Image below is made, which may throw.
  const Canvas decoded(picture);
  // Copying onto white blends transparent parts with it and turns palette pictures into true
  // colour, the form that the direct row access in image.cpp relies on.
  Image opaque(gdImageSX(picture), gdImageSY(picture), kWhite);
  gdImageCopy(opaque.canvas_->gd, picture, 0, 0, 0, 0, opaque.width(), opaque.height());
  return opaque;
}

Image Image::load(const fs::path& file) { return decode(os::read_file(file)); }

std::string codec_identity() { return gdVersionString(); }

std::string Image::png() const {
  int size = 0;
  void* data = gdImagePngPtr(canvas_->gd, &size);
  return without_resolution(take_encoded(data, size));
}

std::string Image::jpeg(int quality) const {
  int size = 0;
  void* data = gdImageJpegPtr(canvas_->gd, &size, quality);
  return take_encoded(data, size);
}

void Image::save(const fs::path& file) const {
  const std::string extension = os::lower_extension(file);
  // Checked before anything is encoded. The encoding in turn finishes before write_atomic is
  // called, so a failure in either leaves the file untouched.
  if (!text::is_one_of(extension, {".png", ".jpg", ".jpeg"}))
    throw InvalidValue("Desteklenmeyen resim türü: {}", extension);
  os::write_atomic(file, extension == ".png" ? png() : jpeg());
}

}  // namespace morvel::image
