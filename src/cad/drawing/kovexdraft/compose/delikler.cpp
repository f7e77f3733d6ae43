// The holes of a view: centre lines, thread symbols, and one callout for each group of equal holes.
#include <variant>

#include "base/number.h"
#include "base/order.h"
#include "base/point_grid.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/compose/resim.h"
#include "cad/drawing/kovexdraft/views/daireler.h"

namespace morvel::kovexdraft {
namespace {

using kovexcore::DisliDelikKaydi;

/// A tapped hole shows as a circle when its axis is within about 2.5° of the direction of view,
constexpr double EKSENEL_KOSINUS = 0.999;
/// and it is the circle whose centre and radius differ from its own by less than this, in model mm.
constexpr double DIS_TOLERANSI = 0.05;

// In paper mm.
constexpr double EKSEN_TASMASI = 2.5;
constexpr double KILAVUZ_BOYU = 7;

constexpr std::size_t AZAMI_NOT = 6;
/// Successive leaders fan out, so that those of concentric circles do not cover each other.
constexpr double KILAVUZ_ACILARI_DERECE[] = {50, 68, 86};

struct Delik : Daire {
  const DisliDelikKaydi* dis = nullptr;
};

/// A diameter or a thread's designation. Diameters sort first.
using DelikOlcusu = std::variant<double, std::string>;

std::vector<Delik> disli_eslestir(std::span<const Daire> daireler, const Bakis& yon,
                                  std::span<const DisliDelikKaydi> dislidelikler) {
  std::vector<Delik> delikler;
  PointGrid<Vec2> merkezler(DIS_TOLERANSI);
  for (const Daire& daire : daireler) {
    delikler.push_back({daire});
    merkezler.add(daire.c);
  }
  for (const DisliDelikKaydi& dis : dislidelikler) {
    if (std::abs(dis.n.dot(yon.n)) < EKSENEL_KOSINUS) continue;
    const Vec2 merkez = yon.uv(dis.c);
    for (const std::size_t i : merkezler.within(merkez, DIS_TOLERANSI)) {
      Delik& delik = delikler[i];
      if (delik.c.distance(merkez) < DIS_TOLERANSI && std::abs(delik.r - dis.cap / 2) < DIS_TOLERANSI) delik.dis = &dis;
    }
  }
  return delikler;
}

void eksenleri_ciz(Pafta& pafta, const Daire& daire, const Esleme& esleme) {
  const Vec2 merkez = esleme(daire.c);
  const double kol = daire.r * esleme.s + EKSEN_TASMASI;
  for (const Vec2 yari : {Vec2{kol, 0}, Vec2{0, kol}}) pafta.cizgi(Sinif::eksen, {merkez - yari, merkez + yari});
}

/// Three quarters of a thin circle of the thread's nominal diameter, open at the upper right.
void disi_ciz(Pafta& pafta, const Delik& delik, const Esleme& esleme) {
  const double anma_capi = num::to_real(text::mid(delik.dis->boyut, 1));
  Points2 noktalar;
  for (int derece = 90; derece <= 360; derece += 10) {
    noktalar.push_back(delik.c + Vec2::polar(anma_capi / 2, num::radians(derece)));
  }
  pafta.cizgi(Sinif::ince, std::move(noktalar), esleme);
}

/// The callout goes to the highest hole of the group, and of those to the rightmost.
void notu_yaz(Resim& resim, Gorunus ad, const DelikOlcusu& olcu, const std::vector<Delik>& grup, double derece) {
  const Esleme& esleme = resim.gorunusler.at(ad).esleme;
  const Delik& delik = *order::first_max(grup, [](const Delik& aday) { return std::pair(aday.c.y, aday.c.x); });
  const Vec2 yon = Vec2::polar(1, num::radians(derece));
  const std::string adet = grup.size() > 1 ? fmt::format("{}× ", grup.size()) : "";
  const std::string* dis = std::get_if<std::string>(&olcu);

  resim.pafta.delik_notu(esleme(delik.c), delik.r * esleme.s, yon, KILAVUZ_BOYU,
                         adet + (dis ? *dis : "Ø" + sayi(std::get<double>(olcu))));
  resim.sozluk().otomatik_olculer.push_back(
      {.g = ad,
       .t = OlcuTuru::cap,
       .c = yuvarla(delik.c, GORUNUS_BASAMAGI),
       .r = num::round(delik.r, GORUNUS_BASAMAGI),
       .p = yuvarla(delik.c + yon * (delik.r + KILAVUZ_BOYU / esleme.s), GORUNUS_BASAMAGI),
       .on = adet,
       .metin = dis ? *dis : ""});
}

void notlari_yaz(Resim& resim, Gorunus ad, std::span<const Delik> delikler) {
  std::map<DelikOlcusu, std::vector<Delik>> gruplar;
  for (const Delik& delik : delikler) {
    gruplar[delik.dis ? DelikOlcusu(delik.dis->boyut) : DelikOlcusu(num::round(2 * delik.r, 2))].push_back(delik);
  }
  std::size_t sira = 0;
  for (const auto& [olcu, grup] : gruplar) {
    if (sira == AZAMI_NOT) break;
    notu_yaz(resim, ad, olcu, grup, KILAVUZ_ACILARI_DERECE[sira++ % std::size(KILAVUZ_ACILARI_DERECE)]);
  }
}

}  // namespace

void delikleri_isaretle(Resim& resim, Gorunus ad, Yakalananlar& yakalananlar) {
  const SayfaGorunusu& gorunus = resim.gorunusler.at(ad);
  const Esleme& esleme = gorunus.esleme;
  const auto kaydet = [&](const Daire& daire, bool tam) {
    const Vec2 merkez = esleme(daire.c);
    resim.sozluk().daireler.push_back({ad, yuvarla(merkez), num::round(daire.r * esleme.s, KAGIT_BASAMAGI), tam});
    yakalananlar.ekle(merkez);
  };
  const std::vector<Daire> tamlar = tam_daireler(gorunus.gorunen);
  for (const Daire& daire : tamlar) kaydet(daire, true);
  for (const Daire& daire : eksik_daireler(gorunus.gorunen, tamlar)) kaydet(daire, false);

  const std::vector<Delik> delikler = disli_eslestir(tamlar, bakis(ad), resim.ek.dislidelikler);
  for (const Delik& delik : delikler) eksenleri_ciz(resim.pafta, delik, esleme);
  for (const Delik& delik : delikler) {
    if (delik.dis) disi_ciz(resim.pafta, delik, esleme);
  }
  if (resim.ayar.otomatik) notlari_yaz(resim, ad, delikler);
}

}  // namespace morvel::kovexdraft
