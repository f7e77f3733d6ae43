// The settings of sheet nesting, and the standard sheet sizes.
#pragma once

#include <span>
#include <vector>

#include "base/json.h"

namespace morvel {

/// The narrowest gap between two parts that nesting leaves, whatever the settings say.
inline constexpr double ASGARI_BOSLUK_MM = 1.0;

struct NestingAyari {
  double kenar_payi_mm = 10;     ///< Kept free along every edge of a sheet.
  double parca_arasi_mm = 8;     ///< Read it through `bosluk`.
  bool dondurme = true;          ///< Read it through `donebilir`.
  int azami_levha = 500;         ///< The most sheets bought for one group.
  bool sekil = true;             ///< Nest by true shape where a group has a contour DXF.
  double izgara_mm = 5;          ///< The grid pitch of true-shape nesting.
  bool ozel_levha = true;        ///< Order a special sheet for a part that no standard size takes.
  double ozel_adim_mm = 10;      ///< Its sides are multiples of this; 0 means 10.
  bool kalite_birlestir = true;  ///< Structural steels share sheets.
  double doluluk_hedefi = 0.93;  ///< The fill below which the cutting check remarks on a sheet.
  int deneme_sayisi = 6;         ///< The part orders tried for each group; at least one is.
  bool hadde_yonu = false;       ///< Parts must follow the rolling direction.
  double sure_butcesi_sn = 20;   ///< For the true-shape nesting of all groups together; 0 means no limit.
  double artik_min_mm = 300;     ///< The shortest side of a remnant worth keeping; 0 means 300.
  bool artik_once = true;        ///< Stored remnants are offered as stock.
  bool karsilastir = true;       ///< The report compares true-shape nesting with nesting by box.
  bool acinim = true;            ///< The cutting list comes with a flat pattern of each part.
  bool acinim_klasorle = true;   ///< Those go into a folder for each thickness and grade.

  /// The gap between parts, in mm.
  double bosluk() const { return parca_arasi_mm > ASGARI_BOSLUK_MM ? parca_arasi_mm : ASGARI_BOSLUK_MM; }
  /// Whether a part may be given a quarter turn.
  bool donebilir() const { return dondurme && !hadde_yonu; }

  bool operator==(const NestingAyari&) const = default;
};

inline constexpr NestingAyari VARSAYILAN_NESTING{};

struct LevhaEbadi {
  double en = 0;
  double boy = 0;

  bool operator==(const LevhaEbadi&) const = default;
};

}  // namespace morvel

namespace morvel::nestkayit {

/// A `nesting_ayarlari` block laid over the defaults; null changes nothing, and unknown keys are passed over.
/// Throws InvalidValue when it is no object or a number does not read.
NestingAyari ayar_oku(const Json& blok);

/// A list of [en, boy] pairs, such as the setting `levha_ebatlari_mm`. Throws InvalidValue for anything else.
std::vector<LevhaEbadi> levha_ebatlari_oku(const Json& liste);
std::vector<LevhaEbadi> levha_ebatlari_oku(std::span<const Json> liste);

}  // namespace morvel::nestkayit
