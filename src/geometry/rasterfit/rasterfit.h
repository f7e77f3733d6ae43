// Sheet parts by their true shape.
#pragma once

#include "geometry/rasterfit/cokgen.h"
#include "geometry/rasterfit/izgara.h"
#include "geometry/rasterfit/yerlestirici.h"
