// The record of one finished sheet, which the front end shows and the writers turn into files.
// Positions are in paper mm from the lower left corner, rounded to three decimals; angles in degrees counter-clockwise.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "cad/drawing/kovexdraft/sheet/tablolar.h"
#include "cad/drawing/kovexdraft/views/bakis.h"

namespace morvel::kovexdraft {

/// A polyline. With fewer than two points it is not drawn.
struct CizgiKaydi {
  Sinif k = Sinif::gorunen;
  Points2 nok;
};

struct DaireKaydi {
  Sinif k = Sinif::gorunen;
  Vec2 c;
  double r = 0;
};

/// Whether a text starts at its anchor, is centred on it or ends there.
enum class Hiza { sol, orta, sag };

struct YaziKaydi {
  Vec2 p;  ///< The anchor, on the baseline.
  std::string m;
  double h = YAZI_H;  ///< Of the capitals.
  Hiza hiza = Hiza::sol;
  double aci = 0;
};

/// Carries a view's points to the paper. No view is turned or mirrored.
struct Esleme {
  Vec2 kagitta;    ///< Where on paper
  Vec2 gorunuste;  ///< this point of the view lies.
  double s = 1;    ///< Paper mm per model mm.

  Vec2 operator()(Vec2 uv) const { return kagitta + (uv - gorunuste) * s; }
};

/// Where a view stands: the lower left corner of its box on paper and in the view, its scale and its size on paper.
struct GorunusYeri {
  double x0 = 0;
  double y0 = 0;
  double u0 = 0;
  double v0 = 0;
  double s = 1;
  double w = 0;
  double h = 0;

  Esleme esleme() const { return {{x0, y0}, {u0, v0}, s}; }
};

// What the front end lets the user pick when placing a dimension.

struct YakalamaNoktasi {
  Gorunus g = Gorunus::on;
  Vec2 p;
};

struct SecilirDaire {
  Gorunus g = Gorunus::on;
  Vec2 c;
  double r = 0;
  bool tam = false;  ///< A full circle, else an arc.
};

struct SecilirKenar {
  Gorunus g = Gorunus::on;
  Vec2 a;
  Vec2 b;
};

/// Where the text of one of the user's annotations went.
struct ElleKaydi {
  std::size_t sira = 0;  ///< Its position in the model's list.
  Vec2 p;
};

/// Horizontal, vertical, aligned with its two points, diameter.
enum class OlcuTuru { yatay, dikey, hizali, cap };

/// An automatic dimension in the terms of a stored annotation, so that the user can take it over. Its points are those
/// of the view, in model mm.
struct OlcuKaydi {
  Gorunus g = Gorunus::on;
  OlcuTuru t = OlcuTuru::yatay;
  Vec2 a;             ///< A length runs from here
  Vec2 b;             ///< to here.
  Vec2 c;             ///< A diameter's circle has this centre
  double r = 0;       ///< and this radius.
  Vec2 p;             ///< On the dimension line, or at the end of the leader.
  std::string on;     ///< Stands before the value: "4× ".
  std::string metin;  ///< Stands in its place: "M8".
};

struct PaftaSozlugu {
  Vec2 kagit;  ///< Width and height.
  std::vector<CizgiKaydi> cizgi;
  std::vector<DaireKaydi> daire;
  std::vector<YaziKaydi> yazi;

  Kagit boyut = Kagit::a3;
  std::string olcek;  ///< "1:5"
  std::vector<std::string> uyari;
  std::optional<Vec3> olculer;  ///< The part's width, depth and height in model mm. A list sheet has none.

  std::map<Gorunus, GorunusYeri> gorunusler;  ///< Front, top and side. The next three lists cover only these.
  std::vector<YakalamaNoktasi> yakala;
  std::vector<SecilirDaire> daireler;
  std::vector<SecilirKenar> kenarlar;
  std::vector<ElleKaydi> elle;
  std::vector<OlcuKaydi> otomatik_olculer;
  std::vector<int> balonlar;  ///< The numbers that were drawn, ascending.

  bool liste() const { return !olculer; }
};

/// Writes the form that the front end reads.
void to_json(Json& json, const PaftaSozlugu& sayfa);
/// Writes the form in which a model stores its annotations.
void to_json(Json& json, const OlcuKaydi& olcu);

}  // namespace morvel::kovexdraft
