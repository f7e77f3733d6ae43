// The warnings of a job grouped by kind and cause, in the order that a user should read them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/kalem/kalem.h"

namespace morvel::program {

/// Warnings of one kind that say the same of different parts.
struct UyariGrubu {
  std::string tur;
  /// The sentence itself where all say it alike; else what they share, with "…" where the figures and names differ.
  std::string neden;
  std::vector<std::string> parcalar;  ///< The part numbers, each once, in the order of the warnings.
  std::size_t adet = 0;               ///< The warnings of the group.
};

/// Groups in the order of their kinds' weight: what changes what is cut, the weight or the money first, what only
/// informs last; groups of one kind as their first warnings came.
std::vector<UyariGrubu> uyari_gruplari(std::span<const Uyari> uyarilar);

/// The kinds in the same order, each once.
std::vector<std::string> tur_sirasi(std::span<const Uyari> uyarilar);

}  // namespace morvel::program
