// The manufacturing and weld log: a row for each tracking unit (see unite.h) with what the shop has reported of it,
// the workbook form that the shop fills in, and the audit of that form.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/analiz/kayit.h"
#include "base/cell.h"
#include "base/date.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "model/antet/antet.h"
#include "model/kalem/kalem.h"

namespace morvel {
class DiskCache;
}

namespace morvel::fabtrack {

// The rows

/// What each stage counts for in the progress of a unit. Painting is shown and does not count.
struct AsamaAgirliklari {
  double kesim;
  double uretim;
  double kaynak;
};
inline constexpr AsamaAgirliklari AGIRLIK{.kesim = 0.2, .uretim = 0.4, .kaynak = 0.4};

/// The keys of a unit's status in the tracking record.
inline constexpr std::array<std::string_view, 13> DURUM_ALANLAR{
    "kesim",      "imalatci", "uretim_bas", "uretim_bit", "uretim", "kaynakci", "kaynak_bas",
    "kaynak_bit", "kaynak",   "wps",        "boya",       "rapor",  "teslim"};

inline constexpr std::array<std::string_view, 25> BASLIKLAR{"No",
                                                            "Görsel",
                                                            "Pos",
                                                            "Part No",
                                                            "Part Name",
                                                            "Unit",
                                                            "X",
                                                            "Y",
                                                            "Z",
                                                            "Unit Weight",
                                                            "Total Weight",
                                                            "Cutting %",
                                                            "Manufacturer No",
                                                            "Product Start",
                                                            "Product Finish",
                                                            "Manufacturing %",
                                                            "Welder No",
                                                            "Welding Start",
                                                            "Welding Finish",
                                                            "Welding %",
                                                            "WPS No",
                                                            "Painting %",
                                                            "Report No",
                                                            "Delivery Date",
                                                            "Progress %"};

/// Number formats by column, counted from 1.
inline constexpr std::array<std::pair<int, std::string_view>, 8> BICIMLER{
    {{6, "0.###"}, {10, "0.0"}, {11, "0.0"}, {12, "0"}, {16, "0"}, {20, "0"}, {22, "0"}, {25, "0"}}};

/// What the shop has reported of one unit. The numbers are percentages from 0 to 100; the cells are as they were
/// stored.
struct FabtrackDurumu {
  double kesim = 0;
  Cell imalatci = "";
  Cell uretim_bas = "";
  Cell uretim_bit = "";
  double uretim = 0;
  Cell kaynakci = "";
  Cell kaynak_bas = "";
  Cell kaynak_bit = "";
  double kaynak = 0;
  Cell wps = "";  ///< The number of the welding procedure.
  double boya = 0;
  Cell rapor = "";
  Cell teslim = "";
};

/// The size of a unit in mm.
struct Olculer {
  std::optional<double> x = {};  ///< Length.
  std::optional<double> y = {};  ///< Width.
  std::optional<double> z = {};  ///< Sheet thickness.
};

/// One tracking unit, its figures rounded as they are shown.
struct FabtrackSatiri {
  int no = 0;  ///< From 1.
  std::string kok_id = {};
  std::string pos = {};
  std::string objekt_id = {};
  std::string ad = {};
  double adet = 0;
  Olculer ebat = {};
  std::optional<double> birim_kg = {};  ///< Of one piece, without the welded sub-groups that have rows of their own.
  double toplam_kg = 0;
  FabtrackDurumu durum = {};
  double ilerleme = 0;  ///< In percent.

  /// The cells under BASLIKLAR.
  Row satir() const;
};

/// `ha` may be null. `durumlar` is the entry "fabtrack" of the tracking record: a status for each part number.
std::vector<FabtrackSatiri> fabtrack_satirlari(const Bom& bom, const analiz::HammaddeAnalizi* ha = nullptr,
                                               const Json& durumlar = json::null());

/// The mean progress of the rows by weight, in percent.
double genel_ilerleme(std::span<const FabtrackSatiri> satirlar);

// The form

/// The picture file of each part number.
using Gorseller = OrderedMap<std::string, std::filesystem::path>;

/// What a form may carry besides the parts list.
struct FormAyari {
  const analiz::HammaddeAnalizi* ha = nullptr;
  const Json* durumlar = nullptr;
  Firma firma = {};
  std::string belge_no = "1";
  std::string revizyon = {};
  std::optional<Date> tarih = {};  ///< Today by default.
  Gorseller gorseller = {};        ///< A picture that cannot be read is left out.
};

/// Writes the form, in which every derived figure is a formula, and gives `hedef` back. Creates missing folders.
std::filesystem::path fabtrack_yaz(const Bom& bom, const std::filesystem::path& hedef, std::string_view proje_no,
                                   const FormAyari& ayar = {});

/// From now on, each picture that a form carries is kept in `onbellek` as it was encoded for the form, by the bytes of
/// its file and the picture library, for the next job; none keeps nothing.
void gorselleri_sakla(std::shared_ptr<const DiskCache> onbellek);

// The audit

/// The text that an office suite shows in each filled cell, under keys such as "FABTRACK!L25".
using HesaplananHucreler = OrderedMap<std::string, std::string>;

/// Has LibreOffice compute the formulas of a workbook, which may take up to two minutes. No value when it is not
/// installed or fails.
std::optional<HesaplananHucreler> libreoffice_hesapla(const std::filesystem::path& xlsx);

enum class Seviye { hata, uyari };

struct FabtrackDenetimSatiri {
  Seviye sev = Seviye::hata;
  Cell satir = "";           ///< Where: a row number, a cell, a range, or the empty text.
  std::string oid = {};      ///< The unit's part number; empty for the workbook as a whole.
  std::string kontrol = {};  ///< The kind of check: "SAYFA", "ADET", "FORMÜL", ...
  std::string ac = {};

  /// The fields as cells, the level as "HATA" or "UYARI".
  Row hucreler() const;
};

/// Reads a form back, perhaps after the shop has edited it, and checks it against the parts list it was written for.
/// `gorseller` is what the writer was given. Throws InvalidValue for a file that is no workbook, has a single sheet,
/// or has text where a quantity, a weight or a status belongs.
std::vector<FabtrackDenetimSatiri> fabtrack_denetle(const Bom& bom, const std::filesystem::path& xlsx,
                                                    const Gorseller& gorseller = {},
                                                    const HesaplananHucreler& hesaplanmis = {});

}  // namespace morvel::fabtrack
