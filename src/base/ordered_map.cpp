// The one part of OrderedMap that need not be compiled into its users.
#include "base/ordered_map.h"

#include "base/error.h"

namespace morvel::detail {

void throw_missing_key(std::string_view key) { throw InvalidValue("Anahtar bulunamadı: '{}'", key); }

}  // namespace morvel::detail
