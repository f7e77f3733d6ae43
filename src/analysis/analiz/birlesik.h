// The one rule by which lists merge a part that occurs at several places of the tree.
#pragma once

#include <functional>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/ordered_map.h"
#include "base/text.h"

namespace morvel::analiz {

/// The entries of one key, taken together.
template <class Kayit>
struct Birlesik {
  const Kayit* temsilci = nullptr;  ///< The first of them, in the range that was merged.
  double adet = 0;                  ///< Their summed quantity; not rounded.
  std::string yerler;               ///< Their distinct places in the tree, joined by "; ".
};

/// The key under which sheet parts merge: part number and revision, the sheet's thickness and grade, and the size.
/// Lines of one number and revision that differ in any of them are different parts.
inline auto parca_anahtari(const SacParca& sac) {
  return std::tuple(sac.parca->objekt_id, sac.parca->rev, sac.malzeme.kalinlik.value_or(0), sac.malzeme.kalite,
                    sac.parca->ebat_mm);
}

/// The key under which the cuts of one material merge: part number, revision and length.
inline auto kesim_anahtari(const ProfilKesim& kesim) {
  return std::tuple(kesim.parca->objekt_id, kesim.parca->rev, kesim.boy_mm);
}

/// Merges the entries (SacParca or ProfilKesim) with equal keys, in the order in which the keys first occur:
///
///     for (const auto& [kesim, adet, yerler] : birlesik(grup, kesim_anahtari)) ...
template <class Kayitlar, class Anahtar, class Kayit = std::ranges::range_value_t<Kayitlar>>
std::vector<Birlesik<Kayit>> birlesik(const Kayitlar& parcalar, Anahtar anahtar) {
  OrderedMap<std::remove_cvref_t<std::invoke_result_t<Anahtar&, const Kayit&>>, std::vector<const Kayit*>> gruplar;
  for (const Kayit& kayit : parcalar) gruplar[std::invoke(anahtar, kayit)].push_back(&kayit);

  std::vector<Birlesik<Kayit>> sonuc;
  sonuc.reserve(gruplar.size());
  for (const auto& grup : gruplar) {
    double adet = 0;
    OrderedSet<std::string> yerler;
    for (const Kayit* kayit : grup.second) {
      adet += kayit->adet();
      const std::string yol = kayit->parca->yol();
      yerler.insert(yol.empty() ? "(kök)" : yol);
    }
    sonuc.push_back({grup.second.front(), adet, text::join(yerler, "; ")});
  }
  return sonuc;
}

}  // namespace morvel::analiz
