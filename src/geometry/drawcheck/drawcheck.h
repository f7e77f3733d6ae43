// What the drawing PDFs of a job say.
#pragma once

#include "geometry/drawcheck/metin.h"
