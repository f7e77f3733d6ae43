// The flat pattern of a bent sheet as the parts-list analysis reads it: outline and holes on layer "0", bend lines on
// "BUKUM" with their angle and inner radius as extended data.
#include <cmath>
#include <span>

#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexcore/sketch/egri.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::kovexbridge {
namespace {

using kovexcore::EskizSekli;
using kovexcore::SekilTuru;

constexpr const char* BUKUM_KATMANI = "BUKUM";
constexpr int BUKUM_RENGI = 6;
constexpr const char* UYGULAMA = "QVT";
constexpr double DIKEY = 1e-6;         // mm of x between the ends of a line that runs along y
constexpr double BUKUM_ESLEME = 0.01;  // mm between a bend line and its record
constexpr double VARSAYILAN_ACI = 90;

/// A bend line's angle: its own (a converted body's lines share their bend's), else that of the first bend record on
/// its line, else a right angle.
double bukum_acisi(const kovexcore::SacAcinimi& acinim, const EskizSekli& cizgi, const kovexcore::SacBukumu* kendi) {
  if (kendi) return kendi->aci;
  const bool dikey = std::abs(cizgi.a.x - cizgi.b.x) < DIKEY;
  for (const kovexcore::SacBukumu& bukum : acinim.bukumler) {
    const std::optional<double> konum = dikey ? bukum.x : bukum.y;
    if (konum && std::abs(*konum - (dikey ? cizgi.a.x : cizgi.a.y)) < BUKUM_ESLEME) return bukum.aci;
  }
  return VARSAYILAN_ACI;
}

double bukum_radyusu(const kovexcore::SacAcinimi& acinim, std::optional<double> radyus,
                     const kovexcore::SacBukumu* kendi) {
  if (kendi && kendi->r) return *kendi->r;
  if (radyus && *radyus != 0) return *radyus;
  return acinim.kalinlik;
}

/// The arc from `a` through `m` to `b` as the laser cuts it: one arc, not its chords.
dxffile::Arc yay(const EskizSekli& sekil) {
  const kovexcore::Cember cember = kovexcore::yay_merkez(sekil.a, sekil.b, sekil.m);
  const auto aci = [&](Vec2 p) { return num::degrees((p - cember.merkez).angle()); };
  // Three points of a circle in counter-clockwise order make a counter-clockwise triangle.
  const bool sola = (sekil.m - sekil.a).cross(sekil.b - sekil.a) > 0;
  return sola ? dxffile::Arc{cember.merkez, cember.yaricap, aci(sekil.a), aci(sekil.b)}
              : dxffile::Arc{cember.merkez, cember.yaricap, aci(sekil.b), aci(sekil.a)};
}

/// The smooth curve through the points, as the model's solid has it, not the chords between them; the box of what it
/// draws. A single point draws nothing and is its own box.
Box2 spline_ciz(dxffile::Document& belge, const EskizSekli& sekil) {
  const std::vector<kovexcore::Bezier> parcalar = kovexcore::spline_bezier(sekil.nok);
  if (parcalar.empty()) return Box2::of(sekil.nok);
  const dxffile::Entity& cizilen = belge.add(dxffile::bezier_chain(parcalar));
  return dxffile::bounding_box(belge, std::span(&cizilen, 1)).value();
}

}  // namespace

AcinimDosyasi acinim_dxf(const kovexcore::SacAcinimi& acinim, std::optional<double> radyus,
                         const std::filesystem::path& hedef) {
  dxffile::Document belge;
  belge.layers = {{.name = BUKUM_KATMANI, .color = BUKUM_RENGI}};
  belge.applications = {UYGULAMA};
  Box2 kutu;
  int bukum = 0;
  double bukum_boyu = 0;
  // The bend lines of a converted body stand in the order of its bends.
  const bool kendi_bukumleri = acinim.saccevir.has_value();
  for (const EskizSekli& sekil : acinim.sekiller) {
    if (sekil.yapi) {
      if (sekil.t != SekilTuru::cizgi) continue;
      const kovexcore::SacBukumu* kendi =
          kendi_bukumleri && bukum < std::ssize(acinim.bukumler) ? &acinim.bukumler[bukum] : nullptr;
      const std::string veri = "aci=" + num::general(bukum_acisi(acinim, sekil, kendi)) +
                               ";r=" + num::general(bukum_radyusu(acinim, radyus, kendi));
      belge.add(dxffile::Line{sekil.a, sekil.b}, BUKUM_KATMANI).set_xdata(UYGULAMA, {{1000, veri}});
      ++bukum;
      bukum_boyu += sekil.a.distance(sekil.b);
      continue;
    }
    switch (sekil.t) {
      case SekilTuru::cizgi:
        belge.add(dxffile::Line{sekil.a, sekil.b});
        kutu.add(sekil.a), kutu.add(sekil.b);
        break;
      case SekilTuru::dikdortgen: {
        const Points2 koseler{sekil.a, {sekil.b.x, sekil.a.y}, sekil.b, {sekil.a.x, sekil.b.y}};
        belge.add_polyline(koseler, true);
        for (const Vec2 kose : koseler) kutu.add(kose);
        break;
      }
      case SekilTuru::daire:
        belge.add(dxffile::Circle{sekil.c, sekil.r});
        kutu.add(sekil.c - Vec2{sekil.r, sekil.r}), kutu.add(sekil.c + Vec2{sekil.r, sekil.r});
        break;
      case SekilTuru::yay: {
        // Measured as it is drawn: the chords between samples would miss the arc's own extremes.
        const dxffile::Entity& cizilen = belge.add(yay(sekil));
        kutu.add(dxffile::bounding_box(belge, std::span(&cizilen, 1)).value());
        break;
      }
      case SekilTuru::spline:
        kutu.add(spline_ciz(belge, sekil));
        break;
      default:
        break;
    }
  }
  if (kutu.empty()) throw InvalidValue("açınım boş");
  os::make_dirs(hedef.parent_path());
  dxffile::save(belge, hedef);
  return {.yol = hedef,
          .en = num::round(std::min(kutu.width(), kutu.height()), 1),
          .boy = num::round(std::max(kutu.width(), kutu.height()), 1),
          .bukum = bukum,
          .bukum_boyu = bukum_boyu};
}

}  // namespace morvel::kovexbridge
