// What a step that writes files reports.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace morvel::cutsheet {

struct Yazilanlar {
  std::vector<std::filesystem::path> dosyalar;
  std::string not_;  ///< One line for the user.
};

}  // namespace morvel::cutsheet
