// The geometry that nesting, drawing and checking share, so that all of them see one and the same part.
#pragma once

#include "geometry/cutgeom/etiket.h"
#include "geometry/cutgeom/malzeme.h"
#include "geometry/cutgeom/parca.h"
#include "geometry/cutgeom/yerlesim.h"
