// The rows of each work order, for the summary and the pages: orders in the order of first appearance, their rows in
// the order given. The rows of one order need not be adjacent.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "documents/workorder/workorder.h"

namespace morvel::workorder {

/// The rows of one order. They point into the list that they were taken from.
using EmirSatirlari = std::vector<const WorkorderSatiri*>;

/// Points to the rows rather than copying them, so that a long list is walked once more and not copied twice.
inline std::vector<EmirSatirlari> emirlere_ayir(std::span<const WorkorderSatiri> satirlar) {
  std::vector<EmirSatirlari> emirler;
  std::unordered_map<std::string_view, std::size_t> siralar;
  std::size_t son = 0;  // The order of the row before.
  for (const WorkorderSatiri& satir : satirlar) {
    // An order's rows usually follow one another, and then its number need not be looked up.
    if (emirler.empty() || emirler[son].front()->is_emri != satir.is_emri) {
      son = siralar.try_emplace(satir.is_emri, emirler.size()).first->second;
      if (son == emirler.size()) emirler.emplace_back();
    }
    emirler[son].push_back(&satir);
  }
  return emirler;
}

}  // namespace morvel::workorder
