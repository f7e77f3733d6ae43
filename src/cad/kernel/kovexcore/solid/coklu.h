// One boolean with many tools, such as the copies of a pattern. Overlapping copies can keep the kernel busy for ever,
// so a large one runs in the worker process under a time limit.
#pragma once

#include <span>

#include "cad/kernel/kovexbase/gecerlilik.h"
#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexcore/model/kayitlar.h"

namespace morvel::kovexcore {

/// Joins all tools with the body, which may be null. If the general boolean fails or gives an invalid shape, the tools
/// are applied one by one. A tool that misses the body is no error. `ele` lets the pre-filter narrow the body.
TopoDS_Shape birlestir_coklu(const TopoDS_Shape& govde, std::span<const TopoDS_Shape> katilar, Islem islem,
                             GecerlilikBellegi& gecerlilik, bool ele = true);

/// The worker's side of `birlestir_coklu`: the job "coklu".
IsSonucu coklu_iscide(const TopoDS_Shape& govde, const Json& oz);

}  // namespace morvel::kovexcore
