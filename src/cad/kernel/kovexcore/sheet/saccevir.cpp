// The convert-to-sheet feature, and the sheet reader's polygons as sketch shapes.
#include "cad/kernel/kovexcore/sheet/saccevir.h"

#include <algorithm>
#include <cmath>

#include "base/geometry.h"
#include "base/number.h"
#include "cad/kernel/kovexcore/sheet/kesit.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::kovexcore {
namespace {

/// A corner whose neighbours' chord passes nearer than this is no corner.
constexpr double DOGRUSAL_MM = 1e-9;

/// A hole is a circle when it has enough points, and each lies this near to their mean distance from the centre.
constexpr std::size_t EN_AZ_DAIRE_NOKTASI = 8;
constexpr double DAIRE_SAPMA_ORANI = 0.01;
constexpr double DAIRE_SAPMASI_MM = 0.02;

/// A bend line whose ends differ by less than this in one coordinate runs along the other axis.
constexpr double EKSEN_PAYI_MM = 0.01;

bool kose_degil(Vec2 onceki, Vec2 nokta, Vec2 sonraki) {
  return onceki.distance(nokta) < TOL ||
         std::abs((nokta - onceki).cross(sonraki - nokta)) < DOGRUSAL_MM * std::max(1.0, onceki.distance(sonraki));
}

/// The polygon without repeated and collinear points, but never with fewer than three.
Points2 sade(Points2 cokgen) {
  for (std::size_t sira = 0; cokgen.size() > 3 && sira < cokgen.size();) {
    const std::size_t adet = cokgen.size();
    if (!kose_degil(cokgen[(sira + adet - 1) % adet], cokgen[sira], cokgen[(sira + 1) % adet])) {
      ++sira;
      continue;
    }
    cokgen.erase(cokgen.begin() + static_cast<std::ptrdiff_t>(sira));
    // Of the points already passed, only the removed one's neighbour can have changed.
    sira = sira == 0 || sira + 1 == adet ? 0 : sira - 1;
  }
  return cokgen;
}

void halka_ciz(SacAcinimi& acinim, const Points2& cokgen) {
  for (const EskizSekli& kenar : cokgen_kenarlari(sade(cokgen))) acinim.ciz(kenar);
}

/// A cut path with its arcs: a circle as one, an arc through its middle, which lies off the chord's middle by the bulge
/// times half the chord, to the right of a counter-clockwise arc.
void yol_ciz(SacAcinimi& acinim, const sheetgeom::Yol& yol) {
  if (const auto daire = sheetgeom::tam_daire(yol)) {
    acinim.ciz(EskizSekli::daire(daire->first, daire->second));
    return;
  }
  for (std::size_t i = 0; i < yol.size(); ++i) {
    const Vec2 a = yol[i].nokta;
    const Vec2 b = yol[(i + 1) % yol.size()].nokta;
    if (a.distance(b) < TOL) continue;
    acinim.ciz(yol[i].bukey == 0 ? EskizSekli::cizgi(a, b)
                                 : EskizSekli::yay(a, b, (a + b) * 0.5 - (b - a).perpendicular() * (yol[i].bukey / 2)));
  }
}

std::optional<EskizSekli> daire_olarak(const Points2& delik) {
  if (delik.size() < EN_AZ_DAIRE_NOKTASI) return std::nullopt;
  const Vec2 merkez = geom::mean(delik);
  double toplam = 0;
  for (const Vec2 nokta : delik) toplam += nokta.distance(merkez);
  const double r = toplam / static_cast<double>(delik.size());
  const auto cemberde = [&](Vec2 nokta) {
    return std::abs(nokta.distance(merkez) - r) < DAIRE_SAPMA_ORANI * r + DAIRE_SAPMASI_MM;
  };
  return r > TOL && std::ranges::all_of(delik, cemberde) ? std::optional(EskizSekli::daire(merkez, r)) : std::nullopt;
}

SacBukumu bukum_kaydi(const sheetgeom::AcinimBukumu& cizgi) {
  SacBukumu bukum{.aci = cizgi.aci, .r = cizgi.r, .uzunluk = num::round(cizgi.bas.distance(cizgi.son), 3)};
  const Vec2 orta = (cizgi.bas + cizgi.son) / 2;
  if (std::abs(cizgi.son.x - cizgi.bas.x) < EKSEN_PAYI_MM) {
    bukum.x = num::round(orta.x, 3);
  } else if (std::abs(cizgi.son.y - cizgi.bas.y) < EKSEN_PAYI_MM) {
    bukum.y = num::round(orta.y, 3);
  }
  return bukum;
}

double k_oku(Deger oz) {
  if (!oz.belirli("k").var()) return VARSAYILAN_K;
  const std::optional<double> k = json::try_real(oz["k"].ham());
  if (!k) throw KovexHata("k-faktörü sayı olmalı");
  if (!(*k >= 0 && *k <= 1)) throw KovexHata("k-faktörü 0 ile 1 arasında olmalı");
  return *k;
}

const GovdeKaydi& secili_govde(Deger sira, const Baglam& o) {
  const int yer = json::try_int(sira.ham()).value_or(-1);
  if (yer < 0 || yer >= std::ssize(o.govdeler)) {
    throw KovexHata("Saca çevrilecek gövde bulunamadı (içe aktarılan gövde listesi değişmiş olabilir)");
  }
  return o.govdeler[static_cast<std::size_t>(yer)];
}

}  // namespace

SacAcinimi saccevir_acinim(const sheetgeom::SacGeometri& sac, std::optional<double> k) {
  if (sac.poli.empty()) throw InvalidValue("Açınımın dış hattı yok");
  const Box2 sinir = Box2::of(sac.poli);
  SacAcinimi acinim{.boy = num::round(sinir.width(), 3), .en = num::round(sinir.height(), 3), .kalinlik = sac.kalinlik};
  acinim.ozet = AcinimOzeti{.dis = {acinim.boy, acinim.en}};
  acinim.saccevir = CevrilenSac{.k = k, .alan_mm2 = num::round(sac.alan_mm2, 1), .notlar = sac.notlar};

  if (!sac.dis_yol.empty() && sac.delik_yollari.size() == sac.delikler.size()) {
    yol_ciz(acinim, sac.dis_yol);
    for (const sheetgeom::Yol& delik : sac.delik_yollari) yol_ciz(acinim, delik);
  } else {
    halka_ciz(acinim, sac.poli);
    for (const Points2& delik : sac.delikler) {
      if (const std::optional<EskizSekli> daire = daire_olarak(delik)) {
        acinim.ciz(*daire);
      } else {
        halka_ciz(acinim, delik);
      }
    }
  }
  for (const sheetgeom::AcinimBukumu& cizgi : sac.bukum_cizgileri) {
    acinim.bukum_cizgisi_ciz(cizgi.bas, cizgi.son);
    acinim.bukumler.push_back(bukum_kaydi(cizgi));
  }
  if (!acinim.bukumler.empty()) {
    acinim.saccevir->radyus = num::round(std::ranges::min(acinim.bukumler, {}, &SacBukumu::r).r, 3);
  }
  return acinim;
}

TopoDS_Shape saccevir(const TopoDS_Shape& govde, Deger oz, const Eskizler& /*eskizler*/, Baglam& o) {
  if (govde.IsNull()) throw KovexHata("Saca çevrilecek bir gövde yok");
  const double kendi_k = k_oku(oz);
  // Where a job builds the model, the body is unfolded as the job unfolds its STEP: by the job's K.
  const std::optional<double> k = o.is_k ? o.is_k->k : std::optional(kendi_k);
  const GovdeKaydi hedef = oz.belirli("govde").var() ? secili_govde(oz["govde"], o) : GovdeKaydi{.sekil = govde};

  SacAcinimi acinim = saccevir_acinim(saccevir_tani(hedef.sekil, k), k);
  acinim.saccevir->govde_ad = hedef.ad.empty() ? hedef.ic : hedef.ad;
  o.sac.set(oz["id"].kimlik(), std::move(acinim));
  return govde;
}

}  // namespace morvel::kovexcore
