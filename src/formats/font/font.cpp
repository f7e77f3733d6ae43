// TrueType fonts on HarfBuzz.
#include "formats/font/font.h"

#include <hb-subset.h>
#include <hb.h>

#include <optional>

#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"

namespace morvel::font {
namespace {

// Loads a TrueType file into HarfBuzz objects, measures text with it and cuts subsets from it.
// Font is a handle on a shared constant Face, whose constructor builds everything in a chain: file
// bytes, blob, face, font, then the metrics read from the raw tables. Text is split into code
// points and each is mapped to its nominal glyph, without shaping; advance() sums the widths,
// while subset() collects glyphs and widths and passes the characters on to reduced_program().
template <auto destroy>
struct Destroy {
  void operator()(auto* object) const { destroy(object); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, Destroy<hb_blob_destroy>>;
using FacePtr = std::unique_ptr<hb_face_t, Destroy<hb_face_destroy>>;
using FontPtr = std::unique_ptr<hb_font_t, Destroy<hb_font_destroy>>;
using SubsetInputPtr = std::unique_ptr<hb_subset_input_t, Destroy<hb_subset_input_destroy>>;

// Byte offsets in the tables "head" and "OS/2".
constexpr std::size_t kHeadBox = 36;
constexpr std::size_t kTypoAscender = 68;
constexpr std::size_t kTypoDescender = 70;
constexpr std::size_t kCapHeight = 88;
// DejaVu Sans has an "OS/2" table from before the field existed; this is the height of its "H".
constexpr int kDefaultCapHeight = 729;
constexpr std::array kKeptNames{1, 2, 6};  // Family, style and PostScript name.

// Copies the data, so the result stays valid after the blob is released. An empty blob, which is
// also what HarfBuzz gives for a table the font lacks, becomes an empty string.
std::string bytes_of(const BlobPtr& blob) {
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob.get(), &size);
  return size > 0 ? std::string(data, size) : std::string();
}

Metrics read_metrics(hb_face_t* face) {
  const auto table = [&](const char* name) {
    return bytes_of(BlobPtr(hb_face_reference_table(face, hb_tag_from_string(name, -1))));
  };
  const auto size_at = [&](const std::string& bytes, std::size_t offset) {
    // This is also where a file that is no font gets rejected: HarfBuzz creates a face from any
    // bytes, but its tables then come out empty.
    if (offset + 2 > bytes.size()) throw InvalidValue("Yazı tipi dosyası okunamadı");
    // Font tables are big-endian and these fields are signed: bytes FF 38 make 65336, which as 16
    // bits is -200.
    const auto units = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset]) << 8 |
                                                 static_cast<unsigned char>(bytes[offset + 1]));
    // Scales font units to thousandths of an em: 1024 units at 2048 per em give 500.
    return num::round_int(units * 1000.0 / hb_face_get_upem(face));
  };
  const std::string head = table("head");
  const std::string os2 = table("OS/2");
  Metrics metrics;
  // The four box fields lie side by side, two bytes each, at offsets 36, 38, 40 and 42.
  for (std::size_t i = 0; i < metrics.box.size(); ++i) metrics.box[i] = size_at(head, kHeadBox + 2 * i);
  metrics.ascent = size_at(os2, kTypoAscender);
  metrics.descent = size_at(os2, kTypoDescender);
  // The field ends at byte 90, so a shorter table takes the default instead of failing in size_at.
  metrics.cap_height = os2.size() >= kCapHeight + 2 ? size_at(os2, kCapHeight) : kDefaultCapHeight;
  return metrics;
}

std::string reduced_program(hb_face_t* face, const std::map<char32_t, std::uint32_t>& glyphs) {
  const SubsetInputPtr input(hb_subset_input_create_or_fail());
  if (!input) throw std::bad_alloc();
  // Retaining glyph ids keeps the numbers collected from the full font valid in the reduced one.
  hb_subset_input_set_flags(input.get(),
                            HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE | HB_SUBSET_FLAGS_NO_HINTING);
  // Characters are requested rather than glyphs, so the subset's character map covers them too.
  for (const auto& [character, glyph] : glyphs) hb_set_add(hb_subset_input_unicode_set(input.get()), character);

  hb_set_t* names = hb_subset_input_set(input.get(), HB_SUBSET_SETS_NAME_ID);
  // A new input already has names selected; without clearing, they would stay beside the three
  // wanted.
  hb_set_clear(names);
  for (const int name : kKeptNames) hb_set_add(names, name);
  for (const char* table : {"GSUB", "GPOS", "GDEF", "MATH", "kern"}) {
    hb_set_add(hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG), hb_tag_from_string(table, -1));
  }

  const FacePtr reduced(hb_subset_or_fail(face, input.get()));
  std::string program = reduced ? bytes_of(BlobPtr(hb_face_reference_blob(reduced.get()))) : "";
  // A failed reduction and an empty result end in the same error.
  if (program.empty()) throw InvalidValue("Yazı tipi alt kümesi oluşturulamadı");
  return program;
}

}  // namespace

// Members are initialized in the order of their declaration, and each needs the one before it. The
// blob refers to the memory of `bytes` without copying it, so `bytes` must stay first, which also
// makes it the last destroyed, and must never change.
struct Font::Face {
  explicit Face(std::string file_bytes)
      : bytes(std::move(file_bytes)),
        blob(hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr,
                            nullptr)),
        face(hb_face_create(blob.get(), 0)),
        font(hb_font_create(face.get())),
        metrics(read_metrics(face.get())) {
    // Frozen because copies of a Font share it across threads.
    hb_font_make_immutable(font.get());
  }

  // Empty for a character the font does not cover. Callers differ here: advance() falls back to
  // glyph 0, subset() leaves the character out.
  std::optional<std::uint32_t> glyph_of(char32_t character) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(font.get(), character, &glyph)) return std::nullopt;
    return glyph;
  }

  // A HarfBuzz font is scaled to its units per em by default, so the division gives ems: 1024 /
  // 2048 = 0.5.
  double advance_of(std::uint32_t glyph) const {
    return hb_font_get_glyph_h_advance(font.get(), glyph) / static_cast<double>(hb_face_get_upem(face.get()));
  }

  std::string bytes;
  BlobPtr blob;
  FacePtr face;
  FontPtr font;
  Metrics metrics;
};

Font::Font(const std::filesystem::path& file) : face_(std::make_shared<const Face>(os::read_file(file))) {}

const Metrics& Font::metrics() const { return face_->metrics; }

double Font::advance(std::string_view text) const {
  double sum = 0;
  for (const char32_t character : text::code_points(text)) {
    // Glyph 0 is the font's "missing character" shape, so uncovered characters still take up
    // width.
    sum += face_->advance_of(face_->glyph_of(character).value_or(0));
  }
  return sum;
}

Subset Font::subset(std::string_view text) const {
  Subset subset{.metrics = face_->metrics};
  for (const char32_t character : text::code_points(text)) {
    if (const auto glyph = face_->glyph_of(character)) {
      // A repeated character just overwrites its entry with the same values, and two characters
      // that share a glyph share one advance.
      subset.glyphs[character] = *glyph;
      subset.advances[*glyph] = face_->advance_of(*glyph);
    }
  }
  subset.program = reduced_program(face_->face.get(), subset.glyphs);
  return subset;
}

std::filesystem::path default_font_file() { return os::resource("arayuz/lib/DejaVuSans.ttf"); }

// The static is initialized once even when threads race for it. If loading throws, the next call
// tries again.
const Font& default_font() {
  static const Font font(default_font_file());
  return font;
}

}  // namespace morvel::font
