// The names of the picture cache. A changed source or another build gets a new name, and no entry is ever removed.
// Each picture is sealed under its name, so that one damaged or put in another's place is drawn again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/file_stamp.h"

namespace morvel::image {
class Image;
}  // namespace morvel::image

namespace morvel::partpicture {

/// The cache's folder.
std::filesystem::path onbellek_dizini();

/// The name, without extension, of the picture of kind `tur` for one version of a source file.
std::string gorsel_anahtari(const ContentKey& kaynak, std::string_view tur);

/// Where the picture of kind `tur` of a source file is kept. Throws when the source is missing.
std::filesystem::path onbellek(const std::filesystem::path& kaynak, std::string_view tur);

/// Whether the cache's picture at `yol` is whole and the one kept under its name.
bool onbellekte(const std::filesystem::path& yol);

/// Writes a picture as the cache's entries are written, so that a run killed while writing leaves nothing that a later
/// one does not sweep, and gives where it is; one that is no PNG, as Image::save does. A picture of the cache
/// (`onbellege`) is sealed under its name, and kept with the job where the cache cannot take it.
std::filesystem::path kaydet(const image::Image& resim, const std::filesystem::path& yol, bool onbellege);

}  // namespace morvel::partpicture
