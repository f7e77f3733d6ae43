// Exact tests against a part's material, and its shrunken grid.
#include "geometry/cutgeom/malzeme.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "base/number.h"

namespace morvel::cutgeom {
namespace {

using rasterfit::Aralik;
using rasterfit::Izgara;

constexpr int kAsgariOrnekAdimi = 4;

/// The edges of a polygon that a horizontal line within [alt, ust] can cross, for the crossing rule of `geom::inside`.
/// The others never flip it, so the test on these alone gives the same answer.
class YakinKenarlar {
 public:
  YakinKenarlar(std::span<const Vec2> poli, double alt, double ust) {
    for (std::size_t i = 0; i < poli.size(); ++i) {
      const Vec2 a = poli[i];
      const Vec2 b = poli[i + 1 < poli.size() ? i + 1 : 0];
      if (std::min(a.y, b.y) <= ust && std::max(a.y, b.y) > alt) kenarlar_.push_back({a, b});
    }
  }

  bool bos() const { return kenarlar_.empty(); }

  /// As `geom::inside`, term by term.
  bool icinde(Vec2 nokta) const {
    bool ic = false;
    for (const auto& [a, b] : kenarlar_) {
      if ((a.y > nokta.y) == (b.y > nokta.y)) continue;
      if (nokta.x < a.x + ((nokta.y - a.y) * (b.x - a.x)) / (b.y - a.y)) ic = !ic;
    }
    return ic;
  }

 private:
  std::vector<std::pair<Vec2, Vec2>> kenarlar_;
};

/// About every millimetre along the four sides, corners twice.
Points2 kenar_ornekleri(const Box2& kutu) {
  const int adim_sayisi = std::max(num::trunc_int(std::max(kutu.width(), kutu.height())), kAsgariOrnekAdimi);
  Points2 ornekler;
  ornekler.reserve(4 * (adim_sayisi + 1));
  for (int adim = 0; adim <= adim_sayisi; ++adim) {
    const auto [x, y] = kutu.min + kutu.size() * (static_cast<double>(adim) / adim_sayisi);
    ornekler.insert(ornekler.end(),
                    {Vec2{x, kutu.min.y}, Vec2{x, kutu.max.y}, Vec2{kutu.min.x, y}, Vec2{kutu.max.x, y}});
  }
  return ornekler;
}

bool kenarlari_malzemede(const Box2& kutu, std::span<const Vec2> dis, std::span<const Points2> delikler) {
  const Points2 ornekler = kenar_ornekleri(kutu);
  const Box2 kapsam = Box2::of(ornekler);
  const YakinKenarlar dis_kenarlar(dis, kapsam.min.y, kapsam.max.y);
  std::vector<YakinKenarlar> delik_kenarlari;
  for (const Points2& delik : delikler) {
    YakinKenarlar kenarlar(delik, kapsam.min.y, kapsam.max.y);
    if (!kenarlar.bos()) delik_kenarlari.push_back(std::move(kenarlar));
  }
  return std::ranges::all_of(ornekler, [&](Vec2 ornek) {
    return dis_kenarlar.icinde(ornek) &&
           std::ranges::none_of(delik_kenarlari, [&](const YakinKenarlar& delik) { return delik.icinde(ornek); });
  });
}

/// Keeps the cells that have `hucre` covered cells on every side, diagonals included.
Izgara daralt(const Izgara& maske, int hucre) {
  Izgara dar(maske.satir(), maske.sutun());
  for (int satir = hucre; satir < maske.satir() - hucre; ++satir) dar.boya(satir, {0, maske.sutun()});
  for (int satir = 0; satir < maske.satir(); ++satir) {
    const auto cevresini_sil = [&](Aralik bosluk) {
      for (int dy = -hucre; dy <= hucre; ++dy) dar.boya(satir + dy, {bosluk.bas - hucre, bosluk.son + hucre}, false);
    };
    int bosluk_basi = 0;
    for (const Aralik dolu : maske.araliklar(satir)) {
      cevresini_sil({bosluk_basi, dolu.bas});
      bosluk_basi = dolu.son;
    }
    cevresini_sil({bosluk_basi, maske.sutun()});
  }
  return dar;
}

}  // namespace

bool nokta_malzemede(Vec2 nokta, std::span<const Vec2> dis, std::span<const Points2> delikler) {
  return geom::inside(nokta, dis) &&
         std::ranges::none_of(delikler, [&](const Points2& delik) { return geom::inside(nokta, delik); });
}

bool dikdortgen_malzemede(const Box2& dikdortgen, std::span<const Vec2> dis, std::span<const Points2> delikler) {
  // A small hole or a narrow notch can slip between the samples, but then it has a vertex in the rectangle.
  const auto delik_giriyor = [&](const Points2& delik) {
    return std::ranges::any_of(delik, [&](Vec2 kose) { return dikdortgen.contains(kose); });
  };
  const auto tam_icinde = [&](Vec2 kose) {
    const auto& [min, max] = dikdortgen;
    return min.x < kose.x && kose.x < max.x && min.y < kose.y && kose.y < max.y;
  };
  return std::ranges::none_of(delikler, delik_giriyor) && std::ranges::none_of(dis, tam_icinde) &&
         kenarlari_malzemede(dikdortgen, dis, delikler);
}

rasterfit::Raster malzeme_maskesi(std::span<const Vec2> dis, std::span<const Points2> delikler, double cozunurluk,
                                  double pay_mm) {
  const Box2 kutu = Box2::of(dis);
  const double satir = std::ceil(kutu.height() / cozunurluk) + 2;
  const double sutun = std::ceil(kutu.width() / cozunurluk) + 2;
  rasterfit::Raster raster{Izgara(satir, sutun), kutu.grown(cozunurluk).min, cozunurluk};
  cokgen_boya(raster, dis, true);
  for (const Points2& delik : delikler) {
    if (delik.size() >= 3) cokgen_boya(raster, delik, false);
  }
  const double pay = std::min(std::max(1.0, std::ceil(pay_mm / cozunurluk)), satir);
  raster.maske = daralt(raster.maske, static_cast<int>(pay));
  return raster;
}

}  // namespace morvel::cutgeom
