// First-fit decreasing: each bar is filled in one pass over the cuts that are left, longest first.
#include "cutting/barfit/barfit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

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

/// Cuts what fits from the empty bar, counts it off the demands and drops those that are met.
void doldur(Cubuk& cubuk, std::vector<Talep*>& bekleyenler, const Ayar& ayar) {
  for (Talep* talep : bekleyenler) {
    for (; talep->adet > 0; --talep->adet) {
      // The saw needs no kerf after the last cut, so a bar can be filled exactly.
      const double x = cubuk.kesimler.empty() ? ayar.uc_payi : cubuk.kalan() + ayar.kerf;
      if (!(x + talep->boy <= cubuk.boy + kSigmaToleransiMm)) break;
      cubuk.kesimler.push_back({talep->parca->objekt_id, talep->parca->ad, talep->boy, x});
    }
  }
  std::erase_if(bekleyenler, [](const Talep* talep) { return talep->adet == 0; });
}

/// Adds the bar to the group unless no cut fits on it.
bool cubuk_ac(GrupNest& grup, Cubuk cubuk, std::vector<Talep*>& bekleyenler, const Ayar& ayar) {
  doldur(cubuk, bekleyenler, ayar);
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
void stoktan_kes(GrupNest& grup, std::vector<Talep*>& bekleyenler, std::span<StokCubukKaydi> stok, const Ayar& ayar) {
  std::vector<StokCubukKaydi*> adaylar;
  for (StokCubukKaydi& kayit : stok) {
    if (cubuk_eslesir(kayit, grup.malzeme)) adaylar.push_back(&kayit);
  }
  order::sort(adaylar, stok_sirasi);
  for (StokCubukKaydi* kayit : adaylar) {
    const Cubuk bos{.kaynak = "Stok: " + (kayit->etiket.empty() ? norm(kayit->kesit) : kayit->etiket),
                    .boy = stok_boyu(*kayit),
                    .artik = kayit->artik};
    while (kayit->adet > 0 && cubuk_ac(grup, bos, bekleyenler, ayar)) --kayit->adet;
  }
}

void standarttan_kes(GrupNest& grup, std::vector<Talep*> bekleyenler, const Ayar& ayar) {
  std::erase_if(bekleyenler, [&](const Talep* talep) { return ayar.standarttan_uzun(talep->boy); });
  while (!bekleyenler.empty()) {
    if (!cubuk_ac(grup, {.kaynak = STANDART, .boy = ayar.standart_boy}, bekleyenler, ayar)) {
      throw InvalidValue("{}: kesim boyu ya da çubuk ayarları geçersiz", bekleyenler.front()->parca->objekt_id);
    }
  }
}

GrupNest grup_nest(const std::vector<ProfilKesim>& kesimler, std::span<StokCubukKaydi> stok, const Ayar& ayar) {
  GrupNest grup{.malzeme = kesimler.front().malzeme,
                .kg_m = kesimler.front().hammadde->net_kg.value_or(0.0),
                .standart_boy = ayar.standart_boy,
                .kerf = ayar.kerf};
  std::vector<Talep> hepsi = talepler(kesimler);
  std::vector<Talep*> bekleyenler;
  for (Talep& talep : hepsi) {
    if (talep.adet > 0) bekleyenler.push_back(&talep);
  }
  order::sort_descending(bekleyenler, &Talep::boy);

  stoktan_kes(grup, bekleyenler, stok, ayar);
  standarttan_kes(grup, std::move(bekleyenler), ayar);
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
                    .artik = json::flag(satir, "artik")});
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
