// Hashing ids.
#include "cad/kernel/kovexbase/kimlik.h"

#include <functional>

namespace morvel::kovexbase {

std::size_t KimlikOzeti::operator()(const Kimlik& kimlik) const {
  if (const std::string* metin = kimlik.if_text()) return std::hash<std::string>()(*metin);
  // 1, 1.0 and true are one id, so they must hash alike.
  return std::hash<double>()(kimlik.try_real().value_or(0));
}

}  // namespace morvel::kovexbase
