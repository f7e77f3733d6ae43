// What was decided when the engine was built.
#pragma once

namespace morvel {

/// Whether this is the installed desktop application (the option MORVEL_PACKAGED) and not a development tree.
bool is_packaged_build();

}  // namespace morvel
