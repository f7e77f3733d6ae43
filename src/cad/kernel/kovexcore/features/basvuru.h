// Finding the edges and faces that a feature names. They are named by where they lie, so a reference survives every
// change to earlier features that leaves them in place.
#pragma once

#include <string_view>
#include <vector>

#include "cad/kernel/kovexcore/solid/yuz_bul.h"

namespace morvel::kovexcore {

/// For each {"m": point} of the list, the edge whose `kenar_ortasi` is nearest; an edge named twice is given once.
/// Throws KovexHata for an empty list and for an edge that has moved or is gone.
std::vector<TopoDS_Edge> kenarlari_bul(const TopoDS_Shape& govde, Deger basvurular);

/// The planar face that the plane record names. Throws KovexHata with `mesaj` when it has moved or is gone.
BulunanYuz yerindeki_yuz(const TopoDS_Shape& govde, Deger duzlem, std::string_view mesaj);

}  // namespace morvel::kovexcore
