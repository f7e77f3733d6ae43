// A component's pose in its three forms: the stored list, the kernel's transformation, and an affine map to reckon
// with.
#pragma once

#include "base/affine.h"
#include "cad/kernel/kovexcore/model/montaj_kayitlari.h"

namespace morvel::kovexcore {

/// The decimals to which a solved placement is stored.
inline constexpr int YERLESIM_BASAMAGI = 12;

/// The "m" of a component record; the identity when it has none. Throws KovexHata unless it is twelve numbers.
YerlesimListesi yerlesim_oku(Deger bilesen);

YerlesimListesi yerlesimi_yuvarla(YerlesimListesi liste, int basamak = YERLESIM_BASAMAGI);

Affine3 poz_yap(const YerlesimListesi& liste);
YerlesimListesi yerlesim_listesi(const Affine3& poz);

/// Throws the kernel's construction error for a placement that flattens space, and KovexHata for one that is not a
/// rigid motion up to a uniform scale (a stretch along one axis, a shear).
gp_Trsf donusum_yap(const YerlesimListesi& liste);

/// The motion that carries a body from one pose to another. Throws InvalidValue when `eski` cannot be undone.
Affine3 bagil_hareket(const Affine3& eski, const Affine3& yeni);

/// The unit vector. Throws InvalidValue for one of no length.
Vec3 mate_vn(Vec3 vektor);

/// The rotation about `vektor` by its length in radians.
Affine3 mate_rot(Vec3 vektor);

/// A unit vector square to `vektor`, always the same one.
Vec3 mate_dik_eksen(Vec3 vektor);

}  // namespace morvel::kovexcore
