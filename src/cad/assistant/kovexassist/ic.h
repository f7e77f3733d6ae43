// What the files of the assistant share and nobody else needs.
#pragma once

#include <cstdint>
#include <utility>

#include "base/json.h"

namespace morvel::kovexassist {

/// Input and output tokens of a reply's usage; what was written to and read from the prompt cache counts as input.
std::pair<std::int64_t, std::int64_t> tokenler(const Json& kullanim);

}  // namespace morvel::kovexassist
