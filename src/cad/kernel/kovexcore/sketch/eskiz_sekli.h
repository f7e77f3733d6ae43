// The shapes of a sketch, in sketch coordinates (mm) and with angles in radians.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

enum class SekilTuru { bilinmeyen, dikdortgen, daire, cizgi, yay, elips, spline, xline, nokta };

/// One sketch shape. Each kind uses the members that name it.
struct EskizSekli {
  SekilTuru t = SekilTuru::bilinmeyen;
  bool yapi = false;  ///< A construction element: loops, open ends and solids ignore it.
  Vec2 a;             ///< cizgi, yay, spline: the start. dikdortgen: a corner.
  Vec2 b;             ///< cizgi, yay, spline: the end. dikdortgen: the opposite corner.
  Vec2 m;             ///< yay: a point between its ends.
  Vec2 c;             ///< daire, elips: the centre.
  Vec2 p;             ///< nokta, xline: the point.
  double r = 0;       ///< daire
  double rx = 0;      ///< elips: the semi-axis along `aci`,
  double ry = 0;      ///< and the one square to it.
  double aci = 0;     ///< elips, xline: counter-clockwise from the sketch's X axis.
  Points2 nok;        ///< spline: the points it passes through, from `a` to `b`.

  static EskizSekli dikdortgen(Vec2 a, Vec2 b) { return {.t = SekilTuru::dikdortgen, .a = a, .b = b}; }
  static EskizSekli daire(Vec2 c, double r) { return {.t = SekilTuru::daire, .c = c, .r = r}; }
  static EskizSekli cizgi(Vec2 a, Vec2 b) { return {.t = SekilTuru::cizgi, .a = a, .b = b}; }
  static EskizSekli yay(Vec2 a, Vec2 b, Vec2 m) { return {.t = SekilTuru::yay, .a = a, .b = b, .m = m}; }
  static EskizSekli spline(Points2 nok);

  bool operator==(const EskizSekli&) const = default;
};

using EskizSekilleri = std::vector<EskizSekli>;

/// Whether a shape record shapes nothing: a construction element, a point or an endless line.
bool yapi_elemani(Deger kayit);

/// Reads one shape record. Throws InvalidValue when it lacks a member that its kind needs.
EskizSekli sekil_oku(Deger kayit);

/// Reads a list of shape records, such as `eskiz.dolu("sekiller")`, keeping every position. A damaged construction
/// element shapes nothing, so it is read as one of unknown kind and is no error.
EskizSekilleri sekilleri_oku(Deger kayitlar);

/// Writes the stored form: "t", the members of that kind, and "yapi" when it is set.
void to_json(Json& json, const EskizSekli& sekil);

/// The same line, arc or spline, running the other way.
EskizSekli ters(EskizSekli parca);

/// The shape with each of its points moved by `tasi`. Radii and angles stay as they are.
EskizSekli noktalari_tasi(EskizSekli sekil, const std::function<Vec2(Vec2)>& tasi);

/// The shape with its points and radii rounded to `basamak` decimals.
EskizSekli sekli_yuvarla(EskizSekli sekil, int basamak);

/// The sides of a closed polygon as lines, without those of no length.
EskizSekilleri cokgen_kenarlari(std::span<const Vec2> cokgen);

}  // namespace morvel::kovexcore
