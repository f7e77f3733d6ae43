// The keys of the made parts of one list, worked out for many items at once.
#pragma once

#include <string>
#include <unordered_map>

#include "model/kalem/kalem.h"

namespace morvel {

/// `uretim_anahtari` of many items of one list. A list has few sheet descriptions, and each is brought to one letter
/// case and spacing only once.
class UretimAnahtarlari {
 public:
  UretimAnahtari operator()(const Kalem& kalem);

 private:
  std::unordered_map<std::string, std::string> katlanmis_;
};

}  // namespace morvel
