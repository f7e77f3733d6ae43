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

/// Without named bodies, everything as one object under the model's name, or "Parca" where it has none. Otherwise the
/// named bodies, then under that name the solids of the body that have no name of their own, then the surfaces.
std::vector<Grup> gruplar(const TopoDS_Shape& govde, const DisaAyari& ayar);

}  // namespace morvel::kovexformats
