// Measures what is cut of a contour DXF, and reads the table of cutting speeds.
#include "costing/operasyon/kesim.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "base/cache.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/geometry.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/kontur_cizimi.h"

namespace morvel::operasyon {
namespace {

constexpr std::size_t kSaklananKonturlar = 65536;
constexpr double kTablosuzHizMmDk = 1500;
constexpr double kKalinlikToleransiMm = 1e-9;
/// How far the chords by which a curve is measured may stray from it: close enough that a hole of 10 mm measures
/// within a thousandth of a millimetre of its circumference.
constexpr double kAkorPayiMm = 1e-4;

std::optional<KonturBilgisi> olc(const std::filesystem::path& dosya) {
  const auto cizim = bukumkayit::kesilen_cizim(dosya);
  if (!cizim) return std::nullopt;
  const bukumkayit::KesimYollari& yollar = cizim->yollar();
  KonturBilgisi kontur;
  for (const dxffile::Entity* yol : yollar.kesilen) {
    kontur.uzunluk_mm += geom::length(dxffile::flatten(*yol, kAkorPayiMm));
  }
  kontur.delik = kontur.uzunluk_mm > 0 ? std::max(yollar.delme, 1) : 0;
  return kontur;
}

struct HizSatiri {
  double kalinlik = 0;
  const Json* hiz = nullptr;  ///< Need only be a number in the row that is chosen.
};

}  // namespace

std::optional<KonturBilgisi> dxf_kontur(const std::filesystem::path& dosya) {
  static Cache<ContentKey, std::optional<KonturBilgisi>> konturlar(kSaklananKonturlar);
  const auto damga = ContentKey::of(dosya);
  if (!damga) return std::nullopt;
  return konturlar.get_or_compute(*damga, [&] { return olc(dosya); });
}

double kesim_hizi(const Json& tablo, double kalinlik) {
  if (!json::truthy(tablo)) return kTablosuzHizMmDk;
  std::vector<HizSatiri> satirlar;
  for (const auto& satir : json::as_object(tablo).items())
    satirlar.push_back({num::to_real(satir.key()), &satir.value()});
  order::sort(satirlar, [](const HizSatiri& satir) { return std::tuple(satir.kalinlik, json::try_real(*satir.hiz)); });

  const HizSatiri* yeten = order::first_where(
      satirlar, [&](const HizSatiri& satir) { return kalinlik <= satir.kalinlik + kKalinlikToleransiMm; });
  return json::to_real(*(yeten ? *yeten : satirlar.back()).hiz);
}

}  // namespace morvel::operasyon
