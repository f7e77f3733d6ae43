// A cache keyed by shape identity. In an assembly one geometry occurs many times, and measuring or meshing it is dear.
#pragma once

#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <optional>
#include <utility>
#include <variant>

#include "base/cache.h"
#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::kovexbase {

/// A locked least-recently-used cache of one value per placed shape and extra key; orientation does not matter. `Ek`
/// separates values that depend on something besides the shape, such as a mesh deflection, and needs only `==`.
///
/// An entry keeps its shape alive, so a hit can never come from a reused address. Values are handed out as copies:
/// store large ones as shared pointers to const.
template <class Icerik, class Ek = std::monostate>
class SekilOnbellegi {
 public:
  explicit SekilOnbellegi(std::size_t sinir) : kayitlar_(sinir) {}

  std::optional<Icerik> al(const TopoDS_Shape& sekil, const Ek& ek = {}) { return kayitlar_.find({sekil, ek}); }

  void koy(const TopoDS_Shape& sekil, Icerik icerik, const Ek& ek = {}) {
    kayitlar_.put({sekil, ek}, std::move(icerik));
  }

  /// The stored value, else the result of `hesapla`, which is stored. `hesapla` runs unlocked and may use the cache.
  template <class Hesap>
  Icerik al_yoksa(const TopoDS_Shape& sekil, Hesap&& hesapla, const Ek& ek = {}) {
    return kayitlar_.get_or_compute({sekil, ek}, std::forward<Hesap>(hesapla));
  }

  void temizle() { kayitlar_.clear(); }

  /// The number of entries.
  std::size_t say() const { return kayitlar_.size(); }

 private:
  struct Anahtar {
    TopoDS_Shape sekil;
    Ek ek;

    bool operator==(const Anahtar& oteki) const { return sekil.IsSame(oteki.sekil) && ek == oteki.ek; }
    std::size_t hash() const { return SekilOzeti()(sekil); }
  };

  Cache<Anahtar, Icerik> kayitlar_;
};

}  // namespace morvel::kovexbase
