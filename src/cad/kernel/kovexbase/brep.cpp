// Binary BRep through memory streams.
#include "cad/kernel/kovexbase/brep.h"

#include <BinTools.hxx>
#include <sstream>

#include "cad/kernel/kovexbase/hata.h"

namespace morvel::kovexbase {

std::string brep_baytlari(const TopoDS_Shape& sekil) {
  std::ostringstream akis(std::ios::binary);
  BinTools::Write(sekil, akis);
  return std::move(akis).str();
}

TopoDS_Shape brep_oku(std::string baytlar) {
  const auto oku = [&] {
    std::istringstream akis(std::move(baytlar), std::ios::binary);
    // The kernel does not look at the stream's state, and would use what it failed to read as an index.
    akis.exceptions(std::ios::failbit | std::ios::badbit);
    TopoDS_Shape sekil;
    BinTools::Read(sekil, akis);
    return sekil;
  };
  return dene(oku).value_or(TopoDS_Shape());
}

}  // namespace morvel::kovexbase
