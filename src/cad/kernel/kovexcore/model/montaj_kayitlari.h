// Where the components of an assembly ended up, and how firmly.
#pragma once

#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "cad/kernel/kovexbase/konum_havuzu.h"
#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {

/// A component's placement: a 3 × 4 matrix row by row, with the translation in the last column.
using YerlesimListesi = Matris;

/// Joint values by joint key: degrees for a hinge, mm for a slider.
using MafsalDegerleri = OrderedMap<std::string, double>;

/// The degrees of freedom of a component that nothing holds.
inline constexpr int TAM_SERBESTLIK = 6;

/// What a component's relations did to it.
struct IliskiDurumu {
  std::optional<int> serbestlik;  ///< The degrees of freedom left, 0 to 6; absent when no solution was reached.
  bool celiski = false;           ///< The relations contradict each other.
  bool sabit = false;
  std::optional<std::string> mafsal;  ///< The key of the joint that placed it,
  std::optional<double> deger;        ///< and the joint's value.
};

/// Where a component stands, and where it would with every joint at its stored value.
struct BilesenPozu {
  YerlesimListesi simdiki = BIRIM_MATRIS;
  YerlesimListesi ilk = BIRIM_MATRIS;
};

}  // namespace morvel::kovexcore
