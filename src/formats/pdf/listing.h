// The page listing: what morvel-pdf writes to its standard output and the pdf library reads back.
//
// One record per line: a letter, then numbers separated by blanks. Coordinates are points from the top left corner.
//
//   D page_count
//   P width height
//   S curved linewidth n component*n m (x y)*m       a stroked subpath of the last page
//   C quarter_turns baseline x0 top x1 bottom n code_point*n
//   E                                                the listing is complete
#pragma once

#include <cstddef>

#include <string_view>

namespace morvel::pdf::listing {

inline constexpr char kDocument = 'D';
inline constexpr char kPage = 'P';
inline constexpr char kStroke = 'S';
inline constexpr char kCharacter = 'C';
inline constexpr char kEnd = 'E';

/// The program's last argument: which records to list besides D, P and E.
inline constexpr std::string_view kStrokesOnly = "strokes";
inline constexpr std::string_view kTextOnly = "text";
inline constexpr std::string_view kEverything = "all";

/// The text of the pages as pdftotext writes it: in reading order, or in the page's own layout.
inline constexpr std::string_view kPlainText = "plain";
inline constexpr std::string_view kLayoutText = "layout";

/// A request of no pages, answered with what tells this program's Poppler from another's: the version that the program
/// was built against, a blank, and the digest of the library file that it runs on. A system update may replace that
/// file, and change the readings with it, without changing the program.
inline constexpr std::string_view kPopplerIdentity = "poppler";

/// Given as its only argument, the program answers one request after another until its input ends, so that a run over
/// many drawings starts it once:
///
///   request  kind first_page max_pages byte_count "\n", then the bytes of the PDF file
///   reply    status, a blank, the payload, "\n"
///
/// The status is that of Status; the payload is the listing with a blank between records, or for a text the text's
/// bytes as hexadecimal digits, and empty when the status is not kDone.
inline constexpr std::string_view kServe = "serve";

/// The program's exit status.
enum class Status {
  kDone = 0,
  kUsage = 2,
  kNotPdf = 3,
  kEncrypted = 4,
  kTooLarge = 5,
  kWriteFailed = 6,
  kTooManyStrokes = 7
};

/// The most strokes that one listing holds. A part or assembly drawing of a shop holds some thousands, an assembly
/// sheet with hatched sections a few tens of thousands; a file beyond this is no drawing that a view can be found in,
/// and its listing would take gigabytes before the views are looked for.
inline constexpr std::size_t kMaxStrokes = 200'000;
/// The most bytes that the content of the pages listed unpacks to, and that their listing takes.
inline constexpr std::size_t kMaxContentBytes = std::size_t{256} << 20;

}  // namespace morvel::pdf::listing
