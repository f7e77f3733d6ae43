// The job table, and the way of a job to the worker and back.
#include "cad/drawing/kovexdraft/views/isler.h"

#include "cad/drawing/kovexdraft/views/hlr.h"
#include "cad/drawing/kovexdraft/views/kesit.h"
#include "cad/kovexworker/kovexworker.h"

namespace morvel::kovexdraft {

using namespace kovexbase;

IsTablosu isci_isleri() { return {hlr_isi(), kesit_isi()}; }

TopoDS_Shape sonuclari_paketle(std::span<const TopoDS_Shape> sonuclar) {
  Sekiller kaplar;
  // A null result still takes its place as an empty compound, so callers can read by position: a
  // section without edges stays the second child, where `kesit_izole` reads it with `at(1)`.
  for (const TopoDS_Shape& sonuc : sonuclar) kaplar.push_back(sonuc.IsNull() ? kap({}) : kap({&sonuc, 1}));
  return kap(kaplar);
}

Sekiller isi_calistir(const IsKaydi& is, const TopoDS_Shape& govde, const Json& oz, std::string zaman_mesaji,
                      double zaman) {
  const kovexworker::IsSecenekleri secenekler{.zaman = zaman, .zaman_mesaji = std::move(zaman_mesaji)};
  const IsSonucu sonuc = kovexworker::kapali() ? is.is(govde, oz) : kovexworker::calistir(is, govde, oz, secenekler);
  // The job must have ended in a shape, or `std::get` throws. The children are two for a section,
  // five for one view, and one per view for "adlar".
  return cocuklar(std::get<TopoDS_Shape>(sonuc));
}

}  // namespace morvel::kovexdraft
