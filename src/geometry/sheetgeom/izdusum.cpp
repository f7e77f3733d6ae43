// The outline of an unbent plate: the shadow of the whole solid on the plane of its largest face. Edges bevelled for
// welding, rounded edges and shoulders all reach beyond that face. The holes stay those of the face.
#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/geometry.h"
#include "base/geos.h"
#include "base/order.h"
#include "base/point_grid.h"
#include "geometry/sheetgeom/tanima.h"

namespace morvel::sheetgeom {
namespace {

using geos::Geometry;

/// A bevel stands between about 18° and 87° to the plate.
constexpr double EN_DIK_PAH_COS = 0.05;
constexpr double EN_YATIK_PAH_COS = 0.95;
constexpr double EN_KUCUK_PAH_ALAN_ORANI = 0.02;
/// A cylinder whose axis lies in the plate's plane within about 0.06°, such as a rounded edge.
constexpr double BOYUNA_EKSEN_COS = 1e-3;
constexpr double EN_KUCUK_GOLGE_MM2 = 1e-6;
constexpr double EN_AZ_BUYUME_ORANI = 1.002;
constexpr double CM2_BASINA_MM2 = 100;

bool pah_mi(const Yuz& yuz, const Yuz& taban) {
  const double egim = std::abs(yuz.normal.dot(taban.normal));
  return egim > EN_DIK_PAH_COS && egim < EN_YATIK_PAH_COS && yuz.alan > EN_KUCUK_PAH_ALAN_ORANI * taban.alan;
}

bool boyuna_mi(const Silindir& silindir, const Yuz& taban) {
  return std::abs(silindir.yon.normalized().dot(taban.normal)) < BOYUNA_EKSEN_COS;
}

Geometry gecerli_cokgen(const Points2& dis, std::span<const Points2> delikler = {}) {
  const Geometry cokgen = Geometry::polygon(dis, delikler);
  return cokgen.valid() ? cokgen : cokgen.buffer(0);
}

/// The outline before the shadows join it, with its corners in a grid.
class Sinir {
 public:
  explicit Sinir(const Points2& dis) : dis_(dis), koseler_(PAY_MM, dis) {}

  /// Whether a shadow runs along the outline, from corner to corner or along its edges, as the other skin of a plate
  /// does: it adds nothing, and such shadows cost the union most of its time.
  bool ustunde_mi(std::span<const Vec2> golge) const { return yuruyor(golge, false); }

  /// The same where an edge of the shadow may also run along several edges of the outline that lie on it, as where
  /// the other skin's side is one edge and the outline's is broken at the corners of faces beside it. A shadow of
  /// either kind covers what the outline covers, so that where all shadows are such, the union would give the outline.
  bool boyunca_mi(std::span<const Vec2> golge) const { return yuruyor(golge, true); }

 private:
  static constexpr double PAY_MM = 1e-4;

  std::size_t sonraki(std::size_t i) const { return i + 1 == dis_.size() ? 0 : i + 1; }
  std::size_t onceki(std::size_t i) const { return i == 0 ? dis_.size() - 1 : i - 1; }

  bool yuruyor(std::span<const Vec2> golge, bool uzun_kenarlar) const {
    if (golge.empty()) return true;
    std::optional<std::size_t> yer = koseler_.nearest(golge.front(), PAY_MM);
    if (!yer) return false;
    std::size_t kenar = *yer;  // The edge from this corner to the next, or the one before it, holds the walk.
    for (std::size_t i = 1; i <= golge.size() && yer; ++i) {
      const Vec2 p = golge[i % golge.size()];
      yer = ilerle(kenar, p);
      if (!yer && uzun_kenarlar) yer = atla(kenar, golge[i - 1], p);
    }
    return yer.has_value();
  }

  /// Moves the walk at corner `kose` on to `p`: a neighbouring corner, or a point of an edge at `kose`.
  std::optional<std::size_t> ilerle(std::size_t& kose, Vec2 p) const {
    for (const std::size_t aday : {kose, sonraki(kose), onceki(kose)}) {
      if (p.distance(dis_[aday]) <= PAY_MM) return kose = aday;
    }
    for (const std::size_t bas : {kose, onceki(kose)}) {
      if (geom::segment_distance(p, dis_[bas], dis_[sonraki(bas)]) <= PAY_MM) return kose;
    }
    return std::nullopt;
  }

  /// Moves the walk at corner `kose` on to `p` across the corners, either way round, that lie on the shadow's edge from
  /// `q` to `p`: to a corner at `p`, or to one of an edge that `p` lies on.
  std::optional<std::size_t> atla(std::size_t& kose, Vec2 q, Vec2 p) const {
    const auto kenarda = [&](std::size_t i) { return geom::segment_distance(dis_[i], q, p) <= PAY_MM; };
    for (const bool ileri : {true, false}) {
      const auto adim = [&](std::size_t i) { return ileri ? sonraki(i) : onceki(i); };
      for (std::size_t i = kose, sayac = 0; sayac < dis_.size() && kenarda(i); i = adim(i), ++sayac) {
        const std::size_t j = adim(i);
        if (p.distance(dis_[j]) <= PAY_MM) return kose = j;
        if (geom::segment_distance(p, dis_[i], dis_[j]) <= PAY_MM) return kose = ileri ? i : j;
      }
    }
    return std::nullopt;
  }

  const Points2& dis_;
  PointGrid<Vec2> koseler_;
};

/// A face that stands square to the plate casts no shadow: its outline falls on a line, which no polygon can mend.
/// Whether each shadow kept runs along the outline (Sinir::boyunca_mi).
bool duzlem_golgeleri(const Yuz& taban, std::span<const Yuz> duzlem, const Sinir& sinir,
                      std::vector<Geometry>& golgeler) {
  bool boyunca = true;
  for (const Yuz& yuz : duzlem) {
    const Points2 dis = taban.iki(yuz.dis);
    if (geom::area(dis) <= EN_KUCUK_GOLGE_MM2 || sinir.ustunde_mi(dis)) continue;
    Geometry golge = gecerli_cokgen(dis);
    if (!(golge.area() > EN_KUCUK_GOLGE_MM2)) continue;
    golgeler.push_back(std::move(golge));
    boyunca = boyunca && sinir.boyunca_mi(dis);
  }
  return boyunca;
}

/// A cylinder along the plate, such as a rounded edge, covers the strip between its furthest points across the axis,
/// which its edges reach.
void silindir_golgeleri(const Yuz& taban, std::span<const Silindir> silindirler, std::vector<Geometry>& golgeler) {
  for (const Silindir& silindir : silindirler) {
    if (!boyuna_mi(silindir, taban)) continue;
    Points2 noktalar;
    for (const Vec3 p : silindir.kenar_noktalari) noktalar.push_back(taban.iki(p));
    const Points2 zarf = geom::convex_hull(noktalar);
    if (zarf.size() < 3) continue;
    Geometry golge = gecerli_cokgen(zarf);
    if (golge.area() > EN_KUCUK_GOLGE_MM2) golgeler.push_back(std::move(golge));
  }
}

/// The largest connected piece of the outline joined with the shadows of the faces, holes aside; no value where no
/// face casts a shadow beside the outline.
std::optional<Geometry> golgelerle_birlestir(const Points2& dis, const Yuz& taban, const Yuzler& yuzler) {
  std::vector<Geometry> golgeler;
  const bool boyunca = duzlem_golgeleri(taban, yuzler.duzlem, Sinir(dis), golgeler);
  const std::size_t duzlemlerin = golgeler.size();
  silindir_golgeleri(taban, yuzler.silindir, golgeler);
  // Shadows that all run along the outline leave it as it is, and the union of them would only cost its time.
  if (golgeler.empty() || (boyunca && golgeler.size() == duzlemlerin)) return std::nullopt;
  golgeler.push_back(gecerli_cokgen(dis));
  const std::vector<Geometry> parcalar = geos::unary_union(golgeler).parts();
  return parcalar.empty() ? Geometry() : *order::first_max(parcalar, &Geometry::area);
}

Points2 kapanissiz(Points2 halka) {
  if (!halka.empty()) halka.pop_back();
  return halka;
}

}  // namespace

void duz_izdusum_birlesimi(const Yuz& taban, const Yuzler& yuzler, SacGeometri& sac) {
  const bool pahli = std::ranges::any_of(yuzler.duzlem, [&](const Yuz& yuz) { return pah_mi(yuz, taban); });
  try {
    const std::optional<Geometry> birlesim = golgelerle_birlestir(sac.poli, taban, yuzler);
    if (!birlesim) return;
    const double eski_alan = geom::area(sac.poli);
    Points2 dis = kapanissiz(birlesim->exterior());
    if (geom::area(dis) <= EN_AZ_BUYUME_ORANI * eski_alan) return;

    // Faces that enclose what none of them covers leave an opening there.
    for (Points2& aciklik : birlesim->interiors()) sac.delikler.push_back(kapanissiz(std::move(aciklik)));
    sac.poli = std::move(dis);
    const double ek_cm2 = (geom::area(sac.poli) - eski_alan) / CM2_BASINA_MM2;
    sac.notlar.push_back(pahli ? fmt::format("pah/kaynak ağzı: dış hat tüm yüzlerin izdüşümünden (+{:.1f} cm²)", ek_cm2)
                               : fmt::format("en büyük yüzün dışına taşan kademe ya da kenar: dış hat tüm yüzlerin "
                                             "izdüşümünden (+{:.1f} cm²)",
                                             ek_cm2));
  } catch (const Error&) {
    sac.notlar.emplace_back(pahli ? "eğik yüzler var; izdüşüm birleşimi başarısız; dış hat en büyük yüzden"
                                  : "izdüşüm birleşimi başarısız; dış hat en büyük yüzden");
  }
}

}  // namespace morvel::sheetgeom
