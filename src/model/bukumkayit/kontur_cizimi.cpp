// Reads a contour DXF once for all its readers, with its blocks placed.
#include "model/bukumkayit/kontur_cizimi.h"

#include <algorithm>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "model/bukumkayit/pafta.h"

namespace morvel::bukumkayit {
namespace {

constexpr std::size_t kSaklananCizimler = 64;

struct Okunan {
  std::shared_ptr<const dxffile::Document> cizim;
  Pafta pafta;
};

Okunan oku(const std::filesystem::path& dosya) try {
  const auto cizim = dxffile::read_shared(dosya);
  if (!cizim) return {};
  auto okunan = std::make_shared<dxffile::Document>(*cizim);
  okunan->entities = dxffile::placed_model_space(*cizim);
  Pafta pafta = paftayi_ayikla(okunan->entities);
  return {std::move(okunan), std::move(pafta)};
} catch (const InvalidValue&) {
  return {};
}

std::shared_ptr<const Okunan> okunan(const std::filesystem::path& dosya) {
  static Cache<ContentKey, std::shared_ptr<const Okunan>> cizimler(kSaklananCizimler);
  const auto damga = ContentKey::of(dosya);
  if (!damga) return std::make_shared<const Okunan>();
  return cizimler.get_or_compute(*damga, [&] { return std::make_shared<const Okunan>(oku(dosya)); });
}

}  // namespace

std::shared_ptr<const dxffile::Document> kontur_cizimi(const std::filesystem::path& dosya) {
  return okunan(dosya)->cizim;
}

std::optional<PaftaNotu> pafta_notu(const std::filesystem::path& dosya) {
  const auto bulunan = okunan(dosya);
  const Pafta& pafta = bulunan->pafta;
  if (pafta.not_.empty()) return std::nullopt;
  return PaftaNotu{pafta.not_, pafta.reddedildi};
}

}  // namespace morvel::bukumkayit
