// The size tables read from the front end's profile library, once, with the form and sizes of each drawn outline.
#include "model/haddeli/haddeli.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/geometry.h"
#include "base/json.h"
#include "base/log.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "model/kalite/kalite.h"

namespace morvel::haddeli {
namespace {

constexpr Logger kLog("pelmora.haddeli");

/// Where an outline's segment must meet the next one to close it, in mm.
constexpr double UC_TOLERANSI_MM = 1e-6;

/// A designation as designations are compared: "ipe 200", "IPE200" and "IPE_200" are one, as are "L 40×40×4" and
/// "L 40x40x4".
std::string anahtar(std::string_view ad) {
  const std::string katlanmis = text::translate(text::casefold(ad), {{"×", "x"}, {",", "."}, {"_", " "}});
  return text::join(text::words(katlanmis), "");
}

/// The outline as one closed polygon, from the segments that the library draws it with; none where it is drawn
/// otherwise (with an arc, or in pieces).
std::optional<std::vector<Vec2>> cokgen(const Json& sekiller) {
  std::vector<Vec2> noktalar;
  for (const Json& sekil : json::as_list(sekiller)) {
    if (json::get(sekil, "t") != "cizgi") return std::nullopt;
    const std::vector<double> a = json::to_reals(json::at(sekil, "a"));
    const std::vector<double> b = json::to_reals(json::at(sekil, "b"));
    if (a.size() != 2 || b.size() != 2) return std::nullopt;
    if (!noktalar.empty() && (Vec2{a[0], a[1]} - noktalar.back()).length() > UC_TOLERANSI_MM) return std::nullopt;
    if (noktalar.empty()) noktalar.push_back({a[0], a[1]});
    noktalar.push_back({b[0], b[1]});
  }
  if (noktalar.size() < 4 || (noktalar.back() - noktalar.front()).length() > UC_TOLERANSI_MM) return std::nullopt;
  noktalar.pop_back();
  return noktalar;
}

/// The form and sizes of a drawn outline, by the probes that tell a bar's section from its solid: its box's middle and
/// a point just inside the middle of each side.
void olculeri_oku(Kesit& kesit, const std::vector<Vec2>& hat) {
  const Box2 kutu = Box2::of(hat);
  const double w = kutu.width();
  const double h = kutu.height();
  const Vec2 orta = kutu.center();
  const double e = std::max(0.02 * std::min(w, h), 0.15);
  const auto dolu = [&](double x, double y) { return geom::inside({x, y}, hat); };
  const bool C = dolu(orta.x, orta.y);
  const bool sol = dolu(kutu.min.x + e, orta.y);
  const bool sag = dolu(kutu.max.x - e, orta.y);
  const bool alt = dolu(orta.x, kutu.min.y + e);
  const bool ust = dolu(orta.x, kutu.max.y - e);
  const int n = sol + sag + alt + ust;
  kesit.cizim_alani_mm2 = geom::area(hat);
  if (!C && n == 3) {
    kesit.bicim = Bicim::kanal;
    std::tie(kesit.yukseklik, kesit.genislik) = sol != sag ? std::pair(h, w) : std::pair(w, h);
  } else if (C && n == 2 && ((sol && sag) || (alt && ust))) {
    kesit.bicim = Bicim::i;
    std::tie(kesit.yukseklik, kesit.genislik) = sol && sag ? std::pair(w, h) : std::pair(h, w);
  }
}

std::vector<Kesit> tablo_oku(const Json& kutuphane) {
  std::vector<Kesit> tablo;
  for (const Json& aile : json::list(kutuphane, "aileler")) {
    for (const Json& profil : json::list(aile, "profiller")) {
      Kesit kesit{.ad = json::text(profil, "ad"), .kg_m = json::real(profil, "kg_m")};
      if (kesit.kg_m <= 0) continue;
      if (const auto hat = cokgen(json::at(profil, "sekiller"))) olculeri_oku(kesit, *hat);
      tablo.push_back(std::move(kesit));
    }
  }
  return tablo;
}

struct Tablo {
  std::vector<Kesit> kesitler;
  std::vector<std::string> anahtarlar;
};

Tablo yukle() {
  const fs::path dosya = os::resource("arayuz/kovex_profiller.json");
  Tablo tablo;
  try {
    tablo.kesitler = tablo_oku(json::parse(os::read_file(dosya)));
  } catch (const Error& hata) {
    // The tables only add what they know: without them a rolled section is named and weighed as before.
    kLog.warning("Profil kütüphanesi okunamadı, haddelenmiş kesitler tablosuz: {}: {}", os::to_text(dosya),
                 hata.what());
    tablo.kesitler.clear();
  }
  for (const Kesit& kesit : tablo.kesitler) tablo.anahtarlar.push_back(anahtar(kesit.ad));
  return tablo;
}

/// The library is installed with the programs and read once.
const Tablo& tablo() {
  static std::once_flag bir_kez;
  static Tablo okunan;
  std::call_once(bir_kez, [] { okunan = yukle(); });
  return okunan;
}

}  // namespace

double Kesit::alan_mm2() const {
  // kg/m over kg/dm³ is dm³ a metre: 10⁶ mm³ over 10³ mm, 1000 mm².
  return kg_m / kalite::CELIK_YOGUNLUGU * 1000;
}

std::span<const Kesit> kesitler() { return tablo().kesitler; }

const Kesit* bul(std::string_view ad) {
  const Tablo& t = tablo();
  const std::string aranan = anahtar(ad);
  if (aranan.empty()) return nullptr;
  const auto yer = std::ranges::find(t.anahtarlar, aranan);
  return yer == t.anahtarlar.end() ? nullptr : &t.kesitler[yer - t.anahtarlar.begin()];
}

}  // namespace morvel::haddeli
