// Between our Vec3, in which features do their arithmetic, and the kernel's points, vectors and directions.
#pragma once

#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <string_view>

#include "base/vec.h"
#include "cad/kernel/kovexbase/deger.h"

namespace morvel::kovexbase {

inline gp_Pnt pnt(const Vec3& nokta) { return {nokta.x, nokta.y, nokta.z}; }
inline gp_Vec vec(const Vec3& vektor) { return {vektor.x, vektor.y, vektor.z}; }
/// Normalised by the kernel, which refuses a zero vector with an error of its own.
inline gp_Dir dir(const Vec3& yon) { return {yon.x, yon.y, yon.z}; }

inline Vec3 vec3(const gp_Pnt& nokta) { return {nokta.X(), nokta.Y(), nokta.Z()}; }
inline Vec3 vec3(const gp_Vec& vektor) { return {vektor.X(), vektor.Y(), vektor.Z()}; }
inline Vec3 vec3(const gp_Dir& yon) { return {yon.X(), yon.Y(), yon.Z()}; }

/// The translation by `vektor`.
gp_Trsf oteleme(const gp_Vec& vektor);

/// Each coordinate rounded to `basamak` decimals, as records and stored models hold them.
Vec3 yuvarla(const Vec3& vektor, int basamak);

/// The list [x, y] or [x, y, z].
Json koordinatlar(const Vec2& nokta);
Json koordinatlar(const Vec3& nokta);

/// The origin and axes of a plane as plain vectors.
struct Eksenler {
  Vec3 o;
  Vec3 x;
  Vec3 y;
  Vec3 n;
};

/// What a plane record whose X direction does not lie in the plane of its normal is refused with.
inline constexpr std::string_view DIK_OLMAYAN_X = "Çizim düzleminin X yönü normale dik değil";

/// One of the two directions of a plane record ("n" or "x"), normalised. A direction that the kernel cannot
/// normalise spans no plane: it throws KovexHata naming which of the two it is.
Vec3 duzlem_yonu(const Vec3& yon, std::string_view anahtar);

/// Reads a plane record, with the model's XY plane for what it lacks. `x` and `n` are normalised but not made square
/// to each other, and `y` is n × x. An `x` or `n` of no length, or an `x` along `n`, throws KovexHata.
Eksenler eksenler(Deger duzlem);

}  // namespace morvel::kovexbase
