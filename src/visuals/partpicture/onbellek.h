// The names of the picture cache. A changed source or another build gets a new name, and no entry is ever removed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/file_stamp.h"

namespace morvel::image {
class Image;
}  // namespace morvel::image

namespace morvel::partpicture {

/// The cache's folder, which exists on return.
std::filesystem::path onbellek_dizini();

/// The name, without extension, of the picture of kind `tur` for one version of a source file.
std::string gorsel_anahtari(const ContentKey& kaynak, std::string_view tur);

/// Where the picture of kind `tur` of a source file is kept. Throws when the source is missing.
std::filesystem::path onbellek(const std::filesystem::path& kaynak, std::string_view tur);

/// Writes a picture as the cache's entries are written, so that a run killed while writing leaves nothing that a later
/// one does not sweep; one that is no PNG, as Image::save does.
void kaydet(const image::Image& resim, const std::filesystem::path& yol);

}  // namespace morvel::partpicture
