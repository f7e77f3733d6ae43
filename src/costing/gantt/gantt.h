// The production plan: level-1 groups laid on parallel lanes, one for each person, over Monday-to-Friday days.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/cell.h"
#include "base/clock.h"
#include "base/date.h"
#include "costing/maliyet/maliyet.h"
#include "model/kalem/kalem.h"

namespace morvel::gantt {

struct GanttParametreleri {
  int kisi = 1;  ///< People working side by side; fewer than one plan as one.
  Date baslangic = clock::today();
};

/// One level-1 group on its lane. Day 0 is the first working day of the plan, so 1.5 is noon of the second.
struct Gorev {
  std::string pos;
  std::string objekt_id;
  std::string ad;
  double adet = 0;
  double kg = 0;        ///< The production weight.
  double adam_gun = 0;  ///< Also its duration.
  int hat = 1;          ///< From 1.
  double bas_gun = 0;
  double bit_gun = 0;
  Date bas_tarih;
  Date bit_tarih;  ///< The last day that it occupies.
};

/// The day `n` working days after the first working day from `baslangic` on. A begun day counts whole, and a negative
/// count as 0. Throws InvalidValue beyond the year 9999.
Date is_gunu_ekle(Date baslangic, double n);

/// Puts each level-1 item with a production weight, in list order, on the lane that is free first. It takes the
/// man-days of `emek` where the job's labour is worked out otherwise than by weight (an item with hours but no weight
/// is then planned too), else those of its weight. Throws InvalidValue when the plan would end after the year 9999.
std::vector<Gorev> gantt_planla(const Bom& bom, const maliyet::MaliyetParametreleri& mp, const GanttParametreleri& gp,
                                const maliyet::IsEmegi* emek = nullptr);

/// Label and value: seven rows about the plan, then the load of each lane in use. Dates are ISO texts.
std::vector<Row> gantt_ozeti(std::span<const Gorev> gorevler, const GanttParametreleri& gp,
                             const maliyet::MaliyetParametreleri& mp);

/// A row for each task: position, number, name, quantity, kg, man-days, lane, first and last date, start and end day.
std::vector<Row> gantt_tablosu(std::span<const Gorev> gorevler);

/// The working days that the plan spans.
std::vector<Date> gantt_gunleri(std::span<const Gorev> gorevler, const GanttParametreleri& gp);

}  // namespace morvel::gantt
