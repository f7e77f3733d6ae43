// Planning the steps, building the assembly, and checking each step.
#include "cad/kernel/kovexcore/build/hareket_tara.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/number.h"
#include "cad/kernel/kovexcore/assembly/mafsal.h"
#include "cad/kernel/kovexcore/assembly/mafsal_degerleri.h"
#include "cad/kernel/kovexcore/assembly/yerlesim.h"
#include "cad/kernel/kovexcore/build/kur.h"

namespace morvel::kovexcore {
namespace {

constexpr double TAM_TUR = 360;
constexpr double TAM_TUR_PAYI = 1e-9;

/// A step that starts just before the budget runs out still gets this long for its check.
constexpr double EN_AZ_DENETIM_S = 5;

constexpr int DEGER_BASAMAGI = 6;

/// The reason why there is nothing to sweep.
class Taranamaz : public Error {
 public:
  using Error::Error;
};

// Warnings are passed over; the first real error ends the sweep with its own message.
void ilk_hatada_dur(const std::vector<KurHatasi>& hatalar) {
  const auto hata = std::ranges::find(hatalar, false, &KurHatasi::uyari);
  if (hata != hatalar.end()) throw Taranamaz(hata->mesaj);
}

MafsalBilgisi surucuyu_bul(const Json& model, const std::string& surucu) {
  const MafsalSonucu mafsallar = mafsal_degerleri(bilesenler(model));
  ilk_hatada_dur(mafsallar.hatalar);
  if (!mafsallar.bilgi.contains(surucu)) throw Taranamaz("Tarama için tanımsız mafsal: '{}'", surucu);
  return mafsallar.bilgi.at(surucu);
}

// A given range wins over the joint's limits. Without one, a slide needs both limits, while for
// other joints each missing limit is filled in by itself: with only `encok` = 90 the range is 0 to
// 90, with only `enaz` = -30 it is -30 to 360.
std::pair<double, double> tarama_araligi(const MafsalBilgisi& mafsal, const Json& aralik) {
  if (json::truthy(aralik)) {
    const auto uc = [&](std::ptrdiff_t sira) { return mk_sayi(json::item(aralik, sira), "Aralık"); };
    const auto verilen = dene([&] { return std::pair(uc(0), uc(1)); });
    if (!verilen) throw Taranamaz("Tarama aralığı geçersiz");
    return *verilen;
  }
  if (mafsal.t == MafsalTuru::kizak && !(mafsal.enaz && mafsal.encok)) {
    throw Taranamaz("Kızak taraması için en az ve en çok sınırı (ya da tarama aralığı) gerekir");
  }
  return {mafsal.enaz.value_or(0), mafsal.encok.value_or(TAM_TUR)};
}

/// The values of the driver. They are never listed, since nothing bounds their number.
struct Plan {
  double alt = 0;
  double ust = 0;
  int adim = 1;
  bool tam_tur = false;  ///< The end is the start again, and is left out.

  // `adim` counts intervals, so there is one value more than that unless the end is left out: 12
  // steps give 13 values, but 12 over a full turn, from 0 to 330.
  std::size_t toplam() const { return static_cast<std::size_t>(adim) + (tam_tur ? 0 : 1); }
  // Computed from the index and not by adding up a step, so that rounding errors do not
  // accumulate.
  double deger(std::size_t sira) const { return alt + (ust - alt) * static_cast<double>(sira) / adim; }
};

Plan planla(const MafsalBilgisi& mafsal, const TaramaAyari& ayar) {
  const auto [alt, ust] = tarama_araligi(mafsal, ayar.aralik);
  if (alt >= ust) throw Taranamaz("Tarama aralığında en az değer en çok değerden küçük olmalı");
  // At least one step, since `deger` divides by it. Only a hinge comes back to its start after
  // 360; a slide of that length ends somewhere else.
  return {alt, ust, std::max(ayar.adim, 1),
          mafsal.t == MafsalTuru::mentese && std::abs(ust - alt - TAM_TUR) < TAM_TUR_PAYI};
}

/// The assembly, built with the driver at its stored value.
class KuruluMontaj {
 public:
  KuruluMontaj(const Json& model, const std::string& surucu, const TaramaAyari& ayar) : model_(model), surucu_(surucu) {
    Json hareket = ayar.hareket.value_or(json::get(model, "hareket"));
    if (!json::truthy(hareket)) hareket = Json::object();
    if (hareket.is_object()) hareket.erase(surucu);

    cikti_ = kur(model, {.kaynak = ayar.kaynak, .hareket = hareket});
    ilk_hatada_dur(cikti_.hatalar);
    durum_ = {.hareket = hareket, .taban = cikti_.yerlesim};
    // A trial placement on top of the finished build: a joint that already fails here stops the
    // sweep, instead of failing again at every step.
    ilk_hatada_dur(yerlesim_coz(model, durum_).hatalar);
  }

  // Only the driver's entry is overwritten, and `taban` stays as the build left it, so a step does
  // not depend on those before it.
  YerlesimSonucu yerlestir(double deger) {
    (*durum_.hareket)[surucu_] = deger;
    return yerlesim_coz(model_, durum_);
  }

  /// Checks all bodies, with those of the jointed components carried from where the build left them to `yerlesim`.
  GirisimSonucu denetle(const KimlikTablosu<YerlesimListesi>& yerlesim, GirisimAyari ayar) const {
    // A fresh copy for each step, so that every motion starts from the built shapes and not from
    // the previous step's.
    std::vector<GovdeKaydi> govdeler = cikti_.govdeler;
    for (GovdeKaydi& govde : govdeler) {
      const YerlesimListesi* const yeni = yerlesim.find(govde.oz);
      // One flag for each body, in the order of `govdeler`; it must be pushed before the
      // `continue`, or the flags would shift against the bodies.
      ayar.duranlar.push_back(!yeni);
      if (!yeni) continue;
      // The shape already stands at its built pose, so it is moved only by the difference: built
      // at x = 10 and wanted at x = 25, it moves by 15.
      const Affine3 hareket = bagil_hareket(poz_yap(cikti_.pozlar.at(govde.oz).simdiki), poz_yap(*yeni));
      govde.sekil = donustur(govde.sekil, donusum_yap(yerlesim_listesi(hareket)));
    }
    return girisim_denetle(govdeler, ayar);
  }

 private:
  // Held by reference, so the model must outlive this object.
  const Json& model_;
  std::string surucu_;
  KurCiktisi cikti_;
  YerlesimAyari durum_;
};

// The driver and the range are checked before the assembly is built, so that a bad request fails
// without the cost of a build.
TaramaSonucu tara(const Json& model, const std::string& surucu, const TaramaAyari& ayar) {
  const MafsalBilgisi mafsal = surucuyu_bul(model, surucu);
  const Plan plan = planla(mafsal, ayar);
  KuruluMontaj montaj(model, surucu, ayar);

  TaramaSonucu sonuc{.surucu = surucu, .birim = std::string(mafsal_birimi(mafsal.t)), .toplam = plan.toplam()};
  // Started after the build, whose time therefore does not count against the budget.
  const clock::Stopwatch saat;
  for (std::size_t sira = 0; sira < plan.toplam() && saat.seconds() <= ayar.sure; ++sira) {
    // The rounded value is for the report only; the joint is placed at the exact one. A seventh of
    // a turn is listed as 51.428571.
    TaramaAdimi& adim = sonuc.adimlar.emplace_back(TaramaAdimi{.deger = num::round(plan.deger(sira), DEGER_BASAMAGI)});
    const YerlesimSonucu yerlesim = montaj.yerlestir(plan.deger(sira));
    if (!yerlesim.ok()) {
      // A step that cannot be placed still counts as swept, and the sweep goes on with the next
      // value.
      adim.hata = yerlesim.hatalar.front().mesaj;
      continue;
    }
    // With 2 s of the budget left the check still gets 5 s, so the sweep can overrun its budget;
    // no check gets more than `GIRISIM_SURE`.
    const double sure = std::clamp(ayar.sure - saat.seconds(), EN_AZ_DENETIM_S, GIRISIM_SURE);
    GirisimSonucu denetim = montaj.denetle(yerlesim.yerlesim, {.esik = ayar.esik, .sure = sure});
    adim.girisimler = std::move(denetim.girisimler);
    if (!adim.girisimler.empty()) sonuc.carpisan.push_back(adim.deger);
    if (!denetim.tamami) sonuc.tamami = false;
  }
  // The loop ended on the budget before it reached the last value.
  if (sonuc.adimlar.size() < sonuc.toplam) sonuc.tamami = false;
  return sonuc;
}

Json adimi_yaz(const TaramaAdimi& adim) {
  Json kayit = {{"deger", adim.deger}, {"girisimler", Json::array()}};
  for (const GirisimKaydi& girisim : adim.girisimler) {
    kayit["girisimler"].push_back({{"adA", girisim.ad_a}, {"adB", girisim.ad_b}, {"hacim_mm3", girisim.hacim_mm3}});
  }
  if (adim.hata) kayit["hata"] = *adim.hata;
  return kayit;
}

}  // namespace

std::optional<std::string> TaramaSonucu::uyari() const {
  if (tamami) return std::nullopt;
  return fmt::format("Tarama süre bütçesine ya da çift sınırına takıldı: {}/{} adım tarandı; sonuç kısmi",
                     adimlar.size(), toplam);
}

void to_json(Json& json, const TaramaSonucu& sonuc) {
  if (sonuc.hata) {
    json = {{"ok", false}, {"hata", *sonuc.hata}};
    return;
  }
  Json adimlar = Json::array();
  for (const TaramaAdimi& adim : sonuc.adimlar) adimlar.push_back(adimi_yaz(adim));
  json = {{"ok", true},
          {"surucu", sonuc.surucu},
          {"birim", sonuc.birim},
          {"adimlar", std::move(adimlar)},
          {"carpisan", sonuc.carpisan},
          {"tamami", sonuc.tamami},
          {"taranan", sonuc.adimlar.size()},
          {"toplam", sonuc.toplam}};
  if (const std::optional<std::string> uyari = sonuc.uyari()) json["uyari"] = *uyari;
}

TaramaSonucu hareket_tara(const Json& model, const std::string& surucu, const TaramaAyari& ayar) {
  // Only the reasons raised as `Taranamaz` become a result; any other exception, such as one out
  // of the build, goes on to the caller.
  try {
    return tara(model, surucu, ayar);
  } catch (const Taranamaz& neden) {
    return {.hata = neden.what()};
  }
}

}  // namespace morvel::kovexcore
