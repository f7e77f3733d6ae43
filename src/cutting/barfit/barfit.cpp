// First-fit decreasing: each bar is filled in one pass over the cuts that are left, longest first.
#include "cutting/barfit/barfit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/analiz/birlesik.h"
#include "base/number.h"
#include "base/order.h"
#include "model/kalite/kalite.h"

namespace morvel::barfit {
namespace {

using analiz::ProfilKesim;
using malzeme::Malzeme;
using malzeme::norm;

// A cut may overrun its bar by this much, so that rounding does not spoil an exact fit.
constexpr double kSigmaToleransiMm = 1e-6;
// A quantity is whatever the parts list says, and each cut takes memory.
constexpr double kAzamiKesimSayisi = 1e6;

struct Ayar {
  double standart_boy = 6000;
  double kerf = 3;
  double uc_payi = 10;  ///< Trimmed from the start of every bar.

  bool standarttan_uzun(double boy) const { return boy + uc_payi > standart_boy; }
};

Ayar ayar_oku(const Json& taban, const Json& ust) {
  const auto oku = [&](std::string_view ad, double yoksa, double bos_ise) {
    const Json& blok = json::has(ust, ad) ? ust : taban;
    return json::has(blok, ad) ? json::if_truthy(blok, ad).real_or(bos_ise) : yoksa;
  };
  constexpr Ayar kVarsayilan;
  return {.standart_boy = oku("cubuk_boyu_mm", kVarsayilan.standart_boy, kVarsayilan.standart_boy),
          .kerf = oku("kerf_mm", kVarsayilan.kerf, 0),
          .uc_payi = oku("uc_payi_mm", kVarsayilan.uc_payi, 0)};
}

/// The pieces of one part and length that are on no bar yet.
struct Talep {
  const Kalem* parca = nullptr;
  double boy = 0;
  int adet = 0;
};

std::vector<Talep> talepler(const std::vector<ProfilKesim>& kesimler) {
  std::vector<Talep> sonuc;
  double toplam = 0;
  for (const auto& [kesim, miktar, yerler] : analiz::birlesik(kesimler, analiz::kesim_anahtari)) {
    const double adet = std::max(num::round(miktar, 0), 0.0);
    toplam += adet;
    if (!(toplam <= kAzamiKesimSayisi)) {
      throw InvalidValue("{}: kesim adedi çubuk planı için çok büyük ({:g})", kesim->parca->objekt_id, toplam);
    }
    sonuc.push_back({kesim->parca, kesim->boy_mm, static_cast<int>(adet)});
  }
  return sonuc;
}

/// The demands not yet met, longest first. A bar takes from each demand that fits in turn, and a demand that does not
/// fit now is longer than the rest of the bar: so each bar looks up the next that fits instead of passing over all of
/// them, and a met demand stays in its place and is stepped over, so that a bar costs the cuts it takes.
class Bekleyenler {
 public:
  /// `talepler` of pieces left, longest first.
  explicit Bekleyenler(std::vector<Talep*> talepler)
      : talepler_(std::move(talepler)), atla_(talepler_.size() + 1), kalan_(talepler_.size()) {
    for (std::size_t i = 0; i < atla_.size(); ++i) atla_[i] = i;
  }

  bool empty() const { return kalan_ == 0; }
  const Talep& front() { return *talepler_[sonraki(0)]; }

  /// Those left that a standard bar can take.
  Bekleyenler standarda_sigan(const Ayar& ayar) {
    std::vector<Talep*> sigan;
    for (std::size_t i = sonraki(0); i < talepler_.size(); i = sonraki(i + 1)) {
      if (!ayar.standarttan_uzun(talepler_[i]->boy)) sigan.push_back(talepler_[i]);
    }
    return Bekleyenler(std::move(sigan));
  }

  /// Cuts what fits from the empty bar and counts it off the demands.
  void doldur(Cubuk& cubuk, const Ayar& ayar) {
    for (std::size_t bas = 0;;) {
      // The saw needs no kerf after the last cut, so a bar can be filled exactly.
      const double x = cubuk.kesimler.empty() ? ayar.uc_payi : cubuk.kalan() + ayar.kerf;
      const auto sigmaz = [&](const Talep* talep) { return !(x + talep->boy <= cubuk.boy + kSigmaToleransiMm); };
      const auto ilk_sigan =
          std::partition_point(talepler_.begin() + static_cast<std::ptrdiff_t>(bas), talepler_.end(), sigmaz);
      const std::size_t sira = sonraki(static_cast<std::size_t>(ilk_sigan - talepler_.begin()));
      if (sira == talepler_.size()) return;
      Talep& talep = *talepler_[sira];
      for (; talep.adet > 0; --talep.adet) {
        const double yer = cubuk.kesimler.empty() ? ayar.uc_payi : cubuk.kalan() + ayar.kerf;
        if (!(yer + talep.boy <= cubuk.boy + kSigmaToleransiMm)) break;
        cubuk.kesimler.push_back({talep.parca->objekt_id, talep.parca->ad, talep.boy, yer});
      }
      if (talep.adet == 0) karsilandi(sira);
      bas = sira + 1;
    }
  }

 private:
  /// The first demand from `sira` on that is not met; the end where none is.
  std::size_t sonraki(std::size_t sira) {
    std::size_t kok = sira;
    while (atla_[kok] != kok) kok = atla_[kok];
    while (atla_[sira] != kok) sira = std::exchange(atla_[sira], kok);
    return kok;
  }
  void karsilandi(std::size_t sira) {
    atla_[sira] = sira + 1;
    --kalan_;
  }

  std::vector<Talep*> talepler_;
  std::vector<std::size_t> atla_;  ///< Each place to itself while its demand is left, else to the next place.
  std::size_t kalan_;
};

/// Adds the bar to the group unless no cut fits on it.
bool cubuk_ac(GrupNest& grup, Cubuk cubuk, Bekleyenler& bekleyenler, const Ayar& ayar) {
  bekleyenler.doldur(cubuk, ayar);
  if (cubuk.kesimler.empty()) return false;
  cubuk.no = static_cast<int>(grup.cubuklar.size()) + 1;
  grup.cubuklar.push_back(std::move(cubuk));
  return true;
}

double stok_boyu(const StokCubukKaydi& kayit) {
  const auto boy = kayit.boy.truthy() ? kayit.boy.try_real() : 0.0;
  if (!boy || !std::isfinite(*boy)) {
    throw InvalidValue("Stok çubuğunun boyu okunamadı ({}): {}", kayit.kesit, kayit.boy.to_text());
  }
  return *boy;
}

/// Remnants go first, then bars of a stated grade, then short ones.
auto stok_sirasi(const StokCubukKaydi* kayit) {
  return std::tuple(!kayit->artik, norm(kayit->kalite).empty(), stok_boyu(*kayit));
}

/// Counts the bars that it uses off `stok`.
void stoktan_kes(GrupNest& grup, Bekleyenler& bekleyenler, std::span<StokCubukKaydi> stok, const Ayar& ayar) {
  std::vector<StokCubukKaydi*> adaylar;
  for (StokCubukKaydi& kayit : stok) {
    if (cubuk_eslesir(kayit, grup.malzeme)) adaylar.push_back(&kayit);
  }
  order::sort(adaylar, stok_sirasi);
  for (StokCubukKaydi* kayit : adaylar) {
    const Cubuk bos{.kaynak = "Stok: " + (kayit->etiket.empty() ? norm(kayit->kesit) : kayit->etiket),
                    .boy = stok_boyu(*kayit),
                    .artik = kayit->artik,
                    .stok_no = static_cast<std::size_t>(kayit - stok.data())};
    while (kayit->adet > 0 && cubuk_ac(grup, bos, bekleyenler, ayar)) --kayit->adet;
  }
}

void standarttan_kes(GrupNest& grup, Bekleyenler bekleyenler, const Ayar& ayar) {
  while (!bekleyenler.empty()) {
    if (!cubuk_ac(grup, {.kaynak = STANDART, .boy = ayar.standart_boy}, bekleyenler, ayar)) {
      throw InvalidValue("{}: kesim boyu ya da çubuk ayarları geçersiz", bekleyenler.front().parca->objekt_id);
    }
  }
}

GrupNest grup_nest(const std::vector<ProfilKesim>& kesimler, std::span<StokCubukKaydi> stok, const Ayar& ayar) {
  GrupNest grup{.malzeme = kesimler.front().malzeme,
                .kg_m = kesimler.front().hammadde->net_kg.value_or(0.0),
                .standart_boy = ayar.standart_boy,
                .kerf = ayar.kerf};
  std::vector<Talep> hepsi = talepler(kesimler);
  std::vector<Talep*> kalanlar;
  for (Talep& talep : hepsi) {
    if (talep.adet > 0) kalanlar.push_back(&talep);
  }
  order::sort_descending(kalanlar, &Talep::boy);
  Bekleyenler bekleyenler(std::move(kalanlar));

  stoktan_kes(grup, bekleyenler, stok, ayar);
  standarttan_kes(grup, bekleyenler.standarda_sigan(ayar), ayar);
  for (const auto& [parca, boy, adet] : hepsi) {
    if (adet > 0) grup.uzun.push_back({parca->objekt_id, parca->ad, boy, adet});
  }
  return grup;
}

}  // namespace

std::vector<StokCubukKaydi> stok_oku(const Json& liste) {
  std::vector<StokCubukKaydi> stok;
  if (liste.is_null()) return stok;
  for (const Json& satir : json::as_list(liste)) {
    json::as_object(satir);
    const auto metin = [&](std::string_view ad) { return json::if_truthy(satir, ad).text_or(""); };
    stok.push_back({.kesit = metin("kesit"),
                    .tur = metin("tur"),
                    .kalite = metin("kalite"),
                    .boy = to_cell(json::get(satir, "boy")),
                    .adet = json::if_truthy(satir, "adet").integer_or(0),
                    .etiket = metin("etiket"),
                    .artik = json::flag(satir, "artik"),
                    .sertifika_id = metin("sertifika_id")});
  }
  return stok;
}

bool cubuk_eslesir(const StokCubukKaydi& kayit, const Malzeme& malzeme) {
  const auto bos_ya_da_ayni = [](std::string_view stoktaki, std::string_view istenen) {
    const std::string sade = norm(stoktaki);
    return sade.empty() || sade == norm(istenen);
  };
  // A stock bar of no grade serves any; one of a grade serves that grade however it is written.
  const bool kalitesi_uyar = norm(kayit.kalite).empty() || kalite::ayni_kalite(kayit.kalite, malzeme.kalite);
  return norm(kayit.kesit) == norm(malzeme.kesit) && bos_ya_da_ayni(kayit.tur, malzeme.tur) && kalitesi_uyar;
}

std::vector<GrupNest> barfit_hesapla(const analiz::HammaddeAnalizi& a, std::span<const StokCubukKaydi> stok_cubuklar,
                                     const Json& ayar) {
  const Ayar gecerli = ayar_oku(a.ayar(), ayar);
  std::map<malzeme::Anahtar, std::vector<ProfilKesim>> gruplar;
  for (const ProfilKesim& kesim : a.kesimler) gruplar[kesim.malzeme.anahtar()].push_back(kesim);

  std::vector kalan_stok(stok_cubuklar.begin(), stok_cubuklar.end());
  std::vector<GrupNest> sonuc;
  for (const auto& [anahtar, kesimler] : gruplar) sonuc.push_back(grup_nest(kesimler, kalan_stok, gecerli));
  return sonuc;
}

}  // namespace morvel::barfit
