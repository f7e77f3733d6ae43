// Draws a sheet part as SVG. User units are the drawing's millimetres, with y negated because it points down in SVG.
#include "geometry/partsvg/partsvg.h"

#include <algorithm>

#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "formats/html/html.h"

namespace morvel::partsvg {
namespace {

using html::Markup;

// Turns contours and a request into an SVG document and the figures that go with it. parca_svg
// fetches the contours once and hands the same list to svg_uret and bilgi_topla. svg_uret picks
// the box, from the contours or else from the described size, and builds a Resim on it. The
// constructor fixes edges, margin, pen and font size from that box, and belge then joins the
// layers in painting order, so bends and dimensions lie over the contours. Points stay in drawing
// coordinates until a drawing method negates their y.
struct Tema {
  const char* cizgi;
  const char* olcu;
  const char* zemin;
};
constexpr Tema kKoyu{"#EAF1FB", "#22D3EE", "#0C1733"};
constexpr Tema kAcik{"#0F172A", "#1E40AF", "#FFFFFF"};
constexpr const char* kDelikRengi = "#F59E0B";
constexpr const char* kBukumRengi = "#F472B6";

constexpr Vec2 kVarsayilanEbat{100, 50};
// A single straight line along an axis has a box without width or height; this floor keeps both
// sides above zero.
constexpr double kEnKucukKenarMm = 1e-6;

/// The description's length lies along x.
Box2 aciklama_kutusu(const SvgIstegi& istek) {
  // A size of 0 counts as not given, just like an absent one, and takes the default.
  const auto kenar = [](std::optional<double> verilen, double yoksa) {
    return verilen.value_or(0) != 0 ? *verilen : yoksa;
  };
  return {{0, 0}, {kenar(istek.boy, kVarsayilanEbat.x), kenar(istek.en, kVarsayilanEbat.y)}};
}

/// "B1 90° UP R2", as far as the line says it, or else the one note that the drawing has.
std::string bukum_etiketi(BukumCizgisi cizgi, int numara, const BukumNotu* ortak_not) {
  // Angle, direction and radius are replaced together, so a label never mixes the line's values
  // with the note's. The line is a copy, and the request keeps its own values.
  if (!cizgi.aci && ortak_not) {
    cizgi.aci = ortak_not->aci;
    cizgi.yon = ortak_not->yon;
    cizgi.yaricap = ortak_not->r;
  }
  std::string etiket = fmt::format("B{}", numara);
  // Without an angle the label is the bare number, even if a direction or radius is known.
  if (!cizgi.aci) return etiket;
  etiket += fmt::format(" {:g}°", *cizgi.aci);
  if (!cizgi.yon.empty()) etiket += " " + cizgi.yon;
  if (cizgi.yaricap) etiket += fmt::format(" R{:g}", *cizgi.yaricap);
  return etiket;
}

/// The line's direction on the screen, turned so that text along it never stands upside down.
double okuma_acisi(const BukumCizgisi& cizgi) {
  // The y difference is negated for the screen: a line from (0, 0) to (10, 10) gives atan2(-10,
  // 10), or -45°, which SVG draws rising to the right.
  return geom::upright_degrees(num::degrees(std::atan2(-(cizgi.y2 - cizgi.y1), cizgi.x2 - cizgi.x1)));
}

// `ek` follows the last quote directly, so it must begin with a space.
Markup cizgi(Vec2 bas, Vec2 son, const Markup& ek = {}) {
  return html::format(R"(<line x1="{:.2f}" y1="{:.2f}" x2="{:.2f}" y2="{:.2f}"{}/>)", bas.x, bas.y, son.x, son.y, ek);
}

Markup uzatma_cizgisi(Vec2 bas, Vec2 son) { return cizgi(bas, son, html::raw(R"( stroke-opacity=".5")")); }

Markup yazi(Vec2 yer, const char* renk, const Markup& bicim, const Markup& icerik) {
  return html::format(R"(<text x="{:.2f}" y="{:.2f}" fill="{}" {}>{}</text>)", yer.x, yer.y, renk, bicim, icerik);
}

Markup ortali(double punto) { return html::format(R"(font-size="{:.2f}" text-anchor="middle")", punto); }

/// Everything in the picture is sized from the part, so that large and small parts look alike.
class Resim {
 public:
  // The signs swap top and bottom: a box from y = 10 to y = 60 has its top edge at -60 and its
  // bottom edge at -10.
  Resim(const Box2& kutu, const SvgIstegi& istek)
      : istek_(istek),
        tema_(istek.koyu ? kKoyu : kAcik),
        sol_(kutu.min.x),
        sag_(kutu.max.x),
        ust_(-kutu.max.y),
        alt_(-kutu.min.y),
        orta_{kutu.center().x, -kutu.center().y},
        boyut_{std::max(kutu.width(), kEnKucukKenarMm), std::max(kutu.height(), kEnKucukKenarMm)} {}

  Markup belge(std::span<const Kontur> konturlar) const {
    // The height follows the view box's proportions, so nothing is stretched. The default 100 by
    // 50 placeholder has a margin of 32 and a view of 164 by 114, which at 900 px wide gives 625
    // px.
    const int yukseklik_px = num::trunc_int(gorus_.y * (istek_.genislik_px / gorus_.x));
    return html::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{:.2f} {:.2f} {:.2f} {:.2f}" width="{}" height="{}" )"
        R"(style="background:{};border-radius:8px" font-family="Inter,Helvetica,Arial,sans-serif">{}</svg>)",
        kose_.x, kose_.y, gorus_.x, gorus_.y, istek_.genislik_px, yukseklik_px, tema_.zemin,
        (konturlar.empty() ? yer_tutucu() : kesim(konturlar)) + bukumler() + en_olcusu() + boy_olcusu() + basliklar());
  }

 private:
  Markup kesim(std::span<const Kontur> konturlar) const {
    // first_max is dereferenced unchecked, so there must be a contour; belge calls this only when
    // there is one. If all are open the largest area is 0 and none is coloured as a hole.
    const double dis_alan = alan(*order::first_max(konturlar, alan));
    return html::each(konturlar, [&](const Kontur& kontur) {
      // With an outline of 10000 mm², a closed contour of 4000 is coloured as a hole and one of
      // 5000 is not. A second copy of the outline therefore keeps the outline's colour.
      const bool delik = kontur.kapali && alan(kontur) < dis_alan / 2;
      const auto nokta = [](Vec2 p) { return html::format("{:.2f} {:.2f}", p.x, -p.y); };
      return html::format(R"(<path d="M{}{}" fill="none" stroke="{}" stroke-width="{:.2f}" )"
                          R"(stroke-linejoin="round" stroke-linecap="round"/>)",
                          html::each(kontur.noktalar, nokta, " L"), kontur.kapali ? " Z" : "",
                          delik ? kDelikRengi : tema_.cizgi, kalem_);
    });
  }

  Markup yer_tutucu() const {
    return html::format(R"(<rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}" fill="none" stroke="{}" )"
                        R"(stroke-width="{:.2f}" stroke-dasharray="{:.2f} {:.2f}"/>)",
                        sol_, ust_, boyut_.x, boyut_.y, tema_.cizgi, kalem_, 6 * kalem_, 4 * kalem_) +
           yazi(orta_, tema_.cizgi,
                html::format(R"(fill-opacity=".5" {} dominant-baseline="middle")", ortali(uzun_kenar_ / 18)),
                "DXF yok — açıklama ebadı");
  }

  Markup bukumler() const {
    const auto& bukum = istek_.bukum;
    if (!bukum || !bukum->var) return {};
    // Bends are known but not where they lie, so their summary goes just above the part instead.
    if (bukum->cizgiler.empty()) {
      return yazi({orta_.x, ust_ - 0.4 * punto_}, kBukumRengi, ortali(0.8 * punto_),
                  "BÜKÜM: " + bukum->ozet() + " (çizgi konumu çizimde)");
    }
    // Labels count from 1 in the order of the list, and the counter lives outside the lambda to
    // last across the calls.
    int numara = 0;
    return html::each(bukum->cizgiler, [&](const BukumCizgisi& b) {
      return bukum_cizgisi(b, bukum_etiketi(b, ++numara, bukum->ortak_not()));
    });
  }

  Markup bukum_cizgisi(const BukumCizgisi& b, const std::string& etiket) const {
    const Vec2 orta{(b.x1 + b.x2) / 2, -(b.y1 + b.y2) / 2};
    // The label is set a quarter of the font size above the midpoint and then rotated about that
    // midpoint, so the gap turns with it and the text stays clear of a line at any angle.
    return cizgi({b.x1, -b.y1}, {b.x2, -b.y2},
                 html::format(R"( stroke="{}" stroke-width="{:.2f}" stroke-dasharray="{:.2f} {:.2f}")", kBukumRengi,
                              1.4 * kalem_, 8 * kalem_, 4 * kalem_)) +
           yazi({orta.x, orta.y - 0.25 * punto_}, kBukumRengi,
                html::format(R"~({} transform="rotate({:.1f} {:.2f} {:.2f})")~", ortali(0.7 * punto_), okuma_acisi(b),
                             orta.x, orta.y),
                etiket);
  }

  // The dimension texts are left out of this group, since they would inherit its stroke and look
  // bolder.
  Markup olcu_grubu(const Markup& icerik) const {
    return html::format(R"(<g stroke="{0}" stroke-width="{1:.2f}" fill="{0}">{2}</g>)", tema_.olcu, 0.8 * kalem_,
                        icerik);
  }

  Markup en_olcusu() const {
    const double y = alt_ + 0.45 * pay_;
    // Each arrowhead starts at its tip on the part's edge, runs back by ok_ and half of ok_ to the
    // side, then crosses the full base before closing.
    const Markup oklar = html::format(
        R"(<path d="M{0:.2f} {2:.2f} l{3:.2f} {5:.2f} v{3:.2f} z M{1:.2f} {2:.2f} l{4:.2f} {5:.2f} v{3:.2f} z"/>)",
        sol_, sag_, y, ok_, -ok_, -ok_ / 2);
    return olcu_grubu(cizgi({sol_, y}, {sag_, y}) + uzatma_cizgisi({sol_, alt_}, {sol_, y + ok_}) +
                      uzatma_cizgisi({sag_, alt_}, {sag_, y + ok_}) + oklar) +
           yazi({orta_.x, y - 0.4 * punto_}, tema_.olcu, ortali(punto_), html::format("{:.0f} mm", boyut_.x));
  }

  Markup boy_olcusu() const {
    const double x = sag_ + 0.45 * pay_;
    const Vec2 yer{x + 0.5 * punto_, orta_.y};
    const Markup oklar = html::format(
        R"(<path d="M{0:.2f} {1:.2f} l{5:.2f} {3:.2f} h{3:.2f} z M{0:.2f} {2:.2f} l{5:.2f} {4:.2f} h{3:.2f} z"/>)", x,
        ust_, alt_, ok_, -ok_, -ok_ / 2);
    // The text turns about its own anchor, so it stays beside the line and reads upwards. The raw
    // string needs the ~ delimiter because the rotate call ends in a parenthesis and a quote.
    const Markup dikey = html::format(
        R"~(font-size="{:.2f}" dominant-baseline="middle" transform="rotate(-90 {:.2f} {:.2f})" text-anchor="middle")~",
        punto_, yer.x, yer.y);
    return olcu_grubu(cizgi({x, ust_}, {x, alt_}) + uzatma_cizgisi({sag_, ust_}, {x + ok_, ust_}) +
                      uzatma_cizgisi({sag_, alt_}, {x + ok_, alt_}) + oklar) +
           yazi(yer, tema_.olcu, dikey, html::format("{:.0f} mm", boyut_.y));
  }

  Markup basliklar() const {
    // Titles hang on the corners of the view box, not of the part, which keeps them in the margin.
    const double x = kose_.x + 0.6 * punto_;
    const Markup baslik = yazi({x, kose_.y + 1.4 * punto_}, tema_.cizgi,
                               html::format(R"(font-size="{:.2f}" font-weight="600")", 1.1 * punto_), istek_.baslik);
    if (istek_.altbilgi.empty()) return baslik;
    return baslik + yazi({x, kose_.y + gorus_.y - 0.6 * punto_}, tema_.cizgi,
                         html::format(R"(fill-opacity=".7" font-size="{:.2f}")", 0.85 * punto_), istek_.altbilgi);
  }

  // Held by reference, so the request must outlive the Resim; svg_uret uses one up within a single
  // expression.
  const SvgIstegi& istek_;
  const Tema tema_;
  const double sol_, sag_, ust_, alt_;  // The part's edges in SVG coordinates.
  const Vec2 orta_;
  const Vec2 boyut_;
  // Members are initialised in the order of declaration, so boyut_ must stay above this one, and
  // this one above the sizes derived from it.
  const double uzun_kenar_ = std::max(boyut_.x, boyut_.y);
  // The fixed 20 leaves small parts some room: a 100 mm part gets a margin of 32, a 1000 mm part
  // one of 140.
  const double pay_ = uzun_kenar_ * 0.12 + 20;
  const double kalem_ = uzun_kenar_ / 400;     // Stroke width.
  const double punto_ = uzun_kenar_ / 28;      // Font size.
  const double ok_ = uzun_kenar_ / 60;         // Arrowhead.
  const Vec2 kose_{sol_ - pay_, ust_ - pay_};  // The view box: its top left corner and its size.
  const Vec2 gorus_{boyut_.x + 2 * pay_, boyut_.y + 2 * pay_};
};

ParcaSvgBilgisi bilgi_topla(std::span<const Kontur> konturlar, const SvgIstegi& istek) {
  ParcaSvgBilgisi bilgi{.dxf = !konturlar.empty(), .en = istek.en, .boy = istek.boy};
  if (istek.bukum) {
    // The count is 0 when no bend is flagged, yet the summary is copied either way.
    bilgi.bukum = istek.bukum->var ? istek.bukum->sayi() : 0;
    bilgi.bukum_ozet = istek.bukum->ozet();
  }
  if (konturlar.empty()) return bilgi;
  const Vec2 boyut = bbox(konturlar).size();
  bilgi.kontur_mm = num::round_int64(order::sum(konturlar, &Kontur::uzunluk));
  // One closed contour is taken to be the outline, so five give 4 holes. Size plays no part here,
  // unlike in the colouring by kesim, and the floor covers drawings with no closed contour.
  bilgi.delik = std::max(0, order::sum(konturlar, &Kontur::kapali) - 1);
  // Sorted by length, whereas the picture labels the extents along x and y: a part 300 wide and
  // 120 high gives en 120 and boy 300.
  bilgi.en = num::round(std::min(boyut.x, boyut.y), 1);
  bilgi.boy = num::round(std::max(boyut.x, boyut.y), 1);
  return bilgi;
}

}  // namespace

std::string svg_uret(std::span<const Kontur> konturlar, const SvgIstegi& istek) {
  // belge chooses between placeholder and contours by the same emptiness test, so the dashed
  // rectangle always matches the box made here.
  return Resim(konturlar.empty() ? aciklama_kutusu(istek) : bbox(konturlar), istek).belge(konturlar).str();
}

ParcaSvg parca_svg(const std::optional<std::filesystem::path>& dxf_dosyasi, const SvgIstegi& istek) {
  const Konturlar konturlar = dxf_konturlari(dxf_dosyasi.value_or(""));
  return {svg_uret(*konturlar, istek), bilgi_topla(*konturlar, istek)};
}

}  // namespace morvel::partsvg
