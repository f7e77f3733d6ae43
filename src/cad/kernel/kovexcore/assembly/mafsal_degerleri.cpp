// Coupled joints form a group with one freedom: each stands at its stored value plus its factor times one offset.
#include "cad/kernel/kovexcore/assembly/mafsal_degerleri.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

/// The relative difference up to which two ways round a loop, and two drivers of a group, agree.
constexpr double CEVRIM_PAYI = 1e-9;
// Applied to offsets, not values: against an offset of 30, a second driver may differ by 3e-6.
constexpr double SURUCU_PAYI = 1e-7;

/// By how much a value may overstep a limit, in degrees or mm.
constexpr double SINIR_PAYI = 1e-9;

/// The reason why a motion cannot be applied.
class HareketHatasi : public Error {
 public:
  // Keeps the component's id beside the text, so that the error can be reported on that feature.
  HareketHatasi(const MafsalBilgisi& mafsal, const std::string& mesaj) : Error(mesaj), oz(mafsal.oz) {}

  Kimlik oz;
};

/// The factor of each joint of a group, in the order of discovery.
using Grup = OrderedMap<std::string, double>;

// The allowance is relative above 1 and absolute below: with a `pay` of 1e-9 it is 4e-8 against
// 40, but still 1e-9 against 0.01.
bool farkli(double deger, double dayanak, double pay) {
  return std::abs(deger - dayanak) > pay * std::max(1.0, std::abs(dayanak));
}

// Gathers every unknown key instead of stopping at the first. surulenleri_oku looks joints up
// without a check of its own, so it may run only when this has found nothing.
void anahtarlari_denetle(Mekanizma& mekanizma, const Json& hareket) {
  if (!hareket.is_object()) return mekanizma.hatalar.push_back({.mesaj = "Hareket durumu geçersiz"});
  for (const std::string& anahtar : json::keys(hareket)) {
    if (mekanizma.mafsallar.contains(anahtar)) continue;
    mekanizma.hatalar.push_back({.mesaj = fmt::format("Hareket tanımsız bir mafsala verilmiş: '{}'", anahtar)});
  }
}

MafsalDegerleri surulenleri_oku(const Mekanizma& mekanizma, const Json& hareket) {
  MafsalDegerleri surulenler;
  for (const auto& [anahtar, deger] : hareket.items()) {
    const MafsalBilgisi& mafsal = mekanizma.mafsallar.at(anahtar);
    try {
      surulenler.set(anahtar, mk_sayi(deger, "Hareket değeri"));
    } catch (const KovexHata& hata) {
      throw HareketHatasi(mafsal, mafsal.ad + ": " + hata.what());
    }
  }
  return surulenler;
}

// Walks the couplings from `kok`, whose factor is 1, multiplying along the way: over links of -2
// and then 0.5 the joints get -2 and -1. A joint goes on the stack only when first found, so the
// walk ends even on a loop.
Grup grubu_bul(const Mekanizma& mekanizma, const std::string& kok) {
  Grup grup{{kok, 1.0}};
  for (std::vector<std::string> yigin{kok}; !yigin.empty();) {
    const std::string anahtar = std::move(yigin.back());
    yigin.pop_back();
    for (const MafsalBagi& bag : mekanizma.baglar.at(anahtar)) {
      const double aday = grup.at(anahtar) * bag.carpan;
      // Keeps the factor found first. A joint reached again must come out the same within the
      // allowance, or the loop cannot turn.
      const auto [uye, yeni] = grup.try_emplace(bag.oteki, aday);
      if (yeni) yigin.push_back(bag.oteki);
      if (!farkli(uye->second, aday, CEVRIM_PAYI)) continue;
      const MafsalBilgisi& mafsal = mekanizma.mafsallar.at(bag.oteki);
      throw HareketHatasi(mafsal,
                          fmt::format("Kapalı çevrimde çelişen oran: '{}' hem {:g} hem {:g} katı dönmek zorunda "
                                      "kalıyor (dişli/kremayer/vida oranları birbiriyle tutarsız)",
                                      mafsal.ad, uye->second, aday));
    }
  }
  return grup;
}

// The one offset that takes the group to its driven values, measured at the root; 0 when none is
// driven. If a joint stored at 5 with factor -2 is driven to 25, the offset is (25 - 5) / -2 =
// -10, and a root stored at 10 goes to 0.
double grup_kaymasi(const Mekanizma& mekanizma, const Grup& grup, const MafsalDegerleri& surulenler) {
  const MafsalBilgisi* ilk_surucu = nullptr;
  double kayma = 0;
  for (const auto& [anahtar, carpan] : grup) {
    const double* const deger = surulenler.find(anahtar);
    if (!deger) continue;
    const MafsalBilgisi& mafsal = mekanizma.mafsallar.at(anahtar);
    const double istenen = (*deger - mafsal.deger0) / carpan;
    if (!ilk_surucu) {
      ilk_surucu = &mafsal;
      // Drivers are compared by the offset that each asks for, since their own values may differ
      // by factor and stored value.
      kayma = istenen;
    } else if (farkli(istenen, kayma, SURUCU_PAYI)) {
      throw HareketHatasi(mafsal, fmt::format("'{}' ve '{}' birbirine bağlı; iki sürücüye çelişen değer verilmiş",
                                              ilk_surucu->ad, mafsal.ad));
    }
  }
  return kayma;
}

void siniri_denetle(const MafsalBilgisi& mafsal, double deger) {
  // A missing limit counts as infinite, so without the isfinite test an infinite value would pass
  // on an unlimited joint. Values are not clamped: with `encok` at 90, 90.0000000005 passes as it
  // is and 90.00000001 is refused.
  if (std::isfinite(deger) && deger >= mafsal.enaz.value_or(-kInfinity) - SINIR_PAYI &&
      deger <= mafsal.encok.value_or(kInfinity) + SINIR_PAYI) {
    return;
  }
  throw HareketHatasi(
      mafsal, fmt::format("{0} sınır dışına çıkıyor: değer {1:g}{2}, izin verilen aralık {3} … {4}{2}", mafsal.ad,
                          deger, mafsal_birimi(mafsal.t), mafsal.enaz ? num::general(*mafsal.enaz) : "-∞",
                          mafsal.encok ? num::general(*mafsal.encok) : "∞"));
}

MafsalDegerleri hareket_ettir(const Mekanizma& mekanizma, const Json& hareket) {
  const MafsalDegerleri surulenler = surulenleri_oku(mekanizma, hareket);
  MafsalDegerleri degerler = mekanizma.ilk_degerler();
  std::unordered_set<std::string> bitenler;
  for (const std::string& kok : degerler.keys()) {
    // Each member would find the same group again as a root, and the offset would be added once
    // more for each.
    if (bitenler.contains(kok)) continue;
    const Grup grup = grubu_bul(mekanizma, kok);
    const double kayma = grup_kaymasi(mekanizma, grup, surulenler);
    for (const auto& [anahtar, carpan] : grup) {
      degerler.at(anahtar) += kayma * carpan;
      bitenler.insert(anahtar);
    }
  }
  // Checked after every group has moved and for undriven joints too, so a driver that pushes a
  // coupled joint past its limit is refused.
  for (const auto& [anahtar, deger] : degerler) siniri_denetle(mekanizma.mafsallar.at(anahtar), deger);
  return degerler;
}

}  // namespace

MafsalSonucu mafsal_degerleri(std::span<const Deger> parcalar, Deger hareket) {
  // An absent or empty state counts as no motion, not as an invalid one.
  const Json& durum = json::truthy(hareket.ham()) ? hareket.ham() : json::empty_object();
  Mekanizma mekanizma = mekanizma_oku(parcalar);
  anahtarlari_denetle(mekanizma, durum);

  MafsalDegerleri degerler = mekanizma.ilk_degerler();
  try {
    // Any error gathered so far holds back the whole motion, even for joints it does not concern.
    // The stored values are replaced only if hareket_ettir returns, so a throw halfway leaves them
    // intact.
    if (mekanizma.hatalar.empty()) degerler = hareket_ettir(mekanizma, durum);
  } catch (const HareketHatasi& hata) {
    mekanizma.hatalar.push_back({hata.oz, hata.what()});
  }
  return {std::move(degerler), std::move(mekanizma.hatalar), std::move(mekanizma.mafsallar)};
}

}  // namespace morvel::kovexcore
