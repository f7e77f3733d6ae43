// Sheet parts by their true shape.
#pragma once

#include "cutting/rasterfit/cokgen.h"
#include "cutting/rasterfit/izgara.h"
#include "cutting/rasterfit/yerlestirici.h"
