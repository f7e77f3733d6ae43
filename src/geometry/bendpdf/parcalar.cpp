// Segments of page objects, and the new objects made from them.
#include "geometry/bendpdf/parcalar.h"

#include "base/error.h"

namespace morvel::bendpdf {
namespace {

using pdf::ObjectType;

constexpr double EN_COK_PARCA = 1'000'000;  // Five kilometres of line: no drawing has that.
constexpr double EN_KISA_YONLU_PT = 1;      // A shorter segment says little of its direction.

/// The corners of the object's segments, in order.
Points2 koseler(const SayfaNesnesi& nesne) {
  if (nesne.object_type == ObjectType::kRect) {
    Points2 kapali = kutu(nesne).corners();
    kapali.push_back(kapali.front());
    return kapali;
  }
  if (nesne.object_type == ObjectType::kCurve && nesne.pts.size() >= 2) return nesne.pts;
  const DuzParca parca = uclar(nesne);
  return {parca.bas, parca.son};
}

/// An object through `noktalar`, drawn with the pen of `ornek`.
SayfaNesnesi ayni_kalemle(const SayfaNesnesi& ornek, ObjectType tur, Points2 noktalar) {
  const auto [min, max] = Box2::of(noktalar);
  return {tur, min.x, min.y, max.x, max.y, std::move(noktalar), ornek.linewidth, ornek.stroking_color};
}

/// A whole number, but not yet one that is known to fit an integer.
double parca_sayisi(const SayfaNesnesi& nesne, double adim) {
  const bool tek_parca = nesne.object_type == ObjectType::kLine ||
                         (nesne.object_type == ObjectType::kCurve && !nesne.pts.empty() && nesne.pts.size() <= 2);
  return tek_parca ? std::max(std::floor(uclar(nesne).uzunluk() / adim), 1.0) : 1;
}

}  // namespace

DuzParca uclar(const SayfaNesnesi& nesne) {
  if (nesne.pts.size() >= 2) return {nesne.pts.front(), nesne.pts.back()};
  return {{nesne.x0, nesne.top}, {nesne.x1, nesne.bottom}};
}

std::vector<DuzParca> kontur_parcalari(const Kume& nesneler) {
  std::vector<DuzParca> parcalar;
  for (const SayfaNesnesi* nesne : nesneler) {
    const Points2 noktalar = koseler(*nesne);
    for (std::size_t i = 1; i < noktalar.size(); ++i) parcalar.push_back({noktalar[i - 1], noktalar[i]});
  }
  return parcalar;
}

Points2 uc_noktalari(const Kume& nesneler) {
  Points2 noktalar;
  for (const SayfaNesnesi* nesne : nesneler) std::ranges::copy(koseler(*nesne), std::back_inserter(noktalar));
  return noktalar;
}

std::vector<SayfaNesnesi> parcala(const Kume& nesneler, double adim) {
  double toplam = 0;
  for (const SayfaNesnesi* nesne : nesneler) toplam += parca_sayisi(*nesne, adim);
  if (!(toplam <= EN_COK_PARCA)) throw InvalidValue("PDF çizgileri aranamayacak kadar uzun");

  std::vector<SayfaNesnesi> parcalar;
  for (const SayfaNesnesi* nesne : nesneler) {
    const double adet = parca_sayisi(*nesne, adim);
    if (adet == 1) {
      parcalar.push_back(*nesne);
      continue;
    }
    const DuzParca tam = uclar(*nesne);
    for (int i = 0; i < adet; ++i) {
      parcalar.push_back(ayni_kalemle(*nesne, ObjectType::kLine, {tam.nokta(i / adet), tam.nokta((i + 1) / adet)}));
    }
  }
  return parcalar;
}

std::vector<SayfaNesnesi> dondur_nesneler(const Kume& nesneler, const Dondurme& dondur) {
  std::vector<SayfaNesnesi> donmusler;
  for (const SayfaNesnesi* nesne : nesneler) {
    Points2 noktalar = koseler(*nesne);
    for (Vec2& nokta : noktalar) nokta = dondur(nokta);
    const ObjectType tur = nesne->object_type == ObjectType::kRect ? ObjectType::kCurve : nesne->object_type;
    donmusler.push_back(ayni_kalemle(*nesne, tur, std::move(noktalar)));
  }
  return donmusler;
}

double baskin_aci(const Kume& nesneler) {
  // Four times an angle is the same for all four directions of a rectangle's sides, so they add up and do not cancel.
  Vec2 toplam;
  for (const DuzParca& parca : kontur_parcalari(nesneler)) {
    const double uzunluk = parca.uzunluk();
    if (uzunluk >= EN_KISA_YONLU_PT) toplam += Vec2::polar(uzunluk, 4 * parca.yon().angle());
  }
  return num::degrees(toplam.angle() / 4);
}

}  // namespace morvel::bendpdf
