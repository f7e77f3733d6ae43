// Places the exceptions of libraries in the engine's family.
#include "base/error.h"

#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

namespace morvel {
namespace {

template <class... Kinds>
bool is_any_of(const std::exception& error) {
  // A cast of the pointer gives null where a cast of a reference would throw, and it matches
  // classes derived from each kind as well.
  return (... || (dynamic_cast<const Kinds*>(&error) != nullptr));
}

}  // namespace

bool is_invalid_value(const std::exception& error) {
  return is_any_of<InvalidValue, nlohmann::json::exception, std::out_of_range, std::invalid_argument,
                   std::bad_optional_access, std::bad_variant_access>(error);
}

std::string_view error_kind(const std::exception& error) {
  // Asked first, because kind() is virtual: a class that a library derives from InvalidValue gives
  // its own name, not the general one that the next test would return.
  if (const auto* own = dynamic_cast<const Error*>(&error)) return own->kind();
  if (is_invalid_value(error)) return "InvalidValue";
  if (is_any_of<std::system_error>(error)) return "SystemError";
  if (is_any_of<std::bad_alloc>(error)) return "OutOfMemory";
  return "Error";
}

}  // namespace morvel
