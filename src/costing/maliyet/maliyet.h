// Labour cost from weight alone: one person makes so many kilograms a day.
#pragma once

#include <span>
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

/// The labour of one child of the root: the man-days it takes and what they cost.
struct Emek {
  double adam_gun = 0;
  double tutar = 0;
};

/// The labour of a job, by whichever method it is quoted: each child of the root in its order, and the whole.
struct IsEmegi {
  std::vector<Emek> gruplar;
  Emek toplam;
};

/// The labour by weight: each child's production weight over `kg_gun`, at `adam_gun_maliyeti`.
IsEmegi agirlikla_emek(const Bom& bom, const MaliyetParametreleri& p);

/// The tables of labour by weight.
MaliyetTablolari maliyet_hesapla(const Bom& bom, const MaliyetParametreleri& p);
/// The same tables for labour worked out otherwise, whose man-days and cost they show in place of those by weight.
MaliyetTablolari maliyet_hesapla(const Bom& bom, const MaliyetParametreleri& p, const IsEmegi& emek);

/// The item's own total weight, even 0; without one, that of its children.
double toplam_kg(const Kalem& k);
/// The weight of the purchased items below the item. What a purchased item consists of is not counted again.
double satinalma_kg(const Kalem& k);
/// What the shop makes of the item: nothing of a purchased one, else its weight less the purchased, at least 0.
double uretim_kg(const Kalem& k);

}  // namespace morvel::maliyet
