// Scores the views of the right size against the outline, and turns to the edge match when none of them has lines.
#include "geometry/bendpdf/arama.h"

#include <tuple>

#include "base/geometry.h"
#include "base/order.h"
#include "geometry/bendpdf/cizgiler.h"
#include "geometry/bendpdf/kenar.h"
#include "geometry/bendpdf/yazilar.h"

namespace morvel::bendpdf {
namespace {

constexpr std::size_t DEGERLENDIRILEN_ADAY = 12;
constexpr std::size_t ORNEK_SAYISI = 300;

RenkliNesneler renklere_ayir(const Kume& nesneler) {
  const auto diger = [](const SayfaNesnesi& nesne) {
    return !nesne.stroking_color.empty() && !siyah(nesne) && !kirmizi(nesne);
  };
  return {sec(nesneler, siyah), sec(nesneler, kirmizi), sec(nesneler, diger)};
}

/// The strokes of a page as each view sees them. Turning them all is costly, so it is done once for a view.
class SayfaNesneleri {
 public:
  explicit SayfaNesneleri(const pdf::Page& sayfa) {
    for (const auto* liste : {&sayfa.lines, &sayfa.curves, &sayfa.rects}) {
      for (const SayfaNesnesi& nesne : *liste) hepsi_.push_back(&nesne);
    }
    dik_ = renklere_ayir(hepsi_);
  }

  const RenkliNesneler& dik() const { return dik_; }

  /// Turned by -`aci` about `merkez`.
  const RenkliNesneler& donmus(double aci, Vec2 merkez) {
    if (std::abs(aci) <= DIK_SAYILAN_ACI_DERECE) return dik_;
    const auto [girdi, yeni] =
        donmusler_.try_emplace({num::round(aci, 2), num::round(merkez.x, 0), num::round(merkez.y, 0)});
    Donmus& sayfa = girdi->second;
    if (yeni) {
      sayfa.nesneler = dondur_nesneler(hepsi_, {merkez, -aci});
      sayfa.renkler = renklere_ayir(tumu(sayfa.nesneler));
    }
    return sayfa.renkler;
  }

 private:
  struct Donmus {
    std::vector<SayfaNesnesi> nesneler;
    RenkliNesneler renkler;
  };

  Kume hepsi_;
  RenkliNesneler dik_;
  OrderedMap<std::tuple<double, double, double>, Donmus> donmusler_;
};

bool cizgili(const std::optional<PdfBukumSonucu>& sonuc) { return sonuc && !sonuc->cizgiler.empty(); }

class Arama {
 public:
  Arama(const pdf::Page& sayfa, Konturlar konturlar, int beklenen)
      : nesneler_(sayfa),
        konturlar_(konturlar),
        kontur_kutusu_(partsvg::bbox(konturlar)),
        ornek_(nokta_ornegi(konturlar, ORNEK_SAYISI)),
        beklenen_(beklenen) {}

  /// The few views whose boxes fit best.
  std::vector<GorunusAdayi> kutu_adaylari(Vec2 sayfa, std::span<const double> olcekler,
                                          std::span<const Vec2> antet) const {
    auto adaylar = gorunus_adaylari(nesneler_.dik().siyah, {sayfa, kontur_kutusu_.size(), olcekler, antet});
    adaylar.resize(std::min(adaylar.size(), DEGERLENDIRILEN_ADAY));
    return adaylar;
  }

  /// The view in the box that the edge match gives the outline.
  std::optional<GorunusAdayi> yedek_aday(std::span<const double> olcekler) {
    const std::optional<KenarEslesmesi> eslesme = kenar_eslestir(konturlar_, nesneler_.dik().siyah, olcekler);
    if (!eslesme) return std::nullopt;
    Points2 koseler = kontur_kutusu_.corners();
    std::ranges::transform(koseler, koseler.begin(), *eslesme);
    const Vec2 merkez = geom::mean(koseler);
    const double aci = std::abs(eslesme->aci) > DIK_SAYILAN_ACI_DERECE ? eslesme->aci : 0;
    if (aci != 0) std::ranges::transform(koseler, koseler.begin(), Dondurme(merkez, -aci));

    const Box2 gorunus = Box2::of(koseler);
    const Kume& siyahlar = nesneler_.donmus(aci, merkez).siyah;
    const Kume icerdekiler = icindekiler(siyahlar, gorunus);
    for (const double esik : kontur_esikleri(siyahlar)) {
      const Kume kalinlar = sec(icerdekiler, [&](const SayfaNesnesi& nesne) { return nesne.linewidth >= esik; });
      if (kalinlar.size() < EN_AZ_KONTUR_NESNESI) continue;
      return GorunusAdayi{0, eslesme->olcek, kopyala(kalinlar), gorunus, esik, aci, merkez};
    }
    return std::nullopt;
  }

  /// Each candidate with its best placement, best first.
  std::vector<DegerlendirilenAday> degerlendir(std::span<const GorunusAdayi> adaylar) {
    std::vector<DegerlendirilenAday> sonuc;
    for (const GorunusAdayi& aday : adaylar) {
      const PointTree noktalar(sayfa_noktalari(aday));
      std::vector<DegerlendirilenAday> denemeler;
      for (const Donusum& donusum : DONUSUMLER) {
        // A median of few samples can be perfect by chance, with the outline lying across the view.
        if (aday.aykiri(donusum.cevir(kontur_kutusu_.size()))) continue;
        const Yerlesim yerlesim{donusum, kontur_kutusu_, aday.kutu, aday.olcek};
        denemeler.push_back({hizalama_hatasi(ornek_, yerlesim, noktalar), yerlesim, &aday});
      }
      sonuc.push_back(*order::first_min(denemeler, &DegerlendirilenAday::hata));
    }
    order::sort(sonuc, &DegerlendirilenAday::hata);
    return sonuc;
  }

  /// The first result with lines, or else the first without. No value when no candidate is aligned well enough.
  std::optional<PdfBukumSonucu> cizgi_dene(std::span<const DegerlendirilenAday> adaylar) {
    std::optional<PdfBukumSonucu> cizgisiz;
    for (const DegerlendirilenAday& aday : adaylar) {
      if (!aday.hizali()) break;
      PdfBukumSonucu sonuc = cizgiler(aday);
      if (!sonuc.cizgiler.empty()) return sonuc;
      if (!cizgisiz) cizgisiz = std::move(sonuc);
    }
    return cizgisiz;
  }

  PdfBukumSonucu cizgiler(const DegerlendirilenAday& aday) {
    return gorunusten_cizgiler(aday, nesneler_.donmus(aday.gorunus->aci, aday.gorunus->merkez), beklenen_);
  }

 private:
  /// What the outline is measured against: the ends of the black strokes in the view, thin ones too.
  Points2 sayfa_noktalari(const GorunusAdayi& aday) {
    Points2 noktalar = uc_noktalari(icindekiler(nesneler_.donmus(aday.aci, aday.merkez).siyah, aday.kutu));
    if (!noktalar.empty()) return noktalar;
    for (const SayfaNesnesi& nesne : aday.nesneler) noktalar.insert(noktalar.end(), {kutu(nesne).min, kutu(nesne).max});
    return noktalar;
  }

  SayfaNesneleri nesneler_;
  Konturlar konturlar_;
  Box2 kontur_kutusu_;
  Points2 ornek_;
  int beklenen_;
};

}  // namespace

PdfBukumSonucu hesapla(const pdf::Page& sayfa, Konturlar konturlar, int beklenen) {
  const std::vector<pdf::Word> kelimeler = sayfa.words();
  const std::vector<double> denenecekler = olcekler(kelimeler);
  Arama arama(sayfa, konturlar, beklenen);

  const auto adaylar = arama.kutu_adaylari({sayfa.width, sayfa.height}, denenecekler, antet_sozcukleri(kelimeler));
  const std::vector<DegerlendirilenAday> sirali = arama.degerlendir(adaylar);
  const std::optional<PdfBukumSonucu> kutudan = arama.cizgi_dene(sirali);
  if (cizgili(kutudan)) return *kutudan;

  const std::optional<GorunusAdayi> yedek = arama.yedek_aday(denenecekler);
  std::optional<PdfBukumSonucu> kenardan = yedek ? arama.cizgi_dene(arama.degerlendir({&*yedek, 1})) : std::nullopt;
  if (cizgili(kenardan)) {
    kenardan->gorunus->kenardan = true;
    return *kenardan;
  }

  if (kutudan) return *kutudan;
  if (kenardan) return *kenardan;
  if (!sirali.empty()) return arama.cizgiler(sirali.front());  // Tells how badly the best view is aligned.
  return {.not_ = "Açınım görünüşü PDF'te eşleştirilemedi"};
}

}  // namespace morvel::bendpdf
