// Small PDF files for tests: positioned text and strokes, in the coordinates in which the pdf library reports them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/vec.h"

namespace morvel::test {

struct Pen {
  double width = 1;
  /// One (grey), three (RGB) or four (CMYK) components.
  std::vector<double> colour = {0, 0, 0};
  /// Lengths on and off; empty for a solid line.
  std::vector<double> dashes = {};
};

/// Lengths are points from the top left corner, y growing downward. Calls can be chained:
///
///     PdfBuilder().text({50, 100}, "M 1:2").line({0, 0}, {100, 0}, {.width = 0.25}).save(folder / "a.pdf");
class PdfBuilder {
 public:
  /// Text is set in Courier: every character is this many font sizes wide, and its box reaches this far up and down.
  static constexpr double kCharacterWidth = 0.6;
  static constexpr double kAscent = 0.629;
  static constexpr double kDescent = 0.157;

  /// Starts with one page, by default A4 landscape.
  explicit PdfBuilder(double width = 842, double height = 595);

  /// Later calls draw on a new page of the same size.
  PdfBuilder& new_page();
  /// Has viewers show the current page turned clockwise by a multiple of 90 degrees.
  PdfBuilder& rotate_page(int degrees);
  /// Scales what is drawn afterwards, line widths too, about the top left corner by means of the page matrix.
  PdfBuilder& scale(double factor);

  /// Text of the Turkish and western alphabets with its baseline starting at `at`, turned anticlockwise by `degrees`.
  PdfBuilder& text(Vec2 at, std::string_view content, double size = 10, double degrees = 0);
  /// The same, upright, with the top left corner of its box at `corner`.
  PdfBuilder& text_below(Vec2 corner, std::string_view content, double size = 10);

  PdfBuilder& line(Vec2 from, Vec2 to, const Pen& pen = {});
  PdfBuilder& polyline(const std::vector<Vec2>& points, const Pen& pen = {});
  PdfBuilder& polygon(const std::vector<Vec2>& corners, const Pen& pen = {});
  PdfBuilder& rectangle(Vec2 corner, Vec2 size, const Pen& pen = {});
  /// Four Bézier arcs.
  PdfBuilder& circle(Vec2 centre, double radius, const Pen& pen = {});
  /// Content stream operators as they stand, in the same coordinates. The font is /F1.
  PdfBuilder& raw(std::string_view operators);

  /// Has the pages' content deflated in the file, as most programs write it.
  PdfBuilder& deflate_content() {
    deflated_ = true;
    return *this;
  }

  std::string bytes() const;
  /// Gives `file` back.
  std::filesystem::path save(const std::filesystem::path& file) const;

 private:
  struct Page {
    std::string content;
    int rotation = 0;
  };

  PdfBuilder& stroke(std::string_view path, const Pen& pen);

  double width_;
  double height_;
  std::vector<Page> pages_;
  bool deflated_ = false;
};

}  // namespace morvel::test
