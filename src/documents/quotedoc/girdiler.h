// Finds the quotation's figures in the report's sheets, by the labels of their rows.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/cell.h"
#include "base/ordered_map.h"
#include "model/sayfa/sayfa.h"

namespace morvel::quotedoc {

using EtiketliDegerler = OrderedMap<std::string, Cell>;

/// The second cell of each row under the text of its first; nothing for a null sheet.
EtiketliDegerler kv(const Sayfa* sayfa);

/// The value of the first label that begins with the first of `adlar` that begins any, or else the empty text.
/// "2025-03-07" is given as "07.03.2025".
Cell deger(const EtiketliDegerler& degerler, std::initializer_list<std::string_view> adlar);

/// The totals of the quotation sheet. One that it lacks is 0.
struct TeklifToplamlari {
  double hammadde = 0;
  double satinalma = 0;
  double iscilik = 0;
  double ambalaj = 0;
  double nakliye = 0;
  double genel_gider = 0;
  double toplam_maliyet = 0;
  double kar = 0;
  double teklif = 0;
  int fiyatsiz = 0;           ///< The number of items without a price.
  int yapilmayan = 0;         ///< The number of made parts that nothing cuts or buys, which the price leaves out.
  std::string yapilmayanlar;  ///< Their names, as the sheet lists them.
};

/// Of rows with the same meaning the last one counts. Throws InvalidValue when a total is cut off or no number.
TeklifToplamlari teklif_satirlari(const Sayfa* teklif);

}  // namespace morvel::quotedoc
