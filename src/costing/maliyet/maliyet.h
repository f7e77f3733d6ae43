// Labour cost from weight alone: one person makes so many kilograms a day.
#pragma once

#include <string>
#include <vector>

#include "base/cell.h"
#include "model/kalem/kalem.h"

namespace morvel::maliyet {

struct MaliyetParametreleri {
  double adam_gun_maliyeti = 0;  ///< The cost of one man-day.
  double kg_gun = 75;            ///< What one person makes in a working day.
  std::string para_birimi = "EUR";

  /// The man-days that a production weight takes; 0 unless `kg_gun` is positive.
  double adam_gun(double uretim_kg) const { return kg_gun > 0 ? uretim_kg / kg_gun : 0; }
};

struct MaliyetTablolari {
  /// Label and value, with one empty row. Other documents find the rows by their labels.
  std::vector<Row> ozet;
  /// A row for each level-1 item, then "TOPLAM": position, number, name, kind, quantity, kg, purchased kg,
  /// production kg, man-days, cost.
  std::vector<Row> dagilim;
};

MaliyetTablolari maliyet_hesapla(const Bom& bom, const MaliyetParametreleri& p);

/// The item's own total weight, even 0; without one, that of its children.
double toplam_kg(const Kalem& k);
/// The weight of the purchased items below the item. What a purchased item consists of is not counted again.
double satinalma_kg(const Kalem& k);
/// What the shop makes of the item: nothing of a purchased one, else its weight less the purchased, at least 0.
double uretim_kg(const Kalem& k);

}  // namespace morvel::maliyet
