// A nesting result as the report's tables and as drawing data. Sheets are numbered from 1 within their group.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::nesting {

/// One row for each group.
std::vector<Row> nesting_ozeti(std::span<const GrupSonucu> sonuclar);
inline constexpr std::array<std::string_view, 14> OZET_BASLIKLAR{
    "Kalınlık mm",          "Kalite",         "Parça adedi",     "Stok levha",    "Standart levha",
    "Özel levha (sipariş)", "Levha ebadı",    "Toplam levha m²", "Kullanılan m²", "Fire %",
    "Son levha kullanım %", "Sığmayan parça", "DXF'siz parça",   "Sığmayanlar"};

/// One row for each placed piece.
std::vector<Row> nesting_yerlesim(std::span<const GrupSonucu> sonuclar);
inline constexpr std::array<std::string_view, 12> YERLESIM_BASLIKLAR{
    "Kalınlık mm", "Kalite", "Levha no", "Levha ebadı", "Kaynak", "ObjektId",
    "Parça",       "x mm",   "y mm",     "En mm",       "Boy mm", "Döndürme"};

/// One row for each sheet.
std::vector<Row> levha_kullanim_satirlari(std::span<const GrupSonucu> sonuclar);
inline constexpr std::array<std::string_view, 8> LEVHA_KULLANIM_BASLIKLAR{
    "Kalınlık mm", "Kalite", "Levha no", "Levha ebadı", "Kaynak", "Parça adedi", "Kullanılan m²", "Kullanım %"};

/// The stock sheets and remnants that were used, then the remnants that are left.
std::vector<Row> artik_satirlari(std::span<const GrupSonucu> sonuclar);
inline constexpr std::array<std::string_view, 8> ARTIK_BASLIKLAR{"Durum",  "Kalınlık mm", "Kalite",         "En mm",
                                                                 "Boy mm", "kg",          "Levha / kaynak", "Not"};

/// What true shape gained over boxes: one row for each group of both runs that has a sheet, then their total.
std::vector<Row> karsilastirma_satirlari(std::span<const GrupSonucu> sekil_sonuc,
                                         std::span<const GrupSonucu> kutu_sonuc);
inline constexpr std::array<std::string_view, 10> KARSILASTIRMA_BASLIKLAR{"Kalınlık mm",
                                                                          "Kalite",
                                                                          "Levha — dikdörtgen",
                                                                          "Levha — gerçek şekil",
                                                                          "Levha kazancı",
                                                                          "Kullanım % — dikdörtgen",
                                                                          "Kullanım % — gerçek şekil",
                                                                          "Kullanım kazancı (puan)",
                                                                          "Toplam m² — dikdörtgen",
                                                                          "Toplam m² — gerçek şekil"};

/// The first `azami_levha` sheets for the front end to draw, each with `grup`, `no`, `en`, `boy`, `kaynak`, `kullanim`,
/// `parcalar` (lists of x, y, en, boy, part number, outline or null) and `artik` (x, y, en, boy, or null).
Json nesting_cizim_verisi(std::span<const GrupSonucu> sonuclar, std::size_t azami_levha = 40);

}  // namespace morvel::nesting
