// The only file that is compiled with the path of the checkout, so that all others share the compiler cache.
#include "support/common/places.h"

namespace morvel::test {

std::filesystem::path source_dir() { return MORVEL_SOURCE_DIR; }

std::filesystem::path examples_dir() { return source_dir() / "examples"; }

}  // namespace morvel::test
