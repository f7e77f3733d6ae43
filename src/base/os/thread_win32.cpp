// Thread names on Windows.
#include <windows.h>

#include "base/os/thread.h"

namespace morvel::os {
namespace {

using SetThreadDescriptionFunction = HRESULT(WINAPI*)(HANDLE, PCWSTR);

// Windows 10 1607 brought the call, and MinGW's headers do not declare it, so it is looked up once.
SetThreadDescriptionFunction set_thread_description() {
  static const auto function = reinterpret_cast<SetThreadDescriptionFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  return function;
}

}  // namespace

void name_this_thread(const char* name) noexcept {
  constexpr int kCapacity = 16;
  wchar_t wide[kCapacity];
  const SetThreadDescriptionFunction set = set_thread_description();
  if (set && MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, kCapacity) > 0) set(GetCurrentThread(), wide);
}

}  // namespace morvel::os
