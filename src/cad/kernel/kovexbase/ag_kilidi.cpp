// The one mesh lock of the process.
#include "cad/kernel/kovexbase/ag_kilidi.h"

namespace morvel::kovexbase {

std::recursive_mutex& ag_kilidi() {
  static std::recursive_mutex kilit;
  return kilit;
}

}  // namespace morvel::kovexbase
