// A part's contour DXF as every reader of it takes it.
#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "formats/dxffile/dxffile.h"
#include "model/bukumkayit/katman.h"

namespace morvel::bukumkayit {

/// The drawing with what its block references place in model space, so that an outline drawn inside a block is cut
/// as it is shown, scaled from the unit that its header names to millimetres. A drawing whose unit is none that a
/// header can name is emptied and refused. A drawing sheet (a frame of a paper size with its title block) is reduced to
/// the one part inside it, or emptied when it holds several views or none. Rings outside the part's material (in a
/// hole, or in an opening of its outline) are left out; a drawing of several outlines side by side is emptied. Shared
/// by all who ask for the same file, and read again when it changes. Null when the file cannot be read, or its blocks
/// place more than any real drawing.
std::shared_ptr<const dxffile::Document> kontur_cizimi(const std::filesystem::path& dosya);

/// The drawing of `kontur_cizimi` with what a laser cuts of it, worked out once for all its readers.
class KesilenCizim {
 public:
  /// `bilinen` is what is cut of these very entities, where it was worked out already.
  explicit KesilenCizim(std::shared_ptr<const dxffile::Document> cizim, std::optional<KesimYollari> bilinen = {});

  const dxffile::Document& cizim() const { return *cizim_; }
  const std::shared_ptr<const dxffile::Document>& paylasilan_cizim() const { return cizim_; }
  /// `kesim_yollari(cizim().entities)`, whose paths point into `cizim()`; what that threw, it throws.
  const KesimYollari& yollar() const;

 private:
  std::shared_ptr<const dxffile::Document> cizim_;
  KesimYollari yollar_;
  std::exception_ptr hata_;
};
/// Null where `kontur_cizimi` is.
std::shared_ptr<const KesilenCizim> kesilen_cizim(const std::filesystem::path& dosya);

/// What `kontur_cizimi` did with a drawing sheet or with rings outside the part, or why it emptied a drawing.
struct PaftaNotu {
  std::string metin;        ///< "çizim paftası (A4 çerçeve ve antet): yalnız içindeki parça kesildi"
  bool reddedildi = false;  ///< Nothing of it is cut.
};
/// None for a drawing that is no sheet.
std::optional<PaftaNotu> pafta_notu(const std::filesystem::path& dosya);

}  // namespace morvel::bukumkayit
