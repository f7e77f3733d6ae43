// Runs morvel-pdf and reads its listing. The program has met a stranger's file, so its output is not trusted either.
#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "base/disk_cache.h"
#include "base/encoding.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "formats/pdf/listing.h"
#include "formats/pdf/pdf.h"
#include "formats/pdf/served.h"

namespace morvel::pdf {
namespace {

/// Coordinates closer than this are the same; only the rounding of a rotated page matrix lies between them.
constexpr double kSamePlacePt = 1e-6;
constexpr char32_t kFirstLigature = U'\uFB00';
constexpr char32_t kLastLigature = U'\uFB06';

class ListingReader {
 public:
  explicit ListingReader(std::string_view listing) : rest_(listing) {}

  // Skips blanks and takes one letter without checking that it is a known one; `parse_listing`
  // does that. It throws at the end of the input, which is how a listing cut off before its E
  // record is noticed.
  char kind() {
    skip_blanks();
    if (rest_.empty()) fail();
    const char letter = rest_.front();
    rest_.remove_prefix(1);
    return letter;
  }

  // `from_chars` neither skips leading blanks nor depends on the locale, so the blanks go first.
  // It also accepts "inf" and "nan", which the finite check turns away before they can reach a
  // coordinate.
  double number() {
    skip_blanks();
    double value = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc{} || !std::isfinite(value)) fail();
    rest_.remove_prefix(end - rest_.data());
    return value;
  }

  // The range is tested on the double, because casting a value that does not fit an int is
  // undefined behaviour.
  int count() {
    const double value = number();
    if (value < 0 || value > std::numeric_limits<int>::max()) fail();
    return static_cast<int>(value);
  }

  // Static, so that `page_text` can report a bad reply with the same message without having a
  // reader.
  [[noreturn]] static void fail() { throw InvalidValue("PDF okunamadı: sayfa dökümü bozuk"); }

 private:
  // With nothing but blanks left, `find_first_not_of` gives npos; the minimum turns that into the
  // remaining length, since removing more than the view holds is undefined.
  void skip_blanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" \n"), rest_.size())); }

  // A view of the unread part, not a copy: the listing must outlive the reader.
  std::string_view rest_;
};

bool same(double a, double b) { return std::abs(a - b) <= kSamePlacePt; }
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }

// Takes the first and third points as opposite corners and accepts either direction of travel. For
// (0,0) (4,0) (4,2) (0,2) (0,0), `beside` is (4,0) and `below` is (0,2), so the first alternative
// holds; drawn the other way round, the second does.
bool is_rectangle(const std::vector<Vec2>& points) {
  if (points.size() != 5 || !same(points[0], points[4])) return false;
  const Vec2 corner = points[0], opposite = points[2];
  const Vec2 beside{opposite.x, corner.y}, below{corner.x, opposite.y};
  return (same(points[1], beside) && same(points[3], below)) || (same(points[1], below) && same(points[3], beside));
}

// Needs at least one point, as `minmax` of an empty range is undefined. `read_stroke` turns away
// shorter paths before it calls this.
void span_box(PageObject& object) {
  const auto [left, right] = std::ranges::minmax(object.pts, {}, &Vec2::x);
  const auto [top, bottom] = std::ranges::minmax(object.pts, {}, &Vec2::y);
  object.x0 = left.x;
  object.x1 = right.x;
  object.top = top.y;
  object.bottom = bottom.y;
}

void read_stroke(ListingReader& in, Page& page) {
  const bool straight = in.count() == 0;
  PageObject object{.linewidth = in.number()};
  for (int left = in.count(); left > 0; --left) object.stroking_color.push_back(in.number());
  // Braces evaluate their parts from left to right, so x is read before y; arguments of an
  // ordinary function call would have no such order.
  for (int left = in.count(); left > 0; --left) object.pts.push_back({in.number(), in.number()});
  if (object.pts.size() < 2) in.fail();
  span_box(object);

  // A single segment that was closed runs back over itself, and is still a line.
  if (straight && object.pts.size() == 3 && same(object.pts[0], object.pts[2])) object.pts.pop_back();
  if (straight && object.pts.size() == 2) {
    object.object_type = ObjectType::kLine;
    page.lines.push_back(std::move(object));
  } else if (straight && is_rectangle(object.pts)) {
    object.object_type = ObjectType::kRect;
    page.rects.push_back(std::move(object));
  } else {
    // Straight paths of other shapes land here too: a triangle has four points with its first
    // repeated, which is neither a line nor a rectangle.
    object.object_type = ObjectType::kCurve;
    page.curves.push_back(std::move(object));
  }
}

// Reads the fields in the order of the C record, where the baseline comes before the box. The
// turns are reduced to 0 to 3, so 5 would count as 1.
Character read_character(ListingReader& in) {
  Character character;
  character.quarter_turns = in.count() % 4;
  for (double* field : {&character.baseline, &character.x0, &character.top, &character.x1, &character.bottom})
    *field = in.number();
  for (int left = in.count(); left > 0; --left) {
    const auto code_point = static_cast<char32_t>(in.count());
    const std::string glyph = text::to_utf8(code_point);
    // Only the ligatures are normalised: U+FB01 becomes the two letters "fi". NFKC on everything
    // would also change characters that carry meaning, such as a superscript two into a plain 2.
    character.text += code_point >= kFirstLigature && code_point <= kLastLigature ? text::nfkc(glyph) : glyph;
  }
  return character;
}

// Expects D first, then takes records until E. Strokes and characters belong to the page read
// last, so one that comes before any P record is refused rather than added to a page that does not
// exist.
Document parse_listing(std::string_view output) {
  ListingReader in(output);
  if (in.kind() != listing::kDocument) in.fail();
  Document document{.page_count = in.count()};
  for (char kind = in.kind(); kind != listing::kEnd; kind = in.kind()) {
    if (kind == listing::kPage) {
      document.pages.push_back({.width = in.number(), .height = in.number()});
    } else if (kind == listing::kStroke && !document.pages.empty()) {
      read_stroke(in, document.pages.back());
    } else if (kind == listing::kCharacter && !document.pages.empty()) {
      document.pages.back().characters.push_back(read_character(in));
    } else {
      in.fail();
    }
  }
  return document;
}

std::string content_argument(Content content) {
  if (content == Content::kEverything) return std::string(listing::kEverything);
  return std::string(content == Content::kStrokes ? listing::kStrokesOnly : listing::kTextOnly);
}

// The status counts only when the program exited, so each test looks at the outcome as well. A
// crash and all remaining statuses share the last message.
std::string failure_reason(const served::Reply& reply) {
  if (reply.outcome == os::Outcome::kTimedOut) return "süre aşıldı";
  if (reply.outcome == os::Outcome::kExited && reply.status == listing::Status::kEncrypted)
    return "parola ile korunuyor";
  if (reply.outcome == os::Outcome::kExited && reply.status == listing::Status::kTooLarge)
    return fmt::format("içeriği çok büyük: {} MiB sınırını aşıyor", listing::kMaxContentBytes >> 20);
  if (reply.outcome == os::Outcome::kExited && reply.status == listing::Status::kTooManyStrokes)
    return fmt::format("{} çizgi sınırından fazla çizgi içeriyor", listing::kMaxStrokes);
  return "dosya bozuk ya da PDF değil";
}

struct Readings {
  std::mutex lock;
  std::shared_ptr<const DiskCache> cache;
};

/// Long enough for a program to start and digest its library on a machine under load.
constexpr double kIdentityTimeLimitS = 20;

// Asks for no pages and sends no file bytes. An empty answer counts as none, so that no key is
// built from a blank identity.
std::optional<std::string> ask_poppler_identity() {
  served::Reply reply = served::ask(listing::kPopplerIdentity, 0, 0, "", kIdentityTimeLimitS);
  if (!reply.done() || reply.payload.empty()) return std::nullopt;
  return std::move(reply.payload);
}

// Points into the living `OtherPoppler` object, which owns the string; null means that the real
// program is asked.
std::atomic<const std::string*> poppler_stand_in{nullptr};

Readings& readings() {
  static Readings kept;
  return kept;
}

// Hands out a shared copy, so the lock is held only for the copying and not while the cache is
// searched or written.
std::shared_ptr<const DiskCache> readings_cache() {
  Readings& kept = readings();
  const std::lock_guard lock(kept.lock);
  return kept.cache;
}

/// The payload of what morvel-pdf answered for the file; throws for every other answer. Only a finished answer is
/// kept: one that ran out of time may be had at the next try.
std::string ask(const fs::path& file, std::string_view kind, int first_page, int max_pages, double time_limit_s) {
  if (first_page < 0) throw InvalidValue("Geçersiz sayfa numarası: {}", first_page);
  const std::string bytes = os::read_file(file);
  // A reading is Poppler's as much as the build's, and one of a Poppler not known is not kept.
  const std::optional<std::string> poppler = readings_cache() ? poppler_identity() : std::nullopt;
  const std::shared_ptr<const DiskCache> cache = poppler ? readings_cache() : nullptr;
  // The key holds the digest of the bytes and not the path, so a renamed copy finds the same
  // reading. Strokes of the page with index 2 give "pdf|strokes|2|1|", then the digest, "|" and
  // the identity.
  const std::string key =
      cache ? fmt::format("pdf|{}|{}|{}|{}|{}", kind, first_page, max_pages, content_digest_of(bytes), *poppler) : "";
  if (cache) {
    if (std::optional<std::string> held = cache->find(key)) return *std::move(held);
  }
  served::Reply reply = served::ask(kind, first_page, max_pages, bytes, time_limit_s);
  // Comes before the general test, as here the payload is the system's reason and the file is not
  // to blame.
  if (reply.outcome == os::Outcome::kNotStarted) throw SystemError("morvel-pdf başlatılamadı: {}", reply.payload);
  if (!reply.done()) throw InvalidValue("PDF okunamadı ({}): {}", os::to_text(file.filename()), failure_reason(reply));
  if (cache) cache->put(key, reply.payload);
  return std::move(reply.payload);
}

}  // namespace

Document read(const fs::path& file, const ReadOptions& options) {
  return parse_listing(
      ask(file, content_argument(options.content), options.first_page, options.max_pages, options.time_limit_s));
}

std::string page_text(const fs::path& file, const TextOptions& options) {
  const std::string kind(options.layout ? listing::kLayoutText : listing::kPlainText);
  // The text arrives as hexadecimal digits because a reply is one line, while the text has line
  // ends of its own. Starting at 0, `last_page` serves as the number of pages.
  const std::optional<std::string> text = text::hex_decode(ask(file, kind, 0, options.last_page, options.time_limit_s));
  if (!text || !text::is_valid_utf8(*text)) ListingReader::fail();
  return text::translate(*text, {{"\r\n", "\n"}, {"\r", "\n"}});
}

std::optional<std::string> poppler_identity() {
  if (const std::string* other = poppler_stand_in.load()) return *other;
  // Asked once, and a missing answer is remembered too: readings are then not kept for the rest of
  // the process.
  static const std::optional<std::string> asked = ask_poppler_identity();
  return asked;
}

OtherPoppler::OtherPoppler(std::string identity)
    : identity_(std::move(identity)), previous_(poppler_stand_in.exchange(&identity_)) {}

OtherPoppler::~OtherPoppler() { poppler_stand_in.store(previous_); }

void keep_readings(std::shared_ptr<const DiskCache> cache) {
  Readings& kept = readings();
  const std::lock_guard lock(kept.lock);
  kept.cache = std::move(cache);
}

// A page past the end shows as an empty list, not as a failure of `read`. The message counts from
// 1, and `1LL` widens the sum so that the largest index cannot overflow.
Page read_page(const fs::path& file, int index, Content content) {
  Document document = read(file, {.first_page = index, .max_pages = 1, .content = content});
  if (document.pages.empty())
    throw InvalidValue("PDF okunamadı ({}): {}. sayfa yok", os::to_text(file.filename()), index + 1LL);
  return std::move(document.pages.front());
}

}  // namespace morvel::pdf
