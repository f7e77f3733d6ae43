// A flange's sizes and its place on the sheet: what the flange, its corner relief and its corner closing share.
//
// A flange's own section lies square to its edge. X runs outward across the sheet's width and Y towards the side to
// which the flange turns; beside the edge the base occupies X ≤ 0 and -t ≤ Y ≤ 0.
#pragma once

#include "cad/kernel/kovexcore/model/sac_kayitlari.h"
#include "cad/kernel/kovexcore/sketch/duzlem.h"

namespace morvel::kovexcore {

/// The ends of a flange, as positions in `Uclar`.
inline constexpr std::size_t BAS = 0;
inline constexpr std::size_t SON = 1;

/// The checked values of a flange. Lengths are in mm.
struct FlansOlcusu {
  std::size_t kenar = 0;  ///< The leg of the base section that carries it.
  int yan = 1;
  double boy = 0;  ///< Along its outer face, from the sharp corner.
  double aci = 0;  ///< In radians.
  double r = 0;
  Uclar<double> bosluklar = {};  ///< What stays free at each end of the edge.
  double uzunluk = 0;            ///< Along the edge.
  double pay = 0;                ///< How far from the sharp corner the bend begins on the outer face.
  bool cizili_yuzden = true;     ///< It rises from the drawn face, away from the material.
  bool icte = true;              ///< It stays within the sheet's outline.

  /// How far the base is cut back.
  double kisalma() const { return icte ? pay : 0; }
};

/// A flange on its sheet, which must outlive it.
struct FlansYeri : FlansOlcusu {
  FlansYeri(const SacKaydi& taban, const FlansOlcusu& olcu);

  const KesitKolu& kol() const { return sac.veri.kollar[kenar]; }

  /// A point of the base section on the side face that carries the flange.
  Vec3 yan_yuzde(Vec2 nokta) const;

  /// A direction of the flange's section in model space.
  Vec3 vektor(Vec2 yon) const { return disari * yon.x + yukari * yon.y; }

  /// The flange's section extruded along the edge, from `bas` past the flange's start over `mesafe`.
  Sekiller uzat(const EskizSekilleri& kesit, double bas, double mesafe) const;

  /// The flat-pattern y of a place along the developed length of the flange's section.
  double acinimda(double x) const;

  /// 1 when the flange grows towards larger y in the flat pattern, else -1.
  double isaret() const { return yan == 1 ? 1 : -1; }

  const SacKaydi& sac;
  Vec2 kalkis;     ///< Where the flange turns to, in the base section.
  Vec3 baslangic;  ///< The origin of the flange's section at the flange's start.
  Vec3 disari;     ///< The section's X,
  Vec3 yukari;     ///< and its Y.
  Vec3 boyunca;    ///< Along the edge, from start to end.
};

}  // namespace morvel::kovexcore
