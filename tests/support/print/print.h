// A document as a browser prints it: for tests that hold what reaches the paper, not what the markup holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::test {

/// The text of each page that a headless Chromium prints of the HTML document on A4, as pdftotext reads it, with
/// neither page header nor footer. No value where Chromium or pdftotext is not installed; `MORVEL_CHROMIUM` names
/// another browser program. A browser that fails fails the test.
std::optional<std::vector<std::string>> printed_pages(std::string_view html);

/// The text without its white space, so that a name wrapped over several lines reads as one word.
std::string without_spaces(std::string_view text);

}  // namespace morvel::test
