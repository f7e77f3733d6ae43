// One view put on paper, with the edges and points that the front end lets the user pick in it.
#include "base/number.h"
#include "cad/drawing/kovexdraft/compose/resim.h"
#include "cad/kernel/kovexcore/sketch/egri.h"

namespace morvel::kovexdraft {
namespace {

using kovexcore::SekilTuru;

/// A view at a smaller scale than this found no room.
constexpr double EN_KUCUK_OLCEK = 1e-9;
/// For the whole sheet: the most edges, and the most snap points on their ends.
constexpr std::size_t AZAMI_SECILIR = 6000;
/// Snap points that agree to this many decimals of a paper mm are one.
constexpr int YAKALAMA_BASAMAGI = 2;

constexpr Vec2 ACINIM_BASLIGI{0, -5};
constexpr double ACINIM_BASLIGI_H = 2.6;

void sekil_ciz(Pafta& pafta, const kovexcore::EskizSekli& sekil, const Esleme& esleme) {
  // Construction geometry is drawn as centre lines, the rest as visible edges.
  const Sinif sinif = sekil.yapi ? Sinif::eksen : Sinif::gorunen;
  switch (sekil.t) {
    case SekilTuru::cizgi:
      return pafta.cizgi(sinif, {sekil.a, sekil.b}, esleme);
    case SekilTuru::daire:
      // Unlike a line, a circle is handed over in paper units, so centre and radius are mapped
      // here.
      return pafta.daire(sinif, esleme(sekil.c), sekil.r * esleme.s);
    case SekilTuru::dikdortgen:
      return pafta.cizgi(sinif, {sekil.a, {sekil.b.x, sekil.a.y}, sekil.b, {sekil.a.x, sekil.b.y}, sekil.a}, esleme);
    case SekilTuru::yay:
      return pafta.cizgi(sinif, kovexcore::yay_ornekle(sekil.a, sekil.b, sekil.m), esleme);
    case SekilTuru::spline: {
      Points2 noktalar = kovexcore::spline_ornekle(sekil.nok);
      // The last given point is added so that the curve ends exactly on it; the check is needed
      // because back() on an empty list is undefined.
      if (!sekil.nok.empty()) noktalar.push_back(sekil.nok.back());
      return pafta.cizgi(sinif, std::move(noktalar), esleme);
    }
    default:
      return;
  }
}

void acinim_ciz(Resim& resim, const SayfaGorunusu& gorunus, const Esleme& esleme) {
  const kovexcore::SacAcinimi& acinim = *gorunus.acinim;
  for (const kovexcore::EskizSekli& sekil : acinim.sekiller) sekil_ciz(resim.pafta, sekil, esleme);
  // The summary's outer size is preferred; without a summary the pattern's own length and width
  // are printed.
  const Vec2 dis = acinim.ozet ? acinim.ozet->dis : Vec2{acinim.boy, acinim.en};
  const std::string baslik = ETIKET.acinim(resim.ayar.dil) + (gorunus.acinim_no.empty() ? "" : " " + gorunus.acinim_no);
  resim.pafta.yazi(esleme.kagitta + ACINIM_BASLIGI,
                   fmt::format("{} · {} × {} · t {}", baslik, sayi(dis.x), sayi(dis.y), sayi(acinim.kalinlik)),
                   ACINIM_BASLIGI_H);
}

void kesiti_tara(Pafta& pafta, const SayfaGorunusu& kesit) {
  pafta.tara(Sinif::ince, kesit.alanlar, kesit.esleme);
  const Box2 kutu = kesit.kagitta();
  pafta.yazi({kutu.center().x, kutu.min.y - KESIT_BASLIGI_ARALIGI}, "A-A", BASLIK_H, Hiza::orta);
}

// The view's place as the sheet's dictionary keeps it. The user's annotations are mapped through
// this rounded record and not through gorunus.esleme, so its precision bounds theirs.
GorunusYeri gorunus_yeri(const SayfaGorunusu& gorunus) {
  const Esleme& esleme = gorunus.esleme;
  const Vec2 kose = yuvarla(esleme.kagitta, GORUNUS_BASAMAGI);
  const Vec2 boyut = yuvarla(gorunus.kutu.size() * esleme.s);
  return {kose.x, kose.y, esleme.gorunuste.x, esleme.gorunuste.y, esleme.s, boyut.x, boyut.y};
}

void kenarlari_kaydet(std::vector<SecilirKenar>& kenarlar, Gorunus ad, const SayfaGorunusu& gorunus) {
  for (const GorunusParcasi& parca : gorunus.gorunen) {
    // The list is the whole sheet's, so views drawn later get only what earlier ones left of the
    // limit. Only straight visible edges can be picked.
    if (parca.t != ParcaTuru::cizgi || kenarlar.size() >= AZAMI_SECILIR) continue;
    kenarlar.push_back({ad, yuvarla(gorunus.esleme(parca.nok.front())), yuvarla(gorunus.esleme(parca.nok.back()))});
  }
}

void uclari_kaydet(const PaftaSozlugu& sozluk, const SayfaGorunusu& gorunus, Yakalananlar& yakalananlar) {
  for (const GorunusParcalari* parcalar : {&gorunus.gorunen, &gorunus.teget}) {
    for (const GorunusParcasi& parca : *parcalar) {
      // A full circle has no ends; its centre is added by delikleri_isaretle.
      if (parca.t == ParcaTuru::daire) continue;
      for (const Vec2 uc : {parca.nok.front(), parca.nok.back()}) {
        // The limit is tested here and not in ekle, so circle centres are still recorded on a
        // sheet that has reached it.
        if (sozluk.yakala.size() < AZAMI_SECILIR) yakalananlar.ekle(gorunus.esleme(uc));
      }
    }
  }
}

}  // namespace

void Yakalananlar::ekle(Vec2 kagitta) {
  // Compared at two decimals but stored at the usual rounding: 10.001 and 10.004 both compare as
  // 10.00, and the first to come is kept. Each view has its own set, so the same spot may be
  // listed once for each view.
  if (gorulenler_.insert(yuvarla(kagitta, YAKALAMA_BASAMAGI)).second) liste_.push_back({ad_, yuvarla(kagitta)});
}

void gorunusu_ciz(Resim& resim, Gorunus ad) {
  SayfaGorunusu& gorunus = resim.gorunusler.at(ad);
  // Such a view is neither drawn nor entered in the dictionary, which makes annotations on it drop
  // out too.
  if (gorunus.esleme.s <= EN_KUCUK_OLCEK) return;
  if (gorunus.acinim) return acinim_ciz(resim, gorunus, gorunus.esleme);
  // Must come before anything that reads gorunen: the drawing, the pickable edges, the snap points
  // and the holes. The quick edges are moved out, so a second call for the same view would find
  // none.
  if (resim.agir) gorunus.gorunen = hizli_sec(std::exchange(gorunus.hizli, {}), gorunus.esleme.s);

  const GorunusYeri yer = gorunus_yeri(gorunus);
  if (!gorunus.alanlar.empty()) kesiti_tara(resim.pafta, gorunus);
  if (ad == Gorunus::ust && resim.kesit_y) {
    // The top view's v is the model's Y, and the observer of the front view stands below it.
    resim.pafta.kesit_isareti(yer, {.k = *resim.kesit_y, .n_ekran = {0, -1}}, "A", Sinif::eksen);
  }
  resim.pafta.gorunus_ciz(gorunus, gorunus.esleme);
  // The isometric view gets no entry, hence no picking, no hole callouts and no annotations.
  if (ad == Gorunus::izo) return;

  PaftaSozlugu& sozluk = resim.sozluk();
  sozluk.gorunusler[ad] = yer;
  kenarlari_kaydet(sozluk.kenarlar, ad, gorunus);
  Yakalananlar yakalananlar(ad, sozluk.yakala);
  uclari_kaydet(sozluk, gorunus, yakalananlar);
  // Shares the collector with the edge ends, so that a hole's centre lying on one of them is not
  // listed twice.
  delikleri_isaretle(resim, ad, yakalananlar);
}

}  // namespace morvel::kovexdraft
