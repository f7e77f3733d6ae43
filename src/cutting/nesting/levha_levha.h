// Chooses the sheets of one group, however a single sheet is filled. Internal to this library.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "cutting/nesting/raf.h"

namespace morvel::nesting {

/// Places what it can of the pieces on an empty sheet, and gives back the rest in their order.
using Yerles = std::function<Parcalar(Levha&, const Parcalar&)>;

/// Places what it can of the pieces left on an empty sheet, and gives the places in the list of those it took, in
/// increasing order. The list stays as it is: only the sheet that is chosen takes its pieces out of it.
using Doldur = std::function<std::vector<std::size_t>(Levha&, const Kalanlar&)>;

/// A `Doldur` for a placer that hands back a new list of the rest.
Doldur yerlesen(Yerles yerles);

/// The sheets of one stock row that a group may still take.
struct GrupStogu {
  const StokLevhaKaydi* kayit = nullptr;
  std::size_t no = 0;  ///< The row's position in the whole list.
  int adet = 0;
};

/// Where a group's sheets can come from.
struct Arz {
  std::vector<GrupStogu> stok;
  std::span<const LevhaEbadi> levha_ebatlari;
};

struct KesimPlani {
  std::vector<Levha> levhalar;
  std::vector<KutuParca> sigmayan;
};

/// Fills the stock with the pieces in the order given, then buys sheets for the rest: once for each trial order,
/// keeping the best. Throws InvalidValue for a stock row without a size.
KesimPlani levhalara_dagit(Parcalar parcalar, const Arz& arz, const NestingAyari& ayar, const Doldur& doldur);

/// The made-to-order sheet for a part. It has a grid cell to spare on each side, so it is the same by box and by shape.
LevhaEbadi ozel_levha_ebadi(double en, double boy, const NestingAyari& ayar);

}  // namespace morvel::nesting
