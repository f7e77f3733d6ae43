// Sheet parts by their true shape.
#pragma once

#include "cutting/rasterfit/cokgen.h"
