// The holes of a view: centre lines, thread symbols, and one callout for each group of equal holes.
#include <limits>
#include <variant>

#include "base/number.h"
#include "base/order.h"
#include "base/point_grid.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/compose/resim.h"
#include "cad/drawing/kovexdraft/views/daireler.h"

namespace morvel::kovexdraft {
namespace {

using kovexcore::DelikBilgisi;
using kovexcore::DelikTipi;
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
/// Where a line would run through a callout's text, its leader turns by a step of this many degrees, or grows longer,
/// until the text stands free, or as free as it can.
constexpr double KILAVUZ_ADIMI_DERECE = 18;
constexpr double UZUN_KILAVUZLAR[] = {KILAVUZ_BOYU, 12, 18, 26};
/// A text stands free with this much paper round it, in mm.
constexpr double YAZI_PAYI = 0.4;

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

/// One circle for each centre, the widest of those round it: concentric circles, as a counterbore's and its bore's,
/// take one centre mark, not one over another.
std::vector<Daire> merkez_daireleri(std::span<const Daire> daireler) {
  std::vector<Daire> merkezler;
  PointGrid<Vec2> izgara(DIS_TOLERANSI);
  for (const Daire& daire : daireler) {
    if (const std::optional<std::size_t> ayni = izgara.first_within(daire.c, DIS_TOLERANSI)) {
      merkezler[*ayni].r = std::max(merkezler[*ayni].r, daire.r);
      continue;
    }
    izgara.add(daire.c);
    merkezler.push_back(daire);
  }
  return merkezler;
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

/// A through hole runs as far as the wall at it, or further.
bool kor_mu(const DelikBilgisi& delik) {
  return delik.derinlik && !(delik.kalinlik && *delik.derinlik >= *delik.kalinlik - DIS_TOLERANSI);
}

std::string derinligi(std::optional<double> derinlik) { return derinlik ? " ↧" + sayi(*derinlik) : ""; }

/// What a shop needs to make the hole: its bore or thread, the depth of a blind one, and its head.
std::string delik_metni(const DelikBilgisi& delik, const DisliDelikKaydi* dis, Dil dil) {
  const std::string matkap = "Ø" + sayi(delik.cap) + derinligi(kor_mu(delik) ? delik.derinlik : std::nullopt);
  std::string metin = matkap;
  if (dis) {
    metin = dis->boyut + derinligi(dis->derinlik);
    // A tap drill that runs deeper than its thread is given too.
    if (kor_mu(delik) && dis->derinlik && *delik.derinlik > *dis->derinlik + DIS_TOLERANSI) metin += " / " + matkap;
  }
  if (delik.tip == DelikTipi::kademe && delik.ust_cap > 0) {
    metin += fmt::format(", {} Ø{} × {}", ETIKET.kademe(dil), sayi(delik.ust_cap), sayi(delik.ust_derinlik));
  } else if (delik.tip == DelikTipi::havsa && delik.ust_cap > 0) {
    metin += fmt::format(", {} Ø{} × {}°", ETIKET.havsa(dil), sayi(delik.ust_cap), sayi(delik.havsa_aci.value_or(0)));
  }
  return metin;
}

/// The thread cut in that hole, if any.
const DisliDelikKaydi* delikteki_dis(const DelikBilgisi& delik, std::span<const DisliDelikKaydi> dislidelikler) {
  if (delik.tip != DelikTipi::disli) return nullptr;
  return order::first_where(dislidelikler, [&](const DisliDelikKaydi& dis) {
    return dis.c.distance(delik.c) < DIS_TOLERANSI && std::abs(std::abs(dis.n.dot(delik.n)) - 1) < 1 - EKSENEL_KOSINUS;
  });
}

/// One callout: alike holes, each with the circle on which it is labelled.
struct Not {
  std::vector<Daire> daireler;
  std::string metin;  ///< Where the hole is more than a diameter.
};

/// Takes the circles of the view that are the hole's own (its bore, its counterbore or countersink) out of the
/// running, and gives the circle to label: the widest of them. A hole whose circles its fastener hides is labelled
/// where its bore would show, if it enters from the observer's side.
std::optional<Daire> delik_dairesi(const DelikBilgisi& delik, const Bakis& yon, const SayfaGorunusu& gorunus,
                                   std::span<const Daire> daireler, const PointGrid<Vec2>& merkezler,
                                   std::vector<bool>& alinan) {
  const double eksen = delik.n.dot(yon.n);
  if (std::abs(eksen) < EKSENEL_KOSINUS) return std::nullopt;
  const Vec2 merkez = yon.uv(delik.c);
  std::optional<Daire> etiket;
  for (const std::size_t i : merkezler.within(merkez, DIS_TOLERANSI)) {
    const Daire& daire = daireler[i];
    const bool kendi = std::abs(daire.r - delik.cap / 2) < DIS_TOLERANSI ||
                       (delik.ust_cap > 0 && std::abs(daire.r - delik.ust_cap / 2) < DIS_TOLERANSI);
    if (alinan[i] || !kendi || daire.c.distance(merkez) >= DIS_TOLERANSI) continue;
    alinan[i] = true;
    if (!etiket || daire.r > etiket->r) etiket = daire;
  }
  if (etiket || eksen < 0) return etiket;
  const bool ortulu = std::ranges::any_of(gorunus.baglantilar, [&](const Box2& kutu) { return kutu.contains(merkez); });
  if (!ortulu) return std::nullopt;
  return Daire{merkez, std::max(delik.cap, delik.ust_cap) / 2};
}

/// A circle inside a fastener's outline is the fastener's, not a hole of the part.
bool baglantinin(const Daire& daire, const SayfaGorunusu& gorunus) {
  const Box2 kutu{daire.c - Vec2{daire.r, daire.r}, daire.c + Vec2{daire.r, daire.r}};
  return std::ranges::any_of(gorunus.baglantilar,
                             [&](const Box2& baglanti) { return baglanti.grown(DIS_TOLERANSI).contains(kutu); });
}

/// The callouts of a view by what they say: plain diameters first, smallest first, then the rest in text order.
std::map<DelikOlcusu, Not> notlari_topla(const Resim& resim, Gorunus ad, std::span<const Delik> delikler) {
  const SayfaGorunusu& gorunus = resim.gorunusler.at(ad);
  const Bakis& yon = bakis(ad);
  PointGrid<Vec2> merkezler(DIS_TOLERANSI);
  for (const Delik& delik : delikler) merkezler.add(delik.c);
  std::vector<bool> alinan(delikler.size(), false);

  std::map<DelikOlcusu, Not> notlar;
  const auto ekle = [&](DelikOlcusu olcu, const Daire& daire, std::string metin) {
    Not& not_ = notlar[std::move(olcu)];
    not_.daireler.push_back(daire);
    not_.metin = std::move(metin);
  };
  const std::vector<Daire> tamlar(delikler.begin(), delikler.end());
  for (const auto& [id, kayitlar] : resim.ek.delikbilgi) {
    for (const DelikBilgisi& delik : kayitlar) {
      const std::optional<Daire> daire = delik_dairesi(delik, yon, gorunus, tamlar, merkezler, alinan);
      if (!daire) continue;
      const std::string metin = delik_metni(delik, delikteki_dis(delik, resim.ek.dislidelikler), resim.ayar.dil);
      // A plain through hole is one with every other circle of its diameter.
      if (metin == "Ø" + sayi(delik.cap)) {
        ekle(num::round(delik.cap, 2), *daire, "");
      } else {
        ekle(metin, *daire, metin);
      }
    }
  }
  for (std::size_t i = 0; i < delikler.size(); ++i) {
    const Delik& delik = delikler[i];
    if (alinan[i] || baglantinin(delik, gorunus)) continue;
    if (delik.dis) {
      ekle(delik.dis->boyut, delik, delik.dis->boyut);
    } else {
      ekle(num::round(2 * delik.r, 2), delik, "");
    }
  }
  return notlar;
}

struct Kilavuz {
  Vec2 yon;
  double boy = KILAVUZ_BOYU;
};

/// The leaders to try, the given one first: each length in turn, at every angle of the fan, nearest first.
std::vector<Kilavuz> kilavuz_adaylari(double derece) {
  std::vector<double> acilar;
  for (double fark = 0; fark < 180; fark += KILAVUZ_ADIMI_DERECE) {
    acilar.push_back(derece + fark);
    if (fark > 0) acilar.push_back(derece - fark);
  }
  std::vector<Kilavuz> adaylar;
  for (const double boy : UZUN_KILAVUZLAR) {
    for (const double aci : acilar) adaylar.push_back({Vec2::polar(1, num::radians(aci)), boy});
  }
  return adaylar;
}

/// The place where the fewest lines and texts meet the callout's text or its leader runs through a text, the first of
/// those: its own while nothing meets it there. The text stays on the sheet, off the title block and other views.
std::optional<Kilavuz> kilavuz_sec(const Resim& resim, const YerlesecekNot& not_) {
  const Box2 sayfa = cerceve(resim.ayar.kagit);
  const Box2 antet = antet_kutusu(resim.ayar.kagit);
  const std::string& metin = resim.pafta.sozluk().yazi.at(not_.kayit.yazi).m;
  std::optional<Kilavuz> secilen;
  std::size_t en_az = std::numeric_limits<std::size_t>::max();
  for (const Kilavuz& aday : kilavuz_adaylari(not_.derece)) {
    const DelikNotuYeri yer = delik_notu_yeri(not_.kayit.merkez, not_.kayit.r, aday.yon, aday.boy);
    const Box2 kutu = yazi_kutusu({.p = yer.yazi, .m = metin, .hiza = yer.hiza}).grown(YAZI_PAYI);
    const bool baska_gorunuste = std::ranges::any_of(resim.gorunusler, [&](const auto& gorunus) {
      return gorunus.first != not_.g && gorunus.second.kagitta().intersects(kutu);
    });
    if (!sayfa.contains(kutu) || antet.intersects(kutu) || baska_gorunuste) continue;
    const std::size_t engel = resim.pafta.degenler(kutu, &not_.kayit) +
                              resim.pafta.kestigi_yazilar(Points2{yer.cemberde, yer.dirsek, yer.omuz}, &not_.kayit);
    if (engel < en_az) {
      en_az = engel;
      secilen = aday;
    }
    if (engel == 0) break;
  }
  return secilen;
}

/// The callout goes to the highest hole of the group, and of those to the rightmost.
void notu_yaz(Resim& resim, Gorunus ad, const DelikOlcusu& olcu, const Not& not_, double derece) {
  const Esleme& esleme = resim.gorunusler.at(ad).esleme;
  const Daire& delik =
      *order::first_max(not_.daireler, [](const Daire& aday) { return std::pair(aday.c.y, aday.c.x); });
  const Vec2 yon = Vec2::polar(1, num::radians(derece));
  const std::string adet = not_.daireler.size() > 1 ? fmt::format("{}× ", not_.daireler.size()) : "";

  const DelikNotu kayit =
      resim.pafta.delik_notu(esleme(delik.c), delik.r * esleme.s, yon, KILAVUZ_BOYU,
                             adet + (not_.metin.empty() ? "Ø" + sayi(std::get<double>(olcu)) : not_.metin));
  std::vector<OlcuKaydi>& olculer = resim.sozluk().otomatik_olculer;
  resim.delik_notlari.push_back({ad, kayit, derece, olculer.size(), delik.c, delik.r});
  olculer.push_back({.g = ad,
                     .t = OlcuTuru::cap,
                     .c = yuvarla(delik.c, GORUNUS_BASAMAGI),
                     .r = num::round(delik.r, GORUNUS_BASAMAGI),
                     .p = yuvarla(delik.c + yon * (delik.r + KILAVUZ_BOYU / esleme.s), GORUNUS_BASAMAGI),
                     .on = adet,
                     .metin = not_.metin});
}

void notlari_yaz(Resim& resim, Gorunus ad, std::span<const Delik> delikler) {
  std::size_t sira = 0;
  for (const auto& [olcu, not_] : notlari_topla(resim, ad, delikler)) {
    if (sira == AZAMI_NOT) break;
    notu_yaz(resim, ad, olcu, not_, KILAVUZ_ACILARI_DERECE[sira++ % std::size(KILAVUZ_ACILARI_DERECE)]);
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
  for (const Daire& daire : merkez_daireleri(tamlar)) eksenleri_ciz(resim.pafta, daire, esleme);
  for (const Delik& delik : delikler) {
    if (delik.dis) disi_ciz(resim.pafta, delik, esleme);
  }
  if (resim.ayar.otomatik) notlari_yaz(resim, ad, delikler);
}

void delik_notlarini_yerlestir(Resim& resim) {
  for (const YerlesecekNot& not_ : resim.delik_notlari) {
    const std::optional<Kilavuz> kilavuz = kilavuz_sec(resim, not_);
    if (!kilavuz) continue;
    resim.pafta.delik_notunu_tasi(not_.kayit, kilavuz->yon, kilavuz->boy);
    const double s = resim.gorunusler.at(not_.g).esleme.s;
    resim.sozluk().otomatik_olculer.at(not_.olcu).p =
        yuvarla(not_.c + kilavuz->yon * (not_.r + kilavuz->boy / s), GORUNUS_BASAMAGI);
  }
}

}  // namespace morvel::kovexdraft
