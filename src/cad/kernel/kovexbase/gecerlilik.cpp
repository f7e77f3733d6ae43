// A compound is valid when each of its members is.
#include "cad/kernel/kovexbase/gecerlilik.h"

#include <algorithm>

#include "cad/kernel/kovexbase/konum_havuzu.h"

namespace morvel::kovexbase {

bool GecerlilikBellegi::gecerli(const TopoDS_Shape& sekil) {
  if (sekil.IsNull()) return false;
  if (sekil.ShapeType() == TopAbs_COMPOUND) {
    return std::ranges::all_of(cocuklar(sekil), [this](const TopoDS_Shape& cocuk) { return gecerli(cocuk); });
  }
  const TopoDS_Shape anahtar = rijit(sekil.Location().Transformation()) ? konumsuz(sekil) : sekil;
  if (gecerliler_.contains(anahtar)) return true;
  if (!kovexbase::gecerli(sekil)) return false;
  gecerliler_.insert(anahtar);
  return true;
}

}  // namespace morvel::kovexbase
