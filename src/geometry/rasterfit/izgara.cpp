// Fills polygons into grids and grows them.
#include "geometry/rasterfit/izgara.h"

#include <algorithm>
#include <cmath>

namespace morvel::rasterfit {
namespace {

// Edges are sampled this many times for each cell of their length.
constexpr double kKenarOrnegi = 4.0;

/// The cell that holds a coordinate; `koseleri_denetle` keeps it within an int.
int hucre_no(double koordinat, double baslangic, double hucre) {
  return static_cast<int>((koordinat - baslangic) / hucre);
}

void koseleri_denetle(const Raster& raster, std::span<const Vec2> poli) {
  for (const Vec2 kose : poli) {
    const Vec2 hucreler = (kose - raster.kose) / raster.hucre;
    if (!(std::abs(hucreler.x) <= kAzamiKenarHucresi && std::abs(hucreler.y) <= kAzamiKenarHucresi)) {
      throw IzgaraHatasi("Kontur noktası ızgaranın çok dışında: ({:g}, {:g})", kose.x, kose.y);
    }
  }
}

/// An edge with the rows whose centre lines it may cross: a row more on either side than needed, never fewer.
struct SatirKenari {
  std::size_t no;
  int ilk;
  int son;
};

std::vector<SatirKenari> satir_kenarlari(const Raster& raster, std::span<const Vec2> poli) {
  // Row j's centre line lies at (j + 0.5) cells; `koseleri_denetle` keeps these within an int.
  const auto satiri = [&](double y) { return (y - raster.kose.y) / raster.hucre - 0.5; };
  std::vector<SatirKenari> kenarlar;
  kenarlar.reserve(poli.size());
  for (std::size_t i = 0; i < poli.size(); ++i) {
    const Vec2 a = poli[i];
    const Vec2 b = poli[i + 1 < poli.size() ? i + 1 : 0];
    kenarlar.push_back({i, static_cast<int>(std::floor(satiri(std::min(a.y, b.y)))) - 1,
                        static_cast<int>(std::ceil(satiri(std::max(a.y, b.y)))) + 1});
  }
  std::ranges::sort(kenarlar, {}, &SatirKenari::ilk);
  return kenarlar;
}

/// Each row takes the cells under the stretches of its centre line that lie inside. A sweep keeps the edges that may
/// cross the row, and tests them by the same rule, so the crossings are those of all edges.
void icini_boya(Raster& raster, std::span<const Vec2> poli, bool dolu) {
  const std::vector<SatirKenari> kenarlar = satir_kenarlari(raster, poli);
  auto siradaki = kenarlar.begin();
  std::vector<SatirKenari> etkin;
  std::vector<double> kesisimler;
  for (int satir = 0; satir < raster.maske.satir(); ++satir) {
    for (; siradaki != kenarlar.end() && siradaki->ilk <= satir; ++siradaki) etkin.push_back(*siradaki);
    std::erase_if(etkin, [&](const SatirKenari& kenar) { return kenar.son < satir; });
    const double y = raster.kose.y + (satir + 0.5) * raster.hucre;
    kesisimler.clear();
    for (const SatirKenari& kenar : etkin) {
      const Vec2 a = poli[kenar.no];
      const Vec2 b = poli[kenar.no + 1 < poli.size() ? kenar.no + 1 : 0];
      if ((a.y <= y) != (b.y <= y)) kesisimler.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::ranges::sort(kesisimler);
    for (std::size_t i = 0; i + 1 < kesisimler.size(); i += 2) {
      const int bas = hucre_no(kesisimler[i], raster.kose.x, raster.hucre);
      const int son = static_cast<int>(std::ceil((kesisimler[i + 1] - raster.kose.x) / raster.hucre));
      raster.maske.boya(satir, {bas, son}, dolu);
    }
  }
}

/// Catches the thin parts and slanted edges that no centre line meets.
void kenarini_boya(Raster& raster, std::span<const Vec2> poli, bool dolu) {
  const double adim = raster.hucre / kKenarOrnegi;
  for (std::size_t i = 0; i < poli.size(); ++i) {
    const Vec2 a = poli[i];
    const Vec2 b = poli[(i + 1) % poli.size()];
    const int adim_sayisi = std::max(1, static_cast<int>(a.distance(b) / adim));
    for (int t = 0; t <= adim_sayisi; ++t) {
      const Vec2 nokta = a + (b - a) * (static_cast<double>(t) / adim_sayisi);
      const int sutun = hucre_no(nokta.x, raster.kose.x, raster.hucre);
      raster.maske.boya(hucre_no(nokta.y, raster.kose.y, raster.hucre), {sutun, sutun + 1}, dolu);
    }
  }
}

/// How far the disc of dx² + dy² ≤ n² + n reaches sideways, for each dy from 0 to n.
std::vector<int> disk_genislikleri(std::int64_t yaricap) {
  std::vector<int> genislikler;
  std::int64_t dx = yaricap;
  for (std::int64_t dy = 0; dy <= yaricap; ++dy) {
    while (dx * dx + dy * dy > yaricap * yaricap + yaricap) --dx;
    genislikler.push_back(static_cast<int>(dx));
  }
  return genislikler;
}

}  // namespace

void boyut_denetle(double satir, double sutun) {
  const auto makul = [](double kenar) { return kenar >= 0 && kenar <= kAzamiKenarHucresi; };
  if (!makul(satir) || !makul(sutun) || satir * sutun > kAzamiHucre) {
    throw IzgaraHatasi("Izgara kurulamıyor: {:g} × {:g} hücre", sutun, satir);
  }
}

Izgara::Izgara(double satir, double sutun, bool dolu) {
  boyut_denetle(satir, sutun);
  satir_ = static_cast<int>(satir);
  sutun_ = static_cast<int>(sutun);
  hucreler_.assign(sira(satir_, 0), dolu);
}

std::vector<Aralik> Izgara::araliklar(int satir) const {
  const auto ilk = hucreler_.begin() + sira(satir, 0);
  const auto son = ilk + sutun_;
  std::vector<Aralik> sonuc;
  for (auto bas = std::find(ilk, son, 1); bas != son;) {
    const auto bosluk = std::find(bas, son, 0);
    sonuc.push_back({static_cast<int>(bas - ilk), static_cast<int>(bosluk - ilk)});
    bas = std::find(bosluk, son, 1);
  }
  return sonuc;
}

void Izgara::boya(int satir, Aralik aralik, bool dolu) {
  const Aralik icte{std::max(aralik.bas, 0), std::min(aralik.son, sutun_)};
  if (satir < 0 || satir >= satir_ || icte.son <= icte.bas) return;
  std::fill_n(hucreler_.begin() + sira(satir, icte.bas), icte.boy(), dolu);
}

Vec2 hucre_sayisi(Vec2 olcu, double hucre) {
  // In this order a NaN stays one, for `boyut_denetle` to find.
  return {std::max(std::ceil(olcu.x / hucre), 1.0), std::max(std::ceil(olcu.y / hucre), 1.0)};
}

void cokgen_boya(Raster& raster, std::span<const Vec2> poli, bool dolu) {
  koseleri_denetle(raster, poli);
  icini_boya(raster, poli, dolu);
  kenarini_boya(raster, poli, dolu);
}

Raster cokgen_raster(std::span<const Vec2> poli, double hucre) {
  if (poli.empty() || !(hucre > 0)) throw IzgaraHatasi("Izgara için kontur ve sıfırdan büyük bir hücre boyu gerekir");
  const Box2 kutu = Box2::of(poli);
  const auto [sutun, satir] = hucre_sayisi(kutu.size(), hucre);
  Raster raster{Izgara(satir, sutun), kutu.min, hucre};
  cokgen_boya(raster, poli, true);
  if (raster.maske == Izgara(satir, sutun)) raster.maske = Izgara(satir, sutun, true);
  return raster;
}

Izgara genislet(const Izgara& maske, int hucre) {
  if (hucre <= 0) return maske;
  Izgara genis(maske.satir() + 2.0 * hucre, maske.sutun() + 2.0 * hucre);
  const std::vector<int> genislikler = disk_genislikleri(hucre);
  for (int satir = 0; satir < maske.satir(); ++satir) {
    for (const Aralik aralik : maske.araliklar(satir)) {
      for (int dy = -hucre; dy <= hucre; ++dy) {
        const int dx = genislikler[std::abs(dy)];
        genis.boya(satir + hucre + dy, {aralik.bas + hucre - dx, aralik.son + hucre + dx});
      }
    }
  }
  return genis;
}

}  // namespace morvel::rasterfit
