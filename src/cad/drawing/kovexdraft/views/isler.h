// The kernel work behind the views can crash or hang on bad geometry, so it runs as jobs of the worker process.
#pragma once

#include <span>
#include <string>

#include "cad/kernel/kovexbase/is.h"
#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::kovexdraft {

/// Seconds that one hidden-line removal or one section cut may take.
inline constexpr double HLR_ZAMAN = 40;

/// The jobs of kovexdraft that the worker process serves.
kovexbase::IsTablosu isci_isleri();

/// A job's several results as one shape: a compound with one compound for each, which is empty for a null shape.
TopoDS_Shape sonuclari_paketle(std::span<const TopoDS_Shape> sonuclar);

/// Runs a job that ends in `sonuclari_paketle` and gives those compounds. It may take `zaman` seconds. With the worker
/// switched off it runs here, without a time limit, and the kernel's errors arrive as they are.
kovexbase::Sekiller isi_calistir(const kovexbase::IsKaydi& is, const TopoDS_Shape& govde, const Json& oz,
                                 std::string zaman_mesaji, double zaman = HLR_ZAMAN);

}  // namespace morvel::kovexdraft
