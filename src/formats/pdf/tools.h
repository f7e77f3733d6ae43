// The outside program pdftoppm, run without a shell, on absolute paths and under a time limit. The text that pdftotext
// would give comes from morvel-pdf (pdf.h), which is started once for many files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvel::pdf {

/// A window of the first page, in pixels of the rendering at `dpi`.
struct RenderRequest {
  int dpi = 72;
  int x = 0, y = 0;
  /// 0 reaches to the page's edge.
  int width = 0, height = 0;
  double time_limit_s = 30;
};

bool pdftoppm_installed();

/// Runs pdftoppm and gives the bytes of an uncompressed TIFF file, which is written and read several times faster than
/// a PNG; nothing is left on disk. No value when it is not installed, fails
/// or runs out of time.
std::optional<std::string> pdftoppm(const std::filesystem::path& file, const RenderRequest& request);

}  // namespace morvel::pdf
