// The audit of all cutting files of a job.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>

#include "base/append.h"
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "cutting/cutaudit/cutaudit.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/cutdoc/dosyalar.h"

namespace morvel::cutaudit {
namespace {

/// The bytes of cutting files that the audit reads at once. A file is held as text and as its parsed entities, several
/// times its size, and the file of all groups alone is as large as all the others together: read side by side
/// without a bound, the audit of a large job would hold the whole of its drawings twice.
constexpr std::uintmax_t AYNI_ANDA_OKUNAN_BAYT = std::uintmax_t{64} << 20;

/// Lets work begin while the bytes that it and the work under way read stay within a bound; work larger than the
/// bound begins when none is under way.
class OkumaSiniri {
 public:
  explicit OkumaSiniri(std::uintmax_t bayt) : sinir_(bayt) {}

  void al(std::uintmax_t bayt) {
    std::unique_lock kilit(kilit_);
    bos_.wait(kilit, [&] { return okunan_ == 0 || okunan_ + bayt <= sinir_; });
    okunan_ += bayt;
  }
  void birak(std::uintmax_t bayt) {
    {
      const std::lock_guard kilit(kilit_);
      okunan_ -= bayt;
    }
    bos_.notify_all();
  }

 private:
  std::uintmax_t sinir_;
  std::uintmax_t okunan_ = 0;
  std::mutex kilit_;
  std::condition_variable bos_;
};

std::uintmax_t boyutu(const fs::path& dosya) {
  const std::optional<FileStamp> damga = FileStamp::of(dosya);
  return damga ? damga->size : 0;
}

Adetler yerlesen_adetler(std::span<const GrupSonucu> gruplar) {
  Adetler adetler;
  for (const GrupSonucu& grup : gruplar) {
    const std::string grup_metni = cutdoc::grup_metni(grup.kalinlik, grup.kalite);
    for (const Levha& levha : grup.levhalar) {
      for (const Yerlesim& yer : levha.parcalar) ++adetler[{grup_metni, yer.objekt_id}];
    }
  }
  return adetler;
}

}  // namespace

std::vector<DenetimSatiri> klasor_denetle(std::span<const GrupSonucu> sonuclar, const fs::path& klasor,
                                          std::string_view kok_ad, double kenar, double bosluk) {
  const auto adlar = cutdoc::kesim_dosyalari(sonuclar, kok_ad);
  const fs::path birlesik = klasor / os::to_path(cutdoc::birlesik_dosyasi(kok_ad));
  const auto dosyanin_satirlari = [&](std::size_t sira) {
    std::vector<DenetimSatiri> satirlar;
    if (sira == sonuclar.size()) {
      if (os::exists(birlesik)) satirlar = dxf_denetle(birlesik, kenar, bosluk, yerlesen_adetler(sonuclar));
      return satirlar;
    }
    const GrupSonucu& grup = sonuclar[sira];
    if (grup.levhalar.empty()) return satirlar;
    if (const fs::path dosya = klasor / os::to_path(*adlar[sira]); os::exists(dosya)) {
      satirlar = dxf_denetle(dosya, kenar, bosluk, yerlesen_adetler(sonuclar.subspan(sira, 1)));
    } else {
      satirlar.push_back({.grup = cutdoc::grup_metni(grup.kalinlik, grup.kalite),
                          .kontrol = "DOSYA",
                          .aciklama = *adlar[sira] + " yok"});
    }
    return satirlar;
  };
  // Each file is read and audited by itself, the file of all groups last in the findings. It holds all the others'
  // sheets, so it is begun first, and they are audited meanwhile.
  // What fails is thrown as before: the fault of the first file in that order.
  std::vector<std::vector<DenetimSatiri>> dosya_satirlari(sonuclar.size() + 1);
  std::vector<std::exception_ptr> hatalar(sonuclar.size() + 1);
  OkumaSiniri siniri(AYNI_ANDA_OKUNAN_BAYT);
  os::for_each_parallel(sonuclar.size() + 1, os::worker_count(), [&](std::size_t is) {
    const std::size_t sira = is == 0 ? sonuclar.size() : is - 1;
    const bool dosyali = sira == sonuclar.size() || (!sonuclar[sira].levhalar.empty() && adlar[sira]);
    const std::uintmax_t bayt =
        !dosyali ? 0 : boyutu(sira == sonuclar.size() ? birlesik : klasor / os::to_path(*adlar[sira]));
    siniri.al(bayt);
    try {
      dosya_satirlari[sira] = dosyanin_satirlari(sira);
    } catch (...) {
      hatalar[sira] = std::current_exception();
    }
    siniri.birak(bayt);
  });
  for (const std::exception_ptr& hata : hatalar) {
    if (hata) std::rethrow_exception(hata);
  }

  std::vector<DenetimSatiri> satirlar;
  for (std::size_t sira = 0; sira < sonuclar.size(); ++sira) append(satirlar, dosya_satirlari[sira]);
  // The combined file draws the same sheets again: what a group's own file already showed is one finding, not two.
  const std::size_t grup_satirlari = satirlar.size();
  for (DenetimSatiri satir : dosya_satirlari.back()) {
    const auto grupta = satirlar.begin() + static_cast<std::ptrdiff_t>(grup_satirlari);
    if (std::find(satirlar.begin(), grupta, satir) != grupta) continue;
    satir.aciklama.insert(0, "birleşik liste: ");
    satirlar.push_back(std::move(satir));
  }
  return satirlar;
}

}  // namespace morvel::cutaudit
