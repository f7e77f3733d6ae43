// What sheet-metal features tell drawings, the bridge and each other. Lengths are in mm and angles in degrees.
//
// In a flat pattern the base section develops along x from 0 to `boy`, and its width runs along y from 0 to `en`.
// Flanges grow from the edges y = 0 and y = `en`.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/kernel/kovexbase/kimlik.h"
#include "cad/kernel/kovexcore/sketch/eskiz_sekli.h"

namespace morvel::kovexcore {

/// Whether a bend of the base section turns towards the material's side or away from it.
enum class BukumTarafi { ic, dis };

/// One bend of a flat pattern. A bend of the base section has `x`, `yon` and `pay`; a flange's has `y` and `flans`;
/// a converted body's has `r`, `uzunluk`, and `x` or `y` unless it runs askew.
struct SacBukumu {
  double aci = 0;
  std::optional<double> x;  ///< Where a bend line that runs along y lies,
  std::optional<double> y;  ///< or one that runs along x.
  std::optional<BukumTarafi> yon;
  std::optional<double> pay;  ///< The bend allowance.
  std::optional<Kimlik> flans;
  std::optional<double> r;  ///< The inside radius.
  std::optional<double> uzunluk;
};

/// The summary of a finished flat pattern.
struct AcinimOzeti {
  int kesim = 0;  ///< The number of hole and cut shapes.
  int flans = 0;
  std::vector<double> kenarlar;  ///< The straight lengths of the base section.
  Vec2 dis;                      ///< The overall size, flanges included.
};

/// What only the flat pattern of a converted body has.
struct CevrilenSac {
  std::optional<double> radyus;  ///< The smallest inside radius; absent without a bend.
  std::optional<double> k;       ///< None where each bend was unfolded by the automatic rule.
  double alan_mm2 = 0;
  std::vector<std::string> notlar;
  std::string govde_ad;
};

/// The flat pattern of one sheet.
struct SacAcinimi {
  double boy = 0;
  double en = 0;
  double kalinlik = 0;
  std::vector<SacBukumu> bukumler;
  /// Outline, holes and cuts; the bend lines are the construction lines. Those of a converted body stand in the order
  /// of `bukumler`, whose `aci` and `r` they share.
  EskizSekilleri sekiller;
  std::optional<AcinimOzeti> ozet;  ///< Absent when only the base section could be developed.
  std::optional<CevrilenSac> saccevir;

  /// Adds a shape, rounded as all of a flat pattern are.
  void ciz(EskizSekli sekil);
  void bukum_cizgisi_ciz(Vec2 a, Vec2 b);
};

/// Writes the form that the front end reads, with the members of `ozet` and `saccevir` beside the others.
void to_json(Json& json, const SacAcinimi& acinim);
void to_json(Json& json, const SacBukumu& bukum);

/// One straight leg of a section, on the drawn face and in sketch coordinates.
struct KesitKolu {
  Vec2 bas;            ///< The sharp corners at its start
  Vec2 son;            ///< and at its end.
  Vec2 yon;            ///< The unit direction from `bas` to `son`.
  double pay_bas = 0;  ///< How much of it the bend at its start takes up,
  double pay_son = 0;  ///< and the bend at its end.
  double duz = 0;      ///< The length that stays flat.
  double xs = 0;       ///< Where that flat starts along the developed length.

  Vec2 sol() const { return yon.perpendicular(); }
  Vec2 duz_basi() const { return bas + yon * pay_bas; }
  Vec2 duz_sonu() const { return son - yon * pay_son; }
};

/// The cross-section of a bent sheet, unrounded.
struct KesitVerisi {
  std::vector<KesitKolu> kollar;
  double t = 0;   ///< The thickness.
  double r = 0;   ///< The inside radius.
  double k = 0;   ///< The K factor.
  int taraf = 1;  ///< 1 when the material lies left of the drawn face, -1 when right.
  double en = 0;

  /// The developed length. A flat pattern is drawn from this and `en`, not from their rounded figures, so that its
  /// edges meet those of the flanges.
  double boy() const { return kollar.empty() ? 0 : kollar.back().xs + kollar.back().duz; }

  /// The unit direction from the drawn face of a leg into the material.
  Vec2 iceri(const KesitKolu& kol) const { return kol.sol() * taraf; }
};

/// One flat region in model space: the rectangle o + u·ex + v·ey with u up to `lu` and v up to `lv`, on one face of the
/// sheet. In the flat pattern that point lies at (f.x + u, f.y + fy·v).
struct BolgeKaydi {
  Vec3 o;
  Vec3 ex;
  Vec3 ey;
  Vec3 nz;  ///< Points into the material, which reaches `t` along it.
  double lu = 0;
  double lv = 0;
  Vec2 f;
  double fy = 1;
  double t = 0;
};

/// One value for each end of a flange: its start, then its end.
template <class Icerik>
using Uclar = std::array<Icerik, 2>;

enum class BosaltmaTipi { dikdortgen, yuvarlak };

/// The notches that keep the sheet from tearing beside a flange's bend.
struct KoseBosaltmaKaydi {
  BosaltmaTipi tip = BosaltmaTipi::dikdortgen;
  double boyut = 0;
  double w = 0;                        ///< How far a rectangle reaches in from the sheet's edge.
  double vc = 0;                       ///< How far a circle's centre lies from that edge.
  Uclar<std::optional<double>> uclar;  ///< A notch's length along the edge; absent at an end without one.
};

/// The tabs that close a flange's corners.
struct KulakKaydi {
  Uclar<double> boylar = {};  ///< How far each reaches past the flange; 0 at an open corner.
  double ic = 0;              ///< The flat-pattern y at which they start,
  double dis = 0;             ///< and at which they end.
};

struct FlansBukumu {
  double y = 0;
  double aci = 0;
};

/// A flange, hem or jog as it lies in the flat pattern.
struct FlansKaydi {
  Kimlik id;
  std::size_t i = 0;  ///< The leg of the base section that carries it.
  int yan = 1;        ///< 0 on the edge y = 0, and 1 on the edge y = `en`.
  double x0 = 0;
  double x1 = 0;
  double kisalma = 0;  ///< How far an inset flange cuts the base back.
  double uc = 0;       ///< The y of its tip.
  std::vector<FlansBukumu> bukumler;
  std::optional<KoseBosaltmaKaydi> kose;
  KulakKaydi kulak;
};

/// A base sheet with everything that was added to its edges.
struct SacKaydi {
  KesitVerisi veri;
  SacAcinimi acinim;                 ///< Of the base section alone.
  std::vector<BolgeKaydi> bolgeler;  ///< The legs of the base section, then those of the flanges.
  std::vector<FlansKaydi> flanslar;
  Eksenler duzlem;  ///< The section's sketch plane; the width runs along its normal.
  double w0 = 0;    ///< Where the first side face lies along that normal.

  /// A direction of the section in model space.
  Vec3 vektor(Vec2 q) const { return duzlem.x * q.x + duzlem.y * q.y; }
  /// A point of the section in model space, `w` along the normal from the sketch plane.
  Vec3 nokta(Vec2 q, double w = 0) const { return duzlem.o + vektor(q) + duzlem.n * w; }
};

/// A hole or cut as a profile whose point (u, v) lies at o + u·x + v·y. The frame of a mirror copy is left-handed.
struct SacKesimi {
  Vec3 o;
  Vec3 x;
  Vec3 y;
  std::shared_ptr<const EskizSekilleri> sekiller;  ///< Shared with its pattern copies.

  Vec3 nokta(Vec2 uv) const { return o + x * uv.x + y * uv.y; }
};

/// What one feature cuts.
struct KesimKaydi {
  std::vector<SacKesimi> hep;   ///< With the profiles of a pattern's source: what a later pattern repeats.
  std::vector<SacKesimi> yeni;  ///< What the feature itself adds.
};

/// By feature.
using Kesimler = KimlikTablosu<KesimKaydi>;

}  // namespace morvel::kovexcore
