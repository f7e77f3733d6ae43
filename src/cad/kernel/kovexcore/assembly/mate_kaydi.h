// Mates in the form on which the solver works, and how far a pose is from meeting them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cad/kernel/kovexcore/assembly/poz.h"

namespace morvel::kovexcore {

/// A width is a coincidence of two mid-planes.
enum class MateTuru { cakisik, esmerkez, mesafe, aci, paralel, dik, teget, eksenustu };

struct MateSiniri {
  double enaz = 0;
  double encok = 0;
};

/// An angle in degrees with a fixed unit direction.
struct MateAcisi {
  Vec3 yon;
  double derece = 0;
};

struct MateKaydi {
  MateTuru t = MateTuru::cakisik;
  Vec3 pa;  ///< The point and the unit direction of the moving element, in the component's coordinates.
  Vec3 va;  ///< Zero for a point.
  Vec3 pb;  ///< Those of the fixed element.
  Vec3 vb;
  double s = -1;  ///< 1 when the directions are to agree, -1 when they are to be opposed.
  bool ters = false;
  double deger = 0;  ///< A distance or a tangent cylinder's radius in mm, or an angle in degrees.
  std::optional<MateSiniri> sinir;
  bool atla = false;  ///< Its value lies within its limits, and so is left out.

  /// The angle at which the moving direction belongs, if the mate fixes one.
  std::optional<MateAcisi> istenen_aci() const;
  /// The signed distance from the fixed plane at which the moving point belongs, if the mate fixes one.
  std::optional<double> duzlemden() const;
  /// Whether the moving point belongs on the fixed axis.
  bool eksende() const { return t == MateTuru::esmerkez || t == MateTuru::eksenustu; }
};

/// Reads the mates that are not suppressed. `baslangic` decides the facing of a width that names none.
std::vector<MateKaydi> mate_hazirla(Deger iliskiler, const Affine3& baslangic);

/// One equation of the mates: its residual, and its derivatives by a turn about the component's origin (as a rotation
/// vector times the length scale) and by a shift.
struct MateSatiri {
  double artik = 0;
  Vec3 donme;
  Vec3 oteleme;
};

/// The equations in a pose; all residuals are zero exactly when every mate holds. Those of directions are multiplied
/// by `olcek`, so that all are lengths. A direction gives three equations, of which two are independent.
std::vector<MateSatiri> mate_artik(const Affine3& poz, std::span<const MateKaydi> mateler, double olcek);

/// The largest size of a residual; NaN if any is.
double mate_amax(std::span<const MateSatiri> satirlar);

/// The value that a distance or an angle mate has in a pose.
double mate_olc(const Affine3& poz, const MateKaydi& mate);

/// The angle between two unit vectors in radians.
double aradaki_aci(Vec3 a, Vec3 b);

/// The pose after a turn by the rotation vector `donme` about its own origin.
Affine3 yerinde_dondur(const Affine3& poz, Vec3 donme);

}  // namespace morvel::kovexcore
