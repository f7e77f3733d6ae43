// The circles among the pieces of a view, which carry the centre lines and callouts of holes.
#pragma once

#include <span>
#include <vector>

#include "cad/drawing/kovexdraft/views/gorunus.h"

namespace morvel::kovexdraft {

struct Daire {
  Vec2 c;
  double r = 0;

  auto operator<=>(const Daire&) const = default;
};

/// Every full circle once: those given whole, then those that hidden-line removal broke into arcs.
std::vector<Daire> tam_daireler(std::span<const GorunusParcasi> parcalar);

/// The circles of those arcs that are part of none of `tamlar`, each once.
std::vector<Daire> eksik_daireler(std::span<const GorunusParcasi> parcalar, std::span<const Daire> tamlar);

}  // namespace morvel::kovexdraft
