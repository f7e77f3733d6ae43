// What the Windows files of this folder share: wide texts, error codes and handles.
#pragma once

#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/os/files.h"

namespace morvel::os::native {

inline std::wstring widen(std::string_view text) { return to_path(text).native(); }
inline std::string narrow(std::wstring_view text) { return to_text(text); }

inline std::error_code last_error() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

/// Owns a handle of the system.
class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) { reset(handle); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }

  void reset(HANDLE handle = nullptr) {
    if (handle_) ::CloseHandle(handle_);
    handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
  }
  bool is_open() const { return handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  /// Gives the handle up, so that it stays open.
  HANDLE release() { return std::exchange(handle_, nullptr); }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace morvel::os::native
