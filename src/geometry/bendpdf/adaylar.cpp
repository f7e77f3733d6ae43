// Clusters ever thinner strokes ever more tightly, until some cluster has the size of the outline.
#include "geometry/bendpdf/adaylar.h"

#include "base/order.h"
#include "geometry/bendpdf/parcalar.h"
#include "geometry/bendpdf/yerlesim.h"

namespace morvel::bendpdf {
namespace {

constexpr double KUMELEME_PAYLARI_PT[] = {12, 6, 3};
constexpr double CERCEVE_ORANI = 0.85;  // A stroke across this much of the page is its frame.
constexpr double EN_KUCUK_GORUNUS_PT = 8;
constexpr double EN_COK_FARK = 0.06;

bool cerceve_degil(const SayfaNesnesi& nesne, Vec2 sayfa) {
  const Vec2 ebat = kutu(nesne).size();
  return ebat.x < CERCEVE_ORANI * sayfa.x && ebat.y < CERCEVE_ORANI * sayfa.y;
}

bool antet_mi(const Box2& kutu, std::span<const Vec2> antet) {
  return std::ranges::any_of(antet, [&](Vec2 sozcuk) { return kutu.contains(sozcuk); });
}

double kutu_farki(const Box2& kutu, Vec2 beklenen) {
  return std::abs(kutu.width() / beklenen.x - 1) + std::abs(kutu.height() / beklenen.y - 1);
}

/// Each cluster as drawn and, when it is oblique, also set upright. They have no scale yet.
std::vector<GorunusAdayi> gorunusler(const std::vector<Kume>& kumeler, double esik, std::span<const Vec2> antet) {
  std::vector<GorunusAdayi> sonuc;
  for (const Kume& kume : kumeler) {
    const Box2 cizilen = kutu(kume);
    if (kume.size() < EN_AZ_KONTUR_NESNESI || antet_mi(cizilen, antet)) continue;
    const Vec2 merkez = cizilen.center();
    sonuc.push_back({.nesneler = kopyala(kume), .kutu = cizilen, .esik = esik, .merkez = merkez});

    const double aci = baskin_aci(kume);
    if (std::abs(aci) <= DIK_SAYILAN_ACI_DERECE) continue;
    std::vector<SayfaNesnesi> dik = dondur_nesneler(kume, {merkez, -aci});
    const Box2 dik_kutu = kutu(tumu(dik));
    sonuc.push_back({.nesneler = std::move(dik), .kutu = dik_kutu, .esik = esik, .aci = aci, .merkez = merkez});
  }
  return sonuc;
}

/// A view is listed once for each way that it fits: as the outline lies, and turned by a quarter.
std::vector<GorunusAdayi> uyanlar(const std::vector<GorunusAdayi>& gorunusler, Vec2 kontur, double olcek) {
  const Vec2 ebat = kontur * olcek;
  if (ebat.x < EN_KUCUK_GORUNUS_PT || ebat.y < EN_KUCUK_GORUNUS_PT) return {};
  std::vector<GorunusAdayi> adaylar;
  for (const GorunusAdayi& gorunus : gorunusler) {
    for (const Vec2 beklenen : {ebat, Vec2{ebat.y, ebat.x}}) {
      const double fark = kutu_farki(gorunus.kutu, beklenen);
      if (fark < EN_COK_FARK) {
        GorunusAdayi& aday = adaylar.emplace_back(gorunus);
        aday.fark = fark;
        aday.olcek = olcek;
      }
    }
  }
  order::sort(adaylar, &GorunusAdayi::fark);
  return adaylar;
}

}  // namespace

bool GorunusAdayi::aykiri(Vec2 kontur) const {
  const Vec2 ebat = kontur * olcek;
  return kutu_farki(kutu, ebat) > kutu_farki(kutu, {ebat.y, ebat.x}) + EN_COK_FARK;
}

std::vector<GorunusAdayi> gorunus_adaylari(const Kume& siyahlar, const AdayOlcutu& olcut) {
  for (const double esik : kontur_esikleri(siyahlar)) {
    const auto kalin = [&](const SayfaNesnesi& nesne) {
      return nesne.linewidth >= esik && cerceve_degil(nesne, olcut.sayfa);
    };
    const std::vector<SayfaNesnesi> parcalar = parcala(sec(siyahlar, kalin));
    for (const double pay : KUMELEME_PAYLARI_PT) {
      const std::vector<GorunusAdayi> hepsi = gorunusler(kumele(tumu(parcalar), pay), esik, olcut.antet);
      for (const double olcek : olcut.olcekler) {
        std::vector<GorunusAdayi> adaylar = uyanlar(hepsi, olcut.kontur, olcek * PT_MM);
        if (!adaylar.empty()) return adaylar;
      }
    }
  }
  return {};
}

}  // namespace morvel::bendpdf
