// The cut size of a sheet part: the rectangle around its contour DXF.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvel::dxf {

struct Ebat {
  double en_mm = 0;   ///< The shorter side, to 0.1 mm.
  double boy_mm = 0;  ///< The longer side, to 0.1 mm.
  std::string dosya;  ///< The file's name without its folder.

  double alan_m2() const { return en_mm * boy_mm / 1e6; }

  bool operator==(const Ebat&) const = default;
};

/// The box of what is cut, with drawing units taken as mm: the lines and curves on cut layers. Texts, dimensions and
/// title blocks do not count. No value for a file that cannot be read, and for a drawing without width or height.
std::optional<Ebat> dxf_ebat(const std::filesystem::path& dosya);

/// Whether DXF files can be read. The reader is part of the engine, so they always can.
constexpr bool dxf_destegi_var() { return true; }

}  // namespace morvel::dxf
