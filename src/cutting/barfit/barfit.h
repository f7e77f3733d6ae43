// Bar nesting: profile cuts placed on stock bars, remnants and purchase lengths. Lengths are in mm.
// The report's tables and the drawings of a result are in cikti.h.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/cell.h"
#include "base/json.h"
#include "cutting/barfit/cikti.h"
#include "cutting/barfit/kayit.h"

namespace morvel::barfit {

/// A row of the bar stock: `adet` equal bars.
struct StokCubukKaydi {
  std::string kesit = {};
  std::string tur = {};     ///< Empty for any type.
  std::string kalite = {};  ///< Empty for any grade.
  Cell boy = {};            ///< As entered, so that a faulty length stops only the jobs that would use the row.
  int adet = 0;
  std::string etiket = {};
  bool artik = false;             ///< Remnants are used before whole bars.
  std::string sertifika_id = {};  ///< The certificate that the row is linked to, if any.
};

/// The rows of a list such as the stock file's `cubuklar`; none for null.
/// Throws InvalidValue for a row that is no object or whose count is no whole number.
std::vector<StokCubukKaydi> stok_oku(const Json& liste);

/// Whether the row's bars can serve the material. The texts are compared as `malzeme::norm` folds them.
bool cubuk_eslesir(const StokCubukKaydi& kayit, const malzeme::Malzeme& malzeme);

/// Nests each material's cuts longest first, in the order of the materials' keys. The materials share the stock, which
/// is used before any bar is bought; a stock bar names the place of its row in `stok_cubuklar`. `cubuk_boyu_mm`,
/// `kerf_mm` and `uc_payi_mm` in `ayar` win over the analysis's own. Throws InvalidValue for a length or setting that
/// is no number, and for more than a million cuts of one material.
std::vector<GrupNest> barfit_hesapla(const analiz::HammaddeAnalizi& a, std::span<const StokCubukKaydi> stok_cubuklar,
                                     const Json& ayar = json::null());

}  // namespace morvel::barfit
