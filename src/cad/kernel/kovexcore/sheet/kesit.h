// The cross-section of a bent sheet and its developed length, in plain 2D arithmetic.
// The user draws one face of the sheet as an open chain of lines; every corner becomes a bend.
#pragma once

#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The K factor, the neutral fibre's place as a fraction of the thickness, where a feature gives none.
inline constexpr double VARSAYILAN_K = 0.44;

/// The sharpest single bend, in degrees.
inline constexpr double EN_BUYUK_BUKUM = 175;

struct SacKesiti {
  EskizSekilleri profil;  ///< The closed outline: along the drawn face, and back along the other.
  SacAcinimi acinim;
  KesitVerisi veri;
};

/// The section of a base sheet feature. Throws KovexHata for values or lines that make no sheet.
///   eskiz     the sketch that holds the chain
///   kalinlik  the thickness
///   mesafe    the width
///   radyus    the inside radius; the thickness when absent
///   k         the K factor, or "din" for the rule of DIN 6935; the job's (`is_k`) in its place where a job builds
///   taraf     1 lays the material left of the chain (the default), -1 right
SacKesiti sac_hesap(Deger oz, const Eskizler& eskizler, const std::optional<IsK>& is_k);

/// The same from a list of sketch shapes and the sizes in `olculer`, whose legs are not read.
SacKesiti sac_hesap(Deger sekiller, KesitVerisi olculer);

/// The records of the lines through the points, for `sac_hesap`.
Json cizgi_zinciri(const Points2& noktalar);

/// How far from its sharp corner a bend by `aci` radians begins, on the face that has this radius.
double geri_cekme(double radyus, double aci);

/// The bend allowance: the length of the neutral fibre in a bend by `aci` radians.
double bukum_payi(double aci, double r, double k, double t);

}  // namespace morvel::kovexcore
