// The morvel-pdf programs that stay running between requests. Private to the pdf library.
#pragma once

#include <string>
#include <string_view>

#include "base/os/process.h"
#include "formats/pdf/listing.h"

namespace morvel::pdf::served {

struct Reply {
  /// kExited when the program answered, whatever it answered.
  os::Outcome outcome = os::Outcome::kNotStarted;
  listing::Status status = listing::Status::kNotPdf;
  /// The listing or the hexadecimal text; for a program that did not start, the system's reason.
  std::string payload;

  bool done() const { return outcome == os::Outcome::kExited && status == listing::Status::kDone; }
};

/// Asks an idle program, or a new one, and keeps it for the next request unless it crashed, hung or answered out of
/// turn. Several threads may ask at once; each gets a program of its own.
Reply ask(std::string_view kind, int first_page, int max_pages, std::string_view bytes, double time_limit_s);

}  // namespace morvel::pdf::served
