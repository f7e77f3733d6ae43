// The unit of a contour drawing, by what else the job knows of the part.
#include "analysis/analiz/birim.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "base/number.h"

namespace morvel::analiz {
namespace {

/// The units that drawings are drawn in under a wrong header or none, each a unit's factor from another: millimetres
/// first, which most hold.
struct Birim {
  std::string_view sembol;
  double mm;
  std::string_view ile;  ///< "drawn in …", as Turkish says it.
};
// The order is a priority: both searches in birim_celiskisi stop at the first unit that fits, so
// moving a row changes which unit the message names when several would do.
constexpr Birim BIRIMLER[] = {{"mm", 1, "milimetreyle"},
                              {"in", 25.4, "inçle"},
                              {"cm", 10, "santimetreyle"},
                              {"ft", 304.8, "fitle"},
                              {"m", 1000, "metreyle"}};

// Only the sheet's sides are sorted, so 3000 × 1500 counts like 1500 × 3000; `en` is held against
// the shorter side and `boy` against the longer, and an equal size fits.
bool sigar(double en, double boy, std::span<const std::pair<double, double>> levhalar) {
  return std::ranges::any_of(levhalar, [&](const auto& levha) {
    const auto [kisa, uzun] = std::minmax(levha.first, levha.second);
    return en <= kisa && boy <= uzun;
  });
}

std::string baslik(const dxffile::DrawingUnit& birim) {
  return birim.symbol.empty() ? std::string("DXF başlığı birim vermiyor (milimetre sayıldı)")
                              : fmt::format("DXF başlığı birimi {} diyor ($INSUNITS {})", birim.symbol, birim.code);
}

std::string okunus(const dxffile::DrawingUnit& birim) {
  return birim.symbol.empty() ? std::string("başlıkla") : fmt::format("{}'le", birim.symbol);
}

}  // namespace

std::string birim_celiskisi(const KonturOkumasi& okuma, const std::function<bool(double)>& tutar, bool tanikli,
                            const std::string& taniklar, std::span<const std::pair<double, double>> levhalar) {
  const double basligin = okuma.birim.millimetres;
  if (tanikli) {
    // The header's own reading is asked first, so a contour that agrees with it is never refused,
    // even if another unit would agree too.
    if (tutar(okuma.alan_mm2)) return "";
    for (const Birim& birim : BIRIMLER) {
      if (birim.mm == basligin) continue;
      const double oran = birim.mm / basligin;
      // An area scales with the square of the factor: under an inch header, 64516 mm² read as
      // millimetres becomes 64516 / 25.4² = 100 mm².
      const double alan = okuma.alan_mm2 * oran * oran;
      if (!tutar(alan)) continue;
      return fmt::format("{}, ama çizim {} çizilmiş: {} {:.0f} mm², {} {:.0f} mm²{}", baslik(okuma.birim), birim.ile,
                         okunus(okuma.birim), okuma.alan_mm2, birim.ile, alan, taniklar);
    }
    // When no unit agrees, the unit does not explain the difference, so nothing is reported here
    // and the sheets are not consulted.
    return "";
  }
  if (levhalar.empty() || sigar(okuma.ebat.en_mm, okuma.ebat.boy_mm, levhalar)) return "";
  double en_buyuk_kisa = 0, en_buyuk_uzun = 0;
  for (const auto& [a, b] : levhalar) {
    if (a * b > en_buyuk_kisa * en_buyuk_uzun) std::tie(en_buyuk_kisa, en_buyuk_uzun) = std::minmax(a, b);
  }
  for (const Birim& birim : BIRIMLER) {
    // A larger unit would only enlarge a part that already fits no sheet. Under a millimetre
    // header every row is skipped and the result is empty.
    if (birim.mm >= basligin) continue;
    const double oran = birim.mm / basligin;
    const double en = okuma.ebat.en_mm * oran, boy = okuma.ebat.boy_mm * oran;
    if (!sigar(en, boy, levhalar)) continue;
    return fmt::format(
        "{}, ama çizim {} çizilmiş: {} {:g} × {:g} mm, stoktaki ya da alınan hiçbir levhaya sığmıyor (en büyüğü {:g} × "
        "{:g} mm); {} {:g} × {:g} mm",
        baslik(okuma.birim), birim.ile, okunus(okuma.birim), okuma.ebat.en_mm, okuma.ebat.boy_mm, en_buyuk_kisa,
        en_buyuk_uzun, birim.ile, num::round(en, 1), num::round(boy, 1));
  }
  return "";
}

}  // namespace morvel::analiz
