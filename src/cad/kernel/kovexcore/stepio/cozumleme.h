// Parsing a STEP file, without any cache. Private to the STEP import.
#pragma once

#include <filesystem>

#include "cad/kernel/kovexcore/stepio/okuma.h"

namespace morvel::kovexcore {

/// The file's solids under their product names; or, should the kernel fail at that, its whole shape as one unnamed
/// part.
StepIcerigi step_cozumle(const std::filesystem::path& yol);

}  // namespace morvel::kovexcore
