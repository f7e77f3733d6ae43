// The rows of a spreadsheet or PDF list, sorted into item fields, and the items they make. Internal to the library.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "base/ordered_map.h"
#include "host/oku/okuyucu.h"

namespace morvel::oku {

/// A row's cell for each item field; no value where the list has no such column.
struct Satir {
  int no = 0;         ///< Counted from 1.
  std::string sayfa;  ///< Of a workbook whose list goes on over several sheets, for those after the first.
  Cell seviye, ebeveyn, kategori, objekt_id, ad, miktar, birim, pos, rev, cizim_no, cizim_rev, net_kg, malzeme, norm,
      kaplama, dokumanlar, not1, not2;
  /// By the key of its field, each cell that holds no value of its own, with why: it is refused.
  OrderedMap<std::string, std::string> degersizler = {};
  int dolu_hucre = 0;  ///< Of all its columns, where the reader counts them.
  /// Whether a cell of any of its columns, read or not, opens with a word of sums ("Total", "Toplam"): a row of no
  /// item so written is a total, though its words stand in a column that the profile does not read.
  bool toplam_yazili = false;
};

using Alan = Cell Satir::*;

/// The member that a key of a profile's `kolonlar` stands for; null for an unknown key.
Alan alan_bul(std::string_view anahtar);

/// A cell as trimmed text.
std::string metni(const Cell& hucre);

/// Whether a text opens with a word of sums: "Toplam", "Total", "Summe", "Sub total" and the like.
bool toplam_sozcugu_mu(std::string_view metin);

/// What the rows alone do not tell about their list.
struct ListeBicimi {
  std::string sayi_bicimi;
  bool birim_sutunu_var = false;
  bool malzeme_sutunu_var = false;
  bool seviye_numarada = false;    ///< The part number's column is also the level column.
  std::string agirlik_basligi;     ///< The weight column's header, which may name the unit of its numbers.
  std::string birim_basligi = {};  ///< The unit column's header, to name a column that holds no units.

  /// A part number without the marks that indent it.
  std::string parca_no(const Cell& hucre) const;
};

/// Whether a row names a part and a quantity, as a title, a subtotal or the rest of a long name does not.
bool kaleme_benzer(const Satir& satir, const ListeBicimi& bicim);

/// One item for each row that has a level, and for each row of a list without levels that names a part. A row that
/// holds no item is refused by name, or skipped as what it is and listed in `atlananlar`.
Okuma kalemleri_oku(std::span<const Satir> satirlar, const ListeBicimi& bicim, profil::ProfilPtr profil);

/// Reorders the items of an edge list, of which item `i` belongs under the part numbered `ebeveynler[i]`, depth first,
/// and gives them their levels. A sub-assembly that is used in several places brings its children to each.
void ebeveyne_gore_diz(Okuma& okuma, const std::vector<std::string>& ebeveynler);

}  // namespace morvel::oku
