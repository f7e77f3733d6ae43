// Reads a contour DXF once for all its readers, with its blocks placed.
#include "model/bukumkayit/kontur_cizimi.h"

#include <algorithm>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"

namespace morvel::bukumkayit {
namespace {

constexpr std::size_t kSaklananCizimler = 64;

std::shared_ptr<const dxffile::Document> oku(const std::filesystem::path& dosya) try {
  auto cizim = dxffile::read_shared(dosya);
  const bool bloklu = cizim && std::ranges::any_of(cizim->entities, [](const dxffile::Entity& varlik) {
                        return varlik.as<dxffile::Insert>() != nullptr;
                      });
  if (!bloklu) return cizim;
  auto yerlesik = std::make_shared<dxffile::Document>(*cizim);
  yerlesik->entities = dxffile::placed_model_space(*cizim);
  return yerlesik;
} catch (const InvalidValue&) {
  return nullptr;
}

}  // namespace

std::shared_ptr<const dxffile::Document> kontur_cizimi(const std::filesystem::path& dosya) {
  static Cache<FileStamp, std::shared_ptr<const dxffile::Document>> cizimler(kSaklananCizimler);
  const auto damga = FileStamp::of(dosya);
  if (!damga) return nullptr;
  return cizimler.get_or_compute(*damga, [&] { return oku(dosya); });
}

}  // namespace morvel::bukumkayit
