// Gathers the families of lines that may be bends, chooses among them and maps the choice back to millimetres.
#include "geometry/bendpdf/cizgiler.h"

#include <fmt/core.h>

#include "base/geometry.h"
#include "base/order.h"
#include "geometry/bendpdf/zincir.h"

namespace morvel::bendpdf {
namespace {

using Cizgiler = std::vector<DuzParca>;

constexpr double EN_COK_HATA_PT = 20;

// Distances from the outline.
constexpr double DEGME_PT = 8;
constexpr double RENKLI_DEGME_PT = 4;
constexpr double UZERINDE_PT = 2;

// The least lengths, as shares of the view's smaller side.
constexpr double IKI_UCU_DEGEN_ORANI = 0.15;
constexpr double RENKLI_ORANI = 0.3;
constexpr double SERBEST_ORANI = 0.5;
constexpr double EN_KISA_CIZGI_PT = 3;
constexpr double YAYILIM_ORANI = 0.6;  // Of the view's extent in the line's own direction.

// A crossing may lie this far beyond the ends, as a share of the length.
constexpr double KENAR_TASMASI = 1e-6;
constexpr double CIZGI_TASMASI = 0.02;
constexpr double PARALEL_SINIRI = 1e-9;

constexpr double KONTUR_KALINLIGI_PAYI_PT = 0.1;
constexpr double BUKUM_BOLGESI_ORANI = 0.12;  // Of the view's smaller side.
constexpr double BUKUM_BOLGESI_EN_AZ_PT = 12;
constexpr double KUTU_PAYI_ORANI = 0.05;
constexpr double KUTU_PAYI_MM = 2;

bool degiyor(Vec2 nokta, const Cizgiler& kenarlar, double tol) {
  const Box2 cevre = Box2{nokta, nokta}.grown(tol);
  return std::ranges::any_of(kenarlar, [&](const DuzParca& kenar) {
    Box2 kenar_kutusu{kenar.bas, kenar.bas};
    kenar_kutusu.add(kenar.son);
    return cevre.intersects(kenar_kutusu) && geom::segment_distance(nokta, kenar.bas, kenar.son) <= tol;
  });
}

/// A centre line may be drawn as thick as the outline, and is then told from it only by its dashes.
Kume kesiksizler(Kume nesneler) {
  for (const Zincir& zincir : zincirle_say(nesneler)) {
    if (!zincir.kesikli()) continue;
    for (const std::size_t indis : zincir.nesne_indisleri) nesneler[indis] = nullptr;
  }
  std::erase(nesneler, nullptr);
  return nesneler;
}

/// Tells the lines of a view that may be bends by how they lie to its outline.
class Suzgec {
 public:
  explicit Suzgec(const GorunusAdayi& gorunus)
      : kutu_(gorunus.kutu),
        kenarlar_(kontur_parcalari(tumu(gorunus.nesneler))),
        duz_kenarlar_(kontur_parcalari(kesiksizler(tumu(gorunus.nesneler)))) {}

  std::vector<Zincir> zincirler(const Kume& nesneler) const { return zincirle_say(icindekiler(nesneler, kutu_)); }
  double kisa_kenar() const { return std::min(kutu_.width(), kutu_.height()); }

  /// The lines from edge to edge. One that overshoots is cut back to the outline.
  Cizgiler gecenler(const std::vector<Zincir>& zincirler) const {
    Cizgiler sonuc;
    for (const Zincir& zincir : zincirler) {
      const DuzParca& cizgi = zincir.cizgi;
      if (yeterince_uzun(cizgi.uzunluk(), IKI_UCU_DEGEN_ORANI) && iki_ucu_degiyor(cizgi, DEGME_PT)) {
        sonuc.push_back(cizgi);
      } else if (const auto kirpik = kirp(cizgi)) {
        sonuc.push_back(*kirpik);
      }
    }
    return sonuc;
  }

  /// The same of the dashed lines that do not run along the outline.
  Cizgiler kesikli_gecenler(std::vector<Zincir> zincirler) const {
    std::erase_if(zincirler, [&](const Zincir& zincir) {
      return !zincir.kesikli() || degiyor(zincir.cizgi.orta(), duz_kenarlar_, UZERINDE_PT);
    });
    return gecenler(zincirler);
  }

  /// The lines that span most of the view and touch the outline with at least one end.
  Cizgiler yayilanlar(const std::vector<Zincir>& zincirler) const {
    return uyanlar(zincirler, SERBEST_ORANI, [&](const DuzParca& cizgi) {
      const Vec2 birim = cizgi.yon() / cizgi.uzunluk();
      const double genislik = std::abs(birim.x) * kutu_.width() + std::abs(birim.y) * kutu_.height();
      return cizgi.uzunluk() >= YAYILIM_ORANI * genislik &&
             (degiyor(cizgi.bas, kenarlar_, DEGME_PT) || degiyor(cizgi.son, kenarlar_, DEGME_PT));
    });
  }

  /// Colour is also used for dimensions and hidden edges, so such a line must end right on the outline.
  Cizgiler renkli_gecenler(const std::vector<Zincir>& zincirler) const {
    return uyanlar(zincirler, RENKLI_ORANI, [&](const DuzParca& cizgi) {
      return iki_ucu_degiyor(cizgi, RENKLI_DEGME_PT) && !degiyor(cizgi.orta(), kenarlar_, UZERINDE_PT);
    });
  }

 private:
  bool yeterince_uzun(double uzunluk, double oran) const {
    return uzunluk >= std::max(oran * kisa_kenar(), EN_KISA_CIZGI_PT);
  }

  bool iki_ucu_degiyor(const DuzParca& cizgi, double tol) const {
    return degiyor(cizgi.bas, kenarlar_, tol) && degiyor(cizgi.son, kenarlar_, tol);
  }

  template <class Sinama>
  Cizgiler uyanlar(const std::vector<Zincir>& zincirler, double oran, Sinama uygun) const {
    Cizgiler sonuc;
    for (const Zincir& zincir : zincirler) {
      if (yeterince_uzun(zincir.cizgi.uzunluk(), oran) && uygun(zincir.cizgi)) sonuc.push_back(zincir.cizgi);
    }
    return sonuc;
  }

  /// Where the outline crosses the line, from 0 at its start to 1 at its end.
  std::vector<double> kesisimler(const DuzParca& cizgi) const {
    std::vector<double> konumlar;
    for (const DuzParca& kenar : kenarlar_) {
      const double payda = cizgi.yon().cross(kenar.yon());
      if (std::abs(payda) <= PARALEL_SINIRI) continue;
      const double cizgide = (kenar.bas - cizgi.bas).cross(kenar.yon()) / payda;
      const double kenarda = (kenar.bas - cizgi.bas).cross(cizgi.yon()) / payda;
      if (kenarda < -KENAR_TASMASI || kenarda > 1 + KENAR_TASMASI) continue;
      if (-CIZGI_TASMASI <= cizgide && cizgide <= 1 + CIZGI_TASMASI) konumlar.push_back(cizgide);
    }
    return konumlar;
  }

  /// The stretch between the outermost crossings, if that is long enough.
  std::optional<DuzParca> kirp(const DuzParca& cizgi) const {
    if (!yeterince_uzun(cizgi.uzunluk(), SERBEST_ORANI)) return std::nullopt;
    const std::vector<double> konumlar = kesisimler(cizgi);
    if (konumlar.empty()) return std::nullopt;
    const auto [ilk, son] = std::ranges::minmax(konumlar);
    if (!yeterince_uzun((son - ilk) * cizgi.uzunluk(), SERBEST_ORANI)) return std::nullopt;
    return DuzParca{cizgi.nokta(std::max(ilk, 0.0)), cizgi.nokta(std::min(son, 1.0))};
  }

  Box2 kutu_;
  Cizgiler kenarlar_;
  Cizgiler duz_kenarlar_;  ///< Without the dashed ones.
};

/// The candidates, in falling order of trust.
struct Aileler {
  Cizgiler siyah;
  Cizgiler yedek;
  Cizgiler kirmizi;
};

Cizgiler yeniler(Cizgiler cizgiler, const Cizgiler& bilinenler) {
  std::erase_if(cizgiler, [&](const DuzParca& cizgi) { return order::contains(bilinenler, cizgi); });
  return cizgiler;
}

void ekle(Cizgiler& hedef, const Cizgiler& cizgiler) { hedef.insert(hedef.end(), cizgiler.begin(), cizgiler.end()); }

Aileler aileleri_topla(const GorunusAdayi& gorunus, const RenkliNesneler& nesneler, std::size_t beklenen) {
  const auto ince = [&](const SayfaNesnesi& nesne) { return nesne.linewidth < gorunus.esik; };
  const auto kontur_kalinliginda = [&](const SayfaNesnesi& nesne) {
    return gorunus.esik <= nesne.linewidth && nesne.linewidth < gorunus.esik + KONTUR_KALINLIGI_PAYI_PT;
  };
  const Suzgec suzgec(gorunus);
  const std::vector<Zincir> ince_siyahlar = suzgec.zincirler(sec(nesneler.siyah, ince));

  Cizgiler siyah = suzgec.gecenler(ince_siyahlar);
  ekle(siyah, yeniler(suzgec.kesikli_gecenler(suzgec.zincirler(sec(nesneler.siyah, kontur_kalinliginda))), siyah));
  order::sort_descending(siyah, &DuzParca::uzunluk);

  Aileler aileler;
  if (siyah.empty() || siyah.size() < beklenen) aileler.yedek = yeniler(suzgec.yayilanlar(ince_siyahlar), siyah);
  aileler.kirmizi = order::sorted_descending(suzgec.gecenler(suzgec.zincirler(nesneler.kirmizi)), &DuzParca::uzunluk);

  const double mesafe = std::max(BUKUM_BOLGESI_ORANI * suzgec.kisa_kenar(), BUKUM_BOLGESI_EN_AZ_PT);
  const Cizgiler renkli = suzgec.renkli_gecenler(suzgec.zincirler(sec(nesneler.diger, ince)));
  aileler.siyah = ciftleri_birlestir(std::move(siyah), mesafe);
  ekle(aileler.siyah, yeniler(ciftleri_birlestir(renkli, mesafe), aileler.siyah));
  order::sort_descending(aileler.siyah, &DuzParca::uzunluk);
  return aileler;
}

/// The first `beklenen` of all candidates; without that number, the first family that has any.
Cizgiler secilenler(const Aileler& aileler, std::size_t beklenen) {
  Cizgiler secilen;
  for (const Cizgiler* aile : {&aileler.siyah, &aileler.yedek, &aileler.kirmizi}) {
    if (beklenen > 0 || secilen.empty()) ekle(secilen, *aile);
  }
  if (beklenen > 0 && secilen.size() > beklenen) secilen.resize(beklenen);
  return secilen;
}

/// In the outline's millimetres, without the lines that land beside it.
std::vector<std::array<double, 4>> kontura_tasi(const Cizgiler& cizgiler, const Yerlesim& yerlesim) {
  const auto tasi = [&](Vec2 nokta) {
    const Vec2 mm = yerlesim.ters(nokta);
    return Vec2{num::round(mm.x, 2), num::round(mm.y, 2)};
  };
  const Vec2 pay = yerlesim.kontur.size() * KUTU_PAYI_ORANI + Vec2{KUTU_PAYI_MM, KUTU_PAYI_MM};
  const Box2 sinir{yerlesim.kontur.min - pay, yerlesim.kontur.max + pay};
  std::vector<std::array<double, 4>> sonuc;
  for (const DuzParca& cizgi : cizgiler) {
    const Vec2 bas = tasi(cizgi.bas), son = tasi(cizgi.son);
    if (sinir.contains(bas) && sinir.contains(son)) sonuc.push_back({bas.x, bas.y, son.x, son.y});
  }
  return sonuc;
}

Gorunus gorunus_kaydi(const GorunusAdayi& gorunus, const Aileler& aileler, bool guvenilir) {
  const Box2& kutu = gorunus.kutu;
  return {.guvenilir = guvenilir,
          .kutu = {num::round(kutu.min.x, 1), num::round(kutu.min.y, 1), num::round(kutu.width(), 1),
                   num::round(kutu.height(), 1)},
          .esik = gorunus.esik,
          .siyah_aday = static_cast<int>(aileler.siyah.size()),
          .kirmizi_aday = static_cast<int>(aileler.kirmizi.size()),
          .donme_derece = gorunus.aci != 0 ? std::optional(num::round(gorunus.aci, 2)) : std::nullopt};
}

}  // namespace

bool DegerlendirilenAday::hizali() const { return hata <= EN_COK_HATA_PT; }

PdfBukumSonucu gorunusten_cizgiler(const DegerlendirilenAday& aday, const RenkliNesneler& nesneler, int beklenen) {
  PdfBukumSonucu sonuc;
  sonuc.hizalama = {num::round(aday.yerlesim.olcek / PT_MM, 4), std::string(aday.yerlesim.donusum.ad),
                    num::round(aday.hata, 2)};
  if (!aday.hizali()) {
    sonuc.not_ =
        fmt::format("Açınım görünüşü eşleşti ama kontur hizalaması güvenilir değil (hata {:.0f} pt)", aday.hata);
    return sonuc;
  }
  const std::size_t adet = std::max(beklenen, 0);
  const Aileler aileler = aileleri_topla(*aday.gorunus, nesneler, adet);
  const Cizgiler secilen = secilenler(aileler, adet);
  sonuc.cizgiler = kontura_tasi(secilen, aday.yerlesim);
  const bool tam_siyahlar = adet > 0 ? aileler.siyah.size() == adet : !aileler.siyah.empty();
  sonuc.gorunus = gorunus_kaydi(*aday.gorunus, aileler, tam_siyahlar && sonuc.cizgiler.size() == secilen.size());
  if (sonuc.cizgiler.empty()) sonuc.not_ = "Görünüş bulundu ama ince büküm çizgisi yok";
  return sonuc;
}

}  // namespace morvel::bendpdf
