// The pulse's rounds and the detached thread that runs them.
#include "services/nabiz/nabiz.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "base/clock.h"
#include "base/error.h"
#include "base/os/thread.h"

namespace morvel::nabiz {

/// What the owner shares with the thread.
struct Nabiz::Durum {
  const std::function<bool()> gonder;
  const int aralik;
  const std::function<bool()> acik;
  /// 0 until the first activity.
  std::atomic<double> son_etkinlik = 0;

  bool adim(std::optional<double> simdi) const noexcept {
    try {
      const double son = son_etkinlik;
      if (son == 0 || simdi.value_or(clock::monotonic_seconds()) - son > aralik) return false;
      return (!acik || acik()) && gonder();
    } catch (...) {
      return false;  // A lost pulse is nothing to trouble the user with, and the next round tries again.
    }
  }
};

Nabiz::Nabiz(std::function<bool()> gonder, int aralik, std::function<bool()> acik)
    : durum_(new Durum{std::move(gonder), aralik, std::move(acik)}) {
  if (aralik <= 0) throw InvalidValue("Nabız aralığı pozitif olmalı: {}", aralik);
}

void Nabiz::etkin(std::optional<double> simdi) { durum_->son_etkinlik = simdi.value_or(clock::monotonic_seconds()); }

bool Nabiz::adim(std::optional<double> simdi) const { return durum_->adim(simdi); }

void Nabiz::baslat() {
  if (basladi_) return;
  std::thread([zayif = std::weak_ptr(durum_), aralik = std::chrono::seconds(durum_->aralik)] {
    os::name_this_thread("nabiz");
    while (true) {
      std::this_thread::sleep_for(aralik);
      const auto durum = zayif.lock();
      if (!durum) return;
      durum->adim(std::nullopt);
    }
  }).detach();
  basladi_ = true;
}

}  // namespace morvel::nabiz
