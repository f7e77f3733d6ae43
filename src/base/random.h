// Random identifiers for stored records and temporary names.
#pragma once

#include <string>

namespace morvel {

/// Lower-case hexadecimal digits from the system's random source.
std::string random_hex(int digits = 8);

}  // namespace morvel
