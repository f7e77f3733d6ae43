// Parsing a STEP file, without any cache. Private to the STEP import.
#pragma once

#include <filesystem>

#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"

namespace morvel::kovexcore {

/// The file's solids under their product names; or, should the kernel fail at that, its whole shape as one unnamed
/// part.
StepIcerigi step_cozumle(const std::filesystem::path& yol);

/// The same in the worker process, unless the user has switched it off, so that a file on which the kernel crashes
/// fails with "STEP dosyası okunamadı" and nothing worse.
StepIcerigi step_ayri_cozumle(const std::filesystem::path& yol);

/// The worker's job "step": the file `yol` of the parameters, parsed.
kovexbase::IsSonucu step_isi(const TopoDS_Shape& govde, const Json& oz);

}  // namespace morvel::kovexcore
