// The sheets that a shop has on hand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/cell.h"
#include "base/json.h"

namespace morvel {

/// A row of the stock list: equal stock sheets, or one stored remnant. A row is known by its position in the list.
/// The numbers stay as the user entered them, since a faulty row is for the stock check to report and must not stop
/// the jobs that have no use for it.
struct StokLevhaKaydi {
  std::string etiket = {};
  Cell kalinlik = {};
  std::string kalite = {};  ///< Blank for structural steel of no stated grade.
  Cell en = {};
  Cell boy = {};
  std::optional<Cell> adet = {};  ///< No value when the row has no such key.
  std::optional<std::string> artik_id = {};
  std::string sertifika_id = {};  ///< Empty without a certificate.

  /// The sheets that nesting may take: one without `adet`, none for an empty one.
  /// Throws InvalidValue for a text that is no whole number.
  int levha_sayisi() const;

  bool operator==(const StokLevhaKaydi&) const = default;
};

/// The row as the front end receives it.
void to_json(Json& cikti, const StokLevhaKaydi& kayit);

}  // namespace morvel

namespace morvel::nestkayit {

/// The rows of a list such as the stock file's `levhalar`; none for null. Throws InvalidValue unless each is an object.
std::vector<StokLevhaKaydi> stok_oku(const Json& liste);

}  // namespace morvel::nestkayit
