// Finds the views of a part among the strokes of a drawing page. Boxes are in points from the top left corner.
#pragma once

#include <filesystem>
#include <optional>

#include "base/vec.h"
#include "formats/pdf/pdf.h"

namespace morvel::partpicture {

/// The cluster with the most visible line work, unless it covers half the page.
std::optional<Box2> ana_gorunus_kutu(const pdf::Page& sayfa);

/// The cluster that is large and has many lines in both oblique directions. Frames, title blocks and dimensions run
/// along the page, so such a cluster is the isometric view.
std::optional<Box2> izometrik_kutu(const pdf::Page& sayfa);

/// The same for a page of a file, remembered while the file is unchanged. A negative `sayfa_no` counts from the end.
/// No value also for a page that cannot be read.
std::optional<Box2> pdf_ana_gorunus_kutu(const std::filesystem::path& pdf, int sayfa_no = 0);
std::optional<Box2> pdf_izometrik_kutu(const std::filesystem::path& pdf, int sayfa_no = 0);

}  // namespace morvel::partpicture
