// The purchase list: every bought-in part once, with its category, price, supplier and lead time.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "base/regex.h"
#include "model/kalem/kalem.h"

namespace morvel::satinalma {

// Lookups

struct Kategori {
  std::string_view ad;
  Regex desen;  ///< Keywords in Turkish, English and German.
};

/// The categories in the order in which they are tried, which is also that of the list.
std::span<const Kategori> KATEGORILER();

/// The first category whose keywords occur in the name or the norm; "Diğer" when none do.
std::string kategori(std::string_view ad, std::string_view norm = {});

/// The purchased-part records of a price list by part number. It points into the list.
class FiyatDizini {
 public:
  /// Null stands for no price list.
  explicit FiyatDizini(const Json& fiyatlar);
  explicit FiyatDizini(Json&&) = delete;

  /// The first record of the same part as the item (`parca_anahtari`): of exactly its number, and of its name where
  /// the record gives one. An empty object where there is none.
  const Json& fiyat_kaydi(const Kalem& kalem) const;
  /// Where the item has no record: the first one of its number that names another part, or null.
  const Json* baska_parcanin(const Kalem& kalem) const;
  /// A later record of the same part as the item whose price per piece differs from the first's, or null: the list
  /// then says two things of one part.
  const Json* baska_fiyatli(const Kalem& kalem) const;

 private:
  std::unordered_map<std::string_view, std::vector<const Json*>> kayitlar_;
};

/// The number that a manual line goes by: its trimmed code, or else its own identity.
std::string ek_kimligi(const SatinalmaEk& e);

// The list

inline constexpr std::array<std::string_view, 15> BASLIKLAR{
    "ObjektId", "Rev",       "Ad",          "Kategori", "Norm",      "Kaplama",      "Toplam adet",     "Birim",
    "Birim kg", "Toplam kg", "Birim fiyat", "Tutar",    "Tedarikçi", "Teslim (gün)", "Kullanım yerleri"};

/// Number formats by column, counted from 1.
inline constexpr std::array<std::pair<int, std::string_view>, 5> BICIMLER{
    {{7, "0.###"}, {9, "0.###"}, {10, "0.00"}, {11, "0.00"}, {12, "0.00"}}};

/// The place of use of every manual line.
inline constexpr char ELLE_YER[] = "Elle eklendi";

/// One line of the list, its figures rounded as they are shown.
struct SatinalmaSatiri {
  std::string objekt_id = {};
  std::string rev = {};
  std::string ad = {};
  std::string kategori = {};
  std::string norm = {};
  std::string kaplama = {};
  double toplam_adet = 0;
  std::string birim = {};
  std::optional<double> birim_kg = {};
  std::optional<double> toplam_kg = {};    ///< No value for a manual line.
  std::optional<double> birim_fiyat = {};  ///< No value for a price of 0, too.
  std::optional<double> tutar = {};
  std::string tedarikci = {};
  std::optional<int> teslim_gun = {};
  std::string yerler = {};

  /// The cells under BASLIKLAR.
  Row satir() const;
};

/// The purchased items and the manual lines: by category, within it the dearest first, then by number.
/// Throws InvalidValue for a stored price or lead time that is no number.
std::vector<SatinalmaSatiri> satinalma_listesi(const Bom& bom, const Json& fiyatlar = json::null());
/// The same of the purchase groups that the job built of `bom` (`satinalma_gruplari`).
std::vector<SatinalmaSatiri> satinalma_listesi(const Bom& bom, std::span<const SatinalmaGrubu> gruplar,
                                               const Json& fiyatlar);

/// A row for each category, then "TOPLAM": category, lines, quantity, kg, amount, unpriced lines, longest lead time.
std::vector<Row> kategori_ozeti(std::span<const SatinalmaSatiri> satirlar);

/// A row for each supplier: supplier, lines, quantity, amount, longest lead time, the first 40 part numbers.
std::vector<Row> tedarikci_ozeti(std::span<const SatinalmaSatiri> satirlar);

// Buying instead of making

/// Turns the made items with these numbers into purchased ones and cuts off what lies below them, with the warnings
/// about it. Gives the numbers that it marked, each once, and notes them in a warning on the root.
std::vector<std::string> satinalma_isaretle(Bom& bom, std::span<const std::string> idler);

}  // namespace morvel::satinalma
