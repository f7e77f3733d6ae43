// What a drawing holds on one layer.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "formats/dxffile/dxffile.h"

namespace morvel::cutsheet {

// Returns copies in the order of doc.entities, so the result does not depend on the document
// living on; no match gives an empty vector.
inline std::vector<dxffile::Entity> katmanda(const dxffile::Document& doc, std::string_view layer) {
  std::vector<dxffile::Entity> varliklar;
  std::ranges::copy_if(doc.entities, std::back_inserter(varliklar),
                       [&](const auto& varlik) { return varlik.layer == layer; });
  return varliklar;
}

inline std::vector<std::string> yazilar(const dxffile::Document& doc, std::string_view layer) {
  std::vector<std::string> metinler;
  // The loop keeps the returned copies alive, and yazi points into them.
  for (const dxffile::Entity& varlik : katmanda(doc, layer)) {
    if (const auto* yazi = varlik.as<dxffile::Text>()) metinler.push_back(yazi->content);
  }
  return metinler;
}

}  // namespace morvel::cutsheet
