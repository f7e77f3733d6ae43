// The bars of a bar plan as things that a certificate can belong to: a stock bar is covered by the certificate of its
// row, a bought bar by that of its purchase line.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "cutting/barfit/barfit.h"
#include "procurement/sertifika/levha.h"

namespace morvel::sertifika {

struct CubukKaydi {
  std::string malzeme = {};  ///< "Köşebent 40x40x4 S235JR"
  std::string kesit = {};
  std::string kalite = {};
  int no = 0;               ///< Within its material, from 1.
  std::string kaynak = {};  ///< As the bar plan names it: "Stok: Raf 7", "Standart".
  /// A bought bar: the key of the purchase line that buys it, "P:Köşebent|40x40x4|S235JR|6000".
  std::string kalem = {};
  std::string stok_sertifika_id = {};  ///< A stock bar: the certificate that its row had when the bars were nested.
  OrderedMap<std::string, LevhaParcasi> parcalar = {};  ///< The pieces cut from it, by part number.

  bool operator==(const CubukKaydi&) const = default;
};

void to_json(Json& cikti, const CubukKaydi& cubuk);
/// The way back from a list of these; none for null.
std::vector<CubukKaydi> cubuk_kayitlarini_oku(const Json& liste);

/// A record for each bar that holds a cut. `stok` is the very list that bar nesting was given.
std::vector<CubukKaydi> cubuk_kayitlari(std::span<const barfit::GrupNest> gruplar,
                                        std::span<const barfit::StokCubukKaydi> stok = {});

}  // namespace morvel::sertifika
