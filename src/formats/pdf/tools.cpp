// The outside program pdftoppm.
#include "formats/pdf/tools.h"

#include <vector>

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"

namespace morvel::pdf {
namespace {

/// An absolute path cannot begin with "-" or look like a URL, so the program takes it for nothing but a file.
std::string file_argument(const fs::path& file) { return os::to_text(os::resolve(file)); }

// A program that is not found gives the same kind of result as a failed run, so the caller has a
// single check to make.
os::RunResult run_tool(std::string_view name, std::vector<std::string> arguments, double time_limit_s) {
  const auto program = os::find_program(name);
  if (!program) return {.outcome = os::Outcome::kNotStarted};
  return os::run({*program, std::move(arguments)}, {.time_limit_s = time_limit_s});
}

}  // namespace

bool pdftoppm_installed() { return os::find_program("pdftoppm").has_value(); }

// Lets pdftoppm write into a temporary folder and reads the picture back into memory.
std::optional<std::string> pdftoppm(const fs::path& file, const RenderRequest& request) {
  using std::to_string;
  // Must live until the picture has been read, because the folder goes when this object does.
  const os::TempDir folder;
  // The options `-f 1 -l 1` limit the work to the first page. With `-singlefile` no page number is
  // added to the name, so the output root "page" becomes "page.tif", the name looked for below.
  const os::RunResult result = run_tool("pdftoppm",
                                        {"-tiff",
                                         "-tiffcompression",
                                         "none",
                                         "-r",
                                         to_string(request.dpi),
                                         "-f",
                                         "1",
                                         "-l",
                                         "1",
                                         "-x",
                                         to_string(request.x),
                                         "-y",
                                         to_string(request.y),
                                         "-W",
                                         to_string(request.width),
                                         "-H",
                                         to_string(request.height),
                                         "-singlefile",
                                         file_argument(file),
                                         file_argument(folder / "page")},
                                        request.time_limit_s);
  const fs::path picture = folder / "page.tif";
  // Success of the run and presence of the picture are both required, so a partial file left by a
  // failed or timed-out run is not returned.
  if (!result.succeeded() || !os::is_file(picture)) return std::nullopt;
  return os::read_file(picture);
}

}  // namespace morvel::pdf
