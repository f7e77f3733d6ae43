// What a step that writes files reports.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cutting/cutverify/satir.h"

namespace morvel::cutsheet {

struct Yazilanlar {
  std::vector<std::filesystem::path> dosyalar;
  std::string not_;             ///< One line for the user.
  cutverify::Satirlar kontrol;  ///< What the checks found in the files.
};

}  // namespace morvel::cutsheet
