// The directions from which a body is looked at, and the plane coordinates (u, v) that each gives to its points.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/vec.h"

namespace morvel::kovexdraft {

/// A direction of view.
struct Bakis {
  Vec3 n;  ///< From the body towards the observer.
  Vec3 x;  ///< What shows as "to the right".

  /// What shows as "up".
  constexpr Vec3 y() const { return n.cross(x); }
  /// A model point in the view plane; in mm if `n` and `x` are unit vectors square to each other.
  constexpr Vec2 uv(Vec3 nokta) const { return {nokta.dot(x), nokta.dot(y())}; }
};

/// Front, top, left side, isometric.
enum class Gorunus { on, ust, yan, izo };

struct StandartGorunus {
  Gorunus gorunus;
  std::string_view ad;
  Bakis bakis;
};

/// In the order of `Gorunus`, which is the order of drawing. Only the isometric view's vectors are no unit vectors.
inline constexpr std::array<StandartGorunus, 4> GORUNUSLER = {{
    {Gorunus::on, "on", {{0, -1, 0}, {1, 0, 0}}},
    {Gorunus::ust, "ust", {{0, 0, 1}, {1, 0, 0}}},
    {Gorunus::yan, "yan", {{-1, 0, 0}, {0, -1, 0}}},
    {Gorunus::izo, "izo", {{1, -1, 1}, {1, 1, 0}}},
}};

constexpr std::string_view gorunus_adi(Gorunus gorunus) { return GORUNUSLER[static_cast<std::size_t>(gorunus)].ad; }
constexpr const Bakis& bakis(Gorunus gorunus) { return GORUNUSLER[static_cast<std::size_t>(gorunus)].bakis; }

/// The view of that name, if there is one.
constexpr std::optional<Gorunus> gorunus_bul(std::string_view ad) {
  for (const StandartGorunus& satir : GORUNUSLER) {
    if (satir.ad == ad) return satir.gorunus;
  }
  return std::nullopt;
}

}  // namespace morvel::kovexdraft
