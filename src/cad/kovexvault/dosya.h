// Reading the library's JSON files, any of which may be damaged. Private to kovexvault.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "base/json.h"
#include "base/os/files.h"

namespace morvel::kovexvault {

/// No value unless the file can be read and holds a JSON object.
inline std::optional<Json> nesne_oku(const fs::path& yol) try {
  std::optional<Json> nesne = json::try_parse(os::read_file(yol));
  return nesne && nesne->is_object() ? std::move(nesne) : std::nullopt;
} catch (const SystemError&) {
  return std::nullopt;
}

}  // namespace morvel::kovexvault
