// Printing through a headless Chromium, and reading the pages back through pdftotext.
#include "support/print/print.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "base/os/files.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"

namespace morvel::test {
namespace {

// Prints HTML to a PDF with a browser, has pdftotext read it and splits the result into pages.
// Both programs are looked up first, and a missing one gives no value. The page, the PDF and the
// browser's profile share one temporary folder, and each program runs under a time limit.
constexpr double kPrintLimitS = 120;

std::optional<fs::path> browser() {
  // An empty variable counts as unset; a set one is taken without looking further.
  if (const auto named = os::env("MORVEL_CHROMIUM"); named && !named->empty()) return os::to_path(*named);
  for (const char* name : {"chromium", "chromium-browser"})
    if (auto found = os::find_program(name)) return found;
  return std::nullopt;
}

/// The browser's sandbox will not start for root, as a container's user often is; nobody else goes without it.
bool as_root() {
#if defined(_WIN32)
  return false;
#else
  return geteuid() == 0;
#endif
}

}  // namespace

std::optional<std::vector<std::string>> printed_pages(std::string_view html) {
  const std::optional<fs::path> chromium = browser();
  if (!chromium || !os::find_program("pdftotext")) return std::nullopt;
  const os::TempDir dir("morvel-print-");
  const fs::path page = dir.path() / "belge.html";
  const fs::path pdf = dir.path() / "belge.pdf";
  os::write_file(page, html);
  std::vector<std::string> arguments{"--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--no-pdf-header-footer",
                                     "--user-data-dir=" + os::to_text(dir.path() / "profil"),
                                     "--print-to-pdf=" + os::to_text(pdf)};
  if (as_root()) arguments.emplace_back("--no-sandbox");
  arguments.push_back("file://" + os::to_text(page));
  const os::RunResult printed = os::run({*chromium, arguments}, {.time_limit_s = kPrintLimitS});
  // The failure is recorded but the function goes on, so the next line must handle a missing PDF.
  EXPECT_TRUE(printed.succeeded() && fs::exists(pdf)) << printed.err;
  // An empty list, unlike no value, tells the caller that the tools were there.
  if (!fs::exists(pdf)) return std::vector<std::string>{};
  const os::RunResult text = os::run({"pdftotext", {"-enc", "UTF-8", os::to_text(pdf), "-"}}, {.time_limit_s = 60});
  EXPECT_TRUE(text.succeeded()) << text.err;
  std::vector<std::string> pages = text::split(text.out, "\f");
  // pdftotext ends every page with a form feed, so "A\fB\f" splits into A, B and an empty piece.
  // Only that one is dropped, so a blank last page is still counted.
  if (!pages.empty() && text::trim(pages.back()).empty()) pages.pop_back();
  return pages;
}

std::string without_spaces(std::string_view text) {
  std::string kept;
  for (const char c : text)
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r' && c != '\f') kept += c;
  return kept;
}

}  // namespace morvel::test
