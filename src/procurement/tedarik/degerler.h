// The numbers, dates and currencies that users and suppliers type, and the project that a record belongs to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/cell.h"
#include "base/date.h"
#include "base/json.h"

namespace morvel::tedarik {

/// Quantities and prices that differ by no more than this are equal.
inline constexpr double ESIK = 1e-9;

/// The decimals that are kept.
inline constexpr int TUTAR_BASAMAGI = 2;
inline constexpr int BIRIM_FIYAT_BASAMAGI = 4;
inline constexpr int MIKTAR_BASAMAGI = 6;

inline constexpr char VARSAYILAN_PARA[] = "EUR";

/// A finite number; no value for a blank. Of a comma and a point the later one is the decimal sign, and one kind alone
/// always is: "1,234" reads 1.234. Throws InvalidValue for anything else, a bool or a unit included.
std::optional<double> sayi(const Cell& deger);
/// That of the member `alan`, which may be absent.
std::optional<double> sayi(const Json& kayit, std::string_view alan);

/// A lead time that `sayi` reads, not yet rounded. One that no integer can hold is refused like an unreadable one.
std::optional<double> termin_oku(const Cell& deger);

/// "2024-05-01", "1.5.2024" or "01/05/2024" as an ISO date; empty for a blank. `ad` names the field in the error.
std::string tarih(const Cell& deger, std::string_view ad = "Tarih");

/// A currency code in capitals, with "TL", "€" and the like put right; `varsayilan` for a blank. Any code is accepted.
std::string para(const Cell& deger, std::string_view varsayilan = {});

/// The day that an operation counts as today: the clock's, unless the caller names another.
class Bugun {
 public:
  Bugun();
  Bugun(Date gun) : gun_(gun) {}
  Bugun(const DateTime& an) : gun_(an.date) {}
  /// From a text that begins with an ISO date; the clock's day for an empty one. Throws InvalidValue.
  explicit Bugun(std::string_view metin);

  Date gun() const { return gun_; }

 private:
  Date gun_;
};

/// The id under which a project's requests, orders and certificates are kept: the root's part number, or else the stem
/// of the list's file. Neither holds a revision, so the records outlive a new one.
std::string proje_kimligi(std::string_view objekt_id, std::string_view dosya_govdesi = {});

struct Proje {
  std::string id = {};  ///< From `proje_kimligi`.
  std::string rev = {};
  std::string ad = {};

  bool operator==(const Proje&) const = default;
};

void to_json(Json& cikti, const Proje& proje);
Proje proje_oku(const Json& kayit);

/// "P1 rev B Frame", without the parts that are empty.
std::string proje_metni(const Proje& proje);

}  // namespace morvel::tedarik
