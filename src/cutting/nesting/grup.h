// Nests the parts of one thickness and grade group, by box or by true shape. Internal to this library.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "cutting/nesting/levha_levha.h"

namespace morvel::nesting {

/// A part and how many pieces of it are needed.
struct Talep {
  SekilParca parca;
  int adet = 0;
};

/// By box.
KesimPlani grup_nesting(std::span<const Talep> talepler, const Arz& arz, const NestingAyari& ayar);

/// The time that true-shape nesting may take.
struct SureButcesi {
  std::optional<double> bitis;  ///< On the monotonic clock.
  bool dusus = false;           ///< Some sheet had to be filled by box, if only in a trial that lost.
};

/// By true shape, with the outlines of `sac_parcalar`; sheets begun after the deadline are filled by box.
/// Throws when a sheet or an outline cannot be put on the grid.
KesimPlani sekil_nesting(std::span<const analiz::SacParca* const> sac_parcalar, std::vector<Talep> talepler,
                         const Arz& arz, NestingAyari ayar, SureButcesi& butce);

}  // namespace morvel::nesting
