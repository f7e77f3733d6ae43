// Flattens the cut entities of a contour DXF and remembers the result.
#include "geometry/partsvg/kontur.h"

#include <cmath>

#include "base/cache.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "formats/dxffile/dxffile.h"
#include "model/bukumkayit/katman.h"
#include "model/bukumkayit/kontur_cizimi.h"

namespace morvel::partsvg {
namespace {

// Looks a list of contours up by the file's stamp and the chord tolerance, and has duzlestir build
// it on a miss. The helpers after that take a finished list and go by the kapali flag that
// duzlestir set from the end points, so areas, closed polygons and open pieces all rest on that
// one test.
constexpr std::size_t kSaklananSonuclar = 64;
constexpr double kKapanmaMm = 0.001;
// A small file of absurdly large circles could otherwise fill the memory with chords.
constexpr std::size_t kEnCokNokta = 10'000'000;

std::vector<Kontur> duzlestir(const std::filesystem::path& dosya, double hassasiyet) {
  const auto cizim = bukumkayit::kesilen_cizim(dosya);
  if (!cizim) return {};
  std::vector<Kontur> konturlar;
  std::size_t nokta_sayisi = 0;
  for (const dxffile::Entity* varlik : cizim->yollar().kesilen) {
    Points2 noktalar = dxffile::flatten(*varlik, hassasiyet);
    nokta_sayisi += noktalar.size();
    // Past the limit the whole drawing is given up rather than cut short, so callers never get
    // part of a contour list.
    if (nokta_sayisi > kEnCokNokta) return {};
    const double uzunluk = geom::length(noktalar);
    // This has to precede the closing test, which reads the first and last points.
    if (noktalar.size() < 2 || !std::isfinite(uzunluk)) continue;
    // Circles, whole ellipses and curves flagged as closed all end on their first point.
    const bool kapali = noktalar.front().distance(noktalar.back()) < kKapanmaMm;
    // kapali and uzunluk are worked out beforehand because the points are moved away here.
    konturlar.push_back({std::move(noktalar), kapali, uzunluk});
  }
  return konturlar;
}

}  // namespace

Konturlar dxf_konturlari(const std::filesystem::path& dosya, double hassasiyet) {
  // The tolerance belongs to the key: dis_cokgen_bilgi asks for 0.1 mm and must not be handed
  // chords made for the default 0.4.
  static Cache<std::pair<std::optional<ContentKey>, double>, Konturlar> sonuclar(kSaklananSonuclar);
  return sonuclar.get_or_compute({ContentKey::of(dosya), hassasiyet}, [&] {
    return std::make_shared<const std::vector<Kontur>>(duzlestir(dosya, hassasiyet));
  });
}

double alan(const Kontur& kontur) { return kontur.kapali ? geom::area(kontur.noktalar) : 0; }

std::vector<Points2> kapali_cokgenler(std::span<const Kontur> konturlar) {
  std::vector<Points2> cokgenler;
  for (const Kontur& kontur : konturlar) {
    // The repeated closing point counts towards the three.
    if (kontur.kapali && kontur.noktalar.size() >= 3) cokgenler.push_back(kontur.noktalar);
  }
  return cokgenler;
}

std::vector<Points2> acik_parcalar(std::span<const Kontur> konturlar) {
  std::vector<Points2> parcalar;
  for (const Kontur& kontur : konturlar) {
    if (!kontur.kapali) parcalar.push_back(kontur.noktalar);
  }
  return parcalar;
}

Box2 bbox(std::span<const Kontur> konturlar) {
  Box2 kutu;
  for (const Kontur& kontur : konturlar) kutu.add(Box2::of(kontur.noktalar));
  return kutu;
}

}  // namespace morvel::partsvg
