// The equations of the mates. A small turn ω moves a vector v by ω × v, and so changes v · g by ω · (v × g).
#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "cad/kernel/kovexcore/assembly/mate_kaydi.h"

namespace morvel::kovexcore {
namespace {

/// The cosine is flat at 0° and 180°, so within this many degrees of them an angle is held as a direction.
constexpr double UC_ACI_PAYI = 1e-9;

constexpr Vec3 EKSENLER[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

/// Writes the equations of one mate in one pose.
class Denklemler {
 public:
  Denklemler(std::vector<MateSatiri>& satirlar, const Affine3& poz, const MateKaydi& mate, double olcek)
      : satirlar_(satirlar),
        olcek_(olcek),
        yon_(poz.direction(mate.va)),
        kol_(poz.direction(mate.pa)),
        fark_(poz(mate.pa) - mate.pb) {}

  /// The moving direction has that cosine with `sabit`.
  void kosinus(Vec3 sabit, double deger) {
    satirlar_.push_back({.artik = olcek_ * (yon_.dot(sabit) - deger), .donme = yon_.cross(sabit)});
  }

  /// The moving direction is `hedef`.
  void yon(Vec3 hedef) {
    for (const Vec3 eksen : EKSENLER) kosinus(eksen, hedef.dot(eksen));
  }

  /// The moving direction makes an angle, in degrees, with `sabit`.
  void aci(Vec3 sabit, double derece) {
    if (derece < UC_ACI_PAYI) return yon(sabit);
    if (derece > 180 - UC_ACI_PAYI) return yon(-sabit);
    kosinus(sabit, std::cos(num::radians(derece)));
  }

  /// The moving point lies that far from the fixed one along `normal`.
  void uzaklik(Vec3 normal, double deger) {
    satirlar_.push_back({fark_.dot(normal) - deger, kol_.cross(normal) / olcek_, normal});
  }

  /// The moving point lies on the line through the fixed one along `dogrultu`.
  void dogru(Vec3 dogrultu) {
    for (const Vec3 eksen : EKSENLER) uzaklik(dogrultu.cross(eksen), 0);
  }

 private:
  std::vector<MateSatiri>& satirlar_;
  double olcek_;
  Vec3 yon_;
  Vec3 kol_;   ///< From the component's origin to the moving point.
  Vec3 fark_;  ///< From the fixed point to the moving one.
};

}  // namespace

std::optional<double> MateKaydi::duzlemden() const {
  if (atla) return std::nullopt;
  if (t == MateTuru::cakisik) return 0;
  if (t == MateTuru::mesafe || t == MateTuru::teget) return ters ? -deger : deger;
  return std::nullopt;
}

std::optional<MateAcisi> MateKaydi::istenen_aci() const {
  if (t == MateTuru::eksenustu || (t == MateTuru::aci && atla)) return std::nullopt;
  if (t == MateTuru::dik || t == MateTuru::teget) return MateAcisi{vb, 90};
  return MateAcisi{vb * s, t == MateTuru::aci ? deger : 0};
}

std::vector<MateSatiri> mate_artik(const Affine3& poz, std::span<const MateKaydi> mateler, double olcek) {
  std::vector<MateSatiri> satirlar;
  for (const MateKaydi& mate : mateler) {
    Denklemler denklemler(satirlar, poz, mate, olcek);
    if (const std::optional<MateAcisi> aci = mate.istenen_aci()) denklemler.aci(aci->yon, aci->derece);
    if (const std::optional<double> uzaklik = mate.duzlemden()) denklemler.uzaklik(mate.vb, *uzaklik);
    if (mate.eksende()) denklemler.dogru(mate.vb);
  }
  return satirlar;
}

double mate_amax(std::span<const MateSatiri> satirlar) {
  double en_buyuk = 0;
  for (const MateSatiri& satir : satirlar) {
    if (std::isnan(satir.artik)) return satir.artik;
    en_buyuk = std::max(en_buyuk, std::abs(satir.artik));
  }
  return en_buyuk;
}

double mate_olc(const Affine3& poz, const MateKaydi& mate) {
  if (mate.t != MateTuru::mesafe) return num::degrees(aradaki_aci(poz.direction(mate.va), mate.vb * mate.s));
  const double uzaklik = (poz(mate.pa) - mate.pb).dot(mate.vb);
  return mate.ters ? -uzaklik : uzaklik;
}

double aradaki_aci(Vec3 a, Vec3 b) { return std::acos(std::clamp(a.dot(b), -1.0, 1.0)); }

Affine3 yerinde_dondur(const Affine3& poz, Vec3 donme) {
  Affine3 yeni = poz.then(mate_rot(donme));
  yeni.origin = poz.origin;
  return yeni;
}

}  // namespace morvel::kovexcore
