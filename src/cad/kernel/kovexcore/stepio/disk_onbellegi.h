// STEP imports kept on disk as binary BRep, which loads many times faster than the file is parsed.
//
// A record is two files: <key>.brep with the shape, and <key>.json with the parts' names and the check sum of the
// first. The cache is only a shortcut, so whatever goes wrong in it is silent and ends in a fresh parse.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/json.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"

namespace morvel::kovexcore {

struct StepDiskKaydi {
  StepIcerigi icerik;
  std::optional<double> mesh;  ///< The deflection (mm) of the display triangulation that the shape carries.
};

/// The names and instance numbers of the parts, as a record to keep beside the whole shape.
Json parca_kaydi(const StepIcerigi& icerik);

/// The parts again, from the whole shape and its record. Throws InvalidValue when the two do not agree.
StepIcerigi parcalari_coz(TopoDS_Shape sekil, const Json& kayit);

/// The cache folder of a file that lies directly in an import folder.
std::optional<std::filesystem::path> step_onbellek_dizini(const std::filesystem::path& yol);

/// The record's name for this build, from a digest of the whole content, so that a copy finds the same record and a
/// file changed anywhere does not. Throws SystemError.
std::string step_diskte_anahtar(const std::filesystem::path& yol);

/// Stores the record and drops all but the newest few; false when it could not be stored.
bool step_diske_yaz(const std::filesystem::path& dizin, const std::string& anahtar, const StepDiskKaydi& kayit);

/// No value when there is no usable record. A damaged or outdated one is deleted.
std::optional<StepDiskKaydi> step_diskten_oku(const std::filesystem::path& dizin, const std::string& anahtar);

}  // namespace morvel::kovexcore
