// The only file that is compiled with the path of the checkout, so that all others share the compiler cache.
#include "support/common/places.h"

namespace morvel::test {

std::filesystem::path examples_dir() { return std::filesystem::path(MORVEL_SOURCE_DIR) / "examples"; }

}  // namespace morvel::test
