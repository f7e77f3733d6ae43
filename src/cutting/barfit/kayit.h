// The result of bar nesting. Lengths are in mm, and nothing is rounded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "intake/malzeme/malzeme.h"

namespace morvel::barfit {

/// The shortest end of a bought bar that is worth keeping.
inline constexpr double ARTIK_ASGARI_MM = 300.0;
/// The `kaynak` of a bought bar.
inline constexpr char STANDART[] = "Standart";

struct Kesim {
  std::string objekt_id = {};
  std::string ad = {};
  double boy = 0;
  double x = 0;  ///< Where it starts, from the trimmed end of the bar.

  bool operator==(const Kesim&) const = default;
};

struct Cubuk {
  int no = 0;               ///< From 1 within its group.
  std::string kaynak = {};  ///< STANDART, or "Stok: " and the stock row's label.
  double boy = 0;
  std::vector<Kesim> kesimler = {};  ///< In sawing order.
  bool artik = false;                ///< The bar is a remnant from stock.
  /// Where its row stands in the stock list that the bars were nested on: a label need not name one row.
  std::optional<std::size_t> stok_no = {};

  bool standart() const { return kaynak == STANDART; }
  /// The length of the cuts alone.
  double kullanilan() const;
  /// Where the last cut ends.
  double kalan() const;
  /// The usable length after the last cut and its kerf; never negative.
  double kalan_mm(double kerf) const;
  /// `kullanilan` as a fraction of the bar; 0 for a bar without length.
  double kullanim() const;

  bool operator==(const Cubuk&) const = default;
};

/// Pieces too long for a standard bar, which no stock bar took either.
struct UzunParca {
  std::string objekt_id = {};
  std::string ad = {};
  double boy = 0;
  int adet = 0;

  bool operator==(const UzunParca&) const = default;
};

/// The bars of one material.
struct GrupNest {
  malzeme::Malzeme malzeme = {};
  double kg_m = 0;
  std::vector<Cubuk> cubuklar = {};  ///< Those from stock first.
  std::vector<UzunParca> uzun = {};
  double standart_boy = 6000.0;
  double kerf = 3.0;

  int standart_adet() const;
  int stok_adet() const;
  /// The length of all cuts, and that of all bars.
  double kesim_mm() const;
  double cubuk_mm() const;
  /// The fraction of the bars that is no cut, ends worth keeping included; 0 without bars.
  double fire() const;
  /// "Boru 48,3x2,6 S235JR"
  std::string ad() const;

  bool operator==(const GrupNest&) const = default;
};

}  // namespace morvel::barfit
