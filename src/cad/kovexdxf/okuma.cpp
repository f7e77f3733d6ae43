// DXF entities to sketch shapes.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "cad/kernel/kovexcore/sketch/egri.h"
#include "cad/kovexdxf/kovexdxf.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::kovexdxf {
namespace {

using namespace kovexcore;
using dxffile::Entity;

// References are opened at depths 0 to 7; one at depth 8 falls through to the general ekle and is
// counted as left out. This also ends a block that contains itself.
constexpr int AZAMI_BLOK_DERINLIGI = 8;
/// Nested blocks can multiply without end while giving no shape, so the work has a limit of its own. It counts the
/// entities that blocks unfold into, and their points.
constexpr double AZAMI_ACILAN = 2'000'000;

constexpr int KOORDINAT_BASAMAGI = 6;
constexpr int ACI_BASAMAGI = 9;
constexpr double TAM_TUR_PAYI_RAD = 1e-9;

constexpr double SPLINE_SAPMASI_MM = 0.005;
constexpr std::size_t SPLINE_NOKTASI = 200;
constexpr double ELIPS_SAPMA_ORANI = 1.0 / 500;  ///< Of the major radius,
constexpr double EN_AZ_SAPMA = 1e-5;             ///< but at least this many drawing units.
constexpr std::size_t ELIPS_NOKTASI = 120;
constexpr int KUTU_YAY_ADIMI = 48;

// Throws on infinity and NaN, so that no such coordinate reaches a shape; within isle this costs
// only the entity at hand.
double yuv(double deger) {
  if (!std::isfinite(deger)) throw InvalidValue("DXF koordinatı sonlu değil");
  return num::round(deger, KOORDINAT_BASAMAGI);
}

Vec2 yuv(Vec2 nokta) { return {yuv(nokta.x), yuv(nokta.y)}; }

/// Evenly picked points with the first and the last: all of fewer than 2 × `azami`, and never more than that.
Points2 seyrelt(const Points2& nok, std::size_t azami) {
  // With a limit of 200, 399 points are all kept, while 450 are taken in steps of 2: 225 points
  // and then the last, 226 in all. The list must not be empty, which ornekle checks beforehand.
  const std::size_t adim = std::max<std::size_t>(1, nok.size() / azami);
  Points2 sonuc;
  for (std::size_t i = 0; i < nok.size(); i += adim) sonuc.push_back(nok[i]);
  if ((nok.size() - 1) % adim != 0) sonuc.push_back(nok.back());
  return sonuc;
}

/// What it takes to copy the entity, in units of a plain one.
std::size_t agirlik(const Entity& oge) {
  if (const auto* cizgi = oge.as<dxffile::Polyline>()) return 1 + cizgi->vertices.size();
  if (const auto* egri = oge.as<dxffile::Spline>()) return 1 + egri->control_points.size() + egri->fit_points.size();
  if (const auto* diger = oge.as<dxffile::Other>()) return 1 + diger->fields.size();
  return 1;
}

// Gathers shapes, counts and the work done in one pass over the document, which it only refers to
// and which must outlive it. Good for one reading, since oku moves the result out.
class Okuyucu {
 public:
  explicit Okuyucu(const dxffile::Document& belge) : belge_(belge) {
    sonuc_.olcek = dxffile::drawing_unit(belge).millimetres;
  }

  DxfEskizSonucu oku() && {
    for (const Entity& oge : belge_.entities) {
      // Only a cut by a limit is counted here, once and under the type of the outermost entity,
      // even if some of its shapes were kept. Failures have been counted in isle.
      if (!isle(oge, 0)) ++sonuc_.atlanan[oge.type];
    }
    sonuc_.kutu = kutu(sonuc_.sekiller);
    return std::move(sonuc_);
  }

 private:
  /// False when a limit has cut the entity off, wholly or in part.
  bool isle(const Entity& oge, int derinlik) {
    if (sonuc_.sekiller.size() >= AZAMI_SEKIL) return false;
    try {
      const auto* coklu = oge.as<dxffile::Polyline>();
      // Taking a polyline apart does not add to the block depth. Polylines of other kinds go on to
      // the general ekle.
      if (coklu && coklu->kind == dxffile::Polyline::Kind::planar) return hepsini_isle(explode(belge_, oge), derinlik);
      if (oge.as<dxffile::Insert>() && derinlik < AZAMI_BLOK_DERINLIGI) return blogu_ac(oge, derinlik);
      // The overload for the exact type wins over the general one, so a type without its own ekle
      // is counted as left out.
      std::visit([&](const auto& sekil) { ekle(sekil, oge); }, oge.shape);
    } catch (const std::exception&) {
      // The failure is counted under the type of the nested entity, and the result stays true so
      // that its neighbours are still read.
      ++sonuc_.atlanan[oge.type];
    }
    return true;
  }

  bool hepsini_isle(const std::vector<Entity>& ogeler, int derinlik) {
    // Stops at the first false, which carries a reached limit up through the nested blocks to oku.
    return std::ranges::all_of(ogeler, [&](const Entity& oge) { return isle(oge, derinlik); });
  }

  bool blogu_ac(const Entity& oge, int derinlik) {
    const dxffile::Insert& basvuru = *oge.as<dxffile::Insert>();
    // Paid in advance, since an explosion that fails has done its work all the same.
    if (const dxffile::Block* blok = belge_.find_block(basvuru.block); blok && acilan_ <= AZAMI_ACILAN) {
      // The product is taken in doubles, where it cannot overflow an integer, and a count of zero
      // is still charged as one copy. A 100 × 50 array of a block of ten lines costs 5000 × 11 =
      // 55,000.
      const double hucreler = std::max(1.0, static_cast<double>(basvuru.rows) * basvuru.columns);
      acilan_ += hucreler * static_cast<double>(1 + order::sum(blok->entities, agirlik));
    }
    // The total never goes down, so once it is past the limit every later reference is refused,
    // while plain entities outside blocks are still read.
    return acilan_ <= AZAMI_ACILAN && hepsini_isle(explode(belge_, oge), derinlik + 1);
  }

  // Scales first and rounds after, so the decimals count in millimetres and not in drawing units.
  Vec2 nokta(Vec2 cizimde) const { return yuv(cizimde * sonuc_.olcek); }

  void ekle(const auto&, const Entity& oge) { ++sonuc_.atlanan[oge.type]; }

  void ekle(const dxffile::Point& isaret, const Entity&) {
    sonuc_.sekiller.push_back({.t = SekilTuru::nokta, .p = nokta(isaret.location)});
  }

  void ekle(const dxffile::Line& cizgi, const Entity&) {
    const Vec2 a = nokta(cizgi.start), b = nokta(cizgi.end);
    // Tested on the rounded ends; a line that has shrunk to a point is dropped without being
    // counted.
    if (a.distance(b) > TOL) sonuc_.sekiller.push_back(EskizSekli::cizgi(a, b));
  }

  void ekle(const dxffile::Circle& daire, const Entity&) {
    const double r = daire.radius * sonuc_.olcek;
    if (r > TOL) sonuc_.sekiller.push_back(EskizSekli::daire(nokta(daire.center), yuv(r)));
  }

  void ekle(const dxffile::Arc& yay, const Entity& oge) {
    const auto [bas, son] = ends(oge).value();
    const Vec2 a = nokta(bas), b = nokta(son);
    if (a.distance(b) <= TOL) return;
    // The sweep is taken modulo a full turn for arcs that pass zero: from 350 to 30 it is 40, and
    // the middle lies at 370, which is 10 degrees.
    const double orta_aci = yay.start_angle + num::mod(yay.end_angle - yay.start_angle, 360) / 2;
    const Vec2 m = nokta(yay.center + Vec2::polar(yay.radius, num::radians(orta_aci)));
    yay_merkez(a, b, m);  // Throws when rounding has left a tiny arc straight.
    sonuc_.sekiller.push_back(EskizSekli::yay(a, b, m));
  }

  void ekle(const dxffile::Ellipse& elips, const Entity& oge) {
    constexpr double TAM_TUR = 2 * std::numbers::pi;
    const double aralik = elips.end_param - elips.start_param;
    // Equal parameters count as a full turn, and so does a sweep that the file's rounding left
    // just short: 6.2831853071 is within 1e-9 of 2π.
    const bool tam = num::mod(aralik, TAM_TUR) < TAM_TUR_PAYI_RAD || std::abs(aralik) >= TAM_TUR - TAM_TUR_PAYI_RAD;
    const double rx = elips.major_axis.length() * sonuc_.olcek;
    if (!tam || rx <= TOL) {
      // The tolerance stays in drawing units, so the axis is not scaled here: a major radius of
      // 100 units allows 0.2. The floor keeps it above zero for a tiny ellipse.
      return ornekle(oge, std::max(elips.major_axis.length() * ELIPS_SAPMA_ORANI, EN_AZ_SAPMA), ELIPS_NOKTASI);
    }
    sonuc_.sekiller.push_back({.t = SekilTuru::elips,
                               .c = nokta(elips.center),
                               .rx = yuv(rx),
                               .ry = yuv(rx * elips.ratio),
                               .aci = num::round(elips.major_axis.angle(), ACI_BASAMAGI)});
  }

  void ekle(const dxffile::Spline&, const Entity& oge) {
    // Turned into drawing units for flatten: in a drawing in inches, 0.005 mm is about 0.0002
    // units.
    ornekle(oge, SPLINE_SAPMASI_MM / sonuc_.olcek, SPLINE_NOKTASI);
  }

  /// Adds a spline through points of the curve; `sapma` is in drawing units.
  void ornekle(const Entity& oge, double sapma, std::size_t azami) {
    const Points2 ornekler = flatten(oge, sapma);
    if (ornekler.empty()) throw InvalidValue("DXF eğrisi bozuk");
    Points2 nok = seyrelt(ornekler, azami);
    for (Vec2& ornek : nok) ornek = nokta(ornek);
    // A curve that leaves a single point gives no shape and is not counted.
    if (nok.size() >= 2) sonuc_.sekiller.push_back(EskizSekli::spline(std::move(nok)));
  }

  const dxffile::Document& belge_;
  DxfEskizSonucu sonuc_;
  // Summed over the whole file and not per block, so that many small references reach the limit
  // too.
  double acilan_ = 0;
};

/// Points that span the shape.
Points2 sinir_noktalari(const EskizSekli& sekil) {
  switch (sekil.t) {
    case SekilTuru::cizgi:
    case SekilTuru::dikdortgen:
      // Two opposite corners are enough for the box of a rectangle, as the two ends are for a
      // line.
      return {sekil.a, sekil.b};
    case SekilTuru::yay:
      return yay_ornekle(sekil.a, sekil.b, sekil.m, KUTU_YAY_ADIMI);
    case SekilTuru::daire:
      return {sekil.c - Vec2{sekil.r, sekil.r}, sekil.c + Vec2{sekil.r, sekil.r}};
    case SekilTuru::elips:
      return elips_ornekle(sekil);
    case SekilTuru::spline: {
      Points2 noktalar = spline_ornekle(sekil.nok);
      // Makes sure that the box reaches the end of the curve, whether or not the samples include
      // it.
      if (!sekil.nok.empty()) noktalar.push_back(sekil.nok.back());
      return noktalar;
    }
    case SekilTuru::nokta:
      return {sekil.p};
    case SekilTuru::xline:
    case SekilTuru::bilinmeyen:
      break;
  }
  return {};
}

}  // namespace

void to_json(Json& json, const DxfEskizSonucu& sonuc) {
  const std::optional<Box2>& sinir = sonuc.kutu;
  json = {{"sekiller", sonuc.sekiller},
          {"kutu", sinir ? Json{sinir->min.x, sinir->min.y, sinir->max.x, sinir->max.y} : Json()},
          {"atlanan", Json::object_t(sonuc.atlanan.begin(), sonuc.atlanan.end())},
          {"olcek", sonuc.olcek}};
}

DxfEskizSonucu oku(const fs::path& yol) {
  const dxffile::Document belge = korumali("DXF okunamadı: " + os::to_text(yol.filename()),
                                           [&] { return dxffile::read(yol, dxffile::Damage::tolerate); });
  try {
    // The reader is built inside the try because its constructor works out the drawing unit. An
    // InvalidValue from a single entity has been dealt with in isle and does not get here.
    return Okuyucu(belge).oku();
  } catch (const InvalidValue& birimsiz) {
    throw KovexHata(fmt::format("{}: {}", os::to_text(yol.filename()), birimsiz.what()));
  }
}

std::optional<Box2> kutu(std::span<const EskizSekli> sekiller) {
  Box2 sinir;
  for (const EskizSekli& sekil : sekiller) sinir.add(Box2::of(sinir_noktalari(sekil)));
  // Also the case when there are shapes but none of them gives points, as with infinite lines
  // alone.
  if (sinir.empty()) return std::nullopt;
  return Box2{yuv(sinir.min), yuv(sinir.max)};
}

}  // namespace morvel::kovexdxf
