// Thread names on Linux and macOS.
#include <pthread.h>

#include "base/os/thread.h"

namespace morvel::os {

void name_this_thread(const char* name) noexcept {
#ifdef __APPLE__
  pthread_setname_np(name);
#else
  pthread_setname_np(pthread_self(), name);
#endif
}

}  // namespace morvel::os
