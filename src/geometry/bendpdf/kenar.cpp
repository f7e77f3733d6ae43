// Tries each long run on each page line of its length, from both ends and in both mirror images.
#include "geometry/bendpdf/kenar.h"

#include "base/order.h"
#include "geometry/bendpdf/zincir.h"

namespace morvel::bendpdf {
namespace {

constexpr double AYNI_NOKTA_MM = 1e-6;
constexpr double KENAR_SAPMASI_DERECE = 1;
constexpr double EN_KISA_KENAR_MM = 1;

constexpr double KALIN_CIZGI_PT = 0.5;
constexpr double ZINCIR_ACISI_DERECE = 0.5;
constexpr double ZINCIR_BOSLUGU_PT = 2;
constexpr double EN_KISA_ZINCIR_PT = 8;

constexpr std::size_t DENENEN_KENAR = 3;
constexpr std::size_t DENENEN_OLCEK = 6;
constexpr std::size_t ORNEK_SAYISI = 200;
constexpr double EN_KISA_KENAR_PT = 40;
constexpr double BOY_PAYI_ORANI = 0.03;
constexpr double BOY_PAYI_PT = 2;

constexpr double TAM_UYUM_PT = 1;  // No need to look at further lines.
constexpr double IYI_UYUM_PT = 6;
constexpr double GECER_UYUM_PT = 12;
constexpr double ESIT_HATA_PT = 1e-6;
constexpr double AYIRT_ETME_KATI = 1.8;

/// Measuring against the chord so far, not the last segment, keeps a gentle curve from adding up to one run.
bool sapiyor(Vec2 kiris, Vec2 sonraki) {
  const double kiris_boyu = kiris.length(), sonraki_boy = sonraki.length();
  // A repeated point has no direction, and its zero length would make the division below 0/0.
  // Answering false lets the run continue across it.
  if (kiris_boyu < AYNI_NOKTA_MM || sonraki_boy < AYNI_NOKTA_MM) return false;
  // The cross product over both lengths is the sine of the angle between them, and the limit is
  // about 0.0175. After a 100 mm chord, a 10 mm step that strays 0.2 mm sideways gives 0.02 and
  // ends the run, while 0.1 mm gives 0.01 and does not.
  return std::abs(kiris.cross(sonraki)) / (kiris_boyu * sonraki_boy) > std::sin(num::radians(KENAR_SAPMASI_DERECE));
}

std::vector<DuzParca> kalin_cizgiler(const Kume& siyahlar) {
  const Kume kalinlar = sec(siyahlar, [](const SayfaNesnesi& nesne) { return nesne.linewidth >= KALIN_CIZGI_PT; });
  std::vector<DuzParca> cizgiler;
  for (const Zincir& zincir : zincirle_say(kalinlar, ZINCIR_ACISI_DERECE, ZINCIR_BOSLUGU_PT)) {
    if (zincir.cizgi.uzunluk() > EN_KISA_ZINCIR_PT) cizgiler.push_back(zincir.cizgi);
  }
  return cizgiler;
}

class Eslestirici {
 public:
  // Only thick strokes offer lines to lay an edge on, but the fit is measured against the corners
  // of all black strokes, thin ones included.
  Eslestirici(Konturlar konturlar, const Kume& siyahlar)
      : cizgiler_(kalin_cizgiler(siyahlar)),
        sayfa_noktalari_(uc_noktalari(siyahlar)),
        ornek_(nokta_ornegi(konturlar, ORNEK_SAYISI)) {}

  void dene(const DuzParca& kenar, double olcek) {
    const double boy = kenar.uzunluk() * olcek;
    // At 1:5 a millimetre is about 0.567 points, so an edge of 60 mm comes to 34 points and is
    // skipped, while one of 80 mm comes to 45 and is tried.
    if (boy < EN_KISA_KENAR_PT) return;
    for (const DuzParca& cizgi : cizgiler_) {
      // An edge of 100 points accepts lines from 95 to 105 points long: 3 for the ratio and 2
      // fixed.
      if (std::abs(cizgi.uzunluk() - boy) > BOY_PAYI_ORANI * boy + BOY_PAYI_PT) continue;
      yatir(kenar, cizgi, olcek);
      yatir(kenar, {cizgi.son, cizgi.bas}, olcek);
      // en_iyi_ has a value here because yatir has just run. This ends only the current edge and
      // scale; a later call still tries its first line of fitting length.
      if (en_iyi_->hata < TAM_UYUM_PT) return;
    }
  }

  std::optional<KenarEslesmesi> sonuc() const {
    if (!en_iyi_ || en_iyi_->hata > GECER_UYUM_PT) return std::nullopt;
    const double en_az = en_iyi_->hata;
    // The ties of a symmetric part are no rivals.
    const auto rakip = [&](double hata) { return hata > en_az + ESIT_HATA_PT && hata < AYIRT_ETME_KATI * en_az; };
    // Up to 6 points the best is taken whatever else was tried. Between 6 and 12 it must stand
    // apart: with a best of 8, another placement at 13 is below 14.4 and voids the result, but one
    // at 15 does not.
    if (en_az > IYI_UYUM_PT && std::ranges::any_of(hatalar_, rakip)) return std::nullopt;
    return en_iyi_;
  }

 private:
  void yatir(const DuzParca& kenar, const DuzParca& cizgi, double olcek) {
    for (const double ayna : {1.0, -1.0}) {
      // The angle is taken from the edge after mirroring, because operator() mirrors before it
      // turns. Using the unmirrored direction would turn the edge off the line when ayna is -1.
      const Vec2 yon{kenar.yon().x, kenar.son.y * ayna - kenar.bas.y * ayna};
      KenarEslesmesi aday{.aci = num::degrees(cizgi.yon().angle() - yon.angle()),
                          .olcek = olcek,
                          .ayna = ayna,
                          .kontur_basi = kenar.bas,
                          .sayfa_basi = cizgi.bas};
      aday.hata = hizalama_hatasi(ornek_, aday, sayfa_noktalari_);
      hatalar_.push_back(aday.hata);
      // The strict comparison keeps the first of equal placements, so longer edges and earlier
      // scales win ties.
      if (!en_iyi_ || aday.hata < en_iyi_->hata) en_iyi_ = aday;
    }
  }

  std::vector<DuzParca> cizgiler_;
  PointTree sayfa_noktalari_;
  Points2 ornek_;
  std::optional<KenarEslesmesi> en_iyi_;
  std::vector<double> hatalar_;  ///< Of every placement tried.
};

}  // namespace

Vec2 KenarEslesmesi::operator()(Vec2 nokta) const {
  const Vec2 kol = (nokta - kontur_basi) * olcek;
  return sayfa_basi + Vec2{kol.x, kol.y * ayna}.rotated(num::radians(aci));
}

std::vector<DuzParca> dxf_duz_kenarlar(Konturlar konturlar, std::size_t n_en) {
  std::vector<DuzParca> kenarlar;
  for (const partsvg::Kontur& kontur : konturlar) {
    const Points2& noktalar = kontur.noktalar;
    for (std::size_t bas = 0, son = 1; son < noktalar.size(); ++son) {
      const DuzParca kenar{noktalar[bas], noktalar[son]};
      // The last point closes the run without looking further, which also keeps son + 1 inside the
      // list. A run too short to keep still moves bas on, so the next one starts at its corner.
      if (son + 1 < noktalar.size() && !sapiyor(kenar.yon(), noktalar[son + 1] - kenar.son)) continue;
      if (kenar.uzunluk() > EN_KISA_KENAR_MM) kenarlar.push_back(kenar);
      bas = son;
    }
  }
  order::sort_descending(kenarlar, &DuzParca::uzunluk);
  // Without the minimum, resize would pad a short list with runs of zero length.
  kenarlar.resize(std::min(kenarlar.size(), n_en));
  return kenarlar;
}

std::optional<KenarEslesmesi> kenar_eslestir(Konturlar konturlar, const Kume& siyahlar,
                                             std::span<const double> olcekler) {
  const std::vector<DuzParca> kenarlar = dxf_duz_kenarlar(konturlar, DENENEN_KENAR);
  if (kenarlar.empty()) return std::nullopt;
  Eslestirici eslestirici(konturlar, siyahlar);
  for (const DuzParca& kenar : kenarlar) {
    // Scales come likeliest first, so the cut drops the least likely. PT_MM turns a drawing scale
    // into points per millimetre: 1:1 becomes about 2.83.
    for (const double olcek : olcekler.first(std::min(olcekler.size(), DENENEN_OLCEK)))
      eslestirici.dene(kenar, olcek * PT_MM);
  }
  return eslestirici.sonuc();
}

}  // namespace morvel::bendpdf
