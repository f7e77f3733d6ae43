// TrueType fonts: advance widths, and subsets for embedding in a document.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace morvel::font {

/// Font-wide sizes in thousandths of an em, as a PDF font descriptor wants them.
struct Metrics {
  std::array<int, 4> box{};  ///< Left, bottom, right, top over all glyphs.
  int ascent = 0;
  int descent = 0;  ///< Negative.
  int cap_height = 0;
};

/// A font reduced to some characters. Glyph numbers are those of the full font.
struct Subset {
  std::string program;                       ///< A TrueType file without hints or layout features.
  std::map<char32_t, std::uint32_t> glyphs;  ///< Of the wanted characters that the font covers.
  std::map<std::uint32_t, double> advances;  ///< By glyph, in ems.
  Metrics metrics;
};

/// A loaded font. Copies share it, and any thread may use it.
class Font {
 public:
  /// Throws `SystemError` for a file that cannot be read, `InvalidValue` for one that is no font.
  explicit Font(const std::filesystem::path& file);

  const Metrics& metrics() const;
  /// The sum of the advance widths of a UTF-8 text, in ems, without kerning.
  double advance(std::string_view text) const;
  /// Keeps the characters of a UTF-8 text. Throws `InvalidValue` when the font cannot be reduced.
  Subset subset(std::string_view text) const;

 private:
  struct Face;
  std::shared_ptr<const Face> face_;
};

/// Where DejaVu Sans is installed: `arayuz/lib/DejaVuSans.ttf` beside the programs.
std::filesystem::path default_font_file();

/// DejaVu Sans, loaded on first use. Throws as the constructor does.
const Font& default_font();

}  // namespace morvel::font
