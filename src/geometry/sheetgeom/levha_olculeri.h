// What makes two plane faces of a solid the two skins of a plate, on every road that looks for one: the faces of a
// STEP text (sheetgeom) and the kernel's reading in the bridge. Both hold a solid to the same figures and take its
// thickness from the same face, so that one solid is a candidate plate on both or on neither, and of one thickness.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace morvel::sheetgeom {

/// The thinnest and the thickest plate, in mm. Faces nearer than the thinnest are pieces of one side.
inline constexpr double LEVHA_EN_INCE_MM = 0.3;
inline constexpr double LEVHA_EN_KALIN_MM = 150;

/// The share of the base face's area that a face must have to be the plate's other skin.
inline constexpr double KARSI_ALAN_ORANI = 0.4;

/// The cosine of the largest angle between a plate's two skins: a rolled plate's are parallel within a degree or
/// two, and this is 2°.
inline constexpr double KARSI_YUZ_COS = 0.99939;

/// Whether two plane faces face away from each other as the two skins of a plate do, by the dot product of their
/// outward unit normals.
constexpr bool karsi_yuzler_mi(double normallerin_carpimi) { return normallerin_carpimi <= -KARSI_YUZ_COS; }

/// Whether the distance between two skins is a plate's thickness.
constexpr bool levha_kalinligi_mi(double ara_mm) { return ara_mm >= LEVHA_EN_INCE_MM && ara_mm <= LEVHA_EN_KALIN_MM; }

/// The share of a solid's volume by which its steel may exceed a flat pattern's area times its thickness: what
/// sampling curved edges as chords and the file's tolerance leave (`celigi_tutar`).
inline constexpr double LEVHA_HACIM_PAYI = 0.02;

/// The largest cosine between a hole's axis and a plate's normal at which the hole is drilled in from the plate's side,
/// along its skins: 0.06° off square, as the faces' parallels are held.
inline constexpr double YANDAN_EKSEN_COS = 1e-3;

/// Whether a hole drilled in from a plate's side, its axis `eksen_derinligi_mm` below one skin and its wall reaching
/// `r_mm` from the axis, stays between the skins of a plate `kalinlik_mm` thick beyond `pay_mm`: a groove that breaks
/// through a skin is milled into it, and shows there.
constexpr bool deriler_arasinda(double eksen_derinligi_mm, double r_mm, double kalinlik_mm, double pay_mm) {
  return eksen_derinligi_mm - r_mm > pay_mm && eksen_derinligi_mm + r_mm < kalinlik_mm - pay_mm;
}

/// How much thinner than its nominal thickness `kalinlik_mm` a sheet or plate may come from the mill, in mm:
/// cold-rolled sheet under 3 mm by the normal tolerances of EN 10131 (widths to 1,200 mm), hot-rolled plate from 3 mm
/// by class A of EN 10029. A plate's solid may lack as much steel against the plate of its outline, over its area, as
/// the plate itself may: a mark sunk in it, a chamfer or a rounded edge within that is cut from the plate, and a solid
/// that lacks more is none.
double kalinlik_eksi_toleransi(double kalinlik_mm);

/// The floors of an unbent plate between its skins that rim no hole through it (blind pockets, rebates, sunk marks),
/// as each road finds them, and the steel over each to the skin that it faces, which the milling took.
struct KorYuzler {
  int sayi = 0;
  double alan_mm2 = 0;
  double celik_mm3 = 0;
  double en_derin_mm = 0;
  /// What the floors that rim a hole through the plate take, as a counterbore's does: steel that the drilling takes
  /// after the cut, which the floors above do not count.
  double agiz_mm3 = 0;

  /// A floor of `alan_mm2` whose skin, the one that it faces, lies `derinlik_mm` above it.
  void ekle(double alan, double derinlik_mm) {
    ++sayi;
    alan_mm2 += alan;
    celik_mm3 += alan * derinlik_mm;
    en_derin_mm = derinlik_mm > en_derin_mm ? derinlik_mm : en_derin_mm;
  }
};

/// What such floors make of a plate of `net_alan_mm2` less its holes: where the steel that they take is within what
/// the plate's thickness tolerance takes (kalinlik_eksi_toleransi), a note that names them for the milling; beyond it,
/// the reason why the solid is no sheet part, with its depth, its area and that steel. Two revisions of one form get
/// one answer, however the file splits a floor into faces.
struct CepKarari {
  std::string neden;
  std::string not_;
};
CepKarari cep_karari(const KorYuzler& kor, double kalinlik, double net_alan_mm2);

/// Another plane face of a solid, as a plate's base sees it.
struct KarsiAday {
  double alan_mm2;
  double normallerin_carpimi;  ///< Of the two faces' outward unit normals.
  double ara_mm;               ///< From the base's plane, along its normal.
};

/// The thickness of a plate on a base of `taban_alani_mm2`, from the solid's other plane faces, or none where it is no
/// plate's. Its other skin faces it (`karsi_yuzler_mi`), with KARSI_ALAN_ORANI of its area at least, and is the nearest
/// of the largest such: a channel's far flange is as large as the base's own other skin, and the step of a stepped
/// plate faces the way its base does. A face in the base's own plane is none; where the nearest of the largest lies
/// beyond the thickest plate, the nearest that lies at a plate's thickness.
std::optional<double> levha_kalinligi(double taban_alani_mm2, std::span<const KarsiAday> yuzler);

}  // namespace morvel::sheetgeom
