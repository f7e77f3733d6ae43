// The only file that is compiled with the build's options, so that changing one rebuilds nothing else.
#include "base/build.h"

namespace morvel {

bool is_packaged_build() { return MORVEL_PACKAGED; }

}  // namespace morvel
