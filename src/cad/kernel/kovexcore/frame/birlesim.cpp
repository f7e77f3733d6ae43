// Mitres, butt joints and T-joints. Each end is worked out alone: a joint is complete once both members have been.
#include "cad/kernel/kovexcore/frame/birlesim.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/order.h"

namespace morvel::kovexcore {
namespace {

// Groups member ends into nodes by rounded position, then derives for one end at a time how far to
// extend it, where to cut it and what that adds to the cut length. The number of ends at a node
// picks the path: a single end looks for another member's axis to form a T, two ends form a mitre
// or a butt joint, and more are left alone. T-joints and the trimmed side of a butt joint share
// kes_t. Nothing is stored between ends, so both sides of a joint must reach matching results
// independently.
constexpr int DUGUM_BASAMAGI = 3;

/// Within this distance an end lies on another member's axis, or at one of its ends.
constexpr double EKSEN_TOLERANSI_MM = 1e-3;
constexpr double PARALEL_SINUSU = 1e-9;
/// A difference of unit vectors shorter than this gives no direction.
constexpr double EN_KISA_FARK = 1e-6;

/// The tip of a very acute mitre is cut off at this many times the profile's larger side.
constexpr double EN_UZUN_GONYE_KATI = 6;
/// A solid runs this far past its mitre, so that the cut does not graze its end face.
constexpr double GONYE_TASMASI_MM = 0.01;

Vec2 dugum_anahtari(Vec2 yer) { return {num::round(yer.x, DUGUM_BASAMAGI), num::round(yer.y, DUGUM_BASAMAGI)}; }

// Rounding can push the dot product of two unit vectors just past 1, where acos would give NaN.
double aradaki_derece(Vec3 a, Vec3 b) { return num::degrees(std::acos(std::clamp(a.dot(b), -1.0, 1.0))); }

}  // namespace

double profil_erimi(const Box2& kesit_kutusu, const UyeCercevesi& cerceve, Vec3 yon) {
  double erim = -kInfinity;
  // Projecting all four corners also covers a box that is not centred on the axis, for which the
  // reach can be negative.
  for (const Vec2 kose : kesit_kutusu.corners()) erim = std::max(erim, cerceve.kesitte(kose).dot(yon));
  return erim;
}

IskeletYolu::IskeletYolu(std::vector<YolCizgisi> cizgiler, const Eksenler& duzlem, const Box2& kesit_kutusu, double aci,
                         BirlesimAyari ayar)
    : cizgiler_(std::move(cizgiler)), duzlem_(duzlem), kesit_kutusu_(kesit_kutusu), aci_(aci), ayar_(std::move(ayar)) {
  for (std::size_t uye = 0; uye < cizgiler_.size(); ++uye) {
    // Every end is entered here, so the later lookup by the same key finds at least the end
    // itself.
    for (const Uc uc : {Uc{uye, false}, Uc{uye, true}}) dugum_uclari_[dugum_anahtari(yeri(uc))].push_back(uc);
  }
}

UyeCercevesi IskeletYolu::cerceve(std::size_t uye) const {
  const Vec2 yon = cizgiler_[uye].yon();
  const Vec3 u3 = vektor(yon);
  const Vec3 px = vektor(yon.perpendicular()) * std::cos(aci_) + duzlem_.n * std::sin(aci_);
  return {.u3 = u3, .px = px, .py = u3.cross(px)};
}

OrderedMap<Vec2, Vec3> IskeletYolu::dugumler() const {
  OrderedMap<Vec2, Vec3> sonuc;
  for (const Vec2 anahtar : dugum_uclari_.keys()) sonuc.set(anahtar, nokta(anahtar));
  return sonuc;
}

std::array<UcDurumu, 2> IskeletYolu::uclar(std::size_t uye) const {
  if (!ayar_.gonye) return {};
  return {uc_durumu({uye, false}), uc_durumu({uye, true})};
}

Birlesim IskeletYolu::ozel_tur(Vec2 yer) const {
  // The first matching entry wins when several lie within the tolerance.
  const OzelBirlesim* ozel = order::first_where(
      ayar_.ozel, [&](const OzelBirlesim& aday) { return aday.nokta.distance(yer) <= DUGUM_TOLERANSI_MM; });
  return ozel ? ozel->birlesim : ayar_.varsayilan;
}

UcDurumu IskeletYolu::uc_durumu(Uc uc) const {
  const std::vector<Uc>& dugum = dugum_uclari_.at(dugum_anahtari(yeri(uc)));
  const Birlesim birlesim = ozel_tur(yeri(uc));
  if (dugum.size() == 1) return t_birlesimi(uc, birlesim.bosluk);
  if (dugum.size() > 2) return {};
  const Uc oteki = dugum[0] == uc ? dugum[1] : dugum[0];
  return birlesim.tur == BirlesimTuru::gonye ? gonye(uc, oteki, birlesim.bosluk) : alin(uc, oteki.uye, birlesim);
}

UcDurumu IskeletYolu::t_birlesimi(Uc uc, double bosluk) const {
  std::optional<Temas> en_yakin;
  for (std::size_t oteki = 0; oteki < cizgiler_.size(); ++oteki) {
    const std::optional<Temas> aday = temas(uc, oteki);
    // The strict comparison keeps the earlier member when two are equally near.
    if (aday && (!en_yakin || aday->aradan < en_yakin->aradan)) en_yakin = aday;
  }
  const std::optional<UcDurumu> kesilen = en_yakin ? kes_t(uc, *en_yakin, bosluk) : std::nullopt;
  return kesilen.value_or(UcDurumu{.serbest = true});
}

std::optional<IskeletYolu::Temas> IskeletYolu::temas(Uc uc, std::size_t oteki) const {
  const YolCizgisi& cizgi = cizgiler_[oteki];
  const double boy = cizgi.boy();
  // The length check must come before `yon()`, which throws for a line of no length.
  if (oteki == uc.uye || boy < TOL) return std::nullopt;
  const auto uclari_arasinda = [&](double yol) { return EKSEN_TOLERANSI_MM < yol && yol < boy - EKSEN_TOLERANSI_MM; };

  const Vec2 eksen = cizgi.yon();
  const Vec2 basina = cizgi.a - yeri(uc);
  // The end already touches the axis: the dot product gives its place along the line, the cross
  // product its distance from it.
  if (uclari_arasinda(-basina.dot(eksen)) && std::abs(basina.cross(eksen)) <= EKSEN_TOLERANSI_MM) {
    return Temas{oteki, yeri(uc)};
  }

  const Vec2 disari = -iceri(uc);
  const double sinus = disari.cross(eksen);
  if (std::abs(sinus) < PARALEL_SINUSU) return std::nullopt;
  // Solves end + disari * aradan = a + eksen * s. From (0, 0) heading along +X to a line from (5,
  // -10) to (5, 10), aradan is 5 and s is 10, inside the length of 20.
  const double aradan = basina.cross(eksen) / sinus;
  if (aradan <= EKSEN_TOLERANSI_MM || aradan > ayar_.uzat || !uclari_arasinda(basina.cross(disari) / sinus)) {
    return std::nullopt;
  }
  return Temas{oteki, yeri(uc) + disari * aradan, aradan};
}

/// Trims the end parallel to the side of the member that it meets. Nothing when the two are parallel.
std::optional<UcDurumu> IskeletYolu::kes_t(Uc uc, const Temas& temas, double bosluk) const {
  const Vec3 ic = vektor(iceri(uc));
  const Vec3 eksen = cerceve(temas.uye).u3;
  const Vec3 dik = ic - eksen * ic.dot(eksen);
  if (dik.length() < EN_KISA_FARK) return std::nullopt;

  const Vec3 normal = dik.normalized();
  const double kosinus = ic.dot(normal);
  // The cut lies on the other member's side face plus the gap. For centred 40 mm square profiles
  // meeting at 45° without a gap or extension, this is 20, the own far corner adds 20 along the
  // axis, and `boy_ek` is 20 - 20 / 0.7071 = -8.3.
  const double eksenden = erim(temas.uye, normal) + bosluk;
  const double sivri_uc = std::max(0.0, erim(uc.uye, normal) / kosinus);
  return UcDurumu{.uzatma = temas.aradan,
                  .kesme = KesmeDuzlemi{nokta(temas.nokta) + normal * eksenden, normal},
                  .uc_aci = num::round(aradaki_derece(ic, normal), 1),
                  .boy_ek = temas.aradan + sivri_uc - eksenden / kosinus};
}

UcDurumu IskeletYolu::alin(Uc uc, std::size_t oteki, const Birlesim& birlesim) const {
  // Both ends pick the same running member by index, so one is lengthened and the other trimmed.
  const std::size_t gecen = birlesim.tur == BirlesimTuru::alin1 ? std::min(uc.uye, oteki) : std::max(uc.uye, oteki);
  if (uc.uye != gecen) return kes_t(uc, {gecen, yeri(uc)}, birlesim.bosluk).value_or(UcDurumu());
  // The running member reaches the far side of the other: 20 mm more for a centred 40 mm square at
  // a right angle.
  const double uzatma = std::max(0.0, erim(oteki, -vektor(iceri(uc))));
  return {.uzatma = uzatma, .boy_ek = uzatma};
}

UcDurumu IskeletYolu::gonye(Uc uc, Uc oteki, double bosluk) const {
  const Vec3 ic = vektor(iceri(uc));
  const Vec3 otekinin_ici = vektor(iceri(oteki));
  // Two members that leave the node in the same direction have no mitre plane; past this check
  // `kosinus` is positive.
  if (ic.distance(otekinin_ici) < EN_KISA_FARK) return {};

  const Vec3 normal = (ic - otekinin_ici).normalized();
  const double kosinus = ic.dot(normal);
  const double en_uzun = EN_UZUN_GONYE_KATI * std::max(kesit_kutusu_.width(), kesit_kutusu_.height());
  const double sivri_uc = std::clamp(erim(uc.uye, normal) / kosinus, 0.0, en_uzun);
  // Each end gives up half the gap. At a right angle with a centred 40 mm square and a gap of 2,
  // the tip is 20, the angle 45 and `boy_ek` 20 - 1 / 0.7071 = 18.6.
  return {.uzatma = sivri_uc + GONYE_TASMASI_MM,
          .kesme = KesmeDuzlemi{nokta(yeri(uc)) + normal * (bosluk / 2), normal},
          .uc_aci = num::round(90 - aradaki_derece(ic, otekinin_ici) / 2, 1),
          .boy_ek = sivri_uc - bosluk / 2 / kosinus};
}

}  // namespace morvel::kovexcore
