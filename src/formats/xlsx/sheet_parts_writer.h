// The parts that stand beside a sheet's XML: the drawing of its pictures, its comments with the shapes that show
// them, and the relationships that tie them to the sheet. Internal to this library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/zip/zip.h"

namespace morvel::xlsx {

struct SheetContent;

/// How a sheet refers to its parts: relationship ids, none where it has no such part.
struct SheetLinks {
  std::optional<std::string> drawing;
  std::optional<std::string> comments;
};

/// The parts of the whole workbook, numbered across its sheets as they come.
class SheetParts {
 public:
  /// Adds the parts of `sheet`, the workbook's sheet number `index` counted from 0.
  SheetLinks add(const SheetContent& sheet, std::size_t index);
  /// The entries made so far, which are handed over and so forgotten.
  std::vector<zip::Entry> take_entries();
  /// What the package's list of content types must add for them.
  std::string content_types() const;

 private:
  int drawings_ = 0;
  int comments_ = 0;
  int images_ = 0;
  std::vector<zip::Entry> entries_;
};

}  // namespace morvel::xlsx
