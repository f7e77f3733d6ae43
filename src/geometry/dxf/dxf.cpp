// Measures a contour DXF and remembers the result.
#include "geometry/dxf/dxf.h"

#include <algorithm>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/os/files.h"
#include "formats/dxffile/dxffile.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/kontur_cizimi.h"

namespace morvel::dxf {
namespace {

constexpr std::size_t kSaklananEbatlar = 65536;

std::vector<const dxffile::Entity*> yollular(std::span<const dxffile::Entity* const> varliklar) {
  std::vector<const dxffile::Entity*> sonuc;
  std::ranges::copy_if(varliklar, std::back_inserter(sonuc),
                       [](const dxffile::Entity* varlik) { return dxffile::ends(*varlik).has_value(); });
  return sonuc;
}

/// The paths that the laser follows. Texts, dimensions, hatches and block references are never cut, nor is anything on
/// an annotation or a bend layer; a drawing that has no path on a cut layer is cut along all its paths.
std::vector<const dxffile::Entity*> kesilenler(const bukumkayit::KesilenCizim& cizim) {
  auto kesilen = yollular(cizim.yollar().kesilen);
  if (!kesilen.empty()) return kesilen;
  std::vector<const dxffile::Entity*> hepsi;
  for (const dxffile::Entity& varlik : cizim.cizim().entities) hepsi.push_back(&varlik);
  return yollular(hepsi);
}

std::optional<Ebat> olc(const fs::path& dosya) try {
  const auto cizim = bukumkayit::kesilen_cizim(dosya);
  const auto kutu = cizim ? dxffile::bounding_box(cizim->cizim(), kesilenler(*cizim)) : std::nullopt;
  if (!kutu || !kutu->size().finite() || kutu->width() <= 0 || kutu->height() <= 0) return std::nullopt;
  const auto [en, boy] = std::minmax({num::round(kutu->width(), 1), num::round(kutu->height(), 1)});
  return Ebat{en, boy, os::to_text(dosya.filename())};
} catch (const Error&) {
  return std::nullopt;
}

}  // namespace

std::optional<Ebat> dxf_ebat(const fs::path& dosya) {
  static Cache<ContentKey, std::optional<Ebat>> ebatlar(kSaklananEbatlar);
  const auto damga = ContentKey::of(dosya);
  if (!damga) return std::nullopt;
  return ebatlar.get_or_compute(*damga, [&] { return olc(dosya); });
}

}  // namespace morvel::dxf
