// kovexbase is a library apart only so that the worker need not link kovexcore. Its errors, readers and helpers are
// kovexcore's own vocabulary, and this header makes them so.
#pragma once

#include "cad/kernel/kovexbase/kovexbase.h"

namespace morvel::kovexcore {

using namespace kovexbase;

}  // namespace morvel::kovexcore
