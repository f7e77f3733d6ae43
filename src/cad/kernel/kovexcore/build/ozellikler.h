// The two tables through which kovexcore's operations are found by name: features and worker jobs.
#pragma once

#include <string_view>

#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexcore/model/baglam.h"

namespace morvel::kovexcore {

/// The feature of that kind, or null. A sketch is no feature: the build keeps it for those that name it.
Ozellik ozellik_bul(std::string_view tur);

/// The jobs of kovexcore that the worker process serves.
IsTablosu isci_isleri();

}  // namespace morvel::kovexcore
