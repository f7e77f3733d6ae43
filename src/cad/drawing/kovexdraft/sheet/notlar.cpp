// Everything at the end of a leader: notes, symbols, diameters and balloons. Sizes are in paper mm.
#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/sheet/pafta.h"
#include "cad/kernel/kovexbase/sabitler.h"

namespace morvel::kovexdraft {
namespace {

using kovexbase::TOL;

/// The level stroke between a leader and its text.
constexpr double OMUZ_BOYU = 3;
/// From the end of a leader to the anchor of a text on its right.
constexpr Vec2 OMUZ_YAZISI{4, -YAZI_H / 2 + 0.4};
/// A roughness symbol this close to its surface stands on it, without a leader.
constexpr double PURUZ_YAKINLIGI = 3;
constexpr double KAYNAK_CIZGISI_BOYU = 24;
/// The direction of a diameter's leader when its text stands on the very centre.
constexpr double YEDEK_YON_DERECE = 50;
constexpr double BALON_NOKTASI_R = 0.5;
constexpr double BALON_YAZISI_INISI = 1.1;

Vec2 omuzlu_yazi(Pafta& pafta, Vec2 p, bool sagda, std::string metin) {
  const double yon = sagda ? 1 : -1;
  pafta.cizgi(Sinif::olcu, {p, p + Vec2{yon * OMUZ_BOYU, 0}});
  return pafta.yazi(p + Vec2{yon * OMUZ_YAZISI.x, OMUZ_YAZISI.y}, std::move(metin), YAZI_H,
                    sagda ? Hiza::sol : Hiza::sag);
}

/// A tick with its tip at `uc`, closed to a triangle, and the value under its top bar.
Vec2 puruz_sembolu(Pafta& pafta, Vec2 uc, std::string metin) {
  const Esleme uctan{.kagitta = uc};
  const double yazi_eni = std::max(2.4 * static_cast<double>(text::length(metin)), 8.0);
  pafta.cizgi(Sinif::olcu, {{-2.3, 4}, {0, 0}, {4.6, 8}, {6 + yazi_eni, 8}}, uctan);
  pafta.cizgi(Sinif::olcu, {{-2.3, 4}, {2.3, 4}}, uctan);
  return pafta.yazi(uctan({6, 4.2}), std::move(metin));
}

/// A reference line from `sol_uc`, and under it the size and the triangle of a fillet weld.
Vec2 kaynak_sembolu(Pafta& pafta, Vec2 sol_uc, std::string metin) {
  const Esleme uctan{.kagitta = sol_uc};
  const double x = 3 + std::max(2.3 * static_cast<double>(text::length(metin)), 6.0);
  pafta.cizgi(Sinif::olcu, {{0, 0}, {KAYNAK_CIZGISI_BOYU, 0}}, uctan);
  pafta.cizgi(Sinif::olcu, {{x, 0}, {x, -4}, {x + 4, 0}, {x, 0}}, uctan);
  return pafta.yazi(uctan({1.5, -4.2}), std::move(metin));
}

}  // namespace

Vec2 Pafta::not_yaz(Vec2 a, Vec2 p, std::string metin, Sembol sembol) {
  if (a.distance(p) > (sembol == Sembol::puruz ? PURUZ_YAKINLIGI : TOL)) {
    cizgi(Sinif::olcu, {p, a});
    ok(a, (a - p).normalized());
  }
  const bool sagda = p.x >= a.x;
  if (sembol == Sembol::yok) return omuzlu_yazi(*this, p, sagda, std::move(metin));
  if (sembol == Sembol::puruz) return puruz_sembolu(*this, p, std::move(metin));
  return kaynak_sembolu(*this, sagda ? p : p - Vec2{KAYNAK_CIZGISI_BOYU, 0}, std::move(metin));
}

Vec2 Pafta::olcu_cap(Vec2 merkez, double r, Vec2 p, std::string metin) {
  const double uzaklik = merkez.distance(p);
  const Vec2 yon = uzaklik > TOL ? (p - merkez) / uzaklik : Vec2::polar(1, num::radians(YEDEK_YON_DERECE));
  const Vec2 cemberde = merkez + yon * r;
  const bool icerde = uzaklik < r;
  cizgi(Sinif::olcu, icerde ? Points2{p, cemberde} : Points2{cemberde, p});
  ok(cemberde, icerde ? yon : -yon);
  return omuzlu_yazi(*this, p, p.x >= merkez.x, std::move(metin));
}

DelikNotuYeri delik_notu_yeri(Vec2 merkez, double r, Vec2 yon, double boy) {
  const Vec2 dirsek = merkez + yon * (r + boy);
  const double taraf = yon.x >= 0 ? 1 : -1;
  return {.cemberde = merkez + yon * r,
          .dirsek = dirsek,
          .omuz = dirsek + Vec2{taraf * OMUZ_BOYU, 0},
          .yazi = dirsek + Vec2{taraf * OMUZ_YAZISI.x, OMUZ_YAZISI.y},
          .hiza = taraf > 0 ? Hiza::sol : Hiza::sag};
}

DelikNotu Pafta::delik_notu(Vec2 merkez, double r, Vec2 yon, double boy, std::string metin) {
  const DelikNotu not_{merkez, r, sozluk_.cizgi.size(), sozluk_.yazi.size()};
  const DelikNotuYeri yer = delik_notu_yeri(merkez, r, yon, boy);
  cizgi(Sinif::olcu, {yer.cemberde, yer.dirsek, yer.omuz});
  ok(yer.cemberde, -yon);
  yazi(yer.yazi, std::move(metin), YAZI_H, yer.hiza);
  return not_;
}

void Pafta::delik_notunu_tasi(const DelikNotu& not_, Vec2 yon, double boy) {
  const DelikNotuYeri yer = delik_notu_yeri(not_.merkez, not_.r, yon, boy);
  const std::size_t yeni = sozluk_.cizgi.size();
  cizgi(Sinif::olcu, {yer.cemberde, yer.dirsek, yer.omuz});
  ok(yer.cemberde, -yon);
  // The callout's records keep their places among the others.
  std::move(sozluk_.cizgi.begin() + static_cast<std::ptrdiff_t>(yeni), sozluk_.cizgi.end(),
            sozluk_.cizgi.begin() + static_cast<std::ptrdiff_t>(not_.cizgi));
  sozluk_.cizgi.resize(yeni);
  YaziKaydi& yazi = sozluk_.yazi.at(not_.yazi);
  yazi.p = yuvarla(yer.yazi);
  yazi.hiza = yer.hiza;
}

void Pafta::balon(Vec2 nokta, Vec2 merkez, int no) {
  const Vec2 yon = nokta == merkez ? Vec2{} : (merkez - nokta).normalized();
  cizgi(Sinif::balon, {nokta, merkez - yon * BALON_R});
  daire(Sinif::gorunen, nokta, BALON_NOKTASI_R);
  daire(Sinif::balon, merkez, BALON_R);
  yazi(merkez - Vec2{0, BALON_YAZISI_INISI}, std::to_string(no), YAZI_H, Hiza::orta);
}

}  // namespace morvel::kovexdraft
