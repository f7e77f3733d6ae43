// Gauss-Newton iteration from a fixed series of start poses, repeated until the limited mates have settled.
#include "cad/kernel/kovexcore/assembly/mate.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/number.h"
#include "cad/kernel/kovexcore/assembly/mate_cebri.h"

namespace morvel::kovexcore {
namespace {

using std::numbers::pi;

/// The largest residual of a solution, and the one at which the iteration stops refining, in mm.
constexpr double MATE_TOL = 1e-7;
constexpr double DURMA_ARTIGI = 1e-10;

constexpr int EN_COK_YINELEME = 60;

/// A step is halved, down to this fraction, until it brings the sum of squares below this share of what it was.
constexpr double EN_KUCUK_ADIM_ORANI = 1e-4;
constexpr double YETERLI_DUSUS = 0.999999;

constexpr double PARALEL_SINUS = 1e-9;

/// Motions that agree to this many decimals are equal, and the earlier start wins.
constexpr int HAREKET_BASAMAGI = 9;

constexpr int EN_COK_SINIR_TURU = 4;

/// By how much a value may overstep its limits, in mm or degrees; a distance at the start is judged more strictly.
constexpr double SINIR_PAYI = 1e-6;
constexpr double ILK_MESAFE_PAYI = 1e-7;

struct Deneme {
  Affine3 poz;
  double artik = 0;

  bool cozum() const { return artik < MATE_TOL; }
};

double kareler_toplami(std::span<const MateSatiri> satirlar) {
  double toplam = 0;
  for (const MateSatiri& satir : satirlar) toplam += satir.artik * satir.artik;
  return toplam;
}

/// The shortest turn after which the unit vector `yon` makes the wanted angle, as a rotation vector.
Vec3 mate_donus_yap(Vec3 yon, const MateAcisi& istenen) {
  const Vec3 dik = yon.cross(istenen.yon);
  const Vec3 eksen = dik.length() < PARALEL_SINUS ? mate_dik_eksen(yon) : dik.normalized();
  return eksen * (aradaki_aci(yon, istenen.yon) - num::radians(istenen.derece));
}

/// Meets each mate in turn by its shortest turn and shift. A later one may undo an earlier: this is only a start.
Affine3 mate_on(Affine3 poz, std::span<const MateKaydi> mateler) {
  for (const MateKaydi& mate : mateler) {
    if (const std::optional<MateAcisi> aci = mate.istenen_aci()) {
      poz = yerinde_dondur(poz, mate_donus_yap(poz.direction(mate.va), *aci));
    }
    const Vec3 fark = poz(mate.pa) - mate.pb;
    if (const std::optional<double> uzaklik = mate.duzlemden()) poz.origin += mate.vb * (*uzaklik - fark.dot(mate.vb));
    if (mate.eksende()) poz.origin -= fark - mate.vb * fark.dot(mate.vb);
  }
  return poz;
}

/// The distance between two poses, a turn counting as its arc at the radius `olcek`.
double mate_hareket(const Affine3& a, const Affine3& b, double olcek) {
  const double iz = a.x_axis.dot(b.x_axis) + a.y_axis.dot(b.y_axis) + a.z_axis.dot(b.z_axis);
  return a.origin.distance(b.origin) + olcek * std::acos(std::clamp((iz - 1) / 2, -1.0, 1.0));
}

/// Holds a free limited mate at the nearer limit if the pose takes it beyond one, and tells whether it did.
bool sinirda_tut(MateKaydi& mate, const Affine3& poz, double pay) {
  const double deger = mate_olc(poz, mate);
  const auto [enaz, encok] = *mate.sinir;
  if (enaz - pay <= deger && deger <= encok + pay) return false;
  mate.atla = false;
  mate.deger = deger < enaz ? enaz : encok;
  return true;
}

class Cozucu {
 public:
  Cozucu(const Affine3& baslangic, std::vector<MateKaydi> mateler, double olcek)
      : baslangic_(baslangic), mateler_(std::move(mateler)), olcek_(olcek) {
    for (MateKaydi& mate : mateler_) {
      mate.atla = mate.sinir.has_value();
      if (mate.atla) sinirda_tut(mate, baslangic_, mate.t == MateTuru::mesafe ? ILK_MESAFE_PAYI : SINIR_PAYI);
    }
  }

  MateSonucu sonuc() && {
    Deneme deneme;
    for (int tur = 0; tur < EN_COK_SINIR_TURU; ++tur) {
      deneme = coz();
      if (deneme.cozum() && !tasanlari_tut(deneme.poz)) return bitir(deneme);
      if (!deneme.cozum() && !tutulanlari_birak()) break;
    }
    return {.yerlesim = yerlesim_listesi(baslangic_), .artik = deneme.artik};
  }

 private:
  std::vector<MateSatiri> denklemler(const Affine3& poz) const { return mate_artik(poz, mateler_, olcek_); }

  /// The pose after one Gauss-Newton step, or nothing when no part of the step improves on it.
  std::optional<Affine3> adim_at(const Affine3& poz, std::span<const MateSatiri> satirlar) const {
    const MateAdimi adim = en_kucuk_adim(satirlar);
    const double hedef = YETERLI_DUSUS * kareler_toplami(satirlar);
    for (double oran = 1; oran > EN_KUCUK_ADIM_ORANI; oran /= 2) {
      Affine3 aday = yerinde_dondur(poz, adim.donme * oran / olcek_);
      aday.origin += adim.oteleme * oran;
      if (kareler_toplami(denklemler(aday)) < hedef) return aday;
    }
    return std::nullopt;
  }

  Deneme mate_gn(Affine3 poz) const {
    std::vector<MateSatiri> satirlar = denklemler(poz);
    for (int yineleme = 0; yineleme < EN_COK_YINELEME && !(mate_amax(satirlar) < DURMA_ARTIGI); ++yineleme) {
      const std::optional<Affine3> sonraki = adim_at(poz, satirlar);
      if (!sonraki) break;
      poz = *sonraki;
      satirlar = denklemler(poz);
    }
    return {poz, mate_amax(satirlar)};
  }

  /// A pose that is a solution already is not refined, so solving again moves nothing.
  Deneme dene(const Affine3& poz) const {
    const Deneme oldugu_gibi{poz, mate_amax(denklemler(poz))};
    return oldugu_gibi.cozum() ? oldugu_gibi : mate_gn(poz);
  }

  /// A solution, or else the last attempt.
  Deneme coz() const {
    if (const Deneme deneme = dene(baslangic_); deneme.cozum()) return deneme;
    const Affine3 hizali = mate_on(baslangic_, mateler_);
    if (const Deneme deneme = dene(hizali); deneme.cozum()) return deneme;

    std::vector<Deneme> denemeler;
    for (const Affine3& taban : {baslangic_, hizali}) {
      for (const Vec3 eksen : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        for (const double aci : {pi, pi / 2, -pi / 2}) denemeler.push_back(mate_gn(yerinde_dondur(taban, eksen * aci)));
      }
    }
    const Deneme en_yakin = std::ranges::min(denemeler, {}, [&](const Deneme& deneme) {
      return deneme.cozum() ? num::round(mate_hareket(deneme.poz, baslangic_, olcek_), HAREKET_BASAMAGI) : kInfinity;
    });
    return en_yakin.cozum() ? en_yakin : denemeler.back();
  }

  /// Whether any free mate had left its limits.
  bool tasanlari_tut(const Affine3& poz) {
    bool degisti = false;
    for (MateKaydi& mate : mateler_) {
      if (mate.atla && sinirda_tut(mate, poz, SINIR_PAYI)) degisti = true;
    }
    return degisti;
  }

  /// Whether any mate was being held at a limit.
  bool tutulanlari_birak() {
    bool degisti = false;
    for (MateKaydi& mate : mateler_) {
      if (mate.sinir && !std::exchange(mate.atla, true)) degisti = true;
    }
    return degisti;
  }

  MateSonucu bitir(const Deneme& cozum) const {
    const Affine3 poz = dik_birim_yap(cozum.poz);
    return {true, yerlesim_listesi(poz), TAM_SERBESTLIK - bagimsiz_denklem_sayisi(denklemler(poz)), cozum.artik};
  }

  Affine3 baslangic_;
  std::vector<MateKaydi> mateler_;
  double olcek_;
};

}  // namespace

void to_json(Json& json, const MateSonucu& sonuc) {
  const YerlesimListesi& m = sonuc.yerlesim;
  const Json matris = {
      {m[0], m[1], m[2], m[3]}, {m[4], m[5], m[6], m[7]}, {m[8], m[9], m[10], m[11]}, {0.0, 0.0, 0.0, 1.0}};
  json = {{"ok", sonuc.ok}, {"T", matris}, {"serbestlik", json::or_null(sonuc.serbestlik)}, {"artik", sonuc.artik}};
}

MateSonucu mate_coz(const YerlesimListesi& baslangic, Deger iliskiler, double olcek) {
  const Affine3 poz = poz_yap(baslangic);
  std::vector<MateKaydi> mateler = mate_hazirla(iliskiler, poz);
  if (mateler.empty()) return {.ok = true, .yerlesim = baslangic, .serbestlik = TAM_SERBESTLIK};
  return Cozucu(poz, std::move(mateler), olcek).sonuc();
}

}  // namespace morvel::kovexcore
