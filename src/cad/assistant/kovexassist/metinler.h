// The fixed wording of the assistant's instruction.
#pragma once

#include <string_view>

namespace morvel::kovexassist {

extern const std::string_view SISTEM_BASI;
extern const std::string_view SISTEM_SONU;

}  // namespace morvel::kovexassist
