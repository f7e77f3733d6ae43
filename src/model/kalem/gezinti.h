// A walk of the item tree that can leave branches out.
#pragma once

#include <vector>

#include "model/kalem/kalem.h"

namespace morvel {

/// Visits `baslangic` and what lies below it, each parent before its children, and goes below an item only when
/// `ziyaret` returns true for it. It keeps a stack of its own, since the depth of the tree is the customer's choice.
template <class Item, class Ziyaret>
void budayarak_gez(Item& baslangic, Ziyaret ziyaret) {
  std::vector<Item*> bekleyen{&baslangic};
  while (!bekleyen.empty()) {
    Item& kalem = *bekleyen.back();
    bekleyen.pop_back();
    if (ziyaret(kalem)) bekleyen.insert(bekleyen.end(), kalem.cocuklar.rbegin(), kalem.cocuklar.rend());
  }
}

}  // namespace morvel
