// Keeps one part of a contour drawing: its outline and holes, without the rings outside its material.
#include "model/bukumkayit/dis_hat.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "base/error.h"
#include "base/geometry.h"
#include "base/geos.h"
#include "base/text.h"
#include "formats/dxffile/geometry.h"
#include "model/bukumkayit/bilesen.h"
#include "model/bukumkayit/katman.h"

namespace morvel::bukumkayit {
namespace {

using dxffile::Entity;

/// A ring inside the outline with this share of its area is the outline drawn again, as the contour's reader holds.
constexpr double kAyniHatOrani = 0.98;
/// Beyond this many rings the drawing is left as it is read: finding which ring holds which is quadratic.
constexpr std::size_t kEnCokHalka = 20'000;

enum class Rol { dis_hat, delik, disarida, baska_parca };

/// A closed group of paths as the region that it bounds.
struct Halka {
  const Bilesen* bilesen = nullptr;
  Points2 sinir;
  double alan = 0;
  Box2 kutu;
  std::optional<std::size_t> ust;  ///< The smallest ring that holds it.
  Rol rol = Rol::dis_hat;
};

/// The boundary of what a group of paths encloses: the path itself where it is one, else the outer boundary of the
/// largest region of their union.
std::optional<Points2> sinir(const Bilesen& bilesen) {
  if (bilesen.yollar.size() == 1) {
    Points2 noktalar = dxffile::flatten(*bilesen.yollar.front(), kHassasiyetMm);
    if (noktalar.size() >= 3) return noktalar;
    return std::nullopt;
  }
  std::vector<geos::Geometry> cizgiler;
  for (const Entity* yol : bilesen.yollar)
    cizgiler.push_back(geos::Geometry::line(dxffile::flatten(*yol, kHassasiyetMm)));
  const std::vector<geos::Geometry> bolgeler = geos::unary_union(cizgiler).polygonize();
  if (bolgeler.empty()) return std::nullopt;
  const std::vector<geos::Geometry> parcalar = geos::unary_union(bolgeler).parts();
  const auto en_buyuk = std::ranges::max_element(parcalar, {}, [](const geos::Geometry& g) { return g.area(); });
  if (en_buyuk == parcalar.end()) return std::nullopt;
  return en_buyuk->exterior();
}

bool tutar(const Halka& dis, const Halka& ic) {
  if (!dis.kutu.grown(UC_PAYI_MM).contains(ic.kutu)) return false;
  return geom::inside(geom::mean(ic.sinir), dis.sinir) || geom::inside(ic.sinir.front(), dis.sinir);
}

bool hepsi_icinde(const Points2& noktalar, const Points2& cokgen) {
  return std::ranges::all_of(noktalar, [&](Vec2 nokta) { return geom::inside(nokta, cokgen); });
}

bool hicbiri_icinde_degil(const Points2& noktalar, const Points2& cokgen) {
  return std::ranges::none_of(noktalar, [&](Vec2 nokta) { return geom::inside(nokta, cokgen); });
}

/// The rings, largest first, each with the smallest that holds it. None where a group is no ring.
std::optional<std::vector<Halka>> halkalari(const std::vector<Bilesen>& gruplar) {
  std::vector<Halka> halkalar;
  for (const Bilesen& grup : gruplar) {
    std::optional<Points2> kenar = sinir(grup);
    if (!kenar) return std::nullopt;
    const double alan = geom::area(*kenar);
    if (!(alan > 0)) return std::nullopt;
    const Box2 kutu = Box2::of(*kenar);
    halkalar.push_back({&grup, std::move(*kenar), alan, kutu});
  }
  std::ranges::stable_sort(halkalar, std::ranges::greater{}, &Halka::alan);
  for (std::size_t k = 1; k < halkalar.size(); ++k) {
    for (std::size_t j = k; j-- > 0;) {
      if (!tutar(halkalar[j], halkalar[k])) continue;
      halkalar[k].ust = j;
      break;
    }
  }
  return halkalar;
}

/// Gives each ring its part, from the largest down: false where a ring lies partly in the material, or partly beside
/// the outline's hull, and the drawing is left for the outline's check.
bool rolleri_ver(std::vector<Halka>& halkalar) {
  const Halka& dis = halkalar.front();
  const Points2 zarf = geom::convex_hull(dis.sinir);
  for (std::size_t k = 1; k < halkalar.size(); ++k) {
    Halka& halka = halkalar[k];
    if (!halka.ust) {
      if (hicbiri_icinde_degil(halka.sinir, zarf)) {
        halka.rol = Rol::baska_parca;
      } else if (hepsi_icinde(halka.sinir, zarf) && hicbiri_icinde_degil(halka.sinir, dis.sinir)) {
        halka.rol = Rol::disarida;
      } else {
        return false;
      }
      continue;
    }
    const Halka& ust = halkalar[*halka.ust];
    switch (ust.rol) {
      case Rol::dis_hat:
        halka.rol = halka.ust == 0 && halka.alan >= kAyniHatOrani * dis.alan ? Rol::dis_hat : Rol::delik;
        break;
      case Rol::delik:
        if (!hepsi_icinde(halka.sinir, ust.sinir)) return false;
        halka.rol = Rol::disarida;
        break;
      case Rol::disarida:
        halka.rol = Rol::disarida;
        break;
      case Rol::baska_parca:
        halka.rol = Rol::delik;  // A hole of the other part, counted for its name.
        break;
    }
  }
  return true;
}

/// The outlines of a drawing of several parts, each by its size and holes.
std::string parcalar_metni(const std::vector<Halka>& halkalar) {
  std::vector<std::string> parcalar;
  for (std::size_t k = 0; k < halkalar.size(); ++k) {
    const Halka& halka = halkalar[k];
    if (k != 0 && halka.rol != Rol::baska_parca) continue;
    const auto delik =
        std::ranges::count_if(halkalar, [&](const Halka& h) { return h.ust == k && h.rol == Rol::delik; });
    parcalar.push_back(fmt::format("{:.1f} × {:.1f} mm, {} delik", halka.kutu.width(), halka.kutu.height(), delik));
  }
  return fmt::format(
      "çizimde {} ayrı dış hat var ({}): tek parçanın kesim konturu değil, her parçanın kendi DXF'i "
      "gerekli",
      parcalar.size(), text::join(parcalar, "; "));
}

/// Adds the repeats of the rings left out: the paths on cut layers that are not cut because they run along one of
/// them, and would be cut once it is gone.
void golgeleri_ekle(std::span<const Entity> varliklar, const KesimYollari& yollar, std::span<const Box2> kutular,
                    std::unordered_set<const Entity*>& birakilan) {
  std::unordered_set<const Entity*> bilinen(yollar.kesilen.begin(), yollar.kesilen.end());
  bilinen.insert(yollar.acik.begin(), yollar.acik.end());
  for (const Entity& varlik : varliklar) {
    if (bilinen.contains(&varlik) || !dxffile::ends(varlik) || katman_turu(varlik.layer) != KatmanTuru::kontur)
      continue;
    const Box2 kutu = Box2::of(dxffile::flatten(varlik, kHassasiyetMm));
    if (std::ranges::any_of(kutular, [&](const Box2& halka) { return halka.contains(kutu); }))
      birakilan.insert(&varlik);
  }
}

void notu_ekle(Pafta& pafta, const std::string& metin, bool reddedildi) {
  pafta.not_ = pafta.not_.empty() ? metin : pafta.not_ + "; " + metin;
  pafta.reddedildi = reddedildi;
  pafta.yollar.reset();
}

}  // namespace

void parcayi_ayikla(std::vector<Entity>& varliklar, Pafta& pafta) try {
  if (pafta.reddedildi) return;
  const KesimYollari yollar = pafta.yollar ? *pafta.yollar : kesim_yollari(varliklar);
  const std::vector<Bilesen> gruplar = bilesenler(yollar.kesilen);
  // Where a path does not close, the outline's check refuses the drawing whole.
  if (yollar.kapali == 0 || gruplar.size() < 2 || gruplar.size() > kEnCokHalka) return;
  if (std::ranges::any_of(gruplar, [](const Bilesen& b) { return !b.kapali; })) return;
  std::optional<std::vector<Halka>> halkalar = halkalari(gruplar);
  // An outline whose paths branch is settled by the part's model, or refused.
  if (!halkalar || halkalar->front().bilesen->dallanir || !rolleri_ver(*halkalar)) return;

  if (std::ranges::any_of(*halkalar, [](const Halka& h) { return h.rol == Rol::baska_parca; })) {
    notu_ekle(pafta, parcalar_metni(*halkalar), true);
    varliklar.clear();
    return;
  }
  std::unordered_set<const Entity*> birakilan;
  std::vector<Box2> kutular;
  for (const Halka& halka : *halkalar) {
    if (halka.rol != Rol::disarida) continue;
    birakilan.insert(halka.bilesen->yollar.begin(), halka.bilesen->yollar.end());
    kutular.push_back(halka.kutu.grown(UC_PAYI_MM));
  }
  if (birakilan.empty()) return;
  golgeleri_ekle(varliklar, yollar, kutular, birakilan);
  std::vector<Entity> kalan;
  kalan.reserve(varliklar.size() - birakilan.size());
  for (Entity& varlik : varliklar) {
    if (!birakilan.contains(&varlik)) kalan.push_back(std::move(varlik));
  }
  varliklar = std::move(kalan);
  notu_ekle(pafta,
            fmt::format("malzemenin dışında kalan {} halka kesilmedi (bir deliğin ya da dış hattın açıklığının "
                        "içinde: iki kez ya da fazladan çizilmiş), ilki ({:.2f}, {:.2f})",
                        kutular.size(), kutular.front().center().x, kutular.front().center().y),
            false);
} catch (const InvalidValue&) {
  // What the planar library refuses is left for the outline's check.
}

}  // namespace morvel::bukumkayit
