// The shop's price list: finding a price in it, and keeping it up to date.
//
// The list stays JSON, {"hammadde": [...], "satinalma": [...]}: a missing key, null, "" and 0 mean different things in
// a row, and keys that we do not know must survive an update. A raw-material row has tur, kalite, kalinlik, kesit,
// fiyat_kg and fiyat_m, each optional; one with a `kesit` is a section row, any other a plain row. The first row that
// fits decides. A price that is no number throws InvalidValue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/analiz/kayit.h"
#include "base/json.h"
#include "costing/satinalma/satinalma.h"
#include "intake/malzeme/malzeme.h"
#include "model/kalem/kalem.h"

namespace morvel::fiyat {

struct BulunanFiyat {
  double fiyat = 0;
  std::string kaynak = {};  ///< What the row matched in, such as "tür+kalite"; empty when no row fitted.

  bool operator==(const BulunanFiyat&) const = default;
};

/// Whether the material can have a price by the metre: it has a section, no thickness, and is no sheet.
bool profil_mi(const malzeme::Malzeme& m);

/// The price of a kilogram, from the most specific row: by section, by thickness, by grade, by type alone. A section
/// row without that price is passed over; in a plain row 0 is a price, and hides the more general rows. A row without
/// a grade is the steel price, and prices no stainless, aluminium, copper or unknown grade.
BulunanFiyat hammadde_fiyat(const Json& fiyatlar, const malzeme::Malzeme& m);

/// The price of a metre, which only section rows have.
BulunanFiyat hammadde_fiyat_m(const Json& fiyatlar, const malzeme::Malzeme& m);

/// The price of a piece: 0 for a record without one, no value without a record.
std::optional<double> satinalma_fiyat(const satinalma::FiyatDizini& fiyatlar, const Kalem& kalem);

/// The two row lists, with a row priced 0 added for each material and purchased part of `bom` that they do not cover.
Json fiyat_listesi_onerisi(const Bom& bom, const analiz::HammaddeAnalizi& ha, const Json& fiyatlar);

/// A copy of the list with the prices that the user typed. `satirlar` is a list of objects with the keys of a
/// raw-material row; a price may be a text with a decimal comma. A blank price, or one that the list gives already,
/// writes nothing. A row more general than the line is never changed.
Json fiyat_uygula(const Json& fiyatlar, const Json& satirlar);

}  // namespace morvel::fiyat
