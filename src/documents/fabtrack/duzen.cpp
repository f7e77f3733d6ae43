// The formulas of the weld-log workbook.
#include "documents/fabtrack/duzen.h"

#include <fmt/core.h>

#include "documents/fabtrack/fabtrack.h"
#include "formats/xlsx/address.h"

namespace morvel::fabtrack {

// Without `girdiler` each formula carries an empty cell as its result; the text is the same either
// way.
std::array<KgFormulu, 5> kg_formulleri(int satir, const std::optional<KgGirdileri>& girdiler) {
  // In the order in which a spreadsheet computes them, so that the results are the ones it gets.
  const auto sonuc = [&](auto hesap) { return girdiler ? Cell(hesap(*girdiler)) : Cell(); };
  const auto toplam = [](const KgGirdileri& g) { return g.birim_kg * g.adet; };
  // The order must stay that of kKgSutunlari: uniteyi_yaz stores the results by position, and
  // ilerleme divides by the first.
  return {{{sutun::L, {fmt::format("=K{0}*G{0}", satir), sonuc(toplam)}},
           {sutun::N, {fmt::format("=L{0}*M{0}*{1}", satir, AGIRLIK.kesim), sonuc([&](const KgGirdileri& g) {
                         // 2 pieces of 100 kg, half cut: L is 200, and N is 200 * 0.5 * 0.2 = 20.
                         return toplam(g) * g.kesim * AGIRLIK.kesim;
                       })}},
           {sutun::S, {fmt::format("=L{0}*R{0}*{1}", satir, AGIRLIK.uretim), sonuc([&](const KgGirdileri& g) {
                         return toplam(g) * g.uretim * AGIRLIK.uretim;
                       })}},
           {sutun::X, {fmt::format("=L{0}*W{0}*{1}", satir, AGIRLIK.kaynak), sonuc([&](const KgGirdileri& g) {
                         // The three weights add up to 1, so N + S + X reaches L when all three
                         // stages are done.
                         return toplam(g) * g.kaynak * AGIRLIK.kaynak;
                       })}},
           {sutun::AA,
            {fmt::format("=L{0}*Z{0}", satir), sonuc([&](const KgGirdileri& g) { return toplam(g) * g.boya; })}}}};
}

xlsx::Value toplam_hucresi(int sutun, int toplam_satiri, double toplam) {
  // With no unit rows the range would be L9:L8, which takes in the total's own cell, a circular
  // reference.
  if (toplam_satiri == kIlkSatir) return std::int64_t{0};
  return xlsx::Formula{fmt::format("=SUM({0}{1}:{0}{2})", xlsx::column_name(sutun), kIlkSatir, toplam_satiri - 1),
                       toplam};
}

}  // namespace morvel::fabtrack
