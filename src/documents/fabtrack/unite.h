// The tracking units of a parts list: each welded group, and each made part directly below the root. A group is
// tracked without its welded sub-groups, which are units themselves, so that no kilogram counts twice.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/hash.h"
#include "model/kalem/kalem.h"

namespace morvel::fabtrack {

/// The weight of one piece.
struct BirimAgirlik {
  std::optional<double> kg = {};
  bool hesaplandi = false;  ///< Summed from the children, since the list gives none.
};

/// What of a piece is tracked on its own row. All three are empty for an item without any weight.
struct OzAgirlik {
  std::optional<double> kg = {};  ///< `birim_kg` less the sub-groups, at least 0.
  std::optional<double> birim_kg = {};
  std::vector<const Kalem*> alt_gruplar = {};
};

/// The quantities and weights of a whole tree, worked out in one pass. It points into the Bom and answers for its
/// items.
class UniteDizini {
 public:
  explicit UniteDizini(const Bom& bom);

  /// The first occurrence as a unit of each part number and revision, in the order of the tree.
  const std::vector<const Kalem*>& uniteler() const { return uniteler_; }

  /// A group counts wherever it stands. A part counts only directly below the root: elsewhere it belongs to a group.
  double unite_adedi(const Kalem& kalem) const;
  /// Bought children count into a summed weight; raw material does not. Known for every occurrence of a unit: units are
  /// few beside the items of a large tree.
  BirimAgirlik birim_agirlik(const Kalem& kalem) const { return agirliklar_.at(&kalem); }
  OzAgirlik oz_agirlik(const Kalem& kalem) const;

 private:
  /// Part number and revision. The texts stand in the items, so the key carries its hash: a quantity looked up after
  /// the walk reads no item but those of the units' own keys.
  struct Anahtar {
    Anahtar(std::string_view no, std::string_view rev) : no(no), rev(rev), ozet(hash_of(no, rev)) {}
    bool operator==(const Anahtar& diger) const { return ozet == diger.ozet && no == diger.no && rev == diger.rev; }
    std::size_t hash() const { return ozet; }

    std::string_view no;
    std::string_view rev;
    std::size_t ozet;
  };

  struct Adetler {
    double her_yerde = 0;
    double kokun_altinda = 0;
  };

  std::vector<const Kalem*> uniteler_;
  std::unordered_map<Anahtar, Adetler, Hash> adetler_;  ///< Under the keys of the units.
  std::unordered_map<const Kalem*, BirimAgirlik> agirliklar_;
};

}  // namespace morvel::fabtrack
