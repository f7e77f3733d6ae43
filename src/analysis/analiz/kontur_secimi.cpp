// Settles a contour whose paths branch by the outline that the part's model matches.
#include "analysis/analiz/kontur_secimi.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "base/cache_file.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "base/geos.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/point_grid.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/cutgeom/parca.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/kontur_cizimi.h"
#include "services/depo/depo.h"

namespace morvel::analiz {
namespace {

/// ISO 2768-f: the largest nominal size of each step, in mm, and its tolerance, ±mm.
struct Basamak {
  double en_cok_mm;
  double tolerans_mm;
};
constexpr Basamak kInceSinif[] = {{3, 0.05}, {6, 0.05}, {30, 0.1}, {120, 0.15}, {400, 0.2}, {1000, 0.3}, {2000, 0.5}};

/// Chords of curves this close trace the regions that the paths bound, and tell a path along a boundary from one
/// across it.
constexpr double kKirisMm = bukumkayit::UC_PAYI_MM / 5;
/// Branching paths that bound more regions than this, or run through more points, are no outline drawn twice, and
/// would take the search longer than any drawing is worth.
constexpr std::size_t kEnCokBolge = 64;
constexpr std::size_t kEnCokNokta = 20'000;

using dxffile::Entity;

/// The ends of the paths that have two ends apart, as nodes: the reading made ends that meet one point.
struct Dugumler {
  PointGrid<Vec2> yerler{bukumkayit::UC_PAYI_MM};
  std::vector<std::array<std::size_t, 2>> uclari;  ///< Of each path; none for a closed path.
  std::vector<bool> acik;

  explicit Dugumler(std::span<const Entity* const> yollar) {
    for (const Entity* yol : yollar) {
      const auto uc = dxffile::ends(*yol);
      acik.push_back(uc && (*uc)[0].distance((*uc)[1]) >= bukumkayit::UC_PAYI_MM);
      uclari.push_back({});
      if (!acik.back()) continue;
      for (int k = 0; k < 2; ++k) {
        const auto var = yerler.first_within((*uc)[k], bukumkayit::UC_PAYI_MM);
        uclari.back()[k] = var ? *var : yerler.add((*uc)[k]);
      }
    }
  }

  /// How many ends of the chosen paths meet at each node.
  template <class Secim>
  std::vector<int> dereceler(Secim secilen) const {
    std::vector<int> derece(yerler.size());
    for (std::size_t i = 0; i < uclari.size(); ++i) {
      if (!acik[i] || !secilen(i)) continue;
      ++derece[uclari[i][0]];
      ++derece[uclari[i][1]];
    }
    return derece;
  }
};

/// The paths that hang together with a node where more than two ends meet.
std::vector<bool> dallananlar(const Dugumler& dugumler) {
  const std::vector<int> derece = dugumler.dereceler([](std::size_t) { return true; });
  std::vector<std::size_t> kok(dugumler.yerler.size());
  std::iota(kok.begin(), kok.end(), std::size_t{0});
  const auto bul = [&](std::size_t d) {
    while (kok[d] != d) d = kok[d] = kok[kok[d]];
    return d;
  };
  for (std::size_t i = 0; i < dugumler.uclari.size(); ++i) {
    if (dugumler.acik[i]) kok[bul(dugumler.uclari[i][0])] = bul(dugumler.uclari[i][1]);
  }
  std::set<std::size_t> dalli;
  for (std::size_t d = 0; d < derece.size(); ++d) {
    if (derece[d] > 2) dalli.insert(bul(d));
  }
  std::vector<bool> sonuc(dugumler.uclari.size());
  for (std::size_t i = 0; i < sonuc.size(); ++i) {
    sonuc[i] = dugumler.acik[i] && dalli.contains(bul(dugumler.uclari[i][0]));
  }
  return sonuc;
}

/// An outline that the branching paths allow: a region, and what the drawing is to keep of those paths for it.
struct Aday {
  std::vector<bool> tutulan;  ///< Of every cut path: the branching ones along its boundary, and all others.
  bool birlesim = false;      ///< The union of the regions, rather than one of them.
};

/// Whether the path runs along the rings within the ends' tolerance, at its points and halfway between them.
bool sinirda(const Points2& yol, const std::vector<Points2>& halkalar) {
  const auto yakin = [&](Vec2 nokta) {
    return std::ranges::any_of(
        halkalar, [&](const Points2& halka) { return geom::boundary_distance(nokta, halka) < bukumkayit::UC_PAYI_MM; });
  };
  for (std::size_t i = 0; i < yol.size(); ++i) {
    if (!yakin(yol[i]) || (i > 0 && !yakin((yol[i - 1] + yol[i]) / 2))) return false;
  }
  return true;
}

/// The paths to keep for a region: those of the branching paths along its boundary, which must close it with no
/// branch and cover it; none where they do not.
std::optional<std::vector<bool>> bolgenin_yollari(const geos::Geometry& bolge, const std::vector<Points2>& noktalar,
                                                  const std::vector<bool>& dalli, const Dugumler& dugumler) {
  std::vector<Points2> halkalar{bolge.exterior()};
  for (Points2& ic : bolge.interiors()) halkalar.push_back(std::move(ic));
  std::vector<bool> tutulan(noktalar.size(), true);
  double uzunluk = 0;
  for (std::size_t i = 0; i < noktalar.size(); ++i) {
    if (!dalli[i]) continue;
    tutulan[i] = sinirda(noktalar[i], halkalar);
    if (tutulan[i]) uzunluk += geom::length(noktalar[i]);
  }
  const std::vector<int> derece = dugumler.dereceler([&](std::size_t i) { return dalli[i] && tutulan[i]; });
  if (std::ranges::any_of(derece, [](int d) { return d != 0 && d != 2; })) return std::nullopt;
  const double sinir = std::accumulate(halkalar.begin(), halkalar.end(), 0.0, [](double toplam, const Points2& halka) {
    return toplam + geom::length(halka);
  });
  if (std::abs(uzunluk - sinir) > bukumkayit::UC_PAYI_MM * static_cast<double>(noktalar.size())) return std::nullopt;
  return tutulan;
}

/// The outlines that the branching paths allow, each once.
std::vector<Aday> adaylar(const std::vector<Points2>& noktalar, const std::vector<bool>& dalli,
                          const Dugumler& dugumler) {
  std::vector<geos::Geometry> cizgiler;
  std::size_t nokta_sayisi = 0;
  for (std::size_t i = 0; i < noktalar.size(); ++i) {
    if (!dalli[i]) continue;
    cizgiler.push_back(geos::Geometry::line(noktalar[i]));
    nokta_sayisi += noktalar[i].size();
  }
  if (nokta_sayisi > kEnCokNokta) return {};
  std::vector<geos::Geometry> bolgeler = geos::unary_union(cizgiler).polygonize();
  if (bolgeler.empty() || bolgeler.size() > kEnCokBolge) return {};
  std::vector<std::pair<geos::Geometry, bool>> sorulanlar;
  const std::vector<geos::Geometry> birlesim = geos::unary_union(bolgeler).parts();
  if (bolgeler.size() > 1 && birlesim.size() == 1) sorulanlar.emplace_back(birlesim.front(), true);
  for (geos::Geometry& bolge : bolgeler) sorulanlar.emplace_back(std::move(bolge), false);
  std::vector<Aday> sonuc;
  for (const auto& [bolge, birlesim_mi] : sorulanlar) {
    auto tutulan = bolgenin_yollari(bolge, noktalar, dalli, dugumler);
    if (!tutulan || std::ranges::any_of(sonuc, [&](const Aday& aday) { return aday.tutulan == *tutulan; })) continue;
    sonuc.push_back({std::move(*tutulan), birlesim_mi});
  }
  return sonuc;
}

/// The drawing less the paths that the outline leaves out.
dxffile::Document secilmis(const dxffile::Document& cizim, std::span<const Entity* const> yollar,
                           const std::vector<bool>& tutulan) {
  std::set<const Entity*> birakilan;
  for (std::size_t i = 0; i < yollar.size(); ++i) {
    if (!tutulan[i]) birakilan.insert(yollar[i]);
  }
  dxffile::Document sonuc = cizim;
  sonuc.entities.clear();
  for (const Entity& varlik : cizim.entities) {
    if (!birakilan.contains(&varlik)) sonuc.entities.push_back(varlik);
  }
  return sonuc;
}

/// A part's outline as its readers take it: the sides of its box, shorter first, and its area less the holes.
struct Olcu {
  double kisa = 0, uzun = 0;
  double alan_mm2 = 0;
  double cevre_mm = 0;  ///< Of the outline and the holes.
};

std::optional<Olcu> olc(const std::filesystem::path& dosya) {
  const auto parca = cutgeom::parca_geometri(dosya);
  if (!parca || parca->zarf) return std::nullopt;
  const auto [kisa, uzun] = std::minmax({parca->en(), parca->boy()});
  double cevre = geom::perimeter(parca->dis);
  for (const Points2& delik : parca->delikler) cevre += geom::perimeter(delik);
  return Olcu{kisa, uzun, parca->net_alan(), cevre};
}

bool olcu_tutar(double cizim_mm, double model_mm) {
  return std::abs(cizim_mm - model_mm) <= genel_tolerans_mm(model_mm);
}

/// Whether the part that the file cuts is the model's flat pattern: its box within the tolerance of each side, and its
/// area within what moving each of its edges by the tolerance of its longer side would change.
bool modele_uyar(const std::filesystem::path& dosya, const Olcu& model) {
  const auto cizim = olc(dosya);
  return cizim && olcu_tutar(cizim->kisa, model.kisa) && olcu_tutar(cizim->uzun, model.uzun) &&
         std::abs(cizim->alan_mm2 - model.alan_mm2) <= cizim->cevre_mm * genel_tolerans_mm(cizim->uzun);
}

std::string birakilanlar_metni(std::span<const Entity* const> yollar, const std::vector<bool>& tutulan) {
  int sayi = 0;
  Vec2 ilk;
  for (std::size_t i = 0; i < yollar.size(); ++i) {
    if (tutulan[i]) continue;
    if (sayi++ == 0) ilk = dxffile::ends(*yollar[i])->front();
  }
  return fmt::format("{} çizgi kesilmedi, ilki ({:.2f}, {:.2f})", sayi, ilk.x, ilk.y);
}

}  // namespace

double genel_tolerans_mm(double olcu_mm) {
  for (const Basamak& basamak : kInceSinif) {
    if (olcu_mm <= basamak.en_cok_mm) return basamak.tolerans_mm;
  }
  return std::end(kInceSinif)[-1].tolerans_mm;
}

std::optional<ModelleSecilen> modelle_sec(const std::filesystem::path& kontur,
                                          const std::filesystem::path& acinim) try {
  const auto kesilen = bukumkayit::kesilen_cizim(kontur);
  const auto damga = ContentKey::of(kontur);
  const auto model_damgasi = ContentKey::of(acinim);
  if (!kesilen || !damga || !model_damgasi) return std::nullopt;
  const dxffile::Document& cizim = kesilen->cizim();
  const std::vector<const Entity*>& yollar = kesilen->yollar().kesilen;
  const Dugumler dugumler(yollar);
  const std::vector<bool> dalli = dallananlar(dugumler);
  if (std::ranges::none_of(dalli, std::identity{})) return std::nullopt;
  const auto model = olc(acinim);
  if (!model) return std::nullopt;

  std::vector<Points2> noktalar;
  for (const Entity* yol : yollar) noktalar.push_back(dxffile::flatten(*yol, kKirisMm));
  // Each outline is measured as the part would be read from it, in a drawing of its own.
  const os::TempDir gecici("morvel-kontur-");
  std::vector<std::pair<const Aday*, dxffile::Document>> uyanlar;
  const std::vector<Aday> sorulanlar = adaylar(noktalar, dalli, dugumler);
  for (std::size_t k = 0; k < sorulanlar.size(); ++k) {
    dxffile::Document secilen = secilmis(cizim, yollar, sorulanlar[k].tutulan);
    const std::filesystem::path dosya = gecici / fmt::format("{}.dxf", k);
    dxffile::save(secilen, dosya);
    if (modele_uyar(dosya, *model)) uyanlar.emplace_back(&sorulanlar[k], std::move(secilen));
  }
  if (uyanlar.size() != 1) return std::nullopt;

  const auto& [aday, secilen] = uyanlar.front();
  const std::string anahtar =
      fmt::format("kontur|{}|{}|{}", os::to_text(kontur.filename()), damga->digest, model_damgasi->digest);
  // The choice is the job's: where the cache cannot take its drawing, the job keeps it all the same.
  const std::filesystem::path dxf =
      cache_file::write(depo::veri_dizini() / "onbellek" / "kontur" / digest::cache_name(anahtar) /
                            os::to_path(os::fit_name(os::to_text(kontur.stem()), ".dxf")),
                        dxffile::serialize(secilen));
  const std::vector<int> derece = dugumler.dereceler([](std::size_t) { return true; });
  const auto dallar = std::ranges::count_if(derece, [](int d) { return d > 2; });
  return ModelleSecilen{
      dxf, fmt::format("kesim yolları {} yerde dallanıyor; STEP modelinin açınımı ({:.2f} × {:.2f} mm, {:.0f} mm²) "
                       "{} tutuyor, o kesildi; {}",
                       dallar, model->kisa, model->uzun, model->alan_mm2,
                       aday->birlesim ? "çizilen bölgelerin birleşimiyle" : "çizilen yollardan biriyle",
                       birakilanlar_metni(yollar, aday->tutulan))};
} catch (const Error&) {
  return std::nullopt;
}

}  // namespace morvel::analiz
