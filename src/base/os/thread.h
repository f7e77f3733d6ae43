// What the standard library cannot do with a thread.
#pragma once

namespace morvel::os {

/// Names the calling thread for debuggers and process lists, where the system allows it. At most 15 ASCII characters.
void name_this_thread(const char* name) noexcept;

}  // namespace morvel::os
