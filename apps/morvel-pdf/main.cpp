// morvel-pdf: lists the strokes and characters of PDF pages, or their text, for the pdf library. It is a program of its
// own so that neither Poppler's licence nor a file that crashes or hangs it reaches the application.
#include <Error.h>
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <TextOutputDev.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <poppler-config.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/encoding.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/os/process.h"
#include "base/os/system.h"
#include "base/text.h"
#include "formats/pdf/listing.h"
#include "page_lister.h"

namespace morvel::pdf {
namespace {

using listing::Status;

constexpr double kPointsPerInch = 72;
/// The longest request line that is read; a longer one is no request.
constexpr std::size_t kMaxRequestLine = 256;

enum class Kind { kStrokes, kCharacters, kEverything, kPlainText, kLayoutText, kPopplerIdentity };

struct Request {
  Kind kind = Kind::kEverything;
  int first_page = 0;
  int max_pages = 0;

  bool strokes() const { return kind == Kind::kStrokes || kind == Kind::kEverything; }
  bool characters() const { return kind == Kind::kCharacters || kind == Kind::kEverything; }
  bool is_text() const { return kind == Kind::kPlainText || kind == Kind::kLayoutText; }
};

std::optional<Kind> kind_of(std::string_view word) {
  constexpr std::pair<std::string_view, Kind> kKinds[] = {
      {listing::kStrokesOnly, Kind::kStrokes},   {listing::kTextOnly, Kind::kCharacters},
      {listing::kEverything, Kind::kEverything}, {listing::kPlainText, Kind::kPlainText},
      {listing::kLayoutText, Kind::kLayoutText}, {listing::kPopplerIdentity, Kind::kPopplerIdentity}};
  for (const auto& [name, kind] : kKinds) {
    if (name == word) return kind;
  }
  return std::nullopt;
}

/// The kind comes last on the command line and first in a served request.
std::optional<Request> parse_request(std::string_view kind_word, std::string_view first_page_word,
                                     std::string_view max_pages_word) {
  const auto kind = kind_of(kind_word);
  const auto first_page = num::parse_int(first_page_word);
  const auto max_pages = num::parse_int(max_pages_word);
  if (!kind || !first_page || *first_page < 0 || !max_pages) return std::nullopt;
  return Request{*kind, *first_page, *max_pages};
}

std::string read_standard_input() {
  std::string bytes;
  std::array<char, 1 << 16> piece;
  while (const std::size_t size = std::fread(piece.data(), 1, piece.size(), stdin)) bytes.append(piece.data(), size);
  return bytes;
}

/// The version of the headers, and the digest of the library file that one of Poppler's functions was loaded from.
/// Poppler has no call that answers its version at run time, and a patched library keeps the version it had. Empty
/// when that file cannot be found or read, which the reader takes for a Poppler it does not know.
std::string poppler_identity() {
  Dl_info library{};
  if (dladdr(reinterpret_cast<void*>(&setErrorCallback), &library) == 0 || library.dli_fname == nullptr) return {};
  try {
    return fmt::format("{} {}", POPPLER_VERSION, content_digest(library.dli_fname));
  } catch (const morvel::SystemError&) {
    return {};
  }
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

/// Counts off what a stream unpacks to against `left`; false once that is passed.
bool unpacks_within(Stream& stream, std::size_t& left) {
  std::array<unsigned char, 1 << 16> piece;
  stream.reset();
  bool within = true;
  for (int size; within && (size = stream.doGetChars(piece.size(), piece.data())) > 0;) {
    within = static_cast<std::size_t>(size) <= left;
    left -= std::min(left, static_cast<std::size_t>(size));
  }
  stream.close();
  return within;
}

/// Whether the content of the pages and of the forms they draw unpacks within the limit. Poppler reads a content
/// stream of white space to its end without a look at whether to stop, so a few megabytes that unpack to gigabytes
/// would hold it for minutes: they are counted first, which stops at the limit.
bool content_within_limit(PDFDoc& document, int first_page, int pages) {
  std::size_t left = listing::kMaxContentBytes;
  const auto within = [&](const Object& object) {
    return !object.isStream() || unpacks_within(*object.getStream(), left);
  };
  for (int index = 0; index < pages; ++index) {
    Page* page = document.getPage(first_page + index + 1);
    if (page == nullptr) continue;
    const Object contents = page->getContents();
    if (!within(contents)) return false;
    for (int part = 0; contents.isArray() && part < contents.arrayGetLength(); ++part) {
      if (!within(contents.arrayGet(part))) return false;
    }
    Dict* resources = page->getResourceDict();
    const Object forms = resources == nullptr ? Object(objNull) : resources->lookup("XObject");
    for (int form = 0; forms.isDict() && form < forms.dictGetLength(); ++form) {
      const Object drawn = forms.dictGetVal(form);
      if (drawn.isStream() && drawn.streamGetDict()->lookup("Subtype").isName("Form") && !within(drawn)) return false;
    }
  }
  return true;
}

std::unique_ptr<PDFDoc> open_document(const std::string& bytes, Status& status) {
  auto document = std::make_unique<PDFDoc>(new MemStream(bytes.data(), 0, std::ssize(bytes), Object(objNull)));
  status = Status::kDone;
  if (!document->isOk()) status = document->getErrorCode() == errEncrypted ? Status::kEncrypted : Status::kNotPdf;
  return document;
}

Status list_document(const std::string& bytes, const Request& request, RecordWriter& out) {
  Status status;
  const auto document = open_document(bytes, status);
  if (status != Status::kDone) return status;

  const int page_count = document->getNumPages();
  out.begin(listing::kDocument);
  out.add(page_count);
  out.end();

  PageLister lister(out, request.strokes(), request.characters());
  const int pages = std::min(request.max_pages, page_count - request.first_page);
  if (!content_within_limit(*document, request.first_page, pages)) return Status::kTooLarge;
  for (int index = 0; index < pages; ++index) {
    if (!list_page(*document, request.first_page + index + 1, lister, out)) return Status::kNotPdf;
    if (out.overflowed()) return out.too_many_strokes() ? Status::kTooManyStrokes : Status::kTooLarge;
  }
  out.begin(listing::kEnd);
  out.end();
  return Status::kDone;
}

/// A text device that counts the paths that the pages paint, so that a page of millions of strokes is stopped at the
/// limit of a listing's strokes, as it is when its strokes are listed.
class CountingTextDevice : public TextOutputDev {
 public:
  using TextOutputDev::TextOutputDev;

  void stroke(GfxState* state) override {
    ++paths_;
    TextOutputDev::stroke(state);
  }
  void fill(GfxState* state) override {
    ++paths_;
    TextOutputDev::fill(state);
  }
  void eoFill(GfxState* state) override {
    ++paths_;
    TextOutputDev::eoFill(state);
  }
  bool too_many_paths() const { return paths_ > listing::kMaxStrokes; }

 private:
  std::size_t paths_ = 0;
};

/// What pdftotext writes for the same pages, with the same device and settings, so that the text is the same whichever
/// of the two read it.
Status text_of_document(const std::string& bytes, const Request& request, std::string& text) {
  Status status;
  const auto document = open_document(bytes, status);
  if (status != Status::kDone) return status;

  const auto append = [](void* sink, const char* piece, int length) {
    static_cast<std::string*>(sink)->append(piece, static_cast<std::size_t>(std::max(length, 0)));
  };
  CountingTextDevice device(append, &text, request.kind == Kind::kLayoutText, /*fixedPitchA=*/0, /*rawOrderA=*/false);
  if (!device.isOk()) return Status::kNotPdf;
  device.setTextEOL(eolUnix);
  device.setTextPageBreaks(true);
  const int first = request.first_page + 1;
  const int last = std::min(document->getNumPages(), request.first_page + request.max_pages);
  if (!content_within_limit(*document, request.first_page, last - request.first_page)) return Status::kTooLarge;
  if (first <= last) {
    const auto stop_early = [](void* device) { return static_cast<CountingTextDevice*>(device)->too_many_paths(); };
    document->displayPages(&device, first, last, kPointsPerInch, kPointsPerInch, /*rotate=*/0, /*useMediaBox=*/true,
                           /*crop=*/false, /*printing=*/false, stop_early, &device);
    if (device.too_many_paths()) return Status::kTooManyStrokes;
  }
  return Status::kDone;
}

Status answer_once(const std::string& bytes, const Request& request) {
  const GlobalParamsIniter poppler([](ErrorCategory, Goffset, const char*) {});
  Status status = Status::kDone;
  if (request.kind == Kind::kPopplerIdentity) {
    const std::string identity = poppler_identity();
    std::fwrite(identity.data(), 1, identity.size(), stdout);
  } else if (request.is_text()) {
    std::string text;
    status = text_of_document(bytes, request, text);
    if (status == Status::kDone) std::fwrite(text.data(), 1, text.size(), stdout);
  } else {
    RecordWriter out;
    status = list_document(bytes, request, out);
  }
  if (status != Status::kDone) return status;
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? Status::kDone : Status::kWriteFailed;
}

/// The request line without its end; no value at the end of the input or for a line too long to be a request.
std::optional<std::string> request_line() {
  std::string line;
  for (int next = std::fgetc(stdin); next != EOF; next = std::fgetc(stdin)) {
    if (next == '\n') return line;
    if (line.size() == kMaxRequestLine) return std::nullopt;
    line += static_cast<char>(next);
  }
  return std::nullopt;
}

std::optional<std::string> request_bytes(std::string_view count_word) {
  const auto count = num::parse_int(count_word);
  if (!count || *count < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(*count), '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), stdin) != bytes.size()) return std::nullopt;
  return bytes;
}

/// Answers until the input ends, or until a request cannot be read, after which the input is out of step.
Status serve() {
  const GlobalParamsIniter poppler([](ErrorCategory, Goffset, const char*) {});
  while (const auto line = request_line()) {
    const std::vector<std::string> words = text::split(*line, " ");
    const auto request = words.size() == 4 ? parse_request(words[0], words[1], words[2]) : std::nullopt;
    const auto bytes = request ? request_bytes(words[3]) : std::nullopt;
    if (!bytes) return Status::kUsage;

    std::string payload;
    Status status = Status::kDone;
    if (request->kind == Kind::kPopplerIdentity) {
      payload = poppler_identity();
    } else if (request->is_text()) {
      std::string text;
      status = text_of_document(*bytes, *request, text);
      payload = text::hex_encode(text);
    } else {
      RecordWriter out(payload);
      status = list_document(*bytes, *request, out);
    }
    if (status != Status::kDone) payload.clear();
    std::fprintf(stdout, "%d ", static_cast<int>(status));
    std::fwrite(payload.data(), 1, payload.size(), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return Status::kWriteFailed;
  }
  return Status::kDone;
}

}  // namespace
}  // namespace morvel::pdf

int main(int argc, char** argv) {
  using namespace morvel::pdf;
  morvel::os::end_with_parent();
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  morvel::os::use_binary_stdio();
  if (arguments.size() == 1 && arguments[0] == listing::kServe) return static_cast<int>(serve());
  const auto request = arguments.size() == 3 ? parse_request(arguments[2], arguments[0], arguments[1]) : std::nullopt;
  if (!request) {
    std::fputs(
        "usage: morvel-pdf FIRST_PAGE_FROM_0 MAX_PAGES strokes|text|all|plain|layout|poppler <FILE.pdf\n"
        "       morvel-pdf serve\n",
        stderr);
    return static_cast<int>(Status::kUsage);
  }
  return static_cast<int>(answer_once(read_standard_input(), *request));
}
