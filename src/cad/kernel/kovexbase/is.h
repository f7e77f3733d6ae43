// Kernel jobs: operations that may crash or hang, and therefore usually run in the worker process.
#pragma once

#include <TopoDS_Shape.hxx>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "base/json.h"

namespace morvel::kovexbase {

/// A shape and what is known of it that a shape cannot carry, such as the names of its parts.
struct KayitliSekil {
  TopoDS_Shape sekil;
  Json kayit;
};

/// What a job makes: a shape, a record of plain values, or both.
using IsSonucu = std::variant<TopoDS_Shape, Json, KayitliSekil>;

/// A job reads nothing but its shape and its parameters, since only these reach the worker. It reports a failure
/// meant for the user as a KovexHata, and never starts another job.
using Is = std::function<IsSonucu(const TopoDS_Shape& govde, const Json& oz)>;

/// A job under the name by which the worker is asked for it.
struct IsKaydi {
  std::string ad;
  Is is;
};

using IsTablosu = std::vector<IsKaydi>;

}  // namespace morvel::kovexbase
