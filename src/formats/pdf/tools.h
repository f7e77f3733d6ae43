// The outside programs pdftotext and pdftoppm, run without a shell, on absolute paths and under a time limit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvel::pdf {

struct TextRequest {
  /// Pages 1 to `last_page` are read.
  int last_page = 1;
  /// Keeps the columns of the page instead of following the reading order.
  bool layout = false;
  double time_limit_s = 20;
};

struct ToolText {
  /// Whether the program ended with status 0.
  bool succeeded = false;
  /// UTF-8 with "\n" line ends and a form feed after each page.
  std::string text;
};

/// Runs pdftotext. No value when it is not installed, cannot be started, runs out of time or writes invalid UTF-8.
std::optional<ToolText> pdftotext(const std::filesystem::path& file, const TextRequest& request = {});

/// A window of the first page, in pixels of the rendering at `dpi`.
struct RenderRequest {
  int dpi = 72;
  int x = 0, y = 0;
  /// 0 reaches to the page's edge.
  int width = 0, height = 0;
  double time_limit_s = 30;
};

bool pdftoppm_installed();

/// Runs pdftoppm and gives the bytes of a PNG file; nothing is left on disk. No value when it is not installed, fails
/// or runs out of time.
std::optional<std::string> pdftoppm(const std::filesystem::path& file, const RenderRequest& request);

}  // namespace morvel::pdf
