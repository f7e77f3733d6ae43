// The named objects of an OBJ or 3MF file. Private to kovexformats.
#pragma once

#include <string>
#include <vector>

#include "cad/exchange/kovexformats/kovexformats.h"
#include "cad/exchange/kovexformats/ucgenleme.h"

namespace morvel::kovexformats {

struct Grup {
  std::string ad;
  UcgenAgi ag;  ///< As fine as the object's own size asks for.
};

/// Without named bodies, everything as one object "Parca". Otherwise the named bodies, then as "Parca" the solids of
/// the body that have no name, then the surfaces.
std::vector<Grup> gruplar(const TopoDS_Shape& govde, const DisaAyari& ayar);

}  // namespace morvel::kovexformats
