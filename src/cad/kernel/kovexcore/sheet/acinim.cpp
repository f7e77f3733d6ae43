// The outline with its wings, the details of each flange, and the cuts mapped from space into the flat.
#include "cad/kernel/kovexcore/sheet/acinim.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "cad/kernel/kovexcore/sheet/kose_bosaltma.h"
#include "cad/kernel/kovexcore/sketch/egri.h"

namespace morvel::kovexcore {
namespace {

/// By how much the cosine between a cut's normal and a region's may fall short of 1.
constexpr double PARALEL_PAYI = 1e-6;

/// How far outside the sheet's faces a cut's plane may lie.
constexpr double YUZ_PAYI_MM = 0.05;

/// The y that lies `derinlik` inside the base from the flange's edge.
double tabanda(const FlansKaydi& flans, double en, double derinlik) {
  return flans.yan == 1 ? en - derinlik : derinlik;
}

/// The length of the notch of that kind at one end, if there is one.
std::optional<double> centik(const FlansKaydi& flans, std::size_t uc, BosaltmaTipi tip) {
  return flans.kose && flans.kose->tip == tip ? flans.kose->uclar[uc] : std::nullopt;
}

/// One side of a wing from the sheet's edge to the tip: through its notch and round its ear.
Points2 kanat_yani(const FlansKaydi& flans, std::size_t uc, double en) {
  const double x = uc == BAS ? flans.x0 : flans.x1;
  const double disa = uc == BAS ? -1 : 1;
  const double kenar = tabanda(flans, en, 0);

  Points2 noktalar;
  if (const std::optional<double> boy = centik(flans, uc, BosaltmaTipi::dikdortgen)) {
    const double dip = tabanda(flans, en, flans.kose->w);
    noktalar = {{x + disa * *boy, kenar}, {x + disa * *boy, dip}, {x, dip}};
  }
  noktalar.push_back({x, kenar});
  // The ear's limits are recorded for every flange. Where no ear was made they may lie below the edge, when the
  // flange's own section starts inside the base, and the outline would run back along the end of the wing.
  if (const auto& [boylar, ic, dis] = flans.kulak; boylar[uc] > 0) {
    const double kulak_ucu = x + disa * boylar[uc];
    noktalar.insert(noktalar.end(), {{x, ic}, {kulak_ucu, ic}, {kulak_ucu, dis}, {x, dis}});
  }
  noktalar.push_back({x, flans.uc});
  return noktalar;
}

/// The wings along one edge, in the counter-clockwise order of the outline.
void kanatlari_ekle(Points2& kontur, const SacKaydi& sac, int yan) {
  std::vector<const FlansKaydi*> flanslar;
  for (const FlansKaydi& flans : sac.flanslar) {
    if (flans.yan == yan) flanslar.push_back(&flans);
  }
  std::ranges::stable_sort(flanslar, {}, [&](const FlansKaydi* flans) { return yan == 0 ? flans->x0 : -flans->x0; });
  for (const FlansKaydi* flans : flanslar) {
    const Points2 gidis = kanat_yani(*flans, yan == 0 ? BAS : SON, sac.veri.en);
    const Points2 donus = kanat_yani(*flans, yan == 0 ? SON : BAS, sac.veri.en);
    kontur.insert(kontur.end(), gidis.begin(), gidis.end());
    kontur.insert(kontur.end(), donus.rbegin(), donus.rend());
  }
}

Points2 dis_kontur(const SacKaydi& sac) {
  const double boy = sac.veri.boy();
  const double en = sac.veri.en;
  Points2 kontur = {{0, 0}};
  kanatlari_ekle(kontur, sac, 0);
  kontur.insert(kontur.end(), {{boy, 0}, {boy, en}});
  kanatlari_ekle(kontur, sac, 1);
  kontur.push_back({0, en});
  return kontur;
}

void yuvarlak_bosaltmalari_ciz(SacAcinimi& acinim, const FlansKaydi& flans, double en) {
  for (const std::size_t uc : {BAS, SON}) {
    const std::optional<double> cap = centik(flans, uc, BosaltmaTipi::yuvarlak);
    if (!cap) continue;
    const double x = uc == BAS ? flans.x0 - bosaltma_merkezi(*cap) : flans.x1 + bosaltma_merkezi(*cap);
    acinim.ciz(EskizSekli::daire({x, tabanda(flans, en, flans.kose->vc)}, *cap / 2));
  }
}

/// An inset flange's bend lies within the base, which must be slit beside it unless a notch or its own end frees it.
/// A closed corner gets no slit: it has neither an end gap nor a relief, so the flange meets the neighbouring wall's
/// bend there as in the solid, and a slit would be a cut of no width along the end of the flange's bend and back.
void yariklari_ciz(SacAcinimi& acinim, const FlansKaydi& flans, const KesitVerisi& veri) {
  if (flans.kisalma <= TOL) return;
  for (const std::size_t uc : {BAS, SON}) {
    const double x = uc == BAS ? flans.x0 : flans.x1;
    const bool serbest = centik(flans, uc, BosaltmaTipi::dikdortgen) || flans.kulak.boylar[uc] > 0;
    if (serbest || x <= TOL || x >= veri.boy() - TOL) continue;
    acinim.ciz(EskizSekli::cizgi({x, tabanda(flans, veri.en, 0)}, {x, tabanda(flans, veri.en, flans.kisalma)}));
  }
}

void flanslari_ciz(SacAcinimi& acinim, const SacKaydi& sac) {
  acinim.sekiller.clear();
  for (const EskizSekli& kenar : cokgen_kenarlari(dis_kontur(sac))) acinim.ciz(kenar);
  for (const FlansKaydi& flans : sac.flanslar) {
    for (const auto& [y, aci] : flans.bukumler) {
      acinim.bukum_cizgisi_ciz({flans.x0, y}, {flans.x1, y});
      acinim.bukumler.push_back({.aci = aci, .y = num::round(y, 3), .flans = flans.id});
    }
    yuvarlak_bosaltmalari_ciz(acinim, flans, sac.veri.en);
    yariklari_ciz(acinim, flans, sac.veri);
  }
  std::ranges::copy_if(sac.acinim.sekiller, std::back_inserter(acinim.sekiller), &EskizSekli::yapi);
}

/// The pieces of a sketch shape that keep their kind when they are turned or mirrored.
EskizSekilleri parcalara_ayir(const EskizSekli& sekil) {
  switch (sekil.t) {
    case SekilTuru::dikdortgen:
      return dikdortgen_kenarlari(sekil);
    case SekilTuru::elips:
      return cokgen_kenarlari(elips_ornekle(sekil));
    case SekilTuru::daire:
      return sekil.r > TOL ? EskizSekilleri{sekil} : EskizSekilleri{};
    case SekilTuru::spline:
      return sekil.nok.empty() ? EskizSekilleri{} : EskizSekilleri{sekil};
    case SekilTuru::cizgi:
    case SekilTuru::yay:
      return {sekil};
    default:
      return {};
  }
}

/// Whether a point of a plane with that normal lies within the region's material.
bool bolgede(const BolgeKaydi& bolge, Vec3 nokta, Vec3 normal) {
  const auto icinde = [&](Vec3 yon, double boy, double pay) {
    const double yer = (nokta - bolge.o).dot(yon);
    return -pay <= yer && yer <= boy + pay;
  };
  return std::abs(std::abs(normal.dot(bolge.nz)) - 1) < PARALEL_PAYI && icinde(bolge.nz, bolge.t, YUZ_PAYI_MM) &&
         icinde(bolge.ex, bolge.lu, TOL) && icinde(bolge.ey, bolge.lv, TOL);
}

Vec2 duze_yatir(const BolgeKaydi& bolge, Vec3 nokta) {
  const Vec3 fark = nokta - bolge.o;
  return bolge.f + Vec2{fark.dot(bolge.ex), bolge.fy * fark.dot(bolge.ey)};
}

void kesimi_ciz(SacAcinimi& acinim, std::span<const BolgeKaydi> bolgeler, const SacKesimi& kesim) {
  const Vec3 normal = kesim.x.cross(kesim.y);
  for (const EskizSekli& sekil : *kesim.sekiller) {
    for (const EskizSekli& parca : parcalara_ayir(sekil)) {
      const Vec3 dayanak = kesim.nokta(parca.t == SekilTuru::daire ? parca.c : parca.a);
      const auto bolge =
          std::ranges::find_if(bolgeler, [&](const BolgeKaydi& aday) { return bolgede(aday, dayanak, normal); });
      if (bolge == bolgeler.end()) continue;
      acinim.ciz(noktalari_tasi(parca, [&](Vec2 uv) { return duze_yatir(*bolge, kesim.nokta(uv)); }));
    }
  }
}

AcinimOzeti ozetle(const SacKaydi& sac, std::size_t kesim_sayisi) {
  AcinimOzeti ozet{.kesim = static_cast<int>(kesim_sayisi), .flans = static_cast<int>(sac.flanslar.size())};
  for (const KesitKolu& kol : sac.veri.kollar) ozet.kenarlar.push_back(num::round(kol.duz, 2));
  Box2 sinir{{0, 0}, {sac.acinim.boy, sac.acinim.en}};
  for (const FlansKaydi& flans : sac.flanslar) sinir.add(Vec2{0, flans.uc});
  ozet.dis = {num::round(sinir.width(), 3), num::round(sinir.height(), 3)};
  return ozet;
}

}  // namespace

SacAcinimi sac_acinim(const SacKaydi& sac, std::span<const SacKesimi> kesimler) {
  SacAcinimi acinim = sac.acinim;
  if (!sac.flanslar.empty()) flanslari_ciz(acinim, sac);
  const std::size_t kesimsiz = acinim.sekiller.size();
  for (const SacKesimi& kesim : kesimler) kesimi_ciz(acinim, sac.bolgeler, kesim);
  acinim.ozet = ozetle(sac, acinim.sekiller.size() - kesimsiz);
  return acinim;
}

}  // namespace morvel::kovexcore
