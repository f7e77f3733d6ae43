// Moves the bend lines of a STEP model's flat pattern onto the contour DXF.
#include "geometry/bukum/aktarim.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "base/order.h"
#include "geometry/bukum/bukum.h"

namespace morvel::bukum {
namespace {

using cutgeom::ParcaGeometri;
using sheetgeom::BukumYonu;
using sheetgeom::SacGeometri;

constexpr std::size_t kSaklananModeller = 64;
constexpr double kOrnekAdimiMm = 40;
constexpr double kEnKotuUyumMm = 3;
// Far beyond any sheet; the number of samples grows with it.
constexpr double kEnUzunCevreMm = 1e7;

/// One of the eight ways to lay a flat pattern's box onto a box that also starts at the origin.
struct Yerlesim {
  bool x_ters;
  bool y_ters;
  bool devrik;  // x and y change places afterwards.

  Vec2 uygula(Vec2 nokta, Vec2 boyut) const {
    const Vec2 goruntu{x_ters ? boyut.x - nokta.x : nokta.x, y_ters ? boyut.y - nokta.y : nokta.y};
    return devrik ? Vec2{goruntu.y, goruntu.x} : goruntu;
  }
  bool aynalar() const { return x_ters ^ y_ters ^ devrik; }
};

// The earlier wins a tie.
constexpr Yerlesim kYerlesimler[] = {{false, false, false}, {true, false, false}, {false, true, false},
                                     {true, true, false},   {false, false, true}, {false, true, true},
                                     {true, false, true},   {true, true, true}};

struct Eslesme {
  double uyum_mm;
  Yerlesim yerlesim;
  const SacGeometri* acinim;
};

/// The DXF's side of the comparison, with the corner of its box as the origin.
struct Hedef {
  Points2 ornekler;
  Points2 delik_merkezleri;
};

Vec2 boyutu(const SacGeometri& acinim) { return Box2::of(acinim.poli).size(); }

Points2 ornekle(const Points2& poli) {
  Points2 ornekler;
  for (std::size_t i = 0; i < poli.size(); ++i) {
    const Vec2 kenar = poli[(i + 1) % poli.size()] - poli[i];
    const int adet = std::max(1, static_cast<int>(kenar.length() / kOrnekAdimiMm));
    for (int sira = 0; sira < adet; ++sira) ornekler.push_back(poli[i] + kenar * sira / adet);
  }
  return ornekler;
}

Points2 merkezler(const std::vector<Points2>& delikler) {
  Points2 sonuc;
  for (const Points2& delik : delikler) {
    if (delik.size() >= 3) sonuc.push_back(geom::mean(delik));
  }
  return sonuc;
}

Hedef hedef_kur(const ParcaGeometri& parca) {
  Hedef hedef{ornekle(parca.dis), merkezler(parca.delikler)};
  for (Vec2& nokta : hedef.ornekler) nokta -= parca.kutu.min;
  for (Vec2& nokta : hedef.delik_merkezleri) nokta -= parca.kutu.min;
  return hedef;
}

double ust_ortanca(std::vector<double> degerler) {
  const auto orta = degerler.begin() + std::ssize(degerler) / 2;
  std::ranges::nth_element(degerler, orta);
  return *orta;
}

/// How far the outlines lie apart, plus how far the holes do; medians, so that a changed detail does not count.
double uyum(const Hedef& hedef, const Points2& dis, const Points2& delik_merkezleri) {
  std::vector<double> uzakliklar;
  for (const Vec2 ornek : hedef.ornekler) uzakliklar.push_back(geom::boundary_distance(ornek, dis));
  const double dis_uyumu = ust_ortanca(uzakliklar);
  if (hedef.delik_merkezleri.empty() || delik_merkezleri.empty()) return dis_uyumu;

  uzakliklar.clear();
  for (const Vec2 merkez : delik_merkezleri) {
    const auto kare_uzaklik = [&](Vec2 diger) { return (diger - merkez).dot(diger - merkez); };
    uzakliklar.push_back(merkez.distance(*order::first_min(hedef.delik_merkezleri, kare_uzaklik)));
  }
  return dis_uyumu + ust_ortanca(uzakliklar);
}

std::optional<Eslesme> en_iyi_eslesme(const ParcaGeometri& parca, std::span<const SacGeometri> acinimlar,
                                      double tol_mm) {
  const Hedef hedef = hedef_kur(parca);
  std::optional<Eslesme> en_iyi;
  for (const SacGeometri& acinim : acinimlar) {
    const Vec2 boyut = boyutu(acinim);
    for (const Yerlesim yerlesim : kYerlesimler) {
      const auto yerlestir = [&](Points2 noktalar) {
        for (Vec2& nokta : noktalar) nokta = yerlesim.uygula(nokta, boyut);
        return noktalar;
      };
      const Points2 dis = yerlestir(acinim.poli);
      const Vec2 fark = Box2::of(dis).size() - parca.kutu.size();
      if (!(std::abs(fark.x) <= tol_mm && std::abs(fark.y) <= tol_mm)) continue;
      const double uyum_mm = uyum(hedef, dis, yerlestir(merkezler(acinim.delikler)));
      if (!en_iyi || uyum_mm < en_iyi->uyum_mm) en_iyi = {uyum_mm, yerlesim, &acinim};
    }
  }
  return en_iyi;
}

std::vector<BukumCizgisi> tasinan_cizgiler(const Eslesme& eslesme, Vec2 kose) {
  const SacGeometri& acinim = *eslesme.acinim;
  const Vec2 boyut = boyutu(acinim);
  std::vector<BukumCizgisi> cizgiler;
  for (std::size_t i = 0; i < acinim.bukum_cizgileri.size(); ++i) {
    const auto& bukum = acinim.bukum_cizgileri[i];
    const Vec2 bas = eslesme.yerlesim.uygula(bukum.bas, boyut) + kose;
    const Vec2 son = eslesme.yerlesim.uygula(bukum.son, boyut) + kose;
    BukumCizgisi& cizgi = cizgiler.emplace_back(bas.x, bas.y, son.x, son.y, CizgiKaynagi::step, bukum.aci, bukum.r);
    if (i >= acinim.bukum_ek.size()) continue;
    cizgi.ba = acinim.bukum_ek[i].ba;
    if (const auto yon = acinim.bukum_ek[i].yon) {
      // A mirrored pattern is the sheet seen from its other side.
      const bool yukari = (*yon == BukumYonu::yukari) != eslesme.yerlesim.aynalar();
      cizgi.yon = sheetgeom::yon_metni(yukari ? BukumYonu::yukari : BukumYonu::asagi);
    }
  }
  return cizgiler;
}

std::string uyumsuzluk_etiketi(const ParcaGeometri& parca, const SacGeometri& acinim) {
  const Vec2 boyut = boyutu(acinim);
  return fmt::format("{}{:.0f}×{:.0f} mm, {} büküm ≠ DXF {:.0f}×{:.0f} mm", bukumkayit::kStepUyumsuz, boyut.x, boyut.y,
                     acinim.bukum, parca.en(), parca.boy());
}

/// A flat pattern that the kernel, as the faces' witness, drew for a solid, read back as the faces would have given it:
/// its outline and holes from the corner of its box, and its bend lines.
std::optional<SacGeometri> cizilen_acinim(SacGeometri acinim, const std::filesystem::path& dxf) {
  const auto parca = cutgeom::parca_geometri(dxf);
  if (!parca || parca->zarf) return std::nullopt;
  const Vec2 kose = parca->kutu.min;
  const auto kaydir = [&](Points2 poli) {
    for (Vec2& nokta : poli) nokta -= kose;
    return poli;
  };
  acinim.poli = kaydir(parca->dis);
  acinim.delikler.clear();
  for (const Points2& delik : parca->delikler) acinim.delikler.push_back(kaydir(delik));
  acinim.bukum_cizgileri.clear();
  acinim.bukum_ek.clear();
  for (const BukumCizgisi& cizgi : dxf_bukum(dxf).cizgiler) {
    acinim.bukum_cizgileri.push_back(
        {cizgi.bas() - kose, cizgi.son() - kose, cizgi.aci.value_or(0), cizgi.yaricap.value_or(0)});
    std::optional<BukumYonu> yon;
    if (cizgi.yon == sheetgeom::yon_metni(BukumYonu::yukari)) yon = BukumYonu::yukari;
    if (cizgi.yon == sheetgeom::yon_metni(BukumYonu::asagi)) yon = BukumYonu::asagi;
    acinim.bukum_ek.push_back({yon, cizgi.ba.value_or(0)});
  }
  return acinim;
}

/// The bent sheets of a model, as the list's other readers of it take them; none when it cannot be read.
std::vector<SacGeometri> bukumlu_saclar(const std::filesystem::path& stp_dosyasi, std::optional<double> k,
                                        const sheetgeom::ModelTanigi& tanik) try {
  std::vector<SacGeometri> saclar;
  sheetgeom::ModelKatilari model = sheetgeom::model_katilari(stp_dosyasi, k, tanik);
  for (auto& [ad, kati] : model.katilar) {
    if (!kati || kati->tur != sheetgeom::KatiTuru::sac) continue;
    if (const std::filesystem::path* dxf = model.acinimlar.find(ad)) kati = cizilen_acinim(std::move(*kati), *dxf);
    if (kati && !kati->bukum_cizgileri.empty()) saclar.push_back(std::move(*kati));
  }
  return saclar;
} catch (const Error&) {
  // The model's damage is said on the part by the reading of its flat pattern. A fault outside the error family is
  // the engine's own, or the witness's, and fails the job.
  return {};
}

}  // namespace

BukumBilgisi acinimdan_aktar(const ParcaGeometri& parca, std::span<const SacGeometri> acinimlar, BukumBilgisi bukum,
                             double tol_mm) {
  if (acinimlar.empty() || !(geom::perimeter(parca.dis) <= kEnUzunCevreMm)) return bukum;
  const auto eslesme = en_iyi_eslesme(parca, acinimlar, tol_mm);
  if (!eslesme || eslesme->uyum_mm > kEnKotuUyumMm) {
    std::string etiket = uyumsuzluk_etiketi(parca, acinimlar.front());
    if (!order::contains(bukum.kaynaklar, etiket)) bukum.kaynaklar.push_back(std::move(etiket));
    return bukum;
  }
  bukum.cizgiler = tasinan_cizgiler(*eslesme, parca.kutu.min);
  bukum.var = true;
  bukum.kesin = true;
  bukum.kaynaklar.push_back(fmt::format("{}{:.1f} mm)", bukumkayit::kStepAcinim, eslesme->uyum_mm));
  return bukum;
}

BukumBilgisi step_bukum_aktar(const std::filesystem::path& dxf_dosyasi, const std::filesystem::path& stp_dosyasi,
                              BukumBilgisi bukum, double tol_mm, std::optional<double> k,
                              const sheetgeom::ModelTanigi& tanik) {
  using Saclar = std::shared_ptr<const std::vector<SacGeometri>>;
  // The sheets are kept by everything that reaches them: the model's bytes, the K factor and, where a witness reads
  // the model, what reaches its answer (none without one).
  static Cache<std::tuple<std::string, std::optional<double>, std::optional<std::string>>, Saclar> modeller(
      kSaklananModeller);
  const auto parca = cutgeom::parca_geometri(dxf_dosyasi);
  if (!parca) return bukum;
  const auto oku = [&] {
    return std::make_shared<const std::vector<SacGeometri>>(bukumlu_saclar(stp_dosyasi, k, tanik));
  };
  // A witness that does not say what reaches its answer is asked every time.
  if (tanik && !tanik.anahtar) return acinimdan_aktar(*parca, *oku(), std::move(bukum), tol_mm);
  std::tuple<std::string, std::optional<double>, std::optional<std::string>> anahtar;
  try {
    anahtar = {content_digest(stp_dosyasi), k, tanik ? std::optional(tanik.anahtar(stp_dosyasi)) : std::nullopt};
  } catch (const Error&) {  // A model, or its side file, that cannot be read transfers nothing.
    return bukum;
  }
  return acinimdan_aktar(*parca, *modeller.get_or_compute(std::move(anahtar), oku), std::move(bukum), tol_mm);
}

}  // namespace morvel::bukum
