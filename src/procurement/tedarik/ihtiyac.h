// What has to be bought for a project, read off the sheets of its report.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/sayfa/sayfa.h"

namespace morvel::tedarik {

/// The beginnings of line keys. The keys are a stored format, and travel to suppliers and back.
inline constexpr std::string_view PARCA_ON_EKI = "S:";  ///< "S:4711", a purchased part
inline constexpr std::string_view LEVHA_ON_EKI = "L:";  ///< "L:3|S235JR|1500x3000"
inline constexpr std::string_view CUBUK_ON_EKI = "P:";  ///< "P:Boru|60.3x3|S235JR|6000"
inline constexpr std::string_view ELLE_ON_EKI = "M:";   ///< "M:1", a line that the user typed

/// The key of the line that buys bars of a material at a length, which is taken to the whole mm.
std::string cubuk_anahtari(std::string_view tur, std::string_view kesit, std::string_view kalite, double boy);

/// The unit of a line that names none.
inline constexpr char VARSAYILAN_BIRIM[] = "PC";

struct IhtiyacKalemi {
  std::string anahtar = {};
  std::string kategori = {};  ///< A key of KATEGORILER.
  std::string ad = {};
  std::string kod = {};  ///< The part number of a purchased part.
  std::string spec = {};
  double miktar = 0;
  std::string birim = {};
  std::optional<double> ref_fiyat = {};  ///< The purchase list's unit price. It is never stored.
  /// Where the line comes from. A part has kategori_ad and tedarikci; a plate tur, kalinlik, kalite, en, boy and
  /// kaynak; a bar tur, kesit, kalite, boy, kg_m and not; a typed line whatever it was given.
  Json meta = Json::object();

  bool operator==(const IhtiyacKalemi&) const = default;
};

void to_json(Json& cikti, const IhtiyacKalemi& kalem);

/// The purchased parts, the plates that nesting buys, an estimate for each thickness that was not nested, and the bars
/// that stock does not cover. The report may be in either language. With a `kategori`, only the lines of that one.
std::vector<IhtiyacKalemi> ihtiyac_kalemleri(std::span<const Sayfa> sayfalar, std::string_view kategori = {});

/// A line that a caller hands in, with defaults for what it lacks and without its `ref_fiyat`.
IhtiyacKalemi kalem_temiz(const Json& kalem);

/// Copies of a list of lines, those without a key numbered "M:1", "M:2" and so on. Null is the empty list.
std::vector<Json> elle_kalemler(const Json& kalemler);

}  // namespace morvel::tedarik
