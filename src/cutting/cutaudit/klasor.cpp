// The audit of all cutting files of a job.
#include <algorithm>
#include <exception>

#include "base/append.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "cutting/cutaudit/cutaudit.h"
#include "cutting/cutdoc/cutdoc.h"
#include "cutting/cutdoc/dosyalar.h"

namespace morvel::cutaudit {
namespace {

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
  os::for_each_parallel(sonuclar.size() + 1, os::worker_count(), [&](std::size_t is) {
    const std::size_t sira = is == 0 ? sonuclar.size() : is - 1;
    try {
      dosya_satirlari[sira] = dosyanin_satirlari(sira);
    } catch (...) {
      hatalar[sira] = std::current_exception();
    }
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
