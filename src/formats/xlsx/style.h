// How a written cell looks.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace morvel::xlsx {

/// 0xRRGGBB
using Colour = std::uint32_t;

struct Font {
  bool bold = false;
  bool italic = false;
  /// In points.
  int size = 11;
  std::optional<Colour> colour;
  auto operator<=>(const Font&) const = default;
};

enum class Horizontal { kGeneral, kLeft, kCentre, kRight };
enum class Vertical { kBottom, kCentre, kTop };

struct Alignment {
  Horizontal horizontal = Horizontal::kGeneral;
  Vertical vertical = Vertical::kBottom;
  bool wrap = false;
  /// Degrees anticlockwise, from -90 to 90.
  int rotation = 0;
  auto operator<=>(const Alignment&) const = default;
};

/// Styling a cell replaces the members that are given and keeps the others, so styles can be laid over each other.
struct Style {
  std::optional<Font> font;
  /// A solid fill.
  std::optional<Colour> fill;
  /// A thin line on all four sides.
  std::optional<Colour> border;
  std::optional<Alignment> alignment;
  /// A format code such as "0.###" or "DD.MM.YYYY".
  std::optional<std::string> number_format;
  auto operator<=>(const Style&) const = default;
};

}  // namespace morvel::xlsx
