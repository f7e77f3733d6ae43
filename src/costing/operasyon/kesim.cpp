// Measures a contour DXF entity by entity, and reads the table of cutting speeds.
#include "costing/operasyon/kesim.h"

#include <nlohmann/json.hpp>
#include <numbers>
#include <tuple>
#include <vector>

#include "base/cache.h"
#include "base/file_stamp.h"
#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::operasyon {
namespace {

constexpr std::size_t kSaklananKonturlar = 65536;
constexpr double kTablosuzHizMmDk = 1500;
constexpr double kKalinlikToleransiMm = 1e-9;

void cok_cizgi_ekle(KonturBilgisi& kontur, const dxffile::Polyline& cizgi) {
  Points2 koseler;
  for (const auto& kose : cizgi.vertices) koseler.push_back(kose.point);
  if (cizgi.closed && !koseler.empty()) {
    koseler.push_back(cizgi.vertices.front().point);
    ++kontur.kapali_kontur;
  }
  kontur.uzunluk_mm += geom::length(koseler);
}

void varlik_ekle(KonturBilgisi& kontur, const dxffile::Entity& varlik) {
  if (const auto* cizgi = varlik.as<dxffile::Line>()) {
    kontur.uzunluk_mm += cizgi->length();
  } else if (const auto* cember = varlik.as<dxffile::Circle>()) {
    kontur.uzunluk_mm += 2 * std::numbers::pi * cember->radius;
    ++kontur.delik;
  } else if (const auto* yay = varlik.as<dxffile::Arc>()) {
    kontur.uzunluk_mm += yay->radius * num::radians(num::mod(yay->end_angle - yay->start_angle, 360));
  } else if (const auto* egri = varlik.as<dxffile::Spline>()) {
    kontur.uzunluk_mm += geom::length(egri->control_points);
  } else if (const auto* cok_cizgi = varlik.as<dxffile::Polyline>(); cok_cizgi && varlik.type == "LWPOLYLINE") {
    cok_cizgi_ekle(kontur, *cok_cizgi);
  }
}

std::optional<KonturBilgisi> olc(const std::filesystem::path& dosya) {
  const auto cizim = dxffile::read_shared(dosya);
  if (!cizim) return std::nullopt;
  std::vector<const dxffile::Entity*> varliklar;
  for (const dxffile::Entity& varlik : cizim->entities) varliklar.push_back(&varlik);
  // A path drawn twice is cut once.
  KonturBilgisi kontur;
  for (const dxffile::Entity* varlik : dxffile::drawn_once(varliklar)) varlik_ekle(kontur, *varlik);
  return kontur;
}

struct HizSatiri {
  double kalinlik = 0;
  const Json* hiz = nullptr;  ///< Need only be a number in the row that is chosen.
};

}  // namespace

std::optional<KonturBilgisi> dxf_kontur(const std::filesystem::path& dosya) {
  static Cache<FileStamp, std::optional<KonturBilgisi>> konturlar(kSaklananKonturlar);
  const auto damga = FileStamp::of(dosya);
  if (!damga) return std::nullopt;
  return konturlar.get_or_compute(*damga, [&] { return olc(dosya); });
}

double kesim_hizi(const Json& tablo, double kalinlik) {
  if (!json::truthy(tablo)) return kTablosuzHizMmDk;
  std::vector<HizSatiri> satirlar;
  for (const auto& satir : json::as_object(tablo).items())
    satirlar.push_back({num::to_real(satir.key()), &satir.value()});
  order::sort(satirlar, [](const HizSatiri& satir) { return std::tuple(satir.kalinlik, json::try_real(*satir.hiz)); });

  const HizSatiri* yeten = order::first_where(
      satirlar, [&](const HizSatiri& satir) { return kalinlik <= satir.kalinlik + kKalinlikToleransiMm; });
  return json::to_real(*(yeten ? *yeten : satirlar.back()).hiz);
}

}  // namespace morvel::operasyon
