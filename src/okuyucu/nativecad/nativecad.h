// A parts list from the CAD program's own assembly and part files, without that program. No geometry is read.
#pragma once

#include <filesystem>

#include "base/error.h"
#include "model/kalem/kalem.h"

namespace morvel::nativecad {

/// A file that cannot be read, is of the old format, or holds no assembly that can be listed.
class NativecadHatasi : public InvalidValue {
 public:
  using InvalidValue::InvalidValue;
  std::string_view kind() const noexcept override { return "NativecadHatasi"; }
};

/// The components of an assembly, each parent before its children and with quantities per parent; for a part file, a
/// root and that part. Properties and further sub-assemblies come from the components' own files in the same folder.
/// What is wrong with those becomes a note; what is wrong with `dosya` itself is a NativecadHatasi.
OkumaSonucu nativecad_oku(const std::filesystem::path& dosya);

}  // namespace morvel::nativecad
