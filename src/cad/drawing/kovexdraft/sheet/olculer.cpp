// Dimensions of length and angle. Their sizes are in paper mm, whatever the scale.
#include <algorithm>
#include <numbers>

#include "base/geometry.h"
#include "base/number.h"
#include "cad/drawing/kovexdraft/sheet/etiket.h"
#include "cad/drawing/kovexdraft/sheet/pafta.h"
#include "cad/kernel/kovexbase/sabitler.h"

namespace morvel::kovexdraft {
namespace {

using std::numbers::pi;

/// An extension line starts this far from the object,
constexpr double UZATMA_BOSLUGU = 1.5;
/// and passes the dimension line by this much.
constexpr double UZATMA_TASMASI = 2;
/// From a dimension line to the baseline of its value.
constexpr double YAZI_ARALIGI = 1.2;
constexpr double DIK_TOLERANSI_DERECE = 1e-9;

constexpr double EN_KISA_KENAR = 1e-9;
constexpr double PARALEL_SINUSU = 1e-6;
/// An arc that would be smaller than the first of these gets the second radius.
constexpr double EN_KUCUK_YAY = 1;
constexpr double YEDEK_YAY = 12;
constexpr double YAY_ADIMI_DERECE = 4;
constexpr double YAY_YAZI_ARALIGI = 1.5;

/// `yon` is the unit vector from the object towards the dimension line.
void uzatma_ciz(Pafta& pafta, Vec2 nesne, Vec2 ayak, Vec2 yon) {
  pafta.cizgi(Sinif::olcu, {nesne + yon * UZATMA_BOSLUGU, ayak + yon * UZATMA_TASMASI});
}

/// Between its extension lines, a dimension line holds its two arrowheads with this much paper between them,
constexpr double OKLAR_ARASI = 1;
/// and its value with this much on either side of it; else they stand outside, the value this far beyond the end.
constexpr double YAZI_YANI = 1;

/// The dimension line from `a` to `b` with its arrowheads and its value `metin`, which reads along `okuma` (a unit
/// vector along the line) and stands `YAZI_ARALIGI` from the line towards `yan`. Where the span leaves no room for both
/// heads, they stand outside it pointing in, and where it leaves none for the value, that stands beyond the end that it
/// reads towards, over the line drawn on to it: else the extension lines would strike the value and the heads cross it.
/// Returns the value's anchor.
Vec2 olcu_cizgisi_ciz(Pafta& pafta, Vec2 a, Vec2 b, const std::string& metin, Vec2 okuma, Vec2 yan, double aci) {
  const double aralik = a.distance(b);
  const Vec2 yon = (b - a) / aralik;
  const double yazi_boyu = yazi_eni(metin) * YAZI_H;
  const bool oklar_icerde = aralik >= 2 * OK_BOYU + OKLAR_ARASI;
  const bool yazi_icerde = aralik >= yazi_boyu + 2 * YAZI_YANI;

  Vec2 bas = a;
  Vec2 son = b;
  if (!oklar_icerde) {
    bas -= yon * (OK_BOYU + UZATMA_TASMASI);
    son += yon * (OK_BOYU + UZATMA_TASMASI);
  }
  Vec2 yer = (a + b) / 2 + yan * YAZI_ARALIGI;
  if (!yazi_icerde) {
    const bool b_ucunda = (b - a).dot(okuma) >= 0;
    const Vec2 uc = b_ucunda ? b : a;
    const Vec2 disari = b_ucunda ? yon : -yon;
    const double uzak = (oklar_icerde ? 0 : OK_BOYU) + YAZI_YANI + yazi_boyu;
    (b_ucunda ? son : bas) = uc + disari * uzak;
    yer = uc + disari * (uzak - yazi_boyu / 2) + yan * YAZI_ARALIGI;
  }
  pafta.cizgi(Sinif::olcu, {bas, son});
  pafta.ok(a, oklar_icerde ? -yon : yon);
  pafta.ok(b, oklar_icerde ? yon : -yon);
  return pafta.yazi(yer, metin, YAZI_H, Hiza::orta, aci);
}

Vec2 olcu_yonu(Vec2 a, Vec2 b, OlcuTuru tip) {
  if (tip == OlcuTuru::yatay) return {1, 0};
  if (tip == OlcuTuru::dikey) return {0, 1};
  return a == b ? Vec2{} : (b - a).normalized();
}

/// The angle of a text along `yon` that reads from the left or from below, never upside down.
double okuma_acisi(Vec2 yon) { return geom::upright_degrees(num::degrees(yon.angle()), DIK_TOLERANSI_DERECE); }

/// The arc of an angle dimension.
struct AciYayi {
  Vec2 kose;
  double yaricap = 0;
  Vec2 ilk_isin;  ///< The unit directions from the vertex along the first edge,
  Vec2 son_isin;  ///< and along the second.

  /// Radians, counter-clockwise from the first ray.
  double supurme() const { return num::mod(son_isin.angle() - ilk_isin.angle() + pi, 2 * pi) - pi; }
  /// The unit direction from the vertex at that fraction of the sweep.
  Vec2 yon(double pay) const { return Vec2::polar(1, ilk_isin.angle() + supurme() * pay); }
  Vec2 nokta(double pay) const { return kose + yon(pay) * yaricap; }
};

std::optional<AciYayi> aci_yayi(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2 p) {
  if (a.distance(b) < EN_KISA_KENAR || c.distance(d) < EN_KISA_KENAR) return std::nullopt;
  const Vec2 ilk = (b - a).normalized();
  const Vec2 son = (d - c).normalized();
  const double sinus = ilk.cross(son);
  if (std::abs(sinus) < PARALEL_SINUSU) return std::nullopt;

  const Vec2 kose = a + ilk * ((c - a).cross(son) / sinus);
  const Vec2 kol = kose.distance(p) < EN_KUCUK_YAY ? (ilk + son).normalized() * YEDEK_YAY : p - kose;
  // The signs of the arm's coordinates along the two edges tell its sector.
  return AciYayi{.kose = kose,
                 .yaricap = kol.length(),
                 .ilk_isin = kol.cross(son) / sinus >= 0 ? ilk : -ilk,
                 .son_isin = ilk.cross(kol) / sinus >= 0 ? son : -son};
}

/// Lengthens the edge a–b to the arc, unless the arc ends on it.
void kenari_uzat(Pafta& pafta, const AciYayi& yay, Vec2 isin, Vec2 a, Vec2 b) {
  const Vec2 uc = yay.kose + isin * yay.yaricap;
  const double boyunca = (uc - a).dot(b - a);
  if (boyunca >= 0 && boyunca <= (b - a).dot(b - a)) return;
  pafta.cizgi(Sinif::olcu, {a.distance(uc) <= b.distance(uc) ? a : b, uc + isin * UZATMA_TASMASI});
}

}  // namespace

void Pafta::olcu_yatay(double x0, double x1, double y_nesne, double y_cizgi, double deger) {
  const Vec2 disari{0, y_cizgi > y_nesne ? 1.0 : -1.0};
  for (const double x : {x0, x1}) uzatma_ciz(*this, {x, y_nesne}, {x, y_cizgi}, disari);
  olcu_cizgisi_ciz(*this, {x0, y_cizgi}, {x1, y_cizgi}, sayi(deger), {1, 0}, {0, 1}, 0);
}

void Pafta::olcu_dikey(double y0, double y1, double x_nesne, double x_cizgi, double deger) {
  const Vec2 disari{x_cizgi > x_nesne ? 1.0 : -1.0, 0};
  for (const double y : {y0, y1}) uzatma_ciz(*this, {x_nesne, y}, {x_cizgi, y}, disari);
  olcu_cizgisi_ciz(*this, {x_cizgi, y0}, {x_cizgi, y1}, sayi(deger), {0, 1}, {-1, 0}, 90);
}

Vec2 Pafta::olcu_iki_nokta(Vec2 a, Vec2 b, Vec2 p, OlcuTuru tip, double deger, const OlcuEkleri& ekler) {
  const Vec2 yon = olcu_yonu(a, b, tip);
  const Vec2 normal = yon.perpendicular();
  const auto ayaga_uzat = [&](Vec2 nesne) {
    const double uzaklik = (p - nesne).dot(normal);
    const Vec2 ayak = nesne + normal * uzaklik;
    if (std::abs(uzaklik) > UZATMA_BOSLUGU) uzatma_ciz(*this, nesne, ayak, uzaklik > 0 ? normal : -normal);
    return ayak;
  };
  const Vec2 bas = ayaga_uzat(a);
  const Vec2 son = ayaga_uzat(b);
  const double aci = okuma_acisi(yon);
  const Vec2 okuma = Vec2::polar(1, num::radians(aci));
  const std::string metin = ekler.sar(sayi(deger));
  if (bas.distance(son) > kovexbase::TOL) {
    return olcu_cizgisi_ciz(*this, bas, son, metin, okuma, okuma.perpendicular(), num::round(aci, KAGIT_BASAMAGI));
  }
  cizgi(Sinif::olcu, {bas, son});
  return yazi((bas + son) / 2 + okuma.perpendicular() * YAZI_ARALIGI, metin, YAZI_H, Hiza::orta,
              num::round(aci, KAGIT_BASAMAGI));
}

std::optional<Vec2> Pafta::olcu_aci(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2 p, const OlcuEkleri& ekler) {
  const std::optional<AciYayi> yay = aci_yayi(a, b, c, d, p);
  if (!yay) return std::nullopt;

  const double derece = num::degrees(std::abs(yay->supurme()));
  const int adim = std::max(2, num::floor_int(derece / YAY_ADIMI_DERECE) + 1);
  Points2 noktalar;
  for (int i = 0; i <= adim; ++i) noktalar.push_back(yay->nokta(static_cast<double>(i) / adim));
  cizgi(Sinif::olcu, std::move(noktalar));

  const double donus = yay->supurme() >= 0 ? 1 : -1;
  ok(yay->nokta(0), yay->yon(0).perpendicular() * -donus);
  ok(yay->nokta(1), yay->yon(1).perpendicular() * donus);
  kenari_uzat(*this, *yay, yay->ilk_isin, a, b);
  kenari_uzat(*this, *yay, yay->son_isin, c, d);

  const Vec2 yer = yay->nokta(0.5) + yay->yon(0.5) * YAY_YAZI_ARALIGI - Vec2{0, YAZI_H / 2};
  return yazi(yer, ekler.sar(sayi(derece) + "°"), YAZI_H, Hiza::orta);
}

}  // namespace morvel::kovexdraft
