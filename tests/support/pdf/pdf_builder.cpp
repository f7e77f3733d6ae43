// Writes the few objects that a PDF needs, uncompressed.
#include "support/pdf/pdf_builder.h"

#include <fmt/core.h>

#include "base/deflate.h"
#include "base/encoding.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"

namespace morvel::test {
namespace {

/// How far, in radii, the control points of a quarter circle lie from its ends.
constexpr double kArcHandle = 0.5523;
/// The catalogue, the page tree and the font come first; then each page with its content.
constexpr std::size_t kFirstPageObject = 4;
/// Windows-1254 is the standard western encoding with six Turkish letters.
constexpr std::string_view kFont =
    "<</Type/Font/Subtype/Type1/BaseFont/Courier/Encoding<</BaseEncoding/WinAnsiEncoding"
    "/Differences[208/Gbreve 221/Idotaccent/Scedilla 240/gbreve 253/dotlessi/scedilla]>>>>";

/// PDF knows no exponents.
std::string numbers(const std::vector<double>& values) {
  return text::join(values, " ", [](double value) { return num::fixed_trimmed(value, 6); });
}

std::string path_through(const std::vector<Vec2>& points) {
  std::string path;
  // The first point moves and the later ones draw: two points give "0 0 m 5 0 l ". The trailing
  // space lets a closing operator follow directly.
  for (const Vec2& point : points) path += numbers({point.x, point.y}) + (path.empty() ? " m " : " l ");
  return path;
}

// An object's number is its place in the list, counted from 1, so the catalogue must come first to
// match the root reference.
std::string file_of(const std::vector<std::string>& objects) {
  std::string file = "%PDF-1.4\n";
  // Entry 0 heads the list of free objects. Every entry must be exactly 20 bytes long, which is
  // why a space stands before the line feed.
  std::string offsets = "0000000000 65535 f \n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset has to be taken before the object is appended. The first one is 9, the length of
    // the header line.
    offsets += fmt::format("{:010} 00000 n \n", file.size());
    file += fmt::format("{} 0 obj\n{}\nendobj\n", i + 1, objects[i]);
  }
  // The size counts entry 0 as well, and the last number is where the word xref begins.
  return file + fmt::format("xref\n0 {0}\n{1}trailer\n<</Size {0}/Root 1 0 R>>\nstartxref\n{2}\n%%EOF\n",
                            objects.size() + 1, offsets, file.size());
}

}  // namespace

// The page added here means there is a current page from the start, which the drawing calls rely
// on.
PdfBuilder::PdfBuilder(double width, double height) : width_(width), height_(height) { new_page(); }

PdfBuilder& PdfBuilder::new_page() {
  pages_.emplace_back();
  // Flips the y axis: on a page 595 high, y = 100 lands at 495 in PDF's own coordinates. Each page
  // needs this again, since the graphics state starts afresh with its content.
  return raw(numbers({1, 0, 0, -1, 0, height_}) + " cm");
}

PdfBuilder& PdfBuilder::rotate_page(int degrees) {
  // Replaces an earlier rotation and does not add to it.
  pages_.back().rotation = degrees;
  return *this;
}

// Successive calls multiply, so 2 and then 3 draw at 6 times the size. A new page starts unscaled.
PdfBuilder& PdfBuilder::scale(double factor) { return raw(numbers({factor, 0, 0, factor, 0, 0}) + " cm"); }

PdfBuilder& PdfBuilder::text(Vec2 at, std::string_view content, double size, double degrees) {
  const Vec2 along = Vec2::polar(1, num::radians(degrees));
  // The matrix flips the glyphs back, or the page's flip would mirror them; at 0 degrees it is 1 0
  // 0 -1 x y. The text is written in hex so that brackets and backslashes need no escaping, in the
  // encoding that the font object declares.
  return raw(fmt::format("BT /F1 {} Tf {} Tm <{}> Tj ET", numbers({size}),
                         numbers({along.x, -along.y, -along.y, -along.x, at.x, at.y}),
                         text::hex_encode(text::encode(content, text::Charset::kWindows1254))));
}

PdfBuilder& PdfBuilder::text_below(Vec2 corner, std::string_view content, double size) {
  // At size 10, a corner at y = 100 puts the baseline at 106.29.
  return text({corner.x, corner.y + kAscent * size}, content, size);
}

PdfBuilder& PdfBuilder::line(Vec2 from, Vec2 to, const Pen& pen) { return polyline({from, to}, pen); }

PdfBuilder& PdfBuilder::polyline(const std::vector<Vec2>& points, const Pen& pen) {
  return stroke(path_through(points), pen);
}

PdfBuilder& PdfBuilder::polygon(const std::vector<Vec2>& corners, const Pen& pen) {
  // The closing operator joins the last corner to the first, which a repeated point would leave as
  // two loose line ends.
  return stroke(path_through(corners) + "h", pen);
}

PdfBuilder& PdfBuilder::rectangle(Vec2 corner, Vec2 size, const Pen& pen) {
  return stroke(numbers({corner.x, corner.y, size.x, size.y}) + " re", pen);
}

PdfBuilder& PdfBuilder::circle(Vec2 centre, double radius, const Pen& pen) {
  Vec2 spoke{radius, 0};
  std::string path = path_through({centre + spoke});
  // Each round draws one quarter and turns the spoke by 90 degrees, so the fourth ends at the
  // start. With radius 10 the first control point lies 10 out and 5.523 across.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const Vec2 next = spoke.perpendicular();
    const Vec2 first = centre + spoke + next * kArcHandle;
    const Vec2 second = centre + next + spoke * kArcHandle;
    path += numbers({first.x, first.y, second.x, second.y, centre.x + next.x, centre.y + next.y}) + " c ";
    spoke = next;
  }
  return stroke(path + "h", pen);
}

PdfBuilder& PdfBuilder::raw(std::string_view operators) {
  pages_.back().content.append(operators).append("\n");
  return *this;
}

PdfBuilder& PdfBuilder::stroke(std::string_view path, const Pen& pen) {
  // The number of components picks the colour operator; any count other than 1 or 3 is written as
  // CMYK.
  const char* set_colour = pen.colour.size() == 1 ? "G" : pen.colour.size() == 3 ? "RG" : "K";
  // Saving and restoring the state keeps this pen from reaching later strokes. An empty dash array
  // means a solid line.
  return raw(fmt::format("q {} w {} {} [{}] 0 d {} S Q", numbers({pen.width}), numbers(pen.colour), set_colour,
                         numbers(pen.dashes), path));
}

std::string PdfBuilder::bytes() const {
  std::string kids;
  // Pages and contents alternate, so the pages are objects 4, 6, 8 and the contents 5, 7, 9.
  for (std::size_t i = 0; i < pages_.size(); ++i) kids += fmt::format("{} 0 R ", kFirstPageObject + 2 * i);
  std::vector<std::string> objects{"<</Type/Catalog/Pages 2 0 R>>",
                                   fmt::format("<</Type/Pages/Kids[{}]/Count {}>>", kids, pages_.size()),
                                   std::string(kFont)};
  for (const Page& page : pages_) {
    // The content follows its page directly: with three objects in the list the page becomes 4 and
    // its content 5.
    objects.push_back(fmt::format(
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 {}]/Rotate {}/Resources<</Font<</F1 3 0 R>>>>/Contents {} 0 R>>",
        numbers({width_, height_}), page.rotation, objects.size() + 2));
    if (deflated_) {
      // FlateDecode expects the zlib framing, not raw deflate, and the length must be that of the
      // packed bytes.
      const std::string packed = deflate::compress(page.content, deflate::Framing::kZlib, 1);
      objects.push_back(fmt::format("<</Length {}/Filter/FlateDecode>>\nstream\n{}\nendstream", packed.size(), packed));
    } else {
      objects.push_back(fmt::format("<</Length {}>>\nstream\n{}\nendstream", page.content.size(), page.content));
    }
  }
  return file_of(objects);
}

fs::path PdfBuilder::save(const fs::path& file) const {
  os::write_file(file, bytes());
  return file;
}

}  // namespace morvel::test
