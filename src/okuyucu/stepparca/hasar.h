// The warnings that damage to a STEP file raises: it costs the run its clean exit, with the documents still written.
// Internal to the library.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/kalem.h"
#include "okuyucu/stepparca/tanik.h"

namespace morvel::stepparca {

/// A file whose faces cannot be read gives its parts no geometry, so none of them is cut: that is no mere note.
Uyari bozuk_dosya_uyarisi(const fs::path& step, std::span<const Kalem> kalemler, std::string_view hata);

/// The bridge reads a file with the kernel, which takes damage for geometry as well as it can and may so give a part
/// other figures. Its parts can no longer be told by the damaged solids' names, so damage that the faces show in the
/// original costs the run its clean exit, whatever the kernel made of it. `asil` is the file the user gave, before
/// the bridge; `sonra` says what became of it, for the user. A direction that points nowhere, which the kernel and so
/// the bridge cannot build along, is damage here as well.
/// `k` is the job's K factor, by which the faces are read.
std::optional<Uyari> asil_dosyanin_hasari(const fs::path& asil, std::optional<double> k, bool yuzleri_okundu,
                                          std::string_view sonra);

/// The damage that the faces met beside the parts: under a solid that no part is known by (`eslenen` holds those of
/// the parts), and in records that no solid rests on.
std::vector<Uyari> yuz_hasari_uyarilari(const Okunan& yuzler, const std::set<const sheetgeom::Kefilsiz*>& eslenen,
                                        const fs::path& asil);

}  // namespace morvel::stepparca
