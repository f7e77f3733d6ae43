// The STEP-to-GLB converter: all that this library asks of the modelling kernel.
#pragma once

#include <filesystem>

#include "cad/kernel/kovexbase/is.h"

namespace morvel::glbview {

/// The user sees these numbers in the error message.
enum class DonusumKodu { tamam = 0, okunamadi = 1, aktarilamadi = 2, yazilamadi = 3, cekirdek_hatasi = 4 };

/// Meshes a STEP model and writes it in metres, one node for each placed product, named after the product. This runs
/// in the worker process unless the user has switched it off, since a damaged file can crash the kernel's reader.
/// Leaves no output when it fails.
DonusumKodu donustur(const std::filesystem::path& stp, const std::filesystem::path& glb, double tol_mm, double tol_aci);

/// The worker's job that does the conversion.
kovexbase::IsTablosu isci_isleri();

}  // namespace morvel::glbview
