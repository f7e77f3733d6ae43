// PDF pages as strokes, words and plain text. Merging is in merge.h, the outside Poppler tool in tools.h.
//
// Lengths are points (1/72 inch) from the top left corner of the page as it is shown, y growing downward.
#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/vec.h"

namespace morvel {
class DiskCache;
}  // namespace morvel

namespace morvel::pdf {

enum class ObjectType {
  kLine,   ///< One straight segment.
  kCurve,  ///< Any path that is neither of the others.
  kRect,   ///< A closed path of four axis-parallel sides.
};

/// One stroked subpath, neither clipped, flattened nor cut into its dashes.
struct PageObject {
  ObjectType object_type = ObjectType::kLine;
  /// The box of `pts`.
  double x0 = 0, top = 0, x1 = 0, bottom = 0;
  /// The points on the path (no control points); a closed path repeats its first.
  std::vector<Vec2> pts;
  /// The width on the page, after the page matrix.
  double linewidth = 0;
  /// One (grey), three (RGB) or four (CMYK) components from 0 to 1.
  std::vector<double> stroking_color;
};

/// One glyph. Its box is that of its font, so `top` is equal along a baseline.
struct Character {
  std::string text;
  double x0 = 0, top = 0, x1 = 0, bottom = 0;
  /// The direction of writing: 0 to the right, 1 up, 2 to the left, 3 down.
  int quarter_turns = 0;
  /// The y of the baseline, or its x for text that runs up or down.
  double baseline = 0;
};

struct Word {
  std::string text;
  double x0 = 0, top = 0, x1 = 0, bottom = 0;
};

struct Region {
  double x0 = 0, top = 0, x1 = 0, bottom = 0;
};

/// The widest gap, in points, between two characters of one word unless the caller says otherwise.
inline constexpr double kDefaultWordGap = 3;

struct Page {
  double width = 0;
  double height = 0;
  /// Each list is in drawing order.
  std::vector<PageObject> lines, curves, rects;
  std::vector<Character> characters;

  /// Words end at blanks and at gaps above `max_gap`. They come top to bottom, then left to right.
  std::vector<Word> words(double max_gap = kDefaultWordGap) const;
  /// The words with one blank between them and "\n" between lines; empty for a page without text.
  std::string text(double max_gap = kDefaultWordGap) const;
  /// The plain text of the characters that lie wholly inside `region`.
  std::string text_within(const Region& region, double max_gap = kDefaultWordGap) const;
};

/// What to take from a page. Text alone is several times faster on a drawing.
enum class Content { kEverything, kStrokes, kText };

struct ReadOptions {
  /// Counted from 0.
  int first_page = 0;
  int max_pages = std::numeric_limits<int>::max();
  Content content = Content::kEverything;
  double time_limit_s = 60;
};

struct Document {
  /// Of the whole file, however many pages were asked for.
  int page_count = 0;
  /// Those of the asked pages that exist.
  std::vector<Page> pages;
};

struct TextOptions {
  /// Pages 1 to `last_page` are read.
  int last_page = 1;
  /// Keeps the columns of the page instead of following the reading order.
  bool layout = false;
  double time_limit_s = 20;
};

/// The text of the first pages as the Poppler tool pdftotext writes it: UTF-8 with "\n" line ends and a form feed
/// after each page. Throws as `read` does.
std::string page_text(const std::filesystem::path& file, const TextOptions& options = {});

/// Reads pages through the program morvel-pdf. Throws when the file is missing, damaged, locked by a password, or
/// takes longer than the time limit.
Document read(const std::filesystem::path& file, const ReadOptions& options = {});

/// Reads the page `index`, counted from 0. Also throws when there is no such page.
Page read_page(const std::filesystem::path& file, int index = 0, Content content = Content::kEverything);

/// What tells the Poppler that morvel-pdf runs on from another: its version and the digest of its library file, asked
/// of the program once in a process. A kept reading, or a result drawn from one, names it in its key. No value where
/// the program cannot say; then nothing read should be kept.
std::optional<std::string> poppler_identity();

/// Makes `poppler_identity` answer `identity` in every thread while it lives, as a test stands in for a system whose
/// Poppler was updated.
class OtherPoppler {
 public:
  explicit OtherPoppler(std::string identity);
  ~OtherPoppler();
  OtherPoppler(const OtherPoppler&) = delete;
  OtherPoppler& operator=(const OtherPoppler&) = delete;

 private:
  std::string identity_;
  const std::string* previous_;
};

/// From now on, what morvel-pdf answers for a file is kept in `readings`, by the file's bytes and what was asked of
/// them, and taken from there by every later read of the same bytes, of this program or of another that keeps its
/// readings in the same folder, on the same Poppler. Null, as at the start, reads every time.
void keep_readings(std::shared_ptr<const DiskCache> readings);

}  // namespace morvel::pdf
