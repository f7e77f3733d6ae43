// Placement by bounding box, on shelves across the sheet. Internal to this library.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "geometry/rasterfit/yerlestirici.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::nesting {

using rasterfit::Parcalar;
using rasterfit::SekilParca;

/// Whether the part fits a sheet of that size within its margin, turned if it may be.
bool sigar(const KutuParca& parca, LevhaEbadi ebat, const NestingAyari& ayar);

/// The pieces still to place, in their order, with the smallest box of each piece and of each span of them, halved
/// down to single pieces: a sheet that has no room for a span's box passes over the span without looking at its
/// pieces. The list is kept from one sheet to the next: a piece keeps its place, and a piece taken only leaves a gap.
class Kalanlar {
 public:
  Kalanlar(Parcalar parcalar, bool donebilir);

  /// The places the list began with, and the piece at each, taken or not.
  std::size_t boyut() const { return parcalar_.size(); }
  const SekilParca* parca(std::size_t yer) const { return parcalar_[yer]; }
  bool alindi(std::size_t yer) const { return alindi_[yer]; }
  /// The pieces not taken, in their order.
  Parcalar parcalar() const;
  bool empty() const { return kalan_ == 0; }
  bool donebilir() const { return donebilir_; }

  /// The spans form a tree: span 1 is the whole list, span k is halved into spans 2k and 2k + 1, and the span
  /// `yaprak() + i` is the piece at place i.
  std::size_t yaprak() const { return yaprak_; }
  /// The shortest width and the shortest height among the pieces of a span not taken, as they lie, or, where they may
  /// turn, the shortest of their short sides and the shortest of their long sides: every such piece covers this box
  /// one way or the other. A span without such pieces has an endless box.
  Vec2 kutu(std::size_t aralik) const { return kutular_[aralik]; }

  /// Takes out the pieces at these places, given in increasing order, each not yet taken.
  void cikar(std::span<const std::size_t> yerler);

 private:
  Parcalar parcalar_;
  bool donebilir_;
  std::vector<bool> alindi_;
  std::size_t kalan_ = 0;
  std::size_t yaprak_ = 1;
  std::vector<Vec2> kutular_;
};

/// How a part that opens a shelf lies: the lower way, so that the shelf costs least height, or the way in which the
/// shelf holds more pieces of its size for the height it takes.
enum class RafAcilisi { kAlcak, kSik };

/// Puts each piece on the first shelf of the empty sheet that takes it, or else on a new one, and gives the places in
/// the list of those it put, in increasing order. The list must be weighed with the sheet's `donebilir`.
std::vector<std::size_t> raf_doldur(Levha& levha, const Kalanlar& kalan, const NestingAyari& ayar,
                                    RafAcilisi acilis = RafAcilisi::kAlcak);
/// The better of the two ways of opening shelves for this sheet: more of its area filled, else the lower way.
std::vector<std::size_t> raf_doldur_iyisi(Levha& levha, const Kalanlar& kalan, const NestingAyari& ayar);

/// The same, giving back the rest in their order.
Parcalar raf_yerlestir(Levha& levha, const Parcalar& parcalar, const NestingAyari& ayar);

}  // namespace morvel::nesting
