// Converting and combining poses.
#include "cad/kernel/kovexcore/assembly/poz.h"

#include <Standard_ConstructionError.hxx>
#include <algorithm>
#include <cmath>
#include <gp.hxx>

#include "base/number.h"

namespace morvel::kovexcore {
namespace {

constexpr double EN_KISA_VEKTOR = 1e-12;
constexpr double EN_KUCUK_DONME_RAD = 1e-15;

/// From this cosine on, a direction is too near the X axis to be crossed with it.
constexpr double X_EKSENINE_YAKIN = 0.9;

/// How far, relative to the scale, the axes of a placement may stray from square and equal lengths: a turn written
/// with six or seven decimals is square to as many places, a stretch or a shear is not.
constexpr double KATI_HAREKET_TOLERANSI = 1e-6;

/// The kernel keeps only the cube root of the determinant as the scale of a placement, so it would silently make a
/// stretch or a shear a uniform scale, or no scale at all.
void kati_hareket_mi(const Affine3& poz) {
  const double olcek = std::cbrt(std::abs(poz.determinant()));
  const Vec3 eksenler[] = {poz.x_axis, poz.y_axis, poz.z_axis};
  bool kati = true;
  for (std::size_t i = 0; i < 3; ++i) {
    kati = kati && std::abs(eksenler[i].length() / olcek - 1) <= KATI_HAREKET_TOLERANSI;
    for (std::size_t j = i + 1; j < 3; ++j) {
      kati = kati && std::abs(eksenler[i].dot(eksenler[j])) <= KATI_HAREKET_TOLERANSI * olcek * olcek;
    }
  }
  if (!kati) {
    throw KovexHata(
        "Parçanın yerleşimi bir dönme ve eşit ölçek değil: parçayı bir yönde uzatır ya da eğer (eksen boyları {}, {}, "
        "{})",
        num::general(eksenler[0].length()), num::general(eksenler[1].length()), num::general(eksenler[2].length()));
  }
}

}  // namespace

YerlesimListesi yerlesim_oku(Deger bilesen) {
  if (!bilesen.bayrak("m")) return BIRIM_MATRIS;
  std::vector<double> sayilar;
  for (const Deger oge : bilesen["m"].liste()) sayilar.push_back(oge.sayi());
  YerlesimListesi liste;
  if (sayilar.size() != liste.size()) throw KovexHata("Parçanın yerleşimi geçersiz");
  std::ranges::copy(sayilar, liste.begin());
  return liste;
}

YerlesimListesi yerlesimi_yuvarla(YerlesimListesi liste, int basamak) {
  for (double& sayi : liste) sayi = num::round(sayi, basamak);
  return liste;
}

Affine3 poz_yap(const YerlesimListesi& m) {
  return {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}, {m[2], m[6], m[10]}, {m[3], m[7], m[11]}};
}

YerlesimListesi yerlesim_listesi(const Affine3& poz) {
  const auto& [x, y, z, o] = poz;
  return {x.x, y.x, z.x, o.x, x.y, y.y, z.y, o.y, x.z, y.z, z.z, o.z};
}

gp_Trsf donusum_yap(const YerlesimListesi& m) {
  // The kernel's own check may be compiled out, and it then divides by zero.
  if (!(std::abs(poz_yap(m).determinant()) >= gp::Resolution())) throw Standard_ConstructionError("null determinant");
  kati_hareket_mi(poz_yap(m));
  gp_Trsf donusum;
  donusum.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
  return donusum;
}

Affine3 bagil_hareket(const Affine3& eski, const Affine3& yeni) {
  const std::optional<Affine3> geri = eski.inverse();
  if (!geri) throw InvalidValue("Yerleşimin tersi yok");
  return geri->then(yeni);
}

Vec3 mate_vn(Vec3 vektor) {
  if (!(vektor.length() > EN_KISA_VEKTOR)) throw InvalidValue("sıfır vektör");
  return vektor / vektor.length();
}

Affine3 mate_rot(Vec3 vektor) {
  const double aci = vektor.length();
  if (aci < EN_KUCUK_DONME_RAD) return {};
  const Vec3 eksen = vektor / aci;
  const auto dondur = [&](Vec3 yon) {
    const Vec3 yana = eksen.cross(yon);
    return yon + yana * std::sin(aci) + eksen.cross(yana) * (1 - std::cos(aci));
  };
  return {dondur({1, 0, 0}), dondur({0, 1, 0}), dondur({0, 0, 1})};
}

Vec3 mate_dik_eksen(Vec3 vektor) {
  return mate_vn(vektor.cross(std::abs(vektor.x) < X_EKSENINE_YAKIN ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
}

}  // namespace morvel::kovexcore
