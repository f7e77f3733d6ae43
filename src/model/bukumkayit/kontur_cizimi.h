// A part's contour DXF as every reader of it takes it.
#pragma once

#include <filesystem>
#include <memory>

#include "formats/dxffile/dxffile.h"

namespace morvel::bukumkayit {

/// The drawing with what its block references place in model space, so that an outline drawn inside a block is cut
/// as it is shown. Shared by all who ask for the same file, and read again when it changes. Null when the file
/// cannot be read, or its blocks place more than any real drawing.
std::shared_ptr<const dxffile::Document> kontur_cizimi(const std::filesystem::path& dosya);

}  // namespace morvel::bukumkayit
