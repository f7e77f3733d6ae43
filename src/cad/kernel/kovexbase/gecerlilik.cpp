// A compound is valid when each of its members is, and has the faces of all its members.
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

// The kernel's walk of a compound walks each member in turn, so its count is the sum of theirs, and a member's count
// does not depend on where it is placed.
std::size_t YuzSayaci::say(const TopoDS_Shape& sekil) {
  if (sekil.IsNull()) return 0;
  if (sekil.ShapeType() == TopAbs_COMPOUND) {
    std::size_t toplam = 0;
    for (const TopoDS_Shape& cocuk : cocuklar(sekil)) toplam += say(cocuk);
    return toplam;
  }
  const TopoDS_Shape anahtar = konumsuz(sekil);
  if (const auto bilinen = sayilar_.find(anahtar); bilinen != sayilar_.end()) return bilinen->second;
  return sayilar_.emplace(anahtar, yuz_sayisi(sekil)).first->second;
}

}  // namespace morvel::kovexbase
