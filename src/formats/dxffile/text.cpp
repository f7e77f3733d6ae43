// The size and the place of a line of text.
#include "base/text.h"

#include "formats/dxffile/curves.h"
#include "formats/dxffile/geometry.h"
#include "formats/font/font.h"

namespace morvel::dxffile {
namespace {

// Of the capital height: as deep as letters really reach. The font's own figure leaves room for accents below,
// and would make labels seem to cross outlines that they clear.
constexpr double kDescender = 0.285;

/// The text with its "%%" codes replaced by what they draw.
std::string as_drawn(std::string_view content) {
  static const text::Pairs codes{{"%%c", "Ø"}, {"%%C", "Ø"}, {"%%d", "°"}, {"%%D", "°"}, {"%%p", "±"}, {"%%P", "±"},
                                 {"%%u", ""},  {"%%U", ""},  {"%%o", ""},  {"%%O", ""},  {"%%%", "%"}};
  return text::translate(content, codes);
}

/// From the text's position to the start of its baseline, before rotation.
Vec2 baseline_offset(const Text& text, const TextSize& size) {
  const double x = text.halign == HAlign::left ? 0 : text.halign == HAlign::right ? -size.width : -size.width / 2;
  if (text.valign == VAlign::middle || text.halign == HAlign::middle) return {x, -size.cap_height / 2};
  if (text.valign == VAlign::top) return {x, -size.cap_height};
  return {x, text.valign == VAlign::bottom ? size.descender : 0};
}

Transform frame_of(const Text& text) {
  return Transform::rotation(text.rotation).then(Transform::translation(text.position));
}

}  // namespace

TextSize measure_text(std::string_view content, double height, double width_factor) {
  const font::Font& font = font::default_font();
  const double em = height * 1000 / font.metrics().cap_height;
  return {font.advance(as_drawn(content)) * em * width_factor, height, height * kDescender};
}

Vec2 baseline_start(const Text& text) {
  return frame_of(text)(baseline_offset(text, measure_text(text.content, text.height, text.width_factor)));
}

std::array<Vec2, 4> text_corners(const Text& text) {
  const TextSize size = measure_text(text.content, text.height, text.width_factor);
  const Transform place = Transform::translation(baseline_offset(text, size)).then(frame_of(text));
  return {place({0, -size.descender}), place({size.width, -size.descender}), place({size.width, size.cap_height}),
          place({0, size.cap_height})};
}

}  // namespace morvel::dxffile
