// The engine's one family of exceptions. A message is meant to be shown to the user as it stands.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace morvel {

/// The root of the family. Takes a plain message, or a format and its arguments:
///
///     throw InvalidValue("Seviye okunamadı: {}", metin);
///
/// A library declares a kind of its own by deriving from the nearest one:
///
///     class TaninmayanFormat : public InvalidValue {
///      public:
///       using InvalidValue::InvalidValue;
///       std::string_view kind() const noexcept override { return "TaninmayanFormat"; }
///     };
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}

  template <class First, class... Rest>
  Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest)
      : std::runtime_error(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...)) {}

  /// The name of this kind of error, for messages that quote it.
  virtual std::string_view kind() const noexcept { return "Error"; }
};

/// A value that cannot be used: unreadable, out of range, of the wrong kind, or a missing key or index.
class InvalidValue : public Error {
 public:
  using Error::Error;
  std::string_view kind() const noexcept override { return "InvalidValue"; }
};

/// A division or remainder by zero. Not an InvalidValue: handlers of bad input let it pass.
class DivisionByZero : public Error {
 public:
  using Error::Error;
  DivisionByZero() : Error("Sıfıra bölme") {}
  std::string_view kind() const noexcept override { return "DivisionByZero"; }
};

/// The operating system refused: a file, a folder, a process or a connection.
class SystemError : public Error {
 public:
  using Error::Error;
  std::string_view kind() const noexcept override { return "SystemError"; }
};

/// Whether `error` is an InvalidValue, or a library's way of saying the same: the JSON library's type and range
/// errors, a failed `at()`, an empty optional. For handlers around code that calls those libraries directly.
bool is_invalid_value(const std::exception& error);

/// `Error::kind()` for any exception; those of libraries get the name of the nearest kind.
std::string_view error_kind(const std::exception& error);

}  // namespace morvel
