// The geometry that nesting, drawing and checking share, so that all of them see one and the same part.
#pragma once

#include "cutting/cutgeom/etiket.h"
#include "cutting/cutgeom/malzeme.h"
#include "cutting/cutgeom/parca.h"
#include "cutting/cutgeom/yerlesim.h"
