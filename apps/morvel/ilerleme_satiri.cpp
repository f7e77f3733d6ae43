// Polls the progress state from a thread of its own, as the desktop front end does.
#include "ilerleme_satiri.h"

#include <fmt/core.h>

#include <iostream>

#include "base/os/system.h"
#include "base/text.h"
#include "services/ceviri/ceviri.h"
#include "services/ilerleme/ilerleme.h"

namespace morvel::program {
namespace {

constexpr std::chrono::milliseconds YENILEME_ARALIGI{100};
/// In characters. A line that wrapped could not be overwritten.
constexpr std::size_t SATIR_GENISLIGI = 72;

// With step 3 of 12 and 40 seconds left, the step's name is followed by " 3/12 (kalan 40 sn)",
// translated; a remaining time of zero is left out.
std::string durum_metni(const ilerleme::IlerlemeDurumu& durum, std::string_view dil) {
  std::string metin = ceviri::cevir(durum.adim, dil);
  if (durum.i && durum.n) metin += fmt::format(" {}/{}", *durum.i, *durum.n);
  if (durum.kalan_s.value_or(0) > 0) {
    const std::string kalan[] = {std::to_string(*durum.kalan_s)};
    metin += ceviri::cumle(" (kalan {} sn)", dil, kalan);
  }
  return metin;
}

void satiri_yaz(std::string_view metin) {
  // The blanks cover the tail of a longer line before it, and '\r' lets the next write start over
  // it.
  std::cerr << text::pad_right(text::left(metin, SATIR_GENISLIGI), SATIR_GENISLIGI) + '\r';
}

}  // namespace

IlerlemeSatiri::IlerlemeSatiri(std::string dil) : dil_(std::move(dil)) {
  // Without a terminal no thread starts, which the destructor tells by joinable().
  if (os::stderr_is_terminal()) gosteren_ = std::thread(&IlerlemeSatiri::goster, this);
}

IlerlemeSatiri::~IlerlemeSatiri() {
  if (!gosteren_.joinable()) return;
  {
    // Set without the lock, the flag could change between the thread's test and its sleep, and the
    // wake-up would be lost until the next timeout.
    const std::lock_guard kilit(kilit_);
    bitti_ = true;
  }
  uyandir_.notify_one();
  gosteren_.join();
}

void IlerlemeSatiri::goster() {
  std::unique_lock kilit(kilit_);
  // False means that 100 ms passed, so work that ends sooner shows nothing.
  while (!uyandir_.wait_for(kilit, YENILEME_ARALIGI, [this] { return bitti_; }))
    satiri_yaz(durum_metni(ilerleme::durum(), dil_));
  satiri_yaz("");
}

}  // namespace morvel::program
