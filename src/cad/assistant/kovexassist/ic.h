// What the files of the assistant share and nobody else needs.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "base/json.h"

namespace morvel::kovexassist {

/// A count of a reply or its usage; missing and null count 0.
std::int64_t sayac(const Json& kayit, std::string_view ad);
/// Input and output tokens of a reply's usage; what was written to and read from the prompt cache counts as input.
std::pair<std::int64_t, std::int64_t> tokenler(const Json& kullanim);

}  // namespace morvel::kovexassist
