// STEP files read as solids, through a memory cache and a disk cache.
#pragma once

#include <TopoDS_Shape.hxx>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace morvel::kovexcore {

/// One solid of a STEP file at its place in the file's coordinates, or a whole product that has only surfaces.
struct AdliKati {
  std::string ad;  ///< The product's name; may be empty.
  TopoDS_Shape kati;
  /// Which placement of a product it came from, counted from 1 over the file; the solids of one placement share the
  /// number. 0 for surfaces, and for a file whose products could not be told apart.
  int ornek = 0;
  /// The product's id where the file names the product apart from it: its part number. Else empty.
  std::string no = {};
};

struct StepIcerigi {
  TopoDS_Shape sekil;  ///< The only part itself, or a compound of the parts in their order.
  std::vector<AdliKati> parcalar;
  /// What the reading lost, for the user: where the kernel could read the file only as one shape, that its parts
  /// and their names are not told apart. Empty for a whole reading.
  std::string eksik = {};
};

/// What the imports kept in one folder may hold at most, by default, in bytes.
inline constexpr std::uintmax_t STEP_DISK_BAYT = std::uintmax_t{256} << 20;

/// Where an import is kept between runs.
struct DiskSecimi {
  bool acik = true;
  /// By default the folder "onbellek" beside the file, and only for a file in an import folder named "ice".
  std::filesystem::path dizin = {};
  /// What the folder's imports may hold at most, in bytes; past it, those used least recently go.
  std::uintmax_t sinir_bayt = STEP_DISK_BAYT;
};

/// Reads the file, unless it is among the last 8 read and unchanged. An import is kept, in memory and on disk, under
/// the digest of the bytes that it was parsed from: where the file was saved over while it was parsed, it is kept under
/// neither. Throws KovexHata when it is missing, unreadable or without geometry.
std::shared_ptr<const StepIcerigi> step_oku(const std::filesystem::path& yol, const DiskSecimi& onbellek = {});

/// To be called after meshing `govde` for display with the deflection `sapma` (mm). If the body is exactly an import
/// from the disk cache, its triangulation is stored with it, so that the next run need not mesh it.
void step_mesh_kaydet(const TopoDS_Shape& govde, double sapma);

}  // namespace morvel::kovexcore
