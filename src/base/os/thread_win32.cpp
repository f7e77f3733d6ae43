// Thread names on Windows.
#include <windows.h>

#include "base/os/thread.h"

namespace morvel::os {

void name_this_thread(const char* name) noexcept {
  constexpr int kCapacity = 16;
  wchar_t wide[kCapacity];
  if (MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, kCapacity) > 0) SetThreadDescription(GetCurrentThread(), wide);
}

}  // namespace morvel::os
