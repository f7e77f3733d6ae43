// The report sheet: a table that the front end shows as a view and that becomes one worksheet. Writing it is in
// yazici.h.
#pragma once

#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "base/date.h"
#include "base/json.h"
#include "model/kalem/kalem.h"

namespace morvel {

/// Number formats such as "0.###" by column, counted from 1.
using Bicimler = std::map<int, std::string>;

/// A titled table below a sheet's main one. Without rows it is not written.
struct EkTablo {
  std::string baslik;
  std::vector<std::string> basliklar;
  std::vector<Row> satirlar;
  bool operator==(const EkTablo&) const = default;
};

/// One task of the plan. Days are positions on the axis of working days: 1.5 is the middle of the second.
struct GanttCubugu {
  int satir = 0;  ///< The task's row in `Sayfa::ek_satirlar`, from 0.
  double bas_gun = 0;
  double bit_gun = 0;  ///< Excluded.
  int hat = 1;         ///< The lane, from 1.
  bool operator==(const GanttCubugu&) const = default;
};

struct GanttVerisi {
  std::vector<Date> gunler;  ///< The working days.
  std::vector<GanttCubugu> cubuklar;
  bool ingilizce = false;  ///< Whether the days are named in English, or in Turkish.
  bool operator==(const GanttVerisi&) const = default;
};

struct Sayfa {
  /// Other documents find a sheet by this name, which an English report has in English.
  std::string ad;
  std::vector<std::string> basliklar;
  std::vector<Row> satirlar;
  /// For the rows of the main table only.
  Bicimler bicimler;
  /// Whether the main table has an auto filter.
  bool filtre = true;

  /// The second table, and the chart drawn beside it.
  std::string ek_baslik;
  std::vector<std::string> ek_basliklar;
  std::vector<Row> ek_satirlar;
  std::optional<GanttVerisi> gantt;

  /// The third table, and any further ones.
  std::string ek2_baslik;
  std::vector<std::string> ek2_basliklar;
  std::vector<Row> ek2_satirlar;
  std::vector<EkTablo> ekler;

  // Carried to the front end and never written to a workbook; null on a sheet that has none.
  Json artik;        ///< The remnants that a nesting leaves ("yeni") and uses ("kullanilan").
  Json nesting;      ///< The nested sheets, for drawing.
  Json barfit;       ///< The nested bars, for drawing.
  Json levha_kayit;  ///< The plate records for certificate traceability.

  /// The positions in `satirlar`, from 0, of the rows to highlight.
  std::vector<int> vurgu;

  bool operator==(const Sayfa&) const = default;
};

}  // namespace morvel

namespace morvel::sayfa {

/// The report labels the item classes as the item model does, in the same order.
inline constexpr const auto& SINIF_TR = SINIFLAR_TR;

/// The first sheet whose name is exactly one of `adlar`, or null. Callers give its Turkish and its English name.
const Sayfa* bul(std::span<const Sayfa> sayfalar, std::initializer_list<std::string_view> adlar);

/// A number as it goes into a row: a real is rounded, ties to even; an integer and no value stay. A text is an error.
Cell r(const Cell& deger, int basamak = 3);

}  // namespace morvel::sayfa
