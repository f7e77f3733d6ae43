// The area of a sheet part whose line gives none, which the parts list rounds to 0 m² or derivation could not know,
// taken from its STEP model or its contour drawing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "geometry/sheetgeom/sheetgeom.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalem/kalem.h"

namespace morvel::analiz {

/// What is said on a part whose own model cannot be read, wherever the analysis reads it.
std::string model_bozuk_notu(const std::filesystem::path& model, std::string_view neden);

/// When `model` has exactly one sheet body of the material's thickness: sets the line's quantity and the part's missing
/// weight from it, and replaces the reader's warning about the zero by a note of what was computed. Otherwise it
/// changes nothing, and a model that cannot be read is said on the part (model_bozuk_notu). The model is read as
/// sheetgeom::model_katilari reads it, at the job's K
/// factor `k`, with `tanik` as the kernel's witness.
void sifir_miktar_tamamla(Bom& bom, Kalem& parca, Kalem& hammadde, const malzeme::Malzeme& malzeme,
                          const std::filesystem::path& model, double yogunluk, std::optional<double> k,
                          const sheetgeom::ModelTanigi& tanik);

/// The same from the part's contour DXF: the net area of its closed outline less its holes, at the material's
/// thickness. Changes nothing without a thickness, or where the outline does not close.
void sifir_miktar_konturdan(Bom& bom, Kalem& parca, Kalem& hammadde, const malzeme::Malzeme& malzeme,
                            const std::filesystem::path& kontur, double yogunluk);

}  // namespace morvel::analiz
