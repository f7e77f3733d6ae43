// Kovex, the parametric CAD component: a model is a JSON list of features, and `kur` builds it into solids.
//
// Each folder here includes only those before it: sketch, model, solid, stepio, the families of features, build.
// This header offers the build and the measurements; everything else is included from its own folder.
#pragma once

#include "cad/kernel/kovexcore/build/kur.h"
#include "cad/kernel/kovexcore/solid/kutle.h"
#include "cad/kernel/kovexcore/solid/yuz_sekilleri.h"
