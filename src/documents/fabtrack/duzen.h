// The layout of the weld-log workbook, as far as the writer and the audit must agree on it. Shops keep filled forms, so
// it does not change.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "formats/xlsx/value.h"

namespace morvel::fabtrack {

inline constexpr std::string_view kOzetSayfasi = "ÜRETİM DURUMU";

/// The decimals of a quantity in the log.
inline constexpr int kAdetBasamagi = 3;

/// The row of the first unit on the main sheet, and on the summary sheet.
inline constexpr int kIlkSatir = 9;
inline constexpr int kIlkOzetSatiri = 6;

/// The columns of the two sheets, by their letters.
namespace sutun {
// clang-format off
enum : int { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, AA, AB, AC, AD };
// clang-format on
}  // namespace sutun

/// The columns in kg: a unit's weight, and how much of it is cut, made, welded and painted. Each has a total.
inline constexpr std::array<int, 5> kKgSutunlari{sutun::L, sutun::N, sutun::S, sutun::X, sutun::AA};
/// The columns that hold a status, as a fraction.
inline constexpr std::array<int, 4> kDurumSutunlari{sutun::M, sutun::R, sutun::W, sutun::Z};

struct KgFormulu {
  int sutun;
  xlsx::Formula formul;
};

/// What the kg formulas of a unit's row read in it: its unit weight and count, and its statuses as fractions.
struct KgGirdileri {
  double birim_kg = 0;
  double adet = 0;
  double kesim = 0;
  double uretim = 0;
  double kaynak = 0;
  double boya = 0;
};

/// What a unit's row has in kKgSutunlari. Given what they read, the formulas carry what they compute.
std::array<KgFormulu, 5> kg_formulleri(int satir, const std::optional<KgGirdileri>& girdiler = std::nullopt);

/// The sum of the rows above `toplam_satiri`, carrying `toplam`; the number 0 when there are none.
xlsx::Value toplam_hucresi(int sutun, int toplam_satiri, double toplam = 0);

}  // namespace morvel::fabtrack
