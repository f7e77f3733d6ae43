// A bar nesting result as the report's tables, as drawing data and as a cutting plan.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "cutting/barfit/kayit.h"

namespace morvel::barfit {

/// For each group its bars, then a row with "TOPLAM" for the number.
std::vector<Row> barfit_satirlari(std::span<const GrupNest> sonuc);
inline constexpr std::array<std::string_view, 12> BASLIKLAR{
    "Tür",           "Kesit",         "Kalite",       "Çubuk no",
    "Kaynak",        "Çubuk boyu mm", "Kesim sayısı", "Kesimler (parça × boy)",
    "Kullanılan mm", "Kalan mm",      "Kullanım %",   "Not"};
/// That table's number formats by column, counted from 1.
inline constexpr std::array<std::pair<int, std::string_view>, 4> BICIMLER{{{6, "0"}, {9, "0"}, {10, "0"}, {11, "0.0"}}};

/// What has to be bought: for each group its standard bars, then each over-long part.
std::vector<Row> satin_alma_listesi(std::span<const GrupNest> sonuc);
inline constexpr std::array<std::string_view, 10> SATIN_BASLIKLAR{"Tür",  "Kesit",    "Kalite", "Norm",      "Boy mm",
                                                                  "Adet", "Toplam m", "kg/m",   "Toplam kg", "Not"};

std::vector<Row> uzun_parcalar(std::span<const GrupNest> sonuc);
inline constexpr std::array<std::string_view, 8> UZUN_BASLIKLAR{"Tür",   "Kesit",         "Kalite", "ObjektId",
                                                                "Parça", "Kesim boyu mm", "Adet",   "Not"};

/// The first `azami` bars for the front end to draw, each with `grup`, `no`, `boy`, `kaynak`, `kullanim`, `kalan` and
/// `kesimler` (lists of x, length and part number).
Json cizim_verisi(std::span<const GrupNest> sonuc, std::size_t azami = 80);

/// Draws every bar at its true length into "<kok_ad>_Barfit.dxf" in the folder `hedef`, which is created, and gives
/// the path. Without any bar nothing is written.
std::optional<std::filesystem::path> barfit_dxf(std::span<const GrupNest> sonuc, const std::filesystem::path& hedef,
                                                std::string_view kok_ad);

}  // namespace morvel::barfit
