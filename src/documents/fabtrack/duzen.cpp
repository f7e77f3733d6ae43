// The formulas of the weld-log workbook.
#include "documents/fabtrack/duzen.h"

#include <fmt/core.h>

#include "documents/fabtrack/fabtrack.h"
#include "formats/xlsx/address.h"

namespace morvel::fabtrack {

std::array<KgFormulu, 5> kg_formulleri(int satir) {
  return {{{sutun::L, {fmt::format("=K{0}*G{0}", satir)}},
           {sutun::N, {fmt::format("=L{0}*M{0}*{1}", satir, AGIRLIK.kesim)}},
           {sutun::S, {fmt::format("=L{0}*R{0}*{1}", satir, AGIRLIK.uretim)}},
           {sutun::X, {fmt::format("=L{0}*W{0}*{1}", satir, AGIRLIK.kaynak)}},
           {sutun::AA, {fmt::format("=L{0}*Z{0}", satir)}}}};
}

xlsx::Value toplam_hucresi(int sutun, int toplam_satiri) {
  if (toplam_satiri == kIlkSatir) return std::int64_t{0};
  return xlsx::Formula{fmt::format("=SUM({0}{1}:{0}{2})", xlsx::column_name(sutun), kIlkSatir, toplam_satiri - 1)};
}

}  // namespace morvel::fabtrack
