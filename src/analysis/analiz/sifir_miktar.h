// The area of a very small sheet part, which the parts list rounds to 0 m², taken from its STEP model.
#pragma once

#include <filesystem>

#include "intake/malzeme/malzeme.h"
#include "model/kalem/kalem.h"

namespace morvel::analiz {

/// When `model` has exactly one sheet body of the material's thickness: sets the line's quantity and the part's missing
/// weight from it, and replaces the reader's warning about the zero by a note of what was computed. Otherwise, and when
/// the model cannot be read, changes nothing.
void sifir_miktar_tamamla(Bom& bom, Kalem& parca, Kalem& hammadde, const malzeme::Malzeme& malzeme,
                          const std::filesystem::path& model, double yogunluk);

}  // namespace morvel::analiz
