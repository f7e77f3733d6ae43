// The area of a sheet part whose line gives none, which the parts list rounds to 0 m² or derivation could not know,
// taken from its STEP model or its contour drawing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "geometry/sheetgeom/sheetgeom.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalem/kalem.h"

namespace morvel::analiz {

/// The reader's warnings about a zero that the analysis takes back, once a line's area is known. They are taken back
/// together at the end, since a list of N sheet lines holds about N warnings: one search and one erase each would
/// take time in N².
class SifirUyarilari {
 public:
  /// The line's first such warning not yet taken back is to go.
  void ekle(const Kalem& hammadde) { ++kalanlar_[hammadde.objekt_id]; }
  /// Takes them back, as many of each line's as were asked and the first of them.
  void geri_al(Bom& bom);

 private:
  std::unordered_map<std::string, std::size_t> kalanlar_;
};

/// What is said on a part whose own model cannot be read, wherever the analysis reads it. `saglam`: the model's records
/// hold together, so it is not called damaged.
std::string model_bozuk_notu(const std::filesystem::path& model, std::string_view neden, bool saglam = false);

/// When `model` has exactly one sheet body of the material's thickness: sets the line's quantity and the part's missing
/// weight from it, and replaces the reader's warning about the zero by a note of what was computed (the warning is
/// taken back through `geri_alinacak`). Otherwise it
/// changes nothing, and a model that cannot be read is said on the part (model_bozuk_notu). The model is read as
/// sheetgeom::model_katilari reads it, at the job's K
/// factor `k`, with `tanik` as the kernel's witness.
void sifir_miktar_tamamla(Bom& bom, SifirUyarilari& geri_alinacak, Kalem& parca, Kalem& hammadde,
                          const malzeme::Malzeme& malzeme, const std::filesystem::path& model, double yogunluk,
                          std::optional<double> k, const sheetgeom::ModelTanigi& tanik);

/// The same from the part's contour DXF: the net area of its closed outline less its holes, at the material's
/// thickness. Changes nothing without a thickness, or where the outline does not close.
void sifir_miktar_konturdan(Bom& bom, SifirUyarilari& geri_alinacak, Kalem& parca, Kalem& hammadde,
                            const malzeme::Malzeme& malzeme, const std::filesystem::path& kontur, double yogunluk);

}  // namespace morvel::analiz
