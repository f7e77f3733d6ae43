// Both operations measure the other lines along and across the axis of one.
#include "geometry/bendpdf/zincir.h"

#include <span>

namespace morvel::bendpdf {
namespace {

// Finds the straight lines in a set of page objects, joins the pieces that share an axis into
// chains, and replaces two parallel lines by one midway. Chaining first reduces each object to a
// segment, then lets the first free piece gather the later ones it can reach. The free flag on
// each piece is the only state the chains share, and it keeps a piece out of a second chain.
// Pairing works on bare segments and shares only the axis arithmetic with chaining.
constexpr double EN_KISA_PARCA_PT = 0.2;
constexpr double KIRIS_SAPMASI_PT = 0.3;  // A curve that stays nearer than this to its chord is straight.
constexpr double ZINCIR_SAPMASI_PT = 1;

constexpr std::size_t KESIKLI_EN_AZ_PARCA = 3;
constexpr double KESIKLI_DOLULUK = 0.85;

constexpr double CIFT_ACISI_DERECE = 2;
constexpr double CIFT_EN_AZ_ARALIK_PT = 0.5;
constexpr double CIFT_ORTUSME_ORANI = 0.5;  // Of the shorter line.

/// A stretch along an axis.
struct Aralik {
  double alt;
  double ust;

  double boy() const { return ust - alt; }
};

/// The infinite line through a segment. A segment without length has no direction and is parallel to nothing.
class Eksen {
 public:
  explicit Eksen(const DuzParca& parca) : bas_(parca.bas) {
    if (const double uzunluk = parca.uzunluk(); uzunluk > 0) birim_ = parca.yon() / uzunluk;
  }

  Vec2 nokta(double konum) const { return bas_ + birim_ * konum; }
  // Signed distance along the axis from the segment's start, negative for a point behind it.
  double konum(Vec2 nokta) const { return (nokta - bas_).dot(birim_); }
  double uzaklik(Vec2 nokta) const { return std::abs((nokta - bas_).cross(birim_)); }

  Aralik aralik(const DuzParca& parca) const {
    // A piece may run against the axis, so its ends are sorted: one from position 30 back to 20
    // covers 20 to 30.
    const double bas = konum(parca.bas), son = konum(parca.son);
    return {std::min(bas, son), std::max(bas, son)};
  }

  /// Whichever way the segment runs.
  bool paralel(const DuzParca& parca, double en_az_kosinus) const {
    const double uzunluk = parca.uzunluk();
    return uzunluk > 0 && std::abs(birim_.dot(parca.yon())) / uzunluk >= en_az_kosinus;
  }

 private:
  Vec2 bas_;
  Vec2 birim_;
};

struct Parca {
  DuzParca cizgi;
  std::size_t nesne_indisi;
  bool serbest = true;
};

std::vector<Parca> parcalari_topla(const Kume& nesneler) {
  std::vector<Parca> parcalar;
  for (std::size_t i = 0; i < nesneler.size(); ++i) {
    const std::optional<DuzParca> cizgi = duz_parca(*nesneler[i]);
    if (cizgi && cizgi->uzunluk() >= EN_KISA_PARCA_PT) parcalar.push_back({*cizgi, i});
  }
  return parcalar;
}

/// The chain of `tohum` and those of `digerleri` that it can reach, which are then no longer free.
Zincir zincir_buyut(const Parca& tohum, std::span<Parca> digerleri, double en_az_kosinus, double tol_bosluk) {
  // The axis never changes, so the pieces on it are picked once.
  const Eksen eksen(tohum.cizgi);
  // The pointers reach into the caller's vector, which must not grow while a chain is built.
  std::vector<Parca*> eksendekiler;
  for (Parca& parca : digerleri) {
    // Only the start is measured against the axis; the angle test limits how far the other end can
    // drift from it.
    if (eksen.uzaklik(parca.cizgi.bas) <= ZINCIR_SAPMASI_PT && parca.serbest &&
        eksen.paralel(parca.cizgi, en_az_kosinus)) {
      eksendekiler.push_back(&parca);
    }
  }

  std::vector<std::size_t> uyeler{tohum.nesne_indisi};
  Aralik kapsam = eksen.aralik(tohum.cizgi);
  double dolu = kapsam.boy();
  // Passes repeat until one adds nothing, because a piece taken late can bring an earlier one
  // within reach. With a seed at 0 to 10 and a gap of 30, a piece at 60 to 70 is passed over, one
  // at 30 to 40 is taken, and the second pass then takes the first.
  for (std::size_t onceki = 0; onceki != uyeler.size();) {
    onceki = uyeler.size();
    for (Parca* parca : eksendekiler) {
      const Aralik aralik = eksen.aralik(parca->cizgi);
      if (!parca->serbest || aralik.alt > kapsam.ust + tol_bosluk || aralik.ust < kapsam.alt - tol_bosluk) continue;
      parca->serbest = false;
      uyeler.push_back(parca->nesne_indisi);
      kapsam = {std::min(kapsam.alt, aralik.alt), std::max(kapsam.ust, aralik.ust)};
      dolu += aralik.boy();
    }
  }
  // Running from the low to the high position keeps the seed's direction. The span is never
  // shorter than the seed, which has passed the minimum length, so the division has no zero
  // divisor.
  return {{eksen.nokta(kapsam.alt), eksen.nokta(kapsam.ust)}, std::move(uyeler), dolu / kapsam.boy()};
}

bool yan_yana(const DuzParca& a, const DuzParca& b, double mesafe) {
  const Eksen eksen(a);
  const double uzaklik = eksen.uzaklik(b.bas);
  // Lines nearer than the lower limit count as the same line drawn twice or continued, not as two
  // borders.
  if (uzaklik < CIFT_EN_AZ_ARALIK_PT || uzaklik > mesafe) return false;
  if (!eksen.paralel(b, std::cos(num::radians(CIFT_ACISI_DERECE)))) return false;
  const Aralik birinci = eksen.aralik(a), ikinci = eksen.aralik(b);
  // Negative when the stretches do not meet, which fails the test below. Stretches 0 to 100 and 80
  // to 120 share 20, just half of the shorter line's 40.
  const double ortak = std::min(birinci.ust, ikinci.ust) - std::max(birinci.alt, ikinci.alt);
  return ortak >= CIFT_ORTUSME_ORANI * std::min(a.uzunluk(), b.uzunluk());
}

/// In the direction of `a`.
DuzParca orta_cizgi(const DuzParca& a, DuzParca b) {
  // Without the swap, opposite lines would average to a point: (0,0)-(10,0) and (10,4)-(0,4) would
  // both give (5,2) instead of (0,2)-(10,2).
  if (a.yon().dot(b.yon()) <= 0) std::swap(b.bas, b.son);
  return {(a.bas + b.bas) / 2, (a.son + b.son) / 2};
}

}  // namespace

// Three dashes of 10 with gaps of 5 fill 30 of 40, or 0.75, and count as dashed.
bool Zincir::kesikli() const { return nesne_indisleri.size() >= KESIKLI_EN_AZ_PARCA && doluluk < KESIKLI_DOLULUK; }

std::optional<DuzParca> duz_parca(const SayfaNesnesi& nesne) {
  const DuzParca kiris = uclar(nesne);
  if (nesne.object_type == pdf::ObjectType::kLine) return kiris;
  if (nesne.object_type != pdf::ObjectType::kCurve || nesne.pts.size() < 2) return std::nullopt;
  // A closed curve ends where it starts, so its chord gives no axis to measure against.
  if (kiris.uzunluk() < EN_KISA_PARCA_PT) return std::nullopt;
  const Eksen eksen(kiris);
  const bool duz = std::ranges::all_of(nesne.pts, [&](Vec2 nokta) { return eksen.uzaklik(nokta) < KIRIS_SAPMASI_PT; });
  return duz ? std::optional(kiris) : std::nullopt;
}

std::vector<Zincir> zincirle_say(const Kume& ince, double tol_acilik, double tol_bosluk) {
  const double en_az_kosinus = std::cos(num::radians(tol_acilik));
  std::vector<Parca> parcalar = parcalari_topla(ince);
  std::vector<Zincir> zincirler;
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    if (!parcalar[i].serbest) continue;
    // Looking only at later pieces is enough, since each earlier one has already started or joined
    // a chain.
    zincirler.push_back(zincir_buyut(parcalar[i], std::span(parcalar).subspan(i + 1), en_az_kosinus, tol_bosluk));
  }
  return zincirler;
}

std::vector<DuzParca> ciftleri_birlestir(std::vector<DuzParca> cizgiler, double mesafe) {
  for (auto cizgi = cizgiler.begin(); cizgi != cizgiler.end(); ++cizgi) {
    const auto es =
        std::find_if(cizgi + 1, cizgiler.end(), [&](const DuzParca& diger) { return yan_yana(*cizgi, diger, mesafe); });
    if (es == cizgiler.end()) continue;
    *cizgi = orta_cizgi(*cizgi, *es);
    // The partner lies after the current line, so erasing it leaves the loop's iterator valid. The
    // midline is not paired again, as the loop moves on.
    cizgiler.erase(es);
  }
  return cizgiler;
}

}  // namespace morvel::bendpdf
