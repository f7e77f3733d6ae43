// What all CAD code stands on: its errors, the reader of model values, and plain helpers over the kernel.
// The caches, the progress state and the job type have headers of their own beside this one.
#pragma once

#include "cad/kernel/kovexbase/deger.h"
#include "cad/kernel/kovexbase/hata.h"
#include "cad/kernel/kovexbase/sabitler.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexbase/vektor.h"
