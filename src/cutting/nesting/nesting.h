// Sheet nesting: the sheet parts of an analysis placed on stock, standard and made-to-order sheets.
// The records are in model/nestkayit, the grade rules in kalite.h and the report's tables in tablolar.h.
#pragma once

#include <span>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "cutting/nesting/kalite.h"
#include "cutting/nesting/tablolar.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::nesting {

/// Nests each thickness and grade group, by true shape where the settings and the drawings allow it and else by box.
/// The groups share `stok`, and are returned sorted by thickness and grade. Pieces that fit nowhere are listed in their
/// group. Throws InvalidValue for an unreadable stock count, for a suitable stock row without a size, and for a group
/// of more than a million pieces.
std::vector<GrupSonucu> nesting_hesapla(const analiz::HammaddeAnalizi& ha, std::span<const StokLevhaKaydi> stok,
                                        std::span<const LevhaEbadi> levha_ebatlari, const NestingAyari& ayar = {});

/// For each group of `sekil`, the plan of `kutu` for the same group where it leaves fewer pieces over, or else takes
/// fewer sheets, or else less sheet area, with a note that says so; both are results of `nesting_hesapla` for one
/// stock. A group keeps its own plan where the other would take a stock sheet that the others take.
std::vector<GrupSonucu> iyi_planlar(std::vector<GrupSonucu> sekil, std::span<const GrupSonucu> kutu,
                                    std::span<const StokLevhaKaydi> stok);

}  // namespace morvel::nesting
