// The damage scan of a file on a thread beside the caller's, ended by the caller without waiting on it.
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/os/thread.h"
#include "intake/step/hasar_kisimlari.h"
#include "intake/step/okuma.h"

namespace morvel::step {

namespace {

/// Below this many records a scan is over sooner than a thread starts.
constexpr std::size_t YARDIMLI_KAYIT = 512;

}  // namespace

/// What the two threads share. The caller and the other thread take parts in turn; the other writes a part's damage
/// and then marks it done, and the caller reads no part that is not marked.
struct HasarTaramasi::Durum {
  Durum(std::shared_ptr<const VarlikTablosu> t, std::size_t azami)
      : tablo(std::move(t)), kisimlar(*tablo, azami), bulunan(kisimlar.size()), bitti(kisimlar.size()) {}

  /// Takes parts until none is left or the caller has ended the scan.
  void yardim_et() {
    try {
      tablo->okunacaklari_bul(kapandi);
    } catch (...) {  // The caller works out for itself what is not ready.
    }
    for (std::size_t i = sonraki++; i < kisimlar.size() && !kapandi.load(std::memory_order_relaxed); i = sonraki++) {
      const std::size_t kisim = kisimlar.alma_sirasi(i);
      try {
        bulunan[kisim] = kisimlar(kisim);
        bitti[kisim].store(true, std::memory_order_release);
      } catch (...) {  // The caller works the part out itself, and meets there whatever went wrong.
      }
    }
  }

  std::shared_ptr<const VarlikTablosu> tablo;
  HasarKisimlari kisimlar;
  std::vector<Hasarlar> bulunan;
  std::vector<std::atomic<bool>> bitti;
  std::atomic<std::size_t> sonraki = 0;
  std::atomic<bool> kapandi = false;
};

HasarTaramasi::HasarTaramasi(std::shared_ptr<const VarlikTablosu> tablo, std::size_t azami)
    : durum_(std::make_shared<Durum>(std::move(tablo), azami)) {
  if (durum_->tablo->size() < YARDIMLI_KAYIT) return;
  // A worker of the pool helps while it is free; the caller takes what no worker has begun, and ends the scan.
  os::ThreadPool::shared().post([durum = durum_] { durum->yardim_et(); });
}

HasarTaramasi::~HasarTaramasi() { durum_->kapandi.store(true, std::memory_order_relaxed); }

Hasarlar HasarTaramasi::al() {
  Durum& durum = *durum_;
  const std::size_t adet = durum.kisimlar.size();
  std::vector<std::optional<Hasarlar>> kendi(adet);
  for (std::size_t i = durum.sonraki++; i < adet; i = durum.sonraki++) {
    const std::size_t kisim = durum.kisimlar.alma_sirasi(i);
    kendi[kisim] = durum.kisimlar(kisim);
  }
  durum.kapandi.store(true, std::memory_order_relaxed);
  std::vector<Hasarlar> kisimlar;
  kisimlar.reserve(adet);
  for (std::size_t i = 0; i < adet; ++i) {
    if (kendi[i]) {
      kisimlar.push_back(*std::move(kendi[i]));
    } else if (durum.bitti[i].load(std::memory_order_acquire)) {
      kisimlar.push_back(std::move(durum.bulunan[i]));
    } else {  // Taken by the other thread, which has not finished it.
      kisimlar.push_back(durum.kisimlar(i));
    }
  }
  return durum.kisimlar.birlestir(std::move(kisimlar));
}

}  // namespace morvel::step
