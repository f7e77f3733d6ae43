// GLB files made from STEP files, and their cache. A changed source or another build gets a new entry, and none is
// ever removed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/log.h"

namespace morvel::glbview {

inline constexpr Logger GUNLUK("pelmora.glbview");

/// How far the triangles may stray from the faces: in mm, and in radians.
inline constexpr double TOL_MM = 0.2;
inline constexpr double TOL_ACI = 0.6;

/// "path|digest of its bytes": one version of a source file in a cache key. Throws when the file is missing.
std::string surum_metni(const std::filesystem::path& kaynak);

/// The cache entry for a key. Its folder exists on return.
std::filesystem::path onbellek_girdisi(std::string_view anahtar);

/// Whether a file is there and not empty.
bool dolu_mu(const std::filesystem::path& dosya);
/// Whether a cache entry is whole and the one kept under its name.
bool onbellekte(const std::filesystem::path& glb);

/// The cached model of a STEP file, converted now if need be. It is in metres, and its nodes bear the product names.
/// Throws when the file is missing or cannot be converted.
std::filesystem::path glb_uret(const std::filesystem::path& stp, double tol_mm = TOL_MM, double tol_aci = TOL_ACI);

/// The names of the nodes that carry a mesh, in order; none for a file that is no GLB. Throws for a damaged one.
std::vector<std::string> glb_dugumleri(const std::filesystem::path& glb);

}  // namespace morvel::glbview
