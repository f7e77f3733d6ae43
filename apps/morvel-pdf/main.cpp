// morvel-pdf: lists the strokes and characters of PDF pages for the pdf library. It is a program of its own so that
// neither Poppler's licence nor a file that crashes or hangs it reaches the application.
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/number.h"
#include "base/os/system.h"
#include "formats/pdf/listing.h"
#include "page_lister.h"

namespace morvel::pdf {
namespace {

using listing::Status;

constexpr double kPointsPerInch = 72;

struct Request {
  int first_page = 0;
  int max_pages = 0;
  bool strokes = false;
  bool text = false;
};

std::optional<Request> parse_request(const std::vector<std::string_view>& arguments) {
  if (arguments.size() != 3) return std::nullopt;
  const auto first_page = num::parse_int(arguments[0]);
  const auto max_pages = num::parse_int(arguments[1]);
  const bool strokes = arguments[2] == listing::kStrokesOnly || arguments[2] == listing::kEverything;
  const bool text = arguments[2] == listing::kTextOnly || arguments[2] == listing::kEverything;
  if (!first_page || *first_page < 0 || !max_pages || !(strokes || text)) return std::nullopt;
  return Request{*first_page, *max_pages, strokes, text};
}

std::string read_standard_input() {
  std::string bytes;
  std::array<char, 1 << 16> piece;
  while (const std::size_t size = std::fread(piece.data(), 1, piece.size(), stdin)) bytes.append(piece.data(), size);
  return bytes;
}

/// Shows one page on its media box, without annotations. False when the page tree has no such page.
bool list_page(PDFDoc& document, int number, PageLister& lister, RecordWriter& out) {
  if (document.getPage(number) == nullptr) return false;
  const auto stop_early = [](void* writer) { return static_cast<RecordWriter*>(writer)->overflowed(); };
  const auto show_annotation = [](Annot*, void*) { return false; };
  document.displayPage(&lister, number, kPointsPerInch, kPointsPerInch, /*rotate=*/0, /*useMediaBox=*/true,
                       /*crop=*/false, /*printing=*/false, stop_early, &out, show_annotation, nullptr);
  return true;
}

Status list_document(const std::string& bytes, const Request& request) {
  const GlobalParamsIniter poppler([](ErrorCategory, Goffset, const char*) {});
  PDFDoc document(new MemStream(bytes.data(), 0, std::ssize(bytes), Object(objNull)));
  if (!document.isOk()) return document.getErrorCode() == errEncrypted ? Status::kEncrypted : Status::kNotPdf;

  RecordWriter out;
  const int page_count = document.getNumPages();
  out.begin(listing::kDocument);
  out.add(page_count);
  out.end();

  PageLister lister(out, request.strokes, request.text);
  const int pages = std::min(request.max_pages, page_count - request.first_page);
  for (int index = 0; index < pages; ++index) {
    if (!list_page(document, request.first_page + index + 1, lister, out)) return Status::kNotPdf;
    if (out.overflowed()) return Status::kTooLarge;
  }
  out.begin(listing::kEnd);
  out.end();
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? Status::kDone : Status::kWriteFailed;
}

}  // namespace
}  // namespace morvel::pdf

int main(int argc, char** argv) {
  using namespace morvel::pdf;
  const auto request = parse_request({argv + std::min(argc, 1), argv + argc});
  if (!request) {
    std::fputs("usage: morvel-pdf FIRST_PAGE_FROM_0 MAX_PAGES strokes|text|all <FILE.pdf\n", stderr);
    return static_cast<int>(Status::kUsage);
  }
  morvel::os::use_binary_stdio();
  return static_cast<int>(list_document(read_standard_input(), *request));
}
