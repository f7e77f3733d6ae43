// Parsing a STEP file, without any cache. Private to the STEP import.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"

namespace morvel::kovexcore {

/// The file's solids under their product names; or, should the kernel fail at that, its whole shape as one unnamed
/// part. Where an assembly places a product more than once, the kernel reads only its first placement there and the
/// others are made from the file's records, unless `yerlesimlerden` is false: then the kernel reads every placement,
/// which takes it a time that grows with their square.
StepIcerigi step_cozumle(const std::filesystem::path& yol, bool yerlesimlerden = true);

/// The file by the plan of its placements (yerlesim.h), `metin` being its text: no value where it has none, or where
/// the kernel's reading of the plan's file does not bear the plan out.
std::optional<StepIcerigi> yerlesimlerden_cozumle(const std::filesystem::path& yol, std::string_view metin);

/// The same in the worker process, unless the user has switched it off, so that a file on which the kernel crashes
/// fails with "STEP dosyası okunamadı" and nothing worse.
StepIcerigi step_ayri_cozumle(const std::filesystem::path& yol);

/// The worker's job "step": the file `yol` of the parameters, parsed.
kovexbase::IsSonucu step_isi(const TopoDS_Shape& govde, const Json& oz);

}  // namespace morvel::kovexcore
