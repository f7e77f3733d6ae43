// A Poppler output device that draws nothing and lists a page's stroked paths and characters.
#pragma once

#include <OutputDev.h>

#include <cstddef>
#include <string>

namespace morvel::pdf {

/// Writes the records of formats/pdf/listing.h, one per line to standard output, or one after another with a blank
/// between them to a text of the caller's.
class RecordWriter {
 public:
  RecordWriter() = default;
  explicit RecordWriter(std::string& sink) : sink_(&sink) {}

  void begin(char kind);
  /// A number that is not finite spoils its record, which is then left out.
  void add(double number);
  void end();
  /// True once the listing has outgrown its limit of bytes or of strokes; later records are dropped.
  bool overflowed() const;
  bool too_many_strokes() const;

 private:
  std::string* sink_ = nullptr;
  std::string line_;
  bool spoiled_ = false;
  std::size_t bytes_written_ = 0;
  std::size_t strokes_ = 0;
};

class PageLister : public OutputDev {
 public:
  PageLister(RecordWriter& out, bool with_strokes, bool with_text)
      : out_(out), with_strokes_(with_strokes), with_text_(with_text) {}

  bool upsideDown() override { return true; }
  bool useDrawChar() override { return true; }
  bool interpretType3Chars() override { return false; }
  bool needNonText() override { return with_strokes_; }

  // Claiming the tiled fills keeps Poppler from replaying every tile of a hatch as strokes of the page.
  bool useTilingPatternFill() override { return true; }
  bool tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int, int, int, int, double,
                         double) override {
    return true;
  }

  void startPage(int number, GfxState* state, XRef* xref) override;
  void stroke(GfxState* state) override;
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double origin_x, double origin_y,
                CharCode code, int code_bytes, const Unicode* text, int text_length) override;

 private:
  RecordWriter& out_;
  bool with_strokes_;
  bool with_text_;
};

}  // namespace morvel::pdf
