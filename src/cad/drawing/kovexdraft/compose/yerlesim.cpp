// The scale of a sheet, the places of its views, and the overall dimensions for which they leave room.
//
//     front  side
//     top    isometric view or flat pattern
//                  title block
#include <algorithm>

#include "base/order.h"
#include "cad/drawing/kovexdraft/compose/resim.h"

namespace morvel::kovexdraft {
namespace {

// In paper mm.
constexpr double GORUNUS_ARALIGI = 26;
/// From the frame and the title block to the views,
constexpr Vec2 KENAR_PAYI{10, 8};
/// and what is added to that on the left and at the top for dimensions.
constexpr double OLCU_PAYI = 14;
/// From a view to the line of its overall dimension.
constexpr double OLCU_UZAKLIGI = 9;

/// Keeps a view without extent from dividing by zero.
constexpr double EN_KUCUK_BOY = 1e-9;

Box2 gorunus_alani(Kagit kagit) {
  const Box2 dis = cerceve(kagit);
  return {Vec2{dis.min.x + OLCU_PAYI, dis.min.y + ANTET_BOYU.y} + KENAR_PAYI,
          dis.max - KENAR_PAYI - Vec2{0, OLCU_PAYI}};
}

/// The largest scale at which views of these added widths and heights fit, else the smallest there is.
Olcek olcek_sec(Vec2 toplam, const Box2& alan) {
  const Olcek* sigan = order::first_where(OLCEKLER, [&](const Olcek& olcek) {
    const Vec2 kagitta = toplam * olcek.carpan();
    return kagitta.x + GORUNUS_ARALIGI <= alan.width() && kagitta.y + GORUNUS_ARALIGI <= alan.height();
  });
  return sigan ? *sigan : std::end(OLCEKLER)[-1];
}

/// Dimensions one side of the part's box in a view: the upper one, or the left one. The line keeps clear of the whole
/// view, fasteners and all.
void kenari_olc(Resim& resim, Gorunus ad, OlcuTuru tur) {
  const SayfaGorunusu& gorunus = resim.gorunusler.at(ad);
  const Box2& butun = gorunus.kutu;
  const Box2 kutu = gorunus.kendi_kutu.value_or(butun);
  const bool yatay = tur == OlcuTuru::yatay;
  const double deger = yatay ? kutu.width() : kutu.height();
  if (deger <= kovexbase::TOL) return;

  const Esleme& esleme = gorunus.esleme;
  const Vec2 alt = esleme(kutu.min);
  const Vec2 ust = esleme(kutu.max);
  if (yatay) {
    resim.pafta.olcu_yatay(alt.x, ust.x, ust.y, esleme(butun.max).y + OLCU_UZAKLIGI, deger);
  } else {
    resim.pafta.olcu_dikey(alt.y, ust.y, alt.x, esleme(butun.min).x - OLCU_UZAKLIGI, deger);
  }

  const Vec2 sol_ust{kutu.min.x, kutu.max.y};
  const Vec2 a = yatay ? sol_ust : kutu.min;
  const Vec2 b = yatay ? kutu.max : sol_ust;
  const double uzaklik = OLCU_UZAKLIGI / esleme.s;
  const Vec2 p = yatay ? Vec2{(a.x + b.x) / 2, butun.max.y + uzaklik} : Vec2{butun.min.x - uzaklik, (a.y + b.y) / 2};
  resim.sozluk().otomatik_olculer.push_back({.g = ad,
                                             .t = tur,
                                             .a = yuvarla(a, GORUNUS_BASAMAGI),
                                             .b = yuvarla(b, GORUNUS_BASAMAGI),
                                             .p = yuvarla(p, GORUNUS_BASAMAGI)});
}

}  // namespace

void yerlestir(Resim& resim) {
  const auto boyut = [&](Gorunus ad) { return resim.gorunusler.at(ad).kutu.size(); };
  const auto koy = [&](Gorunus ad, Vec2 sol_alt, double s) {
    SayfaGorunusu& gorunus = resim.gorunusler.at(ad);
    gorunus.esleme = {sol_alt, gorunus.kutu.min, s};
  };
  const auto [en, yukseklik] = boyut(Gorunus::on);
  const double derinlik = boyut(Gorunus::ust).y;
  const Box2 alan = gorunus_alani(resim.ayar.kagit);
  const Olcek olcek = olcek_sec({en + derinlik, yukseklik + derinlik}, alan);
  resim.sozluk().olcek = fmt::format("{}:{}", olcek.kagitta, olcek.modelde);
  resim.sozluk().olculer = kovexbase::yuvarla(Vec3{en, derinlik, yukseklik}, KAGIT_BASAMAGI);

  const double s = olcek.carpan();
  const Vec2 on{alan.min.x, alan.max.y - s * yukseklik};
  const Vec2 ceyrek{on.x + s * en + GORUNUS_ARALIGI, on.y - GORUNUS_ARALIGI};  // Its upper left corner.
  koy(Gorunus::on, on, s);
  koy(Gorunus::yan, {ceyrek.x, on.y}, s);
  koy(Gorunus::ust, {on.x, ceyrek.y - s * derinlik}, s);

  // The fourth view fills what is left, but is never drawn larger than the others.
  const Vec2 izo = boyut(Gorunus::izo);
  const double izo_s = std::max(0.0, std::min({s, (alan.max.x - ceyrek.x) / std::max(izo.x, EN_KUCUK_BOY),
                                               (ceyrek.y - alan.min.y) / std::max(izo.y, EN_KUCUK_BOY)}));
  koy(Gorunus::izo, {ceyrek.x, ceyrek.y - izo_s * izo.y}, izo_s);
}

void dis_olculeri_ciz(Resim& resim) {
  kenari_olc(resim, Gorunus::on, OlcuTuru::yatay);
  kenari_olc(resim, Gorunus::on, OlcuTuru::dikey);
  kenari_olc(resim, Gorunus::ust, OlcuTuru::dikey);
}

}  // namespace morvel::kovexdraft
