// A model's reading, kept in memory for the steps of one job and on disk for the next job that reads the model.
#include "geometry/sheetgeom/saklama.h"

#include <fmt/core.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/cache.h"
#include "base/disk_cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/os/files.h"

namespace morvel::sheetgeom {
namespace {

/// The models of a job, each read by its analysis, its bends and its zero quantities.
constexpr std::size_t kBellektekiOkumalar = 128;

using Okuma = std::shared_ptr<const ModelKatilari>;

struct Saklanan {
  Cache<std::string, Okuma> bellek{kBellektekiOkumalar};
  std::mutex kilit;
  std::shared_ptr<const DiskCache> disk;
};

Saklanan& saklanan() {
  static Saklanan saklanan;
  return saklanan;
}

std::shared_ptr<const DiskCache> disk() {
  Saklanan& s = saklanan();
  const std::lock_guard kilit(s.kilit);
  return s.disk;
}

/// A field of a key, its length first, so that no text of one field can pass for another field.
void alan_ekle(std::string& anahtar, std::string_view alan) { anahtar += fmt::format("{}:{}|", alan.size(), alan); }

/// Whether the flat patterns that the witness drew are still where the reading says; the cache they lie in may have
/// let them go since.
bool cizimleri_yerinde(const ModelKatilari& okuma) {
  for (const auto& [ad, dxf] : okuma.acinimlar) {
    if (!os::is_file(dxf)) return false;
  }
  return true;
}

/// The reading kept on disk for `anahtar`, where it reads back whole and its drawings are there.
std::optional<ModelKatilari> diskteki(const DiskCache& onbellek, const std::string& anahtar) {
  const std::optional<std::string> yazi = onbellek.find(anahtar);
  if (!yazi) return std::nullopt;
  std::optional<ModelKatilari> okuma = okuma_yazisindan(*yazi);
  if (!okuma || !cizimleri_yerinde(*okuma)) return std::nullopt;
  return okuma;
}

/// Keeps the reading on disk where its bytes read back as the reading itself: a text that is not UTF-8 would not.
void diske_yaz(const DiskCache& onbellek, const std::string& anahtar, const ModelKatilari& okuma) {
  std::string yazi;
  try {
    yazi = okuma_yazisi(okuma);
  } catch (const std::exception&) {
    return;
  }
  if (okuma_yazisindan(yazi) == okuma) onbellek.put(anahtar, yazi);
}

}  // namespace

std::optional<ModelGirdisi> model_girdisi(const std::filesystem::path& dosya, std::optional<double> k,
                                          const ModelTanigi& tanik) {
  if (tanik && !tanik.anahtar) return std::nullopt;
  const std::optional<ContentKey> icerik = ContentKey::of(dosya);
  if (!icerik) return std::nullopt;
  ModelGirdisi girdi{.icerik = icerik->digest, .k = k, .tanikli = static_cast<bool>(tanik)};
  if (tanik) {
    try {
      girdi.tanik = tanik.anahtar(dosya);
    } catch (const Error&) {
      return std::nullopt;
    }
  }
  return girdi;
}

std::string okuma_anahtari(const ModelGirdisi& girdi) {
  // Bound member by member, so that a member added to the record does not build until it is in the key too.
  const auto& [icerik, k, tanikli, tanik] = girdi;
  std::string anahtar = "model|";
  alan_ekle(anahtar, icerik);
  alan_ekle(anahtar, k ? fmt::format("{:016x}", std::bit_cast<std::uint64_t>(*k)) : "oto");
  alan_ekle(anahtar, tanikli ? "tanikli" : "taniksiz");
  alan_ekle(anahtar, tanik);
  return anahtar;
}

ModelKatilari model_katilari(const std::filesystem::path& dosya, std::optional<double> k, const ModelTanigi& tanik) {
  const std::optional<ModelGirdisi> girdi = model_girdisi(dosya, k, tanik);
  if (!girdi) return modeli_oku(dosya, k, tanik);
  const std::string anahtar = okuma_anahtari(*girdi);
  Saklanan& s = saklanan();
  if (const std::optional<Okuma> bilinen = s.bellek.find(anahtar); bilinen && cizimleri_yerinde(**bilinen)) {
    return **bilinen;
  }
  const std::shared_ptr<const DiskCache> onbellek = disk();
  if (onbellek) {
    if (std::optional<ModelKatilari> okuma = diskteki(*onbellek, anahtar)) {
      s.bellek.put(anahtar, std::make_shared<const ModelKatilari>(*okuma));
      return *std::move(okuma);
    }
  }
  ModelKatilari okuma = modeli_oku(dosya, girdi->k, tanik);
  // A model that changed while it was read is kept under neither its old bytes nor its new ones.
  if (const std::optional<ContentKey> sonra = ContentKey::of(dosya); !sonra || sonra->digest != girdi->icerik) {
    return okuma;
  }
  s.bellek.put(anahtar, std::make_shared<const ModelKatilari>(okuma));
  if (onbellek) diske_yaz(*onbellek, anahtar, okuma);
  return okuma;
}

void okumalari_sakla(std::shared_ptr<const DiskCache> onbellek) {
  Saklanan& s = saklanan();
  const std::lock_guard kilit(s.kilit);
  s.disk = std::move(onbellek);
  s.bellek.clear();
}

}  // namespace morvel::sheetgeom
