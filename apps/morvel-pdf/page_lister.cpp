// Turns Poppler's drawing calls into the records of the page listing.
#include "page_lister.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "formats/pdf/listing.h"

namespace morvel::pdf {
namespace {

/// The font box, in font sizes, of a text shown without a usable font.
constexpr double kDefaultAscent = 0.95;
constexpr double kDefaultDescent = -0.35;
/// Poppler keeps colours in 16.16 fixed point, which holds four decimals of what the file said.
constexpr double kColourSteps = 1e4;

struct Point {
  double x = 0;
  double y = 0;
};

Point on_page(const GfxState& state, double x, double y) {
  Point point;
  state.transform(x, y, &point.x, &point.y);
  return point;
}

/// A vector of text space on the page.
Point text_vector(const GfxState& state, double x, double y) {
  Point user, page;
  state.textTransformDelta(x, y, &user.x, &user.y);
  state.transformDelta(user.x, user.y, &page.x, &page.y);
  return page;
}

/// Grey, RGB and CMYK stay as the file gave them: converted to RGB, pure black ink would be a dark grey.
std::vector<GfxColorComp> stroke_components(GfxState& state) {
  const GfxColorSpace& space = *state.getStrokeColorSpace();
  constexpr std::array kPlainSpaces{csDeviceGray, csCalGray, csDeviceRGB, csCalRGB, csDeviceCMYK, csICCBased};
  if (std::ranges::find(kPlainSpaces, space.getMode()) != kPlainSpaces.end()) {
    const GfxColorComp* components = state.getStrokeColor()->c;
    return {components, components + std::clamp(space.getNComps(), 0, 4)};
  }
  GfxRGB rgb{};
  state.getStrokeRGB(&rgb);
  return {rgb.r, rgb.g, rgb.b};
}

/// How far a text running along `direction` is turned anticlockwise, to the nearest quarter turn.
int quarter_turns(Point direction) {
  if (std::abs(direction.x) >= std::abs(direction.y)) return direction.x >= 0 ? 0 : 2;
  return direction.y < 0 ? 1 : 3;
}

/// The character's own width on the page. Poppler's advance includes the character and word spacing, with which some
/// writers jump from one table column to the next.
Point glyph_width(const GfxState& state, Point advance, bool is_blank) {
  const double spacing = state.getCharSpace() + (is_blank ? state.getWordSpace() : 0);
  const Point gap = text_vector(state, spacing * state.getHorizScaling(), 0);
  Point width;
  state.transformDelta(advance.x, advance.y, &width.x, &width.y);
  return {width.x - gap.x, width.y - gap.y};
}

}  // namespace

void RecordWriter::begin(char kind) {
  line_.assign(1, kind);
  spoiled_ = false;
}

void RecordWriter::add(double number) {
  spoiled_ = spoiled_ || !std::isfinite(number);
  std::array<char, 32> digits;
  line_ += ' ';
  line_.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

void RecordWriter::end() {
  if (spoiled_ || overflowed()) return;
  if (sink_) {
    if (!sink_->empty()) *sink_ += ' ';
    *sink_ += line_;
  } else {
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), stdout);
  }
  bytes_written_ += line_.size();
  strokes_ += line_.starts_with(listing::kStroke);
}

bool RecordWriter::overflowed() const { return bytes_written_ > listing::kMaxContentBytes || too_many_strokes(); }

bool RecordWriter::too_many_strokes() const { return strokes_ > listing::kMaxStrokes; }

void PageLister::startPage(int, GfxState* state, XRef*) {
  out_.begin(listing::kPage);
  // A page is always listed, or the following ones would take its number.
  for (const double side : {state ? state->getPageWidth() : 0, state ? state->getPageHeight() : 0})
    out_.add(std::isfinite(side) ? side : 0);
  out_.end();
}

void PageLister::stroke(GfxState* state) {
  if (!with_strokes_) return;
  const auto colour = stroke_components(*state);
  const GfxPath& path = *state->getPath();
  std::vector<Point> points;
  for (int index = 0; index < path.getNumSubpaths(); ++index) {
    const GfxSubpath& subpath = *path.getSubpath(index);
    points.clear();
    for (int i = 0; i < subpath.getNumPoints(); ++i)
      if (!subpath.getCurve(i)) points.push_back(on_page(*state, subpath.getX(i), subpath.getY(i)));
    if (points.size() < 2) continue;

    out_.begin(listing::kStroke);
    out_.add(std::ssize(points) < subpath.getNumPoints() ? 1 : 0);
    out_.add(state->getTransformedLineWidth());
    out_.add(static_cast<double>(colour.size()));
    for (const GfxColorComp component : colour) out_.add(std::round(colToDbl(component) * kColourSteps) / kColourSteps);
    out_.add(static_cast<double>(points.size()));
    for (const Point& point : points) {
      out_.add(point.x);
      out_.add(point.y);
    }
    out_.end();
  }
}

void PageLister::drawChar(GfxState* state, double x, double y, double dx, double dy, double, double, CharCode code,
                          int code_bytes, const Unicode* text, int text_length) {
  if (!with_text_ || text == nullptr || text_length <= 0) return;
  const auto& font = state->getFont();
  const double ascent = font ? font->getAscent() : kDefaultAscent;
  const double descent = font ? font->getDescent() : kDefaultDescent;
  const Point origin = on_page(*state, x, y);
  const Point width = glyph_width(*state, {dx, dy}, code_bytes == 1 && code == ' ');
  const Point up = text_vector(*state, 0, state->getFontSize());
  const int turns = quarter_turns(text_vector(*state, state->getFontSize() * state->getHorizScaling(), 0));

  out_.begin(listing::kCharacter);
  out_.add(turns);
  out_.add(turns % 2 == 0 ? origin.y : origin.x);
  out_.add(origin.x + std::min(width.x, 0.0) + std::min(up.x * ascent, up.x * descent));
  out_.add(origin.y + std::min(width.y, 0.0) + std::min(up.y * ascent, up.y * descent));
  out_.add(origin.x + std::max(width.x, 0.0) + std::max(up.x * ascent, up.x * descent));
  out_.add(origin.y + std::max(width.y, 0.0) + std::max(up.y * ascent, up.y * descent));
  out_.add(text_length);
  for (int i = 0; i < text_length; ++i) out_.add(text[i]);
  out_.end();
}

}  // namespace morvel::pdf
