// Between our Vec3, in which features do their arithmetic, and the kernel's points, vectors and directions.
#pragma once

#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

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

/// Reads a plane record, with the model's XY plane for what it lacks. `x` and `n` are normalised but not made square
/// to each other, and `y` is n × x. A zero `x` or `n` throws DivisionByZero.
Eksenler eksenler(Deger duzlem);

}  // namespace morvel::kovexbase
